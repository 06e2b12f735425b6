# The installed suite: installed into a temporary prefix and run from there,
# outside the source and build trees.
e2e_test(install_e2e_test NEEDS QAX_TEXT recoder wpview encsniff TIMEOUT 300
         DEFINES CMAKE_COMMAND="${CMAKE_COMMAND}" BUILD_DIR="${PROJECT_BINARY_DIR}"
                 SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
