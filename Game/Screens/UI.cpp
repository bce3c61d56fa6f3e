/*
 * Takes the game's panels from boot to the main menu and keeps the counters and currency labels
 * they show. BeginGame puts up the loading panel; LoadingEndCallback starts PreloadPanels, which
 * shows and hides the panels with time tweens and then leads through PreloadPanelsEndCallback to
 * StartFrontend and MainMenuDisplay. Several of these steps are invoked by method name, so the
 * strings have to follow a rename. Other methods handle the back button, the wait panel, the
 * blurred background, the delayed advert and the version check, and nearly all of them tolerate
 * managers that do not exist yet.
 */
#include "Game/Screens/UI.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/MetaGame/GrumAdverts.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/Screens/PauseMenu.h"
#include "Game/Screens/SaveMeScreen.h"
#include "Game/Screens/TweenTime.h"
#include "Game/RunFlow/CameraBehaviourViews.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/ScreenCapture.h"
#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/NotificationServices.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Text/TextMesh.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIProgressBar.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

// Reads 0 when there is no user.
int32_t UISetting(const char* key)
{
    int32_t value = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::New(key), value);
    return value;
}

String* UILocalised(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// The handler is a template argument, so each use binds one member function of UI. Installing a
// handler is a plain set, and the last one installed is in force; without a live GameFlow nothing
// is installed.
template <auto Handler>
void UISetBackAction(UI* ui)
{
    if (GameFlow* game = GameFlow::Live())
        game->set_BackButtonFN(
            BackButtonDelegate::FromMember<Handler, BackButtonDelegate>(ui));
}

const char* const kUIRequiredNames[] = {
    "Fade", "Loading", "MainMenu", "MainMenu/MainContent", "MainMenu/TopRightBar", "HUDEndless", "Pause",
    "Resume", "SaveMe", "Magazine", "MagazineHeighScore", "MagazineDeath", "Result", "Message", "RateThisApp",
    "Wait", "Wait/BackButton", "Flash", "GrindCombo", "GrindCombo/RailScore", "ManagedSprite Fade",
    "ManagedLabel MessageTitle", "ManagedLabel MessageMessage", "ManagedLabel HUDScore", "ManagedLabel HUDCoins",
    "ManagedLabel HUDDistance", "ManagedLabel ScoreMultiplier", "ManagedLabel TotalGrindScore",
    "ManagedSprite GrindManual", "ManagedLabel GrindCombo0", "ManagedLabel GrindCombo1", "ManagedLabel GrindCombo2",
    "ManagedLabel GrindCombo3", "ManagedLabel GrindCombo4", "ManagedLabel GrindCombo5", "ManagedLabel GrindCombo6",
    "ManagedLabel GrindCombo7", "ManagedLabel MagazineNewScore", "ManagedLabel Headline",
    "ManagedLabel ResultScore", "ManagedLabel ResultCoins", "ManagedLabel ResultDistance", "ManagedLabel ResultBest",
    "ManagedLabel PauseMultiplier", "ManagedLabel PausePercentComplete", "ManagedButton Play", "SaveMe Gems Cost",
    "Shop", "MiniShop", "MiniBoosts", "NeedMorePopup", "MysteryBox", "MysteryBoxPrizes", "ManagedLabel MysteryBoxReward",
    "ManagedButton Collect Reward", "ManagedButton MysteryBox TapContinue", "ManagedButton PrizesButton", "Crack",
    "BoostStartGauge", "ManagedSprite BoostStartGuage 1", "ManagedSprite BoostStartGuage 2",
    "ManagedSprite BoostStartGuage 3", "Smokescreen", "SmashTheWitch", "NearMiss", "ManagedSprite TrickCamera",
    "ManagedButton Skateboard"};
}

const char* const* UI::RequiredNames(int32_t& count)
{
    // Worked out from the array, so a name can be added or removed without touching a count. The
    // array is static and stays owned here.
    count = int32_t(sizeof(kUIRequiredNames) / sizeof(kUIRequiredNames[0]));
    return kUIRequiredNames;
}

void UI::Awake()
{
    UIBase<UI>::Awake();
    Ref<UiToolkit::UIPanel> fade = DisplayPanel(Literal<"Fade">(), true);
    // Without the panel the error is logged and m_ScreenFade keeps its old value.
    if (!ObjectAlive(fade.Get()))
        Vorrel::LogError(Literal<"Fade panel came back as null">());
    else
        m_ScreenFade = reinterpret_cast<UiToolkit::TweenAlpha*>(
            fade->get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::TweenAlpha>()));
    if (ObjectAlive(m_ScoreTitleTextMesh))
        m_ScoreTitleTextMesh->set_text(UILocalised("HiScore"));
}

void UI::Start()
{
    // Sound is on unless a stored setting says otherwise. The second assignment discards whatever
    // a failed lookup may have written to the variable.
    bool sound = true;
    if (User* user = User::get_Instance())
        if (!user->GetSetting(Literal<"Sound">(), sound))
            sound = true;
    set_Sound(sound);
}

void UI::set_Sound(bool on)
{
    m_Sound = on;
    // The listener's volume mutes the game as a whole; the music is told separately so that it can
    // follow the switch itself.
    OrrinEngine::AudioListener::set_volume(on ? 1.0f : 0.0f);
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
        music->set_SoundOnOff(on);
}

void UI::Update()
{
    // Copied every frame while there is a hero; without one the last value stays.
    if (GrumHero* hero = GrumHero::Live())
        m_SubGrindDistance = hero->get_SubGrindComboScore();
    FadeUpdate();
}

void UI::InitStore(KelnetClient::Store::Core::GetStoreFrontsResponse* data)
{
    if (StoreManager* store = StoreManager::get_Instance(); store && data)
        store->InitStore(data->StoreFronts);
}

void UI::BeginGame()
{
    DisplayPanel(Literal<"Splash">(), false);
    FadeScreen(false, OrrinEngine::Color{0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
    DisplayPanel(Literal<"Loading">(), true);
    // Back to 0 before a load, or the first progress report could fall below the old value and be
    // logged as running in reverse.
    if (ObjectAlive(m_LoadingBar))
        m_LoadingBar->set_value(0.0f);
    AchievmentInit();
}

void UI::AchievmentInit()
{
    UI* self = this;
    if (KQAchievementManager* achievements = KQAchievementManager::get_Instance(); ObjectAlive(achievements))
        achievements->Init(AchievmentCallback::FromLambda(
            [self](bool signedIn)
            {
                // The sign-in answer may come after this UI is gone, so it is checked when the
                // answer arrives and not when the callback is made.
                if (ObjectAlive(self))
                    self->AchievmentInitCallback(signedIn);
            }));
}

void UI::LoadingProgressCallback(float progress)
{
    if (!ObjectAlive(m_LoadingBar))
        return;
    // Reverse progress is reported but still applied: after 0.6, a report of 0.4 logs the error
    // and moves the bar back to 0.4.
    if (progress < m_LoadingBar->get_value())
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(Literal<"Did not expect loading progress to go in reverse!">()));
    m_LoadingBar->set_value(progress);
}

void UI::LoadingEndCallback()
{
    // The front end does not start here: it waits for the coroutine and the delayed call that ends
    // it.
    StartCoroutine(PreloadPanels().GetEnumerator());
}

void UI::LoadingCallback()
{
    DisplayPanel(Literal<"Loading">(), true);
    if (ObjectAlive(m_LoadingBar))
        m_LoadingBar->set_value(0.0f);
}

namespace
{
// The panels of the table that have a time tween in an active child, in table order.
ScriptRuntime::Ref<UI::PanelList> UIPanelsWithTimeTweens(UI* ui)
{
    Ref<UI::PanelList> found = ScriptRuntime::New<UI::PanelList>();
    for (auto entry : *Ref<UIBaseCore::Table<UiToolkit::UIPanel>>(ui->m_PanelList))
    {
        UiToolkit::UIPanel* panel = entry.get_Value();
        // Loading covers the preload. If it were in the list, the second half of PreloadPanels
        // would hide it and StartFrontend would no longer find it active to schedule its removal.
        if (!ObjectAlive(panel) || panel->get_name()->ToUtf8() == "Loading")
            continue;
        auto* tweens = reinterpret_cast<System::Array*>(
            panel->get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<TweenTime>(), false));
        if (tweens && tweens->get_Length() > 0)
            found->Add(panel);
    }
    return found;
}
}

ScriptRuntime::Enumerator UI::PreloadPanels()
{
    // The walk runs over a separate list, so subscribers that change the panel table while a panel
    // is shown do not disturb it.
    for (UiToolkit::UIPanel* panel : *UIPanelsWithTimeTweens(this))
        DisplayPanel(panel->get_name(), true);
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(0.1f);
    // The list is built again and not kept across the wait, so a panel destroyed in the meantime
    // drops out.
    for (UiToolkit::UIPanel* panel : *UIPanelsWithTimeTweens(this))
        DisplayPanel(panel->get_name(), false);
    // Together with the wait above, the front end starts about 0.2 seconds after loading ends.
    Invoke(Literal<"PreloadPanelsEndCallback">(), 0.1f);
}

void UI::PreloadPanelsEndCallback()
{
    // StartFrontend goes first because it resets the run and poses the character the menu is drawn
    // over. ShowInterstitial merely starts a coroutine that waits a second, so the menu is up
    // before the advert.
    StartFrontend();
    ShowInterstitial();
    MainMenuDisplay();
}

void UI::StartFrontend()
{
    // Has to come before FrontendCharacterUpdate: the reset puts the hero at the origin, and the
    // later call moves him to his intro position. The other way round he would stay at the origin.
    ResetGame();
    OrrinEngine::NotificationServices::RegisterForRemoteNotificationTypes(OrrinEngine::RemoteNotificationType(7));
    // A crash puts the run camera away behind the cover and the results page keeps it off: the menu, or the run
    // that starts again, draws the world through it.
    set_MainCameraGO(true);
    if (GameFlow* game = GameFlow::Live())
        game->SetCameraBehaviour(Literal<"FollowCutsceneStatic">(), true);
    if (ObjectAlive(m_CutsceneCameraBehaviour))
        m_CutsceneCameraBehaviour->set_CamersShake(true);
    // The menu poses from the showroom's set, which holds the board beside him until the run takes it.
    if (GrumHero* hero = GrumHero::Live())
        hero->set_AnimationPrefix(eAnimationPrefix::Outfits);
    FrontendCharacterUpdate();
    Ref<UiToolkit::UIPanel> loading = GetPanel(Literal<"Loading">());
    // The cover stays 0.1 seconds longer while the camera and pose set up above take effect. When
    // Loading is not showing there is nothing to take away, and the callback is not scheduled.
    if (ObjectAlive(loading.Get()) && loading->get_gameObject()->get_activeSelf())
        Invoke(Literal<"StartFrontendStartCallback">(), 0.1f);
    if (ObjectAlive(m_ScoreTextMesh))
    {
        m_ScoreTextMesh->set_text(String::New(std::to_string(UISetting("BestScore"))));
        // The score's parent is turned on along with it; a text without a parent just gets its new
        // value.
        if (Ref<OrrinEngine::Transform> sign = m_ScoreTextMesh->get_transform()->get_parent(); sign.Get())
            sign->get_gameObject()->SetActive(true);
    }
    SetEveryplayUiAvailability();
    // Deferred, so the capture comes after the camera and the character have been placed.
    ExtensionMethods::InvokeFrameKQ(this, Literal<"GetBlurredBackground">(), 1, nullptr);
}

void UI::StartFrontendStartCallback()
{
    // Switched off while Loading still covers the screen, so the change of camera is not seen.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->set_CutsceneCameraGameObject(false);
    DisplayPanel(Literal<"Loading">(), false);
}

// Puts the hero on his intro marker and the cutscene camera at the place listed for the chosen
// character. Each step checks its own objects, so a missing marker still leaves the camera and the
// animation to be set; without a live hero nothing happens, camera included.
void UI::FrontendCharacterUpdate()
{
    GrumHero* hero = GrumHero::Live();
    if (hero == nullptr)
        return;
    if (ObjectAlive(hero->get_FloorTransform()))
        hero->get_FloorTransform()->get_gameObject()->SetActive(false);
    if (ObjectAlive(hero->get_GrumAnimationTransform()))
        hero->get_GrumAnimationTransform()->get_gameObject()->SetActive(true);
    if (ObjectAlive(hero->get_GrumTransform()) && ObjectAlive(m_IntroCharacterPosition))
    {
        hero->get_GrumTransform()->set_position(m_IntroCharacterPosition->get_position());
        hero->get_GrumTransform()->set_rotation(m_IntroCharacterPosition->get_rotation());
    }
    CharacterManager* characters = CharacterManager::get_Instance();
    // A character index outside the list (none chosen yet, a list shorter than the roster) leaves the camera.
    if (ObjectAlive(m_CutsceneCameraTransform) && m_CharacterCameraList != nullptr && characters != nullptr)
        if (const int32_t index = characters->get_CharacterIndex();
            index >= 0 && index < m_CharacterCameraList->get_Length() && ObjectAlive((*m_CharacterCameraList)[index]))
        {
            OrrinEngine::Transform* place = (*m_CharacterCameraList)[index];
            m_CutsceneCameraTransform->set_position(place->get_position());
            m_CutsceneCameraTransform->set_rotation(place->get_rotation());
        }
    if (characters != nullptr)
        characters->ResetShadow();
    hero->PlayAnimationInstant(Literal<"FrontEnd">());
}

void UI::MainMenuDisplay()
{
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
    {
        music->set_playing(Music::Menu);
        music->set_PlayingAmbient(eAmbient::Theatre);
    }
    // The MessageManager is looked up when the callback runs, so it need not exist when the menu
    // opens.
    RateThisApp::OpenOrResume(System::Action<>::FromLambda([] {
        if (MessageManager* messages = MessageManager::get_Instance())
            messages->CreateMessage(Literal<"RateMe">());
    }));
    Ref<UiToolkit::UIPanel> menu = DisplayPanel(Literal<"MainMenu">(), true);
    // The main content stays hidden until the tutorial is complete, and also when there is no run
    // state to ask.
    IRunState* game = GetRunState();
    if (ObjectAlive(menu.Get()))
        if (Ref<OrrinEngine::Transform> content = menu->get_transform()->Find(Literal<"MainContent">()); content.Get())
            content->get_gameObject()->SetActive(game != nullptr && game->TutorialComplete());
    // Runs after the content has been switched, and reaches inactive objects too, so content that
    // is hidden now is reset as well.
    if (ObjectAlive(menu.Get()))
        ResetAnimators(menu->get_gameObject().Get());
    RefreshCurrency(Literal<"MainMenu">(), Literal<"TopRightBar">());
    if (ChallengeManager* challenges = ChallengeManager::get_Instance())
        challenges->UpdateAlertValue(0);
    // From here the back button asks whether to quit.
    UISetBackAction<&UI::ExitApplicationCallback>(this);
}

// Stops the animations under the root and sets their objects back to scale 1, so one cut off
// halfway, say at 0.6, does not leave its object small. An object that carries an Animation
// therefore has to rest at scale 1: a different scale is lost here.
void UI::ResetAnimators(OrrinEngine::GameObject* root)
{
    if (!ObjectAlive(root))
        return;
    Ref<ScriptRuntime::ArrayOf<OrrinEngine::Animation*>> animations = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Animation*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Animation>(), true));
    for (int32_t i = 0; animations.Get() && i < animations->get_Length(); ++i)
    {
        OrrinEngine::Animation* animation = (*animations)[i];
        if (!ObjectAlive(animation))
            continue;
        animation->Stop();
        animation->get_transform()->set_localScale(OrrinEngine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

void UI::ResetGame()
{
    // Components on this object and below it join the reset by having a method of this name; none
    // of them has to have one.
    get_gameObject()->BroadcastMessage(Literal<"UIResetGame">(), nullptr,
                                       OrrinEngine::SendMessageOptions::DontRequireReceiver);
    SaveMeScreen::Reset();
    if (Dizodi* boss = Dizodi::get_Instance())
    {
        boss->ResetDizodi();
        if (OrrinEngine::Object::op_Implicit(boss->m_DizodiSub))
            boss->m_DizodiSub->get_gameObject()->SetActive(false);
    }
    // The origin is where the level's track starts, so the front end and the intro find him on it.
    if (GrumHero* hero = GrumHero::Live())
        hero->SetInitialPositionAndRotation(OrrinEngine::Vector3(), OrrinEngine::Quaternion::get_identity());
    // First the counters of the run are cleared, then the saved amounts are read again.
    ResetValues();
    UpdateValues();
}

// Clears what belongs to a single run and leaves saved amounts alone. The zone count goes back to
// 1, not 0.
void UI::ResetValues()
{
    get_gameObject()->BroadcastMessage(Literal<"UIResetValues">(), nullptr,
                                       OrrinEngine::SendMessageOptions::DontRequireReceiver);
    if (RunScore* score = RunScore::Live())
        score->Reset();
    m_Tokens = 0;
    m_UsedSkateboards = 0;
    m_ZonesEntered = 1;
    m_CurrentZone = nullptr;
}

void UI::UpdateValues()
{
    // Copies of the saved settings: a purchase or a used boost shows in these fields after the
    // next call, not at once.
    m_Skateboards = UISetting("Boost_Skateboard");
    m_BoostStarts = UISetting("Boost_BoostStart");
    m_ScoreBoosts = UISetting("Boost_ScoreBoost");
    // A reload follows a change of what the main menu's bar shows (a purchase, a reward). The bar is filled when
    // the menu opens, so only a menu already showing, under a popup that sold something, needs it again.
    if (Ref<UiToolkit::UIPanel> menu = GetPanel(Literal<"MainMenu">());
        ObjectAlive(menu.Get()) && menu->get_gameObject()->get_activeInHierarchy())
        RefreshCurrency(Literal<"MainMenu">(), Literal<"TopRightBar">());
}

void UI::RefreshCurrency(String* panelName, String* barName)
{
    Ref<UiToolkit::UIPanel> panel = GetPanel(panelName);
    if (!ObjectAlive(panel.Get()))
        return;
    OrrinEngine::Transform* root = panel->get_transform().Get();
    // A null bar name becomes an empty prefix.
    const std::string bar = barName ? barName->ToUtf8() : std::string();
    // With the bar "TopRightBar" the path is "TopRightBar/Coins/Label Coins", searched from the
    // panel's transform. Renaming an object along that path stops its label from updating, without
    // an error.
    RefreshCurrencyValue(root, String::New(bar + "/Coins/Label Coins"), Literal<"Currency_Coins">());
    RefreshCurrencyValue(root, String::New(bar + "/Gems/Label Gems"), Literal<"Currency_Gems">());
    // This label counts boost starts; score boosts have no label in the bar.
    RefreshCurrencyValue(root, String::New(bar + "/Boosts/Label Boosts"), Literal<"Boost_BoostStart">());
    RefreshCurrencyValue(root, String::New(bar + "/Boards/Label Boards"), Literal<"Boost_Skateboard">());
}

void UI::RefreshCurrencyValue(OrrinEngine::Transform* root, String* path, String* key)
{
    Ref<OrrinEngine::Transform> child = Ref<OrrinEngine::Transform>(root)->Find(path);
    // A bar that lacks one of the labels is fine: that value is skipped and the others are still
    // written.
    if (!child.Get())
        return;
    if (Ref<UiToolkit::UILabel> label = child->GetComponent<UiToolkit::UILabel>(); ObjectAlive(label.Get()))
        label->set_text(CurrencyValue(key));
}

// Reads the user's settings directly and not the fields that UpdateValues fills, so the label is
// right even before that call. Shows 0 without a user.
String* UI::CurrencyValue(String* key)
{
    int32_t value = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(key, value);
    return String::New(std::to_string(value));
}

// Asks before quitting. Answering no puts this method back on the back button; while the question
// is up, another handler takes its place, so repeated presses do not open the question again.
void UI::ExitApplicationCallback()
{
    Ref<UI> self = this;
    Message::DisplayYesNoMessage(UILocalised("Quit"), UILocalised("ExitMessage"),
                                 System::Action<>::FromLambda([self] { self->ExitApplicationYesCallback(); }),
                                 System::Action<>::FromLambda(
                                     [self] { UISetBackAction<&UI::ExitApplicationCallback>(self.Get()); }));
    // A second back press while the question shows quits.
    UISetBackAction<&UI::ConfirmMessageByBack>(this);
}

void UI::ExitApplicationYesCallback()
{
    OrrinEngine::Application::Quit();
}

void UI::ConfirmMessageByBack()
{
    // Only a question still showing: a press during the fade that follows its answer answers nothing twice.
    Ref<UiToolkit::UIPanel> panel = GetPanel(Literal<"Message">());
    if (!ObjectAlive(panel.Get()) || !panel->get_gameObject()->get_activeInHierarchy())
        return;
    // Goes through the popup's own tick, so the answer takes the same path as a tap on it. The
    // handler thus confirms whatever message the panel holds, not just the question about
    // quitting.
    if (Ref<Message> popup = panel->get_gameObject()->GetComponent<Message>(); ObjectAlive(popup.Get()))
        popup->OnTickPressed();
}

// Hides the active panels and returns them, so that the caller can show the same ones again. Left
// alone are the panel named `except`, the entry "Fade", panels tagged "IgnorePanel" and those
// already inactive. With HUDEndless, Pause and Fade showing and `except` set to "Pause",
// HUDEndless is hidden and returned.
UI::PanelList* UI::GetAndDisableActivePanels(String* except)
{
    Ref<PanelList> hidden = ScriptRuntime::New<PanelList>();
    Ref<PanelList> visible = ScriptRuntime::New<PanelList>();
    for (auto entry : *Ref<UIBaseCore::Table<UiToolkit::UIPanel>>(m_PanelList))
    {
        UiToolkit::UIPanel* panel = entry.get_Value();
        if (!ObjectAlive(panel) || String::Equals(panel->get_name(), except) || entry.get_Key()->ToUtf8() == "Fade" ||
            !panel->get_gameObject()->get_activeSelf())
            continue;
        String* tag = panel->get_gameObject()->get_tag();
        if (tag && tag->ToUtf8() == "IgnorePanel")
            continue;
        visible->Add(panel);
    }
    // Hidden after the walk, since hiding tells subscribers who may change the table.
    for (UiToolkit::UIPanel* panel : *visible)
    {
        hidden->Add(panel);
        DisplayPanel(panel->get_name(), false);
    }
    return hidden.Get();
}

// The switch names every level it accepts; a number outside them falls through to 0, which
// GetBlurredBackground takes as a sign not to capture.
int32_t UI::BlurredBackgroundSizeFor(int32_t performanceLevel)
{
    switch (PerformanceLevel(performanceLevel))
    {
    case PerformanceLevel::UNKNOWN:
    case PerformanceLevel::MEDIUM:
    case PerformanceLevel::HIGH:
        return 256;
    case PerformanceLevel::LOW:
        return 128;
    }
    return 0;
}

void UI::GetBlurredBackground()
{
    PerformanceDetector* detector = PerformanceDetector::get_Instance();
    // Without a detector the level counts as UNKNOWN, which gives 256.
    const int32_t size = BlurredBackgroundSizeFor(int32_t(detector ? detector->get_performanceLevel() : PerformanceLevel::UNKNOWN));
    CameraController* cameras = CameraController::get_Instance();
    ScreenCapture* capture = ScreenCapture::get_Instance();
    // When something needed is missing, the background captured earlier stays in use.
    if (!cameras || !capture || !ObjectAlive(cameras->mainCamera) || size <= 0)
        return;
    // The previous capture is offered for reuse, so a repeated capture need not create another
    // texture. If the current background is not a Texture2D, the cast gives null and there is
    // nothing to reuse.
    OrrinEngine::Texture2D* reuse = ScriptRuntime::As<OrrinEngine::Texture2D>(reinterpret_cast<System::Object*>(m_BlurredBackground));
    m_BlurredBackground = capture->CaptureScreenshot(cameras->mainCamera, size, reuse, true);
    if (ObjectAlive(m_BlurredBackgroundMaterial))
        m_BlurredBackgroundMaterial->set_mainTexture(m_BlurredBackground);
}

void UI::DisplayWaitPanelWithCancelButton(bool show)
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    Ref<UiToolkit::UIPanel> wait = ui->DisplayPanel(Literal<"Wait">(), show);
    // The button follows `show`: when DisplayPanel also returns the panel on hiding, the button
    // goes off with it, and the next plain display of Wait comes up without a cancel button.
    if (ObjectAlive(wait.Get()))
        ShowWaitCancelButton(wait.Get(), show);
}

void UI::ShowWaitCancelButton(UiToolkit::UIPanel* panel, bool show)
{
    // The panel has to be live, which the caller checks; one without a back button is left as it
    // is.
    if (Ref<OrrinEngine::Transform> button = panel->get_transform()->Find(Literal<"BackButton">()); button.Get())
        button->get_gameObject()->SetActive(show);
}

void UI::WaitCancelButtonCallback()
{
    Vorrel::Log(Literal<"Running UI.WaitCancelButtonCallback">());
    // What cancelling means is up to the subscribers: this method neither hides the wait panel nor
    // stops any work.
    m_OnWaitBackButtonPressed.Invoke();
}

void UI::add_OnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler)
{
    Vorrel::Log(Literal<"Adding callback to OnWaitBackButtonPressed">());
    // A handler stays subscribed until it is removed, so a screen that goes away has to take its
    // own off again.
    m_OnWaitBackButtonPressed.add(handler);
}

void UI::remove_OnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler)
{
    Vorrel::Log(Literal<"Removing callback from OnWaitBackButtonPressed">());
    m_OnWaitBackButtonPressed.remove(handler);
}

void UI::ShowInterstitial()
{
    IRunState* game = GetRunState();
    // No advert before the tutorial is complete, nor without a run state.
    if (game && game->TutorialComplete())
        StartCoroutine(ShowInterstitialDelayed().GetEnumerator());
}

ScriptRuntime::Enumerator UI::ShowInterstitialDelayed()
{
    // One request at a time: with calls at 0 and 0.5 seconds, the second ends here and a single
    // advert shows at 1 second.
    if (m_InterstitialPending)
        co_return;
    m_InterstitialPending = true;
    Vorrel::Log(Literal<"BSI: ShowInterstitialDelayed Start">());
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(1.0f);
    // Checked again after the wait, so clearing the flag during that second cancels the advert.
    if (m_InterstitialPending)
    {
        GrumAdverts::DisplayAdvert(AdSector::INTERSTITIAL, nullptr);
        Vorrel::Log(Literal<"BSI: ShowInterstitialDelayed End">());
        m_InterstitialPending = false;
    }
}

bool UI::CheckVersion()
{
    // Offline, the backend cannot have asked for a newer client.
    IGameClientHolder* holder = GetGameClientHolder();
    if (holder == nullptr || !holder->HasInternet())
        return true;
    // The cast is unchecked, so the game client has to be a BasicKelnetter. Without a client the
    // required version is null, which counts as no requirement.
    auto* client = static_cast<KelnetClient::BasicKelnetter*>(GetGameClient());
    return CheckVersionAgainst(client ? client->get_RequiredClientVersion() : nullptr);
}

void UI::FacebookState(bool loggedIn)
{
    // Without a login button nothing is changed, the logout button included.
    if (!ObjectAlive(m_FacebookLogin))
        return;
    m_FacebookLogin->SetActive(!loggedIn);
    // The logout button stays visible in both states; its collider is what decides whether it can
    // be pressed.
    if (ObjectAlive(m_FacebookLogout))
        if (Ref<OrrinEngine::Collider2D> collider = m_FacebookLogout->GetComponent<OrrinEngine::Collider2D>();
            ObjectAlive(collider.Get()))
            collider->set_enabled(loggedIn);
}

// Returns true when this build is new enough for the required version. Parts are compared as
// numbers from the left and the first difference decides, so a client at 1.9 is too old for 1.10,
// although "9" sorts after "1" as text.
bool UI::CheckVersionAgainst(String* required)
{
    if (String::IsNullOrEmpty(required))
        return true;
    const std::string wanted = required->ToUtf8();
    Vorrel::Log(String::New("Versions " + Game::PeerTextForLog(wanted) + " - " + kClientVersion));
    auto split = [](const std::string& text) {
        // Starts with one empty part, so text without a dot gives one part, and "1." gives "1" and
        // an empty part that parse refuses.
        std::vector<std::string> parts(1);
        for (char c : text)
            if (c == '.')
                parts.emplace_back();
            else
                parts.back() += c;
        return parts;
    };
    auto parse = [](const std::string& text, long& value) {
        // Digits alone pass, without sign or space. Nine of them make at most 999999999, which
        // fits a 32-bit long, so stol below cannot throw.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stol(text);
        return true;
    };
    const std::vector<std::string> need = split(wanted);
    const std::vector<std::string> have = split(kClientVersion);
    // The required version sets the number of parts compared. A part that does not parse makes the
    // check fail, provided the comparison gets that far.
    for (size_t i = 0; i < need.size(); ++i)
    {
        long requiredPart = 0;
        long clientPart = 0;
        // A client part beyond the four the build has counts as 0.
        if (!parse(need[i], requiredPart) || (i < have.size() && !parse(have[i], clientPart)))
            return false;
        if (clientPart < requiredPart)
        {
            Vorrel::Log(Literal<"Version OLD">());
            return false;
        }
        // A larger part settles it at once: 2.0 satisfies 1.5, and the 0 is never compared with
        // the 5.
        if (clientPart > requiredPart)
        {
            Vorrel::Log(Literal<"Version NEW">());
            return true;
        }
    }
    // All required parts are equal. Further client parts do not matter: 1.2.3 satisfies 1.2.
    return true;
}

}
