#pragma once

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Animation;
class AnimationCurve;
class AudioClip;
class Camera;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The small behaviours of obstacle and scenery prefabs: animations, doors and particles set off by a contact, a
// fog cap fading with the viewer's distance, scenery given a random heading and height, and particles that follow
// the global particle switch. Those that change state put themselves back when their pooled instance is taken.

namespace Game
{

class TrackBase;
class TrackLayerCache;
class TrackObjectData;
struct ITrackObjectData;
struct IThemedAssetPool;

// Plays its "Base Stack" clip while the kart is inside, and returns to the clip's first pose when it leaves.
class AnimatedTrackObstacle : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedTrackObstacle)
public:
    AnimatedTrackObstacle() {}

    void OnTriggerEnter(OrrinEngine::Collider* other);
    void OnTriggerExit(OrrinEngine::Collider* other);
};

class BeartrapEffect : public OrrinEngine::ScriptBehaviour, public IAssetTokenMessages, public ITrackView
{
    SCRIPT_CLASS(BeartrapEffect)
public:
    BeartrapEffect() {}
    using OrrinEngine::ScriptBehaviour::get_gameObject;
    using OrrinEngine::ScriptBehaviour::get_transform;

    void Awake();
    void OnTriggerEnter(OrrinEngine::Collider* other);
    void OnTakenFromPool();
    void OnReturnToPool() {}
    // Named like a track view's calls, but a trap is never placed as one.
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();

    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Animation*>> animEffect;
};

class DynamiteExplosionEffect : public OrrinEngine::ScriptBehaviour, public IAssetTokenMessages
{
    SCRIPT_CLASS(DynamiteExplosionEffect)
public:
    DynamiteExplosionEffect() {}

    void Awake();
    void OnTriggerEnter(OrrinEngine::Collider* other);
    void OnTakenFromPool();
    void OnReturnToPool() {}

    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::MeshRenderer*>> targetMesh;
    OrrinEngine::GameObject* parent = nullptr;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>> targetParticles;
};

// Scenery given a random heading and height from the engine's generator as it is made.
class MountainTallCentreStartRotation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MountainTallCentreStartRotation)
public:
    MountainTallCentreStartRotation() {}

    void Awake();
};

// A hook for obstacles that answer the kart's contact; none does yet.
class ObstacleBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ObstacleBase)
public:
    ObstacleBase() {}

    void OnCollidedWithKart() {}
};

class ParticleOptimization : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleOptimization)
public:
    ParticleOptimization() {}

    void OnEnable();
};

class PipeFogCapFader : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PipeFogCapFader)
public:
    PipeFogCapFader() {}

    OrrinEngine::MeshRenderer* get_meshRenderer();
    OrrinEngine::Transform* get_thisTransform();
    void Update();
    void OnDestroy();
    void OnDrawGizmos() {}

    OrrinEngine::MeshRenderer* _meshRenderer = nullptr;
    OrrinEngine::Transform* _thisTransform = nullptr;
    OrrinEngine::Material* referenceMaterial = nullptr;
    OrrinEngine::AnimationCurve* alphaCurve = nullptr;
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    OrrinEngine::Camera* testCamera = nullptr;
    OrrinEngine::Material* materialInstance = nullptr;
};

#define GRUM_ENUM_SlidingDoorState(ENTRY) \
    ENTRY(Armed, 0) \
    ENTRY(Animating, 1)
enum class SlidingDoorState : int32_t
{
    GRUM_ENUM_SlidingDoorState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SlidingDoorState);

class SlidingDoor : public OrrinEngine::ScriptBehaviour, public IAssetTokenMessages
{
    SCRIPT_CLASS(SlidingDoor)
public:
    using State = SlidingDoorState;

    SlidingDoor();

    void Awake();
    void OnTriggerEnter(OrrinEngine::Collider* other);
    void Trigger();
    void Update();
    void Reset();
    void OnTakenFromPool() { Reset(); }
    void OnReturnToPool() {}

    OrrinEngine::AudioClip* sfx = nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> top;
    ScriptRuntime::Ref<OrrinEngine::Transform> bottom;
    OrrinEngine::AnimationCurve* anim = nullptr;
    float speed = 1.0f;
    float travel = 5.0f;
    float time = 0.0f;
    State state = State::Armed;
    float topClosedY = 0.0f;
};

// Sets its pieces' particles off once as the kart enters, and arms again when it leaves.
class TrackFallParticles : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackFallParticles)
public:
    TrackFallParticles() {}

    void OnTriggerEnter(OrrinEngine::Collider* other);
    void OnTriggerExit(OrrinEngine::Collider* other);

    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>* trackParticles = nullptr;
    bool lTriggerSwitch = true;
};

}
