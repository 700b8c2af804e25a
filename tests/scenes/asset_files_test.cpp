// A pipe in the asset folder, in place of a data file or a picture, cannot hang the start: it is
// a missing asset, named in the log (a data file stops the start, a picture is drawn as missing).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

TEST(AssetFiles, APipeInPlaceOfAnAssetIsAMissingAssetNamedInTheLog) {
    const fs::path built = fs::path(BONEWILD_BINARY_DIR) / "assets";
    struct Case {
        const char* file;
        int exit_code;
        const char* expected;
    };
    const Case cases[] = {
        {"blueprints/clips.json", 1, "is not a regular file"},
        {"blueprints/things.json", 1, "is not a regular file"},
        {"textures/sprites.json", 1, "is not a regular file"},
        {"translations/translations.csv", 1, "is not a regular file"},
        // The title screen's picture: the screenshot draws it.
        {"textures/ui/title_background.png", 0, "cannot be loaded: is not a regular file"},
    };
    for (const auto& c : cases) {
        TempDir assets, data;
        fs::copy(built, assets.path(), fs::copy_options::recursive);
        fs::remove(assets.path() / c.file);
        ASSERT_EQ(::mkfifo((assets.path() / c.file).c_str(), 0600), 0);
        ::setenv("BONEWILD_ASSET_DIR", assets.path().c_str(), 1);  // the program reads there
        auto r = run_bonewild("--headless --frames 1 --data-dir '" + data.path().string() +
                              "' --screenshot '" + data.file("shot.png") + "'");
        ::unsetenv("BONEWILD_ASSET_DIR");
        EXPECT_EQ(r.exit_code, c.exit_code) << c.file << "\n" << r.output;
        EXPECT_NE(r.output.find((assets.path() / c.file).string()), std::string::npos)
            << c.file << "\n"
            << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.file << "\n" << r.output;
    }
}

}  // namespace
