/*
 * Collects the animations below the object once at Awake, then starts or stops all of them from
 * the trigger callbacks.
 */
#include "Game/Track/Objects/ScatterCrusher.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Physics/Physics.h"

namespace Game
{

void ScatterCrusher::Awake()
{
    // The true argument includes inactive children; animations added below the object later are
    // not in the array.
    animObj = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Animation*>*>(
        GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Animation>(), true));
}

void ScatterCrusher::OnTriggerEnter(OrrinEngine::Collider*)
{
    if (animObj == nullptr)
        return;
    for (OrrinEngine::Animation* animation : *animObj)
    {
        animation->Play(System::String::New("Base Stack"));
        // Sampling applies the clip's pose at once instead of waiting for the next animation
        // update.
        animation->Sample();
    }
}

void ScatterCrusher::OnTriggerExit(OrrinEngine::Collider*)
{
    if (animObj == nullptr)
        return;
    // Contacts are not counted, so the first one to leave stops the clips even if others remain.
    for (OrrinEngine::Animation* animation : *animObj)
        animation->Stop();
}

}

SCRIPT_DEFINE_CLASS(Game::ScatterCrusher, OrrinEngine::ScriptBehaviour, "", "ScatterCrusher", Game::GetScriptImage)
{
    SCRIPT_FIELD(animObj);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
