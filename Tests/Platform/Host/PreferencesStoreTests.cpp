#include "Platform/Host/PreferencesStore.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class PreferencesStoreTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Valid()); }

    TempFolder m_Folder{"grum-prefs"};
    const std::string& m_Dir = m_Folder.Path();
    const std::string m_Path = m_Folder / "prefs";
};
} // namespace

// Values of every type, with awkward characters, come back after a reopen.
TEST_F(PreferencesStoreTest, RoundTripAcrossReopen)
{
    PreferencesStore a;
    ASSERT_TRUE(a.Open(m_Path));
    a.SetString("name", "tab\there\nnew\\line");
    a.SetString("key with\ttab", "");
    a.SetInt("coins", -42);
    a.SetFloat("volume", 0.75f);
    ASSERT_TRUE(a.Flush());
    EXPECT_FALSE(a.IsDirty());

    PreferencesStore b;
    std::string error;
    ASSERT_TRUE(b.Open(m_Path, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(b.GetString("name", "?"), "tab\there\nnew\\line");
    EXPECT_TRUE(b.HasKey("key with\ttab"));
    EXPECT_EQ(b.GetInt("coins", 0), -42);
    EXPECT_FLOAT_EQ(b.GetFloat("volume", 0), 0.75f);
    // A typed read of another type answers the default.
    EXPECT_EQ(b.GetInt("name", 7), 7);
    EXPECT_EQ(b.GetString("coins", "d"), "d");
}

// Setting a value the store already holds, read back from its file, leaves nothing to write (every start sets
// the same keys, and an unchanged file must not be rewritten and synced); a changed value or type still is.
TEST_F(PreferencesStoreTest, SettingAHeldValueLeavesTheStoreClean)
{
    const auto setAll = [](PreferencesStore& store) {
        store.SetString("name", "Grum");
        store.SetInt("coins", 12);
        store.SetFloat("volume", 0.1f);
    };
    {
        PreferencesStore a;
        ASSERT_TRUE(a.Open(m_Path));
        setAll(a);
        ASSERT_TRUE(a.Flush());
    }
    PreferencesStore b;
    ASSERT_TRUE(b.Open(m_Path));
    setAll(b);
    EXPECT_FALSE(b.IsDirty());
    b.SetString("coins", "12");
    EXPECT_TRUE(b.IsDirty());
    EXPECT_EQ(b.GetInt("coins", -1), -1);
    ASSERT_TRUE(b.Flush());
    b.SetFloat("volume", 0.2f);
    EXPECT_TRUE(b.IsDirty());
}

// A malformed file keeps what it can and says what it skipped; nothing crashes, and the original is kept aside
// and the readable part written back at once.
TEST_F(PreferencesStoreTest, MalformedLinesAreSkipped)
{
    {
        std::ofstream f(m_Path);
        f << "s\tgood\tvalue\n"
          << "garbage line\n"
          << "i\tnum\tnot-a-number\n"
          << "i\tbig\t99999999999999\n"
          << "s\tbad\\escape\tx\\q\n"
          << "i\tok\t12\n";
    }
    PreferencesStore s;
    std::string error;
    ASSERT_TRUE(s.Open(m_Path, &error));
    EXPECT_NE(error.find("4 malformed"), std::string::npos) << error;
    EXPECT_EQ(s.GetString("good", ""), "value");
    EXPECT_EQ(s.GetInt("ok", 0), 12);
    EXPECT_FALSE(s.HasKey("num"));
    EXPECT_FALSE(s.HasKey("big"));
    EXPECT_NE(error.find("kept as '" + m_Path + ".unreadable'"), std::string::npos) << error;
    EXPECT_NE(ReadWholeFile(m_Path + ".unreadable").find("garbage line"), std::string::npos);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(ReadWholeFile(m_Path), "s\tgood\tvalue\ni\tok\t12\n");
    PreferencesStore again;
    ASSERT_TRUE(again.Open(m_Path, &error));
    EXPECT_EQ(again.GetInt("ok", 0), 12);
}

// A run killed right after its file was set aside (before any save of its own) keeps every readable value: they
// are on disk again before the open returns, and the next open reads them all.
TEST_F(PreferencesStoreTest, SalvagedValuesSurviveAKillAfterTheSetAside)
{
    constexpr int kKeys = 1000;
    std::string text;
    for (int i = 0; i < kKeys; ++i)
    {
        text += "i\tkey" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
        if (i == kKeys / 2)
            text += "not a line of this file\n";
    }
    m_Folder.Write("prefs", text);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        PreferencesStore store;
        store.Open(m_Path);
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    PreferencesStore next;
    std::string error;
    ASSERT_TRUE(next.Open(m_Path, &error));
    EXPECT_EQ(error, "");
    int missing = 0;
    for (int i = 0; i < kKeys; ++i)
        missing += next.GetInt("key" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
    EXPECT_NE(ReadWholeFile(m_Path + ".unreadable").find("not a line"), std::string::npos);
}

// A file that cannot be read at all starts the store from the defaults and is kept aside under a name that
// no earlier one has taken, so a save never overwrites what could not be read.
TEST_F(PreferencesStoreTest, UnreadableFileIsKeptAside)
{
    m_Folder.Write("prefs.unreadable", "an earlier one");
    std::filesystem::create_directories(m_Path + "/inside");
    PreferencesStore s;
    std::string error;
    EXPECT_FALSE(s.Open(m_Path, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_NE(error.find("kept as '" + m_Path + ".unreadable-2'"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(m_Path + ".unreadable-2/inside"));
    EXPECT_EQ(ReadWholeFile(m_Path + ".unreadable"), "an earlier one");
    EXPECT_FALSE(s.HasKey("anything"));
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Flush(&error)) << error;
}

// The old file stays whole until the new one is complete; a stale temporary does not matter and does not stay.
TEST_F(PreferencesStoreTest, FlushReplacesAtomically)
{
    PreferencesStore s;
    ASSERT_TRUE(s.Open(m_Path));
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Flush());
    {
        std::ofstream stale(m_Path + ".tmp");
        stale << "half-written";
    }
    PreferencesStore reread;
    ASSERT_TRUE(reread.Open(m_Path));
    EXPECT_EQ(reread.GetInt("a", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(m_Path + ".tmp")) << "the open removes what a killed save left";
    s.SetInt("a", 2);
    ASSERT_TRUE(s.Flush());
    struct stat st;
    EXPECT_NE(stat((m_Path + ".tmp").c_str(), &st), 0);
    ASSERT_TRUE(reread.Open(m_Path));
    EXPECT_EQ(reread.GetInt("a", 0), 2);
}

TEST_F(PreferencesStoreTest, UnwritableFolderReportsError)
{
    PreferencesStore s;
    ASSERT_TRUE(s.Open(m_Dir + "/missing/prefs"));
    s.SetInt("a", 1);
    std::string error;
    EXPECT_FALSE(s.Flush(&error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_TRUE(s.IsDirty());
}
