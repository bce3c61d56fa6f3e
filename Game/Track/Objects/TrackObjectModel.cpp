/*
 * Holds the behaviour of two track object components: a visible model that refuses mesh colliders,
 * and a collision part that can rename its colliders so that a grind group travels in their names.
 * Awake gathers the colliders and their authored names; SetGrindGroup later overwrites or restores
 * those names, and FindGrindGroup reads the group back from a single collider. Validation is
 * separate from this run-time path and reports a broken prefab by throwing. The registration
 * blocks at the end publish the fields, methods and overridable slots to the script runtime.
 */
#include "Game/Track/Objects/TrackObjectModel.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
using ColliderArray = ScriptRuntime::ArrayOf<OrrinEngine::Collider*>;

// Passes true so that colliders on inactive children are returned as well; both validation and
// Awake rely on that to see the whole prefab. The cast only gives the untyped component array its
// element type, so the type argument must be a collider type.
ColliderArray* TrackObjectModelColliders(OrrinEngine::Component* root, System::Type* type)
{
    return reinterpret_cast<ColliderArray*>(root->GetComponentsInChildren(type, true));
}

// Raises a ValidationException that carries the offending object as its context. Control does not
// come back to the check that called it, so a validation run reports the first problem it meets.
void TrackObjectModelRefuse(const char* message, OrrinEngine::GameObject* context)
{
    ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(System::String::New(message), context, nullptr));
}

const char* const kTrackObjectNoMeshColliders = "Did not expect mesh colliders on any objects in the project as they "
                                                "cost FPS and require an increase in mesh data size ";
}

// Keeps the transform and game object in fields, so later readers need not ask the engine for them
// again.
void TrackObjectModel::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

// The three gizmo methods dispatch through the virtual slots registered below, so a script
// subclass that overrides one is reached even when the call starts in C++.
void TrackObjectModel::OnDrawGizmos()
{
    ScriptRuntime::CallVirtual<&TrackObjectModel::BaseOnDrawGizmos>(this);
}

void TrackObjectModel::OnDrawGizmosSelected()
{
    ScriptRuntime::CallVirtual<&TrackObjectModel::BaseOnDrawGizmosSelected>(this);
}

void TrackObjectModel::DrawGizmos(bool pSelected)
{
    ScriptRuntime::CallVirtual<&TrackObjectModel::BaseDrawGizmos>(this, pSelected);
}

// Looks for missing meshes first, then for mesh colliders on this object and its children,
// inactive ones included.
void TrackObjectModel::RunValidation()
{
    ValidationUtility::CheckMissingMeshes(get_gameObject().Get());
    if (TrackObjectModelColliders(this, ScriptRuntime::TypeObjectOf<OrrinEngine::MeshCollider>())->get_Length() > 0)
        TrackObjectModelRefuse(kTrackObjectNoMeshColliders, get_gameObject().Get());
}

void TrackObjectCollision::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
    colliders = TrackObjectModelColliders(this, ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>());
    // Sized from the collider array and filled in the same order, so index i in both arrays means
    // the same collider. SetGrindGroup depends on this pairing when it restores names; changing
    // one array without the other would give colliders the wrong names.
    defaultColliderNames = ScriptRuntime::ArrayOf<System::String*>::New(colliders->get_Length());
    for (int32_t i = 0; i < colliders->get_Length(); ++i)
        (*defaultColliderNames)[i] = (*colliders)[i]->get_name();
}

// The checks run in a fixed order: mesh colliders, then agreement between cutscene type and
// marker, then the metric name. Later checks can assume that the earlier ones passed.
void TrackObjectCollision::RunValidation()
{
    OrrinEngine::GameObject* self = get_gameObject().Get();
    if (TrackObjectModelColliders(this, ScriptRuntime::TypeObjectOf<OrrinEngine::MeshCollider>())->get_Length() > 0)
        TrackObjectModelRefuse(kTrackObjectNoMeshColliders, self);
    // A missing cutsceneInfo counts as type None with no marker, so an object without a cutscene
    // passes these checks without having to carry an empty record.
    const eCollisionCutsceneType type = cutsceneInfo != nullptr ? cutsceneInfo->type : eCollisionCutsceneType::None;
    OrrinEngine::Transform* marker = cutsceneInfo != nullptr ? cutsceneInfo->marker : nullptr;
    // Uses the engine's own object test rather than a plain pointer comparison to decide whether
    // the marker is there.
    const bool hasMarker = OrrinEngine::Object::op_Implicit(marker);
    if (type != eCollisionCutsceneType::None && !hasMarker)
        TrackObjectModelRefuse("Expected cutscene marker to be setup as it is flagged to be used", self);
    // A marker is known to exist here, because a used type without one was refused just above.
    // What remains is whether it belongs to this prefab, tested by identity against the transforms
    // found in it, inactive ones included.
    if (type != eCollisionCutsceneType::None)
    {
        auto* own = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Transform*>*>(
            GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Transform>(), true));
        bool inside = false;
        for (OrrinEngine::Transform* t : *own)
            inside = inside || t == marker;
        if (!inside)
            TrackObjectModelRefuse("Expected cutscene marker to be a child of this object", self);
    }
    // The reverse mismatch is refused too: a marker left behind while the type is None, for
    // example after switching the type from Wall back to None.
    if (type == eCollisionCutsceneType::None && hasMarker)
        TrackObjectModelRefuse("Expected cutscene marker to be null as it is NOT flagged to be used", self);
    // Required for every collision object, whatever its cutscene type.
    if (System::String::IsNullOrEmpty(metricDeathName))
        TrackObjectModelRefuse("Expected metricDeathName to be set", self);
}

// Renames all the colliders found by Awake at once. Colliders added to the object after Awake are
// not in the array and keep their names.
void TrackObjectCollision::SetGrindGroup(System::String* pName)
{
    // The array is null until Awake has run, and there is nothing to rename before that.
    if (colliders == nullptr)
        return;
    if (System::String::IsNullOrEmpty(pName))
    {
        for (int32_t i = 0; i < colliders->get_Length(); ++i)
            (*colliders)[i]->set_name((*defaultColliderNames)[i]);
        return;
    }
    // With pName "left" every collider becomes "Grind:left", and FindGrindGroup later turns that
    // back into "left". One string is built and shared by all of them.
    System::String* name = System::String::Concat(System::String::New(kGrindGroupPrefix), pName);
    for (OrrinEngine::Collider* collider : *colliders)
        collider->set_name(name);
}

// Passing null takes the restoring branch of SetGrindGroup. With preserveColliderNames set nothing
// is touched.
void TrackObjectCollision::ResetColliderNames()
{
    if (!preserveColliderNames)
        SetGrindGroup(nullptr);
}

System::String* TrackObjectCollision::FindGrindGroup(OrrinEngine::Collider* collider)
{
    System::String* name = ScriptRuntime::Ref<OrrinEngine::Collider>(collider)->get_name();
    // An ordinal comparison matches the prefix character by character, without culture rules, so
    // "grind:left" is not taken for a group.
    if (!name->StartsWith(System::String::New(kGrindGroupPrefix), System::StringComparison::Ordinal))
        return nullptr;
    // Six is the length of "Grind:", so "Grind:left" gives "left". The number must change together
    // with kGrindGroupPrefix.
    return name->Substring(6);
}

}

// The table is generated from the same entry list as the C++ enum, so names and values on the
// script side cannot drift from those in the header.
SCRIPT_DEFINE_ENUM_TABLE(Game, eCollisionCutsceneType, "", "eCollisionCutsceneType", Game::GetScriptImage,
                         GRUM_ENUM_eCollisionCutsceneType)

SCRIPT_DEFINE_CLASS(Game::TrackObjectModel, OrrinEngine::ScriptBehaviour, "", "TrackObjectModel", Game::GetScriptImage)
{
    builder.Implements<Game::IValidatable>();
    // Not serialized, because Awake fills both fields again for each instance.
    SCRIPT_FIELD(_transform, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(visualiseCollisionObj);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(RunValidation);
    using Self = Game::TrackObjectModel;
    // Each slot holds the Base method under the name scripts override. The public C++ method of
    // that name only dispatches to the slot, so registering that method here instead would make it
    // call itself.
    builder.Virtual<&Self::BaseOnDrawGizmos>("OnDrawGizmos");
    builder.Virtual<&Self::BaseOnDrawGizmosSelected>("OnDrawGizmosSelected");
    builder.Virtual<&Self::BaseDrawGizmos>("DrawGizmos");
}

// Marked serializable because it is a plain object rather than a component, and its values are
// stored as part of the collision that holds it in cutsceneInfo.
SCRIPT_DEFINE_CLASS_FLAGS(Game::CollisionCutsceneInfo, System::Object, "", "CollisionCutsceneInfo", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(marker);
}

SCRIPT_DEFINE_CLASS(Game::TrackObjectCollision, OrrinEngine::ScriptBehaviour, "", "TrackObjectCollision",
                    Game::GetScriptImage)
{
    builder.Implements<Game::IValidatable>();
    SCRIPT_FIELD(_transform, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // Both arrays are rebuilt together by Awake, so neither is stored with the prefab.
    SCRIPT_FIELD(colliders, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(defaultColliderNames, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // From here on the fields are authored values and are serialized, unlike the four cached ones
    // above.
    SCRIPT_FIELD(cutsceneInfo);
    SCRIPT_FIELD(metricDeathName);
    SCRIPT_FIELD(preserveColliderNames);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(RunValidation);
    SCRIPT_METHOD(SetGrindGroup);
    SCRIPT_METHOD(ResetColliderNames);
    SCRIPT_METHOD(FindGrindGroup);
}
