// Whole files: a write that fails says so and leaves the old file (or none), never a part;
// a read opens only regular files, so a pipe in the asset folder cannot hang the start.
#include "platform/core/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/png_file.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using bonewild::testing::TempDir;

// Everything in the folder but the files named.
std::size_t others_in(const fs::path& dir, std::size_t expected) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})) - expected;
}

TEST(WholeFile, AWriteReplacesTheFileWholeOrFailsNamingItAndLeavesNoPart) {
    TempDir d;
    d.write("old.png", "old content");
    ASSERT_FALSE(platform::write_whole_file(d.file("old.png"), "new content"));
    EXPECT_EQ(d.read("old.png"), "new content");
    ASSERT_FALSE(platform::write_whole_file(d.file("fresh.png"), "fresh"));
    EXPECT_EQ(d.read("fresh.png"), "fresh");
    EXPECT_EQ(others_in(d.path(), 2), 0u);  // no temporary file stays beside them

    d.write("a-file", "x");
    fs::create_directory(d.path() / "a-dir");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {d.file("no-such-dir/shot.png"), "No such file or directory"},
        {d.file("a-file/shot.png"), "Not a directory"},
        {d.file("a-dir"), "it is a directory"},
    };
    for (const auto& c : cases) {
        const auto problem = platform::write_whole_file(c.path, "bytes");
        ASSERT_TRUE(problem) << c.path;
        EXPECT_NE(problem->find("cannot write " + c.path + ": " + c.reason), std::string::npos)
            << *problem;
    }
    // A folder we may not write in (the superuser may write anywhere).
    if (::geteuid() != 0) {
        fs::create_directory(d.path() / "locked");
        d.write("locked/shot.png", "kept");
        fs::permissions(d.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const auto problem = platform::write_whole_file(d.file("locked/shot.png"), "new");
        fs::permissions(d.path() / "locked", fs::perms::owner_all);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find("Permission denied"), std::string::npos) << *problem;
        EXPECT_EQ(d.read("locked/shot.png"), "kept");
        EXPECT_EQ(others_in(d.path() / "locked", 1), 0u);
    }
    // A device that takes everything is written in place, not replaced.
    EXPECT_FALSE(platform::write_whole_file("/dev/null", "bytes"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(WholeFile, APngWriteReportsAFullDevice) {
    const std::uint8_t pixels[2 * 2 * 3] = {};
    const auto problem = platform::write_png_file("/dev/full", {2, 2, 3, pixels});
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("No space left on device"), std::string::npos) << *problem;
    TempDir d;
    EXPECT_FALSE(platform::write_png_file(d.file("ok.png"), {2, 2, 3, pixels}));
    EXPECT_EQ(platform::png_size(d.read("ok.png"))->width, 2);
}

TEST(WholeFile, OnlyARegularFileIsReadAndAPipeDoesNotWait) {
    TempDir d;
    d.write("ok.json", "{}");
    ASSERT_EQ(::mkfifo(d.file("pipe.json").c_str(), 0600), 0);
    fs::create_directory(d.path() / "a-dir");
    d.write("big.json", std::string(100, ' '));
    std::string problem;
    EXPECT_EQ(platform::read_regular_file(d.file("ok.json"), problem), "{}");
    struct Case {
        std::string name;
        const char* problem;
    };
    const Case cases[] = {{"pipe.json", "is not a regular file"},
                          {"a-dir", "is a directory"},
                          {"missing.json", "does not exist"},
                          {"big.json", "is too large (100 bytes, at most 99)"}};
    for (const auto& c : cases) {
        problem.clear();
        EXPECT_FALSE(platform::read_regular_file(d.file(c.name), problem, 99)) << c.name;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(WholeFile, APngHeaderGivesTheSizeItDeclares) {
    // The signature and the header chunk's length, name, width and height.
    const std::string header = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0d", 4) +
                               "IHDR" + std::string("\0\0\xea\x60\0\0\x01\x00", 8);
    const auto size = platform::png_size(header);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 60000);
    EXPECT_EQ(size->height, 256);
    EXPECT_FALSE(platform::png_size(header.substr(0, 20)));
    EXPECT_FALSE(platform::png_size("GIF89a" + header.substr(6)));
}

}  // namespace
