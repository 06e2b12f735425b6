# The recoder's file manager in a real terminal, with the stand-in viewer
# it starts from beside the recoder.
e2e_test(file_manager_e2e_test PROGRAMS recoder NEEDS wpview)
