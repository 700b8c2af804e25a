// The review sheet is written from the generated assets and shows them.
#include "scenes/contact_sheet.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/assets/picture_file.h"
#include "tests/support/headless_game.h"

namespace {

TEST(ContactSheet, WritesOnePictureOfEverySpriteAndClip) {
    bonewild::testing::RuntimeFixture f;
    const std::string out = f.dir.file("sheet.png");
    ASSERT_TRUE(bonewild::write_contact_sheet(f.log(), out));
    const auto sheet = bonewild::testing::load_picture(out);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.w, 1920);
    EXPECT_GT(sheet.h, 5000);  // well over a hundred sprites and their clip strips
    // Not a blank page: many colours.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < sheet.rgba.size() && colours.size() < 500; i += 4 * 97)
        colours.insert(std::uint32_t(sheet.rgba[i]) << 16 | std::uint32_t(sheet.rgba[i + 1]) << 8 |
                       sheet.rgba[i + 2]);
    EXPECT_GE(colours.size(), 100u);
}

}  // namespace
