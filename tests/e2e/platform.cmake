# The probe: proof that the terminal backend draws and reads keys in a real
# terminal.
add_executable(probe ${CMAKE_CURRENT_SOURCE_DIR}/probe_main.cpp)
target_link_libraries(probe PRIVATE platform_screen)

e2e_test(platform_e2e_test PROGRAMS probe)
