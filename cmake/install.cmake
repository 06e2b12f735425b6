# What `cmake --install` puts in place, and the Debian package of the same
# files. Programs of later folders add their own install(TARGETS) lines;
# their data files go to ${SUITE_INSTALL_DATADIR}.
install(TARGETS QAX_TEXT encsniff RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# One page in section 1 for each program.
file(GLOB suite_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${suite_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME russian-text-suite)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen reformatter, recoder and encoding guesser for Russian plain text")
set(CPACK_PACKAGE_CONTACT "Russian text suite developers <suite@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The library packages come from what the programs actually link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
