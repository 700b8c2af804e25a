// The game's sound bank as WAV files.
#pragma once

#include <string>

namespace assetgen {

// Writes every sound into `dir`; returns how many, or -1 on a write error.
int write_sounds(const std::string& dir);

}  // namespace assetgen
