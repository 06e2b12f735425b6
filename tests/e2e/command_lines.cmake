# The four programs' command lines: versions, help, bad switches, answers
# that cannot be written and messages in a locale without Russian letters.
e2e_test(command_lines_e2e_test PROGRAMS QAX_TEXT recoder wpview encsniff
         DEFINES SUITE_VERSION="${PROJECT_VERSION}")
