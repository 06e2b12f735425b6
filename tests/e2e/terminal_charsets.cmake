# The programs on raw pseudo-terminals of each Russian character set, and
# flow control in tmux.
add_library(e2e_pty STATIC ${CMAKE_CURRENT_SOURCE_DIR}/pty_session.cpp)
target_include_directories(e2e_pty PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(e2e_pty PUBLIC util)

add_executable(terminal_charsets_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/terminal_charsets_e2e_test.cpp)
target_link_libraries(terminal_charsets_e2e_test PRIVATE e2e_pty e2e_driver GTest::gtest_main)
target_compile_definitions(terminal_charsets_e2e_test PRIVATE QAX_TEXT_PATH="$<TARGET_FILE:QAX_TEXT>"
                                                              PROBE_PATH="$<TARGET_FILE:probe>"
                                                              ENCSNIFF_PATH="$<TARGET_FILE:encsniff>")
add_dependencies(terminal_charsets_e2e_test QAX_TEXT probe encsniff)
gtest_discover_tests(terminal_charsets_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)

add_executable(flow_control_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/flow_control_e2e_test.cpp)
target_link_libraries(flow_control_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(flow_control_e2e_test PRIVATE QAX_TEXT_PATH="$<TARGET_FILE:QAX_TEXT>")
add_dependencies(flow_control_e2e_test QAX_TEXT)
gtest_discover_tests(flow_control_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)
