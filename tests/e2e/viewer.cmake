# WPVIEW.EXE on raw pseudo-terminals of UTF-8 and KOI8-R, and its command line.
e2e_test(viewer_e2e_test PROGRAMS wpview LINKS e2e_pty)
