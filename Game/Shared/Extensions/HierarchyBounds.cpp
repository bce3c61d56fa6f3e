#include "Game/Shared/Extensions/HierarchyBounds.h"

#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <cfloat>

namespace Game
{

using OrrinEngine::MeshFilter;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Ref;

OrrinEngine::Bounds GameObject_Bounds::MeshBounds(ArrayOf<MeshFilter*>* filters,
                                                  const OrrinEngine::Matrix4x4& worldToBounds)
{
    Vector3 min(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3 max(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool any = false;
    for (MeshFilter* element : *Ref<ArrayOf<MeshFilter*>>(filters))
    {
        Ref<MeshFilter> filter(element);
        const OrrinEngine::Matrix4x4 combined = worldToBounds * filter->get_transform()->get_localToWorldMatrix();
        OrrinEngine::Mesh* mesh = filter->get_sharedMesh();
        if (!OrrinEngine::Object::op_Implicit(mesh))
        {
            System::String* name = filter->get_name();
            OrrinEngine::Debug::LogError(
                reinterpret_cast<System::Object*>(System::String::Concat(System::String::New("Mesh Filter:"), name,
                                                                         System::String::New(" has missing mesh on gameobject:"), name)),
                reinterpret_cast<System::Object*>(filter->get_gameObject().Get()));
            continue;
        }
        const OrrinEngine::Bounds local = mesh->get_bounds();
        for (int32_t i = 0; i < 8; ++i)
        {
            const Vector3 p = combined.MultiplyPoint(Bounds_ToPoints::Corner(local, i));
            min = Vector3(p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z);
            max = Vector3(p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y, p.z > max.z ? p.z : max.z);
        }
        any = true;
    }
    // Without a single mesh the extremes stay at their starting values and max - min would overflow to
    // infinities; no meshes measure as an empty box.
    if (!any)
        return OrrinEngine::Bounds();
    return OrrinEngine::Bounds(min + (max - min) * 0.5f, max - min);
}

OrrinEngine::Bounds GameObject_Bounds::Bounds(OrrinEngine::GameObject* obj, EncapsulateFlags flags, bool includeInactive)
{
    Ref<OrrinEngine::GameObject> object(obj);
    Vector3 sum;
    int32_t count = 0;
    ArrayOf<OrrinEngine::Renderer*>* renderers = nullptr;
    if (int32_t(flags) & int32_t(EncapsulateFlags::MeshFilters))
    {
        auto* filters = reinterpret_cast<ArrayOf<MeshFilter*>*>(
            object->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<MeshFilter>(), includeInactive));
        renderers = ArrayOf<OrrinEngine::Renderer*>::New(filters->get_Length());
        for (int32_t i = 0; i < filters->get_Length(); ++i)
        {
            auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(
                Ref<MeshFilter>((*filters)[i])->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>()));
            renderers->Data()[i] = renderer;
            sum = sum + Ref<OrrinEngine::Renderer>(renderer)->get_bounds().get_center();
        }
        count += filters->get_Length();
    }
    const Vector3 centre = count >= 1 ? sum / float(count) : Vector3();
    OrrinEngine::Bounds result(centre, Vector3());
    if (renderers)
        for (OrrinEngine::Renderer* renderer : *renderers)
            result.Encapsulate(renderer->get_bounds());
    return result;
}

}
