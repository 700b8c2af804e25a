// The program refuses command-line values it cannot use before the game starts (exit 2, with a
// message naming the value), and warns when it falls back to English.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

TEST(CommandLine, ValuesItCannotUseStopItBeforeTheGameStarts) {
    TempDir d;
    // A plain file where a directory is needed: the first case names it as the data directory
    // itself, the second as the parent of one, so creating the directory must fail.
    d.write("a-file", "not a directory");
    d.write("ok.txt", "at 0 dump\n");
    std::filesystem::create_directory(d.path() / "a-dir");
    // The leading space lets this be appended straight to a case's arguments. The two a-file cases
    // give their own --data-dir, and the --soak-check case needs it absent, so those three leave
    // it off.
    const std::string data = " --data-dir '" + d.file("data") + "'";
    struct Case {
        std::string args;
        const char* expected;
    };
    // Several values begin well and end badly: reading only the leading digits would turn 0x10
    // into 0 and 3junk into 3, and 12:00:00:99 has one field too many. The clock cases carry a
    // seed because --clock applies to seeded runs only.
    const Case cases[] = {
        {"--data-dir '" + d.file("a-file") + "'", "cannot use the data directory: "},
        {"--data-dir '" + d.file("a-file") + "/bonewild'", "cannot be created: "},
        {"--script '" + d.file("a-dir") + "'" + data, "a-dir: is a directory, not a script"},
        {"--seed 1 --clock 12:00:00junk" + data, "--clock needs a time of day"},
        {"--seed 1 --clock 12:00:00:99" + data, "--clock needs a time of day"},
        {"--seed 1 --clock +1:+2:+3" + data, "--clock needs a time of day"},
        {"--scene ''" + data, "--scene needs a non-empty value"},
        {"--frames 0x10" + data, "--frames needs a whole number"},
        {"--platform Android --ads-fail 3junk" + data, "--ads-fail needs a whole number"},
        {"--balance-report '" + d.file("report") + "'" + data, "--balance-report needs --autoplay"},
        {"--autoplay --soak-check", "--soak-check needs --data-dir"},
    };
    for (const auto& c : cases) {
        // The --frames 0x10 case therefore gives the option twice, and the bad second value must
        // still be refused.
        auto r = run_bonewild("--headless --frames 1 " + c.args);
        EXPECT_EQ(r.exit_code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.args << "\n" << r.output;
        // The exit code alone would not show that the refusal came before the first screen.
        EXPECT_EQ(r.output.find("Started on screen"), std::string::npos) << r.output;
    }
    // A data directory that is missing is made, and a good script still runs.
    auto r = run_bonewild("--headless --data-dir '" + d.file("new/bonewild") + "' --script '" +
                          d.file("ok.txt") + "'");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // Neither "new" nor "bonewild" existed, so the parent has to be made as well.
    EXPECT_TRUE(std::filesystem::is_directory(d.path() / "new" / "bonewild"));
}

TEST(CommandLine, AnUnknownLanguageWarnsThatItFallsBackToEnglish) {
    TempDir d;
    d.write("dump.txt", "at 0 dump\n");
    auto r = run_bonewild("--headless --lang xx --data-dir '" + d.file("data") + "' --script '" +
                          d.file("dump.txt") + "'");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The message lists the languages there are, so adding one changes this expected text.
    EXPECT_NE(r.output.find("warning: no texts in the language \"xx\" (there are en, es): "
                            "showing English"),
              std::string::npos)
        << r.output;
    r = run_bonewild("--headless --frames 1 --lang es --data-dir '" + d.file("data") + "'");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The bare word is searched for, so a warning about anything else fails this too.
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

TEST(CommandLine, AClockWithoutASeedWarnsThatItAppliesToSeededRuns) {
    TempDir d;
    const std::string data = " --data-dir '" + d.file("data") + "'";
    auto r = run_bonewild("--headless --frames 1 --clock 09:30:00" + data);
    // A clock without a seed is only warned about; the run still succeeds.
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("bonewild: warning: --clock applies to seeded runs only"),
              std::string::npos)
        << r.output;
    r = run_bonewild("--headless --frames 1 --seed 3 --clock 09:30:00" + data);
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

// A picture that cannot be written whole (a full disk, a folder that is not there) fails the
// run naming the file, and nothing claims it was written.
TEST(CommandLine, AnImageThatCannotBeWrittenFailsTheRun) {
    TempDir d;
    // /dev/full opens normally and fails on writing with "no space left", so the error shows up
    // only when data is written or flushed. The missing folder covers the other case, where
    // opening fails.
    d.write("shot.txt", "at 0.1 screenshot /dev/full\n");
    const std::string data = " --data-dir '" + d.file("data") + "'";
    const std::string missing = d.file("no-such-dir/out.png");
    struct Case {
        std::string args;
        std::string expected;
    };
    // The same failure through each option that takes a picture path here, and through a script,
    // whose message also names the script's file and line.
    const Case cases[] = {
        {"--headless --frames 1 --screenshot /dev/full", "cannot write /dev/full"},
        {"--headless --frames 1 --screenshot '" + missing + "'", "cannot write " + missing},
        {"--scene World_Jungle --overview /dev/full", "cannot write /dev/full"},
        {"--contact-sheet /dev/full", "cannot write /dev/full"},
        {"--headless --script '" + d.file("shot.txt") + "'",
         "shot.txt:1: cannot write the screenshot /dev/full"},
    };
    for (const auto& c : cases) {
        auto r = run_bonewild(c.args + data);
        // 1 is a run that failed, as against 2 for a command line that was refused.
        EXPECT_EQ(r.exit_code, 1) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.args << "\n" << r.output;
        // "cannot write" does not contain "written", so the expected error cannot trip this check.
        EXPECT_EQ(r.output.find("written"), std::string::npos) << c.args << "\n" << r.output;
    }
    // Unlike a missing data directory, a picture's missing folder is not created.
    EXPECT_FALSE(std::filesystem::exists(d.path() / "no-such-dir"));
}

TEST(CommandLine, HelpListsTheKeysAsWellAsTheOptions) {
    auto r = run_bonewild("--help");
    EXPECT_EQ(r.exit_code, 0);
    // These are matched letter for letter, punctuation included, so rewording the help text means
    // changing them here.
    for (const char* key : {"--balance-report DIR", "arrows, W A S D", "walk the hero",
                            "Enter, keypad Enter, Space; A", "Escape, Backspace; B, Back",
                            "P; Start", "Tab, Shift+Tab", "F11"})
        EXPECT_NE(r.output.find(key), std::string::npos) << key << "\n" << r.output;
}
