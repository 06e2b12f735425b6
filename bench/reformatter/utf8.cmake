# Reflowing and splitting a UTF-8 text against its CP866 twin and against
# fmt -w 75 and fold -s -w 75 on the same UTF-8 file, and the peak memory
# of a run at two sizes (utf8.sh runs it).
add_executable(utf8_bench ${CMAKE_CURRENT_LIST_DIR}/utf8_bench.cpp)
target_link_libraries(utf8_bench PRIVATE reformatter_screens test_support)
# The memory is that of the program itself, run on the file in a process
# of its own.
add_dependencies(utf8_bench QAX_TEXT)
target_compile_definitions(utf8_bench PRIVATE QAX_TEXT_PROGRAM="$<TARGET_FILE:QAX_TEXT>")
