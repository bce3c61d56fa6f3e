#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIEventTrigger.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <algorithm>
#include <string>
#include <vector>

// The UI controller waking under a small interface: "UI Root" holds the controller and the panels, some nested,
// some inactive, one tagged to be ignored.

namespace UIBaseTestsLocal
{
using Game::UI;
using OrrinEngine::Transform;
using UiToolkit::EventDelegate;
using UiToolkit::UIPanel;

std::vector<std::string> g_PanelEvents;

class UIBaseTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        if (StringToTag("IgnorePanel") == -1)
            RegisterDefaultTag(kFirstUserTag + 90, "IgnorePanel");
        g_PanelEvents.clear();
        m_Root = AddChild("UI Root", nullptr);
    }
    void TearDown() override
    {
        OrrinEngine::GUI::set_enabled(true);
        GameSceneTest::TearDown();
    }
    template <class C>
    C* Control(const char* name, Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<C>().Get();
    }
    UIPanel* Panel(const char* name, Transform* parent = nullptr)
    {
        return Control<UIPanel>(name, parent ? parent : m_Root);
    }
    // The controller wakes as its component is added, so the interface is built first; the game's controller
    // also wants its fade panel.
    UI* Wake(Transform* parent)
    {
        Panel("Fade", parent);
        return AddChild("Controller", parent)->get_gameObject()->AddComponent<UI>().Get();
    }
    static bool Active(UIPanel* panel) { return panel->get_gameObject()->get_activeSelf(); }

    Transform* m_Root = nullptr;
};

Game::UIBaseCore::PanelChanged* PanelRecorder(bool enabled)
{
    if (enabled)
        return Game::UIBaseCore::PanelChanged::FromLambda<Game::UIBaseCore::PanelChanged>(
            [](UIPanel* panel) { g_PanelEvents.push_back("on " + panel->get_name()->ToUtf8()); });
    return Game::UIBaseCore::PanelChanged::FromLambda<Game::UIBaseCore::PanelChanged>(
        [](UIPanel* panel) { g_PanelEvents.push_back("off " + panel->get_name()->ToUtf8()); });
}

// Every panel under the controller's parent is listed by name and hidden, inactive ones included; a panel tagged
// "IgnorePanel" is neither. The controller is the instance and the immediate-mode GUI is off.
TEST_F(UIBaseTest, WakingListsAndHidesThePanels)
{
    UIPanel* hud = Panel("HUDEndless");
    UIPanel* menu = Panel("Menu");
    menu->get_gameObject()->SetActive(false);
    UIPanel* ignored = Panel("Overlay");
    ignored->get_gameObject()->set_tag(Str("IgnorePanel"));
    UIPanel* nested = Panel("Nested", Panel("Outer")->get_transform().Get());
    UI* ui = Wake(m_Root);

    EXPECT_EQ(UI::get_Instance(), ui);
    EXPECT_FALSE(OrrinEngine::GUI::get_enabled());
    EXPECT_EQ(ui->GetPanel(Str("HUDEndless")), hud);
    EXPECT_EQ(ui->GetPanel(Str("Menu")), menu);
    EXPECT_EQ(ui->GetPanel(Str("Nested")), nested);
    EXPECT_FALSE(Active(hud));
    EXPECT_FALSE(Active(nested));
    EXPECT_EQ(ui->GetPanel(Str("Overlay")), nullptr);
    EXPECT_TRUE(Active(ignored));
    EXPECT_EQ(ui->GetPanel(Str("hudendless")), nullptr);
}

// Of two panels of one name on different objects the first in hierarchy order wins; the second keeps its state
// and one error names both paths, with the second panel as its object. Two panels on one object are no error.
TEST_F(UIBaseTest, DuplicatePanelNamesAreReported)
{
    UIPanel* first = Panel("Pause");
    UIPanel* second = Panel("Pause", AddChild("Group", m_Root));
    first->get_gameObject()->AddComponent<UIPanel>();
    LogCapture log;
    UI* ui = Wake(m_Root);

    EXPECT_EQ(ui->GetPanel(Str("Pause")), first);
    EXPECT_FALSE(Active(first));
    EXPECT_TRUE(Active(second));
    ASSERT_EQ(log.Errors(), std::vector<std::string>{"Duplicate panel:Pause\nOriginal - Pause\nDuplicate - Group/Pause"});
    const std::vector<LogCapture::Entry> entries = log.All();
    const auto duplicate = std::find_if(entries.begin(), entries.end(), [](const LogCapture::Entry& entry) {
        return entry.message.starts_with("Duplicate panel:");
    });
    ASSERT_NE(duplicate, entries.end());
    EXPECT_EQ(duplicate->instanceID, second->GetInstanceID());
}

// Controls are reachable by their whole object name only when it begins with "Managed", inactive ones too; they
// are not hidden. A second control of a listed name on another object is reported and left out.
TEST_F(UIBaseTest, ManagedControlsAreListedByWholeName)
{
    UIPanel* pause = Panel("Pause");
    Transform* pauseTransform = pause->get_transform().Get();
    auto* score = Control<UiToolkit::UILabel>("ManagedLabel HUDScore", pauseTransform);
    Control<UiToolkit::UILabel>("HUDScore", pauseTransform);
    auto* play = Control<UiToolkit::UIButton>("ManagedButton Play", pauseTransform);
    play->get_gameObject()->SetActive(false);
    Control<UiToolkit::UILabel>("ManagedLabel HUDScore", AddChild("Group", m_Root));
    LogCapture log;
    UI* ui = Wake(m_Root);

    EXPECT_EQ(ui->GetLabel(Str("ManagedLabel HUDScore")), score);
    EXPECT_EQ(ui->GetLabel(Str("HUDScore")), nullptr);
    EXPECT_EQ(ui->GetButton(Str("ManagedButton Play")), play);
    EXPECT_EQ(ui->GetSprite(Str("ManagedLabel HUDScore")), nullptr);
    EXPECT_EQ(ui->GetTexture(Str("Anything")), nullptr);
    EXPECT_TRUE(score->get_gameObject()->get_activeSelf());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"(UILabel[])Duplicate Name = Group/ManagedLabel HUDScore\n"
                                                     "Original = Pause/ManagedLabel HUDScore"});
}

// DisplayPanel shows and hides a listed panel, logs the change and tells the subscribers every time, even when
// the panel already was in that state; an unknown name gives null and logs nothing. Removed handlers hear no more.
TEST_F(UIBaseTest, DisplayPanelRaisesTheEventsEveryTime)
{
    UIPanel* pause = Panel("Pause");
    UI* ui = Wake(m_Root);
    Game::UIBaseCore::PanelChanged* onEnabled = PanelRecorder(true);
    ui->add_OnPanelEnabled(onEnabled);
    ui->add_OnPanelDisabled(PanelRecorder(false));

    LogCapture log;
    EXPECT_EQ(ui->DisplayPanel(Str("Missing"), true), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(ui->DisplayPanel(Str("Pause"), true), pause);
    EXPECT_TRUE(Active(pause));
    ui->DisplayPanel(Str("Pause"), true);
    ui->DisplayPanel(Str("Pause"), false);
    EXPECT_FALSE(Active(pause));
    EXPECT_EQ(g_PanelEvents, (std::vector<std::string>{"on Pause", "on Pause", "off Pause"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[UI]DisplayPanel Pause = True", "[UI]DisplayPanel Pause = True",
                                                        "[UI]DisplayPanel Pause = False"}));
    ui->remove_OnPanelEnabled(onEnabled);
    ui->DisplayPanel(Str("Pause"), true);
    EXPECT_EQ(g_PanelEvents.size(), 3u);
}

// The callback hides the panel holding the trigger or the tween whose event runs, without telling subscribers;
// a trigger outside every panel makes it fail, and the failure is logged.
TEST_F(UIBaseTest, DisablePanelCallbackHidesTheRunningComponentsPanel)
{
    UIPanel* menu = Panel("Menu");
    UIPanel* popup = Panel("Popup");
    auto* trigger = Control<UiToolkit::UIEventTrigger>("Close", AddChild("Row", menu->get_transform().Get()));
    auto* tween = Control<UiToolkit::TweenPosition>("Slide", popup->get_transform().Get());
    auto* stray = Control<UiToolkit::UIEventTrigger>("Stray", m_Root);
    UI* ui = Wake(m_Root);
    ui->add_OnPanelDisabled(PanelRecorder(false));
    auto* callback = ScriptRuntime::New<EventDelegate>(ui, Str("DisablePanelCallback"));
    for (EventDelegate::List* list : {trigger->onClick, tween->onFinished, stray->onClick})
        EventDelegate::Add(list, callback);

    menu->get_gameObject()->SetActive(true);
    trigger->OnClick();
    EXPECT_FALSE(Active(menu));

    popup->get_gameObject()->SetActive(true);
    tween->duration = 0.0f;
    Step();
    EXPECT_FALSE(Active(popup));
    EXPECT_TRUE(g_PanelEvents.empty());

    LogCapture log;
    stray->OnClick();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(UiToolkit::UIEventTrigger::current, nullptr);
}

// A controller at the top level has no interface to search: waking fails, the panel table stays empty and the
// other tables are missing.
TEST_F(UIBaseTest, ControllerWithoutParentFailsToWake)
{
    LogCapture log;
    UI* ui = Wake(nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(ui->GetPanel(Str("Pause")), nullptr);
    EXPECT_THROW(ui->GetLabel(Str("ManagedLabel HUDScore")), ScriptRuntime::ScriptException);
}

}
