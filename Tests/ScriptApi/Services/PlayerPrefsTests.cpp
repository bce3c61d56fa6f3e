#include <csignal>
#include <poll.h>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/TempFolder.h"

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
// The process store bound to a fresh file in a temporary folder.
class PlayerPrefsTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        ASSERT_TRUE(m_Folder.Valid());
        m_Path = m_Folder / "prefs";
        ASSERT_TRUE(GetPreferencesStore().Open(m_Path));
        GetPreferencesStore().DeleteAll();
    }
    void TearDown() override
    {
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
        BindingTest::TearDown();
    }
    TempFolder m_Folder{"orrin-prefs"};
    std::string m_Path;
};
}

// Values read back only as the kind they were stored as; "@" in a key is stored as "_".
TEST_F(PlayerPrefsTest, KindsAndKeys)
{
    PlayerPrefs::SetInt(Str("coins@run"), 42);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("coins@run")), 42);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("coins_run")), 42);
    EXPECT_TRUE(PlayerPrefs::HasKey(Str("coins_run")));

    PlayerPrefs::SetFloat(Str("k"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("k"), 7), 7);
    EXPECT_EQ(ToUtf8(PlayerPrefs::GetString(Str("k"))), "");
    EXPECT_EQ(PlayerPrefs::GetFloat(Str("k")), 1.5f);
    PlayerPrefs::SetString(Str("name"), Str("Grüm"));
    EXPECT_EQ(ToUtf8(PlayerPrefs::GetString(Str("name"), Str("x"))), "Grüm");
    EXPECT_EQ(PlayerPrefs::GetInt(Str("name"), 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat(Str("coins_run"), 2.5f), 2.5f);
    EXPECT_EQ(ToUtf8(PlayerPrefs::GetString(Str("absent"), Str("fallback"))), "fallback");
    EXPECT_EQ(PlayerPrefs::GetFloat(Str("absent")), 0.0f);

    PlayerPrefs::DeleteKey(Str("coins@run"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Str("coins_run")));
    GetPreferencesStore().SetInt("written elsewhere", 1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey(Str("written elsewhere")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Str("name")));
}

// Saved values survive a restart: a fresh store on the same file reads them.
TEST_F(PlayerPrefsTest, SurvivesRestart)
{
    PlayerPrefs::SetInt(Str("TutorialComplete"), 1);
    PlayerPrefs::SetString(Str("Outfit_Character"), Str("grum \"classic\"\n"));
    PlayerPrefs::SetFloat(Str("volume"), 0.25f);
    PlayerPrefs::Save();
    PreferencesStore restarted;
    ASSERT_TRUE(restarted.Open(m_Path));
    EXPECT_EQ(restarted.GetInt("TutorialComplete", 0), 1);
    EXPECT_EQ(restarted.GetString("Outfit_Character", ""), "grum \"classic\"\n");
    EXPECT_EQ(restarted.GetFloat("volume", 0), 0.25f);
}

// A process killed in the middle of saving leaves the last complete save: every key has one generation's value.
TEST_F(PlayerPrefsTest, KillDuringSaveKeepsAWholeStore)
{
    const int kKeys = 200;
    for (int k = 0; k < kKeys; ++k)
        PlayerPrefs::SetInt(Str(("key" + std::to_string(k)).c_str()), 0);
    PlayerPrefs::Save();

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child writes generations as fast as it can; only plain store calls after the fork.
        PreferencesStore store;
        store.Open(m_Path);
        for (int generation = 1;; ++generation)
        {
            for (int k = 0; k < kKeys; ++k)
                store.SetInt("key" + std::to_string(k), generation);
            store.Flush();
            if (generation == 3)
                (void)!write(ready[1], "x", 1);
        }
    }
    // Bounded: a child that dies or stalls before its third generation fails the test instead of hanging it.
    close(ready[1]);
    pollfd signalled{ready[0], POLLIN, 0};
    char byte = 0;
    const bool wrote = poll(&signalled, 1, 60000) == 1 && read(ready[0], &byte, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(wrote) << "the writing child wrote no third generation within 60 s";

    PreferencesStore after;
    ASSERT_TRUE(after.Open(m_Path));
    int generation = after.GetInt("key0", -1);
    EXPECT_GE(generation, 3);
    for (int k = 0; k < kKeys; ++k)
        ASSERT_EQ(after.GetInt("key" + std::to_string(k), -1), generation) << k;
}
