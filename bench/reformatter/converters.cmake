# The character-wise operations of the reformatter against a plain
# read-map-write loop over the same text (converters_bench.sh runs it).
add_executable(converters_bench ${CMAKE_CURRENT_LIST_DIR}/converters_bench.cpp)
target_link_libraries(converters_bench PRIVATE reformatter_screens test_support)
