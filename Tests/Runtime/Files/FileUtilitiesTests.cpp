#include "Runtime/Files/FileUtilities.h"

#include "Platform/System/PlatformFile.h"
#include "Tests/Runtime/Files/FileTestSupport.h"

#include <unistd.h>

#include <cstring>

namespace fs = std::filesystem;

// Hidden names, version-control folders, editor backups and temporary files stay out of listings, and
// entries keep the path exactly as it was passed.
TEST_F(FileTest, ListDirectorySkipsHiddenBackupAndTemporaryNames)
{
    for (const char* name : {"a.txt", ".hidden", "CVS", "notes~", "x.TMP", "cvsfile", "a.tmpx", "cVs"})
        m_Temp.Write(std::string("list/") + name, "x");
    m_Temp.MakeFolder("list/sub");

    std::set<std::string> entries = {"already"};
    EXPECT_TRUE(ListDirectory("list", entries));
    const std::set<std::string> expected = {"already", "list/a.tmpx", "list/a.txt", "list/cvsfile", "list/sub"};
    EXPECT_EQ(entries, expected);

    std::set<std::string> none;
    EXPECT_FALSE(ListDirectory("missing", none));
    EXPECT_TRUE(none.empty());
}

// What the existence tests answer for each kind of thing at a path, links followed.
TEST_F(FileTest, ExistenceFollowsLinks)
{
    m_Temp.Write("file", "x");
    m_Temp.MakeFolder("dir");
    fs::create_symlink(m_Temp / "file", m_Temp / "file-link");
    fs::create_symlink(m_Temp / "dir", m_Temp / "dir-link");
    fs::create_symlink(m_Temp / "gone", m_Temp / "dangling");
    struct Case
    {
        const char* path;
        bool file;
        bool directory;
    } cases[] = {
        {"file", true, false},      {"dir", false, true},       {"file-link", true, false},
        {"dir-link", false, true},  {"dangling", false, false}, {"missing", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(DirectoryExists(c.path), c.directory) << c.path;
    }
}

// MakeDirectory keeps what is there, refuses a file in the way and creates only the last component.
TEST_F(FileTest, MakeDirectoryCases)
{
    m_Temp.MakeFolder("existing");
    m_Temp.Write("file", "x");
    struct Case
    {
        const char* path;
        bool result;
        bool logs;
    } cases[] = {
        {"existing", true, false},
        {"new", true, false},
        {"file", false, true},
        {"no/parent", false, true},
    };
    for (const Case& c : cases)
    {
        const size_t before = m_Log.Errors().size();
        EXPECT_EQ(MakeDirectory(c.path), c.result) << c.path;
        EXPECT_EQ(m_Log.Errors().size() > before, c.logs) << c.path;
    }
    EXPECT_TRUE(DirectoryExists("new"));
    EXPECT_FALSE(DirectoryExists("no"));
}

// Recursive deletion removes a whole tree, but a link is removed as a link: what it points to stays.
TEST_F(FileTest, DeletePathRecursiveRemovesTreesAndNeverFollowsLinks)
{
    m_Temp.Write("tree/a/b/c.txt", "c");
    m_Temp.Write("tree/top.txt", "t");
    m_Temp.Write("target/keep.txt", "k");
    fs::create_symlink(m_Temp / "target", m_Temp / "tree/a/link");
    fs::create_symlink(m_Temp / "target", m_Temp / "top-link");

    EXPECT_TRUE(DeletePathRecursive("top-link"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_Temp / "top-link")));
    EXPECT_TRUE(DeletePathRecursive("tree"));
    EXPECT_FALSE(fs::exists(m_Temp / "tree"));
    EXPECT_EQ(ReadWholeFile(m_Temp / "target/keep.txt"), "k");

    EXPECT_FALSE(DeletePathRecursive("tree"));
    EXPECT_TRUE(m_Log.ContainsPart("Deleting " + (m_Temp / "tree") + " failed"));
}

// A direct read of more bytes than the file holds reads nothing, zero-fills and says why; a missing file
// does the same.
TEST_F(FileTest, ReadFileBytesCases)
{
    m_Temp.Write("five.bin", "abcde");
    struct Case
    {
        const char* path;
        int32_t count;
        bool result;
        const char* expected;
        const char* message;
    } cases[] = {
        {"five.bin", 5, true, "abcde", nullptr},
        {"five.bin", 3, true, "abc", nullptr},
        {"five.bin", 8, false, "", "Reading 8 bytes from file at path: five.bin failed: the file holds only 5 bytes"},
        {"missing.bin", 4, false, "", "Failed to open file at path: missing.bin"},
    };
    for (const Case& c : cases)
    {
        char buffer[16];
        memset(buffer, 0xAA, sizeof(buffer));
        EXPECT_EQ(ReadFileBytes(c.path, buffer, c.count), c.result) << c.path << " " << c.count;
        std::string want(c.expected);
        want.resize(static_cast<size_t>(c.count), '\0');
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.count)), want) << c.path << " " << c.count;
        EXPECT_EQ(static_cast<unsigned char>(buffer[c.count]), 0xAAu) << "wrote past the count";
        if (c.message)
        {
            EXPECT_TRUE(m_Log.ContainsPart(c.message)) << c.message;
        }
    }
}

// Lengths, whole-file reads and writes, including binary content and a missing file.
TEST_F(FileTest, WholeFileReadsAndWrites)
{
    const std::string binary("a\0b\xff\n", 5);
    EXPECT_TRUE(WriteBytesToFile(binary.data(), 5, "bin.dat"));
    EXPECT_EQ(GetFileLength("bin.dat"), 5);
    std::string text;
    EXPECT_TRUE(ReadFileToString(text, "bin.dat"));
    EXPECT_EQ(text, binary);

    m_Temp.Write("empty", "");
    text = "x";
    EXPECT_TRUE(ReadFileToString(text, "empty"));
    EXPECT_EQ(text, "");

    text = "untouched";
    EXPECT_FALSE(ReadFileToString(text, "missing"));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(GetFileLength("missing"), 0);
    EXPECT_EQ(m_Log.Errors().size(), 2u);
    EXPECT_TRUE(m_Log.ContainsPart("Failed to open file at path: missing"));

    EXPECT_FALSE(WriteBytesToFile("x", 1, "no/such/dir/file"));
    EXPECT_TRUE(m_Log.ContainsPart("Failed to open file at path: no/such/dir/file"));
}

// A file is in use while another holder has an exclusive lock on it, and a folder while any file below it is.
TEST_F(FileTest, IsPathLockedSeesLocksBelowFolders)
{
    m_Temp.Write("cache/a/data.bin", "d");
    m_Temp.Write("cache/b.bin", "b");
    EXPECT_FALSE(IsPathLocked("cache"));

    File holder;
    ASSERT_TRUE(holder.Open("cache/a/data.bin", FileModeRead));
    ASSERT_TRUE(PlatformFileTryLockExclusive(holder.GetPlatformStream()));
    EXPECT_TRUE(IsPathLocked("cache/a/data.bin"));
    EXPECT_TRUE(IsPathLocked("cache"));
    EXPECT_FALSE(IsPathLocked("cache/b.bin"));

    // The probe must release its own lock: the holder can still relock after letting go.
    ASSERT_TRUE(PlatformFileUnlock(holder.GetPlatformStream()));
    EXPECT_FALSE(IsPathLocked("cache"));
    EXPECT_TRUE(PlatformFileTryLockExclusive(holder.GetPlatformStream()));
    holder.Close();

    EXPECT_FALSE(IsPathLocked("missing"));
}

// A link loop inside a folder must not send the probe round forever.
TEST_F(FileTest, IsPathLockedIgnoresLinksBelowFolders)
{
    m_Temp.Write("loop/f.bin", "f");
    fs::create_symlink(m_Temp / "loop", m_Temp / "loop/again");
    fs::create_symlink(m_Temp / "loop", m_Temp / "loop/twice");
    EXPECT_FALSE(IsPathLocked("loop"));
}

// A file that cannot be opened counts as in use, so a cache will not delete it.
TEST_F(FileTest, UnreadableFileCountsAsLocked)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    const std::string path = m_Temp.Write("sealed.bin", "s");
    fs::permissions(path, fs::perms::none);
    EXPECT_TRUE(IsPathLocked("sealed.bin"));
    EXPECT_TRUE(m_Log.ContainsPart("Failed to open file at path: sealed.bin"));
}
