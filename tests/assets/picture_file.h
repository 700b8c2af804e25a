// Reads a generated PNG for the asset tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bonewild::testing {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // w * h * 4 bytes
    bool ok() const { return w > 0 && h > 0; }
};

Picture load_picture(const std::string& path);

}  // namespace bonewild::testing
