# The recoder's editorial corrections and user-table parser next to a plain
# read-write loop (recoder_edit.sh runs them).
add_executable(recoder_edit_bench ${CMAKE_CURRENT_LIST_DIR}/recoder_edit_bench.cpp)
target_link_libraries(recoder_edit_bench PRIVATE recoder_core)
