#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/RunFlow/ZorevadLog.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/SettingsScreen.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <map>
#include <string>
#include <vector>

// The settings page: which rows show in the main menu and in a pause, how a row shows its value, a one-shot row
// used once per opening, the logout that keeps the player's bests when it fails, the tutorial reset and the
// version label.

namespace SettingsScreenTestsLocal
{
using Game::SettingInfo;
using Game::SettingsScreen;
using Game::UI;

class SettingsScreenTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        // Rows are copies of their prefab.
        InstallScriptBehaviourFieldSerialization();
        m_User = Add<Game::User>("User");
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Sound", "Sound"}, {"On", "on"}, {"Off", "off"}, {"Reset", "Reset!"}, {"Tutorial", "Tutorial"},
                 {"SignIn", "Sign in"}, {"Error_Title", "Oops"}, {"Error_Facebook", "Not signed out"},
                 {"Facebook", "Social"}, {"LoggedOut", "Signed out"}, {"Error_Connectivity", "No line"}, {"TutorialTitle", "Tutorial"},
                 {"TutorialReset", "Tutorial again"}, {"Stats", "Stats"}, {"Credits", "Credits"}})
            texts->m_TextList->set_Item(Str(key.c_str()), Str(text.c_str()));
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        OrrinEngine::Transform* message = Panel(root, "Message");
        message->get_gameObject()->AddComponent<Game::Message>();
        m_MessageText = Label("ManagedLabel MessageMessage", message);
        OrrinEngine::Transform* settings = Panel(root, "Settings");
        m_Version = Label("ManagedLabel Version", settings);
        m_Grid = AddChild("Grid", settings)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        m_Screen = settings->get_gameObject()->AddComponent<SettingsScreen>().Get();
        {
            // The buttons' colliders find no physics scene here; the buttons only need them to switch.
            LogCapture quiet;
            m_Screen->m_settingPrefab = RowPrefab();
        }
        m_Screen->m_grid = m_Grid;
        m_Screen->m_enabledColour = OrrinEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        m_Screen->m_disabledColour = OrrinEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        m_Screen->m_toggleColour = OrrinEngine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        {
            LogCapture quiet;
            m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<UI>().Get();
        }
        m_Game = GameControllerHooks::Hold(AddInactive("Game", GameControllerHooks::Class()), true);
        GameControllerHooks::PutInState(Game::GameControllerState::MainMenu);

        m_Screen->AllSettings = ScriptRuntime::ArrayOf<SettingInfo*>::New(5);
        (*m_Screen->AllSettings)[0] = Setting("Sound", "On", "Off", "SettingsSoundCallback", m_Ui, "Sound", true);
        (*m_Screen->AllSettings)[1] = Setting("Tutorial", "Reset", "Reset", "SettingsTutorialCallback", nullptr, nullptr, false);
        (*m_Screen->AllSettings)[1]->oneShot = true;
        (*m_Screen->AllSettings)[2] = Setting("SignIn", "On", "Off", "SettingsFacebookCallback", m_Screen, "SignedInToFacebook", false);
        (*m_Screen->AllSettings)[3] = Setting("Stats", "Reset", "Reset", "SettingsStatsCallback", nullptr, nullptr, false);
        (*m_Screen->AllSettings)[3]->iconName = Str(SettingInfo::kAchievementsMarker);
        (*m_Screen->AllSettings)[3]->iconIsSnug = true;
        (*m_Screen->AllSettings)[4] = Setting("Credits", "Reset", "Reset", "SettingsCreditsCallback", m_Screen, "Missing", true);
    }
    void TearDown() override
    {
        // Woken by hand on an inactive object, the controller never hears its destruction.
        GameControllerHooks::Release();
        GameSceneTest::TearDown();
    }
    OrrinEngine::Transform* Panel(OrrinEngine::Transform* root, const char* name)
    {
        OrrinEngine::Transform* panel = AddChild(name, root);
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Panels[name] = panel->get_gameObject().Get();
        return panel;
    }
    UiToolkit::UILabel* Label(const char* name, OrrinEngine::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    }
    template <class T>
    T* Part(const char* name, OrrinEngine::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<T>().Get();
    }
    // The row as the scene's template has it: background first, title, two icons, a toggle and a button.
    OrrinEngine::GameObject* RowPrefab()
    {
        OrrinEngine::Transform* prefabs = AddChild("Prefabs", nullptr);
        OrrinEngine::Transform* row = AddChild("Row", prefabs);
        Part<UiToolkit::UISprite>("Back", row);
        Label("OptionName", row);
        Part<UiToolkit::UISprite>("Icon", row);
        Part<UiToolkit::UISprite>("IconSnug", row);
        OrrinEngine::Transform* toggle = AddChild("Toggle", row);
        toggle->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>();
        toggle->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        AddChild("On", toggle);
        AddChild("Off", toggle);
        OrrinEngine::Transform* button = AddChild("Button", row);
        button->get_gameObject()->AddComponent<UiToolkit::UISprite>();
        button->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>();
        button->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        OrrinEngine::Transform* face = AddChild("Face", button);
        face->get_gameObject()->AddComponent<UiToolkit::UISprite>();
        Label("ButtonText", face);
        Part<UiToolkit::UISprite>("Tick", row);
        prefabs->get_gameObject()->SetActive(false);
        return row->get_gameObject().Get();
    }
    SettingInfo* Setting(const char* title, const char* on, const char* off, const char* handler,
                         OrrinEngine::Component* valueOwner, const char* value, bool inPause)
    {
        auto* setting = ScriptRuntime::New<SettingInfo>();
        setting->iconName = Str("Star");
        setting->settingName = Str(title);
        setting->buttonNameEnabled = Str(on);
        setting->buttonNameDisabled = Str(off);
        setting->onClick = ScriptRuntime::New<UiToolkit::EventDelegate>(m_Screen, Str(handler));
        if (valueOwner)
            setting->currentValue = ScriptRuntime::New<UiToolkit::PropertyReference>(valueOwner, Str(value));
        setting->availableInPause = inPause;
        return setting;
    }

    struct Row
    {
        OrrinEngine::Transform* root;
        OrrinEngine::GameObject* Find(const char* name)
        {
            OrrinEngine::Transform* found = Game::Transform_FindInChildren::FindInChildren(root, Str(name));
            return found ? found->get_gameObject().Get() : nullptr;
        }
        template <class T>
        T* Get(const char* name)
        {
            return Find(name)->GetComponent<T>().Get();
        }
        std::string Title() { return Get<UiToolkit::UILabel>("OptionName")->get_text()->ToUtf8(); }
        std::string Caption() { return Get<UiToolkit::UILabel>("ButtonText")->get_text()->ToUtf8(); }
        bool Active(const char* name) { return Find(name)->get_activeSelf(); }
        UiToolkit::UIButton* Button() { return Get<UiToolkit::UIButton>("Button"); }
        UiToolkit::UIButton* Toggle() { return Get<UiToolkit::UIButton>("Toggle"); }
        OrrinEngine::Color Back() { return root->GetChild(0)->GetComponent<UiToolkit::UISprite>()->get_color(); }
        OrrinEngine::Color Face() { return Get<UiToolkit::UISprite>("Face")->get_color(); }
    };
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        OrrinEngine::Transform* grid = m_Grid->get_transform().Get();
        for (int32_t i = 0; i < grid->get_childCount(); ++i)
            rows.push_back(Row{grid->GetChild(i)});
        return rows;
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (Row row : Rows())
            titles.push_back(row.Title());
        return titles;
    }
    void Click(UiToolkit::UIButton* button)
    {
        UiToolkit::UIButton::current = button;
        UiToolkit::EventDelegate::Execute(button->onClick);
        UiToolkit::UIButton::current = nullptr;
    }
    bool Shown(const char* name) { return m_Panels[name]->get_activeSelf(); }
    void SetBests()
    {
        for (const char* key : SettingsScreen::kBestKeys)
            m_User->SetSetting(Str(key), 7);
    }
    int BestsLeft()
    {
        int left = 0;
        for (const char* key : SettingsScreen::kBestKeys)
        {
            int32_t value = 0;
            left += m_User->GetSetting(Str(key), value) ? 1 : 0;
        }
        return left;
    }
    static bool Is(const OrrinEngine::Color& colour, float r, float g, float b)
    {
        return colour.r == r && colour.g == g && colour.b == b;
    }

    std::map<std::string, OrrinEngine::GameObject*> m_Panels;
    Game::User* m_User = nullptr;
    UI* m_Ui = nullptr;
    Game::GameFlow* m_Game = nullptr;
    SettingsScreen* m_Screen = nullptr;
    UiToolkit::UIGrid* m_Grid = nullptr;
    UiToolkit::UILabel* m_MessageText = nullptr;
    UiToolkit::UILabel* m_Version = nullptr;
};

// From the main menu every setting has a row, from a pause only those marked for it; a toggle shows "On" or
// "Off", an action its caption; the tint follows the value either way, and a row without a valid value is off.
TEST_F(SettingsScreenTest, RowsFollowTheMenuAndTheirValues)
{
    LogCapture log;
    m_Screen->OpenMenu();
    ASSERT_TRUE(Shown("Settings"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Sound", "Tutorial", "Sign in", "Stats", "Credits"}));

    std::vector<Row> rows = Rows();
    // Sound is on: a toggle showing "On", tinted as on.
    EXPECT_TRUE(rows[0].Active("Toggle"));
    EXPECT_FALSE(rows[0].Active("Button"));
    EXPECT_TRUE(rows[0].Active("On"));
    EXPECT_FALSE(rows[0].Active("Off"));
    EXPECT_TRUE(Is(rows[0].Back(), 0, 1, 0));
    // Not signed in: the same toggle showing "Off".
    EXPECT_FALSE(rows[2].Active("On"));
    EXPECT_TRUE(rows[2].Active("Off"));
    EXPECT_TRUE(Is(rows[2].Back(), 1, 0, 0));
    // An action row: its caption, the back tinted off, as it has no value; a missing member counts as off too.
    EXPECT_TRUE(rows[4].Active("Button"));
    EXPECT_FALSE(rows[4].Active("Toggle"));
    EXPECT_EQ(rows[4].Caption(), "Reset!");
    EXPECT_TRUE(Is(rows[4].Back(), 1, 0, 0));
    EXPECT_TRUE(Is(rows[4].Face(), 1, 0, 0));
    // The platform achievements' marker is replaced for good; a snug icon hides the plain one.
    EXPECT_EQ((*m_Screen->AllSettings)[3]->iconName->ToUtf8(), "ButtonIcon_GameCenter");
    EXPECT_EQ(rows[3].Get<UiToolkit::UISprite>("IconSnug")->get_spriteName()->ToUtf8(), "ButtonIcon_GameCenter");
    EXPECT_TRUE(rows[3].Active("IconSnug"));
    EXPECT_FALSE(rows[3].Active("Icon"));
    EXPECT_TRUE(rows[0].Active("Icon"));

    // A click runs the row's handler first, so the rebuilt row shows the new value.
    Click(rows[0].Toggle());
    EXPECT_FALSE(m_Ui->get_Sound());
    bool stored = true;
    EXPECT_TRUE(m_User->GetSetting(Str("Sound"), stored));
    EXPECT_FALSE(stored);
    EXPECT_TRUE(Rows()[0].Active("Off"));
    EXPECT_TRUE(Is(Rows()[0].Back(), 1, 0, 0));

    // From a pause: only the rows marked for it.
    m_Screen->HideMenu();
    GameControllerHooks::PutInState(Game::GameControllerState::Endless);
    m_Screen->OpenMenu();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Sound", "Credits"}));
}

// A one-shot action, once used, shows its tick, is half transparent and cannot be used again until the page
// opens again; its button keeps the one-shot tint.
TEST_F(SettingsScreenTest, OneShotRowIsUsedOncePerOpening)
{
    LogCapture log;
    m_Screen->OpenMenu();
    Row tutorial = Rows()[1];
    EXPECT_FALSE(tutorial.Active("Tick"));
    EXPECT_TRUE(tutorial.Button()->get_isEnabled());
    EXPECT_TRUE(Is(tutorial.Face(), 0, 0, 1));

    Click(tutorial.Button());
    tutorial = Rows()[1];
    EXPECT_TRUE(tutorial.Active("Tick"));
    EXPECT_FLOAT_EQ(tutorial.Get<UiToolkit::UISprite>("Button")->get_alpha(), 0.5f);
    EXPECT_FALSE(tutorial.Button()->get_isEnabled());
    EXPECT_TRUE(Is(tutorial.Face(), 0, 0, 1));
    // Other rows are untouched.
    EXPECT_FALSE(Rows()[4].Active("Tick"));

    m_Screen->HideMenu();
    m_Screen->OpenMenu();
    EXPECT_FALSE(Rows()[1].Active("Tick"));
    EXPECT_TRUE(Rows()[1].Button()->get_isEnabled());
}

// Closing in the main menu asks for an interstitial, closing in a pause does not.
TEST_F(SettingsScreenTest, ClosingInTheMainMenuAsksForAnInterstitial)
{
    LogCapture log;
    m_Game->set_tutorialComplete(true);
    for (auto [state, expected] : {std::pair{Game::GameControllerState::Endless, false},
                                   std::pair{Game::GameControllerState::MainMenu, true}})
    {
        GameControllerHooks::PutInState(state);
        m_Ui->CancelPendingInterstitial();
        m_Screen->OpenMenu();
        m_Screen->HideMenu();
        EXPECT_FALSE(Shown("Settings"));
        EXPECT_EQ(m_Ui->m_InterstitialPending, expected);
    }
}

// A signed-out player loses the bests of the signed-in one; a logout that failed leaves the player signed in,
// so the bests stay and the page stays open with the error.
TEST_F(SettingsScreenTest, LogoutClearsTheBestsOnlyWhenItSucceeded)
{
    LogCapture log;
    struct Case
    {
        bool success;
        int bestsLeft;
        bool settingsShown;
        const char* message;
    };
    for (const Case& c : {Case{false, 3, true, "Not signed out"}, Case{true, 0, false, "Signed out"}})
    {
        SCOPED_TRACE(c.success);
        SetBests();
        m_Screen->OpenMenu();
        m_Screen->FacebookLogoutComplete(c.success);
        EXPECT_EQ(BestsLeft(), c.bestsLeft);
        EXPECT_EQ(Shown("Settings"), c.settingsShown);
        EXPECT_TRUE(Shown("Message"));
        EXPECT_EQ(m_MessageText->get_text()->ToUtf8(), c.message);
        Game::Message::get_Instance()->OnTickPressed();
    }
}

// Signing in from the page is the front end's social login: offline, its message says so; a sign-in that ends in
// an error was reported by the front end, so the page adds no message of its own.
TEST_F(SettingsScreenTest, SignInIsTheFrontEndsLogin)
{
    LogCapture log;
    m_Screen->OpenMenu();
    m_Screen->SettingsFacebookCallback();
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(m_MessageText->get_text()->ToUtf8(), "No line");
    Game::Message::get_Instance()->OnTickPressed();
    m_Screen->FacebookLoginComplete(nullptr);
    EXPECT_FALSE(Shown("Message"));
    EXPECT_TRUE(Shown("Settings"));
}

// The tutorial is reset only once it has been completed.
TEST_F(SettingsScreenTest, TutorialResetNeedsACompletedTutorial)
{
    LogCapture log;
    m_User->SetSetting(Str("Tutorial_Tilt"), 3);
    m_Screen->SettingsTutorialCallback();
    int32_t tilt = 0;
    m_User->GetSetting(Str("Tutorial_Tilt"), tilt);
    EXPECT_EQ(tilt, 3);
    EXPECT_FALSE(Shown("Message"));

    m_Game->set_tutorialComplete(true);
    m_Screen->SettingsTutorialCallback();
    m_User->GetSetting(Str("Tutorial_Tilt"), tilt);
    EXPECT_EQ(tilt, 0);
    EXPECT_FALSE(Game::GetRunState()->TutorialComplete());
    EXPECT_EQ(m_MessageText->get_text()->ToUtf8(), "Tutorial again");
}

// The version label: the version and a space, then "/" and the configuration when there is one.
TEST_F(SettingsScreenTest, VersionLabelNamesTheBuild)
{
    LogCapture log;
    auto* build = Add<Game::ZorevadLog>("Build");
    build->m_Version = Str("1.2");
    m_Screen->OpenMenu();
    for (auto [config, expected] : {std::pair{"", "v1.2 "}, std::pair{"Debug", "v1.2 /Debug"}})
    {
        build->m_BuildConfig = Str(config);
        m_Screen->SettingsPageCallback();
        EXPECT_EQ(m_Version->get_text()->ToUtf8(), expected);
    }
}

}
