#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/Stats.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using Game::User;

class UserTest : public GameSceneTest
{
protected:
    User* AddUser() { return Add<User>("User"); }
};

// A fresh player owns nothing; the first purchase writes the list, item 0 included, and a second purchase of
// the same id writes nothing new.
TEST_F(UserTest, PurchasesAreListedAndStored)
{
    User* user = AddUser();
    EXPECT_FALSE(user->CheckPurchase(0));
    EXPECT_FALSE(user->CheckPurchase(17));
    user->Purchase(0);
    EXPECT_TRUE(user->CheckPurchase(0));
    user->Purchase(17);
    user->Purchase(17);
    Step(1);
    EXPECT_EQ(StoredText("OwnedItems"), "{\"Items\":[0,17]}");
}

// Stored text that is not an "Items" list of ids leaves the player owning nothing, said in the log, and the
// next purchase writes a sound list.
TEST_F(UserTest, UnreadableOwnedItemsFallBackToNone)
{
    const char* const stored[] = {"{\"Items\":[3,", "[3,17]", "{\"Items\":[3,\"x\"]}", "{\"Items\":[3,5000000000]}"};
    User* user = AddUser();
    for (const char* text : stored)
    {
        SCOPED_TRACE(text);
        OrrinEngine::PlayerPrefs::SetString(System::String::New("OwnedItems"), System::String::New(text));
        user->m_PurchaseList = nullptr;
        LogCapture log;
        EXPECT_FALSE(user->CheckPurchase(3));
        EXPECT_EQ(log.Errors().size(), 1u);
        user->Purchase(4);
        EXPECT_TRUE(user->CheckPurchase(4));
        Step(1);
        EXPECT_EQ(StoredText("OwnedItems"), "{\"Items\":[4]}");
    }
}

// Settings changed during the endless run reach the disk only once the run has left it; the statistics save
// when a run ends, and saving unloaded statistics says it would wipe them.
TEST_F(UserTest, CommitsWaitForTheRunToEnd)
{
    User* user = AddUser();
    Game::GameFlow* game = AddGameController("Game");
    // Its loading (with nothing to build) ends in the main menu on the second frame.
    Step(2);
    game->SetState(Game::GameControllerState::Endless, false);
    user->Purchase(9);
    Step(2);
    EXPECT_EQ(StoredText("OwnedItems"), "");
    game->Death();
    Step(1);
    EXPECT_EQ(StoredText("OwnedItems"), "{\"Items\":[9]}");

    auto* stats = ScriptRuntime::New<Game::Stats>();
    LogCapture log;
    stats->SaveStats();
    EXPECT_EQ(log.Errors().size(), 1u);
    stats->LoadStats();
    EXPECT_EQ(stats->loaded, 1);
    EXPECT_EQ(stats->vegasDayDistance, 0.0f);
    stats->endlessDistanceSinceTutorial = 12.5f;
    stats->SaveStats();
    EXPECT_EQ(log.Errors().size(), 1u);
    auto* again = ScriptRuntime::New<Game::Stats>();
    again->LoadStats();
    EXPECT_EQ(again->endlessDistanceSinceTutorial, 12.5f);
}

}

namespace
{
// A board's thumbnail and text id ignore the character and keep the whole name; any other item lives under its
// character's folder and shares the id before its last "_" (a name without one is its own id).
TEST(StoreItemExtensionsTest, PathsAndIdsFromTheName)
{
    struct Case
    {
        const char* name;
        const char* thumbnail;
        const char* id;
    };
    const Case cases[] = {{"Skateboard_Fire_2", "Thumbnails/Skateboard_Fire_2", "Skateboard_Fire_2"},
                          {"Hat_Red_Big", "Characters/Grum/Thumbnails/Hat_Red_Big", "Hat_Red"},
                          {"Cape", "Characters/Grum/Thumbnails/Cape", "Cape"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        System::String* name = System::String::New(c.name);
        EXPECT_EQ(Game::StoreItemExtensions::GetThumbnailResource(name, System::String::New("Grum"))->ToUtf8(),
                  c.thumbnail);
        EXPECT_EQ(Game::StoreItemExtensions::GetLocalisedId(name)->ToUtf8(), c.id);
        // The shared picture ignores the character folder for every item.
        ScriptRuntime::Ref<KelnetClient::Store::Core::StoreItem> item =
            ScriptRuntime::New<KelnetClient::Store::Core::StoreItem>();
        item->Name = name;
        EXPECT_EQ(Game::StoreItemExtensions::GetGenericThumbnailPath(item.Get())->ToUtf8(), std::string("Thumbnails/") + c.name);
    }
}
}
