# WPVIEW.EXE beside less and grep on a pseudo-terminal: the first screen,
# End and a search on large files (viewer.sh, and recoder/recoder_floors.sh
# for its first screen and End).
add_executable(viewer_bench ${CMAKE_CURRENT_LIST_DIR}/viewer_bench.cpp)
target_link_libraries(viewer_bench PRIVATE e2e_pty)
add_dependencies(viewer_bench wpview)
