# The recoder's file manager in a real terminal, with the stand-in viewer
# it starts from beside the recoder.
add_executable(file_manager_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/file_manager_e2e_test.cpp)
target_link_libraries(file_manager_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(file_manager_e2e_test PRIVATE RECODER_PATH="$<TARGET_FILE:recoder>")
add_dependencies(file_manager_e2e_test recoder wpview)
gtest_discover_tests(file_manager_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)
