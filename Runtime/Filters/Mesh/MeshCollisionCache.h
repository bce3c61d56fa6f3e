#pragma once

#include "Runtime/Core/PhysicsInterface.h"

class Mesh;
class PhysicsStream;

// The physics shapes built from one mesh, shared by every collider using it. The physics module builds and
// releases them; the cache decides when.
class MeshCollisionCache
{
public:
    enum ModifiedFlags
    {
        kKeepShapesClean = 1,   // the change does not touch the collision geometry
        kRebuildShapesNow = 2,  // rebuild existing shapes in place
    };
    enum BakedFlags
    {
        kBakedConvex = 2,
        kBakedTriangles = 4,
    };

    void Clear();
    void Release();
    // The vertex channels or indices changed.
    void MarkDirty();
    // Built on first request; 0 without a physics module or when it cannot build one.
    IPhysics::ShapeHandle GetTriangleShape(Mesh& mesh);
    IPhysics::ShapeHandle GetConvexShape(Mesh& mesh);
    void CreateFromBakedData(PhysicsStream& bakedData, int flags);
    void OnMeshModified(Mesh& mesh, int flags);

    bool HasShapes() const { return m_ConvexShape != 0 || m_TriangleShape != 0; }
    bool AreShapesDirty() const { return m_ShapesDirty; }

private:
    IPhysics::ShapeHandle GetShape(Mesh& mesh, int kind, IPhysics::ShapeHandle& slot);

    IPhysics::ShapeHandle m_ConvexShape = 0;
    IPhysics::ShapeHandle m_TriangleShape = 0;
    bool m_ShapesDirty = false;
};
