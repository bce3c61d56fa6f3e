/*
 * Adds a change of gait to a spline walker whose movement stays in the base class. Initialising
 * starts the run animation and draws a random distance; the update takes the base step first and
 * switches to rolling once that distance is passed.
 */
#include "Game/RunFlow/ElCrocoSplineWalker.h"

#include "Game/GameImage.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;
using ScriptRuntime::Literal;

namespace
{
// Gives null for a model that is gone or has no Animation, so callers skip the clip but still
// change state.
OrrinEngine::Animation* ElCrocoSplineWalkerAnimation(OrrinEngine::Transform* model)
{
    if (!Object::op_Implicit(model))
        return nullptr;
    OrrinEngine::Animation* animation = model->GetComponent<OrrinEngine::Animation>().Get();
    return Object::op_Implicit(animation) ? animation : nullptr;
}
}

void ElCrocoSplineWalker::WalkerInitialise(TrackRefSpline* pSpline, float pSplineDistance, float pMaxDistance,
                                           MaxDistanceReached* pOnMaxDistanceReached)
{
    BaseInitialise(pSpline, pSplineDistance, pMaxDistance, pOnMaxDistanceReached);
    animState = EAnimStates::Running;
    if (OrrinEngine::Animation* animation = ElCrocoSplineWalkerAnimation(model))
        animation->Play(Literal<"Elcroco_RunCycle">());
    // With a draw of 22, the walker still runs at 21.9 and rolls on the first update beyond 22.
    m_DistanceChange = OrrinEngine::Random::Range(15.0f, 30.0f);
}

void ElCrocoSplineWalker::WalkerUpdate()
{
    BaseUpdate();
    if (animState != EAnimStates::Running || !(totalDistanceTravelled > m_DistanceChange))
        return;
    // Set before the animation lookup, so the switch happens once even when there is nothing to
    // animate.
    animState = EAnimStates::Rolling;
    if (OrrinEngine::Animation* animation = ElCrocoSplineWalkerAnimation(model))
    {
        animation->Play(Literal<"Elcroco_RollIn">());
        // Queued so that the roll-in plays out first; a second Play would cut it off.
        animation->PlayQueued(Literal<"Elcroco_RollCycle">());
    }
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, EAnimStates, "", "ElCrocoSplineWalker/EAnimStates", Game::GetScriptImage,
                         GRUM_ENUM_EAnimStates)

SCRIPT_DEFINE_CLASS(Game::ElCrocoSplineWalker, Game::SplineWalkerController, "", "ElCrocoSplineWalker",
                    Game::GetScriptImage)
{
    using Self = Game::ElCrocoSplineWalker;
    SCRIPT_FIELD(animState);
    SCRIPT_FIELD(m_DistanceChange);
    builder.Override<&Self::WalkerInitialise>("Initialise");
    builder.Override<&Self::WalkerUpdate>("Update");
}
