#include "Game/GameImage.h"
#include "Game/Screens/SingletonUIPanel.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UIScreen.h"
#include "Game/Screens/UISingletonScreen.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <string>
#include <vector>

// A popup and a screen of the test's own, under a small interface with the UI controller.

namespace PanelSingletonTests
{
ScriptRuntime::Image* Image();

class QuizPopup : public Game::SingletonUIPanel<QuizPopup>
{
    SCRIPT_CLASS(QuizPopup)
public:
    QuizPopup() {}
};

class ScoreScreen : public Game::UISingletonScreen<ScoreScreen>
{
    SCRIPT_CLASS(ScoreScreen)
public:
    ScoreScreen() {}
};

namespace
{
void PopulatePanelSingletonTests()
{
    ScriptRuntime::ClassOf<QuizPopup>();
    ScriptRuntime::ClassOf<ScoreScreen>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "PanelSingletonTests.dll", PopulatePanelSingletonTests)
}

SCRIPT_DEFINE_CLASS(PanelSingletonTests::QuizPopup, Game::SingletonUIPanelBase, "", "QuizPopup",
                    PanelSingletonTests::Image)
{
    SCRIPT_SINGLETON_MEMBERS();
}
SCRIPT_DEFINE_CLASS(PanelSingletonTests::ScoreScreen, Game::UISingletonScreenBase, "", "ScoreScreen",
                    PanelSingletonTests::Image)
{
    SCRIPT_SINGLETON_MEMBERS();
}

namespace PanelSingletonTestsLocal
{
using Game::UI;
using OrrinEngine::Transform;
using PanelSingletonTests::QuizPopup;
using PanelSingletonTests::ScoreScreen;
using UiToolkit::UIPanel;

class PanelSingletonTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        m_TestImage = PanelSingletonTests::Image();
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        root = AddChild("UI Root", nullptr);
    }
    void TearDown() override
    {
        OrrinEngine::GUI::set_enabled(true);
        GameSceneTest::TearDown();
        QuizPopup::s_Slot = nullptr;
    }
    Transform* Panel(const char* name)
    {
        Transform* panel = AddChild(name, root);
        panel->get_gameObject()->AddComponent<UIPanel>();
        return panel;
    }
    UI* WakeUI() { return AddChild("Controller", root)->get_gameObject()->AddComponent<UI>().Get(); }
    static std::vector<std::string> Lookups(const LogCapture& log)
    {
        std::vector<std::string> lines;
        for (const auto& entry : log.All())
            if (entry.message.rfind("Attempting to get panel of name: ", 0) == 0)
                lines.push_back(entry.message);
        return lines;
    }

    Transform* root = nullptr;
};

// A popup that starts inactive is found among the controller's panels by its class name, and from then on its
// slot answers, shown or hidden; once it wakes it registers again without a warning and can show and hide itself.
TEST_F(PanelSingletonTest, AnInactivePopupIsFoundByItsClassName)
{
    Transform* panel = Panel("QuizPopup");
    panel->get_gameObject()->SetActive(false);
    QuizPopup* popup = panel->get_gameObject()->AddComponent<QuizPopup>().Get();
    UI* ui = WakeUI();
    ASSERT_FALSE(panel->get_gameObject()->get_activeSelf());

    LogCapture log;
    EXPECT_EQ(QuizPopup::get_Instance(), popup);
    EXPECT_EQ(QuizPopup::get_Instance(), popup);
    EXPECT_EQ(Lookups(log), std::vector<std::string>{"Attempting to get panel of name: QuizPopup"});
    EXPECT_THROW(popup->Show(), ScriptRuntime::ScriptException);

    ui->DisplayPanel(Str("QuizPopup"), true);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(QuizPopup::get_Instance(), popup);
    popup->Hide();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    popup->Show();
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
}

// Without a panel of its name the lookup logs and answers null on every call; without a UI controller it raises.
TEST_F(PanelSingletonTest, AMissingPopupIsLookedForEachTime)
{
    EXPECT_THROW(QuizPopup::get_Instance(), ScriptRuntime::ScriptException);
    WakeUI();
    LogCapture log;
    EXPECT_EQ(QuizPopup::get_Instance(), nullptr);
    EXPECT_EQ(QuizPopup::get_Instance(), nullptr);
    EXPECT_EQ(Lookups(log).size(), 2u);
}

// A screen finds the controller when it is enabled and forwards look-ups to it; a screen singleton registers once,
// a second one warns and stays unregistered.
TEST_F(PanelSingletonTest, ScreensForwardToTheController)
{
    Transform* hud = Panel("HUD");
    Transform* label = AddChild("ManagedLabel Score", hud);
    label->get_gameObject()->AddComponent<UiToolkit::UILabel>();
    UI* ui = WakeUI();

    ScoreScreen* screen = AddChild("Scores", nullptr)->get_gameObject()->AddComponent<ScoreScreen>().Get();
    EXPECT_EQ(screen->get_UiInstance(), ui);
    EXPECT_EQ(ScoreScreen::get_Instance(), screen);
    EXPECT_EQ(screen->DisplayPanel(Str("HUD"), true)->get_gameObject().Get(), hud->get_gameObject().Get());
    EXPECT_TRUE(hud->get_gameObject()->get_activeSelf());
    EXPECT_EQ(screen->GetLabel(Str("ManagedLabel Score")), label->get_gameObject()->GetComponent<UiToolkit::UILabel>().Get());
    EXPECT_EQ(screen->GetPanel(Str("Missing")), nullptr);

    LogCapture log;
    ScoreScreen* second = AddChild("More Scores", nullptr)->get_gameObject()->AddComponent<ScoreScreen>().Get();
    EXPECT_EQ(ScoreScreen::get_Instance(), screen);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"[Singleton]ScoreScreen.Awake DEFINED"});
    EXPECT_EQ(second->m_GameObject.Get(), nullptr);
}
}
