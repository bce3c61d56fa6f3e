#include "Platform/System/PlatformAtomicFile.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

namespace
{
class PlatformAtomicFileTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Valid()); }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempFolder m_Folder{"orrin-atomic-file"};
};
} // namespace

// A replacement leaves the new bytes under the name and nothing beside them; a new file gets the permissions asked
// for, whatever mode the name had before.
TEST_F(PlatformAtomicFileTest, ReplacesWholeAndLeavesNoTemporary)
{
    const std::string path = m_Folder.Write("f", "old contents, longer than the new");
    ASSERT_EQ(PlatformReplaceFile(path.c_str(), "new", 3, PlatformReplaceSync::Durable, 0600),
              PlatformReplaceResult::Replaced);
    EXPECT_EQ(ReadWholeFile(path), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(PlatformReplaceFile(path.c_str(), nullptr, 0, PlatformReplaceSync::AtomicOnly),
              PlatformReplaceResult::Replaced);
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_EQ(Names(), std::set<std::string>{"f"});
}

// A replacement that cannot be made changes nothing, says why, and takes its temporary with it.
TEST_F(PlatformAtomicFileTest, FailureChangesNothing)
{
    const std::string folder = m_Folder.MakeFolder("taken/inside");
    const struct
    {
        std::string path;
        int error;
    } cases[] = {
        {m_Folder / "missing/f", ENOENT},
        {m_Folder / "taken", EISDIR},
        {"", EINVAL},
    };
    for (const auto& c : cases)
    {
        errno = 0;
        EXPECT_EQ(PlatformReplaceFile(c.path.c_str(), "x", 1), PlatformReplaceResult::Failed) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(Names(), std::set<std::string>{"taken"});
}

// What killed writers left is removed at the next start: temporaries of the name in this writer's form and the
// older ones, but not a temporary a live writer holds (locked), nor other files that only look alike. The folder
// sweep takes every unheld temporary of the folder.
TEST_F(PlatformAtomicFileTest, StaleTemporariesAreRemoved)
{
    for (const char* name : {"prefs.tmp", "prefs.123-4.tmp", "prefs.0a1b2c3d4e5f.tmp", "prefs.999-1.tmp",
                             "prefs.backup.tmp", "prefs.tmpx", "prefs", "other.tmp", "prefsx.tmp"})
        m_Folder.Write(name, "x");
    // Locks belong to one open of a file, so this one stands for another process's writer.
    const int live = open((m_Folder / "prefs.999-1.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    m_Folder.MakeFolder("prefs.7-7.tmp");

    EXPECT_EQ(PlatformRemoveStaleTemporaries((m_Folder / "prefs").c_str()), 3);
    EXPECT_EQ(Names(), (std::set<std::string>{"prefs.999-1.tmp", "prefs.backup.tmp", "prefs.tmpx", "prefs",
                                              "other.tmp", "prefsx.tmp", "prefs.7-7.tmp"}));

    EXPECT_EQ(PlatformRemoveStaleTemporariesIn(m_Folder.Path().c_str()), 3);
    EXPECT_EQ(Names(), (std::set<std::string>{"prefs.999-1.tmp", "prefs.tmpx", "prefs", "prefs.7-7.tmp"}));
    close(live);
    EXPECT_EQ(PlatformRemoveStaleTemporariesIn(m_Folder.Path().c_str()), 1);
    EXPECT_EQ(PlatformRemoveStaleTemporaries((m_Folder / "missing/prefs").c_str()), 0);
}
