/*
 * Each Update turns feet stabilisation on for the Animator of the same game object if it is found
 * off.
 */
#include "ScriptApi/Behaviours/FeetStabilizer.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

void FeetStabilizer::Update()
{
    ScriptRuntime::Ref<Animator> animator = get_gameObject()->GetComponent<Animator>();
    // The Animator is tested first, so an object without one is skipped; the setter runs only when
    // the flag is off.
    if (Object::op_Implicit(animator.Get()) && !animator->get_stabilizeFeet())
        animator->set_stabilizeFeet(true);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::FeetStabilizer, OrrinEngine::ScriptBehaviour, "OrrinEngine", "FeetStabilizer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::FeetStabilizer;
    builder.Constructor<>();
    builder.Method<&FeetStabilizer::Update>("Update", ScriptRuntime::kMethodPrivate);
}
