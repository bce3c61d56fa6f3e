/*
 * Measures groups of meshes and colliders as one axis-aligned box, in two ways. MeshBounds and
 * ColliderBounds take each component's local box, carry its corners through the component's
 * transform into a space the caller picks, and track the extremes. Bounds instead searches a
 * hierarchy and joins the world boxes that the engine reports for renderers and colliders. It does
 * so in two passes, since the starting point of the joined box is the mean of all the centres.
 */
#include "Game/Shared/Extensions/HierarchyBounds.h"

#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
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

namespace
{
// The box around local boxes mapped into one space, grown corner by corner.
class MappedBoxExtremes
{
public:
    // All eight corners are mapped because a rotation or a mirroring in the matrix can make a
    // different corner the extreme one on each axis.
    void Add(const OrrinEngine::Matrix4x4& combined, const OrrinEngine::Bounds& local)
    {
        for (int32_t i = 0; i < 8; ++i)
        {
            const Vector3 p = combined.MultiplyPoint(Bounds_ToPoints::Corner(local, i));
            m_Min = Vector3(p.x < m_Min.x ? p.x : m_Min.x, p.y < m_Min.y ? p.y : m_Min.y, p.z < m_Min.z ? p.z : m_Min.z);
            m_Max = Vector3(p.x > m_Max.x ? p.x : m_Max.x, p.y > m_Max.y ? p.y : m_Max.y, p.z > m_Max.z ? p.z : m_Max.z);
        }
        m_Any = true;
    }
    OrrinEngine::Bounds Result() const
    {
        // Without a single box the extremes stay at their starting values and max - min would overflow to
        // infinities; nothing measures as an empty box.
        if (!m_Any)
            return OrrinEngine::Bounds();
        // Bounds takes a centre and a full size: extremes 2 and 6 on an axis give centre 4 and
        // size 4.
        return OrrinEngine::Bounds(m_Min + (m_Max - m_Min) * 0.5f, m_Max - m_Min);
    }

private:
    // The extremes start inverted so that the first corner replaces both. FLT_MIN would not do for
    // the maximum: it is the smallest positive normal number, and boxes wholly below zero would be
    // stretched up to it.
    Vector3 m_Min = Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3 m_Max = Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool m_Any = false;
};
}

OrrinEngine::Bounds GameObject_Bounds::MeshBounds(ArrayOf<MeshFilter*>* filters,
                                                  const OrrinEngine::Matrix4x4& worldToBounds)
{
    MappedBoxExtremes extremes;
    for (MeshFilter* element : *Ref<ArrayOf<MeshFilter*>>(filters))
    {
        Ref<MeshFilter> filter(element);
        // Read from right to left: the filter's local space to world space, then world space to
        // the caller's space. The order matters, as matrix products do not commute.
        const OrrinEngine::Matrix4x4 combined = worldToBounds * filter->get_transform()->get_localToWorldMatrix();
        OrrinEngine::Mesh* mesh = filter->get_sharedMesh();
        // The engine's own conversion decides whether the mesh is there, rather than a plain
        // pointer comparison. The filter is skipped before its bounds are asked for, and the
        // remaining filters still count.
        if (!OrrinEngine::Object::op_Implicit(mesh))
        {
            System::String* name = filter->get_name();
            OrrinEngine::Debug::LogError(
                reinterpret_cast<System::Object*>(System::String::Concat(System::String::New("Mesh Filter:"), name,
                                                                         System::String::New(" has missing mesh on gameobject:"), name)),
                reinterpret_cast<System::Object*>(filter->get_gameObject().Get()));
            continue;
        }
        extremes.Add(combined, mesh->get_bounds());
    }
    return extremes.Result();
}

OrrinEngine::Bounds GameObject_Bounds::ColliderBounds(ArrayOf<OrrinEngine::BoxCollider*>* colliders,
                                                      const OrrinEngine::Matrix4x4& worldToBounds)
{
    MappedBoxExtremes extremes;
    for (OrrinEngine::BoxCollider* element : *Ref<ArrayOf<OrrinEngine::BoxCollider*>>(colliders))
    {
        Ref<OrrinEngine::BoxCollider> collider(element);
        const OrrinEngine::Matrix4x4 combined = worldToBounds * collider->get_transform()->get_localToWorldMatrix();
        // Built from the collider's own centre and size, which are local, so that the combined
        // matrix applies the transform exactly once.
        extremes.Add(combined, OrrinEngine::Bounds(collider->get_center(), collider->get_size()));
    }
    return extremes.Result();
}

OrrinEngine::Bounds GameObject_Bounds::Bounds(OrrinEngine::GameObject* obj, EncapsulateFlags flags, bool includeInactive)
{
    Ref<OrrinEngine::GameObject> object(obj);
    Vector3 sum;
    int32_t count = 0;
    ArrayOf<OrrinEngine::Renderer*>* renderers = nullptr;
    // The flags are bits and can be combined; a kind that is not asked for leaves its array null
    // and is passed over in the second pass.
    if (int32_t(flags) & int32_t(EncapsulateFlags::MeshFilters))
    {
        auto* filters = reinterpret_cast<ArrayOf<MeshFilter*>*>(
            object->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<MeshFilter>(), includeInactive));
        // Runs parallel to the filters and keeps the renderers found, so that the second pass need
        // not look them up again.
        renderers = ArrayOf<OrrinEngine::Renderer*>::New(filters->get_Length());
        for (int32_t i = 0; i < filters->get_Length(); ++i)
        {
            auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(
                Ref<MeshFilter>((*filters)[i])->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>()));
            // Every filter found needs a renderer on its own object. Ref is applied here, and the
            // second pass then uses the stored pointers directly.
            renderers->Data()[i] = renderer;
            sum = sum + Ref<OrrinEngine::Renderer>(renderer)->get_bounds().get_center();
        }
        count += filters->get_Length();
    }
    ArrayOf<OrrinEngine::Collider*>* colliders = nullptr;
    if (int32_t(flags) & int32_t(EncapsulateFlags::Colliders))
    {
        colliders = reinterpret_cast<ArrayOf<OrrinEngine::Collider*>*>(
            object->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>(), includeInactive));
        for (OrrinEngine::Collider* collider : *colliders)
            sum = sum + Ref<OrrinEngine::Collider>(collider)->get_bounds().get_center();
        count += colliders->get_Length();
    }
    // The mean lies within the joined box, so starting there adds no space that the parts do not
    // cover. Centres 0, 0 and 6 with half size 1 start at 2 and end as -1 to 7, whose centre is 3.
    // With nothing found, the test avoids a division by zero and the result is an empty box at the
    // origin.
    const Vector3 centre = count >= 1 ? sum / float(count) : Vector3();
    OrrinEngine::Bounds result(centre, Vector3());
    if (renderers)
        for (OrrinEngine::Renderer* renderer : *renderers)
            result.Encapsulate(renderer->get_bounds());
    if (colliders)
        for (OrrinEngine::Collider* collider : *colliders)
            result.Encapsulate(collider->get_bounds());
    return result;
}

}
