#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// A physics module that hands out numbered shapes and records what it is asked.
class RecordingPhysics : public IPhysics
{
public:
    ShapeHandle CreateMeshShape(Mesh&, int kind, const Matrix4x4f&, int) override
    {
        calls.push_back("create " + std::to_string(kind));
        return ++next;
    }
    ShapeHandle CreateShapeFromBakedData(const void*, int kind) override
    {
        calls.push_back("baked " + std::to_string(kind));
        return ++next;
    }
    ShapeHandle RebuildShape(int kind, ShapeHandle old) override
    {
        calls.push_back("rebuild " + std::to_string(kind) + " " + std::to_string(old));
        return ++next;
    }
    void ReleaseTriangleShape(ShapeHandle s) override { calls.push_back("release triangles " + std::to_string(s)); }
    void ReleaseConvexShape(ShapeHandle s) override { calls.push_back("release convex " + std::to_string(s)); }
    void ReleaseRebuiltShape(ShapeHandle s) override { calls.push_back("release rebuilt " + std::to_string(s)); }

    std::vector<std::string> calls;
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
    MeshCollisionCache& cache = mesh->GetCollisionCache();
    const IPhysics::ShapeHandle convex = cache.GetConvexShape(*mesh);
    EXPECT_EQ(cache.GetConvexShape(*mesh), convex);
    const IPhysics::ShapeHandle triangles = cache.GetTriangleShape(*mesh);
    EXPECT_EQ(physics.calls, (Calls{"create 1", "create 0"}));
    DestroyObjectNow(mesh);
    mesh = CreateObjectFromCode<Mesh>();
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
    cache.OnMeshModified(MeshCollisionCache::kKeepShapesClean | MeshCollisionCache::kRebuildShapesNow);
    EXPECT_FALSE(cache.AreShapesDirty());
    EXPECT_EQ(physics.calls, (Calls{"create 1", "rebuild 1 1", "release rebuilt 1"}));
    EXPECT_EQ(cache.GetConvexShape(*mesh), 2u);

    mesh->SetVertices(positions, 3);
    EXPECT_TRUE(mesh->CollisionNeedsRebuild());
}

// Baked data gives the kinds its flags name.
TEST_F(MeshCollisionCacheTest, BakedDataByFlags)
{
    MeshCollisionCache cache;
    cache.CreateFromBakedData(nullptr, MeshCollisionCache::kBakedTriangles);
    EXPECT_EQ(physics.calls, (Calls{"baked 0"}));
    EXPECT_TRUE(cache.HasShapes());
    cache.Release();
    EXPECT_FALSE(cache.HasShapes());
}
} // namespace
