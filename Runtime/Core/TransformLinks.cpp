/*
 * Moves a transform's parent and child links in and out as plain instance IDs, in child order, so
 * a list read here can be stored again unchanged.
 */
#include "Runtime/Core/TransformLinks.h"

#include "Runtime/Core/Transform.h"

bool SetTransformLinks(Transform& transform, int fatherID, const std::vector<int>& childIDs)
{
    transform.SetLinksWithoutNotification(fatherID, childIDs.data(), childIDs.size());
    return true;
}

std::vector<int> GetTransformChildIDs(const Transform& transform)
{
    std::vector<int> ids;
    ids.reserve(transform.GetChildrenInternal().size());
    for (const PPtr<Transform>& child : transform.GetChildrenInternal())
        ids.push_back(child.GetInstanceID());
    return ids;
}
