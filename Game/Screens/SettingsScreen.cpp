/*
 * Builds the settings page from a list of setting records and carries out what its buttons ask.
 * The grid is emptied and filled again when the page opens or a setting changes, so lasting state
 * sits in the records, the front end, the music object and the user's stored settings, not in the
 * rows. A click is wired to the setting's own action first and to SettingChanged second, which
 * rebuilds the page. Signing in and out finish later through callbacks. A small second class sends
 * reset messages to its object when enabled.
 */
#include "Game/Screens/SettingsScreen.h"

#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/RunFlow/ZorevadLog.h"
#include "Game/Shared/Generic.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

String* SettingsText(String* key)
{
    // A null key is looked up as the empty string, so a record with a text left unset can still be
    // shown.
    return LocalisationManager::Localised(key ? key : String::GetEmpty());
}

String* SettingsText(const char* key)
{
    return SettingsText(String::New(key));
}

void SettingsMessage(const char* title, const char* text)
{
    Message::DisplaySimpleMessage(SettingsText(title), SettingsText(text), nullptr);
}

// Without a run state this answers false, so the page then shows only the rows allowed during a
// pause.
bool SettingsInMainMenu()
{
    IRunState* game = GetRunState();
    return game && game->State() == GameControllerState::MainMenu;
}

// Searches the row by name and gives null when nothing matches. The helpers below accept that
// null, so a row prefab may lack some of these parts.
OrrinEngine::GameObject* SettingsChild(OrrinEngine::Transform* row, const char* name)
{
    OrrinEngine::Transform* found = Transform_FindInChildren::FindInChildren(row, String::New(name));
    return found ? found->get_gameObject().Get() : nullptr;
}

// Accepts null so a child search can be passed straight in; the result may be null too, and
// callers test it before use.
template <class T>
T* SettingsComponent(OrrinEngine::GameObject* object)
{
    return object ? object->GetComponent<T>().Get() : nullptr;
}

// The sprite on the first child of the object, the background of a row and of its button.
UiToolkit::UISprite* SettingsBackground(OrrinEngine::GameObject* object)
{
    if (!object || object->get_transform()->get_childCount() == 0)
        return nullptr;
    return SettingsComponent<UiToolkit::UISprite>(object->get_transform()->GetChild(0)->get_gameObject().Get());
}

void SettingsActivate(OrrinEngine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SettingsActivateChild(OrrinEngine::GameObject* parent, const char* name, bool active)
{
    if (parent)
        SettingsActivate(SettingsChild(parent->get_transform().Get(), name), active);
}

void SettingsTint(UiToolkit::UISprite* sprite, const OrrinEngine::Color& colour)
{
    if (ObjectAlive(sprite))
        sprite->set_color(colour);
}

// Adds to the button's existing click list, creating it if needed. The first delegate may be null,
// as a record need not have an action; the second is added untested and must not be.
void SettingsAppend(UiToolkit::UIButton* button, UiToolkit::EventDelegate* first, UiToolkit::EventDelegate* second)
{
    if (!ObjectAlive(button))
        return;
    if (!button->onClick)
        button->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
    if (first)
        button->onClick->Add(first);
    button->onClick->Add(second);
}

// Reads the setting's current state through its property reference. A missing or invalid reference
// counts as off.
bool SettingsValue(SettingInfo* setting)
{
    UiToolkit::PropertyReference* value = setting->currentValue;
    if (!value || !value->get_isValid())
        return false;
    System::Object* boxed = value->Get();
    // A value of another kind counts as off, as a missing one does.
    bool* on = boxed ? static_cast<bool*>(ScriptRuntime::UnboxAddress(boxed, ScriptRuntime::ClassOf<bool>())) : nullptr;
    return on && *on;
}

bool SettingsOnline()
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    return link && link->get_CurrentlyOnline();
}
}

void SettingsScreen::OnEnable()
{
    UIScreen::OnEnable();
    // A one-shot setting stays used only until the page is next enabled. The marks are cleared
    // before the rows are built, because building reads them.
    if (AllSettings)
        for (int32_t i = 0; i < AllSettings->get_Length(); ++i)
            if (SettingInfo* setting = (*AllSettings)[i])
                setting->oneShotActivated = false;
    SettingsPageCallback();
}

void SettingsScreen::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"Settings">(), true);
}

void SettingsScreen::HideMenu()
{
    // The screen's own front end is preferred, with the global one as a fallback.
    UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
    if (!ui)
        return;
    ui->DisplayPanel(Literal<"Settings">(), false);
    // Asked for only in the main menu, so closing the page during a pause brings no interstitial.
    if (SettingsInMainMenu())
        ui->ShowInterstitial();
}

// Rebuilds the whole page from the records. It is called on opening, after a setting changes and
// after a successful sign-in, so it must give the same result however often it runs.
void SettingsScreen::SettingsPageCallback()
{
    if (!ObjectAlive(m_grid))
        return;
    // The old rows go first, or each refresh would add another full set below them.
    Generic::DestroyChildren(m_grid->get_transform().Get());
    if (AllSettings && ObjectAlive(m_settingPrefab))
        for (int32_t i = 0; i < AllSettings->get_Length(); ++i)
            if (SettingInfo* setting = (*AllSettings)[i])
                AddSettingRow(setting);

    ZorevadLog* build = ZorevadLog::get_Instance();
    if (build && !String::IsNullOrEmpty(build->m_Version) && get_UiInstance())
        if (UiToolkit::UILabel* version = GetLabel(Literal<"ManagedLabel Version">()); ObjectAlive(version))
            version->set_text(String::Format(Literal<"v{0} {1}">(), reinterpret_cast<System::Object*>(build->m_Version),
                                             reinterpret_cast<System::Object*>(build->GetBuildConfig())));
    // Done after the last row is attached, so the layout takes in all of them.
    m_grid->set_repositionNow(true);
    m_grid->Reposition();
}

// Makes one row: copies the prefab, fills in its texts and icons, wires the click, colours it by
// the setting's state and attaches it to the grid.
void SettingsScreen::AddSettingRow(SettingInfo* setting)
{
    if (!SettingsInMainMenu() && !setting->availableInPause)
        return;
    // The marker is replaced in the record itself, not just in this row, so later rebuilds see the
    // real icon name.
    if (String::Equals(setting->iconName, String::New(SettingInfo::kAchievementsMarker)))
        setting->iconName = String::New(SettingInfo::kAchievementsIcon);

    Ref<OrrinEngine::GameObject> row =
        ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(m_settingPrefab));
    OrrinEngine::Transform* rowTransform = row->get_transform().Get();
    if (auto* title = SettingsComponent<UiToolkit::UILabel>(SettingsChild(rowTransform, "OptionName"));
        ObjectAlive(title))
        title->set_text(SettingsText(setting->settingName));
    // The prefab has two icon places. Both get the sprite name, and iconIsSnug decides which one
    // is shown.
    OrrinEngine::GameObject* icon = SettingsChild(rowTransform, "Icon");
    OrrinEngine::GameObject* snug = SettingsChild(rowTransform, "IconSnug");
    for (OrrinEngine::GameObject* sprite : {icon, snug})
        if (auto* drawn = SettingsComponent<UiToolkit::UISprite>(sprite); ObjectAlive(drawn))
            drawn->set_spriteName(setting->iconName);
    SettingsActivate(icon, !setting->iconIsSnug);
    SettingsActivate(snug, setting->iconIsSnug);

    // The record travels as the delegate's first parameter, which is how the one SettingChanged
    // method knows which row was clicked.
    Ref<UiToolkit::EventDelegate> changed = ScriptRuntime::New<UiToolkit::EventDelegate>(this, Literal<"SettingChanged">());
    if (auto* parameters = changed->get_parameters(); parameters && parameters->get_Length() > 0)
        (*parameters)[0]->set_value(reinterpret_cast<System::Object*>(setting));

    OrrinEngine::GameObject* button = SettingsChild(rowTransform, "Button");
    OrrinEngine::GameObject* toggle = SettingsChild(rowTransform, "Toggle");
    // Equal captions for on and off mean there is no state to show, so the row gets a plain
    // button. For example, "Reset" and "Reset" give a button, while "On" and "Off" give a toggle.
    const bool action = String::Equals(setting->buttonNameEnabled, setting->buttonNameDisabled);
    SettingsActivate(button, action);
    SettingsActivate(toggle, !action);
    if (action)
    {
        auto* click = SettingsComponent<UiToolkit::UIButton>(button);
        // The setting's action stands before the change handler in the list, so that the rebuild
        // reads the value after the action has altered it.
        SettingsAppend(click, setting->onClick, changed.Get());
        // A used one-shot cannot be pressed again until the page is next enabled.
        if (ObjectAlive(click))
            click->set_isEnabled(!setting->oneShotActivated);
    }
    else
        SettingsAppend(SettingsComponent<UiToolkit::UIButton>(toggle), setting->onClick, changed.Get());

    // A used one-shot is drawn at half opacity, with the tick beside it.
    if (auto* face = SettingsComponent<UiToolkit::UISprite>(button); ObjectAlive(face))
        face->set_alpha(setting->oneShotActivated ? 0.5f : 1.0f);
    SettingsActivate(SettingsChild(rowTransform, "Tick"), setting->oneShotActivated);

    // Read once, so the colours, the caption and the toggle's two faces agree within the row.
    const bool on = SettingsValue(setting);
    UiToolkit::UISprite* buttonBack = SettingsBackground(button);
    SettingsTint(buttonBack, on ? m_enabledColour : m_disabledColour);
    SettingsTint(SettingsBackground(row.Get()), on ? m_enabledColour : m_disabledColour);
    if (button)
        if (auto* caption =
                SettingsComponent<UiToolkit::UILabel>(SettingsChild(button->get_transform().Get(), "ButtonText"));
            ObjectAlive(caption))
            caption->set_text(SettingsText(on ? setting->buttonNameEnabled : setting->buttonNameDisabled));
    SettingsActivateChild(toggle, "On", on);
    SettingsActivateChild(toggle, "Off", !on);
    // Must follow the tint above, which it replaces: a one-shot's button keeps its own colour
    // whether the setting is on or off.
    if (setting->oneShot)
        SettingsTint(buttonBack, m_toggleColour);

    // The grid must be the parent, because the next rebuild removes only what hangs below it.
    Generic::ObjectAttach(rowTransform, m_grid->get_transform().Get());
}

void SettingsScreen::SettingChanged(SettingInfo* setting)
{
    // Marked before the rebuild, which reads the mark to disable and tick the row. A null setting
    // only refreshes the page.
    if (setting && setting->oneShot)
        setting->oneShotActivated = true;
    SettingsPageCallback();
}

// Needs both a connection and a logged-in manager, so it turns false offline even if the login
// itself still stands. SettingsFacebookCallback asks the manager alone.
bool SettingsScreen::get_SignedInToFacebook()
{
    FacebookLoginManager* manager = FacebookLoginManager::get_Singleton();
    return SettingsOnline() && ObjectAlive(manager) && manager->IsLoggedIn();
}

void SettingsScreen::SettingsSoundCallback()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    // The value is read back after the flip, so what is stored is what the front end now reports.
    // Without a user the change still applies but is not stored.
    ui->set_Sound(!ui->get_Sound());
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"Sound">(), ui->get_Sound());
}

void SettingsScreen::SettingsMusicCallback()
{
    MusicBehaviour* music = MusicBehaviour::get_Instance();
    if (!music)
        return;
    // Same pattern as the sound: flip, read back, store if there is a user.
    music->set_OnOff(!music->get_OnOff());
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"Music">(), music->get_OnOff());
}

// One button for both directions: a logged-in manager is disconnected, otherwise a sign-in starts.
// Neither result is known when this returns; the two Complete methods below take it up.
void SettingsScreen::SettingsFacebookCallback()
{
    FacebookLoginManager* manager = FacebookLoginManager::get_Singleton();
    if (ObjectAlive(manager) && manager->IsLoggedIn())
    {
        MetricsManager::LogEvent(Literal<"Settings_Facebook_Logout">(), false);
        // The reference keeps the script object in memory until the answer comes. The page may
        // have been destroyed by then, which is why the callback tests it again.
        Ref<SettingsScreen> self = this;
        manager->DisconnectFacebook(static_cast<KelnetClient::BasicKelnetter*>(GetGameClient()),
                                    System::Action<bool>::FromLambda(
                                        [self](bool success)
                                        {
                                            if (ObjectAlive(self.Get()))
                                                self->FacebookLogoutComplete(success);
                                        }));
        return;
    }
    MetricsManager::LogEvent(Literal<"Settings_Facebook_Login">(), false);
    // The front end's social login (its offline and error messages, the first connection's reward); the page
    // hears the finished sign-in once.
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    // Stored before the call, so if the answer comes during the call, FacebookLoginComplete clears
    // the field last and no finished handler is left in it.
    m_loginHandler = FacebookLoginCompleteHandler::FromMember<&SettingsScreen::FacebookLoginComplete>(this);
    ui->MainMenuFacebookCallback(m_loginHandler, nullptr);
}

void SettingsScreen::FacebookLoginComplete(KelnetClient::Facebook::SignIn::ConnectFacebook* request)
{
    m_loginHandler = nullptr;
    // A missing request or one with an error leaves the page as it was, since nothing about the
    // sign-in changed.
    if (!request || request->kelnetError.Get())
        return;
    SettingsPageCallback();
    MetricsManager::LogEvent(Literal<"Settings_Facebook_LoggedIn">(), false);
}

// Success closes the page, tells the front end, shows a message and clears the stored bests;
// failure shows an error and keeps them.
void SettingsScreen::FacebookLogoutComplete(bool success)
{
    if (success)
    {
        MetricsManager::LogEvent(Literal<"Settings_Facebook_LoggedOut">(), false);
        // In the main menu this also asks for an interstitial, as any closing of the page does.
        HideMenu();
        if (UI* ui = UI::get_Instance())
            ui->SendMessage(Literal<"FacebookState">(), ScriptRuntime::Box(false),
                            OrrinEngine::SendMessageOptions::DontRequireReceiver);
        SettingsMessage("Facebook", "LoggedOut");
    }
    else
        SettingsMessage("Error_Title", "Error_Facebook");
    if (ChallengeManager* challenges = ChallengeManager::get_Instance())
        challenges->RespondToFacebookLogout();
    // Still signed in after a failure: the bests stay the player's.
    if (!success)
        return;
    // The bests are cleared one key at a time, and only when a user exists.
    if (User* user = User::get_Instance())
        for (const char* key : kBestKeys)
            user->ClearSetting(String::New(key));
}

void SettingsScreen::SettingsTutorialCallback()
{
    GameFlow* game = GameFlow::Live();
    // Offered only once the tutorial is complete; before that a press does nothing.
    if (!game || !GetRunState()->TutorialComplete())
        return;
    // This stored setting is put back to 0 separately from the flow's own reset below. Without a
    // user only the flow is reset.
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"Tutorial_Tilt">(), int32_t(0));
    game->ResetTutorial();
    SettingsMessage("TutorialTitle", "TutorialReset");
    if (UI* ui = UI::get_Instance())
        ui->SendMessage(Literal<"FrontendCharacterUpdate">(), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void SettingsScreen::SettingsStatsCallback()
{
    KQAchievementManager* achievements = KQAchievementManager::get_Instance();
    if (!achievements)
        return;
    // Someone already logged in sees the achievements at once; otherwise a login is started with
    // the callback below.
    if (achievements->get_LoggedIn())
    {
        achievements->ShowAchievements();
        return;
    }
    achievements->Init(AchievmentCallback::FromMember<&SettingsScreen::KQAchievementManagerCallback>(this));
}

// Only logs the outcome; it does not open the achievements after a successful login.
void SettingsScreen::KQAchievementManagerCallback(bool success)
{
    Vorrel::Log(String::Concat(Literal<"KQAchievementManagerCallback = ">(),
                               success ? Literal<"True">() : Literal<"False">()));
}

void SettingsScreen::SettingsDebugCallback()
{
    Vorrel::Show();
}

// Runs each time the object is enabled, so a panel shown again starts from its beginning.
void ResetPanel::OnEnable()
{
    // The order matters: things are sent back to the beginning before they are told to play. Each
    // message goes out in full before the next.
    static const char* const kMessages[3] = {"ResetToBeginning", "PlayForward", "Reset"};
    OrrinEngine::GameObject* object = get_gameObject().Get();
    // m_IncludeChildren chooses between the object with everything below it and the object alone.
    // Receivers are optional, so parts that lack a handler are passed over.
    for (const char* message : kMessages)
        if (m_IncludeChildren)
            object->BroadcastMessage(String::New(message), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
        else
            object->SendMessage(String::New(message), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::SettingInfo, System::Object, "", "SettingInfo", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(iconName);
    SCRIPT_FIELD(iconIsSnug);
    SCRIPT_FIELD(settingName);
    SCRIPT_FIELD(buttonNameEnabled);
    SCRIPT_FIELD(buttonNameDisabled);
    SCRIPT_FIELD(oneShot);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(currentValue);
    SCRIPT_FIELD(availableInPause);
    // Kept out of the serialized data, as the mark belongs to one showing of the page.
    SCRIPT_FIELD(oneShotActivated, kFieldNotSerialized);
}

SCRIPT_DEFINE_CLASS(Game::SettingsScreen, Game::UIScreen, "", "SettingsScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::SettingsScreen;
    SCRIPT_FIELD(m_settingPrefab);
    SCRIPT_FIELD(m_grid);
    SCRIPT_FIELD(m_enabledColour);
    SCRIPT_FIELD(m_disabledColour);
    SCRIPT_FIELD(m_toggleColour);
    SCRIPT_FIELD(AllSettings);
    // Registered as an override because the base screen has an OnEnable of its own, which this one
    // calls first.
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(SettingsPageCallback);
    SCRIPT_METHOD(SettingChanged);
    SCRIPT_METHOD(get_SignedInToFacebook);
    SCRIPT_METHOD(SettingsSoundCallback);
    SCRIPT_METHOD(SettingsMusicCallback);
    SCRIPT_METHOD(SettingsFacebookCallback);
    SCRIPT_METHOD(FacebookLogoutComplete);
    SCRIPT_METHOD(FacebookLoginComplete);
    // Not serialized: the handler has a meaning only for a sign-in in progress.
    SCRIPT_FIELD(m_loginHandler, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SettingsTutorialCallback);
    SCRIPT_METHOD(SettingsStatsCallback);
    SCRIPT_METHOD(KQAchievementManagerCallback);
    SCRIPT_METHOD(SettingsDebugCallback);
    SCRIPT_METHOD(SettingsCreditsCallback);
    SCRIPT_METHOD(SettingsSuggestionCallback);
}

SCRIPT_DEFINE_CLASS(Game::ResetPanel, OrrinEngine::ScriptBehaviour, "", "ResetPanel", Game::GetScriptImage)
{
    // Serialized with the object, so the reach of the messages can be set for each panel.
    SCRIPT_FIELD(m_IncludeChildren);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
