# Screen memory written byte by byte with the terminal backend drawing it,
# against the same loop with no terminal (screen.sh runs it in tmux).
add_executable(screen_bench ${CMAKE_CURRENT_LIST_DIR}/screen_bench.cpp)
target_link_libraries(screen_bench PRIVATE platform_screen)
