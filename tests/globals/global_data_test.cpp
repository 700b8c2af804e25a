// The progress record and its save file: loading, the unreadable-file rules, saving, reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "globals/global_data.h"
#include "platform/core/log.h"
#include "platform/core/storage.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/headless_game.h"

using bonewild::GlobalData;
using bonewild::ItemRecord;
using bonewild::UserData;
using bonewild::testing::TempDir;
using nlohmann::json;

namespace {

// The ends of the record's whole-number fields. A number in the file that lies outside them is
// expected to land on the nearer end: 1e400 reads as kMax, -1e400 as kMin.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A data directory, its storage and a GlobalData over them, with the log in memory.
struct SaveFixture {
    // Members are built in this order and destroyed in reverse. The storage takes the directory's
    // path and the log, and the data takes the storage and the log, so moving one above what it
    // uses would hand over an object that is not built yet.
    TempDir dir;
    platform::Log log;
    platform::Storage storage{dir.path(), log};
    GlobalData data{storage, log};
    SaveFixture() { log.capture(true); }

    // Compares the level and the whole text. Tests that know only a part of a line use
    // log.contains instead.
    bool has_line(platform::Log::Level level, const std::string& text) const {
        for (const auto& l : log.lines())
            if (l.level == level && l.text == text) return true;
        return false;
    }
    bool has_error_line(const std::string& text) const {
        return has_line(platform::Log::Level::Error, text);
    }
    // Puts the text in place as the save file and loads it. The log is cleared first, so
    // afterwards it holds the lines of this load alone. The result is read from the log, not from
    // load(): it is false exactly when the error line "Corrupted data" was written, so a file with
    // some bad keys still counts as loaded. The record is not reset here, which lets tests see
    // what load() does with older values.
    bool load_from(const std::string& text) {
        dir.write(GlobalData::kFileName, text);
        log.clear();
        data.load();
        return !has_error_line("Corrupted data");
    }
    // Parsing throws on text that is not JSON, so a test that calls this also fails when the saved
    // file is malformed.
    json saved() const { return json::parse(dir.read(GlobalData::kFileName)); }
};

// Gives balanced brackets, for example "[[[]]]" for 3, so that only the depth can make the text
// unacceptable.
std::string nested_arrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

// A first run: no fault, so no error line.
TEST(GlobalData, MissingFileLogsNoSavedDataAndStartsANewGame) {
    SaveFixture f;
    // A value other than the default, so the comparison with UserData{} below shows that load()
    // resets a used record and does not merely leave a fresh one alone.
    f.data.userData.lv = 40;
    f.data.load();
    EXPECT_TRUE(f.has_line(platform::Log::Level::Info, "No saved data"));
    EXPECT_EQ(f.log.lines().size(), 1u);
    EXPECT_EQ(f.data.userData, UserData{});
    EXPECT_FALSE(
        std::filesystem::exists(f.dir.path() / GlobalData::kFileName));  // loading writes nothing
}

TEST(GlobalData, AFileWithOnlyLvKeepsEveryOtherDefault) {
    SaveFixture f;
    ASSERT_TRUE(f.load_from(R"({"lv": 5})"));
    UserData expected;
    expected.lv = 5;
    EXPECT_EQ(f.data.userData, expected);
    // Keys that are absent are not reported, unlike keys that hold the wrong kind of value.
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(GlobalData, AFileValueReplacesTheDefaultWhole) {
    SaveFixture f;
    // The record held other values and fuller lists before: nothing of them may be merged
    // with the file's, and every value the file gives differs from its default.
    UserData& d = f.data.userData;
    d.lv = 40;
    d.max_hp = 300;
    d.skulls = {"Skull_Sun", "Skull_Kong"};
    d.items = {{"Item_Axe_1_1", 2, 320}, {"Item_Club_1215_77", 5, 5}};
    // Unknown keys of an earlier record must go as well: the file below has none, so extra has to
    // end as an empty object.
    d.extra["old"] = 1;
    ASSERT_TRUE(f.load_from(R"({"isReviewed": true, "age": 7, "hp": 12, "max_hp": 150, "xp": 40,
        "bone_point": 3, "skulls": ["Skull_Kong", "Skull_Cat"],
        "items": [{"name": "Item_Club_1215_77", "hp": 279, "max_hp": 280}],
        "equip_skull": "Skull_Cat", "equip_item": "Item_Club_1215_77"})"));
    EXPECT_TRUE(d.isReviewed);
    EXPECT_EQ(d.age, 7);
    EXPECT_EQ(d.lv, 1);  // not in the file: the default
    EXPECT_EQ(d.hp, 12);
    EXPECT_EQ(d.max_hp, 150);
    EXPECT_EQ(d.xp, 40);
    EXPECT_EQ(d.bone_point, 3);
    EXPECT_EQ(d.skulls, (std::vector<std::string>{"Skull_Kong", "Skull_Cat"}));
    EXPECT_EQ(d.items, (std::vector<ItemRecord>{{"Item_Club_1215_77", 279, 280}}));
    EXPECT_EQ(d.equip_skull, "Skull_Cat");
    EXPECT_EQ(d.equip_item, "Item_Club_1215_77");
    EXPECT_EQ(d.extra, json::object());
}

TEST(GlobalData, UnknownKeysAreKeptAndWrittenBackUnchanged) {
    SaveFixture f;
    // "LV" differs from "lv" only in case. One fills the field and the other is kept as an unknown
    // key, so keys must be matched by their exact letters.
    ASSERT_TRUE(f.load_from(R"({"lv": 5, "mystery": [1, 2], "LV": {"deep": [null, 2.5, "x"]}})"));
    // Changing a field between load and save shows that the save joins the current fields with the
    // kept keys and does not copy the old file.
    f.data.userData.bone_point = 99;
    ASSERT_TRUE(f.data.save());
    const json j = f.saved();
    EXPECT_EQ(j["mystery"], json::parse("[1, 2]"));
    EXPECT_EQ(j["LV"], json::parse(R"({"deep": [null, 2.5, "x"]})"));
    EXPECT_EQ(j["lv"], 5);
    EXPECT_EQ(j["bone_point"], 99);
    EXPECT_EQ(j.size(), 13u);  // the eleven keys and the two unknown ones
}

TEST(GlobalData, UnreadableFilesStartANewGameAndAreKeptAside) {
    // The texts cover an empty file, whole values that are not objects, a cut-off record, bytes
    // that are not UTF-8, and content before or after a record. Those with a NUL byte pass their
    // length: without it the string would end at the NUL, and {"lv":5}\0more, 13 bytes, would
    // shrink to the valid 8-byte record and test nothing.
    for (const std::string& text :
         {std::string(""), std::string("[1, 2]"), std::string("42"), std::string("\"text\""),
          std::string("{\"lv\": 5"), std::string("{\"lv\": 5} {}"), std::string("\xff\xfe{}"),
          std::string("{\"a\": \"\xc3\"}"),
          // A whole record and more: all of it is the player's, none of it may be dropped.
          std::string("{\"lv\":5}\0more", 13), std::string("{\"lv\":5}\0", 9),
          std::string("{\"lv\":5}\n\0\n", 11), std::string("{\"lv\":5}x"),
          std::string("{\"lv\":5}\xff"), std::string("\0{\"lv\":5}", 9)}) {
        SCOPED_TRACE("file: " + text);
        SaveFixture f;
        f.data.userData.lv = 33;
        EXPECT_FALSE(f.load_from(text));
        EXPECT_EQ(f.data.userData, UserData{});
        // The only copy of the player's file is not destroyed by the next save.
        EXPECT_EQ(f.dir.read(GlobalData::kCorruptFileName), text);
        EXPECT_TRUE(f.log.contains("Kept the unreadable save file as"));
        ASSERT_TRUE(f.data.save());
        EXPECT_EQ(f.saved()["lv"], 1);
        EXPECT_EQ(f.dir.read(GlobalData::kCorruptFileName), text);
    }
}

TEST(GlobalData, WhitespaceAfterTheRecordIsFine) {
    SaveFixture f;
    // Space, tab, carriage return and newline may follow the closing brace. The test above shows
    // the contrast: a NUL or a letter in the same place makes the file unreadable.
    ASSERT_TRUE(f.load_from("{\"lv\": 5} \n\t\r\n\n"));
    EXPECT_EQ(f.data.userData.lv, 5);
    EXPECT_TRUE(f.log.lines().empty());
}

// Refused by its size alone, before it is read (these files are sparse: no byte is written),
// and kept aside whole.
TEST(GlobalData, AFileLargerThanTheLimitIsUnreadableAndKeptAside) {
    // The first size is one byte over the limit. The second is 3221225472 bytes, more than a
    // signed 32-bit number can hold. The 3 is given the wide type before the shift, because 3 <<
    // 30 does not fit in a 32-bit int.
    for (const std::uintmax_t size : {GlobalData::kMaxFileBytes + 1, std::uintmax_t{3} << 30}) {
        SCOPED_TRACE(size);
        SaveFixture f;
        const std::string record = R"({"lv": 5})";
        f.dir.write(GlobalData::kFileName, record);
        // Growing the file fills it with zero bytes after the valid record. Such content would be
        // refused anyway for its NULs, so the log line with both sizes, checked below, is what
        // proves that the size rule refused it.
        std::filesystem::resize_file(f.dir.path() / GlobalData::kFileName, size);
        f.data.userData.lv = 33;
        f.data.load();
        EXPECT_TRUE(f.has_error_line("Corrupted data"));
        EXPECT_TRUE(f.log.contains(std::string(GlobalData::kFileName) + " is " +
                                   std::to_string(size) + " bytes, more than the " +
                                   std::to_string(GlobalData::kMaxFileBytes)));
        EXPECT_EQ(f.data.userData, UserData{});
        // Compares the size and not the content, which would mean reading 3 GiB back.
        EXPECT_EQ(std::filesystem::file_size(f.dir.path() / GlobalData::kCorruptFileName), size);
        ASSERT_TRUE(f.data.save());
        EXPECT_EQ(f.saved()["lv"], 1);
    }
}

TEST(GlobalData, AnOlderCorruptCopyIsReplaced) {
    SaveFixture f;
    f.dir.write(GlobalData::kCorruptFileName, "old");
    // A plain file under the corrupt name gives way to the newer one. The next test covers a name
    // that cannot be replaced.
    EXPECT_FALSE(f.load_from("[3]"));
    EXPECT_EQ(f.dir.read(GlobalData::kCorruptFileName), "[3]");
}

TEST(GlobalData, AnUnreadableFileIsKeptUnderAFreeNameWhenTheCorruptNameCannotBeReplaced) {
    SaveFixture f;
    const std::string corrupt = GlobalData::kCorruptFileName;
    // A directory with something in it holds the corrupt name, so the file cannot be moved there
    // and a numbered name has to be found.
    std::filesystem::create_directories(f.dir.path() / corrupt / "inside");
    // The numbered names are not reused: with .1 taken the file must go to .2, and the earlier
    // copy must stay as it was.
    f.dir.write(corrupt + ".1", "kept before");
    EXPECT_FALSE(f.load_from("[3]"));
    EXPECT_TRUE(f.log.contains("Kept the unreadable save file as " +
                               (f.dir.path() / (corrupt + ".2")).string()));
    ASSERT_TRUE(f.data.save());
    EXPECT_EQ(f.dir.read(corrupt + ".2"), "[3]");
    EXPECT_EQ(f.dir.read(corrupt + ".1"), "kept before");
    EXPECT_EQ(f.saved()["lv"], 1);
}

// Every name to keep it under is taken: the unreadable file stays, and nothing is saved over
// it until it can go aside, is moved by hand, or the player resets.
TEST(GlobalData, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    // The three ways out of the blocked state, each tried on a fresh fixture because each one ends
    // it.
    enum class Then { MakeRoom, MoveByHand, Reset };
    for (Then then : {Then::MakeRoom, Then::MoveByHand, Then::Reset}) {
        SCOPED_TRACE(static_cast<int>(then));
        SaveFixture f;
        const std::string corrupt = GlobalData::kCorruptFileName;
        std::filesystem::create_directories(f.dir.path() / corrupt / "inside");
        // Takes the names .1 up to and including .kMaxAsideNumber, so no free one is left. The
        // MakeRoom case frees .7 and therefore needs that constant to be at least 7.
        for (int i = 1; i <= platform::Storage::kMaxAsideNumber; ++i)
            std::filesystem::create_directory(f.dir.path() / (corrupt + "." + std::to_string(i)));
        EXPECT_FALSE(f.load_from("[3]"));
        EXPECT_TRUE(f.log.contains("Could not keep the unreadable save file aside"));
        f.data.userData.bone_point = 50;
        EXPECT_FALSE(f.data.save());
        EXPECT_FALSE(f.data.save());
        // The load has already reported the problem once. The two refused saves return false but
        // do not repeat the line.
        EXPECT_EQ(f.log.count("Could not keep the unreadable save file aside"), 1u);
        EXPECT_EQ(f.dir.read(GlobalData::kFileName), "[3]");

        switch (then) {
            case Then::MakeRoom:
                // No load follows here: save() itself has to try again to move the file aside, and
                // only then write the new record under the usual name.
                std::filesystem::remove(f.dir.path() / (corrupt + ".7"));
                ASSERT_TRUE(f.data.save());
                EXPECT_EQ(f.dir.read(corrupt + ".7"), "[3]");
                EXPECT_EQ(f.saved()["bone_point"], 50);
                break;
            case Then::MoveByHand:
                // With nothing left under the usual name there is no file to protect, so the save
                // may go ahead although all the aside names are still taken.
                std::filesystem::rename(f.dir.path() / GlobalData::kFileName,
                                        f.dir.path() / "mine.json");
                ASSERT_TRUE(f.data.save());
                EXPECT_EQ(f.dir.read("mine.json"), "[3]");
                EXPECT_EQ(f.saved()["bone_point"], 50);
                break;
            case Then::Reset:
                // The aside names are still taken here, so the reset really does write over the
                // unreadable file. The 10 bones below are the default of a new game, not the 50
                // set above.
                ASSERT_TRUE(f.data.reset());
                EXPECT_TRUE(f.log.contains("the new game is saved over the unreadable save file"));
                EXPECT_EQ(f.saved()["bone_point"], 10);
                f.data.userData.bone_point = 11;
                ASSERT_TRUE(f.data.save());  // saving goes on as usual
                EXPECT_EQ(f.saved()["bone_point"], 11);
                break;
        }
    }
}

TEST(GlobalData, NestingBeyondTheLimitIsCorruptedData) {
    SaveFixture f;
    // The record is one level; 63 more fit.
    EXPECT_TRUE(f.load_from("{\"deep\": " + nested_arrays(63) + "}"));
    // The saved text must itself load again, so writing may not add a level: a record at the limit
    // of 64 would otherwise be refused on the next start.
    ASSERT_TRUE(f.data.save());
    EXPECT_TRUE(f.load_from(f.dir.read(GlobalData::kFileName)));
    EXPECT_FALSE(f.load_from("{\"deep\": " + nested_arrays(64) + "}"));
    // Besides being refused, the file must not be used in part: the level 9 behind the deep value
    // is ignored and the record ends at the default 1.
    EXPECT_FALSE(f.load_from("{\"deep\": " + nested_arrays(100000) + ", \"lv\": 9}"));
    EXPECT_EQ(f.data.userData.lv, 1);
    EXPECT_TRUE(f.log.contains("nested deeper than 64"));
    // Brackets inside texts are not nesting, escaped quotes included.
    EXPECT_TRUE(f.load_from("{\"note\": \"\\\"" + std::string(200, '[') + "\", \"lv\": 4}"));
    // Level 4 shows that reading went on past the text. Had the escaped quote been taken for its
    // end, the 200 brackets would have counted as nesting and broken the limit of 64.
    EXPECT_EQ(f.data.userData.lv, 4);
}

TEST(GlobalData, WrongKindsAndHugeNumbersFollowTheRules) {
    struct Case {
        std::string file;
        // A pointer to the member, so that one loop can check a different field in each case.
        std::int64_t UserData::*field;
        std::int64_t expected;
        const char* logged_key;  // null: no log line
    };
    // Numbers beyond the range stop at its ends: 9.3e18 is above 9223372036854775807 and gives
    // kMax. Fractions go to the nearest whole number, halves away from zero: 1.5 gives 2, 2.4
    // gives 2, -2.5 gives -3. None of this is logged, and no game limit is applied, so level 150
    // and negative health are kept. Texts, booleans, null and lists are not converted, not even
    // "5": the field takes its default and one line names the key.
    const Case cases[] = {
        {R"({"bone_point": 1e400})", &UserData::bone_point, kMax, nullptr},
        {R"({"bone_point": -1e400})", &UserData::bone_point, kMin, nullptr},
        {R"({"bone_point": 1e-400})", &UserData::bone_point, 0, nullptr},
        {R"({"xp": 18446744073709551616})", &UserData::xp, kMax, nullptr},
        {R"({"xp": 18446744073709551615})", &UserData::xp, kMax, nullptr},
        {R"({"xp": -9223372036854775809})", &UserData::xp, kMin, nullptr},
        {R"({"xp": 9223372036854775807})", &UserData::xp, kMax, nullptr},
        {R"({"xp": 9.3e18})", &UserData::xp, kMax, nullptr},
        {R"({"age": 3000000000})", &UserData::age, 3000000000, nullptr},
        {R"({"age": )" + std::string(400, '9') + "}", &UserData::age, kMax, nullptr},
        {R"({"lv": 1.5})", &UserData::lv, 2, nullptr},
        {R"({"lv": 2.4})", &UserData::lv, 2, nullptr},
        {R"({"lv": 10.0})", &UserData::lv, 10, nullptr},
        {R"({"lv": 150})", &UserData::lv, 150, nullptr},
        {R"({"hp": -2.5})", &UserData::hp, -3, nullptr},
        {R"({"lv": "5"})", &UserData::lv, 1, "'lv'"},
        {R"({"bone_point": true})", &UserData::bone_point, 10, "'bone_point'"},
        {R"({"max_hp": null})", &UserData::max_hp, 100, "'max_hp'"},
        {R"({"hp": [40]})", &UserData::hp, 100, "'hp'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SaveFixture f;
        ASSERT_TRUE(f.load_from(c.file));
        EXPECT_EQ(f.data.userData.*c.field, c.expected);
        if (c.logged_key) {
            ASSERT_EQ(f.log.lines().size(), 1u);
            EXPECT_NE(f.log.lines()[0].text.find(c.logged_key), std::string::npos);
        } else {
            EXPECT_TRUE(f.log.lines().empty());
        }
        // Whatever was read, it is written back as a whole number and read back the same.
        ASSERT_TRUE(f.data.save());
        // A copy, because the load below fills the same record again.
        const UserData first = f.data.userData;
        ASSERT_TRUE(f.load_from(f.dir.read(GlobalData::kFileName)));
        EXPECT_EQ(f.data.userData, first);
    }
}

TEST(GlobalData, WrongKindsOfTextsListsAndEntries) {
    SaveFixture f;
    // An entry of a list is kept or dropped whole. Among the items only the first survives, with
    // its 3.0 read as 3. The others are a bare number, a name that is no text, an hp that is a
    // text, an entry without max_hp, and a list.
    ASSERT_TRUE(f.load_from(R"({"equip_item": [1], "equip_skull": 3, "isReviewed": 1,
        "skulls": ["Skull_Kong", 3, null, "Skull_Sun"],
        "items": [{"name": "Item_Club_1_2", "hp": 3.0, "max_hp": 280}, 5, {"name": 7, "hp": 1, "max_hp": 1},
                  {"name": "x", "hp": "1", "max_hp": 1}, {"name": "y", "hp": 1}, []]})"));
    const UserData& d = f.data.userData;
    EXPECT_EQ(d.equip_item, "");
    EXPECT_EQ(d.equip_skull, "");
    // The number 1 is not taken for true.
    EXPECT_FALSE(d.isReviewed);
    EXPECT_EQ(d.skulls, (std::vector<std::string>{"Skull_Kong", "Skull_Sun"}));
    EXPECT_EQ(d.items, (std::vector<ItemRecord>{{"Item_Club_1_2", 3, 280}}));
    EXPECT_TRUE(f.log.contains("'equip_item'"));
    EXPECT_TRUE(f.log.contains("'equip_skull'"));
    EXPECT_TRUE(f.log.contains("'isReviewed'"));
    EXPECT_TRUE(f.log.contains("dropped 2 entries of 'skulls'"));
    EXPECT_TRUE(f.log.contains("dropped 5 entries of 'items'"));
    // Three lines for the single keys and one for each list: dropped entries are counted in one
    // line, not logged one by one.
    EXPECT_EQ(f.log.lines().size(), 5u);

    // When the list itself is of the wrong kind it becomes empty. The entries of the load before
    // must not remain.
    ASSERT_TRUE(f.load_from(R"({"skulls": "Skull_Kong", "items": {"name": "Item_Club"}})"));
    EXPECT_TRUE(f.data.userData.skulls.empty());
    EXPECT_TRUE(f.data.userData.items.empty());
    EXPECT_EQ(f.log.lines().size(), 2u);
}

TEST(GlobalData, SaveWritesTheWholeRecordAndALaterLoadReadsItBack) {
    SaveFixture f;
    UserData& d = f.data.userData;
    d.isReviewed = true;
    d.lv = 42;
    // The largest value shows that whole numbers do not pass through a double on the way, which
    // would round 9223372036854775807 up by one.
    d.bone_point = kMax;
    d.skulls = {"Skull_Kong"};
    d.items = {{"Item_Rifle_1200_5", 1900, 1900}, {"Item_Knife_959_0", 1, 240}};
    d.equip_item = "Item_Knife_959_0";
    d.extra["mystery"] = "kept";
    ASSERT_TRUE(f.data.save());
    // d refers to the live record, so the comparison further down needs a copy.
    const UserData before = d;
    const json j = f.saved();
    EXPECT_EQ(j["items"][1],
              json::parse(R"({"name": "Item_Knife_959_0", "hp": 1, "max_hp": 240})"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left

    // A second object over the same storage can have these values only from the file.
    GlobalData again(f.storage, f.log);
    again.load();
    EXPECT_EQ(again.userData, before);
}

TEST(GlobalData, ResetKeepsTheReviewAndUnknownKeysAndSavesAtOnce) {
    SaveFixture f;
    ASSERT_TRUE(f.load_from(R"({"isReviewed": true, "lv": 30, "age": 900, "hp": 4, "xp": 77,
        "bone_point": 500, "skulls": ["Skull_Kong"], "items": [{"name": "Item_Axe_1_1", "hp": 2, "max_hp": 320}],
        "equip_skull": "Skull_Kong", "equip_item": "Item_Axe_1_1", "mystery": {"a": 1}})"));
    // Of all that was loaded, only isReviewed and the unknown key may remain. The expected record
    // below is therefore a new one with just those two set.
    ASSERT_TRUE(f.data.reset());
    UserData expected;
    expected.isReviewed = true;
    // The nested braces make the object {"a": 1}: a list of pairs that start with a text is taken
    // as keys and values.
    expected.extra["mystery"] = {{"a", 1}};
    EXPECT_EQ(f.data.userData, expected);
    const json j = f.saved();
    EXPECT_EQ(j["isReviewed"], true);
    EXPECT_EQ(j["bone_point"], 10);
    EXPECT_EQ(j["lv"], 1);
    EXPECT_EQ(j["skulls"], json::array());
    EXPECT_EQ(j["items"], json::array());
    EXPECT_EQ(j["mystery"], json::parse(R"({"a": 1})"));

    // Nothing is saved between the reset and this load, so the reset must have written the file
    // itself.
    GlobalData restarted(f.storage, f.log);
    restarted.load();
    EXPECT_EQ(restarted.userData, expected);
}

TEST(GlobalData, AFailedSaveIsReportedAndLeavesTheOldFileIntact) {
    SaveFixture f;
    const std::string old = R"({"lv": 7})";
    ASSERT_TRUE(f.load_from(old));
    f.data.userData.lv = 8;
    f.log.clear();
    {
        // The write stops part-way, for any user, root included.
        bonewild::testing::FileSizeLimit limit(8);
        // Both ways of writing are tried while the limit holds. The block ends it before the file
        // is checked.
        EXPECT_FALSE(f.data.save());
        EXPECT_FALSE(f.data.reset());
    }
    EXPECT_TRUE(f.log.contains("could not be saved"));
    EXPECT_EQ(f.dir.read(GlobalData::kFileName), old);
}

// The end of a run writes only a record that changed since its file last held it: a run that
// changed nothing leaves the file byte for byte (and makes none), a failed write is tried
// again at the next chance.
TEST(GlobalData, SaveIfChangedWritesOnlyWhatChangedSinceTheLastSave) {
    SaveFixture f;
    f.data.load();  // no file: a new game
    // True means that nothing is left unsaved, not that something was written. The missing file
    // below proves that no write took place.
    EXPECT_TRUE(f.data.save_if_changed());
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / GlobalData::kFileName));

    // The missing space in [1,2] and the absent keys make any rewrite visible, since the game
    // would write all its keys. Comparing the text byte for byte then shows that the file was left
    // alone.
    const std::string file = R"({"lv": 5, "mystery": [1,2]})";  // not as the game writes it
    ASSERT_TRUE(f.load_from(file));
    EXPECT_FALSE(f.data.changed_since_save());
    EXPECT_TRUE(f.data.save_if_changed());
    EXPECT_EQ(f.data.writes(), 0u);
    EXPECT_EQ(f.dir.read(GlobalData::kFileName), file);

    f.data.userData.bone_point = 3;
    EXPECT_TRUE(f.data.changed_since_save());
    {
        bonewild::testing::FileSizeLimit limit(8);
        EXPECT_FALSE(f.data.save_if_changed());
    }
    EXPECT_TRUE(f.log.contains("could not be saved"));
    EXPECT_EQ(f.dir.read(GlobalData::kFileName), file);
    EXPECT_TRUE(f.data.changed_since_save()) << "a failed write saved nothing";
    EXPECT_TRUE(f.data.save_if_changed());
    // The failed attempt is not counted as a write, and the retry needs no further change to the
    // record.
    EXPECT_EQ(f.data.writes(), 1u);
    EXPECT_EQ(f.saved()["bone_point"], 3);
    EXPECT_EQ(f.saved()["mystery"], json::parse("[1, 2]"));
    EXPECT_TRUE(f.data.save_if_changed());
    EXPECT_EQ(f.data.writes(), 1u) << "written once";

    // A save moment counts as a save: nothing is left to write after it.
    f.data.userData.lv = 6;
    ASSERT_TRUE(f.data.save());
    EXPECT_TRUE(f.data.save_if_changed());
    // The count rises by one for save() and not at all for the call after it.
    EXPECT_EQ(f.data.writes(), 2u);
}
