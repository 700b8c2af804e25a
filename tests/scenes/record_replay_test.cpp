// --record: a session's touches, keys and held directions written as a script that plays it
// again, headless, to the same save file and the same last screenshot, whether the session was
// headless or in a window; a recording picks a seed when none is given and names it; a record
// that cannot be written stops the program before it starts. And --version.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "platform/frontend/sdl_canvas.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::Outcome;
using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

namespace {

// From the title into the home world and the jungle's creatures: keys, a held direction, a
// stick's, touches on the ground and a press, a popup opened and closed.
constexpr const char* kSession =
    "at 0.2 key down\n"
    "at 0.3 key confirm\n"  // Start
    "at 0.6 move 1 0\n"
    "at 1.4 move 0.924 -0.383\n"
    "at 2 move 0 0\n"
    "at 2.2 touch 100.25 300.125\n"
    "at 3 key back\n"  // the gate popup
    "at 3.4 key right\n"
    "at 3.5 key back\n"
    "at 4 press World_Home/HUD/TopHUD/AddBoneBtn\n"
    "at 4.5 key confirm\n"  // the touch hid the focus: this only shows it, on the OK
    "at 4.7 key confirm\n"  // which pays the bones
    "at 5 key back\n"
    "at 5.5 move -1 1\n"
    "at 7 move 0 0\n"
    "at 7.5 dump\n";  // the last frame, everything standing

// The record with the session's dump put back before its quit, which the recorder writes at the
// start of the last frame: the replay prints the world as the session saw it then.
std::string with_dump(const std::string& record) {
    std::smatch m;
    if (!std::regex_search(record, m, std::regex("at ([0-9.]+) quit\n$"))) return record;
    return m.prefix().str() + "at " + m[1].str() + " dump\n" + m[0].str();
}

// The dump line a run printed. (Found by hand: std::regex recurses once a character, too deep
// for a line this long.)
std::string dump_of(const std::string& output) {
    const auto hero = output.find("\"hero\":{");
    if (hero == std::string::npos) return "";
    const auto line = output.rfind('\n', hero);
    const auto from = output.find('{', line == std::string::npos ? 0 : line + 1);
    return output.substr(from, output.find('\n', from) - from);
}

// "Ran N frames", as the run's last line says.
std::string frames_of(const std::string& output) {
    const auto from = output.rfind("Ran ");
    return from == std::string::npos ? ""
                                     : output.substr(from, output.find(" frames", from) - from);
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

std::string seed_in(const std::string& record) {
    std::smatch m;
    return std::regex_search(record, m, std::regex("--seed ([0-9]+)")) ? m[1].str() : "";
}

int channel_gap(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

// The program in a window on a virtual X display.
Outcome run_window(const std::string& args) {
    Outcome o;
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
                            quoted(std::string(BONEWILD_BINARY_DIR) + "/bonewild") + " " + args +
                            " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) o.output.append(buf, n);
    const int status = ::pclose(p);
    o.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(RecordReplay, AHeadlessSessionReplaysToTheSameRecordAndScreenshot) {
    TempDir dir;
    dir.write("session.txt", kSession);
    // No --seed: the recording picks one and writes it in the record's first lines.
    const Outcome rec =
        run_bonewild("--headless --data-dir " + quoted(dir.file("d1")) + " --script " +
                     quoted(dir.file("session.txt")) + " --record " + quoted(dir.file("rec.txt")) +
                     " --screenshot " + quoted(dir.file("a.png")));
    ASSERT_EQ(rec.exit_code, 0) << rec.output;
    const std::string record = dir.read("rec.txt");
    const std::string seed = seed_in(record);
    ASSERT_FALSE(seed.empty()) << record;
    EXPECT_NE(record.find("--headless --seed " + seed + " --script"), std::string::npos) << record;
    for (const char* line : {"key confirm\n", "move 0.924 -0.383\n", "touch 100.25 300.125\n",
                             "key back\n", "move 0 0\n", " quit\n"})
        EXPECT_NE(record.find(line), std::string::npos) << line << " in\n" << record;

    dir.write("replay.txt", with_dump(record));
    const Outcome replay = run_bonewild(
        "--headless --seed " + seed + " --data-dir " + quoted(dir.file("d2")) + " --script " +
        quoted(dir.file("replay.txt")) + " --screenshot " + quoted(dir.file("b.png")));
    ASSERT_EQ(replay.exit_code, 0) << replay.output;
    ASSERT_FALSE(dump_of(rec.output).empty()) << rec.output;
    EXPECT_EQ(dump_of(replay.output), dump_of(rec.output)) << "the hero where it stood, and all";
    const std::string save = "/game-data.json";
    EXPECT_EQ(dir.read("d1" + save), dir.read("d2" + save));
    EXPECT_TRUE(std::regex_search(dir.read("d1" + save), std::regex("\"bone_point\": *40\\b")))
        << "the session paid the add-bones offer";
    EXPECT_EQ(dir.read("a.png"), dir.read("b.png")) << "the same last frame";
    ASSERT_FALSE(frames_of(rec.output).empty()) << rec.output;
    EXPECT_EQ(frames_of(replay.output), frames_of(rec.output));
}

// In a window the session's frames are exactly 1/60 s, so its record replays headless frame
// for frame: the same save file, and the last screenshot as the window showed it (its renderer
// is not the software one: colours may differ a little, and a picture at a fraction of a pixel
// may land one pixel off).
TEST(RecordReplay, AWindowSessionReplaysHeadlessUnderXvfb) {
    if (!have("xvfb-run") || !have("xauth")) GTEST_SKIP() << "xvfb-run or xauth missing";
    TempDir dir;
    dir.write("session.txt", kSession);
    // The X libraries keep memory to the end on purpose; the leak checker is for our code.
    const Outcome win =
        run_window("--seed 9 --data-dir " + quoted(dir.file("w")) + " --script " +
                   quoted(dir.file("session.txt")) + " --record " + quoted(dir.file("wrec.txt")) +
                   " --screenshot " + quoted(dir.file("window.png")));
    ASSERT_EQ(win.exit_code, 0) << win.output;
    ASSERT_NE(win.output.find("frames in the window"), std::string::npos) << win.output;
    dir.write("replay.txt", with_dump(dir.read("wrec.txt")));
    const Outcome replay = run_bonewild("--headless --seed 9 --data-dir " + quoted(dir.file("h")) +
                                        " --script " + quoted(dir.file("replay.txt")) +
                                        " --screenshot " + quoted(dir.file("headless.png")));
    ASSERT_EQ(replay.exit_code, 0) << replay.output;
    ASSERT_FALSE(dump_of(win.output).empty()) << win.output;
    EXPECT_EQ(dump_of(replay.output), dump_of(win.output)) << "the hero where it stood, and all";
    EXPECT_EQ(dir.read("w/game-data.json"), dir.read("h/game-data.json"));
    const platform::Image w = platform::read_image(dir.file("window.png"));
    const platform::Image h = platform::read_image(dir.file("headless.png"));
    ASSERT_EQ(w.w, h.w);
    ASSERT_EQ(w.h, h.h);
    auto near = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int u = std::clamp(x + dx, 0, h.w - 1), v = std::clamp(y + dy, 0, h.h - 1);
                if (channel_gap(w.argb[std::size_t(y * w.w + x)],
                                h.argb[std::size_t(v * h.w + u)]) <= 24)
                    return true;
            }
        return false;
    };
    std::size_t differ = 0;
    for (int y = 0; y < w.h; ++y)
        for (int x = 0; x < w.w; ++x) differ += !near(x, y);
    EXPECT_LT(differ, w.argb.size() / 50) << differ << " pixels differ";
}

TEST(RecordReplay, ARecordThatCannotBeWrittenStopsTheProgramFirst) {
    TempDir dir;
    for (const std::string& where : {dir.path().string(), dir.file("no/such/dir/rec.txt")}) {
        const Outcome r = run_bonewild("--headless --frames 1 --data-dir " + quoted(dir.file("d")) +
                                       " --record " + quoted(where));
        EXPECT_EQ(r.exit_code, 2) << where << ": " << r.output;
        EXPECT_NE(r.output.find("cannot write the record"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Started on screen"), std::string::npos) << r.output;
    }
}

TEST(CommandLine, VersionSaysTheProgramsVersion) {
    const Outcome r = run_bonewild("--version");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(std::regex_match(r.output, std::regex("bonewild [0-9]+\\.[0-9]+(\\.[0-9]+)*\n")))
        << r.output;
}
