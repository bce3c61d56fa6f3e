/*
 * Drives the toast queue frame by frame and checks which toast finishes, in what order, and what
 * the banner displays meanwhile. A toast built by the fixture carries an action that appends its
 * name to a shared list, so that list records completion order. Two tests run on the manager and
 * game controller alone. The other two add a hand-built widget tree, where the manager's queue
 * reaches the screen through the toaster and its tweens decide how long a toast lasts. Game state
 * matters throughout, since queued toasts are released only in a state that allows them.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/GameFlow.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Screens/SettingsScreen.h"
#include "Game/Screens/Toaster.h"
#include "Game/Screens/ToastManager.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::LayoutType;
using Game::ToastManager;
using Game::ToastMessageData;

// Base fixture with a toast manager and a game controller but no banner of its own, so no tween
// holds a toast up and a finished toast shows as a new entry in m_Shown. The pointers are borrowed
// from the scene; nothing here deletes them.
class ToastTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Toasts = Add<ToastManager>("Toasts");
        m_Game = AddGameController("Game");
    }
    ToastMessageData* Toast(const char* name)
    {
        // The action holds the address of the list and the name pointer, not a copy of the text,
        // so the fixture and the string must both outlive the toast. Callers pass string literals,
        // which do.
        std::vector<std::string>* shown = &m_Shown;
        return ToastMessageData::CreateMissionComplete(
            System::String::New(name),
            System::Action<>::FromLambda([shown, name] { shown->push_back(name); }));
    }
    ToastManager* m_Toasts = nullptr;
    Game::GameFlow* m_Game = nullptr;
    std::vector<std::string> m_Shown;
};

// Toasts queued while loading wait for a state that shows them to be a second old, then go one a frame, in
// order, each finishing (its action run once) before the next starts.
TEST_F(ToastTest, QueuedToastsWaitAndShowInOrder)
{
    for (const char* name : {"one", "two", "three"})
        ToastManager::QueueToast(Toast(name));
    Step(2);
    // The waits below mean something only if the game has settled in the main menu, so a different
    // state aborts the test here.
    ASSERT_EQ(Game::GetRunState()->State(), Game::GameControllerState::MainMenu);
    Step(5);
    EXPECT_TRUE(m_Shown.empty());
    m_Game->SetState(Game::GameControllerState::Intro, false);
    // Fifteen steps is longer than the fourteen that are enough in Endless below, so it is the
    // Intro state and not a lack of time that keeps the list empty.
    Step(15);
    EXPECT_TRUE(m_Shown.empty());
    m_Game->SetState(Game::GameControllerState::Endless, false);
    // Eight steps must stay short of the one-second age; the next six must cross it and still
    // leave a frame for each of the three toasts. A change to the step length or the delay means
    // retuning both counts.
    Step(8);
    EXPECT_TRUE(m_Shown.empty());
    Step(6);
    EXPECT_EQ(m_Shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(m_Toasts->Queue()->get_Count(), 0);
    // An empty queue alone could still leave the last toast on display, so the active type must be
    // back to None as well.
    EXPECT_EQ(m_Toasts->m_activeType, Game::eToastType::None);
}

// Each factory picks its layout; a plain message keeps its reward line and background flag.
TEST_F(ToastTest, FactoriesChooseTheLayout)
{
    EXPECT_EQ(ToastMessageData::CreateAward(System::String::New("a"), nullptr)->layout, LayoutType::Award);
    EXPECT_EQ(Toast("m")->layout, LayoutType::MissionComplete);
    ToastMessageData* word = ToastMessageData::CreateDailyWord(System::String::New("w"), false, nullptr);
    EXPECT_EQ(word->layout, LayoutType::Auto);
    EXPECT_FALSE(word->completeBackgroundColor);
    ToastMessageData* plain = ToastMessageData::CreateMessage(System::String::New("p"), System::String::New("Icon"),
                                                              nullptr, System::String::New("x2"), true, nullptr);
    // Auto is expected even with both an icon and a reward line: the factory leaves the choice
    // open, and it is settled when the toaster is given the toast.
    EXPECT_EQ(plain->layout, LayoutType::Auto);
    EXPECT_EQ(ScriptRuntime::ToUtf8(plain->rewardDesc), "x2");
    EXPECT_TRUE(ScriptRuntime::New<ToastMessageData>()->completeBackgroundColor);
}

// The banner: a toaster with its five layouts under the panel "ToastMessage", timed by the tweens of its first
// child, restarted on every showing.
class ToastBannerTest : public ToastTest
{
protected:
    void SetUp() override
    {
        // Registers the tags and layers only when the lookup fails, so a table that is already
        // filled is not registered again. This comes before the base setup, which starts creating
        // scene objects.
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        ToastTest::SetUp();
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        OrrinEngine::Transform* panel = AddChild("ToastMessage", root);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        panel->get_gameObject()->AddComponent<Game::ResetPanel>();
        OrrinEngine::Transform* banner = AddChild("Banner", panel);
        m_Toaster = banner->get_gameObject()->AddComponent<Game::Toaster>().Get();
        // Pure green and pure red let a test tell the two colours apart by one channel: green of 1
        // means complete, red of 1 means incomplete.
        m_Toaster->completeBgColor = OrrinEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        m_Toaster->incompleteBgColor = OrrinEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        // Must be created before any other child of the banner, because the banner is timed by the
        // tweens on its first child. The layouts go underneath it.
        OrrinEngine::Transform* slide = AddChild("Slide", banner);
        m_In = slide->get_gameObject()->AddComponent<UiToolkit::TweenScale>().Get();
        m_In->duration = 0.2f;
        m_Out = slide->get_gameObject()->AddComponent<UiToolkit::TweenScale>().Get();
        // The second tween waits out the first: 0.2 of delay plus 0.2 of duration ends at 0.4,
        // against 0.2 for the first. It is therefore the one that ends a showing.
        m_Out->delay = 0.2f;
        m_Out->duration = 0.2f;
        // Addresses of the toaster's own fields, so the loop can fill them in. The order must
        // match the array in Layouts(), since tests name a layout by index: 0 message only, 1
        // reward, 2 image, 3 award, 4 mission complete.
        OrrinEngine::GameObject** roots[5] = {&m_Toaster->rootMessageOnly, &m_Toaster->rootRewardMessage,
                                              &m_Toaster->rootImageMessage, &m_Toaster->rootAward,
                                              &m_Toaster->rootMissionComplete};
        for (int i = 0; i < 5; ++i)
        {
            OrrinEngine::Transform* layout = AddChild(("Layout" + std::to_string(i)).c_str(), slide);
            *roots[i] = layout->get_gameObject().Get();
            m_Backgrounds.push_back(Part<UiToolkit::UISprite>("Background", layout));
            m_Messages.push_back(Part<UiToolkit::UILabel>("Message", layout));
        }
        m_RewardText = Part<UiToolkit::UILabel>("Reward Text", m_Toaster->rootRewardMessage->get_transform().Get());
        m_RewardSprite = Part<UiToolkit::UISprite>("Reward Sprite", m_Toaster->rootImageMessage->get_transform().Get());
        Part<UiToolkit::UITexture>("Reward Texture", m_Toaster->rootImageMessage->get_transform().Get());
        // Stays in scope to the end of the setup, so it covers log output from both adding the UI
        // component and the two steps after it.
        LogCapture quiet;
        AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
        Step(2);
        m_Root = panel->get_gameObject().Get();
    }
    // Adds a child holding one component of type T and returns a borrowed pointer to that
    // component.
    template <class T>
    T* Part(const char* name, OrrinEngine::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<T>().Get();
    }
    // Which of the five layouts is up, by index.
    std::vector<int> Layouts()
    {
        std::vector<int> up;
        // Same order as the array in SetUp. Each root's own flag is read, and the result is a list
        // so that two layouts left up together would fail a comparison.
        OrrinEngine::GameObject* roots[5] = {m_Toaster->rootMessageOnly, m_Toaster->rootRewardMessage,
                                             m_Toaster->rootImageMessage, m_Toaster->rootAward, m_Toaster->rootMissionComplete};
        for (int i = 0; i < 5; ++i)
            if (roots[i]->get_activeSelf())
                up.push_back(i);
        return up;
    }
    Game::Toaster* m_Toaster = nullptr;
    UiToolkit::TweenScale* m_In = nullptr;
    UiToolkit::TweenScale* m_Out = nullptr;
    std::vector<UiToolkit::UISprite*> m_Backgrounds;
    std::vector<UiToolkit::UILabel*> m_Messages;
    UiToolkit::UILabel* m_RewardText = nullptr;
    UiToolkit::UISprite* m_RewardSprite = nullptr;
    OrrinEngine::GameObject* m_Root = nullptr;
};

// Each kind of toast picks its layout, and every copy of the widgets shows it; the incomplete colour paints every
// background of a daily word without its flag.
TEST_F(ToastBannerTest, TheToastPicksItsLayout)
{
    // The test never fills this array; the toaster does. Six labels sit under the banner, but the
    // reward text is not counted among the messages, which leaves five.
    ASSERT_EQ(m_Toaster->messages->get_Length(), 5);
    ASSERT_FALSE(m_Root->get_activeSelf());
    auto* text = System::String::New("Hello");
    // The first three rows differ only in icon and reward: "x2" gives layout 1, the "Star" icon
    // gives 2, and neither gives 0. The daily word goes last because the checks after the loop
    // read what it leaves behind.
    const struct
    {
        ToastMessageData* data;
        std::vector<int> layouts;
    } cases[] = {
        {ToastMessageData::CreateMessage(text, nullptr, nullptr, System::String::New("x2"), true, nullptr), {1}},
        {ToastMessageData::CreateMessage(text, System::String::New("Star"), nullptr, System::String::GetEmpty(), true, nullptr), {2}},
        {ToastMessageData::CreateMessage(text, nullptr, nullptr, nullptr, true, nullptr), {0}},
        {ToastMessageData::CreateAward(text, nullptr), {3}},
        {ToastMessageData::CreateMissionComplete(text, nullptr), {4}},
        {ToastMessageData::CreateDailyWord(text, false, nullptr), {0}},
    };
    for (const auto& c : cases)
    {
        m_Toaster->Set(c.data);
        EXPECT_EQ(Layouts(), c.layouts);
        // Labels in layouts that are down are checked too, so the text has to reach all five and
        // not just the visible one.
        for (UiToolkit::UILabel* message : m_Messages)
            EXPECT_EQ(message->get_text()->ToUtf8(), "Hello");
    }
    // The first row had put "x2" here, so an empty text shows that later toasts clear the old
    // reward.
    EXPECT_EQ(m_RewardText->get_text()->ToUtf8(), "");
    for (UiToolkit::UISprite* background : m_Backgrounds)
        EXPECT_FLOAT_EQ(background->get_color().r, 1.0f);
    // Going back to the first toast proves that both the reward text and the colour recover: the
    // backgrounds were red after the daily word and must turn green again.
    m_Toaster->Set(cases[0].data);
    EXPECT_EQ(m_RewardText->get_text()->ToUtf8(), "x2");
    EXPECT_FLOAT_EQ(m_Backgrounds[0]->get_color().g, 1.0f);
}

// The banner stays up until its last tween ends; then the toast's action runs once and the next toast shows,
// its tweens started again. An outfit without a thumbnail says so and shows as text only.
TEST_F(ToastBannerTest, TheLastTweenEndsTheToast)
{
    m_Game->SetState(Game::GameControllerState::Endless, false);
    // Lets the state grow old enough before anything is queued, so the first toast needs just one
    // step to appear.
    Step(12);
    for (const char* name : {"one", "two"})
        ToastManager::QueueToast(Toast(name));
    Step(1);
    EXPECT_TRUE(m_Root->get_activeSelf());
    EXPECT_EQ(Layouts(), std::vector<int>{4});
    // Three steps into the showing the second tween is still running, so the action must not have
    // run yet. Three more steps finish "one" but not "two".
    Step(2);
    EXPECT_TRUE(m_Shown.empty());
    Step(3);
    EXPECT_EQ(m_Shown, std::vector<std::string>{"one"});
    Step(6);
    EXPECT_EQ(m_Shown, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(m_Root->get_activeSelf());

    auto* item = ScriptRuntime::New<KelnetClient::Store::Core::StoreItem>();
    item->Name = System::String::New("Hat_Pirate_Store");
    // Must exist before the factory call, because the missing thumbnail is logged while the toast
    // is being created, not when it is displayed.
    LogCapture log;
    ToastMessageData* outfit = ToastMessageData::CreateStoreItemUnlock(item, nullptr);
    EXPECT_TRUE(log.ContainsPart("Expected to find thumbnail for unlocked clothing item:Hat_Pirate_Store at path:"));
    // Handed straight to the toaster, bypassing the queue, so no step is needed before reading the
    // layout.
    m_Toaster->Set(outfit);
    EXPECT_EQ(Layouts(), std::vector<int>{0});
}
}
