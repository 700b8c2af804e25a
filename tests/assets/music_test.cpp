// The music tracks: every one the screens name is a mono WAV loop, quieter than the effects,
// whose seam is no rougher than its inside, and the generator makes each the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "globals/global.h"
#include "scenes/screen_music.h"
#include "tests/assets/wav_file.h"
#include "tests/support/headless_game.h"

namespace {

using bonewild::testing::read_wav;
using bonewild::testing::rms;
using bonewild::testing::Wav;

const std::string kAssets = BONEWILD_ASSET_DIR;

std::set<std::string> tracks() {
    std::set<std::string> out;
    for (const auto& row : bonewild::kScreenMusic) out.emplace(row.track);
    return out;
}

std::string bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

double median_effect_rms() {
    std::vector<double> levels;
    for (const auto& name : bonewild::Global::sound_names())
        levels.push_back(rms(read_wav(kAssets + "/sounds/" + name + ".wav").samples));
    std::sort(levels.begin(), levels.end());
    return levels.empty() ? 0 : levels[levels.size() / 2];
}

TEST(Music, EveryTrackIsAQuietLoopWithoutAClickOrAGap) {
    const double effects = median_effect_rms();
    ASSERT_GT(effects, 0.1);
    ASSERT_EQ(tracks().size(), 7u);  // the title and home, and six families of worlds
    for (const auto& name : tracks()) {
        const Wav w = read_wav(kAssets + "/music/" + name + ".wav");
        ASSERT_EQ(w.channels, 1) << name;
        ASSERT_EQ(w.rate, 22050) << name;
        const auto& s = w.samples;
        const double seconds = double(s.size()) / w.rate;
        EXPECT_GE(seconds, 6) << name;
        EXPECT_LE(seconds, 25) << name;
        // Heard, but well behind the blows.
        const double level = rms(s);
        EXPECT_GT(level, 0.03) << name;
        EXPECT_LT(level, 0.6 * effects) << name;
        // The seam: the last sample runs into the first as any two neighbours do, no rougher
        // than most of them (a note cut at the loop's end would jump like a square's edge).
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, steps.back()) << name;
        EXPECT_LE(seam, steps[steps.size() * 9 / 10]) << name;
        // And the tune goes on over it: no fade to silence at either end.
        const std::size_t edge = std::size_t(0.05 * w.rate);
        const std::vector<std::int16_t> head(s.begin(), s.begin() + long(edge));
        const std::vector<std::int16_t> tail(s.end() - long(edge), s.end());
        EXPECT_GT(rms(head), 0.2 * level) << name;
        EXPECT_GT(rms(tail), 0.2 * level) << name;
    }
}

TEST(Music, TheGeneratorMakesEveryTrackTheSameEveryTime) {
    bonewild::testing::TempDir dir;
    std::string run = "\"" BONEWILD_BINARY_DIR "/tools/assetgen\" --music \"";
    run += dir.path().string();
    run += '"';
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    for (const auto& name : tracks()) {
        const std::string built = bytes(kAssets + "/music/" + name + ".wav");
        ASSERT_GT(built.size(), 1000u) << name;
        EXPECT_TRUE(bytes(dir.file("music/" + name + ".wav")) == built) << name;
    }
}

}  // namespace
