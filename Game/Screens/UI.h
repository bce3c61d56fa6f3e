#pragma once

#include "Game/Screens/UIBase.h"
#include "Game/Shared/ScreenPrompts.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Maths/Color.h"

namespace System
{
template <class... A>
class Action;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace KelnetClient::Facebook::SignIn
{
class ConnectFacebook;
}
namespace OrrinEngine
{
class AudioClip;
class GameObject;
class Material;
class TextMesh;
class Texture;
class Transform;
}
namespace KelnetClient::Leaderboards::Standard
{
class LeaderboardEntry;
}
namespace KelnetClient::GrumRally2::Leaderboard
{
enum class LeaderboardType : int32_t;
}
namespace KelnetClient::Store::Core
{
class GetStoreFrontsResponse;
}
namespace UiToolkit
{
class TweenAlpha;
class TweenScale;
class UIGrid;
class UILabel;
class UIProgressBar;
}

// The front end's and the HUD's controller, reached as UI::get_Instance(); its panels live under its parent
// object. It takes the game from the loading page to the main menu, into a run and back, and owns the run's
// counters, which only it changes.

namespace Game
{
enum class AdDisplayResult : int32_t;
class CameraBehaviourFollowCutscene;
struct RunResult;

#define GRUM_ENUM_eFadeState(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(FadeIn, 1) \
    ENTRY(FadeOut, 2)
enum class eFadeState : int32_t
{
    GRUM_ENUM_eFadeState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eFadeState);

#define GRUM_ENUM_eMagazineState(ENTRY) \
    ENTRY(Score, 0) \
    ENTRY(Death_Generic, 1) \
    ENTRY(Death_Trample, 2) \
    ENTRY(Death_Obsticle, 3)
enum class eMagazineState : int32_t
{
    GRUM_ENUM_eMagazineState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eMagazineState);

class UI : public UIBase<UI>
{
    SCRIPT_CLASS(UI)
public:
    class UICallback : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(UICallback)
    };
    using WaitBackButtonPressedDelegate = Game::WaitBackButtonPressedDelegate;
    using PanelList = System::Collections::Generic::List<UiToolkit::UIPanel*>;

    UI() {}

    // Lists the panels, shows the fade and finds its tween.
    void Awake();
    void Start();
    void Update();

    bool get_Sound() { return m_Sound; }
    void set_Sound(bool on);

    // Start-up, called by the run flow while it loads.
    void BeginGame();
    // Signs the player in to the platform's achievements; the answer needs nothing more.
    void AchievmentInit();
    void AchievmentInitCallback(bool) {}
    void LoadingProgressCallback(float progress);
    void LoadingEndCallback();
    void LoadingCallback();
    // Shows, then hides, the visible panels that hold a time tween, so their first showing costs nothing later.
    ScriptRuntime::Enumerator PreloadPanels();
    void PreloadPanelsEndCallback();

    // The front end.
    void StartFrontend();
    void StartFrontendStartCallback();
    void MainMenuDisplay();
    // Stops every legacy animation under the root, inactive ones too, and puts each one's object back to full size.
    static void ResetAnimators(OrrinEngine::GameObject* root);
    void MainMenuInitCallback() { MainMenuDisplay(); }
    // The hero back on its front-end mark in the chosen character and outfit, after the showroom or settings.
    void FrontendCharacterUpdate();
    void ResetGame();
    void ResetValues();
    void UpdateValues();
    // Hands the catalogue's store fronts to the store; a catalogue without any keeps the current ones.
    void InitStore(KelnetClient::Store::Core::GetStoreFrontsResponse* data);
    void RefreshCurrency(System::String* panelName, System::String* barName);
    void RefreshCurrencyValue(OrrinEngine::Transform* root, System::String* path, System::String* key);
    static System::String* CurrencyValue(System::String* key);
    void TutorialDisplay(System::String* panelName) { DisplayPanel(panelName, true); }
    // Tints the sprite of `parent`'s child `child`: the highlight colour when highlighted, else white.
    void ButtonSetting(OrrinEngine::Transform* parent, System::String* child, bool highlighted);
    void HideFacebookReward();
    void ExitApplicationCallback();
    void ExitApplicationYesCallback();
    // The back key answering a question that shows: the same as its tick, so the popup closes with it.
    void ConfirmMessageByBack();
    // Hides the visible panels but `except`, "Fade" and those tagged "IgnorePanel", in table order.
    PanelList* GetAndDisableActivePanels(System::String* except);
    // A capture of the main camera for the backdrop of popups, sized by the device's performance level, into
    // m_BlurredBackground and the main texture of m_BlurredBackgroundMaterial.
    void GetBlurredBackground();
    static int32_t BlurredBackgroundSizeFor(int32_t performanceLevel);

    // A fade is started by the first Update of a frame shorter than 0.2 s; a second request before that
    // replaces the first, whose callback never runs.
    void FadeScreen(bool fadeIn, OrrinEngine::Color colour, UICallback* callback);
    void FadeCallback();
    void FlashCallback();

    static void DisplayWaitPanelWithCancelButton(bool show);
    static void ShowWaitCancelButton(UiToolkit::UIPanel* panel, bool show);
    void WaitCancelButtonCallback();
    void add_OnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler);
    void remove_OnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler);

    // One interstitial a second at most, and none before the tutorial is done.
    void ShowInterstitial();
    ScriptRuntime::Enumerator ShowInterstitialDelayed();
    void CancelPendingInterstitial() { m_InterstitialPending = false; }
    // The main menu's video offer on the controller: the music waits while the video plays; a completed one is
    // logged and the menu's counters refreshed.
    void WatchCallback();
    void WatchVideoCallback(AdDisplayResult result);
    void EarnCallback(System::Object*) {}

    // Whether the backend accepts this build's client version.
    bool CheckVersion();
    // Shows the social network's login button exactly while logged out, its logout one working while logged in.
    void FacebookState(bool loggedIn);
    // Logs in to the social network for a screen: offline it says so; the caller's handlers run after the front
    // end's own, and both are let go once the login ends either way.
    void MainMenuFacebookCallback(System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>* onComplete,
                                  System::Action<>* onCancel);
    void MainMenuChallengeButtonPressed() {}
    // The friends' leaderboards: the page, then the score, distance or coins table merged from the backend's and
    // the platform's boards.
    void FriendsPageCallback();
    void FriendsTabScore();
    void FriendsTabDistance();
    void FriendsTabCoins();
    void FriendsTabGenerateLeaderboardContent(
        ScriptRuntime::ArrayOf<KelnetClient::Leaderboards::Standard::LeaderboardEntry*>* entries,
        KelnetClient::GrumRally2::Leaderboard::LeaderboardType type);
    // The video-sharing buttons shown exactly where gameplay is recorded.
    void SetEveryplayUiAvailability();
    void WatchReplaysFrontend();
    // The run's share: paused, its recording stopped and the sharing dialog opened.
    void EveryplayStopAndShare();
    void EveryplayShareDialogClosedCallback();
    static bool CheckVersionAgainst(System::String* required);
    static constexpr const char* kClientVersion = "0.09.00.3543";

    // The run.
    void EndlessLevelCallback() { PlayEndlessStartCallback(); }
    void PlayEndlessStartCallback();
    void IntroCutsceneEndCallback();
    // The intro's last event: the cutscene stops where it ends, whoever started it.
    void GameIntroEndCallback();
    // The run's counters, as the run flow's score counts them (Game/RunFlow/RunScore.h).
    void AddScore(int32_t points);
    void AddScoreMultiplier(int32_t points);
    void AddCoins(int32_t coins);
    // The coin witch's coins are not counted in this game: collecting one changes nothing here.
    void AddCoinWitch(System::String*) {}
    void RemoveCoins(int32_t coins);
    // The smash-the-witch event is not scored in this game: its start and completion change nothing here.
    void StartSmashTheWitch() {}
    void CompleteSmashTheWitch() {}
    // The hero ends the smash-the-witch event when a board's ride ends: its panel goes.
    void StopSmashTheWitch();
    bool UseSkateboard();
    // The HUD's board button: the hero takes a board when he may, and the tap counts for the board achievement.
    void UseSkateboardCallback();
    void Pause();
    void Unpause();
    void PauseMenuCallback() { DisplayPanel(ScriptRuntime::Literal<"Pause">(), true); }
    // The run's pause menu: the Pause panel over a stopped game, left again by the back key. The time scale it
    // found comes back on resuming, so a run stopped for another reason (a recovery) stays stopped.
    void PauseRun();
    void ResumeRun();
    bool get_RunPaused();
    void PauseMenuRestartYesCallback();
    void RestartFadedOutCallback();
    void RestartGameTrackBuilt();
    // The run's panels hidden, its pickups cleared, the hero stopped and the run flow back in its main menu.
    void LeaveRunForTheMenu();
    void PauseMenuExitYesCallback();
    void ExitGameFadedOutCallback();
    void ExitGameTrackBuilt();
    void NextTrick(int32_t direction);
    // The trick camera's flash, and the near-miss panel, which hides itself once its tweens have played.
    void TrickFlash();
    void NearMissCallback();
    void ZoneName(int32_t level, int32_t zone);
    // The hero passed a zone's gate: a zone other than the one he is in counts as the run's next and is named.
    void ZoneEntered(System::String* zone);
    // A death cover becomes the score cover when the run beat the best score.
    void DisplayMagazine(eMagazineState state, System::String* title);
    eMagazineState get_MagazineState() { return m_MagazineState; }
    void set_MagazineState(eMagazineState value) { m_MagazineState = value; }
    void ResultInitCallback();
    void set_MainCameraGO(bool active);
    // The run's score, coins and distance, which the run flow's score keeps and counts: zeros without a game
    // controller, which then counts nothing.
    static const RunResult& get_RunResult();
    int32_t get_BoostCoins();
    void set_BoostCoins(int32_t value);
    int32_t get_UsedSkateboards() { return m_UsedSkateboards; }
    void set_UsedSkateboards(int32_t value) { m_UsedSkateboards = value; }
    // Which run the counters belong to: raised by every run start, so a page banks each run once.
    int32_t get_RunNumber() { return m_RunNumber; }

    int32_t m_Tokens = 0;
    int32_t m_WitchCoins = 0;
    int32_t m_GrindDistance = 0;
    int32_t m_SubGrindDistance = 0;
    // The zones of this run so far, counting the one it started in, and the one the hero is in (null at the start).
    int32_t m_ZonesEntered = 0;
    System::String* m_CurrentZone = nullptr;
    int32_t m_Skateboards = 0;
    int32_t m_BoostStarts = 0;
    int32_t m_ScoreBoosts = 0;
    // The run camera's object: off behind the results page, back on with the front end.
    OrrinEngine::GameObject* m_MainCameraGO = nullptr;
    OrrinEngine::GameObject* m_AvertControls = nullptr;
    OrrinEngine::GameObject* m_FacebookLogin = nullptr;
    OrrinEngine::GameObject* m_FacebookLogout = nullptr;
    UiToolkit::UIGrid* m_FriendsGrid = nullptr;
    OrrinEngine::Transform* m_LeaderboardSelect = nullptr;
    // The results page's share panel, hidden once its photo is posted.
    OrrinEngine::GameObject* m_SharePanel = nullptr;
    UiToolkit::UIProgressBar* m_LoadingBar = nullptr;
    OrrinEngine::Material* m_BlurredBackgroundMaterial = nullptr;
    // The scene's store and results templates and markers, kept for the pages that copy them.
    UiToolkit::UIGrid* m_StoreGrid = nullptr;
    OrrinEngine::GameObject* m_StoreItemBoost = nullptr;
    OrrinEngine::GameObject* m_StoreItemUpgrade = nullptr;
    OrrinEngine::Transform* m_StoreTabSelect = nullptr;
    OrrinEngine::GameObject* m_ResultsEntry = nullptr;
    OrrinEngine::GameObject* m_ResultsEntryPlayer = nullptr;
    OrrinEngine::Transform* m_ResultsSelect = nullptr;
    UiToolkit::TweenScale* m_BossHealthTween = nullptr;
    OrrinEngine::AudioClip* m_StoreAudioCoinsSpend = nullptr;
    OrrinEngine::AudioClip* m_StoreAudioGemsSpend = nullptr;
    // The best-score sign of the front-end scene: its parent object is the whole sign.
    OrrinEngine::TextMesh* m_ScoreTextMesh = nullptr;
    OrrinEngine::TextMesh* m_ScoreTitleTextMesh = nullptr;
    OrrinEngine::Color m_HilightColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The front end's camera view, shaken while the menu is up; the camera stands where m_CutsceneCameraTransform
    // is, placed per character from m_CharacterCameraList, and the hero where m_IntroCharacterPosition is.
    CameraBehaviourFollowCutscene* m_CutsceneCameraBehaviour = nullptr;
    OrrinEngine::Transform* m_IntroCharacterPosition = nullptr;
    OrrinEngine::Transform* m_CutsceneCameraTransform = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* m_CharacterCameraList = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UILabel*>* m_GrindComboLabel = nullptr;
    OrrinEngine::Color m_ComboStartColor{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_ComboEndColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_ComboColorScale = 1.0f;
    System::String* m_RatingAppleAppStoreURL = nullptr;
    System::String* m_RatingGooglePlayURL = nullptr;
    System::String* m_RatingAmazonAppStoreURL = nullptr;
    System::String* m_RatingWindowsPhoneAppStoreURL = nullptr;
    System::String* m_RatingWindowsAppStoreURL = nullptr;
    // Only developer data fills these: the shipped game has no debug controls.
    OrrinEngine::Transform* m_DebugControlStart = nullptr;
    OrrinEngine::Transform* m_DebugControlDo = nullptr;
    OrrinEngine::Transform* m_DebugControlEnd = nullptr;
    OrrinEngine::GameObject* m_DebugControlPanel = nullptr;
    bool m_InterstitialPending = false;
    UiToolkit::TweenAlpha* m_ScreenFade = nullptr;
    UICallback* m_FadeCallback = nullptr;
    eFadeState m_FadeState = eFadeState::None;
    bool m_FirstBoot = false;
    // Held only: the HUD steps its combo labels with a side of its own.
    int32_t m_GrindComboSide = 0;
    OrrinEngine::Texture* m_BlurredBackground = nullptr;
    eMagazineState m_MagazineState = eMagazineState::Score;
    System::String* m_MagazineTitle = nullptr;
    bool m_RunPaused = false;
    float m_TimeScaleBeforePause = 1.0f;
    int32_t m_UsedSkateboards = 0;
    bool m_Sound = true;
    ScriptRuntime::Event<WaitBackButtonPressedDelegate> m_OnWaitBackButtonPressed;
    int32_t m_RunNumber = 0;
    bool m_EveryPlayEnabled = true;
    // The right sharing board's parent while the board is detached (recording unsupported).
    OrrinEngine::Transform* _pauseReattach = nullptr;

    // The panels and managed controls the controller and its screens reach by name; the data builder refuses a
    // front-end scene that lacks one.
    static const char* const* RequiredNames(int32_t& count);

private:
    void FadeUpdate();
    void SetFadeSpriteColour(OrrinEngine::Color colour, float alpha);
    UiToolkit::UISprite* FadeSprite();
};

}
