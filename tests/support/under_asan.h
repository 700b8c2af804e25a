// BONEWILD_UNDER_ASAN is defined in a build with AddressSanitizer (g++ or clang), where long
// seeded runs are made shorter so that they keep within the test time limit.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define BONEWILD_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BONEWILD_UNDER_ASAN 1
#endif
#endif
