#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Maths/Color.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class GameObject;
}
namespace System
{
template <class... A>
class Action;
}
namespace KelnetClient::Facebook::SignIn
{
class ConnectFacebook;
}
namespace UiToolkit
{
class EventDelegate;
class PropertyReference;
class UIGrid;
}

// The panel "Settings", from the main menu and from the pause page: one row per setting of the scene's list, a
// toggle or a single action, and the handlers the rows call. Outside the main menu only the rows marked for the
// pause page show. Rows are rebuilt on every opening and after every click.

namespace Game
{

class SettingInfo : public System::Object
{
    SCRIPT_CLASS(SettingInfo)
public:
    SettingInfo() {}

    static constexpr const char* kAchievementsMarker = "##GAMECENTER##";
    static constexpr const char* kAchievementsIcon = "ButtonIcon_GameCenter";

    System::String* iconName = nullptr;
    bool iconIsSnug = false;
    System::String* settingName = nullptr;
    // Equal captions make the row a single action; different ones a toggle.
    System::String* buttonNameEnabled = nullptr;
    System::String* buttonNameDisabled = nullptr;
    bool oneShot = false;
    UiToolkit::EventDelegate* onClick = nullptr;
    UiToolkit::PropertyReference* currentValue = nullptr;
    bool availableInPause = false;
    // Cleared on every opening of the screen.
    bool oneShotActivated = false;
};

class SettingsScreen : public UIScreen
{
    SCRIPT_CLASS(SettingsScreen)
public:
    SettingsScreen() {}

    static constexpr const char* kBestKeys[3] = {"BestCoins", "BestScore", "BestDistance"};

    void OnEnable();
    void OnDisable() {}
    void OpenMenu();
    void HideMenu();
    void SettingsPageCallback();
    void SettingChanged(SettingInfo* setting);
    bool get_SignedInToFacebook();

    void SettingsSoundCallback();
    void SettingsMusicCallback();
    void SettingsFacebookCallback();
    // The end of a logout: the player's bests go only when the backend signed the player out.
    void FacebookLogoutComplete(bool success);
    void FacebookLoginComplete(KelnetClient::Facebook::SignIn::ConnectFacebook* request);
    void SettingsTutorialCallback();
    void SettingsStatsCallback();
    void KQAchievementManagerCallback(bool success);
    void SettingsDebugCallback();
    void SettingsCreditsCallback() {}
    void SettingsSuggestionCallback() {}

    OrrinEngine::GameObject* m_settingPrefab = nullptr;
    UiToolkit::UIGrid* m_grid = nullptr;
    OrrinEngine::Color m_enabledColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_disabledColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_toggleColour{1.0f, 1.0f, 1.0f, 1.0f};
    ScriptRuntime::ArrayOf<SettingInfo*>* AllSettings = nullptr;

private:
    // Subscribed while a login started here runs.
    System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>* m_loginHandler = nullptr;

    void AddSettingRow(SettingInfo* setting);
};

// Restarts the tweens of its object (and by default of its descendants) each time the object is enabled.
class ResetPanel : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ResetPanel)
public:
    ResetPanel() {}

    void OnEnable();
    void OnDisable() {}

    bool m_IncludeChildren = true;
};

}
