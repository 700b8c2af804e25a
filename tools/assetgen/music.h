// The game's music: a looping chiptune track for the title and home, and one per family of
// worlds, as WAV files.
#pragma once

#include <string>

namespace assetgen {

// Writes every track into `dir`; returns how many, or -1 on a write error.
int write_music(const std::string& dir);

}  // namespace assetgen
