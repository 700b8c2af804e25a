// The review sheet is written from the generated assets and shows them; a broken sprite list
// or clip file is refused with a message naming the file and the key, never a crash.
#include "scenes/devtools/contact_sheet.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>

#include "tests/assets/picture_file.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;

// No asset folder is passed, so the sheet is drawn from the default one.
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
    // Looks at every 97th pixel, at 4 bytes a pixel, which is plenty to tell a drawn page from a
    // blank one. Counting ends at 500 colours, well above the 100 needed, and the alpha byte is
    // left out of the colour.
    for (std::size_t i = 0; i + 3 < sheet.rgba.size() && colours.size() < 500; i += 4 * 97)
        colours.insert(std::uint32_t(sheet.rgba[i]) << 16 | std::uint32_t(sheet.rgba[i + 1]) << 8 |
                       sheet.rgba[i + 2]);
    EXPECT_GE(colours.size(), 100u);
}

// An asset folder of its own: the given sprite list and clip file (the game's by default).
struct AssetFolder {
    // Holds the files on disk, so the AssetFolder has to stay in scope until the sheet has been
    // written or refused.
    bonewild::testing::TempDir dir;
    // An empty `clips` means the built clip file is copied in, so that a test of the sprite list
    // cannot fail over its clips. For the same reason a clip file with no text in it cannot be
    // tested through this constructor.
    explicit AssetFolder(const std::string& sprites, const std::string& clips = "") {
        fs::create_directories(dir.path() / "textures");
        fs::create_directories(dir.path() / "blueprints");
        dir.write("textures/sprites.json", sprites);
        if (clips.empty())
            fs::copy_file(BONEWILD_BINARY_DIR "/assets/blueprints/clips.json",
                          dir.path() / "blueprints" / "clips.json");
        else
            dir.write("blueprints/clips.json", clips);
    }
};

// One sprite whose entry is `fields` after a valid file and group.
std::string one_sprite(const std::string& fields, const std::string& type = "Mob_Pig") {
    // `fields` goes in as it stands and is followed by the two closing braces, so it must not end
    // in a comma unless the case is meant to be a syntax error. The type name can be changed
    // because some rules depend on it, as the "Item" anchor of "Player" does.
    return R"({")" + type + R"(": {"file": "textures/mobs/pig.png", "group": "actor", )" + fields +
           "}}";
}
// Ends in a comma and a space so that kPivot can follow directly. The case without a pivot cuts
// off those last 2 characters to stay well-formed; change the ending and that cut has to change
// too.
const std::string kSizes = R"("frame_w": 32, "frame_h": 24, "frames": 4, )";
const std::string kPivot = R"("pivot": [16, 22])";

// nested(3) is "[[[]]]": well-formed at any depth, so only the limit on depth can refuse it.
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// Forty sprites of the largest frames: each takes a row of its own.
std::string too_many_large_sprites() {
    // The frames alone make 40 × 1024 = 40960 px, less than the limit of 65535. The case therefore
    // also depends on the scale and spacing the sheet gives each row, and a more compact layout
    // would need more sprites here.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += std::string(i ? ", " : "") + "\"Big_" + std::to_string(i) +
                R"(": {"file": "big.png", "group": "ui", "frame_w": 1024, "frame_h": 1024, )" +
                R"("frames": 1, "pivot": [0, 0]})";
    return text + "}";
}

TEST(ContactSheet, ABrokenSpriteListIsRefusedNamingTheFileAndTheKey) {
    // Shared by the cases that give a text, a fraction, 0, a negative or a huge number for
    // "frames", all of which must end in the same message.
    const std::string frames_rule = R"("frames" must be a whole number from 1 to 256)";
    const struct {
        // `expected` is a part of the message, not the whole. Columns count from 1: in the first
        // case the stray brace after the comma is the 30th character. Some cases break a rule that
        // no single value breaks: 1024 px and 256 frames are each allowed, but the strip would be
        // 262144 px wide, over the 16384 allowed.
        std::string sprites, expected;
    } cases[] = {
        {R"({"Mob_Pig": {"file": "a.png",})", "line 1, column 30: syntax error"},
        {"", "line 1, column 1"},
        {R"({"A": {}, "A": {}})", R"(the key "A" appears twice)"},
        {nested(100000), "nested more than 64 deep"},
        {"[]", "must be an object of sprites by type name"},
        {R"({"Mob_Pig": 3})", R"(sprite "Mob_Pig": must be an object)"},
        // Wrong types.
        {one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": "4", )" + kPivot), frames_rule},
        {one_sprite(R"("frame_w": true, "frame_h": 24, "frames": 4, )" + kPivot),
         R"("frame_w" must be a whole number from 1 to 1024)"},
        {R"({"Mob_Pig": {"file": 42, "group": "actor", )" + kSizes + kPivot + "}}",
         R"("file" must be a text)"},
        {R"({"Mob_Pig": {"file": "", "group": "actor", )" + kSizes + kPivot + "}}",
         R"("file" must be a text that is not empty)"},
        {R"({"Mob_Pig": {"file": "a.png", "group": ["actor"], )" + kSizes + kPivot + "}}",
         R"("group" must be a text)"},
        {one_sprite(kSizes + R"("pivot": "middle")"), R"("pivot" must be 2 numbers)"},
        {one_sprite(kSizes + R"("pivot": [16])"), R"("pivot" must be 2 numbers)"},
        {one_sprite(kSizes + R"("pivot": [16, "x"])"), R"("pivot" must be 2 numbers)"},
        // Huge, negative and fractional numbers.
        {one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": 1e300, )" + kPivot), frames_rule},
        {one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": -3, )" + kPivot), frames_rule},
        {one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": 0, )" + kPivot), frames_rule},
        {one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": 2.5, )" + kPivot), frames_rule},
        {one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": 18446744073709551615, )" + kPivot),
         frames_rule},
        {one_sprite(R"("frame_w": 32, "frame_h": -24, "frames": 4, )" + kPivot),
         R"("frame_h" must be a whole number from 1 to 1024)"},
        {one_sprite(R"("frame_w": 1e9, "frame_h": 24, "frames": 4, )" + kPivot),
         R"("frame_w" must be a whole number from 1 to 1024)"},
        {one_sprite(R"("frame_w": 1024, "frame_h": 24, "frames": 256, )" + kPivot),
         "a strip of 256 frames of 1024 px is wider than 16384 px"},
        {one_sprite(kSizes + R"("pivot": [1e300, 0])"), R"("pivot" must be 2 numbers)"},
        {too_many_large_sprites(), "px tall, more than 65535"},
        // Missing and unknown keys.
        {one_sprite(R"("frame_w": 32, "frames": 4, )" + kPivot), R"(no "frame_h")"},
        {one_sprite(kSizes.substr(0, kSizes.size() - 2)), R"(no "pivot")"},
        {R"({"Mob_Pig": {"group": "actor", )" + kSizes + kPivot + "}}", R"(no "file")"},
        {one_sprite(kSizes + kPivot + R"(, "frame_count": 4)"), R"(unknown key "frame_count")"},
        // Anchors.
        {one_sprite(kSizes + kPivot + R"(, "anchors": [])"), R"("anchors" must be an object)"},
        {one_sprite(kSizes + kPivot + R"(, "anchors": {"Skull": {"pivot": [8, 8]}})"),
         R"(anchor "Skull": no "at")"},
        {one_sprite(kSizes + kPivot + R"(, "anchors": {"Skull": {"at": 3, "pivot": [8, 8]}})"),
         R"(anchor "Skull": "at" must be 2 numbers)"},
        {one_sprite(kSizes + kPivot + R"(, "anchors": {"Skull": {"at": [1, 2], "pivot": [8, 8]}})",
                    "Player"),
         R"(sprite "Player": anchors: no "Item")"},
    };
    for (const auto& c : cases) {
        // Cut to 160 characters for the failure messages, as one case is 200000 characters long.
        const std::string shown = c.sprites.substr(0, 160);
        AssetFolder assets(c.sprites);
        bonewild::testing::RuntimeFixture f;
        const std::string out = f.dir.file("sheet.png");
        EXPECT_FALSE(bonewild::write_contact_sheet(f.log(), out, assets.dir.path())) << shown;
        // A refusal must leave no picture behind, not even a partly written one.
        EXPECT_FALSE(fs::exists(out)) << shown;
        // Has to stop the test, because back() on an empty list is undefined.
        ASSERT_FALSE(f.log().lines().empty()) << shown;
        // The refusal must be the last line logged; anything logged after it would be compared in
        // its place.
        const std::string& message = f.log().lines().back().text;
        EXPECT_NE(message.find(c.expected), std::string::npos) << shown << "\n" << message;
        EXPECT_NE(message.find("sprites.json"), std::string::npos) << message;
    }
}

// AssetFolder writes no pictures, so the pig.png named in the list does not exist. The clip file
// is the game's own and may hold types that this list of one sprite lacks, which must not stop the
// sheet either.
TEST(ContactSheet, AWellFormedListIsDrawnWhateverItsPicturesAre) {
    // Sizes written as 24.0 are whole numbers; a missing picture is drawn as a stand-in.
    AssetFolder assets(one_sprite(R"("frame_w": 32, "frame_h": 24.0, "frames": 4, )" + kPivot));
    bonewild::testing::RuntimeFixture f;
    const std::string out = f.dir.file("sheet.png");
    ASSERT_TRUE(bonewild::write_contact_sheet(f.log(), out, assets.dir.path()));
    EXPECT_TRUE(f.log().contains("Contact sheet: 1 sprites written"));
    EXPECT_TRUE(bonewild::testing::load_picture(out).ok());
}

// The sprite list is valid in every case, so a refusal can come only from the clip file. In the
// first case the brace after the trailing comma is the 55th character, hence column 55.
TEST(ContactSheet, ABrokenClipFileIsRefusedNamingTheFileAndTheKey) {
    const struct {
        std::string clips, expected;
    } cases[] = {
        {R"({"types": {"Mob_Pig": {"clips": {"Idle": {"length": 1,}}}}})", "line 1, column 55"},
        {R"({"types": {"Mob_Pig": {"clips": {"Idle": {"length": "1"}}}}})",
         "type Mob_Pig: clip Idle: the length must be"},
        {R"({"types": {"Mob_Pig": {"clips": {"Idle": {"length": 1, "look": {"bob": [1]}}}}}})",
         "look key 'bob'"},
        {R"({"types": [], "types": {}})", R"(the key "types" appears twice)"},
        // Deep enough to overflow the stack of a recursive merge of the clips.
        {R"({"types": {"A": {"clips": {"Idle": )" + nested(200000) + "}}}}",
         "nested more than 64 deep"},
    };
    for (const auto& c : cases) {
        // Kept short for the same reason as in the sprite cases: the nested one runs to 400000
        // characters.
        const std::string shown = c.clips.substr(0, 160);
        AssetFolder assets(one_sprite(kSizes + kPivot), c.clips);
        bonewild::testing::RuntimeFixture f;
        EXPECT_FALSE(
            bonewild::write_contact_sheet(f.log(), f.dir.file("sheet.png"), assets.dir.path()))
            << shown;
        ASSERT_FALSE(f.log().lines().empty()) << shown;
        const std::string& message = f.log().lines().back().text;
        EXPECT_NE(message.find(c.expected), std::string::npos) << shown << "\n" << message;
        EXPECT_NE(message.find("clips.json"), std::string::npos) << message;
    }
}

// The same refusal seen from outside: the program itself has to turn it into exit code 1 and print
// the message, where the tests above call the function directly.
TEST(ContactSheet, TheProgramExitsWithAMessageOnABrokenList) {
    AssetFolder assets(one_sprite(R"("frame_w": 32, "frame_h": 24, "frames": 1e300, )" + kPivot));
    bonewild::testing::TempDir out;
    ::setenv("BONEWILD_ASSET_DIR", assets.dir.path().c_str(), 1);  // the program reads there
    // The child process inherits the variable. It is cleared straight after the run and before any
    // check, so that later tests in this process do not send the program to this broken folder.
    const auto r =
        bonewild::testing::run_bonewild("--headless --data-dir '" + out.path().string() +
                                        "' --contact-sheet '" + out.file("sheet.png") + "'");
    ::unsetenv("BONEWILD_ASSET_DIR");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    // The message goes from the outside in: the file, the sprite, the key, then the rule it
    // breaks.
    EXPECT_NE(r.output.find(R"(sprites.json: sprite "Mob_Pig": "frames" must be a whole number)"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(out.file("sheet.png")));
}

}  // namespace
