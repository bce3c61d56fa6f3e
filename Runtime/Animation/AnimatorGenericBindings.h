#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/AnimationBinding.h"

class Transform;
namespace kinemo
{
struct AvatarConstant;
struct AnimationSet;
struct ControllerBindingSet;
struct ControllerConstant;
struct SkeletonPose;
struct ValueArray;
struct ValueArrayConstant;
namespace memory
{
class Allocator;
}
} // namespace kinemo

// An Animator's bindings of its controller's values to its own hierarchy: transforms found by path (or, without
// a hierarchy, the exposed children by skeleton node), float and object-reference properties through the binding
// cache, and the default values. Bound targets that are destroyed are cleared in place, and every writer skips
// what is unbound.
namespace AnimatorGenericBindings
{
constexpr int kOptimizedMode = 0;
constexpr int kHierarchyMode = 1;

struct TransformPathEntry
{
    uint32_t hash;
    Transform* transform;
    // A skeleton node (hierarchy mode) or a position in the name ids (optimized mode); -1 for none.
    int32_t index;
};

// Depth-first pre-order from the transform; the root's own path hash is 0.
void CollectTransformPaths(Transform& transform, uint32_t state, std::vector<TransformPathEntry>& out,
                           const kinemo::AvatarConstant* avatar, int mode);

struct ExposedTransform
{
    Transform* transform;
    int32_t nameIDIndex;
    int32_t skeletonNode;
};

struct AvatarTransformBindings
{
    int32_t nodeCount;
    Transform** nodeTransforms;
    int32_t boundFlags;
    int32_t exposedCount;
    ExposedTransform* exposed;
};

struct AnimatorBindingState
{
    kinemo::ValueArrayConstant* valueConstant;
    kinemo::ValueArray* defaultValues;
    uint32_t nodeCount;
    // Three per avatar node: the position, rotation and scale value that drives it, -1 for none.
    int32_t* nodeValueIndices;
    uint32_t layerCount;
    uint8_t* layerRootFlags;
    const kinemo::AvatarConstant* avatar;
    const kinemo::ControllerConstant* controller;
    const kinemo::AnimationSet* evaluationSet;
};

struct AnimatorBindings
{
    int32_t transformCount;
    BoundProperty* transformProperties;
    int32_t floatCount;
    BoundProperty* floatProperties;
    int32_t pptrCount;
    BoundProperty* pptrProperties;
    int32_t transformMask;
    uint8_t rectTransform;
    AnimatorBindingState state;
    uint8_t constantsMatch;
    int32_t rootPositionIndex;
    int32_t rootRotationIndex;
    int32_t rootScaleIndex;
};

AvatarTransformBindings* CreateAvatarTransformBindings(Transform& root, const kinemo::AvatarConstant* avatar,
                                                       kinemo::memory::Allocator& allocator);
AvatarTransformBindings* CreateExposedTransformBindings(Transform& root, const kinemo::AvatarConstant* avatar,
                                                        kinemo::memory::Allocator& allocator);
void DestroyAvatarTransformBindings(AvatarTransformBindings* bindings, kinemo::memory::Allocator& allocator);

AnimatorBindings* CreateAnimatorBindings(const kinemo::ControllerBindingSet& set, Transform& root,
                                         const kinemo::AvatarConstant* avatar,
                                         const kinemo::ControllerConstant* controller, bool constantSampling,
                                         kinemo::memory::Allocator& allocator);
AnimatorBindings* CreateAnimatorBindingsOptimized(const kinemo::ControllerBindingSet& set, Transform& root,
                                                  const kinemo::AvatarConstant* avatar,
                                                  const kinemo::ControllerConstant* controller,
                                                  bool constantSampling, kinemo::memory::Allocator& allocator);
void DestroyAnimatorBindings(AnimatorBindings* bindings, kinemo::memory::Allocator& allocator);

// Node 0 is never written.
void ApplySkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const kinemo::SkeletonPose& local);
void ApplyPoseToExposedTransforms(const AvatarTransformBindings& bindings, const kinemo::SkeletonPose& global);
void ApplyRootTransformValues(const AnimatorBindings& bindings, const kinemo::ValueArray& values, Transform& root);
void ApplyTransformValues(const AnimatorBindings& bindings, const kinemo::ValueArray& values, const Transform* excluded);
void ApplyFloatValues(const AnimatorBindings& bindings, const kinemo::ValueArray& values);
void ApplyPPtrValues(const AnimatorBindings& bindings, const kinemo::ValueArray& values);
void DispatchTransformChanges(Transform& root, const AnimatorBindings* bindings,
                              const AvatarTransformBindings* avatarBindings);
// Whether DispatchTransformChanges from the root would only update the transforms' own flags (the root has
// nothing pending and nothing below it listens), so it may run off the main thread.
bool DispatchesOnlyFlags(const Transform& root);
bool HasRootTransformBinding(const AnimatorBindings& bindings);
} // namespace AnimatorGenericBindings
