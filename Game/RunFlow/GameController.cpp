#include "Game/RunFlow/GameController.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/Stats.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Shared/EffectsManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"

#include <memory>
#include <string>
#include <vector>

SCRIPT_DEFINE_ENUM_TABLE(Game, GameControllerState, "", "GameController/State", Game::GetScriptImage,
                         GRUM_ENUM_GameControllerState)

namespace Game
{

void GameController::Awake()
{
    SingletonScriptBehaviour<GameController>::Awake();
    OrrinEngine::Random::set_seed(System::DateTime::get_Now().get_Millisecond());
}

void GameController::Start()
{
    OrrinEngine::Time::set_timeScale(1.0f);
    if (CameraController* rig = CameraController::get_Instance())
        if (GrumController* hero = GrumController::get_Instance())
            rig->focusTransform = hero->get_transform().Get();
    GiveFirstLaunchGifts();
    Initialize();
}

void GameController::GiveFirstLaunchGifts()
{
    User* user = User::get_Instance();
    if (!user)
        return;
    int32_t held = 0;
    if (!user->GetSetting(ScriptRuntime::Literal<"Boost_Skateboard">(), held))
        user->IncrementSetting(ScriptRuntime::Literal<"Boost_Skateboard">(), kFirstLaunchBoards);
    if (!user->GetSetting(ScriptRuntime::Literal<"Boost_BoostStart">(), held))
        user->IncrementSetting(ScriptRuntime::Literal<"Boost_BoostStart">(), kFirstLaunchStartBoosts);
}

void GameController::SetState(State s, bool force)
{
    if (s == m_GameState && !force)
        return;
    EndState(m_GameState, s);
    BeginState(s);
}

void GameController::StartEndless()
{
    Vorrel::Log(System::String::New("[GameController] StartEndless"));
    SetState(State::Endless, false);
}

void GameController::EndState(State old, State next)
{
    OnWillExitState.Invoke(old, next);
    if (old == State::Endless)
    {
        if (stats)
            stats->SaveStats();
        m_runTime = 0.0f;
    }
    else if (old == State::Intro)
    {
        // The hero starts running when the intro ends, whatever follows it.
        if (GrumController* hero = GrumController::get_Instance())
            hero->StartRunning();
    }
    OnDidExitState.Invoke(old, next);
}

void GameController::BeginState(State s)
{
    const State previous = m_GameState;
    OnWillBeginState.Invoke(previous, s);
    m_GameState = s;
    gameStateAge = 0.0f;
    BackButtonFN = nullptr;
    if (s == State::MainMenu)
    {
        if (GrumController* hero = GrumController::get_Instance())
        {
            hero->ResetForNewRun();
            hero->ResetCamera();
            hero->ResetDistance();
            hero->ResetVelocity();
        }
        if (PickupManager* pickups = PickupManager::get_Instance())
        {
            pickups->ClearPickups();
            pickups->ResetRun();
        }
        int32_t cursor = 0;
        AddEndlessStartingTracks(cursor, !_tutorialComplete);
    }
    else if (s == State::Intro)
        SetCameraBehaviour(ScriptRuntime::Literal<"FollowCutscene">(), true);
    else if (s == State::Result)
        LogResult();
    else if (s == State::Endless)
    {
        if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
            if (InputController* input = swipes->get_InputController())
                input->Reset();
        m_runTime = 0.0f;
        BackButtonFN = backButtonDelegate::FromLambda<backButtonDelegate>([] {
            if (RunFrontEnd::Get().pauseRun)
                RunFrontEnd::Get().pauseRun();
        });
    }
    OnDidBeginState.Invoke(previous, s);
}

void GameController::Update()
{
    gameStateAge += OrrinEngine::Time::get_unscaledDeltaTime();
    // The action may install the next one, so it runs from a reference of its own.
    if (OrrinEngine::Input::GetKeyUp(OrrinEngine::KeyCode::Escape))
        if (ScriptRuntime::Ref<backButtonDelegate> action = BackButtonFN; action.Get())
            action->Invoke();
    if (m_GameState != State::Endless || !(OrrinEngine::Time::get_timeScale() > 0.0f))
        return;
    m_runTime += OrrinEngine::Time::get_deltaTime();
    // Only the day theme's metres count towards its transitions, and no track of it streams yet.
    if (stats)
        if (GrumController* hero = GrumController::get_Instance())
            stats->endlessDistanceSinceTutorial += hero->get_DrivingVelocity() * OrrinEngine::Time::get_deltaTime();
}

void GameController::LogResult()
{
    GrumController* hero = GrumController::get_Instance();
    PickupManager* pickups = PickupManager::get_Instance();
    const int32_t coins = pickups != nullptr ? pickups->get_RunCoins() : 0;
    const int32_t distance = hero != nullptr ? int32_t(hero->get_Distance()) : 0;
    System::String* death = hero != nullptr ? hero->get_DeathName() : nullptr;
    // A metre scores a point, a coin another.
    const std::string line = "[GameController] Result: score " + std::to_string(distance + coins) + ", coins " +
                             std::to_string(coins) + ", distance " + std::to_string(distance) + " m, death " +
                             (death != nullptr ? death->ToUtf8() : std::string("none"));
    Vorrel::Log(System::String::New(line));
}

void GameController::SetCameraBehaviour(System::String* name, bool transition)
{
    if (CameraController* rig = CameraController::get_Instance())
        rig->BeginUse(name, transition);
}

void GameController::SetCameraBehaviour(System::String* name, float transitionTime)
{
    if (CameraController* rig = CameraController::get_Instance())
        rig->BeginUse(name, transitionTime);
}

int32_t GameController::CountSkippedTransitions(float dayDistance, float startLimit, const float* lengths,
                                                const bool* skippable, int32_t count, float& limit)
{
    limit = startLimit;
    int32_t skipped = 0;
    // The list may end before the saved distance does: every transition it has is then behind the hero.
    while (dayDistance > limit && skipped < count && skippable[skipped])
        limit += lengths[skipped++];
    return skipped;
}

void GameController::set_tutorialComplete(bool value)
{
    if (value == _tutorialComplete)
        return;
    if (User* user = User::get_Instance())
        user->SetSetting(ScriptRuntime::Literal<"TutorialComplete">(), value);
    _tutorialComplete = value;
}

void GameController::AddEndlessStartingTracks(int32_t& cursor, bool tutorial)
{
    EndlessTrackController* controller = endlessController;
    if (!OrrinEngine::Object::op_Implicit(controller))
        return;
    if (!stats)
    {
        stats = ScriptRuntime::New<Stats>();
        stats->LoadStats();
    }
    const float dayDistance = stats->vegasDayDistance;
    controller->Reset();
    auto* dimensions = controller->transitionDimensions;
    const int32_t count = dimensions ? dimensions->get_Length() : 0;
    std::vector<float> lengths(size_t(count), 0.0f);
    std::unique_ptr<bool[]> skippable(new bool[size_t(count) + 1]());
    for (int32_t i = 0; i < count; ++i)
        if (TransitionDimensions* dimension = (*dimensions)[i])
        {
            lengths[size_t(i)] = dimension->transitionLength + dimension->exitZoneLength;
            skippable[size_t(i)] = dimension->isSkippable;
        }
    float limit = 0.0f;
    const int32_t skipped = CountSkippedTransitions(dayDistance, controller->intialTransitionDistance,
                                                    lengths.data(), skippable.get(), count, limit);
    const float next = limit - dayDistance;
    controller->EnqueueStartTrack(cursor, next > controller->transitionMinDistance ? next
                                                                                   : controller->transitionMinDistance,
                                  skipped);
    // The tutorial's pieces come first; the normal streaming carries on after them.
    if (tutorial && OrrinEngine::Object::op_Implicit(tutorialTrackList))
        controller->EnqueueTestTracks(cursor, tutorialTrackList);
    controller->UpdateLayersAhead(cursor, -1);
    SetGrumToEndlessCurrentNode(0.0f);
}

namespace
{
TrackRefSpline* MiddleLane(TrackRefConnectionPoint* point)
{
    if (!OrrinEngine::Object::op_Implicit(point))
        return nullptr;
    return point->GetLane(point->get_laneCount() / 2);
}
}

void GameController::SetGrumToEndlessCurrentNode(float lanePosition)
{
    EndlessTrackController* controller = endlessController;
    GrumController* hero = GrumController::get_Instance();
    TrackNode* node = OrrinEngine::Object::op_Implicit(controller) ? controller->get_currentNode() : nullptr;
    if (!hero || node == nullptr || !OrrinEngine::Object::op_Implicit(node->trackInstance))
        return;
    if (EffectsManager* effects = EffectsManager::get_Instance())
        effects->DoEffect(effects->FindZoneName(node->get_themeContext()), nullptr, false);
    TrackRefBase* instance = node->trackInstance->get_instance();
    if (!OrrinEngine::Object::op_Implicit(instance) || !instance->inputs || instance->inputs->get_Count() == 0)
        return;
    hero->SetPositionAndOrientation(MiddleLane(instance->inputs->get_Item(0)), lanePosition);
}

void GameController::MoveGrumToNextTrack()
{
    EndlessTrackController* controller = endlessController;
    GrumController* hero = GrumController::get_Instance();
    TrackNode* node = OrrinEngine::Object::op_Implicit(controller) ? controller->get_currentNode() : nullptr;
    if (!hero || node == nullptr || !node->childNodes)
        return;
    int32_t index = 0;
    TrackNode* child = nullptr;
    for (; index < node->childNodes->get_Length(); ++index)
        if (OrrinEngine::Object::op_Implicit((*node->childNodes)[index]))
        {
            child = (*node->childNodes)[index];
            break;
        }
    TrackRefBase* instance = OrrinEngine::Object::op_Implicit(node->trackInstance) ? node->trackInstance->get_instance()
                                                                                   : nullptr;
    if (child == nullptr || !OrrinEngine::Object::op_Implicit(instance) || !instance->outputs ||
        index >= instance->outputs->get_Count())
    {
        Vorrel::LogWarning(ScriptRuntime::Literal<"[GameController] MoveGrumToNextTrack: the current node has no next node">());
        return;
    }
    TrackRefConnectionPoint* output = instance->outputs->get_Item(index);
    hero->SetPositionAndOrientation(MiddleLane(OrrinEngine::Object::op_Implicit(output) ? output->other : nullptr), 0.0f);
    controller->SetCurrentNode(child);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::GameController::StateChange, System::MulticastDelegate, "", "GameController/StateChange",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::GameControllerState, Game::GameControllerState)>::DefineInvoke<
        Game::GameController::StateChange>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::GameController::backButtonDelegate, System::MulticastDelegate, "",
                          "GameController/backButtonDelegate", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::GameController::backButtonDelegate>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::GameController, Game::SingletonBehaviourBase, "", "GameController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::GameController;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_GameState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(decorationLevel);
    SCRIPT_FIELD(kelnetter, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(BackButtonFN, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(dailyVideoGemRewards);
    SCRIPT_FIELD(gameStateAge, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_runTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(yieldTime);
    SCRIPT_FIELD(endlessTrackOffsetZ);
    SCRIPT_FIELD(endlessControllerReference);
    SCRIPT_FIELD(endlessController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(isLoading, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_tutorialComplete, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tutorialTrackList);
    SCRIPT_METHOD(get_tutorialComplete);
    SCRIPT_METHOD(set_BackButtonFN);
    SCRIPT_METHOD(get_BackButtonFN);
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
    SCRIPT_METHOD(MoveGrumToNextTrack);
    builder.Method<static_cast<void (Self::*)(System::String*, bool)>(&Self::SetCameraBehaviour)>("SetCameraBehaviour");
    builder.Method<static_cast<void (Self::*)(System::String*, float)>(&Self::SetCameraBehaviour)>("SetCameraBehaviour");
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
