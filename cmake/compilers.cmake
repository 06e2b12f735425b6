# Which compilers build the suite, and the warnings every build shows.

# Clang 14 crashes on the compile-time CP866 literals: it fails while
# printing the literal's template argument in a note about a constant
# evaluation. Stopping here says so plainly instead of showing the crash.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
  message(FATAL_ERROR
    "clang ${CMAKE_CXX_COMPILER_VERSION} cannot compile the suite (it crashes on the "
    "compile-time CP866 literals). Use GCC 12 or later, or clang 19 "
    "(Debian packages clang-19 and libclang-rt-19-dev: CXX=clang++-19 cmake ...).")
endif()

add_compile_options(-Wall -Wextra -Wpedantic)

# GCC 12 and 13 report -Wrestrict inside the standard library's own string
# code when -O3 inlines it (a short literal assigned to a std::string is
# enough), a known false positive that no change of ours removes. Only the
# build type that optimises at -O3 leaves it out; every other build keeps it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
  add_compile_options($<$<CONFIG:Release>:-Wno-restrict>)
endif()

# Warnings stop our own builds (the test script and CI turn this on);
# packagers and users build with their own flags and compilers.
option(SUITE_WERROR "Treat compiler warnings as errors" OFF)
if(SUITE_WERROR)
  add_compile_options(-Werror)
endif()
