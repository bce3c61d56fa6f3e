#include "Tests/Support/PhysicsSceneTest.h"

#include <cstring>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MeshCookingTest : public PhysicsSceneTest
{
protected:
    // A unit quad of two triangles in the XZ plane.
    Mesh* MakeQuad()
    {
        return MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 2, 1, 1, 2, 3});
    }
};

// The triangles handed to the cooker: lists as they are, strips as lists of one winding without their degenerate
// triangles, and bit-identical positions welded into one vertex.
TEST_F(MeshCookingTest, ExtractedTriangles)
{
    struct Case
    {
        const char* name;
        std::vector<Vector3f> vertices;
        std::vector<int32_t> indices;
        int topology;
        std::vector<uint16_t> expected;
        size_t weldedVertices;
    };
    const std::vector<Vector3f> four = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const Case cases[] = {
        {"list", four, {0, 1, 2}, kTopologyTriangles, {0, 1, 2}, 4},
        {"strip", four, {0, 1, 2, 3}, kTopologyTriangleStrip, {0, 1, 2, 2, 1, 3}, 4},
        {"degenerate strip", four, {0, 1, 1, 2}, kTopologyTriangleStrip, {}, 4},
        {"welded", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2, 0, 3, 2}, kTopologyTriangles,
         {0, 1, 2, 0, 1, 2}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = MakeMesh(c.vertices, c.indices, c.topology);
        std::vector<Vector3f> vertices;
        std::vector<uint16_t> indices, remap;
        ASSERT_TRUE(ExtractCollisionData(*mesh, vertices, indices, remap));
        EXPECT_EQ(indices, c.expected);
        EXPECT_EQ(vertices.size(), c.weldedVertices);
        EXPECT_EQ(remap.size(), c.vertices.size());
    }
}

// Meshes the cooker cannot take are refused with their messages.
TEST_F(MeshCookingTest, RefusedMeshes)
{
    Mesh* quads = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 3}, kTopologyQuads);
    Mesh* hidden = MakeQuad();
    hidden->SetIsReadable(false);
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices, remap;
    LogCapture log;
    EXPECT_FALSE(ExtractCollisionData(*quads, vertices, indices, remap));
    EXPECT_TRUE(log.ContainsPart("Failed to extract collision data: non-triangle mesh."));
    EXPECT_FALSE(ExtractCollisionData(*hidden, vertices, indices, remap));
    EXPECT_TRUE(log.ContainsPart("CollisionMeshData couldn't be created because the mesh has been marked as "
                                 "non-accessible"));
}

// One triangle cooks as two; a scaled or mirrored collider cooks a mesh of its own with the scale in the
// vertices, the mirrored one with its triangles turned the other way, where an unscaled one shares the mesh's.
TEST_F(MeshCookingTest, SharedAndPrivateMeshes)
{
    Mesh* single = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
    auto* singleMesh = static_cast<PhysicsTriangleMesh*>(CreateKitMeshFromMesh(*single, false, Matrix4x4f::identity, 0));
    ASSERT_NE(singleMesh, nullptr);
    EXPECT_EQ(singleMesh->GetTriangleCount(), 2u);
    ReleasePhysicsTriangleMesh(singleMesh);

    Mesh* quad = MakeQuad();
    struct Case
    {
        const char* name;
        Vector3f scale;
        bool shared;
        float pointX;
        bool flipped;
    };
    const Case cases[] = {
        {"unscaled", {1, 1, 1}, true, 1, false},
        {"scaled", {2, 2, 2}, false, 2, false},
        {"mirrored", {1, -1, 1}, false, 1, true},
    };
    uint32_t sharedFirst[3] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orrin::GameObject* go = MakeAt("Ground", Vector3f(0, 0, 0));
        T(go).SetLocalScale(c.scale);
        auto* collider = Add<MeshCollider>(go);
        collider->SetSharedMesh(quad->GetInstanceID());
        ASSERT_NE(collider->GetShape(), nullptr);
        EXPECT_EQ(collider->UsesSharedMesh(), c.shared);
        PhysicsTriangleMesh* kit = collider->GetShape()->GetTriangleMesh();
        ASSERT_NE(kit, nullptr);
        EXPECT_EQ(kit->GetPoints()[3], c.pointX);
        uint32_t first[3];
        kit->GetTriangle(0, first);
        if (c.shared)
            std::memcpy(sharedFirst, first, sizeof first);
        else
            EXPECT_EQ(first[1] == sharedFirst[1], !c.flipped);
        DestroyAllGameObjects();
    }

    // Once the mesh changes, a collider made again cooks its own rather than the stale shared one.
    Orrin::GameObject* go = MakeAt("Ground", Vector3f(0, 0, 0));
    auto* collider = Add<MeshCollider>(go);
    collider->SetSharedMesh(quad->GetInstanceID());
    const Vector3f moved[4] = {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}};
    quad->SetVertices(moved, 4);
    collider->SetConvex(false);
    EXPECT_FALSE(collider->UsesSharedMesh());
    RaycastHit hit;
    ASSERT_TRUE(collider->Raycast(Ray(Vector3f(0.5f, 5, 0.5f), Vector3f(0, -1, 0)), 10, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);

    // Without a shape a change of kind is only stored.
    collider->SetEnabled(false);
    collider->SetConvex(true);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_TRUE(collider->GetConvex());
}

// The mesh's deletion takes the shapes of the colliders using it with it.
TEST_F(MeshCookingTest, DeletedMeshTakesTheShapes)
{
    Mesh* quad = MakeQuad();
    Orrin::GameObject* go = MakeAt("Ground", Vector3f(0, 0, 0));
    auto* collider = Add<MeshCollider>(go);
    collider->SetSharedMesh(quad->GetInstanceID());
    ASSERT_NE(collider->GetShape(), nullptr);
    meshes.clear();
    DestroyObjectImmediately(quad);
    EXPECT_EQ(collider->GetShape(), nullptr);
}

// The stream grows by 4096 bytes, or by twice a larger store, whenever a store would reach its capacity; reads
// stop at the bytes written.
TEST(MemoryStreamTest, GrowsAndReadsOnlyWhatWasWritten)
{
    MemoryStream stream;
    EXPECT_EQ(stream.GetCapacity(), 0u);
    stream.StoreDword(0x12345678u);
    EXPECT_EQ(stream.GetCapacity(), 4096u);
    std::vector<uint8_t> block(4092, 7);
    stream.StoreBuffer(block.data(), uint32_t(block.size()));
    EXPECT_EQ(stream.GetCapacity(), 8192u) << "a store up to the capacity grows it";
    std::vector<uint8_t> large(5000, 9);
    stream.StoreBuffer(large.data(), uint32_t(large.size()));
    EXPECT_EQ(stream.GetCapacity(), 18192u);
    EXPECT_EQ(stream.GetWritePosition(), 4u + 4092u + 5000u);

    EXPECT_EQ(stream.ReadDword(), 0x12345678u);
    std::vector<uint8_t> back(4092 + 5000);
    stream.ReadBuffer(back.data(), uint32_t(back.size()));
    EXPECT_EQ(back[0], 7);
    EXPECT_EQ(back.back(), 9);
    // Past the bytes written, though within the capacity: nothing is copied.
    EXPECT_EQ(stream.ReadDword(), 0u);
    EXPECT_EQ(stream.ReadByte(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), stream.GetWritePosition());
}
} // namespace

namespace
{
// The physics interface makes kit meshes through the SDK: kind 1 a convex mesh, any other a triangle mesh, from
// the stream it cooked; null releases nothing.
TEST_F(MeshCookingTest, InterfaceMakesMeshesOfTheKind)
{
    IPhysics* physics = GetPhysicsInterface();
    ASSERT_NE(physics, nullptr);
    Mesh* tetrahedron = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2});
    for (int kind : {int(IPhysics::kConvexShape), 0, 2})
    {
        PhysicsStream* cooked = physics->CookMeshToNewStream(*tetrahedron, kind);
        ASSERT_NE(cooked, nullptr) << kind;
        static_cast<MemoryStream*>(cooked)->Rewind();
        const IPhysics::ShapeHandle mesh = physics->CreateMeshFromStream(kind, *cooked);
        ASSERT_NE(mesh, 0u) << kind;
        if (kind == IPhysics::kConvexShape)
        {
            EXPECT_EQ(reinterpret_cast<PhysicsConvexMesh*>(mesh)->GetVertexCount(), 4u);
            physics->ReleaseConvexMesh(mesh);
        }
        else
        {
            EXPECT_EQ(reinterpret_cast<PhysicsTriangleMesh*>(mesh)->GetTriangleCount(), 4u) << kind;
            physics->ReleaseTriangleMesh(mesh);
        }
        physics->ReleaseObject(cooked);
    }
    physics->ReleaseObject(nullptr);
}
} // namespace
