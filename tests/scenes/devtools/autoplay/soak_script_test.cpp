// scripts/soak keeps away from the player's save: every world's run gets a data directory of its
// own, and the command it prints to replay a failure makes a fresh one with the same record.
// A stand-in for the program notes where each run played and what record it found, and fails
// the run of one seed (the third world of the first soak); the other runs go on in parallel.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"

namespace {

using bonewild::testing::TempDir;

constexpr const char* kStandIn = R"sh(#!/bin/sh
dir=
prev=
for a in "$@"; do
  [ "$prev" = --data-dir ] && dir=$a
  prev=$a
done
echo "$dir $(cat "$dir/game-data.json")" >>"$(dirname "$0")/runs"
case " $* " in *" --seed 9 "*) echo "soak: planted breach" >&2; exit 1 ;; esac
exit 0
)sh";

// The command run in `cwd` with only PATH and HOME set; its output (stdout + stderr).
std::string run_bare(const std::string& cwd, const std::string& home, std::string cmd) {
    for (std::size_t i = cmd.find('\''); i != std::string::npos; i = cmd.find('\'', i + 4))
        cmd.replace(i, 1, "'\\''");
    const std::string line = "cd '" + cwd + "' && env -i PATH=/usr/bin:/bin HOME='" + home +
                             "' bash -c '" + cmd + "' 2>&1";
    std::string out;
    FILE* p = ::popen(line.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(SoakScript, EachRunAndTheReplayPlayInAFreshDataDirectoryNeverThePlayers) {
    TempDir home, fake;
    fake.write("bonewild", kStandIn);
    std::filesystem::permissions(fake.file("bonewild"), std::filesystem::perms::owner_all);
    const std::string out =
        run_bare(BONEWILD_SOURCE_DIR, home.path().string(),
                 "scripts/soak 0.01 " + fake.path().string() + " 7 --seeds 2 --jobs 4");
    ASSERT_NE(out.find("soak: FAILED in World_Jungle with --seed 9"), std::string::npos) << out;

    // The printed replay: the line after "replay with".
    const auto lines = lines_of(out);
    std::string replay;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].ends_with("replay with")) replay = lines[i + 1];
    ASSERT_NE(replay.find("--data-dir"), std::string::npos) << out;
    run_bare(BONEWILD_SOURCE_DIR, home.path().string(), replay);

    const auto runs = lines_of(fake.read("runs"));
    // Two soaks of the nineteen worlds, then the replay.
    ASSERT_EQ(runs.size(), 39u) << fake.read("runs");
    EXPECT_NE(out.find("soak: FAILED (see above)"), std::string::npos) << out;
    std::set<std::string> dirs;
    for (const std::string& r : runs) {
        const std::string dir = r.substr(0, r.find(' '));
        EXPECT_FALSE(dir.empty()) << r;
        EXPECT_FALSE(dir.starts_with(home.path().string())) << r;
        EXPECT_NE(r.find(R"({"lv":60,)"), std::string::npos) << "the strong record: " << r;
        dirs.insert(dir);
    }
    EXPECT_EQ(dirs.size(), runs.size()) << "a directory of its own for each run";
    const std::string replayed = runs.back().substr(0, runs.back().find(' '));
    if (replayed.starts_with("/tmp/")) std::filesystem::remove_all(replayed);
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing in the player's home";
}

}  // namespace
