// The data directory's lock: one holder at a time, free again when the holder goes.
#include <gtest/gtest.h>

#include "platform/core/dir_lock.h"
#include "tests/support/headless_game.h"

using bonewild::testing::TempDir;
using platform::DirLock;

// Takes one directory's lock from two DirLock objects in the same process, then tries paths that
// cannot be locked. Each take is judged by its result, Held, Busy or Unavailable, and mostly also
// by the text it leaves in why.
TEST(DirLock, OneHolderAtATimeAndFreeWhenItGoes) {
    TempDir d;
    const auto dir = d.path() / "new" / "bonewild";
    std::string why;
    auto first = std::make_unique<DirLock>();
    ASSERT_EQ(first->take(dir, why), DirLock::Result::Held) << why;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / DirLock::kFileName));
    DirLock second;
    EXPECT_EQ(second.take(dir, why), DirLock::Result::Busy);
    EXPECT_NE(why.find("another bonewild is running on the data directory " + dir.string()),
              std::string::npos)
        << why;
    // Destroying the holder is the only release used here. The lock refused before must now
    // succeed on the same object, with the Busy text gone from why.
    first.reset();
    EXPECT_EQ(second.take(dir, why), DirLock::Result::Held) << why;
    EXPECT_TRUE(why.empty());
}

TEST(DirLock, ARelativeOrUnusableDirectoryHoldsNothing) {
    TempDir d;
    std::string why;
    DirLock lock;
    EXPECT_EQ(lock.take("relative/dir", why), DirLock::Result::Unavailable);
    EXPECT_TRUE(why.empty()) << "the storage says it has no data directory";
    d.write("a-file", "x");
    EXPECT_EQ(lock.take(d.path() / "a-file", why), DirLock::Result::Unavailable);
    EXPECT_NE(why.find("cannot lock the data directory"), std::string::npos) << why;
}
