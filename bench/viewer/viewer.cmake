# WPVIEW.EXE beside less on a pseudo-terminal: the first screen and End on
# large files (recoder/recoder_floors.sh runs it).
add_executable(viewer_bench ${CMAKE_CURRENT_LIST_DIR}/viewer_bench.cpp)
target_link_libraries(viewer_bench PRIVATE e2e_pty)
add_dependencies(viewer_bench wpview)
