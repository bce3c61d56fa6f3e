#include "Runtime/Utilities/PlayerPrefs.h"

#include "Platform/Host/PreferencesStore.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The process's store, bound to a file of its own for the test and unbound after it.
class PlayerPrefsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetPreferencesStore().Open(folder / "prefs"));
        GetPreferencesStore().DeleteAll();
    }
    void TearDown() override
    {
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
    }
    TempFolder folder;
};

// A key holding "@" names the same entry as the one with "_" in its places, for every operation.
TEST_F(PlayerPrefsTest, AtSignsAreStoredAsUnderscores)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("best@run", 7));
    EXPECT_EQ(PlayerPrefs::GetInt("best_run", 0), 7);
    EXPECT_TRUE(PlayerPrefs::HasKey("best_run"));
    EXPECT_TRUE(GetPreferencesStore().HasKey("best_run"));
    EXPECT_FALSE(GetPreferencesStore().HasKey("best@run"));
    PlayerPrefs::DeleteKey("best_run");
    EXPECT_FALSE(PlayerPrefs::HasKey("best@run"));
}

// A value of one type reads as the caller's default through the others, and is found by HasKey whatever its type.
TEST_F(PlayerPrefsTest, ReadsOfAnotherTypeAnswerTheDefault)
{
    PlayerPrefs::SetInt("int", 3);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "text");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("float", 0.0f), 2.5f);
    for (const char* key : {"int", "float", "string"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    PlayerPrefs::DeleteAll();
    for (const char* key : {"int", "float", "string"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// A sync puts what was set on disk, where a store opened afresh finds it.
TEST_F(PlayerPrefsTest, SyncWritesTheStore)
{
    PlayerPrefs::SetInt("OrrinGraphicsQuality", 2);
    SyncPlayerPrefs();
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(folder / "prefs"));
    EXPECT_EQ(reopened.GetInt("OrrinGraphicsQuality", 0), 2);
}
} // namespace
