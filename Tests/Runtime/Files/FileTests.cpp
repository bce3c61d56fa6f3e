#include "Runtime/Files/File.h"

#include "Runtime/Files/FileUtilities.h"
#include "Tests/Runtime/Files/FileTestSupport.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace
{
std::vector<double> g_Sleeps;
std::string g_CreateOnSecondSleep;

void RecordSleep(double seconds)
{
    g_Sleeps.push_back(seconds);
    if (g_Sleeps.size() == 2 && !g_CreateOnSecondSleep.empty())
        std::ofstream(g_CreateOnSecondSleep) << "late";
}

class FileRetryTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        g_Sleeps.clear();
        g_CreateOnSecondSleep.clear();
        SetFileRetrySleepFunction(RecordSleep);
    }
    void TearDown() override
    {
        SetFileRetrySleepFunction(nullptr);
        FileTest::TearDown();
    }
};

int OpenDescriptorCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}
} // namespace

// Relative paths must land under the base directory and absolute ones must be left alone.
TEST(MakeAbsolutePathTest, JoinsOnlyRelativePathsToTheBase)
{
    const std::string saved = GetBaseDirectory();
    struct Case
    {
        const char* base;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/data/base", "", "/data/base"},
        {"/data/base", "/tmp/x", "/tmp/x"},
        {"/data/base", "a/b", "/data/base/a/b"},
        {"/data/base/", "a/b", "/data/base/a/b"},
        {"", "a/b", "a/b"},
    };
    for (const Case& c : cases)
    {
        SetBaseDirectory(c.base);
        EXPECT_EQ(MakeAbsolutePath(c.path), c.expected) << c.base << " + " << c.path;
    }
    SetBaseDirectory(saved);
}

// Retrying must really open again (five attempts, 0.8 s of pauses) and report once at the end, or not at all
// when asked to be quiet.
TEST_F(FileRetryTest, RetriesFiveTimesThenReportsUnlessQuiet)
{
    File file;
    EXPECT_FALSE(file.Open("missing.bin", FileModeRead, RetryOpen));
    ASSERT_EQ(g_Sleeps.size(), 4u);
    double total = 0;
    for (double s : g_Sleeps)
        total += s;
    EXPECT_NEAR(total, 0.8, 1e-9);
    ASSERT_EQ(m_Log.Errors().size(), 1u);
    EXPECT_EQ(m_Log.Errors()[0], "Failed to open file at path: missing.bin");
    EXPECT_FALSE(file.IsOpen());

    g_Sleeps.clear();
    EXPECT_FALSE(file.Open("missing.bin", FileModeRead, RetryOpen | QuietOpen));
    EXPECT_EQ(g_Sleeps.size(), 4u);
    EXPECT_EQ(m_Log.Errors().size(), 1u);

    g_Sleeps.clear();
    g_CreateOnSecondSleep = m_Temp / "late.bin";
    EXPECT_TRUE(file.Open("late.bin", FileModeRead, RetryOpen));
    EXPECT_EQ(g_Sleeps.size(), 2u);
    file.Close();

    g_Sleeps.clear();
    EXPECT_FALSE(file.Open("missing.bin", FileModeRead, QuietOpen));
    EXPECT_TRUE(g_Sleeps.empty());
}

// Appending starts at the end, and the position follows the end as it grows.
TEST_F(FileTest, AppendStartsAtTheEndOfTheFile)
{
    m_Temp.Write("hundred.bin", std::string(100, 'x'));
    File file;
    ASSERT_TRUE(file.Open("hundred.bin", FileModeAppend));
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_TRUE(file.Write("12345", 5));
    EXPECT_EQ(file.GetPosition(), 105);
    // Appending writes land at the end even when asked for another place.
    EXPECT_TRUE(file.WriteAt(0, "ab", 2));
    EXPECT_EQ(file.GetPosition(), 107);
    file.Close();
    std::string expected(100, 'x');
    expected.append("12345ab");
    EXPECT_EQ(ReadWholeFile(m_Temp / "hundred.bin"), expected);
}

// A read that stops at the end of the file returns what was there and must not leave stale bytes behind it.
TEST_F(FileTest, ReadPastTheEndZeroFillsAndReportsTheCount)
{
    m_Temp.Write("ten.bin", "0123456789");
    File file;
    ASSERT_TRUE(file.Open("ten.bin", FileModeRead));
    char buffer[10];
    ASSERT_EQ(file.Read(buffer, 6), 6);

    memset(buffer, 0xAA, sizeof(buffer));
    EXPECT_EQ(file.Read(buffer, 10), 4);
    EXPECT_EQ(file.GetPosition(), 10);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(std::string(buffer + 4, 6), std::string(6, '\0'));

    memset(buffer, 0xAA, sizeof(buffer));
    EXPECT_EQ(file.ReadAt(8, buffer, 10), 2);
    EXPECT_EQ(file.GetPosition(), 10);
    EXPECT_EQ(std::string(buffer, 10), std::string("89") + std::string(8, '\0'));

    memset(buffer, 0xAA, sizeof(buffer));
    EXPECT_EQ(file.ReadAt(50, buffer, 10), 0);
    EXPECT_EQ(file.GetPosition(), 50);
    EXPECT_EQ(std::string(buffer, 10), std::string(10, '\0'));
    EXPECT_TRUE(m_Log.Errors().empty());
}

// A failed seek makes the position unknown (-1); the next positioned read must seek again and see real data.
TEST_F(FileTest, FailedSeekSetsPositionUnknownAndRecovers)
{
    m_Temp.Write("ten.bin", "0123456789");
    File file;
    ASSERT_TRUE(file.Open("ten.bin", FileModeRead));
    char buffer[4];
    memset(buffer, 0xAA, sizeof(buffer));
    EXPECT_EQ(file.ReadAt(-5, buffer, 4), 0);
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
    EXPECT_FALSE(file.WriteAt(-1, "x", 1));
    EXPECT_EQ(file.ReadAt(3, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_EQ(file.GetPosition(), 7);
}

// Switching between reading and writing on one stream must not mix up data (C streams need a seek there).
TEST_F(FileTest, ReadsAndWritesInterleaveOnOneStream)
{
    m_Temp.Write("rw.bin", "0123456789");
    File file;
    ASSERT_TRUE(file.Open("rw.bin", FileModeReadWrite));
    char buffer[3];
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_EQ(file.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "345");
    EXPECT_TRUE(file.Write("XY", 2));
    EXPECT_EQ(file.GetPosition(), 8);
    EXPECT_EQ(file.ReadAt(0, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    file.Close();
    EXPECT_EQ(ReadWholeFile(m_Temp / "rw.bin"), "abc345XY89");
}

// Operations on a closed file report their fixed message and do nothing.
TEST_F(FileTest, ClosedFileOperationsReport)
{
    File file;
    char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 0);
    EXPECT_FALSE(file.Write("abcd", 4));
    EXPECT_FALSE(file.WriteAt(0, "abcd", 4));
    EXPECT_TRUE(file.Close());
    const std::vector<std::string> expected = {
        "Reading failed because the file was not opened",
        "Reading failed because the file was not opened",
        "Writing failed because the file was not opened",
        "Writing failed because the file was not opened",
    };
    EXPECT_EQ(m_Log.Errors(), expected);
}

// A directory, or a file too large for 32-bit offsets, is refused at open with a message instead of
// failing later (or making an absurd allocation from a bogus length).
TEST_F(FileTest, OpenRefusesDirectoriesAndFilesOf2GiB)
{
    m_Temp.MakeFolder("folder");
    ASSERT_EQ(truncate(m_Temp.Write("big.bin", "").c_str(), 0x80000000LL), 0);

    File file;
    EXPECT_FALSE(file.Open("folder", FileModeRead));
    EXPECT_TRUE(m_Log.ContainsPart("Failed to open file at path: folder"));
    EXPECT_FALSE(file.Open("big.bin", FileModeRead));
    EXPECT_TRUE(m_Log.ContainsPart("Failed to open file at path: big.bin (files of 2 GiB or more are not supported)"));
    EXPECT_FALSE(file.IsOpen());

    std::string text = "kept";
    EXPECT_FALSE(ReadFileToString(text, "folder"));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(GetFileLength("big.bin"), 0);
}

// Positions are 32-bit: a write that would pass 2 GiB must be refused, not wrap the position.
TEST_F(FileTest, WritePast2GiBIsRefused)
{
    File file;
    ASSERT_TRUE(file.Open("grow.bin", FileModeWrite));
    const int32_t last = std::numeric_limits<int32_t>::max() - 4;
    EXPECT_FALSE(file.WriteAt(last, "0123456789", 10));
    EXPECT_TRUE(m_Log.ContainsPart("would reach 2 GiB"));
    file.Close();
    EXPECT_EQ(GetFileLength("grow.bin"), 0);
}

// Buffered bytes that the system cannot take (a full disk) must surface as a failure, not as success.
TEST_F(FileTest, FullDiskFailsAtFlushAndInWholeFileWrites)
{
    File file;
    ASSERT_TRUE(file.Open("/dev/full", FileModeWrite));
    EXPECT_TRUE(file.Write("abc", 3)); // still in the stream's buffer
    EXPECT_FALSE(file.Flush());
    file.Close();
    EXPECT_FALSE(WriteBytesToFile("abc", 3, "/dev/full"));
    EXPECT_TRUE(m_Log.ContainsPart("Writing 3 bytes to file at path: /dev/full failed"));
}

// An owner that forgets to close must not leak the descriptor.
TEST_F(FileTest, DestroyingAnOpenFileClosesIt)
{
    m_Temp.Write("a.bin", "a");
    const int before = OpenDescriptorCount();
    {
        File file;
        ASSERT_TRUE(file.Open("a.bin", FileModeRead));
        EXPECT_EQ(OpenDescriptorCount(), before + 1);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

// A missing buffer or a negative count is refused with a message before the stream is touched.
TEST_F(FileTest, BadBuffersAndCountsAreRefused)
{
    m_Temp.Write("a.bin", "abcdef");
    File file;
    ASSERT_TRUE(file.Open("a.bin", FileModeReadWrite));
    char buffer[4];
    EXPECT_EQ(file.Read(nullptr, 4), 0);
    EXPECT_EQ(file.Read(buffer, -1), 0);
    EXPECT_EQ(file.ReadAt(2, nullptr, 4), 0);
    EXPECT_FALSE(file.Write(nullptr, 3));
    EXPECT_FALSE(file.WriteAt(0, "x", -2));
    EXPECT_EQ(m_Log.Errors().size(), 5u);
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(file.Read(buffer, 0), 0);
    EXPECT_TRUE(file.Write(nullptr, 0));
    EXPECT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_FALSE(ReadFileBytes("a.bin", nullptr, 2));
}
