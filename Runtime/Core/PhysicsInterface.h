#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Matrix4x4f;
class Mesh;
class Object;
class PhysicsHeightField;
class PhysicsStream;
struct PhysicsHeightFieldDesc;

// The physics module as the rest of the engine reaches it (GetPhysicsInterface); null without it. Rigid bodies,
// colliders and mesh colliders are passed as the engine objects they are. Main thread, except where said.
class IPhysics
{
public:
    // A kit mesh made from a mesh's triangles or convex hull.
    using ShapeHandle = uintptr_t;
    enum ShapeKind
    {
        kTriangleMeshShape = 0,
        kConvexShape = 1,
    };
    struct RigidbodyState
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f velocity;
        Vector3f angularVelocity;
    };

    virtual ~IPhysics() {}

    virtual void SetRigidbodyState(Object& rigidbody, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Object& rigidbody, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Object& rigidbody) = 0;
    virtual Vector3f GetGravity() = 0;
    // Kind 1 a convex mesh, anything else a triangle mesh; 0 when the stream holds none.
    virtual ShapeHandle CreateMeshFromStream(int kind, PhysicsStream& stream) = 0;
    virtual void ReleaseTriangleMesh(ShapeHandle mesh) = 0;
    virtual void ReleaseConvexMesh(ShapeHandle mesh) = 0;
    virtual void SetCapsuleHeight(Object& capsuleCollider, float height) = 0;
    // The script collision record of a contact pair record, for the side it is being delivered to.
    virtual System::Object* ConvertCollision(void* collisionRecord) = 0;
    // Instance IDs of a collider's material and a mesh collider's mesh (0 for none).
    virtual int GetColliderMaterial(Object& collider) = 0;
    virtual int GetMeshColliderMesh(Object& meshCollider) = 0;
    // The mesh cooked into the stream, its vertices moved by the transform when the scale kind is not 0.
    virtual bool CookMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleKind, PhysicsStream& stream) = 0;
    // 0 when the mesh cannot be cooked.
    virtual ShapeHandle CreateCookedMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleKind) = 0;
    // A new stream the caller owns (free it with ReleaseObject); null on failure. Safe on the loading thread.
    virtual PhysicsStream* CookMeshToNewStream(Mesh& mesh, int kind) = 0;
    // Null is ignored.
    virtual void ReleaseObject(PhysicsStream* object) = 0;
    // A skinned cloth's targets from its renderer's skinned vertices (one interleaved buffer of the stride);
    // normals and tangents may be null. The simulated vertices are written back there after the cloth step.
    virtual void UpdateSkinnedCloth(Object& cloth, void* vertices, void* normals, void* tangents, uint32_t stride) = 0;
    // A kit height field of the descriptor's samples (null when refused), and its release.
    virtual PhysicsHeightField* CreateHeightField(const PhysicsHeightFieldDesc&) { return nullptr; }
    virtual void ReleaseHeightField(PhysicsHeightField*) {}
};
