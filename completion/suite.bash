# bash completion for QAX_TEXT, recoder, WPVIEW.EXE and encsniff. Installed
# under the name of each program, so that bash-completion loads it for any
# of them. Every name offered comes from the program being completed: its
# --help for the switches, `-o help`, `-m help` and `-e help` for the
# operations, modes and corrections, `encsniff -E -H` for the encodings;
# under LC_ALL=C the listings are in English and plain ASCII.

# The program as typed on the line (a path, perhaps after "~"), asked with
# the arguments given.
_russian_text_suite_ask() {
  local program=${COMP_WORDS[0]}
  program=${program/#\~/$HOME}
  LC_ALL=C "$program" "$@" 2>/dev/null </dev/null
}

# The switches its --help names, with --help itself.
_russian_text_suite_switches() {
  printf '%s\n' --help
  _russian_text_suite_ask --help | grep -oE '(^|[[:space:]])--?[A-Za-z][a-z-]*' | tr -d '[:blank:]'
}

_russian_text_suite() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local candidates word
  COMPREPLY=()
  # After "--" every word is a file.
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do [[ $word == -- ]] && return; done
  case ${COMP_WORDS[0]##*/} in
    QAX_TEXT)
      case $prev in
        -o)
          # "  A2  reflow  ...": the code, then the name, or "(A5)" for a
          # position whose name is another's.
          candidates=$(_russian_text_suite_ask -o help |
            awk '$1 ~ /^[AB][0-9]+$/ && $2 != "is" { print $1; if ($2 !~ /^\(/) print $2 } END { print "help" }')
          ;;
        *) [[ $cur == -* ]] && candidates=$(_russian_text_suite_switches) ;;
      esac
      ;;
    recoder)
      case $prev in
        -m | -e)
          # "    5  koi-to-dos  ...": the number, then the name.
          candidates=$(_russian_text_suite_ask "$prev" help |
            awk '$1 ~ /^[0-9]+$/ { print $2 } END { print "help" }')
          ;;
        -t)
          # User tables, and the folders that may hold them.
          compopt -o filenames 2>/dev/null
          COMPREPLY=($(compgen -d -- "$cur") $(compgen -G "$cur*.[tT][bB][lL]"))
          return
          ;;
        *) [[ $cur == -* ]] && candidates=$(_russian_text_suite_switches) ;;
      esac
      ;;
    encsniff)
      # "-k to set   koi8-r ..." and "+k to force ..." in the usage, "-1 to
      # set ... +1 to set ..." in the full help, the other switches at the
      # start of their lines.
      case $cur in
        +*) candidates=$(_russian_text_suite_ask -E -H | grep -oE '\+[a-z0-9]+ to (set|force)' | cut -d' ' -f1) ;;
        -*)
          candidates=$(
            printf '%s\n' --help --version
            _russian_text_suite_ask -E -H | grep -oE '(^|[[:space:]])-[A-Za-z0-9?]+ ' | tr -d '[:blank:]'
          )
          ;;
      esac
      ;;
    *) [[ $cur == -* ]] && candidates=$(_russian_text_suite_switches) ;;
  esac
  [[ -n $candidates ]] && COMPREPLY=($(compgen -W "$(printf '%s\n' "$candidates" | sort -u)" -- "$cur"))
}

# What no rule above offers a name for is a file name.
complete -o default -F _russian_text_suite QAX_TEXT recoder WPVIEW.EXE encsniff
