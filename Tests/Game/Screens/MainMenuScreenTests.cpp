#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/GrumAdverts.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CameraController.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/MainMenuScreen.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UICharacter.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <algorithm>
#include <string>

// The main menu on its own: the video offer's reward icon on the device clock, the menu scene's camera layer,
// and the check for a newer build than the one that ran last.

namespace MainMenuScreenTestsLocal
{
using Game::MainMenuScreen;

int64_t g_MainMenuNowTicks = 0;

int64_t MainMenuNow(void*)
{
    return g_MainMenuNowTicks;
}

class MainMenuScreenTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        g_MainMenuNowTicks = System::DateTime(2026, 3, 1).get_Ticks();
        System::DateTime::SetUtcNowSource(&MainMenuNow, nullptr);
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        MainMenuScreen::_createdBadges = false;
        MainMenuScreen::_checkedUpdates = false;
        m_User = Add<Game::User>("User");
        m_Game = AddGameController("Game");
        GameControllerHooks::SetDailyVideoGemRewards(5);
        m_Rig = Add<Game::CameraController>("Rig");
        m_Rig->mainCamera = AddChild("Main", nullptr)->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
        m_Rig->mainCamera->set_cullingMask(0x1);
        OrrinEngine::Transform* video = AddChild("WatchVideo", nullptr);
        m_Video = video->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        m_Icon = AddChild("Sprite", video)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        m_Menu = InstanceOf<MainMenuScreen>(AddInactive("MainMenu", ScriptRuntime::ClassOf<MainMenuScreen>()));
        m_Menu->m_watchVideo = m_Video;
    }
    void TearDown() override
    {
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        MainMenuScreen::_createdBadges = false;
        MainMenuScreen::_checkedUpdates = false;
        // The badge steps are process-wide: the next test starts without them.
        Game::ScreenButtonReference::s_ActiveReferences = nullptr;
        GameSceneTest::TearDown();
    }
    void Show(bool shown) { m_Menu->get_gameObject()->SetActive(shown); }
    std::string Icon() { return m_Icon->get_spriteName() ? m_Icon->get_spriteName()->ToUtf8() : ""; }
    int Setting(const char* key)
    {
        int32_t value = 0;
        m_User->GetSetting(Str(key), value);
        return value;
    }

    Game::User* m_User = nullptr;
    Game::GameFlow* m_Game = nullptr;
    Game::CameraController* m_Rig = nullptr;
    UiToolkit::UIButton* m_Video = nullptr;
    UiToolkit::UISprite* m_Icon = nullptr;
    MainMenuScreen* m_Menu = nullptr;
};

// First launch shows the gem; a completed video pays the gems and shows the mystery box for a day; a video
// that did not complete pays nothing. Without an ad network the button stays hidden.
TEST_F(MainMenuScreenTest, VideoIconFollowsTheLastGemVideo)
{
    LogCapture log;
    Show(true);
    EXPECT_EQ(Icon(), "Icon_Graphic_Gem");
    EXPECT_FALSE(m_Video->get_gameObject()->get_activeSelf());

    m_Menu->AdDisplayCallback(Game::AdDisplayResult::Complete);
    EXPECT_EQ(Setting("Currency_Gems"), 5);
    EXPECT_EQ(Icon(), "Icon_Graphic_MysteryBox");
    const std::vector<std::string> lines = log.Messages();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("DailyVideoAd") != std::string::npos; }),
              1);

    const int64_t hour = 3600LL * 10000000LL;
    g_MainMenuNowTicks += 24 * hour - 10000000LL;
    m_Menu->SetVideoReward();
    EXPECT_EQ(Icon(), "Icon_Graphic_MysteryBox");
    g_MainMenuNowTicks += 2 * 10000000LL;
    m_Menu->SetVideoReward();
    EXPECT_EQ(Icon(), "Icon_Graphic_Gem");

    for (Game::AdDisplayResult failed : {Game::AdDisplayResult::Skipped, Game::AdDisplayResult::Failed,
                                         Game::AdDisplayResult::NotReady, Game::AdDisplayResult::Unknown})
        m_Menu->AdDisplayCallback(failed);
    EXPECT_EQ(Setting("Currency_Gems"), 5);
    EXPECT_EQ(Icon(), "Icon_Graphic_Gem");
}

// Showing the menu draws the menu scene's layer; hiding it clears the layer, and a second hide leaves it clear
// where toggling would draw it again.
TEST_F(MainMenuScreenTest, MenuSceneLayerIsClearedNotToggled)
{
    LogCapture log;
    Show(true);
    EXPECT_EQ(m_Rig->mainCamera->get_cullingMask(), 0x2001);
    Show(false);
    EXPECT_EQ(m_Rig->mainCamera->get_cullingMask(), 0x1);
    m_Menu->OnDisable();
    EXPECT_EQ(m_Rig->mainCamera->get_cullingMask(), 0x1);
    Show(true);
    Show(true);
    EXPECT_EQ(m_Rig->mainCamera->get_cullingMask(), 0x2001);
}

// The stored version against this build's: newer only when the first differing part is larger here; a part
// that is not a number never reads as newer. A first launch stores this build's version.
TEST_F(MainMenuScreenTest, NewerBuildsAreFoundPartByPart)
{
    LogCapture log;
    EXPECT_FALSE(MainMenuScreen::CheckNewUpdate());
    System::String* stored = nullptr;
    ASSERT_TRUE(m_User->GetSetting(Str("LastAppVersion"), stored));
    EXPECT_EQ(stored->ToUtf8(), "0.09.00.3543");

    struct Case
    {
        const char* stored;
        bool newer;
        const char* line;
    };
    const Case cases[] = {
        {"0.09.00.3542", true, "Version NEW"}, {"0.10.00.3543", false, "Version OLD"},
        {"0.09.00.3543", false, nullptr},      {"0.9a.00.3542", false, nullptr},
        {"0.08", true, "Version NEW"},         {"0.09.00.3543.1", false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        m_User->SetSetting(Str("LastAppVersion"), Str(c.stored));
        LogCapture lines;
        EXPECT_EQ(MainMenuScreen::CheckNewUpdate(), c.newer);
        const std::vector<std::string> messages = lines.Messages();
        EXPECT_NE(std::find(messages.begin(), messages.end(), "Versions  - 0.09.00.3543"), messages.end());
        const bool logged = c.line && std::find(messages.begin(), messages.end(), c.line) != messages.end();
        EXPECT_EQ(logged, c.line != nullptr);
        m_User->GetSetting(Str("LastAppVersion"), stored);
        EXPECT_EQ(stored->ToUtf8(), c.stored);
    }
}

// A build newer than the one run last says what it brings on the first menu with a front end, once: it is then
// the last one run, and neither the next showing nor the next process shows it again.
TEST_F(MainMenuScreenTest, NewBuildShowsItsNewsOnce)
{
    LogCapture log;
    // The check runs once a process: another test's menu with a front end may have run it already.
    MainMenuScreen::_checkedUpdates = false;
    m_User->SetSetting(Str("LastAppVersion"), Str("0.09.00.3542"));
    Show(true);
    Show(false);
    EXPECT_FALSE(MainMenuScreen::_checkedUpdates) << "without a front end the check waits for one";
    OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
    OrrinEngine::Transform* fade = AddChild("Fade", root);
    fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
    AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
    OrrinEngine::GameObject* panels[2] = {};
    const char* names[2] = {"UpdateAvailable", "NewContent"};
    for (int i = 0; i < 2; ++i)
    {
        panels[i] = AddChild(names[i], root)->get_gameObject().Get();
        panels[i]->AddComponent<UiToolkit::UIPanel>();
        panels[i]->SetActive(false);
    }
    AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
    Show(true);
    EXPECT_FALSE(panels[0]->get_activeSelf());
    EXPECT_TRUE(panels[1]->get_activeSelf());
    System::String* stored = nullptr;
    ASSERT_TRUE(m_User->GetSetting(Str("LastAppVersion"), stored));
    EXPECT_EQ(stored->ToUtf8(), "0.09.00.3543");
    m_Menu->HideNewContentPopup();
    EXPECT_FALSE(panels[1]->get_activeSelf());
    Show(false);
    Show(true);
    EXPECT_FALSE(panels[1]->get_activeSelf());
    MainMenuScreen::_checkedUpdates = false;
    Show(false);
    Show(true);
    EXPECT_FALSE(panels[1]->get_activeSelf());
}

// The gift badges: one lead per "Gift" package of an item the player does not own, built on the first showing
// only. An accessory without a character before its first "_" leads through the outfits for any character; a
// skateboard gift leads to its upgrade's buy button, and one that is no upgrade gets no lead.
TEST_F(MainMenuScreenTest, GiftBadgesAreBuiltOnceFromTheCatalogue)
{
    using namespace StoreTestCatalogue;
    auto* badges = Add<Game::BadgeManager>("Badges");
    auto* store = Add<Game::StoreManager>("Store");
    store->InitStore(Read(Catalogue(
        {Front(1, "Skateboard", {Item(10, "Board_Red", {Coins(5)}, {}),
                                 Item(11, "Board_Red_Upgrade2", {Coins(5)}, {Tag("Gift")}),
                                 Item(12, "Board_Blue", {Coins(5)}, {Tag("Gift")})}),
         Front(2, "Accessory", {Item(20, "ZandorCharacter_Hat", {Coins(5)}, {Tag("Gift")}),
                                Item(21, "Cap_Blue", {Coins(5)}, {Tag("Gift"), Tag("Gift")}),
                                Item(22, "Scarf_Owned", {Coins(5)}, {Tag("Gift")}),
                                Item(23, "Belt_Plain", {Coins(5)}, {Tag("Shiny")})})})));
    m_User->Purchase(22);
    LogCapture log;
    Show(true);
    auto buttons = [&](int32_t index)
    {
        std::vector<std::string> names;
        Game::BadgePath* path = badges->_paths->get_Item(index);
        for (int32_t i = 0; i < path->Path->get_Count(); ++i)
            names.push_back(path->Path->get_Item(i)->ButtonName->ToUtf8());
        return names;
    };
    ASSERT_EQ(badges->_paths->get_Count(), 4);
    EXPECT_EQ(buttons(0), (std::vector<std::string>{"Celebrity", "ManagedButton Character_Skateboards", "Skateboard_10",
                                                    "ManagedButton Upgrade2 Buy"}));
    EXPECT_EQ(buttons(1), (std::vector<std::string>{"Celebrity", "ManagedButton Character_Outfits",
                                                    "ManagedButton Accessory", "Accessory_20",
                                                    "ManagedButton CharacterBuy"}));
    EXPECT_EQ(buttons(2)[3], "Accessory_21");
    EXPECT_EQ(buttons(3)[3], "Accessory_21");
    // The hat's character is not on show; the step is shared by the accessories' leads after it.
    EXPECT_FALSE(badges->_paths->get_Item(1)->Path->get_Item(1)->get_IsActive());

    Show(false);
    Show(true);
    EXPECT_EQ(badges->_paths->get_Count(), 4);
}

// The last step of a gift's lead shows while the showroom has that item on show: the accessory itself, or the
// board a board upgrade belongs to. Without a showroom it never shows.
TEST_F(MainMenuScreenTest, GiftLeadsEndAtTheItemTheShowroomShows)
{
    using namespace StoreTestCatalogue;
    auto* badges = Add<Game::BadgeManager>("Badges");
    auto* store = Add<Game::StoreManager>("Store");
    store->InitStore(Read(Catalogue({Front(1, "Skateboard", {Item(10, "Board_Red", {Coins(5)}, {}),
                                                             Item(11, "Board_Red_Upgrade2", {Coins(5)}, {Tag("Gift")})}),
                                     Front(2, "Accessory", {Item(20, "Cap_Blue", {Coins(5)}, {Tag("Gift")}),
                                                            Item(21, "Cap_Red", {Coins(5)}, {})})})));
    OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
    OrrinEngine::Transform* room = AddChild("Showroom", root);
    room->get_gameObject()->SetActive(false);
    auto* showroom = room->get_gameObject()->AddComponent<Game::UICharacter>().Get();
    LogCapture log;
    AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
    Show(true);
    ASSERT_EQ(badges->_paths->get_Count(), 2);
    Game::ScreenButtonReference* boardBuy = badges->_paths->get_Item(0)->Path->get_Item(3);
    Game::ScreenButtonReference* capBuy = badges->_paths->get_Item(1)->Path->get_Item(4);
    EXPECT_FALSE(boardBuy->get_IsActive());
    EXPECT_FALSE(capBuy->get_IsActive());
    showroom->m_CurrentCItem = store->FindItemName(Str("Skateboard"), Str("Board_Red"));
    EXPECT_TRUE(boardBuy->get_IsActive());
    EXPECT_FALSE(capBuy->get_IsActive());
    showroom->m_CurrentCItem = store->FindItemName(Str("Accessory"), Str("Cap_Red"));
    EXPECT_FALSE(capBuy->get_IsActive());
    showroom->m_CurrentCItem = store->FindItemName(Str("Accessory"), Str("Cap_Blue"));
    EXPECT_TRUE(capBuy->get_IsActive());
    EXPECT_FALSE(boardBuy->get_IsActive());

    OrrinEngine::Object::DestroyImmediate(room->get_gameObject().Get());
    EXPECT_FALSE(capBuy->get_IsActive());
}

// The daily-event button shows while an event runs and goes when it ends.
TEST_F(MainMenuScreenTest, DailyEventButtonFollowsTheEvent)
{
    auto* events = Add<Game::DailyEventManager>("Events");
    events->set_currentEvent(ScriptRuntime::New<Game::DailyEvent>());
    OrrinEngine::Transform* button = AddChild("DailyEvent", nullptr);
    m_Menu->m_DailyEvent = button->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
    LogCapture log;
    Show(true);
    Step(1);
    EXPECT_TRUE(button->get_gameObject()->get_activeSelf());
    events->EndEvent();
    EXPECT_FALSE(button->get_gameObject()->get_activeSelf());
}

} // namespace MainMenuScreenTestsLocal
