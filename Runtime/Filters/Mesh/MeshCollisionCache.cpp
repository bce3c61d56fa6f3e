/*
 * Holds at most one triangle shape and one convex shape for a mesh as physics handles, with 0
 * standing for none. Shapes are cooked on first request or read from baked data, and changes to
 * the mesh either mark them dirty or rebuild them in place. Every path copes with a missing
 * physics module.
 */
#include "Runtime/Filters/Mesh/MeshCollisionCache.h"

#include "Runtime/Core/ModuleInterfaces.h"
#include <utility>

#include "Runtime/Math/Matrix4x4.h"

// Forgets the handles without giving them back to the physics module; Release is the call that
// does so.
void MeshCollisionCache::Clear()
{
    m_ConvexShape = m_TriangleShape = 0;
    m_ShapesDirty = false;
}

void MeshCollisionCache::Release()
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics != nullptr)
    {
        if (m_TriangleShape != 0)
            physics->ReleaseTriangleMesh(m_TriangleShape);
        if (m_ConvexShape != 0)
            physics->ReleaseConvexMesh(m_ConvexShape);
    }
    m_ConvexShape = m_TriangleShape = 0;
}

void MeshCollisionCache::MarkDirty()
{
    // With no shape built there is nothing to go stale, as the first request cooks from the
    // current mesh.
    if (HasShapes())
        m_ShapesDirty = true;
}

IPhysics::ShapeHandle MeshCollisionCache::GetShape(Mesh& mesh, int kind, IPhysics::ShapeHandle& slot)
{
    // A failed build leaves the slot at 0, so the next request tries again.
    if (slot == 0)
        if (IPhysics* physics = GetPhysicsInterface())
            slot = physics->CreateCookedMesh(mesh, kind, Matrix4x4f::identity, 0);
    return slot;
}

IPhysics::ShapeHandle MeshCollisionCache::GetTriangleShape(Mesh& mesh)
{
    return GetShape(mesh, IPhysics::kTriangleMeshShape, m_TriangleShape);
}

IPhysics::ShapeHandle MeshCollisionCache::GetConvexShape(Mesh& mesh)
{
    return GetShape(mesh, IPhysics::kConvexShape, m_ConvexShape);
}

void MeshCollisionCache::CreateFromBakedData(PhysicsStream& bakedData, int flags)
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    // Both shapes come from one stream, triangles first, so the baked data has to be laid out in
    // that order.
    if ((flags & kBakedTriangles) != 0)
        m_TriangleShape = physics->CreateMeshFromStream(IPhysics::kTriangleMeshShape, bakedData);
    if ((flags & kBakedConvex) != 0)
        m_ConvexShape = physics->CreateMeshFromStream(IPhysics::kConvexShape, bakedData);
}

void MeshCollisionCache::OnMeshModified(Mesh& mesh, int flags)
{
    if (HasShapes() && (flags & kKeepShapesClean) == 0)
        m_ShapesDirty = true;
    if ((flags & kRebuildShapesNow) == 0)
        return;
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    // The new shape replaces the handle before the old one goes, so colliders never see a released shape.
    for (auto [kind, slot] : {std::pair<int, IPhysics::ShapeHandle*>{IPhysics::kTriangleMeshShape, &m_TriangleShape},
                              std::pair<int, IPhysics::ShapeHandle*>{IPhysics::kConvexShape, &m_ConvexShape}})
    {
        // Only shapes that already exist are rebuilt; an unused kind stays unbuilt until it is
        // requested.
        if (*slot == 0)
            continue;
        const IPhysics::ShapeHandle old = *slot;
        *slot = physics->CreateCookedMesh(mesh, kind, Matrix4x4f::identity, 0);
        if (kind == IPhysics::kTriangleMeshShape)
            physics->ReleaseTriangleMesh(old);
        else
            physics->ReleaseConvexMesh(old);
    }
}
