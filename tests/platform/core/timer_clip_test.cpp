// Timers and clip players, with and without pause.
#include <gtest/gtest.h>

#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// A screen with a stopping and a running branch, each holding a timer and a clip player.
struct PauseRig {
    RuntimeFixture f;
    // These four are borrowed: the screen's tree owns the nodes. They stay null until
    // start_screen() runs the factory below.
    Timer* world_timer = nullptr;
    Timer* popup_timer = nullptr;
    ClipPlayer* world_clip = nullptr;
    ClipPlayer* popup_clip = nullptr;
    int world_ticks = 0, popup_ticks = 0;

    // The factory and the tick handlers capture this, so a rig must not be copied or moved once it
    // is built.
    PauseRig() {
        f.tree().register_screen("S", [this](Context&) {
            auto s = std::make_unique<Node>();
            Node* world = s->add_new<Node>("World");
            Node* popup = s->add_new<Node>("Popup");
            // Only the Popup node gets the mode. Its timer and clip player are given none of their
            // own and follow their parent.
            popup->set_pause_mode(PauseMode::Process);
            // The arguments are the wait in seconds, one-shot, and autostart: this one repeats and
            // runs as soon as the screen starts.
            world_timer = world->add_new<Timer>("SpawnMobTimer", 0.5, false, true);
            popup_timer = popup->add_new<Timer>("ResultTimer", 0.5, false, true);
            world_timer->timeout.connect([this] { ++world_ticks; });
            popup_timer->timeout.connect([this] { ++popup_ticks; });
            world_clip = world->add_new<ClipPlayer>();
            popup_clip = popup->add_new<ClipPlayer>();
            for (ClipPlayer* c : {world_clip, popup_clip}) {
                c->add_clip("Run", 1.0, true);
                c->play("Run");
            }
            return s;
        });
        f.tree().start_screen("S");
    }
};

}  // namespace

TEST(Timer, OneShotFiresOnceRepeatingKeepsItsRhythm) {
    RuntimeFixture f;
    Timer *once = nullptr, *every = nullptr;
    int n_once = 0, n_every = 0;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        once = s->add_new<Timer>("Once", 1.0, true);
        every = s->add_new<Timer>("Every", 1.0, false);
        return s;
    });
    f.tree().start_screen("S");
    // Connecting after the screen has started loses no tick, since neither timer runs before its
    // start() call.
    once->timeout.connect([&] { ++n_once; });
    every->timeout.connect([&] { ++n_every; });
    EXPECT_TRUE(once->is_stopped());  // no autostart
    once->start();
    every->start();
    f.ctx->step_seconds(0.5);
    EXPECT_NEAR(once->time_left(), 0.5, 1e-9);
    f.ctx->step_seconds(0.5);
    EXPECT_EQ(n_once, 1);
    EXPECT_EQ(n_every, 1);
    EXPECT_TRUE(once->is_stopped());
    // Three more seconds add ticks at 2, 3 and 4 s for the repeating timer, 1 + 3 = 4, while the
    // one-shot stays at 1.
    f.ctx->step_seconds(3.0);
    EXPECT_EQ(n_once, 1);
    EXPECT_EQ(n_every, 4);  // exactly on 1, 2, 3 and 4 s: 60 frames each
}

TEST(Timer, StartRestartsFromTheFullWaitAndStopCancels) {
    RuntimeFixture f;
    Timer* t = nullptr;
    int fired = 0;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        t = s->add_new<Timer>("DeathTimer", 1.0, true);
        return s;
    });
    f.tree().start_screen("S");
    t->timeout.connect([&] { ++fired; });
    t->start();
    f.ctx->step_seconds(0.75);
    t->start();  // restart: a full second again
    // 1.5 s have now passed since the first start, so without the restart the 1 s wait would have
    // ended. The next 0.25 s complete a full second counted from the restart.
    f.ctx->step_seconds(0.75);
    EXPECT_EQ(fired, 0);
    f.ctx->step_seconds(0.25);
    EXPECT_EQ(fired, 1);
    // The argument is also stored as the timer's wait time, not just used for this one run.
    t->start(2.0);  // a fresh wait replaces the old one
    EXPECT_DOUBLE_EQ(t->wait_time(), 2.0);
    t->stop();
    EXPECT_EQ(t->time_left(), 0.0);
    // 3 s is longer than the 2 s wait, so a timer that was still running would have fired a second
    // time.
    f.ctx->step_seconds(3.0);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, RepeatingTimerRestartsWithANewPeriod) {
    RuntimeFixture f;
    Timer* t = nullptr;
    std::vector<std::uint64_t> at;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        t = s->add_new<Timer>("AttackTimer", 1.0, false, true);
        return s;
    });
    f.tree().start_screen("S");
    // The handler runs before the current frame is counted, so a tick in the 60th frame is
    // recorded as 59.
    t->timeout.connect([&] { at.push_back(f.tree().frame_count()); });
    f.ctx->step_frames(30);
    t->set_wait_time(0.5);  // restarts: next tick 30 frames from now
    f.ctx->step_frames(60);
    // Frames 0 to 29 pass before the restart. 30 more end in frame 59, and the next period of 30
    // ends in frame 89, the last one stepped.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{59, 89}));
}

TEST(Pause, StopsPausableTimersAndClipsButNotTheOthers) {
    PauseRig r;
    r.f.tree().set_paused(true);
    r.f.ctx->step_seconds(2.0);
    EXPECT_EQ(r.world_ticks, 0);
    // The popup branch runs on through the pause: 2.0 s at 0.5 s a tick is 4 ticks.
    EXPECT_EQ(r.popup_ticks, 4);
    // The paused timer keeps its whole wait, so it needs a full 0.5 s after the pause ends to tick
    // once.
    EXPECT_NEAR(r.world_timer->time_left(), 0.5, 1e-9);
    EXPECT_EQ(r.world_clip->position(), 0.0);
    EXPECT_GT(r.popup_clip->position(), 0.0);
    r.f.tree().set_paused(false);
    r.f.ctx->step_seconds(0.5);
    EXPECT_EQ(r.world_ticks, 1);
}

TEST(Pause, StopsPerFrameAndPhysicsUpdates) {
    RuntimeFixture f;
    struct Counter : Node {
        int frames = 0, steps = 0;
        Counter() : Node("Mob") {
            set_process(true);
            set_physics_process(true);
        }
        void update(double) override { ++frames; }
        void physics_update(double) override { ++steps; }
    };
    Counter* c = nullptr;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        c = s->add_new<Counter>();
        return s;
    });
    f.tree().start_screen("S");
    f.tree().set_paused(true);
    f.ctx->step_frames(10);
    // Neither count can be negative, so a sum of zero means that both hooks stood still.
    EXPECT_EQ(c->frames + c->steps, 0);
    f.tree().set_paused(false);
    f.ctx->step_frames(10);
    EXPECT_EQ(c->frames, 10);
    // At one physics step per frame, 10 frames give exactly 10 steps. More would mean that the
    // paused time had been saved up and caught up afterwards.
    EXPECT_EQ(c->steps, 10);
}

TEST(ClipPlayer, FinishedAtEndOfOneShotClipsOnlyAndContinueRestartRules) {
    RuntimeFixture f;
    ClipPlayer* c = nullptr;
    std::vector<std::string> ended;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        c = s->add_new<ClipPlayer>();
        // The arguments are name, length in seconds and whether the clip repeats.
        c->add_clip("Idle", 0.5, true);
        c->add_clip("Attack", 0.5, false);
        c->add_clip("Death", 1.0, false);
        return s;
    });
    f.tree().start_screen("S");
    c->finished.connect([&](const std::string& n) { ended.push_back(n); });

    c->play("Idle");
    // This is four rounds of the 0.5 s clip, so its end is passed several times without a finished
    // signal.
    f.ctx->step_seconds(2.0);
    EXPECT_TRUE(ended.empty());  // repeating clips never finish
    EXPECT_EQ(c->current(), "Idle");

    c->play("Attack");
    f.ctx->step_seconds(0.25);
    c->play("Attack");  // already playing: continues
    f.ctx->step_seconds(0.25);
    // 0.25 + 0.25 reaches the 0.5 s length. Had the second play() started over, the clip would be
    // only halfway. Once a clip has ended, current() is empty.
    EXPECT_EQ(ended, std::vector<std::string>{"Attack"});
    EXPECT_EQ(c->current(), "");

    c->play("Death");
    f.ctx->step_seconds(0.5);
    c->stop();
    c->play("Death");  // after stop: from the beginning
    // Without the reset the clip would be at 0.5 + 0.75 = 1.25 s and have ended. From the
    // beginning it stands at 0.75 of 1.0 s.
    f.ctx->step_seconds(0.75);
    EXPECT_EQ(ended.size(), 1u);
    f.ctx->step_seconds(0.25);
    EXPECT_EQ(ended, (std::vector<std::string>{"Attack", "Death"}));

    c->play("Fly");  // unknown: logged, nothing changes
    EXPECT_TRUE(f.log().contains("no clip 'Fly'"));
    // assigned() still names the last clip that was played although it has ended, and the refused
    // play() leaves it as it was.
    EXPECT_EQ(c->assigned(), "Death");
}

TEST(ClipPlayer, HandlerMayStartTheNextClip) {
    RuntimeFixture f;
    ClipPlayer* c = nullptr;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        c = s->add_new<ClipPlayer>();
        c->add_clip("Damage", 0.25, false);
        c->add_clip("Idle", 1.0, true);
        return s;
    });
    f.tree().start_screen("S");
    // The player has to be done with the ended clip before it emits, or its own clean-up would
    // wipe out the clip started here. Idle repeats and never finishes, so the handler does not run
    // again.
    c->finished.connect([&](const std::string&) { c->play("Idle"); });
    c->play("Damage");
    f.ctx->step_seconds(0.5);
    EXPECT_EQ(c->current(), "Idle");
}

// The playing clip's length and repeat are read as they are now: clips added or redefined
// while it plays count at once.
TEST(ClipPlayer, AClipRedefinedWhilePlayingPlaysOnWithItsNewLength) {
    RuntimeFixture f;
    ClipPlayer* c = nullptr;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        c = s->add_new<ClipPlayer>();
        c->add_clip("Walk", 1.0, true);
        return s;
    });
    f.tree().start_screen("S");
    std::vector<std::string> ended;
    c->finished.connect([&](const std::string& n) { ended.push_back(n); });
    c->play("Walk");
    f.ctx->step_seconds(0.5);
    // Adding many clips may make the player's storage grow and move its entries. A player that
    // held on to the address of the playing clip would then read stale memory.
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) c->add_clip(name, 0.1, false);
    c->add_clip("Walk", 2.0, false);  // now one-shot, and longer
    // The position of 0.5 s is kept and measured against the new length: 0.5 / 2.0 = 0.25. The
    // remaining 1.5 s are stepped below as 1.0, which must not end the clip, and 0.5, which must.
    EXPECT_NEAR(c->progress(), 0.25, 1e-9);
    f.ctx->step_seconds(1.0);
    EXPECT_TRUE(ended.empty());
    f.ctx->step_seconds(0.5);
    EXPECT_EQ(ended, std::vector<std::string>{"Walk"});
}
