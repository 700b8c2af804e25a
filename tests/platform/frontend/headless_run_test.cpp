// The program itself, headless: it runs, exits 0, and repeats exactly with a seed.
#include <gtest/gtest.h>

#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

// Both runs differ only in their data folder, so with the seed and frame count fixed the two
// outputs must match byte for byte. A line that printed the folder's path would break that too.
TEST(HeadlessRun, RunsFramesExitsZeroAndRepeatsWithTheSameSeed) {
    // A folder for each run keeps what the first one saves from changing the second.
    TempDir a, b;
    auto r1 = run_bonewild("--headless --frames 10 --seed 5 --data-dir " + a.path().string());
    auto r2 = run_bonewild("--headless --frames 10 --seed 5 --data-dir " + b.path().string());
    EXPECT_EQ(r1.exit_code, 0) << r1.output;
    EXPECT_EQ(r1.output, r2.output);
    EXPECT_NE(r1.output.find("Ran 10 frames"), std::string::npos) << r1.output;
}

TEST(HeadlessRun, BadOptionsAndUnknownScreensFailClearly) {
    TempDir d;
    auto bad = run_bonewild("--headless --frames x");
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
    // These options are well formed, so the failure comes from the screen name.
    auto unknown =
        run_bonewild("--headless --frames 1 --scene Nowhere --data-dir " + d.path().string());
    EXPECT_NE(unknown.exit_code, 0);
    EXPECT_NE(unknown.output.find("Unknown screen 'Nowhere'"), std::string::npos) << unknown.output;
}
