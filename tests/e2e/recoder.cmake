# The recoder in a real terminal, on the sample letter the repository ships;
# the stand-in viewer beside it, so that its search asks nothing.
add_executable(recoder_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/recoder_e2e_test.cpp)
target_link_libraries(recoder_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(recoder_e2e_test PRIVATE RECODER_PATH="$<TARGET_FILE:recoder>"
                                                    SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
add_dependencies(recoder_e2e_test recoder wpview)
gtest_discover_tests(recoder_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)

# The editorial pass, on a letter the test writes.
add_executable(recoder_edit_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/recoder_edit_e2e_test.cpp)
target_link_libraries(recoder_edit_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(recoder_edit_e2e_test PRIVATE RECODER_PATH="$<TARGET_FILE:recoder>")
add_dependencies(recoder_edit_e2e_test recoder wpview)
gtest_discover_tests(recoder_edit_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)
