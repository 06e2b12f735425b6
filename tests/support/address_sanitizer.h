// Whether the build runs under AddressSanitizer, whose shadow memory cannot
// be had under a limit on the address space: tests of memory limits skip.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif
