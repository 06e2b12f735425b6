# The DOS view's directory work: a search over a large directory and an
# open of every entry by its DOS name, at three directory sizes; and the
# reformatter's open-file dialog over the largest of them.
add_executable(dos_lookup_bench ${CMAKE_CURRENT_LIST_DIR}/dos_lookup_bench.cpp)
target_link_libraries(dos_lookup_bench PRIVATE platform_dos test_support)
add_executable(dos_lookup_dialog ${CMAKE_CURRENT_LIST_DIR}/dos_lookup_dialog.cpp)
target_link_libraries(dos_lookup_dialog PRIVATE reformatter_screens test_support)
