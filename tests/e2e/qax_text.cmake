# QAX_TEXT in a real terminal, on the sample letter the repository ships.
add_executable(qax_text_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/qax_text_e2e_test.cpp)
target_link_libraries(qax_text_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(qax_text_e2e_test PRIVATE QAX_TEXT_PATH="$<TARGET_FILE:QAX_TEXT>"
                                                     SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
add_dependencies(qax_text_e2e_test QAX_TEXT)
gtest_discover_tests(qax_text_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)
