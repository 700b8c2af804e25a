// Queued timers and clips stepped only when looked at fire and read exactly as timers ticked
// and clips stepped every frame did: the same frames, the same order, the same bits. The
// oracle is that plain every-frame loop, written out here; both run the same story of
// restarts from handlers, pauses, uneven frames, joins and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "platform/core/timer_queue.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

constexpr double kEps = 1e-9;
constexpr int kCount = 48;

// A small generator of the story's numbers, the same for both sides.
struct Lcg {
    std::uint64_t s = 12345;
    double next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

// What a frame is: its length and whether the tree is paused.
struct Step {
    double dt;
    bool paused;
};
Step step_of(int frame) {
    if (frame % 700 >= 640 && frame % 700 < 660) return {Tree::kPhysicsStep, true};
    if (frame % 500 == 250) return {1.0 / 30, false};
    if (frame % 900 == 17) return {0.0123, true};
    return {Tree::kPhysicsStep, false};
}

// The timers' half of the story: which timer a firing one restarts or stops.
struct Waits {
    std::vector<double> wait;
    Waits() {
        Lcg g;
        for (int i = 0; i < kCount; ++i) {
            double w = 0.05 + 3.0 * g.next();
            if (i % 11 == 0) w = 0.5;       // a whole number of frames
            if (i % 13 == 5) w = 1.0 / 60;  // one frame
            if (i % 17 == 3) w = 100.0;     // longer than one look ahead
            if (i % 19 == 7) w = 1e-12;     // due at its first tick
            wait.push_back(w);
        }
    }
};
bool one_shot(int i) {
    return i % 3 == 1;
}
bool keeps_running(int i) {
    return i % 4 == 3;
}  // runs in a pause

// The order they join the tree in, and so are ticked and fire: the stopping branch's first.
std::vector<int> join_order() {
    std::vector<int> out;
    for (bool running : {false, true})
        for (int i = 0; i < kCount; ++i)
            if (keeps_running(i) == running) out.push_back(i);
    return out;
}

// The oracle: every running timer ticked every frame, in order.
struct OracleTimer {
    double wait, left = 0;
    bool running = false;
};
struct OracleTimers {
    std::vector<OracleTimer> t;
    std::ostringstream log;
    explicit OracleTimers(const Waits& w) {
        for (double x : w.wait) t.push_back({x, x, true});
    }
    void start(int i) { t[i].left = t[i].wait, t[i].running = true; }
    void fire(int frame, int i);
    void frame(int frame, const Step& s) {
        for (int i : join_order()) {
            OracleTimer& x = t[i];
            if (!x.running || (s.paused && !keeps_running(i))) continue;
            x.left -= s.dt;
            if (x.left > kEps) continue;
            if (one_shot(i)) {
                x.running = false, x.left = 0;
            } else {
                x.left += x.wait;
                if (x.left <= kEps) x.left = x.wait;
            }
            fire(frame, i);
        }
    }
};
void OracleTimers::fire(int frame, int i) {
    log << frame << ":" << i << " ";
    if (i % 3 == 0) start((i + 5) % kCount);
    if (i % 5 == 1) t[(i + 2) % kCount].running = false, t[(i + 2) % kCount].left = 0;
    if (i % 7 == 2) start((i + kCount - 3) % kCount);
    if (one_shot(i) && i % 2 == 0) start(i);
}

}  // namespace

TEST(FrameSchedule, QueuedTimersFireAndReadAsTimersTickedEveryFrame) {
    const Waits waits;
    OracleTimers oracle(waits);
    RuntimeFixture f;
    std::vector<Timer*> timers;
    std::ostringstream log;
    int frame = 0;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        Node* world = s->add_new<Node>("World");
        Node* popup = s->add_new<Node>("Popup");
        popup->set_pause_mode(PauseMode::Process);
        for (int i = 0; i < kCount; ++i) {
            Node* parent = keeps_running(i) ? popup : world;
            timers.push_back(
                parent->add_new<Timer>("T" + std::to_string(i), waits.wait[i], one_shot(i), true));
        }
        return s;
    });
    f.tree().start_screen("S");
    for (int i = 0; i < kCount; ++i)
        timers[i]->timeout.connect([&, i] {
            log << frame << ":" << i << " ";
            if (i % 3 == 0) timers[(i + 5) % kCount]->start();
            if (i % 5 == 1) timers[(i + 2) % kCount]->stop();
            if (i % 7 == 2) timers[(i + kCount - 3) % kCount]->start();
            if (one_shot(i) && i % 2 == 0) timers[i]->start();
        });
    for (frame = 0; frame < 7000; ++frame) {
        const Step s = step_of(frame);
        f.tree().set_paused(s.paused);
        f.tree().frame(s.dt);
        oracle.frame(frame, s);
        if (frame % 97 != 0) continue;
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(timers[i]->time_left(), oracle.t[i].running ? oracle.t[i].left : 0.0)
                << "timer " << i << " at frame " << frame;
        }
    }
    const std::string fired = log.str();
    EXPECT_EQ(fired, oracle.log.str());
    EXPECT_GT(std::count(fired.begin(), fired.end(), ' '), 2000);
}

TEST(FrameSchedule, SteadyFramesTouchOnlyTheTimersDueInThem) {
    RuntimeFixture f;
    std::vector<Timer*> timers;
    int fired = 0;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        for (int i = 0; i < 6000; ++i)
            timers.push_back(s->add_new<Timer>("T", 1.0 + 0.001 * i, false, true));
        return s;
    });
    f.tree().start_screen("S");
    for (Timer* t : timers) t->timeout.connect([&] { ++fired; });
    f.tree().frame(Tree::kPhysicsStep);  // each is ticked once after its start, then queued
    f.tree().frame(Tree::kPhysicsStep);
    EXPECT_EQ(f.tree().timer_queue().ticked(), 0u);
    EXPECT_EQ(f.tree().timer_queue().queued(), 6000u);
    for (int i = 0; i < 600; ++i) f.tree().frame(Tree::kPhysicsStep);
    // 10 s of 1.0 to 7.0 s waits: each fired as often as its rhythm says.
    int want = 0;
    for (int i = 0; i < 6000; ++i) {
        double left = 1.0 + 0.001 * i;
        for (int k = 0; k < 602; ++k) {
            left -= Tree::kPhysicsStep;
            if (left <= kEps) left += 1.0 + 0.001 * i, ++want;
        }
    }
    EXPECT_EQ(fired, want);
}

namespace {

// The clips' half: a looping clip of any length, or one that ends and plays the next.
struct ClipStory {
    std::vector<double> length;
    ClipStory() {
        Lcg g;
        for (int i = 0; i < kCount; ++i) length.push_back(i % 9 == 4 ? 0.0 : 0.1 + 2.0 * g.next());
    }
};
bool loops(int i) {
    return i % 3 != 0;
}

struct OracleClip {
    double length, position = 0;
    bool repeat, playing = true;
};

}  // namespace

TEST(FrameSchedule, ClipsSteppedWhenLookedAtReadAsClipsSteppedEveryFrame) {
    const ClipStory story;
    std::vector<OracleClip> oracle;
    for (int i = 0; i < kCount; ++i) oracle.push_back({story.length[i], 0, loops(i)});
    std::ostringstream oracle_log, log;
    RuntimeFixture f;
    std::vector<ClipPlayer*> clips;
    int frame = 0;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        Node* world = s->add_new<Node>("World");
        Node* popup = s->add_new<Node>("Popup");
        popup->set_pause_mode(PauseMode::Process);
        for (int i = 0; i < kCount; ++i) {
            auto* c = (keeps_running(i) ? popup : world)->add_new<ClipPlayer>();
            c->add_clip("A", story.length[i], loops(i));
            c->add_clip("Loop", story.length[i], true);
            c->play("A");
            clips.push_back(c);
        }
        return s;
    });
    f.tree().start_screen("S");
    // An ending clip starts the next one's own clip again and, every other time, loops.
    auto restart = [](int i) { return (i + 1) % kCount; };
    for (int i = 0; i < kCount; ++i)
        clips[i]->finished.connect([&, i](const std::string&) {
            log << frame << ":" << i << " ";
            clips[restart(i)]->stop();
            clips[restart(i)]->play(frame % 2 ? "Loop" : "A");
        });
    for (frame = 0; frame < 5000; ++frame) {
        const Step s = step_of(frame);
        f.tree().set_paused(s.paused);
        f.tree().frame(s.dt);
        for (int i : join_order()) {
            OracleClip& c = oracle[i];
            if (!c.playing || (s.paused && !keeps_running(i))) continue;
            c.position += s.dt;
            if (c.position + kEps < c.length) continue;
            if (c.repeat) {
                c.position = c.length > 0 ? std::fmod(c.position, c.length) : 0;
                continue;
            }
            c.position = c.length, c.playing = false;
            oracle_log << frame << ":" << i << " ";
            OracleClip& next = oracle[restart(i)];
            next.position = 0, next.playing = true,
            next.repeat = frame % 2 ? true : loops(restart(i));
        }
        // Some are looked at often, the rest seldom.
        for (int i = 0; i < kCount; ++i) {
            if (i % 5 != 0 && frame % 331 != 0) continue;
            ASSERT_EQ(clips[i]->position(), oracle[i].position)
                << "clip " << i << " at frame " << frame;
        }
    }
    EXPECT_EQ(log.str(), oracle_log.str());
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(clips[i]->position(), oracle[i].position) << i;
}

TEST(FrameSchedule, ALoopingClipCaughtUpAfterManyFramesLandsOnTheSameBits) {
    // Lengths that wrap on a whole number of frames, and lengths that never do.
    for (double length : {1.0, 0.5, 0.7, 1.0 / 3, 2.345678, 0.0}) {
        double every_frame = 0.1;
        for (int k = 0; k < 100000; ++k) {
            every_frame += Tree::kPhysicsStep;
            if (every_frame + kEps >= length)
                every_frame = length > 0 ? std::fmod(every_frame, length) : 0;
        }
        EXPECT_EQ(ClipPlayer::loop_steps(0.1, length, Tree::kPhysicsStep, 100000), every_frame)
            << length;
    }
}
