// --no-fsync: only for seeded headless runs, and a save without the disk's wait is still
// whole, through the temporary file and the rename.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/options.h"
#include "platform/core/storage.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

TEST(NoFsync, OnlyASeededHeadlessRunMaySkipTheDisksWait) {
    std::string err;
    auto o = parse_options({"--headless", "--seed", "3", "--autoplay", "--no-fsync"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->no_fsync);
    EXPECT_FALSE(parse_options({"--headless", "--seed", "3"}, err)->no_fsync);  // never the default
    for (std::vector<std::string> play : {std::vector<std::string>{"--no-fsync"},
                                          {"--headless", "--no-fsync"},
                                          {"--seed", "3", "--no-fsync"}}) {
        err.clear();
        EXPECT_FALSE(parse_options(play, err)) << play.size();
        EXPECT_NE(err.find("--no-fsync needs --headless and --seed"), std::string::npos) << err;
    }
}

TEST(NoFsync, AWriteWithoutSyncIsStillWholeAndWaitsForNoDisk) {
    TempDir dir;
    Log log;
    log.capture(true);
    Storage synced(dir.path(), log);
    ASSERT_TRUE(synced.write_atomic("a.json", "old"));
    EXPECT_EQ(synced.fsyncs(), 2);  // the file and its folder
    Storage fast(dir.path(), log);
    fast.set_sync(false);
    ASSERT_TRUE(fast.write_atomic("a.json", "new"));
    EXPECT_EQ(fast.fsyncs(), 0);
    EXPECT_EQ(*fast.read("a.json"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
