// The data checks: --check-data checks the shipped folder whole, and a start skips the whole
// check only for a folder that is byte for byte one that passed it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

// The program on a copy of the built asset folder. Other tests running beside this one stamp
// that folder, each through a temporary file renamed into place: the stamp and those files are
// left out, so that one vanishing in the middle of the copy does not stop it.
struct AssetCopy {
    TempDir assets, data;
    AssetCopy() {
        const fs::path from = fs::path(BONEWILD_BINARY_DIR) / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path to = assets.path() / fs::relative(entry.path(), from);
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else if (entry.path().filename().string().find(".data-checked") ==
                       std::string::npos) {
                fs::create_directories(to.parent_path());
                fs::copy_file(entry.path(), to);
            }
        }
    }
    bonewild::testing::Outcome run(const std::string& args) const {
        ::setenv("BONEWILD_ASSET_DIR", assets.path().c_str(), 1);
        auto r = run_bonewild(args + " --data-dir '" + data.path().string() + "'");
        ::unsetenv("BONEWILD_ASSET_DIR");
        return r;
    }
};

TEST(DataCheck, TheShippedDataPassesEveryCheckAndIsStamped) {
    AssetCopy copy;
    auto r = copy.run("--check-data");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("passed every check"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(copy.assets.path() / ".data-checked"));
}

TEST(DataCheck, AFolderChangedAfterItsCheckIsCheckedWholeAgain) {
    AssetCopy copy;
    auto first = copy.run("--headless --frames 1");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_TRUE(fs::exists(copy.assets.path() / ".data-checked"));  // the start checked it
    // A layout the first screen does not use, broken after the stamp: the start checks the
    // folder again and stops, naming the file.
    const fs::path option = copy.assets.path() / "layouts" / "Option.json";
    std::ofstream(option, std::ios::app) << "\n]";
    auto second = copy.run("--headless --frames 1");
    EXPECT_EQ(second.exit_code, 1) << second.output;
    EXPECT_NE(second.output.find("Option.json"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("cannot start"), std::string::npos) << second.output;
    auto check = copy.run("--check-data");
    EXPECT_EQ(check.exit_code, 1) << check.output;
}

TEST(DataCheck, AStampThatIsNotTheFoldersOwnIsNotTrusted) {
    AssetCopy copy;
    std::ofstream(copy.assets.path() / ".data-checked") << "bonewild data check 0123456789abcdef\n";
    std::ofstream(copy.assets.path() / "layouts" / "Option.json", std::ios::app) << "\n]";
    auto r = copy.run("--headless --frames 1");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("Option.json"), std::string::npos) << r.output;
}

}  // namespace
