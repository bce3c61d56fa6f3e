#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class GameObject;
class MeshRenderer;
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The collectable objects on the track: each joins the pickup manager's collection while it is enabled; coins
// spin and glow by the manager's walk, a ring of coins is taken whole and then lets its coins fly to the hero.

namespace Game
{

#define GRUM_ENUM_eBehaviour(ENTRY) \
    ENTRY(IgnoredByMagnet, 1) \
    ENTRY(IgnoredByPickup, 2) \
    ENTRY(DontDisableOnCollect, 4) \
    ENTRY(NoCoinRotation, 8)
enum class eBehaviour : int32_t
{
    GRUM_ENUM_eBehaviour(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eBehaviour);

class CoinPickup;
class DailyEvent;

class PickupBase : public OrrinEngine::ScriptBehaviour, public ILoadPresentMessages, public IValidatable
{
    SCRIPT_CLASS(PickupBase)
public:
    PickupBase() {}

    void Awake();
    void OnEnable();
    void OnDisable();
    // Called by the manager after it handled the pickup.
    void OnPickup();
    // The loading shows the pickup once; a pickup with hidden variants shows them all for that frame.
    void OnWillPresentForLoad();
    void OnDidPresentForLoad();
    // The validation pass's check of the pickup's models: a missing or empty mesh is refused.
    void RunValidation();
    void BaseAwake();
    void BaseOnEnable();
    void BaseOnDisable();
    void BaseOnPickup() {}
    void BaseOnWillPresentForLoad() {}
    void BaseOnDidPresentForLoad() {}
    void BaseRunValidation();

    bool HasFlag(eBehaviour flag) const { return (int32_t(m_BehaviourFlags) & int32_t(flag)) != 0; }
    void SetFlag(eBehaviour flag, bool on);
    bool get_InternalStatic() { return m_InternalStatic; }
    // Pulls the pickup toward the target; its speed grows every frame it is pulled.
    void Attract(OrrinEngine::Vector3 target, float strength);

    eBehaviour m_BehaviourFlags = eBehaviour(0);
    bool m_Static = true;
    OrrinEngine::Transform* m_Transform = nullptr;
    CoinPickup* m_CoinPickup = nullptr;
    bool m_AttractMagnet = false;
    bool m_AttractDoubleJump = false;
    bool m_InternalStatic = true;
    float m_Velocity = 0.0f;
};

class CoinPickup : public PickupBase
{
    SCRIPT_CLASS(CoinPickup)
public:
    static constexpr float rotationSpeed = 180.0f;
    static constexpr float offsetFactor = 10.0f;

    CoinPickup() {}

    void CoinAwake();
    void CoinOnEnable();
    // The subscription to the daily event ends with the coin.
    void OnDestroy();
    // A football bonus event shows the football in place of the coin; any other event, or none, the coin.
    void OnDailyEventChanged(DailyEvent* event);
    // The coin's spin about the world up axis at a game time: coins along a row turn in a travelling wave.
    float SpinAngle(float time) const { return localRotOffset + time * rotationSpeed + distance * offsetFactor; }

    OrrinEngine::Transform* coinTransform = nullptr;
    OrrinEngine::Transform* glowTrans = nullptr;
    OrrinEngine::GameObject* coinModel = nullptr;
    OrrinEngine::GameObject* footballModel = nullptr;
    OrrinEngine::MeshRenderer* glowRenderer = nullptr;
    float distance = 0.0f;
    float localRotOffset = 0.0f;
    System::Object* m_DailyEventHandler = nullptr;
};

class RingPickup : public PickupBase
{
    SCRIPT_CLASS(RingPickup)
public:
    RingPickup() {}

    void RingAwake();
    void RingOnEnable();
    void RingOnPickup();
    void Update();
    void ResetCoinPositions();
    // Lays the child coins on a circle of radius 1.5, from the top clockwise, with their spin phases.
    void ArrangeChildCoins();

    float pickupMagnetStrength = 150.0f;
    float maxScaleDistance = 0.0f;
    float scaleTransitionDistance = 0.0f;
    OrrinEngine::AnimationCurve* scaleCurve = nullptr;
    OrrinEngine::Transform* coinRoot = nullptr;
    float rotateSpeed = 0.0f;
    float pickedUpRotateFactor = 4.0f;
    ScriptRuntime::ArrayOf<CoinPickup*>* coins = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* coinTrans = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* localCoinPositions = nullptr;
    bool isPickedUp = false;
};

}
