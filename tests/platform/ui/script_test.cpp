// Scripted input: the file format, and commands run on time against the running tree.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ui/button.h"
#include "platform/ui/popup.h"
#include "platform/ui/script.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

// The text mixes the forms a script may take: "\n" and "\r\n" line ends, leading spaces, a tab
// before a comment, and a last line without a line end. Each must parse as if it were written
// plainly.
TEST(ScriptFormat, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto s = parse_script(
        "# demo\n\nat 0 press Start/Option   # touch it\r\nat 1.5 touch 320 180\n"
        "  at 2 screenshot shot#1.png\t# a tab, then a comment\nat 2 dump #\nat 3600 quit",
        "demo.txt", error);
    ASSERT_TRUE(s) << error;
    // Seven lines give five commands: the comment and the blank line leave nothing behind. In
    // "dump #" the lone '#' already starts a comment, so dump is not refused for having an
    // argument.
    ASSERT_EQ(s->commands.size(), 5u);
    EXPECT_EQ(s->commands[0].kind, ScriptCommand::Kind::Press);
    EXPECT_EQ(s->commands[0].arg, "Start/Option");
    EXPECT_EQ(s->commands[0].line, 3);
    EXPECT_EQ(s->commands[1].kind, ScriptCommand::Kind::Touch);
    EXPECT_EQ(s->commands[1].point, (Vec2{320, 180}));
    EXPECT_EQ(s->commands[1].at, 1.5);
    // Only a word that starts with '#' starts a comment.
    EXPECT_EQ(s->commands[2].arg, "shot#1.png");
    EXPECT_EQ(s->commands[3].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(s->commands[4].kind, ScriptCommand::Kind::Quit);
    // 3600 is the limit itself and still accepted; the table of malformed lines below holds
    // 3600.001, which is refused.
    EXPECT_EQ(s->commands[4].at, kMaxScriptSeconds);
}

// World points may be negative; the type is only a word here, checked when the command runs.
TEST(ScriptFormat, SpawnTakesATypeAndAWorldPoint) {
    std::string error;
    // The bounds are inclusive: 100000 and -100000 parse here, while 100000.001 and -100000.5 are
    // refused in the next test. The type "42" shows that a word made of digits is still a type
    // when two numbers follow it.
    auto s = parse_script(
        "at 0 spawn Mob_Pig 600 500\nat 1 spawn Drop_Bone -20.5 -0  # a comment\n"
        "at 1 spawn Mob_Nope 100000 -100000\nat 1 spawn 42 0.25 7",
        "demo.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 4u);
    // The script writes "-0" where 0 is expected; as doubles the two compare equal, so the sign of
    // a zero does not matter here.
    const std::pair<const char*, Vec2> expected[] = {{"Mob_Pig", {600, 500}},
                                                     {"Drop_Bone", {-20.5, 0}},
                                                     {"Mob_Nope", {100000, -100000}},
                                                     {"42", {0.25, 7}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s->commands[i].kind, ScriptCommand::Kind::Spawn) << i;
        EXPECT_EQ(s->commands[i].arg, expected[i].first) << i;
        EXPECT_EQ(s->commands[i].point, expected[i].second) << i;
    }
    EXPECT_EQ(s->commands[1].line, 2);
}

TEST(ScriptFormat, AMalformedLineIsReportedWithFileAndLine) {
    // Each pair is a script and a piece of the message it must give. The touch cases fix the
    // screen's range: 640 and 360 are refused, so x stays below 640 and y below 360. Times may
    // repeat but not go back, hence the failure of 1 after 2. "1e3" would be 1000, well within the
    // hour, and is still refused for its form.
    const std::pair<const char*, const char*> cases[] = {
        {"press Start/Option", "demo.txt:1: expected \"at SECONDS"},
        {"at x press A", "demo.txt:1: \"x\" is not a time"},
        {"at -1 dump", "is not a time"},
        {"at nan dump", "is not a time"},
        // Times are plain decimals: no hexadecimal, exponent, sign, infinity or trailing text,
        // and within an hour.
        {"at 0x10 dump", "\"0x10\" is not a time in seconds"},
        {"at 1e300 dump", "is not a time"},
        {"at 1e3 dump", "is not a time"},
        {"at +1 dump", "is not a time"},
        {"at inf dump", "is not a time"},
        {"at 1.5.2 dump", "is not a time"},
        {"at 1.5s dump", "is not a time"},
        {"at 3600.001 dump", "at most 3600"},
        {"at 99999999999999999999999999999 dump", "is not a time"},
        {"at 1 touch 0x10 5", "touch takes two numbers"},
        {"at 1 touch 1e2 5", "touch takes two numbers"},
        {"at 1 touch -1 5", "touch takes two numbers"},
        {"at 1 touch 640 10", "touch takes two numbers"},
        {"at 1 touch 10 360", "touch takes two numbers"},
        {"at 1 touch 10 nan", "touch takes two numbers"},
        {"at 1 press Start/\x01Option", "demo.txt:1: the line holds a control character"},
        {"at 1 press # no path, only a comment", "press takes one element path"},
        {"at 1 # only a comment", "expected \"at SECONDS"},
        {"at 2 dump\nat 1 dump", "demo.txt:2: the time 1 comes before"},
        {"at 1 prss A", "unknown command \"prss\""},
        {"at 1 press", "press takes one element path"},
        {"at 1 press A B", "press takes one element path"},
        {"at 1 touch 3", "touch takes two numbers"},
        {"at 1 touch 3 y", "touch takes two numbers"},
        {"at 1 screenshot", "screenshot takes one file name"},
        {"at 1", "expected \"at SECONDS"},
        {"at 1 dump now", "dump takes nothing more"},
        // Spawn points: plain decimals, a leading '-' the only sign, within the bound.
        {"at 1 spawn", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 1", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 1 2 3", "spawn takes a type and two numbers"},
        {"at 1 spawn 1 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig +1 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 1 --2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig - 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig -.5 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 1 2-", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 1e3 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 0x10 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig nan 2", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 1 -inf", "spawn takes a type and two numbers"},
        {"at 1 spawn Mob_Pig 100000.001 2", "each from -100000 to 100000"},
        {"at 1 spawn Mob_Pig 1 -100000.5", "each from -100000 to 100000"},
        {"at 1 spawn Mob_Pig 1 99999999999999999999999999999999", "spawn takes a type"},
        {"at 1 spawn Mob_Pig # 1 2", "spawn takes a type and two numbers"},
        {"at 1 spwn Mob_Pig 1 2",
         "(press, touch, key, move, setting, screenshot, dump, spawn, quit)"},
        // A setting's name and value are the game's to judge, but both must be there.
        {"at 1 setting", "setting takes a name and a value"},
        {"at 1 setting mute", "setting takes a name and a value"},
        {"at 1 setting mute true false", "setting takes a name and a value"},
        // Keys by their action's name, held directions from -1 to 1 on each axis.
        {"at 1 key", "key takes one of up, down, left, right, next, previous, confirm, back"},
        {"at 1 key enter", "key takes one of"},
        {"at 1 key Confirm", "key takes one of"},
        {"at 1 key confirm back", "key takes one of"},
        {"at 1 move 1", "move takes two numbers"},
        {"at 1 move 1 0 0", "move takes two numbers"},
        {"at 1 move 1.001 0", "each from -1 to 1"},
        {"at 1 move 0 -1.5", "each from -1 to 1"},
        {"at 1 move +1 0", "move takes two numbers"},
        {"at 1 move 1e0 0", "move takes two numbers"},
        {"at 1 move nan 0", "move takes two numbers"},
        {"at 1 move -.5 0", "move takes two numbers"},
    };
    for (auto [text, expected] : cases) {
        // A fresh string for each case, so a message left by the case before cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(parse_script(text, "demo.txt", error)) << text;
        // Failing to parse is not enough: the message must give the expected reason. It may stand
        // anywhere in the text, so most cases can leave out the file and line in front of it.
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

TEST(ScriptFormat, AFileThatIsNoScriptIsRefused) {
    bonewild::testing::TempDir d;
    // One byte over the limit, and nothing but line ends. The content itself would be a valid
    // script with no commands, so the size alone is the reason to refuse it.
    d.write("big.txt", std::string(kMaxScriptBytes + 1, '\n'));
    const std::pair<std::string, const char*> cases[] = {
        {"/nonexistent/demo.txt", "cannot open the script"},
        {d.path().string(), "is a directory, not a script"},
        {d.file("big.txt"), "the script is larger than 1 MiB"},
    };
    for (const auto& [path, expected] : cases) {
        std::string error;
        EXPECT_FALSE(load_script(path, error)) << path;
        // The message must carry the path as it was passed in, followed directly by the reason.
        EXPECT_NE(error.find(path + ": " + expected), std::string::npos) << error;
    }
    // "at 1 dump\n" is 10 bytes long, so the file has exactly kMaxScriptBytes: the limit itself is
    // allowed. A change to the command here must change the 10 with it.
    d.write("ok.txt", std::string(kMaxScriptBytes - 10, '\n') + "at 1 dump\n");
    std::string error;
    auto s = load_script(d.file("ok.txt"), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->commands.size(), 1u);
}

namespace {

// A small menu and what is needed to play a script against it. The constructor builds the screen,
// run() plays a text to its end, and the tests then read pressed, shots, out and the runner's
// error. The touch cases depend on the rectangles below, so move them with care.
struct ScriptedScreen {
    RuntimeFixture f;
    std::vector<std::string> pressed;
    std::ostringstream out;
    // One entry for each screenshot asked for, as file@frame, where the frame is the tree's count
    // at that moment. Refused screenshots are entered too.
    std::vector<std::string> shots;
    // The game's own hooks a test adds (details, banners, spawn); run() adds the other two.
    ScriptRunner::Hooks hooks;
    // Empty until run() has parsed its text. Being the last member it is destroyed first, while
    // the tree and the stream it was given still exist.
    std::unique_ptr<ScriptRunner> runner;

    ScriptedScreen() {
        f.tree().register_screen("Menu", [this](Context&) {
            auto s = std::make_unique<Control>("Menu");
            // The root takes no touches, so "press Menu" has to fail and a touch beside the
            // controls is heard by nobody.
            s->set_takes_touches(false);
            // Places the control, makes it write its name to pressed when it hears a touch, and
            // hands it to its parent. The raw pointer is taken before the move, because c is empty
            // afterwards.
            auto add = [&](Node& parent, std::unique_ptr<Control> c, Rect r) {
                c->set_position({r.x, r.y});
                c->set_size({r.w, r.h});
                Control* raw = c.get();
                raw->gui_input.connect(raw, [this, raw](Vec2) { pressed.push_back(raw->name()); });
                return static_cast<Control*>(parent.add_child(std::move(c)));
            };
            // Covers x 10 to 60 and y 10 to 30, so "touch 20 20" hits it. It lies above Bg, which
            // starts at y 60, and so stays within reach while the popup is open.
            add(*s, std::make_unique<Button>("Go"), {10, 10, 50, 20});
            add(*s, std::make_unique<Button>("Hidden"), {100, 10, 50, 20})->set_visible(false);
            // Lies wholly inside the popup's rectangle (180 to 280 by 80 to 180), which is added
            // later and therefore on top. It is visible and takes touches, yet a press cannot
            // reach it.
            add(*s, std::make_unique<Button>("Under"), {200, 100, 50, 20});
            // Its centre, (320, 210), is to the right of the popup, which ends at x 280, so a
            // press aimed there lands on the background and not on the panel.
            Control* bg = add(*s, std::make_unique<Control>("Bg"), {0, 60, 640, 300});
            auto* popup =
                static_cast<Popup*>(add(*s, std::make_unique<Popup>("Popup"), {180, 80, 100, 100}));
            popup->set_background(bg);
            return s;
        });
        f.tree().start_screen("Menu");
    }
    // Parses the text, fills in the two hooks common to these tests, and steps the tree frame by
    // frame until the runner has finished. Hooks a test sets itself must be in place before this
    // call. It can be called again on the same screen.
    void run(const std::string& text) {
        std::string error;
        auto script = parse_script(text, "t.txt", error);
        // In a helper ASSERT leaves just the helper, and the test goes on. After a parse error
        // here a first run has no runner, so a test must not take one for granted.
        ASSERT_TRUE(script) << error;
        hooks.screenshot = [this](const std::string& file, std::string& why) {
            shots.push_back(file + "@" + std::to_string(f.tree().frame_count()));
            // The reason is written even when the screenshot succeeds, so the runner must judge by
            // the returned value and not by whether there is a text.
            why = "disk full";
            return file != "fail.png";
        };
        hooks.progress = [] { return nlohmann::json{{"lv", 3}}; };
        // On a second run this assignment destroys the old runner before the new one is attached,
        // so the two do not both play into the tree.
        runner = std::make_unique<ScriptRunner>(f.tree(), std::move(*script), hooks, out);
        runner->attach();
        // The limit of 600 frames is 10 seconds at 60 frames a second, more than the longest
        // script here needs. A runner that fails to finish then shows up as a failed check and not
        // as a test that hangs.
        for (int i = 0; i < 600 && !runner->finished(); ++i) f.ctx->step_frames(1);
    }
};

}  // namespace

TEST(ScriptRunner, RunsCommandsOnTimeThroughTheNormalTouchRouting) {
    ScriptedScreen s;
    s.run(
        "at 0 press Menu/Go\nat 0.5 screenshot a.png\nat 0.5 touch 20 20\nat 1 dump\nat 1 press "
        "Menu/Bg\nat 2 quit\n");
    EXPECT_FALSE(s.runner->failed()) << s.runner->error();
    EXPECT_TRUE(s.runner->quit_requested());
    // The dim background is pressed where the popup does not cover it.
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"Go", "Go", "Bg"}));
    // At 0.5 s: after the 30th frame, before the 31st.
    EXPECT_EQ(s.shots, (std::vector<std::string>{"a.png@30"}));
    // The whole object is compared, so an extra key would fail as well. The buttons on screen are
    // not listed, since "visible" holds popups and banners.
    EXPECT_EQ(
        nlohmann::json::parse(s.out.str()),
        (nlohmann::json{{"screen", "Menu"}, {"progress", {{"lv", 3}}}, {"visible", {"Popup"}}}));
    // The quit at 2 must wait for its time, even though nothing is left to do after the press at
    // 1.
    EXPECT_GE(s.f.ctx->tree().time(), 2.0);
}

TEST(ScriptRunner, StopsWithAnErrorThatNamesTheLineAndTheElement) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 0 press Menu/Go\nat 0.1 press Menu/Gone\nat 0.2 press Menu/Go",
         "t.txt:2: no element Menu/Gone"},
        {"at 0 press Menu/Hidden", "t.txt:1: the element Menu/Hidden is not shown"},
        {"at 0 press Menu", "Menu takes no touches"},
        {"at 0 press Menu/Under", "Menu/Under is covered"},
        {"at 0 screenshot fail.png", "cannot write the screenshot fail.png: disk full"},
    };
    for (auto [text, expected] : cases) {
        ScriptedScreen s;
        s.run(text);
        EXPECT_TRUE(s.runner->failed()) << text;
        // A failed runner counts as finished too, which is what ends the loop in run() early.
        EXPECT_TRUE(s.runner->finished());
        EXPECT_NE(s.runner->error().find(expected), std::string::npos) << s.runner->error();
        EXPECT_TRUE(s.f.log().contains(expected)) << text;
        // The first script gets one press through before its second line fails; a second Go would
        // mean that its third line ran as well. The other scripts fail on their first command.
        EXPECT_LE(s.pressed.size(), 1u) << "nothing runs after the error: " << text;
    }
}

TEST(ScriptRunner, TheRunEndsAfterTheFrameThatHearsTheLastTouch) {
    struct Case {
        const char* text;
        std::vector<std::string> pressed;
        std::uint64_t frames;  // when the runner says it has finished
    };
    // The third script has a press after its quit, and one Go is expected: commands after a quit
    // are dropped even at the same time. An empty script is finished as soon as it is attached, so
    // no frame is run for it.
    const Case cases[] = {
        // Queued before frame 31 (0.5 s), heard in it; no frame after.
        {"at 0.5 press Menu/Go", {"Go"}, 31},
        {"at 0.5 touch 20 20   # Go", {"Go"}, 31},
        // A quit at the same time does not swallow the touch queued before it.
        {"at 0 press Menu/Go\nat 0 quit\nat 0 press Menu/Go", {"Go"}, 1},
        {"# nothing to play", {}, 0},
    };
    for (const auto& c : cases) {
        ScriptedScreen s;
        s.run(c.text);
        ASSERT_TRUE(s.runner) << c.text;
        EXPECT_TRUE(s.runner->finished()) << c.text;
        EXPECT_FALSE(s.runner->failed()) << s.runner->error();
        EXPECT_EQ(s.pressed, c.pressed) << c.text;
        // The count starts at 0 for each case, and run() stops stepping once the runner has
        // finished, so it gives the exact frame in which that happened.
        EXPECT_EQ(s.f.tree().frame_count(), c.frames) << c.text;
    }
}

// "visible": every open popup and every shown banner, by its path below the screen, in tree
// order; what is hidden, or inside something hidden, is left out.
TEST(ScriptRunner, DumpListsWhatShowsAndAddsTheGamesDetails) {
    ScriptedScreen s;
    Node* menu = s.f.tree().current_screen();
    auto* panel = menu->add_new<Control>("Panel");
    panel->add_new<Control>("Banner");
    panel->add_new<Control>("Plain");
    panel->add_new<Popup>("Inner");
    auto* hidden_panel = menu->add_new<Control>("HiddenPanel");
    // Shares its name with the popup of the menu itself. If it were listed, it would appear as
    // "HiddenPanel/Popup", so the two cannot be confused.
    hidden_panel->add_new<Popup>("Popup");
    hidden_panel->add_new<Control>("Banner");
    hidden_panel->set_visible(false);
    menu->add_new<Control>("Banner")->set_visible(false);
    s.f.ctx->step_frames(1);
    // The platform does not know what a banner is; the game's hook decides. Plain is turned down
    // here and stays out of the list, while popups are listed though this hook does not accept
    // them.
    s.hooks.is_banner = [](const Control& c) { return c.name() == "Banner"; };
    s.hooks.screen_details = [](Node& screen) {
        // Keys of the runner's own are kept.
        return nlohmann::json{{"details", screen.name()}, {"screen", "no"}, {"visible", 1}};
    };
    s.run("at 0 dump\n");
    ASSERT_FALSE(s.runner->failed()) << s.runner->error();
    EXPECT_EQ(nlohmann::json::parse(s.out.str()),
              (nlohmann::json{{"screen", "Menu"},
                              {"progress", {{"lv", 3}}},
                              {"visible", {"Popup", "Panel/Banner", "Panel/Inner"}},
                              {"details", "Menu"}}));
    // The popup hides with its background: gone from the list.
    menu->find_as<Popup>("Popup")->hide();
    // Empties the stream first: two dumps one after the other would not parse as a single JSON
    // text.
    s.out.str("");
    s.run("at 0 dump\n");
    // Two plain strings in braces make a JSON array, not an object with one key, because the
    // elements are not pairs themselves.
    EXPECT_EQ(nlohmann::json::parse(s.out.str())["visible"],
              (nlohmann::json{"Panel/Banner", "Panel/Inner"}));
}

TEST(ScriptRunner, SpawnAsksTheGameAndARefusalStopsTheScriptNamingTheLine) {
    ScriptedScreen s;
    std::vector<std::string> made;
    // Stands in for the game: it notes the type, the point and the frame count, or refuses with a
    // reason. The casts drop fractions, which is harmless with the whole numbers used below.
    s.hooks.spawn = [&](const std::string& type, Vec2 at, std::string& why) {
        if (type == "Nope") {
            why = "no such type";
            return false;
        }
        made.push_back(type + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                       std::to_string(static_cast<int>(at.y)) + "@" +
                       std::to_string(s.f.tree().frame_count()));
        return true;
    };
    s.run("at 0 spawn Pig -10 20\nat 0.5 spawn Bone 3 -4\nat 1 spawn Nope 0 0\nat 2 spawn Pig 0 0");
    EXPECT_TRUE(s.runner->failed());
    // At 0 the spawn happens before the first frame; at 0.5 s, 30 frames have run. The Pig at 2 is
    // missing because the refusal at 1 ended the script.
    EXPECT_EQ(made, (std::vector<std::string>{"Pig@-10,20@0", "Bone@3,-4@30"}));
    // The hook supplies just "no such type"; the runner puts the file, the line and the type in
    // front.
    EXPECT_EQ(s.runner->error(), "t.txt:3: cannot spawn Nope: no such type");
    EXPECT_TRUE(s.f.log().contains("t.txt:3: cannot spawn Nope: no such type"));
    // Without a game to make things, a spawn is refused the same way.
    ScriptedScreen bare;
    bare.run("at 0 spawn Pig 1 2");
    EXPECT_TRUE(bare.runner->failed());
    EXPECT_EQ(bare.runner->error(), "t.txt:1: cannot spawn Pig: spawning needs a game");
}
