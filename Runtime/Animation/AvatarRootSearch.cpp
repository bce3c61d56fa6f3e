/*
 * Picks the transform under which a skeleton fits best. FindAvatarRoot lists the start transform
 * and its descendants in pre-order, scores each as a possible root and returns the best one. Mode
 * 1 scores by walking skeleton and transforms down together, extending a CRC path hash by one name
 * per level; other modes just compare hashes of direct child names.
 */
#include "Runtime/Animation/AvatarRootSearch.h"

#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"

namespace AvatarRootSearch
{
namespace
{
const char* NameOf(Transform& transform)
{
    return transform.GetName();
}

void CollectPreOrder(Transform& transform, std::vector<Transform*>& out)
{
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectPreOrder(*child, out);
}
} // namespace

// The state is a CRC before its final inversion, so more text can still be fed in. From
// kEmptyPathState, "Hips" feeds just the name; feeding "Spine" to the result adds "/Spine", giving
// the state of "Hips/Spine".
uint32_t ContinuePathHash(uint32_t state, const char* name)
{
    if (state != kEmptyPathState)
        state = AnimationCRC32Feed(state, "/", 1);
    return AnimationCRC32Feed(state, name, std::strlen(name));
}

// Tries the children circularly from firstChild, so 3 children with firstChild 2 are tried as 2,
// 0, 1. outState is written only on success.
Transform* FindChildByPathHash(Transform& transform, uint32_t parentState, uint32_t id, uint32_t& outState,
                               int firstChild)
{
    const int count = transform.GetChildrenCount();
    for (int t = 0; t < count; ++t)
    {
        Transform* child = transform.GetChild((firstChild + t) % count);
        if (child == nullptr)
            continue;
        const uint32_t hash = ContinuePathHash(parentState, NameOf(*child));
        // The IDs are finished CRCs, hence the inversion here; outState keeps the raw value so
        // deeper names can continue it.
        if (~hash == id)
        {
            outState = hash;
            return child;
        }
    }
    return nullptr;
}

int MatchSkeletonBelow(Transform& transform, const kinemo::Skeleton& skeleton, int node, uint32_t state)
{
    int matched = 0;
    int found = 0;
    const kinemo::Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    // Children always follow their parent, so the scan starts past it.
    for (uint32_t j = uint32_t(node) + 1; j < skeleton.m_Count; ++j)
    {
        if (nodes[j].m_ParentId != node)
            continue;
        uint32_t childState = 0;
        // Starting after the children already found makes the first try hit when transforms and
        // skeleton list siblings in the same order; another order still matches, by wrapping
        // round.
        if (Transform* child = FindChildByPathHash(transform, state, ids[j], childState, found))
        {
            matched += 1 + MatchSkeletonBelow(*child, skeleton, int(j), childState);
            ++found;
        }
    }
    return matched;
}

// nameIDs must hold one name hash per skeleton node.
int CountChildNameMatches(Transform& transform, const kinemo::Skeleton& skeleton, const uint32_t* nameIDs)
{
    int matches = 0;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (child == nullptr)
            continue;
        const uint32_t hash = AnimationCRC32(NameOf(*child));
        for (uint32_t k = 0; k < skeleton.m_Count; ++k)
            if (nameIDs[k] == hash)
                ++matches;
    }
    return matches;
}

Transform* FindAvatarRoot(const kinemo::Skeleton& skeleton, const uint32_t* nameIDs, Transform& start, int mode)
{
    std::vector<Transform*> candidates;
    candidates.reserve(size_t(skeleton.m_Count) * 2);
    CollectPreOrder(start, candidates);
    int best = 0;
    Transform* result = nullptr;
    const int count = int(candidates.size());
    for (int i = 0; i < count; ++i)
    {
        const int score = mode == 1 ? MatchSkeletonBelow(*candidates[size_t(i)], skeleton, 0, kEmptyPathState)
                                    : CountChildNameMatches(*candidates[size_t(i)], skeleton, nameIDs);
        // The strict comparison lets the earliest candidate win a tie and leaves the result null
        // when every score is 0.
        if (score > best)
        {
            best = score;
            result = candidates[size_t(i)];
        }
        // No later candidate has more transforms below it than are left, so none can score higher.
        if (best >= count - i - 1)
            break;
    }
    return result;
}
} // namespace AvatarRootSearch
