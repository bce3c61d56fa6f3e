/*
 * Extends the follow pose in two ways: one behaviour replaces the camera's height during a coin
 * jump, the other adds random jitter for a set time. Both run the Follow update first and then
 * change the position it left, so the order matters. The shake keeps its own clock, restarted by
 * BeginUse, and asks the rig to switch back once that clock runs out.
 */
#include "Game/RunFlow/CameraBehaviourFollowVariants.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

void CameraBehaviourCoinJump::InternalUpdate()
{
    CameraBehaviourFollow::InternalUpdate();
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    // Progress through the pickup, 0 at its start and 1 at its end: a duration of 4 with 1 left
    // gives 0.75. With no active handler the arc is read at its end.
    float p = 1.0f;
    PickupManager* pickups = PickupManager::get_Instance();
    if (PickupHandler* handler = pickups != nullptr ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        handler != nullptr && handler->get_Duration() > 0.0f)
        p = (handler->get_Duration() - handler->get_TimeLeft()) / handler->get_Duration();
    const float arc = m_CoinJumpCameraArc != nullptr ? m_CoinJumpCameraArc->Evaluate(p) : 0.0f;
    // Replaces the height Follow computed instead of adding to it, so the floor's height and any
    // vertical shake from DoShake drop out.
    position.y = height + arc * hero->get_CoinJumpHeight();
}

void CameraBehaviourFollowShake::BeginUse()
{
    BaseBeginUse();
    time = 0.0f;
}

void CameraBehaviourFollowShake::InternalUpdate()
{
    CameraBehaviourFollow::InternalUpdate();
    if (!inUse)
        return;
    if (time >= shakeDuration)
    {
        // While the rig is still blending the switch is put off, and this branch tries again each
        // frame.
        CameraController* rig = get_controller();
        if (OrrinEngine::Object::op_Implicit(returnBehaviour) && rig != nullptr && !rig->get_InTransition())
            ApplyReturnBehaviour();
        return;
    }
    // The jitter is drawn anew each call, so without this check the camera would go on trembling
    // while the game is paused.
    if (!(OrrinEngine::Time::get_timeScale() > 0.0f))
        return;
    // With a duration of 2 and a fraction of 0.25 the shake is full for 0.5 seconds; at 1.25 it is
    // 1 - 0.75 / 1.5 = 0.5. A fraction of 1 never reaches the division, as time is below the
    // duration here.
    const float full = shakeDuration * shakeFullIntensityFraction;
    const float f = time < full ? 1.0f : 1.0f - (time - full) / (shakeDuration - full);
    using OrrinEngine::Random;
    position = position + Vector3(Random::Range(-shakeIntensity.x, shakeIntensity.x),
                                  Random::Range(-shakeIntensity.y, shakeIntensity.y),
                                  Random::Range(-shakeIntensity.z, shakeIntensity.z)) *
                              f;
    time += OrrinEngine::Time::get_deltaTime();
}

}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourCoinJump, Game::CameraBehaviourFollow, "", "CameraBehaviourCoinJump",
                    Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourCoinJump;
    SCRIPT_FIELD(m_CoinJumpCameraArc);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourFollowShake, Game::CameraBehaviourFollow, "", "CameraBehaviourFollowShake",
                    Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourFollowShake;
    SCRIPT_FIELD(shakeIntensity);
    SCRIPT_FIELD(shakeDuration);
    SCRIPT_FIELD(shakeFullIntensityFraction);
    SCRIPT_FIELD(time, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::BeginUse>("BeginUse");
}
