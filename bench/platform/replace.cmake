# The cost of replacing a file the safe way: new contents under a temporary
# name and renamed over, with and without syncing, against writing the file
# in place, on one large file and on many small ones.
add_executable(replace_bench ${CMAKE_CURRENT_LIST_DIR}/replace_bench.cpp)
target_link_libraries(replace_bench PRIVATE platform_runtime test_support)
