/*
 * Switches an effect's object off once its particles have died out: each enabling starts a
 * coroutine that polls the particle system and deactivates m_Parent when nothing is alive any
 * more.
 */
#include "Game/RunFlow/ParticleAutoDestruct.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Particles/ParticleSystem.h"

namespace Game
{

namespace
{
constexpr float kParticleAutoDestructPollSeconds = 0.5f;
}

void ParticleAutoDestruct::OnEnable()
{
    // Started by name, so CheckIfAlive has to stay registered under that name below. It first
    // reads m_Parent after a wait, so filling in the default after this call is early enough.
    StartCoroutine(System::String::New("CheckIfAlive"));
    if (!OrrinEngine::Object::op_Implicit(m_Parent.Get()))
        m_Parent = get_gameObject();
}

ScriptRuntime::Enumerator ParticleAutoDestruct::CheckIfAlive()
{
    ScriptRuntime::Ref<OrrinEngine::ParticleSystem> system = GetComponent<OrrinEngine::ParticleSystem>();
    while (OrrinEngine::Object::op_Implicit(system.Get()))
    {
        co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(kParticleAutoDestructPollSeconds);
        // A system destroyed during the wait ends the check instead of failing on it.
        if (!OrrinEngine::Object::op_Implicit(system.Get()))
            co_return;
        // A finished root system whose child still emits counts as alive.
        if (!system->IsAlive(true))
        {
            m_Parent->SetActive(false);
            co_return;
        }
    }
}

}

SCRIPT_DEFINE_CLASS(Game::ParticleAutoDestruct, OrrinEngine::ScriptBehaviour, "", "ParticleAutoDestruct",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Parent);
    SCRIPT_METHOD(CheckIfAlive);
}
