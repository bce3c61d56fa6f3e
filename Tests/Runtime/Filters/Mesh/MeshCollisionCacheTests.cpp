/*
 * Checks when a mesh's collision cache builds, reuses, replaces and releases its shapes, by
 * comparing the exact list of calls that reach the physics module. The fixture installs a
 * recording module as the global physics interface before it creates the mesh, so requests from
 * the mesh and from a separate cache end up in one list. Shape handles count up from 1, which lets
 * a release entry be matched to the creation it belongs to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// A physics module that hands out numbered shapes and records what it is asked.
class RecordingPhysics : public IPhysics
{
public:
    // In the tests kind 1 is the convex shape and kind 0 the triangle shape. The mesh and matrix
    // are ignored, since only the order of requests matters.
    ShapeHandle CreateCookedMesh(Mesh&, int kind, const Matrix4x4f&, int) override
    {
        calls.push_back("create " + std::to_string(kind));
        return ++next;
    }
    // Shares the counter with CreateCookedMesh, so handles stay unique across both ways of making
    // a shape.
    ShapeHandle CreateMeshFromStream(int kind, PhysicsStream&) override
    {
        calls.push_back("baked " + std::to_string(kind));
        return ++next;
    }
    void ReleaseTriangleMesh(ShapeHandle s) override { calls.push_back("release triangles " + std::to_string(s)); }
    void ReleaseConvexMesh(ShapeHandle s) override { calls.push_back("release convex " + std::to_string(s)); }
    // From here on the overrides do nothing and record nothing, so calls holds creations and
    // releases only.
    void SetRigidbodyState(Object&, const RigidbodyState&) override {}
    void GetRigidbodyState(Object&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Object&) override { return {}; }
    Vector3f GetGravity() override { return {}; }
    void SetCapsuleHeight(Object&, float) override {}
    System::Object* ConvertCollision(void*) override { return nullptr; }
    int GetColliderMaterial(Object&) override { return 0; }
    int GetMeshColliderMesh(Object&) override { return 0; }
    bool CookMesh(Mesh&, int, const Matrix4x4f&, int, PhysicsStream&) override { return false; }
    PhysicsStream* CookMeshToNewStream(Mesh&, int) override { return nullptr; }
    void ReleaseObject(PhysicsStream*) override {}
    void UpdateSkinnedCloth(Object&, void*, void*, void*, uint32_t) override {}

    std::vector<std::string> calls;
    // The last handle given out. It is raised before use, so 0 is never returned as a shape.
    ShapeHandle next = 0;
};

class MeshCollisionCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<Mesh>();
        SetPhysicsInterface(&physics);
        mesh = CreateObjectFromCode<Mesh>();
    }
    void TearDown() override
    {
        // The mesh must go while the interface is still set, because destroying it releases its
        // shapes through that interface.
        DestroyObjectNow(mesh);
        SetPhysicsInterface(nullptr);
    }

    RecordingPhysics physics;
    Mesh* mesh = nullptr;
};

using Calls = std::vector<std::string>;

// Shapes are built once per kind and go back to the physics module with the mesh.
TEST_F(MeshCollisionCacheTest, ShapesBuiltOnceAndReleasedWithTheMesh)
{
    const IPhysics::ShapeHandle convex = mesh->GetSharedConvexCollisionMesh();
    // The second request must return the same handle; the call list below confirms that it created
    // nothing.
    EXPECT_EQ(mesh->GetSharedConvexCollisionMesh(), convex);
    const IPhysics::ShapeHandle triangles = mesh->GetSharedTriangleCollisionMesh();
    EXPECT_EQ(physics.calls, (Calls{"create 1", "create 0"}));
    DestroyObjectNow(mesh);
    // Gives TearDown a live mesh to destroy. The new mesh has no shapes and adds nothing to the
    // list.
    mesh = CreateObjectFromCode<Mesh>();
    // Triangles are released first although the convex shape was built first: the list ends with
    // "release triangles 2" and "release convex 1".
    EXPECT_EQ(physics.calls, (Calls{"create 1", "create 0", "release triangles " + std::to_string(triangles),
                                    "release convex " + std::to_string(convex)}));
}

// Edits mark existing shapes dirty, never a mesh without shapes; a rebuild in place replaces each shape before
// releasing the old one and, with the keep-clean flag, leaves the shapes clean.
TEST_F(MeshCollisionCacheTest, DirtyMarksAndRebuildsInPlace)
{
    MeshCollisionCache& cache = mesh->GetCollisionCache();
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    EXPECT_FALSE(mesh->CollisionNeedsRebuild());

    cache.GetConvexShape(*mesh);
    // Only the convex shape exists, so only that kind is rebuilt: handle 2 is created, then handle
    // 1 released. Creating first means the cache never passes through a state without a shape.
    cache.OnMeshModified(*mesh, MeshCollisionCache::kKeepShapesClean | MeshCollisionCache::kRebuildShapesNow);
    EXPECT_FALSE(cache.AreShapesDirty());
    EXPECT_EQ(physics.calls, (Calls{"create 1", "create 1", "release convex 1"}));
    EXPECT_EQ(cache.GetConvexShape(*mesh), 2u);

    // The same edit as at the start now marks the cache dirty, because a shape exists.
    mesh->SetVertices(positions, 3);
    EXPECT_TRUE(mesh->CollisionNeedsRebuild());
}

// Baked data gives the kinds its flags name.
TEST_F(MeshCollisionCacheTest, BakedDataByFlags)
{
    MeshCollisionCache cache;
    // An inert stream: reads give zero and writes are dropped. That is enough because the
    // recording module never looks at it.
    struct NoStream : PhysicsStream
    {
        uint8_t ReadByte() override { return 0; }
        uint16_t ReadWord() override { return 0; }
        uint32_t ReadDword() override { return 0; }
        float ReadFloat() override { return 0; }
        double ReadDouble() override { return 0; }
        void ReadBuffer(void*, uint32_t) override {}
        PhysicsStream& StoreByte(uint8_t) override { return *this; }
        PhysicsStream& StoreWord(uint16_t) override { return *this; }
        PhysicsStream& StoreDword(uint32_t) override { return *this; }
        PhysicsStream& StoreFloat(float) override { return *this; }
        PhysicsStream& StoreDouble(double) override { return *this; }
        PhysicsStream& StoreBuffer(const void*, uint32_t) override { return *this; }
    } stream;
    // Only the triangle flag is passed, so one baked shape of kind 0 is expected and no convex
    // one.
    cache.CreateFromBakedData(stream, MeshCollisionCache::kBakedTriangles);
    EXPECT_EQ(physics.calls, (Calls{"baked 0"}));
    EXPECT_TRUE(cache.HasShapes());
    cache.Release();
    EXPECT_FALSE(cache.HasShapes());
}
} // namespace
