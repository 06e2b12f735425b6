# The line and paragraph operations of the reformatter against a plain
# table loop, fold -s and fmt -w 75 on the same text (reformatter_bench.sh
# runs it).
add_executable(reformatter_bench ${CMAKE_CURRENT_LIST_DIR}/reformatter_bench.cpp)
target_link_libraries(reformatter_bench PRIVATE reformatter_screens test_support)
