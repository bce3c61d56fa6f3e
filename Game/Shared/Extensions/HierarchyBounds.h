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
    // The world box of the renderers of the hierarchy's mesh filters, about the mean of their centres. The
    // Colliders flag adds nothing yet: the script API has no colliders.
    static OrrinEngine::Bounds Bounds(OrrinEngine::GameObject* obj, EncapsulateFlags flags, bool includeInactive);
};

}
