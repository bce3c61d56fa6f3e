#pragma once

#include <cstdint>

class Transform;
namespace kinemo
{
struct Skeleton;
}

// Finds the transform below an Animator that best matches its avatar's skeleton: by paths (mode 1, when the
// Animator keeps its transform hierarchy) or by the names of direct children (mode 0).
namespace AvatarRootSearch
{
constexpr uint32_t kEmptyPathState = 0xFFFFFFFFu;

// Null when nothing matches; the caller then keeps its own transform.
Transform* FindAvatarRoot(const kinemo::Skeleton& skeleton, const uint32_t* nameIDs, Transform& start, int mode);
// The running path state continued with "/" (unless the path is empty) and the name.
uint32_t ContinuePathHash(uint32_t state, const char* name);
Transform* FindChildByPathHash(Transform& transform, uint32_t parentState, uint32_t id, uint32_t& outState,
                               int firstChild);
int MatchSkeletonBelow(Transform& transform, const kinemo::Skeleton& skeleton, int node, uint32_t state);
int CountChildNameMatches(Transform& transform, const kinemo::Skeleton& skeleton, const uint32_t* nameIDs);
} // namespace AvatarRootSearch
