#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class ParticleSystem;
class Transform;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// The named effects track objects play: a template under the manager, which rides on the hero, for effects on
// him, and a pool of copies made at start-up for effects at a point, so that a run never creates an object.

namespace Game
{

class PfxEntry : public System::Object
{
    SCRIPT_CLASS(PfxEntry)
public:
    PfxEntry() {}

    System::String* name = nullptr;
    OrrinEngine::ParticleSystem* system = nullptr;
    int32_t poolInstances = 0;
    System::Collections::Generic::List<OrrinEngine::ParticleSystem*>* pool = nullptr;
};

// Marks a string field that names an effect of the manager.
class TrackParticleName : public System::Attribute
{
    SCRIPT_CLASS(TrackParticleName)
public:
    TrackParticleName() {}
};

class TrackParticleMgr : public SingletonScriptBehaviour<TrackParticleMgr>
{
    SCRIPT_CLASS(TrackParticleMgr)
public:
    using Entries = System::Collections::Generic::List<PfxEntry*>;

    TrackParticleMgr() {}

    OrrinEngine::Transform* get_poolGroup();
    void TrackAwake();
    // Idle systems (the effects on the hero and the pool's copies) go inactive once their particles are gone.
    void Update();
    // Two entries of one name raise the map's duplicate-key error.
    void UpdateDictionary();
    System::Collections::Generic::List<System::String*>* GetParticleNames();
    OrrinEngine::ParticleSystem* GetParticles(System::String* name);
    static void AttachToGrum();
    bool PlayParticlesOnGrum(System::String* name);
    void StopAllGrumParticles();
    bool PlayAtPoint(System::String* name, OrrinEngine::Vector3 position, OrrinEngine::Quaternion rotation);
    // The first idle copy; with every copy busy, a random one restarts. Null for an unknown name or no copies.
    OrrinEngine::ParticleSystem* TakeFromPool(System::String* name);
    static void EmitParticles(OrrinEngine::ParticleSystem* pParticles, OrrinEngine::Vector3 pPosition,
                              OrrinEngine::Vector3 pDirection, float pConeAngleMax, float pVelocity,
                              float pVelocityRange, int32_t pCount, float pSize, float pSizeRange, float pLifetime,
                              float pLifetimeRange, OrrinEngine::Color pColor);

    Entries* pfxList = nullptr;
    System::Collections::Generic::Dictionary<System::String*, PfxEntry*>* pfxDict = nullptr;
    OrrinEngine::Transform* _poolGroup = nullptr;

private:
    void BuildPools();
    void RestIdleSystems();
};

}
