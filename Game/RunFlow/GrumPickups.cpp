/*
 * Turns pickup events into changes on the hero, in the player's stored settings and on the front
 * end. The callbacks with an on flag are called at both the start and the end of a power-up and
 * undo on the second call what the first one set. The collect functions bank a find in a setting,
 * in the hero's counter or with a manager. The score multiplier is cached on the hero, and its
 * label changes when ShowScoreMultiplier runs, so a change to one of its parts has to be followed
 * by that call.
 */
#include "Game/RunFlow/GrumPickups.h"

#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

// The receivers of the pickup manager's messages, the score multiplier the run scores with, the tokens, and the
// board's parts as the outfit hands them over.

namespace Game
{

using OrrinEngine::Object;
using ScriptRuntime::Literal;
using System::String;

namespace
{
void PickupRefreshFrontEnd()
{
    RunFrontEnd::Get().UpdateValues();
}

void PickupAddSetting(String* key, int32_t amount)
{
    // With no user the amount is dropped without notice.
    if (User* user = User::get_Instance())
        user->IncrementSetting(key, amount);
}
} // namespace

void PlaySound(AudioPoolClip* clip)
{
    if (clip != nullptr)
        clip->PlayClip(1.0f);
}

void PickupCallback_ScoreMultiplier(GrumController& hero, bool on)
{
    // Set before the label is written, since the text is computed from this flag.
    hero.m_scoreMultiplierPickupActive = on;
    ShowScoreMultiplier(hero);
}

// Swaps between the on-foot and spring-boots sets and no others: a hero on a board keeps his set
// when the power-up starts, and one who has changed to another set meanwhile keeps that when it
// ends.
void PickupCallback_DoubleJump(GrumController& hero, bool on)
{
    if (on && hero.m_AnimationPrefix == eAnimationPrefix::OnFoot)
    {
        hero.set_AnimationPrefix(eAnimationPrefix::SpringBoots);
        ClipsOf(hero).Play(Literal<"Cycle">());
    }
    else if (!on && hero.m_AnimationPrefix == eAnimationPrefix::SpringBoots)
    {
        hero.set_AnimationPrefix(eAnimationPrefix::OnFoot);
        ClipsOf(hero).Play(Literal<"Cycle">());
    }
}

// The reset at the top runs for the start and the end alike, so either one clears the control
// states, sets the jump speed to the gravity scale and stops the chase. The camera drag is
// switched off first and comes back on for the start alone.
void PickupCallback_CoinJump(GrumController& hero, bool on)
{
    hero.ClearControlStates();
    hero.m_Height.m_JumpVelocity = hero.m_Height.m_GravityScale;
    hero.StopDizodiChase();
    hero.m_Height.m_CoinJumpState = on;
    hero.m_CameraDrag = false;
    if (on)
    {
        hero.m_Height.m_SlammingState = false;
        hero.m_CameraDrag = true;
        PickupManager* pickups = PickupManager::get_Instance();
        PickupHandler* handler = pickups != nullptr ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        PickupBase* parent = handler != nullptr ? handler->get_ParentObject() : nullptr;
        // The jump counts from 1 below the pickup that began it, so a pickup at height 3 gives 2.
        // Without a handler or a parent object it counts from the hero's own height.
        hero.m_Height.m_CoinJumpStartY =
            Object::op_Implicit(parent) ? parent->get_transform()->get_position().y - 1.0f : hero.m_GrumPos.y;
        ClipsOf(hero).Play(Literal<"JumpAscending">());
        hero.SetCameraState(Literal<"CoinJump">(), true);
        return;
    }
    const eGrumState state = hero.m_State;
    // The follow camera is taken back in plain running or boarding alone; during a boost or in
    // another state the camera is left to whatever set it.
    if (hero.m_BoostState != eBoostState::None || (state != eGrumState::Running && state != eGrumState::Skateboard))
        return;
    hero.SetCameraState(state == eGrumState::Skateboard ? Literal<"FollowSkateboard">() : Literal<"Follow">(),
                        !hero.m_Height.m_SlammingState);
}

void PickupCollect_Skateboard(GrumController&)
{
    PickupAddSetting(Literal<"Boost_Skateboard">(), 1);
    PickupRefreshFrontEnd();
}

void PickupCollect_Gem(GrumController&)
{
    PickupAddSetting(Literal<"Currency_Gems">(), 1);
    PickupRefreshFrontEnd();
}

void PickupCollect_MysteryBox(GrumController& hero)
{
    // Counted on the hero alone; nothing is stored or shown here.
    ++hero.MysteryBoxesCollected;
}

void PickupCollect_Token(GrumController&)
{
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance(); Object::op_Implicit(hunt))
        hunt->TokenCollected();
}

void PickupCollect_LetterPickup(GrumController&)
{
    if (LetterPickupManager* word = LetterPickupManager::get_Instance(); Object::op_Implicit(word))
        word->LetterCollected();
}

void AddTokens(GrumController&, int32_t amount, bool check)
{
    // Tokens are kept under one key per character, built from the current character's name. They
    // are added before the check, so that it can count them.
    PickupAddSetting(String::Format(Literal<"Tokens_{0}">(), CharacterManager::CurrentCharacterName()), amount);
    if (check)
        CharacterManager::CheckForTokenUnlocks();
}

// -1 marks the cache as not yet read. The first call loads the setting, and later calls return the
// cached value without asking the user again.
int32_t StoredScoreMultiplier(GrumController& hero)
{
    if (hero.m_currentScoreMultiplier == -1)
    {
        int32_t stored = 1;
        User* user = User::get_Instance();
        if (user == nullptr || !user->GetSetting(Literal<"ScoreMultiplier">(), stored))
            stored = 1;
        // A missing user or setting gives 1, whatever the failed lookup left in stored.
        hero.m_currentScoreMultiplier = stored;
    }
    return hero.m_currentScoreMultiplier;
}

int32_t CurrentScoreMultiplier(GrumController& hero)
{
    // The power-up doubles the session boost too: 3 stored and 2 boosted give 5, or 10 while it is
    // active. The maximum is not applied to this sum, just to the stored part when it is set.
    const int32_t sum = StoredScoreMultiplier(hero) + hero.m_sessionScoreBoost;
    return hero.m_scoreMultiplierPickupActive ? sum * 2 : sum;
}

void SetStoredScoreMultiplier(GrumController& hero, int32_t value)
{
    // Compared before clamping, so with a maximum of 30 already held, a request for 35 goes on and
    // writes 30 again.
    if (value == hero.m_currentScoreMultiplier)
        return;
    const int32_t clamped = value < hero.m_maxScoreMultiplier ? value : hero.m_maxScoreMultiplier;
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"ScoreMultiplier">(), clamped);
    // The cache follows even without a user, so the run scores with the new value. It must be set
    // before the label is refreshed, which reads it.
    hero.m_currentScoreMultiplier = clamped;
    ShowScoreMultiplier(hero);
}

void ShowScoreMultiplier(GrumController& hero)
{
    RunFrontEnd::Get().SetLabel(
        Literal<"ManagedLabel ScoreMultiplier">(),
        String::Concat(Literal<"x">(), String::New(std::to_string(CurrentScoreMultiplier(hero)))));
}

void SetSkateboardRoot(GrumController& hero, OrrinEngine::GameObject* value)
{
    hero.m_SkateboardRoot = value;
    // The transform is cached beside the object and has to change with it; handing over no object
    // clears it.
    hero.m_Board.m_SkateboardRootTransform = Object::op_Implicit(value) ? value->get_transform().Get() : nullptr;
}

void SetSkateboardObject(GrumController& hero, OrrinEngine::GameObject* value)
{
    hero.m_Skateboard = value;
    hero.m_Board.m_SkateboardTransform = Object::op_Implicit(value) ? value->get_transform().Get() : nullptr;
}

// An emitter is stopped as it is handed over, so it does not play until something starts it. The
// one it replaces is not touched.
void SetTrailEmitter(GrumController& hero, OrrinEngine::ParticleSystem* value)
{
    if (!Object::op_Implicit(value))
    {
        hero.m_TrailEmitter = nullptr;
        return;
    }
    hero.m_TrailEmitter = value;
    value->Stop();
}

}
