#pragma once

#include "Runtime/Math/AABB.h"

namespace Orrin
{
class GameObject;
}

// A game object's bounds from its first shown renderer (active game object), else from its mesh filter's mesh,
// and, for the world box only, else from its sprite renderer's sprite. Without any source the box is empty and
// the answer false.
bool CalculateLocalAABBFromRendererOrMesh(Orrin::GameObject& go, AABB& out);
bool CalculateWorldAABBFromRendererOrMesh(Orrin::GameObject& go, AABB& out);
