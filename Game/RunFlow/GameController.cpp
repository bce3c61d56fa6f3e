#include "Game/RunFlow/GameController.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/Stats.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Time.h"

#include <memory>
#include <string>
#include <vector>

SCRIPT_DEFINE_ENUM_TABLE(Game, GameControllerState, "", "GameController/State", Game::GetScriptImage,
                         GRUM_ENUM_GameControllerState)

namespace Game
{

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
    if (s == State::MainMenu)
    {
        if (GrumController* hero = GrumController::get_Instance())
            hero->ResetForNewRun();
        if (PickupManager* pickups = PickupManager::get_Instance())
        {
            pickups->ClearPickups();
            pickups->ResetRun();
        }
    }
    else if (s == State::Result)
        LogResult();
    if (s == State::Endless)
    {
        if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
            if (InputController* input = swipes->get_InputController())
                input->Reset();
        m_runTime = 0.0f;
    }
    OnDidBeginState.Invoke(previous, s);
}

void GameController::Update()
{
    gameStateAge += OrrinEngine::Time::get_unscaledDeltaTime();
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

void GameController::AddEndlessStartingTracks(int32_t& cursor, bool tutorial)
{
    (void)tutorial;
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
    controller->UpdateLayersAhead(cursor, -1);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::GameController::StateChange, System::MulticastDelegate, "", "GameController/StateChange",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::GameControllerState, Game::GameControllerState)>::DefineInvoke<
        Game::GameController::StateChange>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::GameController, Game::SingletonBehaviourBase, "", "GameController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::GameController;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_GameState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(decorationLevel);
    SCRIPT_FIELD(kelnetter, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(gameStateAge, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_runTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(yieldTime);
    SCRIPT_FIELD(endlessTrackOffsetZ);
    SCRIPT_FIELD(endlessController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(stats, kFieldPrivate | kFieldNotSerialized);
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
