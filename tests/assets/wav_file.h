// Reads a generated WAV for the asset tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bonewild::testing {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a PCM WAV by its chunks; an empty result means it is not one.
Wav read_wav(const std::string& path);

// The root mean square of the samples, with full scale as 1.
double rms(const std::vector<std::int16_t>& samples);

}  // namespace bonewild::testing
