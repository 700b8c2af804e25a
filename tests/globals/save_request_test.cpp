// Save moments that ask for a save at the end of the frame: however many a frame has, the
// record is written once, before the next frame; a failure is logged; closing the game still
// writes one asked for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/file_size_limit.h"
#include "tests/support/headless_game.h"

using bonewild::GlobalData;
using bonewild::testing::HeadlessGame;

namespace {

std::int64_t saved_bones(HeadlessGame& g) {
    const auto j = nlohmann::json::parse(g.dir.read(GlobalData::kFileName), nullptr, false);
    return j.is_object() && j.contains("bone_point") ? j["bone_point"].get<std::int64_t>() : -1;
}

}  // namespace

TEST(SaveRequest, TheRequestsOfOneFrameAreWrittenOnceAtItsEnd) {
    HeadlessGame g;
    g.start();
    g.step();
    GlobalData& data = g.ctx->data();
    const std::uint64_t writes = data.writes();
    for (int i = 1; i <= 3; ++i) {
        data.userData.bone_point = 100 + i;
        data.request_save();
    }
    EXPECT_EQ(data.writes(), writes);
    g.step();
    EXPECT_EQ(data.writes(), writes + 1);
    EXPECT_EQ(saved_bones(g), 103);
    g.step(5);
    EXPECT_EQ(data.writes(), writes + 1);

    // A save at once carries what was asked for.
    data.request_save();
    ASSERT_TRUE(data.save());
    g.step();
    EXPECT_EQ(data.writes(), writes + 2);
}

TEST(SaveRequest, AFailedWriteIsLoggedOnceAndNotTriedEveryFrame) {
    HeadlessGame g;
    g.start();
    g.step();
    GlobalData& data = g.ctx->data();
    const std::uint64_t writes = data.writes();
    g.log().clear();
    {
        bonewild::testing::FileSizeLimit limit(8);
        data.request_save();
        g.step(3);
    }
    EXPECT_EQ(g.log().count("could not be saved"), 1u);
    EXPECT_EQ(data.writes(), writes);
}

TEST(SaveRequest, OneAskedForOutsideAFrameLandsWhenTheGameCloses) {
    HeadlessGame g;
    g.start();
    g.ctx->data().userData.bone_point = 77;
    g.ctx->data().request_save();
    g.ctx.reset();
    EXPECT_EQ(saved_bones(g), 77);
}
