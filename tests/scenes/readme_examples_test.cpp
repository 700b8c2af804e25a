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

// The arguments of the section's `build/bonewild ...` example commands, in order.
std::vector<std::string> example_commands(const std::vector<std::string>& section) {
    const std::string start = "`build/bonewild ";
    std::vector<std::string> out;
    for (const auto& line : section)
        if (auto i = line.find(start); i != std::string::npos) {
            i += start.size();
            out.push_back(line.substr(i, line.find('`', i) - i));
        }
    return out;
}

// The JSON lines of a run's output.
std::vector<nlohmann::json> dumps_in(const std::string& output) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{')
            out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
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
        ASSERT_EQ(blocks.size(), 2u) << "two scripts in the README's \"Scripted input\"";
        script = blocks[0];
        world_script = blocks[1];
        commands = example_commands(section);
        ASSERT_EQ(commands.size(), 2u) << "an example command for each";
    }
    std::vector<std::string> section;
    std::string script;        // the menus
    std::string world_script;  // in a world
    std::vector<std::string> commands;
};

// "build/bonewild --headless --data-dir /tmp/d --script reset.txt with the first three lines
// above starts a new game and leaves its save file in /tmp/d."
TEST_F(ReadmeScript, TheResetExampleLeavesANewGameInTheDataDirectory) {
    std::string args = commands[0];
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
    const auto dumps = dumps_in(r.output);
    ASSERT_EQ(dumps.size(), 1u) << r.output;
    ASSERT_TRUE(dumps[0].is_object()) << r.output;
    EXPECT_EQ(dumps[0]["screen"], "Option") << r.output;
    EXPECT_EQ(dumps[0]["progress"]["lv"], 1) << r.output;
    EXPECT_TRUE(nlohmann::json::parse(data.read("game-data.json"), nullptr, false).is_object());
}

// "build/bonewild --headless --scene World_Jungle --data-dir /tmp/d --script world.txt with
// these lines prints one line whose "world" holds the pig (full hit points, playing "Idle"
// once its half-second "Spawn" is over) and the bone (no hit points), then leaves 40 bones in
// the save file."
TEST_F(ReadmeScript, TheWorldExamplePrintsThePigAndTheBone) {
    std::string args = commands[1];
    const std::string given_dir = "/tmp/d";
    const auto at = args.find(given_dir);
    ASSERT_NE(at, std::string::npos) << args;
    ASSERT_NE(args.find("--script world.txt"), std::string::npos) << args;
    TempDir cwd, data;
    args.replace(at, given_dir.size(), "'" + data.path().string() + "'");
    cwd.write("world.txt", world_script);
    auto r = run_bonewild(args, cwd.path());
    ASSERT_EQ(r.exit_code, 0) << args << "\n" << r.output;
    const auto dumps = dumps_in(r.output);
    ASSERT_EQ(dumps.size(), 1u) << r.output;
    const auto& things = dumps[0]["world"]["things"];
    ASSERT_TRUE(things.is_array()) << r.output;
    ASSERT_GE(things.size(), 2u);
    const auto& pig = things[things.size() - 2];
    const auto& bone = things[things.size() - 1];
    EXPECT_EQ(pig["type"], "Mob_Pig") << pig;
    EXPECT_EQ(pig["clip"], "Idle");
    EXPECT_EQ(pig["hp"], pig["max_hp"]);
    EXPECT_EQ(pig["friend"], false);
    EXPECT_GT(pig["hp"].get<long>(), 0);
    EXPECT_EQ(bone["type"], "Drop_Bone") << bone;
    EXPECT_FALSE(bone.contains("hp"));
    const auto file = nlohmann::json::parse(data.read("game-data.json"), nullptr, false);
    ASSERT_TRUE(file.is_object()) << r.output;
    EXPECT_EQ(file["bone_point"], 40);
}
