# What `cmake --install` puts in place; the Debian package (debian/, built
# by scripts/package.sh) installs the same files under /usr. Programs of
# later folders add their own install(TARGETS) lines; their data files go
# to ${SUITE_INSTALL_DATADIR}.
install(TARGETS QAX_TEXT encsniff RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# One page in section 1 for each program.
file(GLOB suite_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${suite_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash completion, where bash-completion looks for a command's file: one
# script for the four, under the first program's name, the others links
# to it.
set(suite_completions ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${PROJECT_SOURCE_DIR}/completion/suite.bash DESTINATION ${suite_completions} RENAME QAX_TEXT)
foreach(program recoder WPVIEW.EXE encsniff)
  install(CODE "file(CREATE_LINK QAX_TEXT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${suite_completions}/${program}\" SYMBOLIC)")
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SUITE_PACKAGE_NAME})

# The pages stay clean under mandoc's lint, style included (a Cyrillic
# letter counts several bytes against its 80-byte input lines), and no
# punctuation stands as a word of its own after a bold or italic line,
# which renders with a space before it (.BR and .IR join it).
if(BUILD_TESTING)
  # One version for the programs and the package: the changelog's newest
  # entry is the project's, with a Debian revision after it.
  add_test(NAME package_version_is_the_projects
    COMMAND sh -c "head -n 1 \"$0\" | grep -qF \"(${PROJECT_VERSION}-\"" ${PROJECT_SOURCE_DIR}/debian/changelog)
  add_test(NAME man_pages_lint
    COMMAND sh -c "mandoc -Tlint -W all \"$@\" && ! grep -nE '^\\.[BI] .* [,.;:]$' \"$@\"" sh
            ${suite_man_pages})
endif()
