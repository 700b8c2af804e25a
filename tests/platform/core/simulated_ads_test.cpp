// The simulated rewarded-video service, alone and as the game uses it on `--platform Android`.
#include <gtest/gtest.h>

#include "globals/global.h"
#include "platform/core/simulated_ads.h"
#include "tests/support/headless_game.h"

using platform::SimulatedAds;

namespace {

// The handlers capture this, so a Recorder has to stay at its address for as long as the service
// can still emit. Events are kept in arrival order, which lets a test check order and count with
// one comparison.
struct Recorder {
    std::vector<std::string> events;
    explicit Recorder(SimulatedAds& ads) {
        ads.opened.connect([this] { events.push_back("opened"); });
        ads.closed.connect([this] { events.push_back("closed"); });
        ads.reward_earned.connect([this](const std::string&, int) { events.push_back("reward"); });
        ads.load_failed.connect(
            [this](int code) { events.push_back("failed " + std::to_string(code)); });
    }
};

}  // namespace

TEST(SimulatedAds, LoadsAfterADelayThenShowsRewardsAndCloses) {
    SimulatedAds ads;
    Recorder r(ads);
    ads.show();  // nothing loaded: nothing happens
    EXPECT_FALSE(ads.showing());
    ads.load();
    EXPECT_TRUE(ads.loading());
    // Two halves make the full delay: the first must not be enough, and reaching the delay exactly
    // must be.
    ads.advance(SimulatedAds::kLoadSeconds / 2);
    EXPECT_FALSE(ads.is_loaded());
    ads.advance(SimulatedAds::kLoadSeconds / 2);
    ASSERT_TRUE(ads.is_loaded());

    // A successful load raises none of the four recorded signals, so it has to be read from
    // is_loaded().
    EXPECT_TRUE(r.events.empty());
    ads.show();
    EXPECT_TRUE(ads.showing());
    // Showing uses up the loaded ad, so another load is needed before the next show.
    EXPECT_FALSE(ads.is_loaded());
    EXPECT_DOUBLE_EQ(ads.seconds_left(), SimulatedAds::kShowSeconds);
    EXPECT_EQ(r.events, (std::vector<std::string>{"opened"}));
    ads.advance(SimulatedAds::kShowSeconds - 1);
    EXPECT_DOUBLE_EQ(ads.seconds_left(), 1);
    EXPECT_EQ(r.events.size(), 1u);
    // The last second brings both events in one advance, and the reward has to come before the
    // close.
    ads.advance(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"opened", "reward", "closed"}));
    EXPECT_FALSE(ads.showing());
}

TEST(SimulatedAds, DismissedEarlyClosesWithoutAReward) {
    SimulatedAds ads;
    Recorder r(ads);
    ads.load();
    ads.advance(SimulatedAds::kLoadSeconds);
    ads.show();
    // Dismissing emits closed at once. Advancing a whole show length afterwards must add neither a
    // late reward nor a second close.
    ads.dismiss();
    EXPECT_EQ(r.events, (std::vector<std::string>{"opened", "closed"}));
    ads.advance(SimulatedAds::kShowSeconds);
    EXPECT_EQ(r.events.size(), 2u);
}

TEST(SimulatedAds, FailsEveryLoadWithTheGivenCode) {
    // The constructor argument is the code that each load fails with. A failure ends that load, so
    // the second load() runs its own full delay and reports again.
    SimulatedAds ads(3);
    Recorder r(ads);
    ads.load();
    ads.advance(SimulatedAds::kLoadSeconds);
    EXPECT_FALSE(ads.is_loaded());
    ads.load();
    ads.advance(SimulatedAds::kLoadSeconds);
    EXPECT_EQ(r.events, (std::vector<std::string>{"failed 3", "failed 3"}));
}

TEST(SimulatedAds, TheGameOnAndroidWatchesOneAndIsPaid) {
    bonewild::testing::TempDir dir;
    auto opts = bonewild::testing::test_options(dir.path());
    opts.platform = "Android";
    auto game = bonewild::testing::make_game(opts);
    bonewild::GameContext& ctx = *game;
    // ads() hands out a pointer to a base type, so the cast gives null if the game chose another
    // implementation. The assertion then ends the test before the pointer is used.
    auto* ads = dynamic_cast<SimulatedAds*>(ctx.ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->test_mode(), ctx.platform().debug_build);
    // The game asked for its first ad while it was being set up, before a screen was started.
    EXPECT_TRUE(ads->loading());
    ASSERT_TRUE(ctx.tree().start_screen("Start"));
    // The extra 0.1 s carries the clock past the load time, so the check does not hang on the
    // exact frame in which the load ends.
    ctx.step_seconds(SimulatedAds::kLoadSeconds + 0.1);
    ASSERT_TRUE(ads->is_loaded());
    // The reward type is set before the show, because the payment made when the ad ends depends on
    // it: "bone" pays 40 bone points here.
    ctx.global().reward_type = "bone";
    ctx.global().show_ads();
    ctx.step_seconds(SimulatedAds::kShowSeconds + 0.1);
    EXPECT_EQ(ctx.data().userData.bone_point, 40);  // paid into the record: no screen takes bones
    EXPECT_TRUE(ads->loading());                    // the next one is on its way
}

TEST(SimulatedAds, TheGameWithAdsFailLogsTheCodeAndRetriesOnShow) {
    bonewild::testing::TempDir dir;
    auto opts = bonewild::testing::test_options(dir.path());
    opts.platform = "Android";
    opts.ads_fail = 7;
    auto game = bonewild::testing::make_game(opts);
    bonewild::GameContext& ctx = *game;
    ASSERT_TRUE(ctx.tree().start_screen("Start"));
    ctx.step_seconds(SimulatedAds::kLoadSeconds + 0.1);
    EXPECT_EQ(ctx.log().count("error code 7"), 1u);
    // Nothing is loaded after the failure, so this call leads to a new load instead of a show.
    // That load takes the full delay again and adds the second log line.
    ctx.global().show_ads();
    ctx.step_seconds(SimulatedAds::kLoadSeconds + 0.1);
    EXPECT_EQ(ctx.log().count("error code 7"), 2u);
}
