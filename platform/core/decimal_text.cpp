#include "platform/core/decimal_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits from i; false when there is none.
bool digits(std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && digit(s[i])) ++i;
    return i > start;
}

bool plain_decimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (!digits(s, i)) return false;
    if (i < s.size() && s[i] == '.' && (++i, !digits(s, i))) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits(s, i)) return false;
    }
    return i == s.size();
}

// The C library reads in the "C" locale's form, which the program never leaves.
double read_c(const std::string& s, bool& out_of_range) {
    errno = 0;
    const double v = std::strtod(s.c_str(), nullptr);
    out_of_range = errno == ERANGE && (std::isinf(v) || v == 0);
    return v;
}

}  // namespace

std::optional<DecimalRead> read_decimal(std::string_view text) {
    if (!plain_decimal(text)) return std::nullopt;
    DecimalRead r;
    r.value = read_c(std::string(text), r.out_of_range);
    return r;
}

std::string shortest_fixed(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0";
    const double a = std::fabs(v);
    // Whole numbers past 2^53 are written out exactly, as the standard library does.
    if (a >= 9007199254740992.0) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", a);
        return sign + buf;
    }
    // The fewest significant digits that read back as the same double (17 always do).
    char buf[64];
    for (int n = 1; n <= 17; ++n) {
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, a);
        bool range = false;
        if (read_c(buf, range) == a) break;
    }
    // buf is "d.ddde±x": the digits and the power of ten of the first one.
    std::string digits_seen;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (digit(*p)) digits_seen += *p;
    const int exp = *p ? std::atoi(p + 1) : 0;
    while (digits_seen.size() > 1 && digits_seen.back() == '0') digits_seen.pop_back();
    const int len = static_cast<int>(digits_seen.size());
    std::string out;
    if (exp >= len - 1)
        out = digits_seen + std::string(static_cast<std::size_t>(exp - (len - 1)), '0');
    else if (exp >= 0)
        out = digits_seen.substr(0, static_cast<std::size_t>(exp) + 1) + "." +
              digits_seen.substr(static_cast<std::size_t>(exp) + 1);
    else
        out = "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits_seen;
    return sign + out;
}

}  // namespace platform
