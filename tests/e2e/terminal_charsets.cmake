# The programs on raw pseudo-terminals of each Russian character set, and
# flow control in tmux.
add_library(e2e_pty STATIC ${CMAKE_CURRENT_SOURCE_DIR}/pty_session.cpp)
target_include_directories(e2e_pty PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(e2e_pty PUBLIC util)

e2e_test(terminal_charsets_e2e_test PROGRAMS QAX_TEXT recoder probe encsniff LINKS e2e_pty)
e2e_test(flow_control_e2e_test PROGRAMS QAX_TEXT)
