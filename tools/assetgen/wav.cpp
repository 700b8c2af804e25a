/*
 * Turns a wave of doubles into 16-bit samples in memory, then writes a 44-byte header and the
 * samples, splitting the numbers into bytes with the lowest first.
 */
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace assetgen {

bool write_wav(const std::string& path, const std::vector<double>& wave, double gain) {
    std::vector<std::int16_t> pcm(wave.size());
    // Clamping comes before the cast, since 1.5 * 32767 would not fit in 16 bits.
    for (std::size_t i = 0; i < wave.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(wave[i] * gain, -1.0, 1.0) * 32767));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](std::uint32_t v) {
        unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                              std::uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [f](std::uint16_t v) {
        unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const std::uint32_t data = std::uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // This size counts what follows it: 36 more header bytes and the samples.
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    for (std::int16_t s : pcm) u16(std::uint16_t(s));
    // Closing flushes what is still buffered, so a failed flush returns false.
    return std::fclose(f) == 0;
}

}  // namespace assetgen
