/*
 * Turns the object toward a random orientation that is redrawn on a repeating timer. randomRot
 * picks the target and zeroes the counter, and Update moves the current rotation a fraction of the
 * way there each frame; rotTarget and lerpCounter are all the two share.
 */
#include "Game/CameraEffects/RandomRotate.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void RandomRotate::Start()
{
    ScriptRuntime::CallVirtual<&RandomRotate::randomRot>(this);
    // The timer finds the method by this string, so it must match the name registered for
    // randomRot below.
    InvokeRepeating(ScriptRuntime::Literal<"randomRot">(), 0.0f, rotateEverySecond);
}

void RandomRotate::Update()
{
    // The factor grows by a frame time each frame, so the easing speeds up until the target is reached.
    get_transform()->set_rotation(OrrinEngine::Quaternion::Lerp(get_transform()->get_rotation(), rotTarget,
                                                                lerpCounter * OrrinEngine::Time::get_deltaTime()));
    lerpCounter += 1.0f;
}

void RandomRotate::randomRot()
{
    rotTarget = OrrinEngine::Random::get_rotation();
    // With 0.02 s frames the Lerp factor runs 0, 0.02, 0.04 and reaches 1 after fifty frames.
    lerpCounter = 0.0f;
}

}

SCRIPT_DEFINE_CLASS(Game::RandomRotate, OrrinEngine::ScriptBehaviour, "", "RandomRotate", Game::GetScriptImage)
{
    using Self = Game::RandomRotate;
    SCRIPT_FIELD(rotTarget, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(rotateEverySecond);
    SCRIPT_FIELD(lerpCounter, ScriptRuntime::kFieldPrivate);
    builder.Virtual<&Self::Start>("Start");
    builder.Virtual<&Self::Update>("Update");
    builder.Virtual<&Self::randomRot>("randomRot");
}
