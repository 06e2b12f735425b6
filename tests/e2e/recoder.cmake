# The recoder in a real terminal, on the sample letter the repository ships;
# the stand-in viewer beside it, so that its search asks nothing.
e2e_test(recoder_e2e_test PROGRAMS recoder NEEDS wpview DEFINES SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")

# The editorial pass, on a letter the test writes.
e2e_test(recoder_edit_e2e_test PROGRAMS recoder NEEDS wpview)

# The recoder under memory limits, from too little to load it to enough.
e2e_test(recoder_memory_e2e_test PROGRAMS recoder NEEDS wpview)
