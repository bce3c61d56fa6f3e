/*
 * Plays named particle effects in two ways: an entry's own system, used for effects on the hero,
 * and pooled copies placed at a point in the world. TrackAwake indexes pfxList by name and fills
 * each entry's pool, which the lookups by name depend on. Playing first wakes the system's object,
 * and the pass in Update deactivates it again once nothing in it is alive. EmitParticles stands
 * apart from the list and works on a system its caller supplies.
 */
#include "Game/Track/Objects/TrackParticleMgr.h"

#include "Game/GameImage.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::ParticleSystem;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// An idle system is kept inactive: an active one without particles still costs its renderer's passes each frame.
void TrackParticlesRest(ParticleSystem* system)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject>(system->get_gameObject().Get())->SetActive(false);
}

// Has to come before Play, since a system on an inactive object does not run.
void TrackParticlesWake(ParticleSystem* system)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(system->get_gameObject().Get());
    if (!object->get_activeSelf())
        object->SetActive(true);
}

// An inactive object counts as free without asking its system. Passing true includes child
// systems, so an effect stays busy until its last child has finished.
bool TrackParticlesBusy(ParticleSystem* system)
{
    return system->get_gameObject()->get_activeSelf() && system->IsAlive(true);
}
}

// Made on first use, and made again if the old group has been destroyed. It has no parent, so
// pooled effects stay where they were played when the manager is attached to the hero.
OrrinEngine::Transform* TrackParticleMgr::get_poolGroup()
{
    if (!OrrinEngine::Object::op_Implicit(_poolGroup))
    {
        ScriptRuntime::Ref<OrrinEngine::GameObject> group(
            ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("GrumParticleMgr Pool")));
        _poolGroup = group->get_transform().Get();
    }
    return _poolGroup;
}

// The inherited Awake runs first. The last step rests the entries' own systems; the copies were
// already rested as BuildPools made them.
void TrackParticleMgr::TrackAwake()
{
    Awake();
    UpdateDictionary();
    BuildPools();
    RestIdleSystems();
}

void TrackParticleMgr::Update()
{
    RestIdleSystems();
}

// Stopped systems are rested here too, but only after their remaining particles have died, so an
// effect is not cut off in view.
void TrackParticleMgr::RestIdleSystems()
{
    for (int32_t i = 0; pfxList != nullptr && i < pfxList->get_Count(); ++i)
    {
        PfxEntry* entry = pfxList->get_Item(i);
        if (OrrinEngine::Object::op_Implicit(entry->system) && entry->system->get_gameObject()->get_activeSelf() &&
            !entry->system->IsAlive(true))
            TrackParticlesRest(entry->system);
        // A level load destroys the pooled copies of the scene it ends while this manager lives on.
        for (int32_t n = 0; entry->pool != nullptr && n < entry->pool->get_Count(); ++n)
            if (ParticleSystem* copy = entry->pool->get_Item(n); OrrinEngine::Object::op_Implicit(copy) &&
                                                                 copy->get_gameObject()->get_activeSelf() &&
                                                                 !copy->IsAlive(true))
                TrackParticlesRest(copy);
    }
}

void TrackParticleMgr::UpdateDictionary()
{
    if (pfxDict == nullptr)
        pfxDict = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, PfxEntry*>>();
    // Clearing first lets the index be rebuilt from a changed list without meeting its own old
    // keys.
    pfxDict->Clear();
    for (int32_t i = 0; pfxList != nullptr && i < pfxList->get_Count(); ++i)
    {
        PfxEntry* entry = ScriptRuntime::Ref<PfxEntry>(pfxList->get_Item(i)).Get();
        // Add throws on a null key or one already present, so each entry needs a name of its own.
        pfxDict->Add(entry->name, entry);
    }
}

void TrackParticleMgr::BuildPools()
{
    for (int32_t i = 0; pfxList != nullptr && i < pfxList->get_Count(); ++i)
    {
        PfxEntry* entry = pfxList->get_Item(i);
        entry->pool = ScriptRuntime::New<System::Collections::Generic::List<ParticleSystem*>>();
        // The pool is created before this check, so an entry without a system has an empty pool
        // rather than none, and TakeFromPool returns null for it.
        if (!OrrinEngine::Object::op_Implicit(entry->system))
            continue;
        for (int32_t n = 0; n < entry->poolInstances; ++n)
        {
            auto* copy = reinterpret_cast<OrrinEngine::GameObject*>(
                OrrinEngine::Object::Instantiate(entry->system->get_gameObject().Get()));
            copy->set_name(entry->name);
            // Passing false keeps the copy's local placement instead of its world placement.
            copy->get_transform()->SetParent(get_poolGroup(), false);
            ParticleSystem* system = copy->GetComponent<ParticleSystem>().Get();
            entry->pool->Add(system);
            ScriptRuntime::Ref<ParticleSystem>(system)->Stop(true);
            TrackParticlesRest(system);
        }
    }
}

System::Collections::Generic::List<System::String*>* TrackParticleMgr::GetParticleNames()
{
    auto* names = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    for (int32_t i = 0; pfxList != nullptr && i < pfxList->get_Count(); ++i)
        names->Add(pfxList->get_Item(i)->name);
    return names;
}

ParticleSystem* TrackParticleMgr::GetParticles(System::String* name)
{
    PfxEntry* entry = nullptr;
    // Null is turned away before the lookup because the dictionary throws on a null key. A known
    // name can still give a null system, so callers test the result.
    if (name == nullptr || pfxDict == nullptr || !pfxDict->TryGetValue(name, entry))
        return nullptr;
    return entry->system;
}

// Moves the manager's own transform under the hero's body, so systems placed beneath it follow
// him. Nothing happens while the manager, the hero or the body is missing.
void TrackParticleMgr::AttachToGrum()
{
    TrackParticleMgr* manager = get_Instance();
    IRunnerView* hero = GetRunnerView();
    if (!OrrinEngine::Object::op_Implicit(manager) || hero == nullptr ||
        !OrrinEngine::Object::op_Implicit(hero->BodyTransform()))
        return;
    manager->get_transform()->SetParent(hero->BodyTransform(), false);
}

// Uses the entry's single system, so a repeated call acts on the same one rather than layering a
// second effect. False means the name or its system is missing.
bool TrackParticleMgr::PlayParticlesOnGrum(System::String* name)
{
    ParticleSystem* system = GetParticles(name);
    if (!OrrinEngine::Object::op_Implicit(system))
        return false;
    TrackParticlesWake(system);
    system->Play(true);
    return true;
}

// Pooled copies at points on the track are left playing. The stopped systems keep their objects
// active until RestIdleSystems finds them finished.
void TrackParticleMgr::StopAllGrumParticles()
{
    if (pfxDict == nullptr)
        return;
    for (int32_t i = 0; pfxList != nullptr && i < pfxList->get_Count(); ++i)
    {
        PfxEntry* entry = nullptr;
        if (pfxDict->TryGetValue(pfxList->get_Item(i)->name, entry) && OrrinEngine::Object::op_Implicit(entry->system))
            entry->system->Stop(true);
    }
}

bool TrackParticleMgr::PlayAtPoint(System::String* name, Vector3 position, Quaternion rotation)
{
    ParticleSystem* system = TakeFromPool(name);
    if (system == nullptr)
        return false;
    // The copy is moved before Play, so its first particles appear at the new point.
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(system->get_transform());
    transform->set_position(position);
    transform->set_rotation(rotation);
    system->Play(true);
    return true;
}

// Returns the first free copy: with three copies and the first two busy, the third. Nothing marks
// a copy as taken, so the caller must play it at once, or it may be handed out again or put back
// to rest.
ParticleSystem* TrackParticleMgr::TakeFromPool(System::String* name)
{
    PfxEntry* entry = nullptr;
    if (name == nullptr || pfxDict == nullptr || !pfxDict->TryGetValue(name, entry) || entry->pool == nullptr)
        return nullptr;
    for (int32_t i = 0; i < entry->pool->get_Count(); ++i)
        if (ParticleSystem* copy = entry->pool->get_Item(i); !TrackParticlesBusy(copy))
        {
            TrackParticlesWake(copy);
            return copy;
        }
    if (entry->pool->get_Count() == 0)
        return nullptr;
    // Every copy is busy: one restarts at the new point rather than the pool growing during a run.
    ParticleSystem* reused = entry->pool->get_Item(OrrinEngine::Random::Range(0, entry->pool->get_Count()));
    // The index is valid because the integer range excludes the count. A busy copy is already
    // active and needs no waking.
    reused->Stop(true);
    return reused;
}

void TrackParticleMgr::EmitParticles(ParticleSystem* pParticles, Vector3 pPosition, Vector3 pDirection,
                                     float pConeAngleMax, float pVelocity, float pVelocityRange, int32_t pCount,
                                     float pSize, float pSizeRange, float pLifetime, float pLifetimeRange,
                                     OrrinEngine::Color pColor)
{
    ScriptRuntime::Ref<ParticleSystem> particles(pParticles);
    const OrrinEngine::Color32 color(pColor);
    for (int32_t i = 0; i < pCount; ++i)
    {
        const float yaw = float(OrrinEngine::Random::Range(0, 360));
        // The cone angle is the full width: 30 gives a tilt from -15 to 15 degrees.
        const float tilt = OrrinEngine::Random::Range(-pConeAngleMax / 2.0f, pConeAngleMax / 2.0f);
        // The tilt is applied first, then the turn about the vertical axis. Straight up with a
        // tilt of 10 leans 10 degrees towards a random heading; in the other order the turn would
        // leave it unchanged and every lean would lie in one plane.
        const Vector3 direction = Quaternion::Euler(0.0f, yaw, 0.0f) * (Quaternion::Euler(0.0f, 0.0f, tilt) * pDirection);
        // Ranges are full widths about the base: velocity 10 with range 4 gives 8 to 12. A range
        // over twice the base can go below zero, as 1 with 4 gives -1 to 3.
        const float speed = pVelocity + OrrinEngine::Random::Range(-pVelocityRange / 2.0f, pVelocityRange / 2.0f);
        const float size = pSize + OrrinEngine::Random::Range(-pSizeRange / 2.0f, pSizeRange / 2.0f);
        const float lifetime = pLifetime + OrrinEngine::Random::Range(-pLifetimeRange / 2.0f, pLifetimeRange / 2.0f);
        particles->Emit(pPosition, direction * speed, size, lifetime, color);
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::PfxEntry, System::Object, "", "PfxEntry", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(system);
    SCRIPT_FIELD(poolInstances);
    // Left out of the saved data because BuildPools makes a new list for each entry.
    SCRIPT_FIELD(pool, ScriptRuntime::kFieldNotSerialized);
}

SCRIPT_DEFINE_CLASS(Game::TrackParticleName, System::Attribute, "", "TrackParticleName", Game::GetScriptImage)
{
}

SCRIPT_DEFINE_CLASS(Game::TrackParticleMgr, Game::SingletonBehaviourBase, "", "TrackParticleMgr", Game::GetScriptImage)
{
    using Self = Game::TrackParticleMgr;
    builder.StaticField<&Self::s_Slot>("m_Instance", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(pfxList);
    SCRIPT_FIELD(pfxDict, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_poolGroup, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // The runtime's Awake is bound to TrackAwake, which calls the inherited one itself; binding
    // that directly would leave the index and pools unbuilt.
    builder.Method<&Self::TrackAwake>("Awake");
    SCRIPT_METHOD(get_poolGroup);
    SCRIPT_METHOD(UpdateDictionary);
    SCRIPT_METHOD(GetParticleNames);
    SCRIPT_METHOD(GetParticles);
    SCRIPT_METHOD(AttachToGrum);
    SCRIPT_METHOD(PlayParticlesOnGrum);
    SCRIPT_METHOD(StopAllGrumParticles);
    SCRIPT_METHOD(PlayAtPoint);
    SCRIPT_METHOD(TakeFromPool);
    SCRIPT_METHOD(EmitParticles);
    SCRIPT_METHOD(Update);
}
