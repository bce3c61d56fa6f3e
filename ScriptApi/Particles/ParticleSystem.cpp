#include "ScriptApi/Particles/ParticleSystem.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

#define PARTICLE_SYSTEM_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.ParticleSystem::" Name)

namespace OrrinEngine
{

namespace
{
using ParticleSystemList = System::Collections::Generic::List<ParticleSystem*>;
// A destroyed system gives a null array, which raises NullReferenceException when walked.
using ParticleSystemArray = ScriptRuntime::Ref<ScriptRuntime::ArrayOf<ParticleSystem*>>;

void CollectChildParticleSystems(Transform* transform, ParticleSystemList* systems)
{
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = transform->GetChild(i);
        ScriptRuntime::Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>();
        if (!Object::op_Implicit(system.Get()))
            continue;
        systems->Add(system.Get());
        CollectChildParticleSystems(child, systems);
    }
}
}

void ParticleSystem::set_enableEmission(bool value)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, bool), "set_enableEmission(System.Boolean)")(this, value);
}

void ParticleSystem::Internal_Play(ParticleSystem* self)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*), "Internal_Play(OrrinEngine.ParticleSystem)")(self);
}

void ParticleSystem::Internal_Stop(ParticleSystem* self)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*), "Internal_Stop(OrrinEngine.ParticleSystem)")(self);
}

bool ParticleSystem::Internal_IsAlive(ParticleSystem* self)
{
    return PARTICLE_SYSTEM_CALL(bool (*)(ParticleSystem*), "Internal_IsAlive(OrrinEngine.ParticleSystem)")(self);
}

ScriptRuntime::ArrayOf<ParticleSystem*>* ParticleSystem::GetParticleSystems(ParticleSystem* root)
{
    if (!op_Implicit(root))
        return nullptr;
    auto* systems = ScriptRuntime::New<ParticleSystemList>();
    systems->Add(root);
    CollectChildParticleSystems(root->get_transform().Get(), systems);
    return systems->ToArray();
}

void ParticleSystem::Play(bool withChildren)
{
    if (!withChildren)
        return Internal_Play(this);
    ParticleSystemArray systems = GetParticleSystems(this);
    for (ParticleSystem* system : *systems)
        Internal_Play(system);
}

void ParticleSystem::Stop(bool withChildren)
{
    if (!withChildren)
        return Internal_Stop(this);
    ParticleSystemArray systems = GetParticleSystems(this);
    for (ParticleSystem* system : *systems)
        Internal_Stop(system);
}

bool ParticleSystem::IsAlive(bool withChildren)
{
    if (!withChildren)
        return Internal_IsAlive(this);
    ParticleSystemArray systems = GetParticleSystems(this);
    for (ParticleSystem* system : *systems)
        if (Internal_IsAlive(system))
            return true;
    return false;
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::ParticleSystem, OrrinEngine::Component, "OrrinEngine", "ParticleSystem",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ParticleSystem;
    builder.Constructor<>();
    SCRIPT_METHOD(set_enableEmission);
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play)>("Play");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play)>("Play");
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop)>("Stop");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Stop)>("Stop");
    SCRIPT_METHOD(IsAlive);
    SCRIPT_METHOD(GetParticleSystems);
    SCRIPT_METHOD(Internal_Play, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Internal_Stop, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Internal_IsAlive, ScriptRuntime::kMethodPrivate);
}
