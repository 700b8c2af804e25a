/*
 * Turns displayed values into JSON, as integers where they are whole numbers.
 */
#include "scenes/shown_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/ui/label.h"

namespace bonewild {

nlohmann::json shown_number(const platform::Label& label) {
    const std::string text = label.text();
    std::size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    // A minus touching the digits counts as a sign, so "3-5" gives -5.
    if (start > 0 && text[start - 1] == '-') --start;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + start, end, value);
    // Text without final digits, or with a number too large for 64 bits, is returned as it is.
    if (ec != std::errc() || ptr != end) return text;
    return value;
}

nlohmann::json bar_number(double v) {
    // The bound stays under 2^63, past which the cast would be undefined.
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 9.2e18)
        return static_cast<std::int64_t>(v);
    return v;
}

}  // namespace bonewild
