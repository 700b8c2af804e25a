// Writing sound as 16-bit mono PCM WAV, the format of every sound and music track.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// Writes `wave` (samples around -1..1) scaled by `gain` and clamped; false on a write error.
bool write_wav(const std::string& path, const std::vector<double>& wave, double gain);

}  // namespace assetgen
