# The recoder's recoding pass next to iconv, dos2unix/unix2dos and a plain
# read-table-write loop of our own (recoder.sh runs them).
add_executable(recoder_pass_bench ${CMAKE_CURRENT_LIST_DIR}/recoder_pass_bench.cpp)
target_link_libraries(recoder_pass_bench PRIVATE recoder_core)
add_executable(recoder_plain_loop ${CMAKE_CURRENT_LIST_DIR}/recoder_plain_loop.cpp)
target_link_libraries(recoder_plain_loop PRIVATE recoder_core)
