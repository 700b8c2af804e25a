// The program itself, started headless over a hand-made save file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "globals/global_data.h"
#include "tests/support/headless_game.h"

using bonewild::GlobalData;
using bonewild::testing::TempDir;

namespace {

struct GameRun {
    // Stays -1 when the program could not be launched, so a test that expects 0 fails.
    int status = -1;
    std::string output;
};

// Runs the real binary for one frame and gathers what it prints. Standard error is joined to
// standard output, so a log line is found whichever stream it used, and the quotes keep a path
// with spaces in one piece.
GameRun run_game(const TempDir& data) {
    std::string cmd = BONEWILD_BINARY_DIR "/bonewild --headless --frames 1 --data-dir '";
    cmd += data.path().string();
    cmd += "' 2>&1";
    GameRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // pclose waits for the program to end and returns its wait status, not the bare exit code.
    // Zero still means a normal exit with code 0.
    r.status = ::pclose(p);
    return r;
}

}  // namespace

TEST(Startup, AGoodFileWithAnUnknownKeyIsReadAndLeftAsItWas) {
    TempDir d;
    const std::string file = "{\"lv\": 5, \"mystery\": [1, 2]}";
    d.write(GlobalData::kFileName, file);
    const GameRun r = run_game(d);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Corrupted data"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("No saved data"), std::string::npos) << r.output;
    // The whole text is compared, so even a rewrite that kept the values but dropped "mystery" or
    // changed the spacing would fail.
    EXPECT_EQ(d.read(GlobalData::kFileName), file);
}

TEST(Startup, AnArrayAsTheWholeFileIsKeptAsideAndTheGameStillStarts) {
    TempDir d;
    // This is valid JSON, but a record has to be an object.
    d.write(GlobalData::kFileName, "[1, 2]");
    const GameRun r = run_game(d);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("[error] Corrupted data\n"), std::string::npos) << r.output;
    EXPECT_EQ(d.read(GlobalData::kCorruptFileName), "[1, 2]");
}

// A new player's first run is no fault: it says so, and no line of it is an error.
TEST(Startup, NoFileIsANewGame) {
    TempDir d;
    const GameRun r = run_game(d);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("[info] No saved data\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_FALSE(
        std::filesystem::exists(d.path() / GlobalData::kFileName));  // nothing saved on exit
}
