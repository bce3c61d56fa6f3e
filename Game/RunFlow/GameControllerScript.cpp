/*
 * Describes the game controller and its helper types to the script runtime. Each block registers
 * one class: two delegate types with the signature of their Invoke, a countdown object, and the
 * controller with its fields, events and methods. No game logic runs here; the blocks hand names
 * and member pointers to a builder, while the methods' bodies are defined elsewhere. A member that
 * the runtime should know needs its entry in the block of its class, so this list has to follow
 * changes to the class.
 */
#include "Game/RunFlow/GameController.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/IndicatorController.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "ScriptApi/Core/GameObject.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/MetaGame/Stats.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/RunFlow/EffectsManager.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <memory>
#include <string>
#include <vector>

// The game controller as the script runtime sees it: its delegates and its members.

SCRIPT_DEFINE_CLASS_FLAGS(Game::GameController::EndlessStart, System::MulticastDelegate, "",
                          "GameController/EndlessStart", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The signature fixes what a handler has to accept: one Context pointer, with no result. It
    // has to agree with the way the C++ side raises the delegate.
    ScriptRuntime::DelegateOf<void(Game::Context*)>::DefineInvoke<Game::GameController::EndlessStart>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::BackButtonDelegate, System::MulticastDelegate, "", "GameController/backButtonDelegate",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // No arguments and no result, the same signature that the class has in GameFlow.h. The script
    // name starts with a small letter, unlike the C++ one, so a lookup by name has to use
    // "GameController/backButtonDelegate".
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::BackButtonDelegate>(builder.GetClass());
}

// An ordinary object, not a delegate. The slash in the script name places it inside
// GameController, as with the two delegates above.
SCRIPT_DEFINE_CLASS(Game::CountdownEvent, System::Object, "", "GameController/CountdownEvent", Game::GetScriptImage)
{
    SCRIPT_FIELD(InitialCount);
    SCRIPT_FIELD(CurrentCount);
    // An event takes three entries: the field behind it, whose name is written out as text, and
    // the add and remove methods through which handlers come and go.
    builder.EventField<&Game::CountdownEvent::OnZero>("OnZero");
    SCRIPT_METHOD(add_OnZero);
    SCRIPT_METHOD(remove_OnZero);
    SCRIPT_METHOD(Signal);
}

// Fields, events and methods stand in mixed order, so search the whole block before adding a
// member: lastPushDeviceToken, loadingProgress and stats are fields among the methods.
// SubscribeToPrimaryLink, OnPrimaryConnectionUp, SetIndicatorZone and
// OnConnectivityStatusDisplayChange have no entry here; the C++ side calls them directly.
SCRIPT_DEFINE_CLASS(Game::GameController, Game::SingletonBehaviourBase, "", "GameController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::GameController;
    SCRIPT_SINGLETON_MEMBERS();
    // A field marked as not serialized is left out of the component's stored data, so its value
    // has to come from running code. Lines without flags take the macro's default.
    SCRIPT_FIELD(m_GameState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(decorationLevel);
    // Public, yet not serialized: the client belongs to the running session. It can be null, and
    // RegisterForPushNotifications checks for that before it sends.
    SCRIPT_FIELD(kelnetter, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_RunScore, kFieldPublic | kFieldNotSerialized);
    // This field and m_IndicatorLink point to objects of the running connection, so neither may
    // come back from stored data. SubscribeToPrimaryLink sets them together.
    SCRIPT_FIELD(OfflineIndicatorController, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_IndicatorLink, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(gameStateAge, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_runTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(yieldTime);
    SCRIPT_FIELD(endlessTrackOffsetZ);
    SCRIPT_FIELD(endlessControllerReference);
    SCRIPT_FIELD(endlessController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(isLoading, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(shadersWarmedUp, kFieldPrivate | kFieldNotSerialized);
    // The value behind get_tutorialComplete and set_tutorialComplete. Change it through the
    // setter, which also stores the player setting; a write to the field alone would skip that.
    SCRIPT_FIELD(_tutorialComplete, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tutorialTrackList);
    SCRIPT_FIELD(m_FPSLimitInEditor);
    SCRIPT_FIELD(m_FPSLimitInEditorEnabled);
    SCRIPT_FIELD(m_SkipPauseOnNextResume, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(testTrackList);
    SCRIPT_FIELD(benchmarkTrackList);
    SCRIPT_FIELD(casinoTransitionData);
    SCRIPT_FIELD(bridgeData);
    SCRIPT_FIELD(bridgeNightToDayData);
    SCRIPT_FIELD(bridgeDayToNightData);
    SCRIPT_FIELD(debugStartingMode);
    SCRIPT_FIELD(debugStartingModeEnabled);
    SCRIPT_FIELD(testCriteria);
    SCRIPT_FIELD(hideRangeStart);
    SCRIPT_FIELD(hideRangeTarget);
    SCRIPT_FIELD(hideRangeVelocity);
    SCRIPT_FIELD(debugDisableRandom);
    SCRIPT_FIELD(dailyRewards);
    // FacebookConnected pays the entries in array order and skips null ones. Entries of the same
    // kind add up: coins of 100 and 50 credit 150 in all.
    SCRIPT_FIELD(facebookLoginRewards);
    SCRIPT_FIELD(dailyVideoGemRewards);
    SCRIPT_FIELD(m_CameraController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(lastEndlessTheme, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SystemTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(lastFrameTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_lastSendTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentCharacter, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(resetLaneItemsPending, kFieldPrivate | kFieldNotSerialized);
    // The field is private; the accessors registered further down are the way in, and
    // GameFlow::set_BackButtonFN goes through the setter.
    SCRIPT_FIELD(BackButtonFN, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(RunCount, kFieldPrivate | kFieldNotSerialized);
    builder.EventField<&Self::OnEndlessWillStart>("OnEndlessWillStart");
    SCRIPT_METHOD(add_OnEndlessWillStart);
    SCRIPT_METHOD(remove_OnEndlessWillStart);
    SCRIPT_METHOD(ExitGame);
    SCRIPT_METHOD(RestartGame);
    SCRIPT_METHOD(ResetTutorial);
    SCRIPT_METHOD(ResetLaneItemsNextFixedUpdate);
    SCRIPT_METHOD(SkipPauseOnNextResume);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(GetSleepSettingsForState);
    SCRIPT_METHOD(get_BackButtonFN);
    SCRIPT_METHOD(set_BackButtonFN);
    SCRIPT_METHOD(get_RunCount);
    SCRIPT_METHOD(set_RunCount);
    // The accessors of one property need not stand together: get_isLoading is registered much
    // further down.
    SCRIPT_METHOD(set_isLoading);
    SCRIPT_METHOD(GetCurrentTrackController);
    SCRIPT_METHOD(GetCurrentCamera);
    SCRIPT_METHOD(get_CurrentCharacter);
    SCRIPT_METHOD(set_CurrentCharacter);
    // The name has two overloads, so a bare member pointer would be ambiguous; each cast picks one
    // by its parameters. Both are registered under the same script name and differ only in
    // signature: one takes a bool, the other nothing.
    builder.Method<static_cast<void (Self::*)(bool)>(&Self::ToggleDebugStart)>("ToggleDebugStart");
    builder.Method<static_cast<void (Self::*)()>(&Self::ToggleDebugStart)>("ToggleDebugStart");
    SCRIPT_METHOD(AddVorrelFuncs);
    SCRIPT_METHOD(DebugStartToString);
    SCRIPT_METHOD(ToggleDebugWindow);
    SCRIPT_METHOD(DrawWindow);
    SCRIPT_METHOD(get_kVegasDayNeutral);
    SCRIPT_METHOD(ByteArrayToString);
    SCRIPT_METHOD(FacebookConnected);
    SCRIPT_METHOD(OnTrackScenesLoaded);
    // Gives back an enumerator, not a finished result. The caller has to run it, as
    // OnPrimaryConnectionUp does with StartCoroutine, or the steps after the wait never happen.
    SCRIPT_METHOD(RegisterForPushNotifications);
    // Holds the hexadecimal text of the last registration, or an empty string if the token was not
    // ready. It is set even when there is no client to send it.
    SCRIPT_FIELD(lastPushDeviceToken, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_kVegasNightNeutral);
    SCRIPT_METHOD(get_tutorialComplete);
    SCRIPT_METHOD(set_tutorialComplete);
    SCRIPT_FIELD(loadingProgress, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(WarmUpPool);
    SCRIPT_METHOD(FinishLoading);
    SCRIPT_METHOD(BuildProgress);
    SCRIPT_METHOD(WarmUpProgress);
    SCRIPT_METHOD(get_isLoading);
    SCRIPT_FIELD(stats, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(GiveFirstLaunchGifts);
    SCRIPT_METHOD(get_state);
    SCRIPT_METHOD(get_gameStateAge);
    SCRIPT_METHOD(set_gameStateAge);
    SCRIPT_METHOD(SetState);
    SCRIPT_METHOD(MainMenu);
    SCRIPT_METHOD(GameIntro);
    SCRIPT_METHOD(StartEndless);
    SCRIPT_METHOD(Death);
    SCRIPT_METHOD(Result);
    SCRIPT_METHOD(SaveMeResume);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(AddEndlessStartingTracks);
    SCRIPT_METHOD(SetGrumToEndlessCurrentNode);
    SCRIPT_METHOD(UpdateMusicMainMenu);
    SCRIPT_METHOD(get_HasInternet);
    SCRIPT_METHOD(MoveGrumToNextTrack);
    // These overloads differ in the last parameter alone: a bool for the first, a time such as
    // 0.5f for the second. A cast has to match its method's parameters exactly, or it does not
    // compile.
    builder.Method<static_cast<void (Self::*)(System::String*, bool)>(&Self::SetCameraBehaviour)>("SetCameraBehaviour");
    builder.Method<static_cast<void (Self::*)(System::String*, float)>(&Self::SetCameraBehaviour)>("SetCameraBehaviour");
    // The four state events are registered like OnEndlessWillStart: first a field for each, then a
    // pair of add and remove methods for each. A new event needs all three entries.
    builder.EventField<&Self::OnWillExitState>("OnWillExitState");
    builder.EventField<&Self::OnDidExitState>("OnDidExitState");
    builder.EventField<&Self::OnWillBeginState>("OnWillBeginState");
    builder.EventField<&Self::OnDidBeginState>("OnDidBeginState");
    SCRIPT_METHOD(add_OnWillExitState);
    SCRIPT_METHOD(remove_OnWillExitState);
    SCRIPT_METHOD(add_OnDidExitState);
    SCRIPT_METHOD(remove_OnDidExitState);
    SCRIPT_METHOD(add_OnWillBeginState);
    SCRIPT_METHOD(remove_OnWillBeginState);
    SCRIPT_METHOD(add_OnDidBeginState);
    SCRIPT_METHOD(remove_OnDidBeginState);
}
