// The runtime's services: random generators, clock, storage, translation, options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/options.h"
#include "platform/core/random.h"
#include "platform/core/storage.h"
#include "platform/core/translation.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

// Drives the random generators, game clock, storage, translation table and option parser directly,
// with no screen running. Most storage tests build a Storage on a fresh TempDir and compare what a
// call returns with what it logs or leaves in why, and with the names then lying in the folder.
// The log is set to capture before the object under test is built, so lines written by a
// constructor can be checked too. The option tests need no disk: they hand parse_options a list of
// words and read the optional result or the error text.
TEST(Random, RangesIncludeBothEnds) {
    RandomService rs(7);
    Rng r = rs.make_generator();
    std::set<std::int64_t> seen;
    // If the three values come up about equally, 2000 draws practically cannot miss one, so a
    // smaller set means an end of the range is left out. The fixed seed makes the outcome repeat.
    for (int i = 0; i < 2000; ++i) {
        auto v = r.randi_range(0, 2);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(r.randi_range(5, 5), 5);
    EXPECT_EQ(r.randi_range(3, 1) >= 1, true);  // reversed bounds are taken as 1..3
    for (int i = 0; i < 1000; ++i) {
        double d = r.randf_range(-30, 30);
        ASSERT_GE(d, -30);
        ASSERT_LE(d, 30);
    }
}

// A generator's numbers depend on the service's seed and on its place in the order of
// make_generator calls: a1 matches b1 and a2 matches b2, but a1 and a2 differ. An extra
// make_generator call ahead of others therefore changes what the later ones draw in a seeded run.
TEST(Random, SeededGeneratorsRepeatByCreationOrder) {
    RandomService a(42), b(42), c(43);
    Rng a1 = a.make_generator(), a2 = a.make_generator();
    Rng b1 = b.make_generator(), b2 = b.make_generator();
    Rng c1 = c.make_generator();
    std::vector<std::int64_t> va1, va2, vb1, vb2, vc1;
    for (int i = 0; i < 20; ++i) {
        va1.push_back(a1.randi_range(0, 1000000));
        va2.push_back(a2.randi_range(0, 1000000));
        vb1.push_back(b1.randi_range(0, 1000000));
        vb2.push_back(b2.randi_range(0, 1000000));
        vc1.push_back(c1.randi_range(0, 1000000));
    }
    EXPECT_EQ(va1, vb1);
    EXPECT_EQ(va2, vb2);
    EXPECT_NE(va1, va2);
    EXPECT_NE(va1, vc1);
    EXPECT_FALSE(RandomService().seeded());
}

TEST(Clock, GameClockStartsWhereToldAndAdvancesWithGameTime) {
    GameClock c({23, 59, 58});
    // The clock must keep the fraction between calls: 23:59:58 plus 1.5 is 23:59:59.5, which reads
    // 59, and 0.5 more makes exactly midnight. Dropping the half second would leave it at
    // 23:59:59. Both steps are exact in binary, so no rounding blurs the edge.
    c.advance(1.5);
    EXPECT_EQ(c.now().second, 59);
    c.advance(0.5);
    auto t = c.now();
    EXPECT_EQ(t.hour, 0);  // wraps at midnight
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
}

TEST(Clock, SeededContextUsesTheGameClock) {
    TempDir d;
    auto o = bonewild::testing::test_options(d.path());
    o.clock = ClockTime{9, 5, 7};
    Context ctx(o);
    // Stepping the context must move its clock along: 9:05:07 becomes 9:05:08. The time of day on
    // the machine would match only by chance.
    ctx.step_seconds(1.0);
    EXPECT_EQ(ctx.clock().now().second, 8);
    EXPECT_EQ(ctx.clock().now().minute, 5);
}

namespace {

// Lists files, folders and links alike, by name and without descending. A set is returned because
// directory iteration has no fixed order, and a leftover temporary file shows up as an extra name.
std::set<std::string> names_in(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

}  // namespace

// An absolute first argument wins and gains /bonewild; otherwise an absolute home directory gains
// /.local/share/bonewild. Null, empty and relative values all count as not given, and with neither
// usable the result is an empty path.
TEST(Storage, DataDirectoryResolution) {
    EXPECT_EQ(Storage::default_dir("/x/data", "/home/u"),
              std::filesystem::path("/x/data/bonewild"));
    EXPECT_EQ(Storage::default_dir(nullptr, "/home/u"),
              std::filesystem::path("/home/u/.local/share/bonewild"));
    EXPECT_EQ(Storage::default_dir("", "/home/u"),
              std::filesystem::path("/home/u/.local/share/bonewild"));
    EXPECT_EQ(Storage::default_dir("relative", "/home/u"),
              std::filesystem::path("/home/u/.local/share/bonewild"));
    // Nothing absolute to go by: no data directory, never the working directory.
    EXPECT_EQ(Storage::default_dir(nullptr, nullptr), std::filesystem::path());
    EXPECT_EQ(Storage::default_dir("relative", ""), std::filesystem::path());
    EXPECT_EQ(Storage::default_dir(nullptr, "home/u"), std::filesystem::path());
    Options o;
    o.data_dir = "/given";
    // A directory named in the options is used as it stands, with no bonewild folder added, unlike
    // the defaults above.
    EXPECT_EQ(Context::resolve_data_dir(o), std::filesystem::path("/given"));
    // A relative one the user gives is taken from where the program started.
    o.data_dir = "saves/mine";
    EXPECT_EQ(Context::resolve_data_dir(o), std::filesystem::current_path() / "saves/mine");
}

TEST(Storage, WithoutADataDirectoryNothingIsReadOrWrittenAndStartUpSaysSo) {
    for (const char* dir : {"", "relative/bonewild"}) {
        SCOPED_TRACE(std::string("dir: ") + dir);
        Log log;
        log.capture(true);
        Storage s(dir, log);
        // The count is taken before any write is tried, because the failed write below logs a line
        // of its own.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(*dir ? "is not an absolute path; nothing will be saved"
                                      : "No data directory"));
        EXPECT_FALSE(s.has_dir());
        EXPECT_FALSE(s.write_atomic("bonewild-storage-test.json", "x"));
        EXPECT_TRUE(log.contains("Cannot write bonewild-storage-test.json: there is no data"));
        EXPECT_FALSE(s.exists("bonewild-storage-test.json"));
        EXPECT_FALSE(s.read("bonewild-storage-test.json"));
        std::string why;
        EXPECT_FALSE(s.move_aside("bonewild-storage-test.json", "aside", why));
        // Nothing was put in the working directory.
        EXPECT_FALSE(std::filesystem::exists("bonewild-storage-test.json"));
        EXPECT_FALSE(std::filesystem::exists("relative"));
    }
}

TEST(Storage, ADataDirectoryInTheWayOfAFileIsAProblemAMissingOneIsNot) {
    TempDir d;
    d.write("file", "x");
    const auto problem = [](const std::filesystem::path& p) {
        return Storage::dir_problem(p).value_or("");
    };
    EXPECT_EQ(problem(d.path() / "file"), d.file("file") + " is not a directory");
    // The path asked for lies below a plain file, so the message must name that file, the part
    // actually in the way, and not only the missing sub.
    EXPECT_NE(problem(d.path() / "file" / "sub")
                  .find(" cannot be created: " + d.file("file") + " is not a directory"),
              std::string::npos);
    EXPECT_EQ(problem(d.path()), "");
    // Two missing levels below an existing directory are no problem, since they can still be
    // created.
    EXPECT_EQ(problem(d.path() / "missing" / "bonewild"), "");
    EXPECT_EQ(problem("relative-and-missing"), "");
}

TEST(Storage, CreatesTheDirectoryWritesAndReadsWholeFiles) {
    TempDir d;
    Log log;
    log.capture(true);
    Storage s(d.path() / "nested" / "bonewild", log);
    EXPECT_TRUE(std::filesystem::is_directory(s.dir()));
    EXPECT_FALSE(s.exists("game-data.json"));
    EXPECT_FALSE(s.read("game-data.json"));
    // The length is given because the text holds a zero byte: eight characters of JSON, the zero
    // and an x make 10. Built from the literal alone, the string would end at the zero and the
    // check for binary content would be lost.
    ASSERT_TRUE(s.write_atomic("game-data.json", std::string("{\"lv\":5}\0x", 10)));
    EXPECT_EQ(*s.read("game-data.json"), std::string("{\"lv\":5}\0x", 10));
    EXPECT_EQ(names_in(s.dir()), std::set<std::string>{"game-data.json"});  // no temporary
    // Names are plain file names: nothing escapes the data directory.
    EXPECT_FALSE(s.write_atomic("../escape.json", "x"));
    EXPECT_FALSE(s.write_atomic("", "x"));
    // From nested/bonewild, the refused name ../escape.json would have landed here.
    EXPECT_FALSE(std::filesystem::exists(d.path() / "nested" / "escape.json"));
}

// A limit is checked before reading: a file at it is read, one byte more is refused unread;
// a FIFO in a file's place is refused at once rather than waited on.
TEST(Storage, AReadWithALimitRefusesLargerFilesAndOddKindsOfFile) {
    TempDir d;
    Log log;
    log.capture(true);
    Storage s(d.path(), log);
    std::string why;
    d.write("ten.txt", "0123456789");
    EXPECT_EQ(s.read("ten.txt", 10, why).value_or("(none)"), "0123456789");
    EXPECT_FALSE(s.read("ten.txt", 9, why));
    EXPECT_EQ(why, "is 10 bytes, more than the 9 a file here may hold");
    ASSERT_EQ(::mkfifo(s.path_of("pipe").c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. If the
    // kind of file were not checked first, this test would hang instead of failing.
    EXPECT_FALSE(s.read("pipe", 10, why));
    EXPECT_EQ(why, "is not a regular file");
    EXPECT_FALSE(s.read("missing", 10, why));
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

TEST(Storage, TheTemporaryFileIsAlwaysNewAndStrayOnesAreRemoved) {
    TempDir d, outside;
    outside.write("target.txt", "not the game's");
    Log log;
    log.capture(true);
    Storage s(d.path(), log);
    // A link where the temporary file used to go, and what crashed writes left behind.
    std::filesystem::create_symlink(outside.path() / "target.txt", s.path_of("game-data.json.tmp"));
    d.write("game-data.json.tmp.Xq3ZbA", "half a rec");
    // This link points at nothing, so a check that follows links would report it as absent.
    // Cleaning up has to remove the link itself.
    std::filesystem::create_symlink(outside.path() / "gone", s.path_of("game-data.json.tmp.k0Lx"));
    d.write("other.json.tmp.a1b2c3", "another file's");  // not this name's
    ASSERT_TRUE(s.write_atomic("game-data.json", "{\"lv\": 5}"));

    EXPECT_EQ(outside.read("target.txt"), "not the game's");
    // symlink_status looks at the name itself, where status would follow a link and report its
    // target as a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(s.path_of("game-data.json")).type(),
              std::filesystem::file_type::regular);
    EXPECT_EQ(*s.read("game-data.json"), "{\"lv\": 5}");
    EXPECT_EQ(names_in(d.path()),
              (std::set<std::string>{"game-data.json", "other.json.tmp.a1b2c3"}));
    // A write through the dangling link would have created gone in this folder, so the name must
    // still be missing.
    EXPECT_EQ(names_in(outside.path()), std::set<std::string>{"target.txt"});

    // A folder in the old temporary name is not the game's to remove, nor in its way.
    std::filesystem::create_directory(s.path_of("game-data.json.tmp"));
    ASSERT_TRUE(s.write_atomic("game-data.json", "{\"lv\": 6}"));
    EXPECT_EQ(*s.read("game-data.json"), "{\"lv\": 6}");
    EXPECT_TRUE(std::filesystem::is_directory(s.path_of("game-data.json.tmp")));
}

TEST(Storage, FailedWriteReportsFailureAndLeavesTheOldFile) {
    TempDir d;
    Log log;
    log.capture(true);
    Storage s(d.path(), log);
    ASSERT_TRUE(s.write_atomic("game-data.json", "old"));
    {
        // The write stops part-way, for any user, root included.
        bonewild::testing::FileSizeLimit limit(4);
        EXPECT_FALSE(s.write_atomic("game-data.json", "new and longer"));
    }
    EXPECT_EQ(*s.read("game-data.json"), "old");
    EXPECT_TRUE(log.contains("Cannot write"));
    EXPECT_EQ(names_in(d.path()), std::set<std::string>{"game-data.json"});  // no temporary
}

TEST(Storage, MovingAsideReplacesTheOlderCopyOrTakesAFreeNumberedName) {
    TempDir d;
    Log log;
    log.capture(true);
    Storage s(d.path(), log);
    std::string why;
    d.write("f", "first");
    d.write("f.old", "older");
    EXPECT_EQ(s.move_aside("f", "f.old", why), "f.old");
    EXPECT_EQ(d.read("f.old"), "first");
    // A name that cannot be replaced (a folder with something in it) is passed over, and so is
    // a numbered name that is taken.
    std::filesystem::remove(s.path_of("f.old"));
    std::filesystem::create_directories(s.path_of("f.old") / "inside");
    d.write("f.old.1", "kept before");
    d.write("f", "second");
    // The plain name is blocked by the folder and f.old.1 by a file, so the search goes on to 2.
    // The return value is the only way the caller learns which name was used.
    EXPECT_EQ(s.move_aside("f", "f.old", why), "f.old.2");
    EXPECT_EQ(d.read("f.old.2"), "second");
    EXPECT_EQ(d.read("f.old.1"), "kept before");
    EXPECT_FALSE(s.exists("f"));
    // Every name taken: the file stays where it is, and why is said.
    for (int i = 3; i <= Storage::kMaxAsideNumber; ++i)
        std::filesystem::create_directory(s.path_of("f.old." + std::to_string(i)));
    d.write("f", "third");
    // f.old, f.old.1 and f.old.2 are taken by the steps above, which is why the loop starts at 3.
    // Changing those steps means changing its start too, or a free name is left.
    EXPECT_FALSE(s.move_aside("f", "f.old", why));
    EXPECT_EQ(d.read("f"), "third");
    EXPECT_NE(why.find("are taken"), std::string::npos) << why;
    EXPECT_FALSE(s.move_aside("missing", "f.gone", why));
    EXPECT_FALSE(s.move_aside("f", "../f", why));
}

TEST(Storage, UnwritableDirectoryReportsFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere; covered by the test above";
    TempDir d;
    Log log;
    log.capture(true);
    Storage s(d.path(), log);
    ASSERT_TRUE(s.write_atomic("game-data.json", "old"));
    ::chmod(d.path().c_str(), 0500);
    // Mode 0500 allows listing and reading but not creating a file. This is an EXPECT, not an
    // ASSERT, so that a failure still reaches the chmod that restores the folder.
    EXPECT_FALSE(s.write_atomic("game-data.json", "new"));
    ::chmod(d.path().c_str(), 0700);
    EXPECT_EQ(*s.read("game-data.json"), "old");
}

TEST(Translation, FallsBackToEnglishThenToTheKeyAndLogsAMissingKeyOnce) {
    Log log;
    log.capture(true);
    Translation t(log);
    // The rows cover a quoted comma, doubled quotes and a line break inside quotes. The last two
    // leave the es column empty, which must count as no translation and not as an empty text.
    ASSERT_TRUE(
        t.load_csv("key,en,es\n"
                   "OPTION_CONFIRM_CANCEL,Cancel,Cancelar\n"
                   "POPUP_GATE_DESC,\"Go home, now?\",\n"
                   "HOME_QUOTE,\"Say \"\"hi\"\"\nthen go\",\n"));
    t.set_language("es");
    EXPECT_EQ(t.tr("OPTION_CONFIRM_CANCEL"), "Cancelar");
    EXPECT_EQ(t.tr("POPUP_GATE_DESC"), "Go home, now?");  // no Spanish text: English
    EXPECT_EQ(t.tr("HOME_QUOTE"), "Say \"hi\"\nthen go");
    t.set_language("fr");
    // The table has no fr column at all, so the whole language falls back to English.
    EXPECT_EQ(t.tr("OPTION_CONFIRM_CANCEL"), "Cancel");
    EXPECT_EQ(t.tr("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(t.tr("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(log.count("Missing translation key NO_SUCH_KEY"), 1u);
}

TEST(Translation, MalformedTablesAreRejectedWithALogLine) {
    Log log;
    log.capture(true);
    Translation t(log);
    // The first header cell must be key, so a table headed id is refused even though its rows are
    // well formed.
    EXPECT_FALSE(t.load_csv("id,en\nA,b\n", "bad.csv"));
    EXPECT_FALSE(t.load_csv("key,en\nA,\"unterminated\n", "bad.csv"));
    EXPECT_TRUE(log.contains("bad.csv"));
}

TEST(Translation, LanguageFromLocale) {
    // Only the part before the underscore or dot counts. C, POSIX and an empty locale name no
    // language and give English.
    EXPECT_EQ(Translation::language_from_locale("es_ES.UTF-8"), "es");
    EXPECT_EQ(Translation::language_from_locale("de"), "de");
    EXPECT_EQ(Translation::language_from_locale("C.UTF-8"), "en");
    EXPECT_EQ(Translation::language_from_locale("POSIX"), "en");
    EXPECT_EQ(Translation::language_from_locale(""), "en");
}

TEST(Options, ParsesAndRejects) {
    std::string err;
    auto o = parse_options({"--headless", "--frames", "10", "--seed", "7", "--scene", "Option",
                            "--platform", "Android", "--clock", "09:05:07", "--data-dir", "/tmp/x"},
                           err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 10);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->scene, "Option");
    EXPECT_EQ(*o->platform, "Android");
    EXPECT_EQ(o->clock->minute, 5);
    // The first case spells out its type so that the loop can deduce what the list holds; bare
    // inner braces have no type of their own.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"},
                                         {"--frames", "-1"},
                                         {"--frames", "ten"},
                                         {"--clock", "25:00:00"},
                                         {"--wat"},
                                         {"--data-dir", ""}}) {
        EXPECT_FALSE(parse_options(bad, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(Options, TheEdgesOfGoodValuesAreKept) {
    std::string err;
    // The seed is the largest unsigned 64-bit number and the error code the smallest signed 32-bit
    // one. The next test refuses the values one step beyond them, so the two tests together pin
    // the exact limits.
    auto o = parse_options({"--frames", "0", "--seed", "18446744073709551615", "--clock", "9:5:7",
                            "--ads-fail", "-2147483648"},
                           err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(*o->frames, 0);
    EXPECT_EQ(*o->seed, 18446744073709551615u);
    EXPECT_EQ(o->clock->hour, 9);
    EXPECT_EQ(o->clock->second, 7);
    EXPECT_EQ(*o->ads_fail, -2147483648LL);
    o = parse_options({"--clock", "23:59:59", "--ads-fail", "2147483647", "--seed", "007"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->clock->hour, 23);
    EXPECT_EQ(*o->ads_fail, 2147483647);
    // Leading zeros are fine in a seed, whereas a clock field is held to two digits: 012:00:00 is
    // refused below.
    EXPECT_EQ(*o->seed, 7u);
}

// Every number an option takes is plain decimal digits: no trailing text, spaces, signs (bar
// an error code's minus), hexadecimal or values beyond the option's range.
TEST(Options, BadValuesAreRefusedQuotingTheValue) {
    // Each pair is parsed alone, so one bad value cannot hide another. For --frames,
    // 9223372036854775808 is one more than a signed 64-bit number holds, and -0 is refused for its
    // sign although its value is zero. An empty string counts as a bad value, even for options
    // that take free text.
    const std::pair<const char*, const char*> cases[] = {
        {"--frames", "10x"},
        {"--frames", " 10"},
        {"--frames", "+10"},
        {"--frames", "-0"},
        {"--frames", "0x10"},
        {"--frames", "1e3"},
        {"--frames", "9223372036854775808"},
        {"--frames", ""},
        {"--seed", "7junk"},
        {"--seed", "-1"},
        {"--seed", "+7"},
        {"--seed", "0x7"},
        {"--seed", "18446744073709551616"},
        {"--seed", ""},
        {"--clock", "12:00:00junk"},
        {"--clock", "12:00:00:99"},
        {"--clock", "+1:+2:+3"},
        {"--clock", "-1:00:00"},
        {"--clock", " 1:02:03"},
        {"--clock", "12:00"},
        {"--clock", "12::00"},
        {"--clock", "012:00:00"},
        {"--clock", "12:60:00"},
        {"--clock", "12:00:60"},
        {"--clock", "0x1:00:00"},
        {"--clock", ""},
        {"--ads-fail", "3x"},
        {"--ads-fail", "+3"},
        {"--ads-fail", "-"},
        {"--ads-fail", "--3"},
        {"--ads-fail", "0x3"},
        {"--ads-fail", "2147483648"},
        {"--ads-fail", "-2147483649"},
        {"--ads-fail", ""},
        {"--scene", ""},
        {"--lang", ""},
        {"--platform", ""},
        {"--script", ""},
        {"--screenshot", ""},
        {"--contact-sheet", ""},
        {"--overview", ""},
    };
    for (auto [option, value] : cases) {
        std::string err;
        EXPECT_FALSE(parse_options({option, value}, err)) << option << " " << value;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the option's name.
        EXPECT_EQ(err.rfind(std::string(option) + " needs ", 0), 0u) << err;
        // The quotes around the value make a stray space or an empty value visible, as in (not "
        // 10").
        EXPECT_NE(err.find("(not \"" + std::string(value) + "\")"), std::string::npos) << err;
    }
}
