/*
 * Walks a WAV's chunks to collect its format and 16-bit samples, and measures the level of such
 * samples. The file is read whole, and numbers are assembled byte by byte, so the host's byte
 * order does not matter.
 */
#include "tests/assets/wav_file.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace bonewild::testing {
namespace {

// Starts from the last byte because the lowest comes first: 0x22 0x56 gives 0x5622, or 22050. The
// caller makes sure that n bytes are there.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

}  // namespace

Wav read_wav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    Wav w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const std::size_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) return {};
        if (id == "fmt " && size >= 16 && le(b, at + 8, 2) == 1) {
            w.channels = int(le(b, at + 10, 2));
            w.rate = int(le(b, at + 12, 4));
            w.bits = int(le(b, at + 22, 2));
        } else if (id == "data" && w.bits == 16) {
            // Reached only after a fmt chunk has set bits to 16, so data ahead of it is ignored.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(std::int16_t(le(b, at + 8 + i, 2)));
        }
        // Chunks start at even offsets: a size of 5 moves on by 14, not 13.
        at += 8 + size + (size & 1);
    }
    return w;
}

double rms(const std::vector<std::int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : samples) sum += double(s) * double(s);
    return std::sqrt(sum / double(samples.size())) / 32767.0;
}

}  // namespace bonewild::testing
