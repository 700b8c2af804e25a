// Reading and writing decimal numbers the same way on every platform (the browser build's
// standard library has no floating-point from_chars / to_chars), so that a save file or a
// script record written by one build reads the same in another, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DecimalRead {
    double value = 0;
    // The text is a number too large (or too small) for a double; value is then the nearest
    // the reader could make (infinity or zero), as strtod gives it.
    bool out_of_range = false;
};

// A decimal in the plain form [-]digits[.digits][(e|E)[+|-]digits], the whole text and
// nothing else; nothing for any other text (spaces, '+', hexadecimal, "inf", "nan").
std::optional<DecimalRead> read_decimal(std::string_view text);

// The shortest decimal with no exponent that reads back as exactly `v`, as
// std::to_chars(..., std::chars_format::fixed) writes it ("0.1", "-12.5", "100"). "inf",
// "-inf" and "nan" for the numbers that have no decimal.
std::string shortest_fixed(double v);

}  // namespace platform
