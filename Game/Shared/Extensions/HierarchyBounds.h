#pragma once

#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Matrix4x4.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class BoxCollider;
class GameObject;
class MeshFilter;
}

// Boxes of the meshes of a model or a hierarchy, for placing and measuring track objects.

namespace Game
{

enum class EncapsulateFlags : int32_t
{
    MeshFilters = 1,
    Colliders = 2,
};

class GameObject_Bounds
{
public:
    // The box of the meshes in the space that worldToBounds maps world space into. A filter without a mesh is
    // logged and adds nothing; with no mesh at all the result is an empty box at the origin.
    static OrrinEngine::Bounds MeshBounds(ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>* filters,
                                          const OrrinEngine::Matrix4x4& worldToBounds);
    // The box of the box colliders in that space; with no collider the result is an empty box at the origin.
    static OrrinEngine::Bounds ColliderBounds(ScriptRuntime::ArrayOf<OrrinEngine::BoxCollider*>* colliders,
                                              const OrrinEngine::Matrix4x4& worldToBounds);
    // The world box of the hierarchy's mesh filters' renderers and of its colliders, about the mean of their
    // centres.
    static OrrinEngine::Bounds Bounds(OrrinEngine::GameObject* obj, EncapsulateFlags flags, bool includeInactive);
};

}
