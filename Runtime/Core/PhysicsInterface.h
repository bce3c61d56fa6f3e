#pragma once

#include <cstdint>

class Matrix4x4f;
class Mesh;

// The physics module's interface, as the rest of the engine reaches it (GetPhysicsInterface). Only the mesh
// shape operations are declared so far; the physics module fills the slot when it exists.
class IPhysics
{
public:
    using ShapeHandle = uintptr_t;
    enum ShapeKind
    {
        kTriangleMeshShape = 0,
        kConvexShape = 1,
    };

    virtual ~IPhysics() {}

    // 0 when the shape cannot be built.
    virtual ShapeHandle CreateMeshShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int flags) = 0;
    virtual ShapeHandle CreateShapeFromBakedData(const void* bakedData, int kind) = 0;
    // A new shape of the same kind made from the old one (the mesh changed in place).
    virtual ShapeHandle RebuildShape(int kind, ShapeHandle oldShape) = 0;
    virtual void ReleaseTriangleShape(ShapeHandle shape) = 0;
    virtual void ReleaseConvexShape(ShapeHandle shape) = 0;
    virtual void ReleaseRebuiltShape(ShapeHandle shape) = 0;
};
