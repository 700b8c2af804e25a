// The program's way out: what was done since the last save moment is written when the run
// ends, whether the window closes, a script ends, or a signal asks it to stop; and one data
// directory takes one program at a time.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "globals/global_data.h"
#include "tests/support/child_program.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::GlobalData;
using bonewild::testing::ChildProgram;
using bonewild::testing::TempDir;

namespace {

// A knife bought on the home screen (a purchase is no save moment), then a dump that shows it
// was bought.
constexpr const char* kBuyAKnife =
    "at 0.2 press Home/Shop\n"
    "at 0.4 press Home/ShopPopup/Item_Knife\n"
    "at 0.6 press Home/BuyItemPopup/Btn_Ok\n"
    "at 0.8 dump\n";

// Headless on the home screen over a level-5 record with 16 bones; with `endless`, the run
// goes on (for ever, in effect) after the script until something stops it.
std::vector<std::string> home_run(const TempDir& d, bool endless) {
    std::filesystem::create_directories(d.path() / "data");
    d.write("data/" + std::string(GlobalData::kFileName), R"({"lv": 5, "bone_point": 16})");
    d.write("buy.txt", kBuyAKnife);
    std::vector<std::string> args{"--headless", "--scene",      "Home",     "--seed",         "1",
                                  "--data-dir", d.file("data"), "--script", d.file("buy.txt")};
    if (endless) args.insert(args.end(), {"--frames", "2000000000"});
    return args;
}

nlohmann::json saved(const TempDir& d) {
    return nlohmann::json::parse(d.read("data/" + std::string(GlobalData::kFileName)), nullptr,
                                 false);
}

}  // namespace

TEST(QuitSave, TheProgressMadeWithoutASaveMomentIsWrittenWhenTheRunEnds) {
    struct Case {
        const char* how;
        int signal;  // 0: the script's end closes the run, as a closed window does
    };
    for (const Case c : {Case{"the run's end", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT},
                         Case{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(c.how);
        TempDir d;
        ChildProgram game(home_run(d, c.signal != 0));
        ASSERT_TRUE(game.wait_for("\"Item_Knife\":{\"cnt\":1")) << game.output();
        if (c.signal) game.send(c.signal);
        const int code = game.finish();
        EXPECT_EQ(code, c.signal ? 128 + c.signal : 0) << game.output();
        if (c.signal) {
            EXPECT_NE(game.output().find("Stopped by the signal"), std::string::npos)
                << game.output();
        }
        const auto file = saved(d);
        ASSERT_TRUE(file.is_object()) << game.output();
        EXPECT_EQ(file.value("bone_point", -1), 0) << file;
        const auto items = file.value("items", nlohmann::json::array());
        EXPECT_EQ(items.size(), 1u) << file;
        EXPECT_EQ(items.size() == 1 ? items[0].value("max_hp", 0) : 0, 240) << file;
    }
}

// A second program on a data directory in use says so and stops before its game starts; once
// the first has gone, the directory is free again.
TEST(DataDirLock, ASecondProgramOnTheSameDirectoryExitsTwoBeforeItsGameStarts) {
    TempDir d;
    ChildProgram first(home_run(d, true));
    ASSERT_TRUE(first.wait_for("Started on screen Home")) << first.output();
    const std::string same_dir = "--headless --frames 1 --data-dir '" + d.file("data") + "'";
    const auto second = bonewild::testing::run_bonewild(same_dir);
    EXPECT_EQ(second.exit_code, 2) << second.output;
    EXPECT_NE(
        second.output.find("another bonewild is running on the data directory " + d.file("data")),
        std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Started on screen"), std::string::npos) << second.output;

    TempDir other;
    EXPECT_EQ(bonewild::testing::run_bonewild("--headless --frames 1 --data-dir '" +
                                              other.path().string() + "'")
                  .exit_code,
              0)
        << "another directory is free";
    first.send(SIGTERM);
    EXPECT_EQ(first.finish(), 128 + SIGTERM) << first.output();
    EXPECT_EQ(bonewild::testing::run_bonewild(same_dir).exit_code, 0);
}
