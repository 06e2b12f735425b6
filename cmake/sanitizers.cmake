# A build of the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer: every fault stops the program at once (no
# recovery), so a test that passes has run clean.
option(SUITE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The libFuzzer targets in fuzz/; they run under both sanitizers too, and
# every library is built with the coverage the fuzzer steers by.
option(SUITE_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(SUITE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SUITE_FUZZ needs clang with libFuzzer (CXX=clang++-19).")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(SUITE_SANITIZE OR SUITE_FUZZ)
  set(suite_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${suite_sanitizer_flags})
  add_link_options(${suite_sanitizer_flags})
else()
  # A batch run over one small file is mostly the dynamic loader's work, and
  # the C++ run-time is the largest library it maps: linked in, each program
  # of a shell loop over letters starts in about four fifths of the time.
  # The sanitizers keep the shared run-time they are built against.
  add_link_options(-static-libstdc++ -static-libgcc)
endif()
