// The README's run command in a real window: under a virtual X display (Xvfb) the program
// opens its window on the title screen, and the window shows what a headless run draws.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/frontend/sdl_canvas.h"
#include "tests/support/headless_game.h"

using bonewild::testing::TempDir;

namespace {

struct Ran {
    int code = -1;
    std::string output;
};

Ran run(const std::string& cmd) {
    Ran r;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

int channel_gap(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

}  // namespace

TEST(FrontendWindow, OpensTheTitleScreenInAWindowUnderXvfb) {
    if (!have("xvfb-run") || !have("xauth")) GTEST_SKIP() << "xvfb-run or xauth missing";
    TempDir dir;
    const std::string bin = std::string(BONEWILD_BINARY_DIR "/bonewild");
    const std::string common = " --seed 3 --frames 30 --data-dir '" + dir.path().string() + "'";
    // The X libraries keep memory to the end on purpose; the leak checker is for our code.
    const Ran win = run("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" +
                        bin + "'" + common + " --screenshot '" + dir.file("window.png") + "'");
    ASSERT_EQ(win.code, 0) << win.output;
    EXPECT_NE(win.output.find("Started on screen Start"), std::string::npos) << win.output;
    EXPECT_NE(win.output.find("Ran 30 frames in the window"), std::string::npos) << win.output;
    // A first run on a machine without sound is no fault: no error line, and of the audio
    // library's search (its "cannot find card" lines) only our one line that it runs silent.
    EXPECT_EQ(win.output.find("[error]"), std::string::npos) << win.output;
    EXPECT_EQ(win.output.find("ALSA lib"), std::string::npos) << win.output;
    const auto silent = win.output.find("the game runs silent");
    if (silent != std::string::npos) {
        EXPECT_EQ(win.output.find("the game runs silent", silent + 1), std::string::npos);
    }

    const Ran headless = run("'" + bin + "' --headless" + common + " --screenshot '" +
                             dir.file("headless.png") + "'");
    ASSERT_EQ(headless.code, 0) << headless.output;

    const platform::Image w = platform::read_image(dir.file("window.png"));
    const platform::Image h = platform::read_image(dir.file("headless.png"));
    ASSERT_EQ(w.w, 1280);
    ASSERT_EQ(w.h, 720);
    ASSERT_EQ(h.w, 1280);
    ASSERT_EQ(h.h, 720);
    // The window's renderer is not the software one, so allow for small differences.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < w.argb.size(); ++i)
        differ += channel_gap(w.argb[i], h.argb[i]) > 24;
    EXPECT_LT(differ, w.argb.size() / 50) << differ << " pixels differ";
}

// In the window, a script's end closes it only after the frame that hears its last touch: the
// options screen's reset, confirmed by the last line, writes a new game.
TEST(FrontendWindow, AScriptsLastPressIsHeardBeforeTheWindowCloses) {
    if (!have("xvfb-run") || !have("xauth")) GTEST_SKIP() << "xvfb-run or xauth missing";
    TempDir dir;
    dir.write("reset.txt",
              "at 0.1 press Start/Option\n"
              "at 0.2 press Option/Reset\n"
              "at 0.3 press Option/ConfirmPopup/Btn_Ok\n");
    const std::string bin = std::string(BONEWILD_BINARY_DIR "/bonewild");
    const Ran win =
        run("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" + bin +
            "' --data-dir '" + dir.file("data") + "' --script '" + dir.file("reset.txt") + "'");
    ASSERT_EQ(win.code, 0) << win.output;
    EXPECT_NE(win.output.find("frames in the window"), std::string::npos) << win.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "game-data.json")) << win.output;
}
