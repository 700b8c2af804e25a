// Instance names: a type name followed by numbered parts, such as "Mob_Pig_957_1000" or
// "Nature_Tree_3". Books keyed by type name find an instance's type through these helpers.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

// The name without its trailing "_<digits>" parts: "Mob_Pig_957_1000" gives "Mob_Pig".
constexpr std::string_view without_number_parts(std::string_view name) {
    for (;;) {
        const auto cut = name.rfind('_');
        if (cut == std::string_view::npos || cut + 1 == name.size()) return name;
        const std::string_view tail = name.substr(cut + 1);
        for (char c : tail)
            if (c < '0' || c > '9') return name;
        name = name.substr(0, cut);
    }
}

constexpr bool has_digit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace platform
