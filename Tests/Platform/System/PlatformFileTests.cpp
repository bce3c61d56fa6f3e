#include "Platform/System/PlatformFile.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{
class PlatformFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.Valid());
        m_Dir = m_Folder.Path();
    }
    std::string Path(const char* name) const { return m_Folder / name; }
    std::string Write(const char* name, const std::string& content) const { return m_Folder.Write(name, content); }

    TempFolder m_Folder{"orrin-platform-file"};
    std::string m_Dir;
};
} // namespace

// Opening a directory or a FIFO as a file must fail at once with a clear errno, never block or "succeed".
TEST_F(PlatformFileTest, OpenRefusesDirectoriesAndFifos)
{
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        const char* mode;
        int error;
    } cases[] = {
        {m_Dir, "rb", EISDIR},         {m_Dir, "r+b", EISDIR},   {m_Dir, "wb", EISDIR},
        {Path("fifo"), "rb", ENXIO},   {Path("fifo"), "wb", ENXIO}, {Path("missing"), "rb", ENOENT},
        {Path("x"), "q", EINVAL},
    };
    for (const Case& c : cases)
    {
        errno = 0;
        EXPECT_EQ(PlatformFileOpen(c.path.c_str(), c.mode), nullptr) << c.path << " " << c.mode;
        EXPECT_EQ(PlatformLastError(), c.error) << c.path << " " << c.mode;
    }
    EXPECT_FALSE(PlatformErrorText(ENOENT).empty());
}

// Reads tell the end of the file from an error, and the size comes from the system without moving the stream.
TEST_F(PlatformFileTest, ReadSeekTellAndSize)
{
    PlatformFileStream* s = PlatformFileOpen(Write("f", "abcdef").c_str(), "rb");
    ASSERT_NE(s, nullptr);
    char buffer[8];
    bool error = true;
    EXPECT_EQ(PlatformFileRead(s, buffer, 4, &error), 4u);
    EXPECT_FALSE(error);
    EXPECT_EQ(PlatformFileSize(s), 6);
    EXPECT_EQ(PlatformFileTell(s), 4);
    EXPECT_EQ(PlatformFileRead(s, buffer, 8, &error), 2u);
    EXPECT_FALSE(error);
    // A sticky end-of-file flag must not hide data written after it.
    std::ofstream(Path("f"), std::ios::app) << "gh";
    EXPECT_EQ(PlatformFileRead(s, buffer, 8, &error), 2u);
    EXPECT_EQ(std::string(buffer, 2), "gh");
    EXPECT_TRUE(PlatformFileSeek(s, -3, PlatformSeekOrigin::End));
    EXPECT_EQ(PlatformFileTell(s), 5);
    EXPECT_FALSE(PlatformFileSeek(s, -100, PlatformSeekOrigin::Begin));
    EXPECT_TRUE(PlatformFileClose(s));
}

// Locks belong to one open of a file: a second open in the same process conflicts, and unlocking frees it.
TEST_F(PlatformFileTest, ExclusiveLocksConflictBetweenOpens)
{
    const std::string path = Write("lock", "l");
    PlatformFileStream* a = PlatformFileOpen(path.c_str(), "rb");
    PlatformFileStream* b = PlatformFileOpen(path.c_str(), "rb");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(PlatformFileIsExclusiveLockRefused(b));
    ASSERT_TRUE(PlatformFileTryLockExclusive(a));
    EXPECT_FALSE(PlatformFileTryLockExclusive(b));
    EXPECT_TRUE(PlatformFileIsExclusiveLockRefused(b));
    EXPECT_TRUE(PlatformFileUnlock(a));
    EXPECT_FALSE(PlatformFileIsExclusiveLockRefused(b));
    // The probe released what it took, so a can lock again.
    EXPECT_TRUE(PlatformFileTryLockExclusive(a));
    PlatformFileClose(a);
    PlatformFileClose(b);
    EXPECT_TRUE(PlatformFileIsExclusiveLockRefused(nullptr));
}

// Path kinds with and without following links, directory entries, and the path calls' results.
TEST_F(PlatformFileTest, PathKindsAndDirectoryCalls)
{
    Write("file", "x");
    ASSERT_TRUE(PlatformMakeDirectory(Path("dir").c_str(), 0755));
    EXPECT_FALSE(PlatformMakeDirectory(Path("dir").c_str(), 0755));
    std::filesystem::create_symlink(Path("dir"), Path("link"));
    struct Case
    {
        const char* name;
        bool follow;
        PlatformPathKind kind;
    } cases[] = {
        {"file", true, PlatformPathKind::RegularFile}, {"dir", false, PlatformPathKind::Directory},
        {"link", true, PlatformPathKind::Directory},   {"link", false, PlatformPathKind::SymbolicLink},
        {"missing", true, PlatformPathKind::Missing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformGetPathKind(Path(c.name).c_str(), c.follow), c.kind) << c.name;
    EXPECT_EQ(PlatformGetPathKind("/dev/null", true), PlatformPathKind::Other);

    std::set<std::string> names;
    PlatformDirectory* d = PlatformOpenDirectory(m_Dir.c_str());
    ASSERT_NE(d, nullptr);
    std::string name;
    while (PlatformReadDirectory(d, name))
        names.insert(name);
    PlatformCloseDirectory(d);
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "dir", "file", "link"}));
    EXPECT_EQ(PlatformOpenDirectory(Path("file").c_str()), nullptr);

    std::string real;
    ASSERT_TRUE(PlatformRealPath(Path("link").c_str(), real));
    std::string realDir;
    ASSERT_TRUE(PlatformRealPath(Path("dir").c_str(), realDir));
    EXPECT_EQ(real, realDir);
    EXPECT_FALSE(PlatformRealPath(Path("missing").c_str(), real));

    EXPECT_TRUE(PlatformRenamePath(Path("file").c_str(), Path("moved").c_str()));
    EXPECT_FALSE(PlatformRenamePath(Path("file").c_str(), Path("again").c_str()));
    EXPECT_FALSE(PlatformRemoveDirectory(Path("moved").c_str()));
    EXPECT_TRUE(PlatformRemoveFile(Path("moved").c_str()));
    EXPECT_TRUE(PlatformRemoveFile(Path("link").c_str()));
    EXPECT_TRUE(PlatformRemoveDirectory(Path("dir").c_str()));
}

// A whole file comes back byte for byte, empty ones too; what is no file is refused with its reason and leaves the
// output as it was.
TEST_F(PlatformFileTest, ReadWholeFile)
{
    std::string bytes(40000, 'x');
    bytes[1] = '\0';
    bytes[2] = '\n';
    std::string contents = "stale";
    ASSERT_TRUE(PlatformReadWholeFile(Write("f", bytes).c_str(), contents));
    EXPECT_EQ(contents, bytes);
    ASSERT_TRUE(PlatformReadWholeFile(Write("empty", "").c_str(), contents));
    EXPECT_EQ(contents, "");
    contents = "kept";
    for (const auto& [path, error] : {std::pair{Path("missing"), ENOENT}, std::pair{m_Dir, EISDIR}})
    {
        errno = 0;
        EXPECT_FALSE(PlatformReadWholeFile(path.c_str(), contents)) << path;
        EXPECT_EQ(errno, error) << path;
    }
    EXPECT_EQ(contents, "kept");
}

// A bounded read takes a file up to its bound and refuses a larger one; a device is refused whatever the bound
// (one that never ends once took all the memory there was), and each failure says why in words.
TEST_F(PlatformFileTest, ReadWholeFileWithinABound)
{
    const std::string path = Write("f", std::string(1000, 'x'));
    std::string contents;
    EXPECT_TRUE(PlatformReadWholeFile(path.c_str(), contents, 1000));
    EXPECT_EQ(contents.size(), 1000u);
    contents = "kept";
    const struct
    {
        std::string path;
        size_t bound;
        int error;
        const char* text;
    } cases[] = {
        {path, 999, EFBIG, "larger than 999 bytes"},
        {"/dev/zero", size_t(1) << 20, ENODEV, "not a regular file"},
        {"/dev/null", 0, ENODEV, "not a regular file"},
    };
    for (const auto& c : cases)
    {
        errno = 0;
        EXPECT_FALSE(PlatformReadWholeFile(c.path.c_str(), contents, c.bound)) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
        EXPECT_EQ(PlatformReadFailureText(errno, c.bound), c.text) << c.path;
    }
    EXPECT_EQ(contents, "kept");
    EXPECT_EQ(PlatformReadFailureText(EFBIG, size_t(16) << 20), "larger than 16 MiB");
}

// Paths are made absolute from the working folder by their text alone: "." and ".." and repeated or trailing
// slashes go, ".." never climbs above the root, and nothing need exist.
TEST_F(PlatformFileTest, AbsolutePathByTheText)
{
    const std::string working = std::filesystem::current_path().string();
    const struct
    {
        const char* path;
        std::string absolute;
    } cases[] = {
        {"/a/./b//c/../d/", "/a/b/d"},
        {"/../..", "/"},
        {"/", "/"},
        {"missing/x", working + "/missing/x"},
        {"./Data/", working + "/Data"},
        {"", working},
        {"..", std::filesystem::path(working).parent_path().string()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformAbsolutePath(c.path), c.absolute) << c.path;
}
