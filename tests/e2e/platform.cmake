# The probe: proof that the terminal backend draws and reads keys in a real
# terminal.
add_executable(probe ${CMAKE_CURRENT_SOURCE_DIR}/probe_main.cpp)
target_link_libraries(probe PRIVATE platform_screen)

add_executable(platform_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/platform_e2e_test.cpp)
target_link_libraries(platform_e2e_test PRIVATE e2e_driver GTest::gtest_main)
target_compile_definitions(platform_e2e_test PRIVATE PROBE_PATH="$<TARGET_FILE:probe>")
add_dependencies(platform_e2e_test probe)
gtest_discover_tests(platform_e2e_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 120)
