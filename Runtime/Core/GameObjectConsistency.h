#pragma once

struct Vector2f;
class Transform;
namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// Load-time repairs of game objects whose component lists do not match their components, each repair
// announced by an error naming the object. They leave every entry resolved and owned by its game object,
// with exactly one transform, first. The game object's and the component's CheckConsistency run these.

void CheckGameObjectConsistency(Orrin::GameObject& gameObject);

// A reference resolved during one object's check loads and checks its object first, and that check's repairs may
// remove a transform whose own check is still running further up. Inside a scope, removed transforms are only
// taken off their game object; the outermost scope destroys them when it ends. Loads hold one around an object's
// check and awake.
class ConsistencyRepairScope
{
public:
    ConsistencyRepairScope();
    ~ConsistencyRepairScope();
    ConsistencyRepairScope(const ConsistencyRepairScope&) = delete;
    ConsistencyRepairScope& operator=(const ConsistencyRepairScope&) = delete;
};
void CheckComponentConsistency(Orrin::Component& component);
// Exactly one transform (Transform or RectTransform), at index 0. preferLater lets the later of two mixed
// transforms win (a transform just added); without force a persistent game object is left as it is.
void EnsureUniqueTransform(Orrin::GameObject& gameObject, bool preferLater, bool force);
// A transform that claims its game object back while that already has another: the claiming one stays first and
// takes the others' links; they are destroyed.
void KeepClaimingTransform(Orrin::GameObject& gameObject, Transform& claiming);
// The target takes the source's place under its parent and the source's children; with convert it also
// takes the source's local position, rotation and scale.
void MergeTransformInto(Transform& source, Transform& target, bool convert);

bool Vector2ApproximatelyEqual(const Vector2f& a, const Vector2f& b);

// The canvas UI subsystem stores a rect transform's anchored position (only when it changes).
using SetAnchoredPositionHook = void (*)(Transform& rectTransform, const Vector2f& position);
void SetAnchoredPositionHookForMerge(SetAnchoredPositionHook hook);
