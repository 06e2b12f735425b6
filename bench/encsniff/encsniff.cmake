# encsniff on a large text next to iconv and a plain read-table-write loop
# of our own, the limit of one-to-one recoding (encsniff.sh runs them).
add_executable(encsniff_plain_loop ${CMAKE_CURRENT_LIST_DIR}/encsniff_plain_loop.cpp)
target_link_libraries(encsniff_plain_loop PRIVATE encsniff_core)

# The repair on texts garbled by known chains (encsniff_repair.sh runs it).
add_executable(encsniff_repair_bench ${CMAKE_CURRENT_LIST_DIR}/encsniff_repair_bench.cpp)
target_link_libraries(encsniff_repair_bench PRIVATE encsniff_core)
