#pragma once

#include <vector>

class Transform;

// Rewrites a transform's stored parent link and child list as they are, with no notification, message or
// activation: cloning and the load-time repairs rebuild links on objects that are not awake yet, where
// Transform::SetParent would already run their handlers. The IDs are stored unresolved.
// Always true; the answer is kept for callers written when some classes could refuse.
bool SetTransformLinks(Transform& transform, int fatherID, const std::vector<int>& childIDs);
// The stored child IDs, resolved or not.
std::vector<int> GetTransformChildIDs(const Transform& transform);
