// A signal to stop: the handler only notes it, and the headless loop leaves after the frame
// it came in, writing no screenshot of the run cut short.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/frontend/headless_app.h"
#include "platform/frontend/quit_signals.h"
#include "platform/runtime/runtime.h"
#include "tests/support/headless_game.h"

using bonewild::testing::TempDir;

TEST(QuitSignals, TheHeadlessLoopLeavesAfterTheFrameTheSignalCameIn) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir d;
        auto opts = bonewild::testing::test_options(d.path());
        opts.frames = 600;
        opts.screenshot = d.file("shot.png");
        platform::Runtime ctx(opts);
        ctx.log().capture(true);
        long frames = 0;
        const platform::QuitSignals quit;
        ctx.tree().add_frame_hook([&](double) {
            if (++frames == 5) std::raise(sig);
        });
        platform::HeadlessApp app(ctx);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(platform::QuitSignals::received(), sig);
        EXPECT_EQ(frames, 5);
        EXPECT_TRUE(ctx.log().contains("Ran 5 frames"));
        EXPECT_FALSE(std::filesystem::exists(d.path() / "shot.png"));
    }
    EXPECT_EQ(platform::QuitSignals::received(), 0) << "cleared when the catcher goes";
}
