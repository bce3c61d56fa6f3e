#pragma once

#include "Runtime/Math/AABB.h"

namespace Orrin
{
class GameObject;
}

// A game object's bounds from its first shown renderer (active game object), else from its mesh filter's mesh,
// and, for the world box only, else from its sprite renderer's sprite. Without any source the box is empty and
// the answer false. The modules below the renderers ask for the local box through the core's query
// (GetLocalBoundsFromRendererOrMesh), which the renderers module fills.
bool CalculateLocalAABBFromRendererOrMesh(Orrin::GameObject& go, AABB& out);
bool CalculateWorldAABBFromRendererOrMesh(Orrin::GameObject& go, AABB& out);
