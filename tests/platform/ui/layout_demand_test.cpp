// Layouts read on demand: read and checked when first asked for, never from outside their
// folder, a broken one refused with its file named.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/ui/layout.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

TEST(LayoutOnDemand, ReadsALayoutAndTheOnesItNestsWhenFirstBuilt) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "huds");
    dir.write("Screen.json",
              R"({"children": [{"name": "Top", "kind": "node", "layout": "huds/Bar"}]})");
    dir.write("huds/Bar.json", R"({"children": [{"name": "Title", "kind": "label"}]})");
    dir.write("Broken.json", R"({"children": [{"name": "X", "kind": "wat"}]})");
    Log log;
    log.capture(true);
    LayoutLibrary lib(log);
    lib.read_on_demand(dir.path());
    Node screen("S");
    ASSERT_TRUE(lib.build("Screen", screen));
    EXPECT_NE(screen.find("Top/Title"), nullptr);
    EXPECT_TRUE(lib.problems().empty());
    // Broken: refused once, named; asked again, it is not read again.
    Node other("O");
    EXPECT_FALSE(lib.build("Broken", other));
    ASSERT_EQ(lib.problems().size(), 1u);
    EXPECT_NE(lib.problems()[0].find("Broken.json"), std::string::npos);
    EXPECT_FALSE(lib.has("Broken"));
    EXPECT_EQ(lib.problems().size(), 1u);
    // Only plain names inside the folder.
    for (const char* name : {"../Outside", "/etc/passwd", "huds/../Screen", "", "Nope"})
        EXPECT_FALSE(lib.has(name)) << name;
}
