# The installed suite: installed into a temporary prefix and run from there,
# outside the source and build trees.
add_executable(install_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/install_e2e_test.cpp)
target_link_libraries(install_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(install_e2e_test PRIVATE CMAKE_COMMAND="${CMAKE_COMMAND}"
                                                    BUILD_DIR="${PROJECT_BINARY_DIR}"
                                                    SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
add_dependencies(install_e2e_test QAX_TEXT encsniff)
gtest_discover_tests(install_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 300)
