/*
 * Describes the UI controller to the script runtime and holds none of its behaviour. Two enums and
 * a callback type are registered under the UI/ prefix as types nested in UI, then the class
 * itself: its singleton members, its fields through UIScriptFields, and its methods. The entries
 * take their names from the C++ members, so those names are part of the contract with whatever
 * looks them up. A member that has no entry can still be called from C++, but is not described to
 * the runtime here.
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
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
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

// The front end's flow controller as the script runtime sees it: its enums, its callback and its members.

SCRIPT_DEFINE_ENUM_TABLE(Game, eFadeState, "", "UI/eFadeState", Game::GetScriptImage, GRUM_ENUM_eFadeState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eMagazineState, "", "UI/eMagazineState", Game::GetScriptImage,
                         GRUM_ENUM_eMagazineState)

SCRIPT_DEFINE_CLASS_FLAGS(Game::UI::UICallback, System::MulticastDelegate, "", "UI/UICallback", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Invoke is what runs a delegate's handlers. The void() signature fixes their shape: a method
    // bound to this callback takes no arguments and returns nothing.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::UI::UICallback>(builder.GetClass());
}

namespace
{
// The controller's fields, apart from its methods: the class's definition would be too long to read as one.
void UIScriptFields(ScriptRuntime::ClassBuilder<Game::UI>& builder)
{
    using namespace ScriptRuntime;
    // kFieldNotSerialized keeps a field out of the saved object data, so its value has to be set
    // by running code and does not come from the scene. The public and private flags set the
    // access that scripts see.
    SCRIPT_FIELD(m_Tokens, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_ZonesEntered, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentZone, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_WitchCoins, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_GrindDistance, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_SubGrindDistance, kFieldPublic | kFieldNotSerialized);
    // UIRunFrontEnd::OwnedSkateboards reads this member directly, so the run flow sees a change at
    // once, with no accessor in between.
    SCRIPT_FIELD(m_Skateboards, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_BoostStarts, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_ScoreBoosts, kFieldPublic | kFieldNotSerialized);
    // From here on, entries without flags take the default of SCRIPT_FIELD. Saved data is matched
    // by field name, so renaming one of these members can lose the value stored for it.
    SCRIPT_FIELD(m_MainCameraGO);
    SCRIPT_FIELD(m_AvertControls);
    SCRIPT_FIELD(m_FacebookLogin);
    SCRIPT_FIELD(m_FacebookLogout);
    SCRIPT_FIELD(m_FriendsGrid);
    SCRIPT_FIELD(m_LeaderboardSelect);
    SCRIPT_FIELD(m_SharePanel);
    SCRIPT_FIELD(m_LoadingBar);
    SCRIPT_FIELD(m_BlurredBackgroundMaterial);
    SCRIPT_FIELD(m_StoreGrid);
    SCRIPT_FIELD(m_StoreItemBoost);
    SCRIPT_FIELD(m_StoreItemUpgrade);
    SCRIPT_FIELD(m_StoreTabSelect);
    SCRIPT_FIELD(m_ResultsEntry);
    SCRIPT_FIELD(m_ResultsEntryPlayer);
    SCRIPT_FIELD(m_ResultsSelect);
    SCRIPT_FIELD(m_BossHealthTween);
    SCRIPT_FIELD(m_StoreAudioCoinsSpend);
    SCRIPT_FIELD(m_StoreAudioGemsSpend);
    SCRIPT_FIELD(m_ScoreTextMesh);
    SCRIPT_FIELD(m_EveryPlayEnabled);
    // The flags are spelled out because the neighbouring entries use the default; without them
    // this field would be registered the way they are.
    SCRIPT_FIELD(_pauseReattach, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ScoreTitleTextMesh);
    SCRIPT_FIELD(m_HilightColor);
    SCRIPT_FIELD(m_CutsceneCameraBehaviour);
    SCRIPT_FIELD(m_IntroCharacterPosition);
    SCRIPT_FIELD(m_CutsceneCameraTransform);
    SCRIPT_FIELD(m_CharacterCameraList);
    SCRIPT_FIELD(m_GrindComboLabel);
    SCRIPT_FIELD(m_ComboStartColor);
    SCRIPT_FIELD(m_ComboEndColor);
    SCRIPT_FIELD(m_ComboColorScale);
    SCRIPT_FIELD(m_RatingAppleAppStoreURL);
    SCRIPT_FIELD(m_RatingGooglePlayURL);
    SCRIPT_FIELD(m_RatingAmazonAppStoreURL);
    SCRIPT_FIELD(m_RatingWindowsPhoneAppStoreURL);
    SCRIPT_FIELD(m_RatingWindowsAppStoreURL);
    SCRIPT_FIELD(m_DebugControlStart);
    SCRIPT_FIELD(m_DebugControlDo);
    SCRIPT_FIELD(m_DebugControlEnd);
    SCRIPT_FIELD(m_DebugControlPanel);
    SCRIPT_FIELD(m_InterstitialPending, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_ScreenFade, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FadeCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FadeState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FirstBoot, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_GrindComboSide, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_BlurredBackground, kFieldPrivate | kFieldNotSerialized);
    // Private here, and reached by scripts through get_MagazineState and set_MagazineState, both
    // registered with the methods.
    SCRIPT_FIELD(m_MagazineState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MagazineTitle, kFieldPublic | kFieldNotSerialized);
    // Only a getter is registered for this one, so scripts can read the paused state through
    // get_RunPaused but have no matching setter. UIRunFrontEnd::IsRunPaused uses the same getter.
    SCRIPT_FIELD(m_RunPaused, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TimeScaleBeforePause, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_UsedSkateboards, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Sound, kFieldPrivate | kFieldNotSerialized);
    // An event is registered with its name written out beside the member pointer, so a rename has
    // to change both. Handlers are attached and detached through the add_ and remove_ methods
    // registered further down.
    builder.EventField<&Game::UI::m_OnWaitBackButtonPressed>("m_OnWaitBackButtonPressed");
    SCRIPT_FIELD(m_RunNumber, kFieldPrivate | kFieldNotSerialized);
}
}

// UIBaseCore is named as the parent, so its members come by inheritance. GetPanel, DisplayPanel
// and the other look-ups that UIScreen calls on the controller have no entry of their own in this
// table.
SCRIPT_DEFINE_CLASS(Game::UI, Game::UIBaseCore, "", "UI", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    // The helper receives the same builder by reference, so its fields land in this class and not
    // in a separate one.
    UIScriptFields(builder);
    // A behaviour's Start and Update are found by name, so these entries matter even where no C++
    // code calls the methods.
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_Sound);
    SCRIPT_METHOD(set_Sound);
    // The run flow reaches this method from C++ through OnUi, not through the table. OnUi deduces
    // its arguments at the call, so a changed parameter list must also be matched in
    // UIRunFrontEnd.
    SCRIPT_METHOD(BeginGame);
    // The spelling is the registered name. Correcting it here without changing whatever looks it
    // up would break the match.
    SCRIPT_METHOD(AchievmentInit);
    SCRIPT_METHOD(AchievmentInitCallback);
    SCRIPT_METHOD(InitStore);
    SCRIPT_METHOD(LoadingProgressCallback);
    SCRIPT_METHOD(LoadingEndCallback);
    // A registered method can be the target of a script delegate or of a call by name, so the lack
    // of a C++ caller does not show that an entry can be dropped.
    SCRIPT_METHOD(LoadingCallback);
    SCRIPT_METHOD(PreloadPanels);
    SCRIPT_METHOD(PreloadPanelsEndCallback);
    SCRIPT_METHOD(StartFrontend);
    SCRIPT_METHOD(StartFrontendStartCallback);
    SCRIPT_METHOD(SetEveryplayUiAvailability);
    SCRIPT_METHOD(WatchReplaysFrontend);
    SCRIPT_METHOD(EveryplayStopAndShare);
    SCRIPT_METHOD(EveryplayShareDialogClosedCallback);
    SCRIPT_METHOD(MainMenuDisplay);
    SCRIPT_METHOD(ResetAnimators);
    SCRIPT_METHOD(FrontendCharacterUpdate);
    SCRIPT_METHOD(MainMenuInitCallback);
    SCRIPT_METHOD(ResetGame);
    // Also run at the end of the tutorial: UIRunFrontEnd::TutorialComplete calls it after the HUD
    // page has been told.
    SCRIPT_METHOD(ResetValues);
    SCRIPT_METHOD(UpdateValues);
    SCRIPT_METHOD(RefreshCurrency);
    SCRIPT_METHOD(RefreshCurrencyValue);
    SCRIPT_METHOD(CurrencyValue);
    SCRIPT_METHOD(TutorialDisplay);
    SCRIPT_METHOD(ExitApplicationCallback);
    SCRIPT_METHOD(ExitApplicationYesCallback);
    SCRIPT_METHOD(GetAndDisableActivePanels);
    SCRIPT_METHOD(GetBlurredBackground);
    // Takes one argument more than the run flow's own FadeScreen, which passes null for it.
    SCRIPT_METHOD(FadeScreen);
    SCRIPT_METHOD(FadeCallback);
    SCRIPT_METHOD(FlashCallback);
    SCRIPT_METHOD(DisplayWaitPanelWithCancelButton);
    SCRIPT_METHOD(ShowWaitCancelButton);
    SCRIPT_METHOD(WaitCancelButtonCallback);
    // This and the next entry are the two halves of the event, following the runtime's add_ and
    // remove_ naming. Both are needed, or a handler could be attached and never detached.
    SCRIPT_METHOD(add_OnWaitBackButtonPressed);
    SCRIPT_METHOD(remove_OnWaitBackButtonPressed);
    SCRIPT_METHOD(ShowInterstitial);
    SCRIPT_METHOD(ShowInterstitialDelayed);
    SCRIPT_METHOD(CancelPendingInterstitial);
    SCRIPT_METHOD(WatchCallback);
    SCRIPT_METHOD(WatchVideoCallback);
    SCRIPT_METHOD(EarnCallback);
    SCRIPT_METHOD(ButtonSetting);
    SCRIPT_METHOD(HideFacebookReward);
    SCRIPT_METHOD(CheckVersion);
    SCRIPT_METHOD(FacebookState);
    SCRIPT_METHOD(MainMenuFacebookCallback);
    SCRIPT_METHOD(MainMenuChallengeButtonPressed);
    SCRIPT_METHOD(FriendsPageCallback);
    SCRIPT_METHOD(FriendsTabScore);
    SCRIPT_METHOD(FriendsTabDistance);
    SCRIPT_METHOD(FriendsTabCoins);
    SCRIPT_METHOD(FriendsTabGenerateLeaderboardContent);
    SCRIPT_METHOD(EndlessLevelCallback);
    SCRIPT_METHOD(PlayEndlessStartCallback);
    SCRIPT_METHOD(IntroCutsceneEndCallback);
    SCRIPT_METHOD(GameIntroEndCallback);
    SCRIPT_METHOD(AddScore);
    SCRIPT_METHOD(AddScoreMultiplier);
    SCRIPT_METHOD(AddCoins);
    SCRIPT_METHOD(AddCoinWitch);
    SCRIPT_METHOD(RemoveCoins);
    SCRIPT_METHOD(StartSmashTheWitch);
    SCRIPT_METHOD(CompleteSmashTheWitch);
    SCRIPT_METHOD(StopSmashTheWitch);
    // Its result decides what the run flow is told: UIRunFrontEnd::UseSkateboard returns it
    // unchanged when a controller exists.
    SCRIPT_METHOD(UseSkateboard);
    SCRIPT_METHOD(UseSkateboardCallback);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(Unpause);
    SCRIPT_METHOD(PauseMenuCallback);
    // This is the method behind the run flow's PauseMenu call, despite the entries above with
    // closer names; ResumeRun is its counterpart there.
    SCRIPT_METHOD(PauseRun);
    SCRIPT_METHOD(ResumeRun);
    SCRIPT_METHOD(get_RunPaused);
    SCRIPT_METHOD(PauseMenuRestartYesCallback);
    SCRIPT_METHOD(RestartFadedOutCallback);
    SCRIPT_METHOD(RestartGameTrackBuilt);
    SCRIPT_METHOD(PauseMenuExitYesCallback);
    SCRIPT_METHOD(ConfirmMessageByBack);
    SCRIPT_METHOD(ExitGameFadedOutCallback);
    SCRIPT_METHOD(ExitGameTrackBuilt);
    // During the tutorial the argument comes from HintSwipe, so it is 1 for a jump hint or 5 for a
    // roll hint; a result of 0 is never passed on.
    SCRIPT_METHOD(NextTrick);
    SCRIPT_METHOD(TrickFlash);
    SCRIPT_METHOD(NearMissCallback);
    SCRIPT_METHOD(ZoneName);
    // Expects an eMagazineState. The run flow sends a plain integer that UIRunFrontEnd casts
    // without a range check, so the numbers used there must stay in step with the enum.
    SCRIPT_METHOD(DisplayMagazine);
    SCRIPT_METHOD(get_MagazineState);
    SCRIPT_METHOD(set_MagazineState);
    SCRIPT_METHOD(ResultInitCallback);
    // No getter is registered beside this setter; the m_MainCameraGO field has its own entry
    // instead.
    SCRIPT_METHOD(set_MainCameraGO);
    // UIScriptFields has no field of this name, so look in the two accessors to see where the
    // value is kept before changing it.
    SCRIPT_METHOD(get_BoostCoins);
    SCRIPT_METHOD(set_BoostCoins);
    // This pair exposes m_UsedSkateboards, which is registered as private. It is separate from
    // m_Skateboards, the count given to the run flow.
    SCRIPT_METHOD(get_UsedSkateboards);
    SCRIPT_METHOD(set_UsedSkateboards);
}
