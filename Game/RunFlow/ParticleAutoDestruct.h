#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
}

// Returns a pooled effect to its pool: once the particle system on this object and its child systems have
// finished, m_Parent (this object unless set) is deactivated, ready for the pool to hand it out again.

namespace Game
{

class ParticleAutoDestruct : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleAutoDestruct)
public:
    ParticleAutoDestruct() {}
    void OnEnable();
    // Polls twice a second; an object without a particle system ends it at once.
    ScriptRuntime::Enumerator CheckIfAlive();

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_Parent;
};

}
