# Sourced by the benchmarks that time passes over large texts: work, a
# scratch folder removed on any exit, and the steps they share in it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Repeats a seed file to exactly SIZE bytes: grow SEED OUT SIZE.
grow() {
  cp "$1" "$work/grow"
  while [ "$(wc -c <"$work/grow")" -lt "$3" ]; do
    cat "$work/grow" "$work/grow" >"$work/grow.next" && mv "$work/grow.next" "$work/grow"
  done
  head -c "$3" "$work/grow" >"$2" && rm "$work/grow"
}

# Elapsed seconds, CPU seconds (user + system) and peak memory in KB.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@"
  awk '{ printf "%.3f %.3f %d", $1, $2 + $3, $4 }' "$work/time"
}

# Hyphenated Russian prose in KOI8-R with DOS line ends, as the letters of
# an archive are: letter_seed OUT
letter_seed() {
  iconv -f utf-8 -t koi8-r <<'TEXT' | sed 's/$/\r/' >"$1"
Съешь же еще этих мягких французских булок, да выпей чаю. В чащах юга жил бы
цитрус? Да, но фальшивый экземпляр! Широкая электрификация южных губер-
ний даст мощный толчок подъему сельского хозяйства. Любя, съешь щипцы, -
вздохнет мэр, - кайф жгуч. Эх, чужак, общий съем цен шляп (юфть) - вдрызг!

TEXT
}

# Wrapped Russian prose in CP866 with LF line ends, holding what every
# editorial correction looks for: leading blanks and tabs, trailing
# blanks, runs of two and three spaces, hyphens at line ends, paragraphs
# after empty lines. Written to standard output.
prose_seed() {
  iconv -f utf-8 -t cp866 <<'TEXT'
   Съешь же еще этих мягких французских  булок, да выпей чаю. В чащах юга
жил бы цитрус? Да, но фальшивый экземпляр!   Широкая электрифи-
кация южных губерний даст мощный толчок подъему сельского хозяй- 
	ства. Любя, съешь щипцы, - вздохнет мэр, - кайф жгуч.  Эх, чужак,
общий съем цен шляп (юфть) - вдрызг! В 1995-
1996 годах все было иначе.

 Новый абзац начинается с пробела, а строки его кончаются то пробе-
лом, то без него. 
TEXT
}
