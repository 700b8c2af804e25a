// The README's "Scripted input" examples, taken from README.md as written and run with the
// built program, so that the README cannot drift from what the program does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/frontend/sdl_canvas.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

namespace {

// The README section that starts with the heading `title`, up to the next heading.
std::vector<std::string> readme_section(const std::string& title) {
    std::ifstream in(std::string(BONEWILD_SOURCE_DIR) + "/README.md");
    std::vector<std::string> out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inside = line == "## " + title;
        if (inside) out.push_back(line);
    }
    return out;
}

// The section's indented blocks (code), each line without its four spaces, one string a block.
std::vector<std::string> indented_blocks(const std::vector<std::string>& section) {
    std::vector<std::string> blocks;
    bool open = false;
    for (const auto& line : section) {
        if (line.rfind("    ", 0) != 0) {
            open = false;
            continue;
        }
        if (!open) blocks.emplace_back();
        open = true;
        blocks.back() += line.substr(4) + "\n";
    }
    return blocks;
}

// The arguments of the section's `build/bonewild ...` example command.
std::string example_command(const std::vector<std::string>& section) {
    const std::string start = "`build/bonewild ";
    for (const auto& line : section)
        if (auto i = line.find(start); i != std::string::npos) {
            i += start.size();
            return line.substr(i, line.find('`', i) - i);
        }
    return "";
}

std::string first_lines(const std::string& text, int n) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; n-- > 0 && std::getline(in, line);) out += line + "\n";
    return out;
}

}  // namespace

class ReadmeScript : public ::testing::Test {
  protected:
    void SetUp() override {
        section = readme_section("Scripted input");
        const auto blocks = indented_blocks(section);
        ASSERT_EQ(blocks.size(), 1u) << "one script in the README's \"Scripted input\"";
        script = blocks[0];
    }
    std::vector<std::string> section;
    std::string script;
};

// "build/bonewild --headless --data-dir /tmp/d --script reset.txt with the first three lines
// above starts a new game and leaves its save file in /tmp/d."
TEST_F(ReadmeScript, TheResetExampleLeavesANewGameInTheDataDirectory) {
    std::string args = example_command(section);
    const std::string given_dir = "/tmp/d";
    const auto at = args.find(given_dir);
    ASSERT_NE(at, std::string::npos) << args;
    ASSERT_NE(args.find("--script reset.txt"), std::string::npos) << args;
    TempDir cwd, data;
    args.replace(at, given_dir.size(), "'" + data.path().string() + "'");
    cwd.write("reset.txt", first_lines(script, 3));
    auto r = run_bonewild(args, cwd.path());
    ASSERT_EQ(r.exit_code, 0) << args << "\n" << r.output;
    auto file = nlohmann::json::parse(data.read("game-data.json"), nullptr, false);
    ASSERT_TRUE(file.is_object()) << "no save file after\n" << cwd.read("reset.txt") << r.output;
    EXPECT_EQ(file["lv"], 1);
    EXPECT_EQ(file["bone_point"], 10);
    EXPECT_NE(r.output.find("Started on screen Start"), std::string::npos) << r.output;
}

// The whole script: its screenshot lands in the working directory, its dump is one JSON line,
// and its quit ends the run cleanly.
TEST_F(ReadmeScript, TheWholeScriptRunsAsWritten) {
    TempDir cwd, data;
    cwd.write("demo.txt", script);
    auto r = run_bonewild("--headless --data-dir '" + data.path().string() + "' --script demo.txt",
                          cwd.path());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const platform::Image shot = platform::read_image(cwd.file("shot.png"));
    EXPECT_EQ(shot.w, 1280);
    EXPECT_EQ(shot.h, 720);
    std::istringstream lines(r.output);
    int dumps = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        ++dumps;
        auto dump = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(dump.is_object()) << line;
        EXPECT_EQ(dump["screen"], "Option") << line;
        EXPECT_EQ(dump["progress"]["lv"], 1) << line;
    }
    EXPECT_EQ(dumps, 1) << r.output;
    EXPECT_TRUE(nlohmann::json::parse(data.read("game-data.json"), nullptr, false).is_object());
}
