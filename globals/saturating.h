// Whole-number arithmetic held at the ends of the 64-bit range instead of overflowing. The
// progress record's numbers come from a file and may be the largest (or smallest) there is, so
// every gain, product or count made from them goes through here.
#pragma once

#include <cstdint>
#include <limits>

namespace bonewild {

// a + b, held at the ends of the 64-bit range.
inline std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return r;
}

// a − b, held at the ends of the 64-bit range.
inline std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return r;
}

// a × b, held at the ends of the 64-bit range (the end the true product lies beyond).
inline std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return r;
}

}  // namespace bonewild
