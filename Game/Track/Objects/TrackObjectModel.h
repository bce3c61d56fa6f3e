#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Collider;
class GameObject;
class Transform;
}

// The visible part and the colliders of a track object, separate prefabs that the pools hand to its view. The
// collision names its colliders after the object's grind group, so that adjacent pieces of one rail count once.

namespace Game
{

class TrackObjectModel : public OrrinEngine::ScriptBehaviour, public IValidatable
{
    SCRIPT_CLASS(TrackObjectModel)
public:
    TrackObjectModel() {}

    void Awake();
    void RunValidation();
    // Authoring only: the pair calls DrawGizmos(false) and DrawGizmos(true); the base draws nothing.
    void OnDrawGizmos();
    void OnDrawGizmosSelected();
    void DrawGizmos(bool pSelected);
    void BaseOnDrawGizmos() { DrawGizmos(false); }
    void BaseOnDrawGizmosSelected() { DrawGizmos(true); }
    void BaseDrawGizmos(bool) {}

    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    OrrinEngine::GameObject* visualiseCollisionObj = nullptr;
};

#define GRUM_ENUM_eCollisionCutsceneType(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Wall, 1) \
    ENTRY(Car, 2) \
    ENTRY(Train, 3) \
    ENTRY(Hurdle, 4)
enum class eCollisionCutsceneType : int32_t
{
    GRUM_ENUM_eCollisionCutsceneType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eCollisionCutsceneType);

class CollisionCutsceneInfo : public System::Object
{
    SCRIPT_CLASS(CollisionCutsceneInfo)
public:
    CollisionCutsceneInfo() {}

    eCollisionCutsceneType type = eCollisionCutsceneType::None;
    OrrinEngine::Transform* marker = nullptr;
};

class TrackObjectCollision : public OrrinEngine::ScriptBehaviour, public IValidatable
{
    SCRIPT_CLASS(TrackObjectCollision)
public:
    static constexpr const char* kGrindGroupPrefix = "Grind:";
    // The authoring tip of preserveColliderNames.
    static constexpr const char* kPreserveColliderNamesToolTip =
        "This assumes the object won't be grindable as it stops the grind groups working on this object, so you "
        "won't build up your grind multiplier. But is useful for some special colliders";

    TrackObjectCollision() {}

    // Finds every collider of the prefab, inactive ones too, and remembers its authored name.
    void Awake();
    void RunValidation();
    // Null or empty restores the authored names.
    void SetGrindGroup(System::String* pName);
    void ResetColliderNames();
    // The group a collider carries, or null when its name has no group prefix.
    static System::String* FindGrindGroup(OrrinEngine::Collider* collider);

    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* colliders = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* defaultColliderNames = nullptr;
    CollisionCutsceneInfo* cutsceneInfo = nullptr;
    System::String* metricDeathName = nullptr;
    bool preserveColliderNames = false;
};

}
