# The recoder's file manager over large folders: from the call to its first
# panel drawn, and to the last page after End.
add_executable(file_manager_bench ${CMAKE_CURRENT_LIST_DIR}/file_manager_bench.cpp)
target_link_libraries(file_manager_bench PRIVATE recoder_file_manager test_support)
