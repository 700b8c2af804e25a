// Keys and held directions in scripts, and the recorder that writes a session down as a script
// which plays the very same input again, frame for frame.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/tree.h"
#include "platform/ui/script.h"
#include "platform/ui/script_record.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

TEST(ScriptFormat, KeysNameTheirActionAndMovesTheDirectionHeld) {
    std::string text;
    for (auto name : kActionNames) text += "at 1 key " + std::string(name) + "\n";
    text += "at 2 move 1 -1\nat 2 move -0.383 0.924 # a stick\nat 3 move 0 0\n";
    std::string error;
    auto s = parse_script(text, "keys.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), kActionNames.size() + 3);
    for (std::size_t i = 0; i < kActionNames.size(); ++i) {
        EXPECT_EQ(s->commands[i].kind, ScriptCommand::Kind::Key);
        EXPECT_EQ(action_name(s->commands[i].action), kActionNames[i]);
    }
    const Vec2 moves[] = {{1, -1}, {-0.383, 0.924}, {0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const ScriptCommand& c = s->commands[kActionNames.size() + i];
        EXPECT_EQ(c.kind, ScriptCommand::Kind::Move);
        EXPECT_EQ(c.point, moves[i]);
    }
}

TEST(ScriptRecord, TimesAreWholeMillisecondsRoundedDown) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},       {1.0 / 60, "0.016"},     {0.5, "0.5"}, {2, "2"}, {59.0 / 60, "0.983"},
        {1.25, "1.25"}, {3599.9999, "3599.999"}, {-1, "0"},
    };
    for (auto [t, text] : cases) EXPECT_EQ(ScriptRecorder::time_text(t), text) << t;
}

// Whatever a window gives (a touch scaled from window pixels, a stick's direction), a script
// reads back the same number.
TEST(ScriptRecord, NumbersReadBackExactly) {
    const double values[] = {0,    1,         639.5,          1.0 / 3, 639.99999999999989,
                             1e-7, 123.45678, 2.0 / 3 * 1e-3, 0.924,   0.383};
    for (double v : values) {
        const std::string text = ScriptRecorder::number_text(v);
        std::string error;
        auto s = parse_script("at 0 touch " + text + " 1\nat 0 move -" +
                                  ScriptRecorder::number_text(std::min(v, 1.0)) + " 0",
                              "n.txt", error);
        ASSERT_TRUE(s) << text << ": " << error;
        EXPECT_EQ(s->commands[0].point.x, v) << text;
        EXPECT_EQ(s->commands[1].point.x, -std::min(v, 1.0)) << text;
    }
    EXPECT_EQ(ScriptRecorder::number_text(-0.0), "0");
}

namespace {

// Every input event a tree hears, with the frame that heard it.
struct Heard {
    std::vector<std::pair<std::uint64_t, std::string>> events;
    void listen(Tree& tree) {
        tree.input_heard.connect([this, &tree](const InputEvent& ev) {
            std::ostringstream o;
            o << static_cast<int>(ev.kind) << " " << ev.screen.x << "," << ev.screen.y << " "
              << action_name(ev.action) << " " << ev.move.x << "," << ev.move.y;
            events.emplace_back(tree.frame_count(), o.str());
        });
    }
};

}  // namespace

// A session of 1,000 frames with input on assorted frames (several in one frame, the first and
// the last frame among them): its record plays every event in its own frame again, and the
// replay ends after as many frames.
TEST(ScriptRecord, ARecordReplaysEveryEventInItsOwnFrame) {
    constexpr std::uint64_t kFrames = 1000;
    const std::vector<std::pair<std::uint64_t, InputEvent>> session = {
        {0, InputEvent::press(Action::Down)},
        {1, {InputEvent::Kind::TouchPress, {639.99999999999989, 1.0 / 3}}},
        {59, InputEvent::moving({0.924, -0.383})},
        {59, InputEvent::press(Action::Confirm)},
        {60, InputEvent::moving({0, 0})},
        {600, InputEvent::press(Action::Back)},
        {kFrames - 1, {InputEvent::Kind::TouchPress, {0, 359.5}}},
    };
    std::string text;
    std::vector<std::pair<std::uint64_t, std::string>> recorded;
    {
        RuntimeFixture f;
        Heard heard;
        heard.listen(f.tree());
        auto out = std::make_unique<std::ostringstream>();
        auto* written = out.get();
        ScriptRecorder rec(f.tree(), std::move(out), "line one\nline two");
        for (std::uint64_t frame = 0; frame < kFrames; ++frame) {
            for (const auto& [at, ev] : session)
                if (at == frame) f.tree().push_input(ev);
            f.tree().frame(Tree::kPhysicsStep);
        }
        ASSERT_TRUE(rec.finish());
        text = written->str();
        recorded = heard.events;
    }
    EXPECT_EQ(text.rfind("# line one\n# line two\nat 0 key down\n", 0), 0u) << text;
    EXPECT_NE(text.find("at 16.65 quit\n"), std::string::npos) << text;  // frame 999 starts then

    std::string error;
    auto script = parse_script(text, "rec.txt", error);
    ASSERT_TRUE(script) << error;
    RuntimeFixture f;
    Heard heard;
    heard.listen(f.tree());
    std::ostringstream dumps;
    ScriptRunner runner(f.tree(), std::move(*script), {}, dumps);
    runner.attach();
    std::uint64_t frames = 0;
    while (!runner.finished() && frames < 2 * kFrames) {
        f.tree().frame(Tree::kPhysicsStep);
        ++frames;
    }
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_EQ(frames, kFrames);
    EXPECT_EQ(heard.events, recorded);
}
