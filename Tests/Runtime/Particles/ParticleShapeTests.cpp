#include "Tests/Runtime/Particles/ParticleSceneTest.h"

#include <cmath>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Particles/ShapeModule.h"

namespace
{
constexpr uint32_t kSamples = 2000;

struct Sample
{
    Vector3f position;
    Vector3f direction;
};

// kSamples particles of unit speed placed by the shape with a fixed seed.
std::vector<Sample> Place(ShapeModule& shape)
{
    ParticleSystemSettings settings;
    settings.randomSeed = 3;
    shape.ResetSeed(settings);
    ParticleSystemRuntime runtime;
    ParticleBuffer buffer;
    buffer.Resize(kSamples);
    for (uint32_t i = 0; i < kSamples; ++i)
    {
        buffer.position[i] = Vector3f::zero;
        buffer.velocity[i] = Vector3f::zAxis;
        buffer.color[i] = ColorRGBA32(255, 255, 255, 255);
    }
    shape.Emit(runtime, buffer, Matrix4x4f::identity, 0);
    std::vector<Sample> samples;
    for (uint32_t i = 0; i < kSamples; ++i)
        samples.push_back({buffer.position[i], buffer.velocity[i]});
    return samples;
}

// Where each shape puts particles and which way they leave, over many draws of one seed.
TEST(ParticleShapes, VolumesShellsConesAndBoxes)
{
    ShapeModule shape;
    shape.radius = 2.0f;
    for (int type : {ShapeModule::kSphere, ShapeModule::kHemisphere})
    {
        shape.type = type;
        for (const Sample& s : Place(shape))
        {
            ASSERT_LE(Magnitude(s.position), 2.0f + 1e-5f);
            ASSERT_NEAR(Magnitude(s.direction), 1.0f, 1e-5f);
            if (type == ShapeModule::kHemisphere)
            {
                ASSERT_GE(s.position.z, 0.0f);
            }
        }
    }
    for (int type : {ShapeModule::kSphereShell, ShapeModule::kHemisphereShell})
    {
        shape.type = type;
        for (const Sample& s : Place(shape))
        {
            ASSERT_NEAR(Magnitude(s.position), 2.0f, 1e-4f);
            // Outward: along the position.
            ASSERT_NEAR(Dot(s.direction, s.position / 2.0f), 1.0f, 1e-4f);
            if (type == ShapeModule::kHemisphereShell)
            {
                ASSERT_GE(s.position.z, 0.0f);
            }
        }
    }

    shape.type = ShapeModule::kCone;
    shape.angle = 0.0f;
    for (const Sample& s : Place(shape))
    {
        ASSERT_NEAR(s.position.z, 0.0f, 1e-6f);
        ASSERT_LE(Magnitude(s.position), 2.0f + 1e-5f);
        ASSERT_NEAR(s.direction.z, 1.0f, 1e-6f);
    }
    // At 90 degrees particles leave sideways, outward from the centre of the base.
    shape.angle = 90.0f;
    for (const Sample& s : Place(shape))
    {
        ASSERT_NEAR(s.direction.z, 0.0f, 1e-5f);
        if (Magnitude(s.position) > 0.01f)
        {
            ASSERT_GT(Dot(s.direction, s.position), 0.0f);
        }
    }

    shape.type = ShapeModule::kBox;
    shape.boxX = 0.0f;
    shape.boxY = 2.0f;
    shape.boxZ = 4.0f;
    float widest = 0.0f;
    for (const Sample& s : Place(shape))
    {
        ASSERT_EQ(s.position.x, 0.0f);
        ASSERT_LE(std::fabs(s.position.y), 1.0f);
        ASSERT_LE(std::fabs(s.position.z), 2.0f);
        ASSERT_EQ(s.direction, Vector3f::zAxis);
        widest = std::max(widest, std::fabs(s.position.z));
    }
    EXPECT_GT(widest, 1.9f);

    // A stored angle beyond a half-space is repaired.
    shape.angle = 120.0f;
    shape.CheckConsistency();
    EXPECT_EQ(shape.angle, 90.0f);
}

class ParticleMeshShapeTest : public ParticleSceneTest
{
protected:
    // Two triangles: one of area 3 near the origin, one of area 1 at x = 10, facing +z.
    Mesh* MakeMesh(const std::vector<int32_t>& indices)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        const Vector3f vertices[] = {{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {10, 0, 0}, {12, 0, 0}, {10, 1, 0}};
        const Vector3f normals[6] = {Vector3f::zAxis, Vector3f::zAxis, Vector3f::zAxis,
                                     Vector3f::zAxis, Vector3f::zAxis, Vector3f::zAxis};
        mesh->SetVertices(vertices, 6);
        mesh->SetNormals(normals, 6);
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0);
        m_Meshes.push_back(mesh);
        return mesh;
    }
    void TearDown() override
    {
        ParticleSceneTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroyObjectNow(mesh);
    }
    // The shape of a system on the mesh, woken as a load would.
    ShapeModule& MeshShape(Mesh* mesh, int placement)
    {
        ParticleSystem* system = MakeSystem("Mesh emitter");
        ShapeModule& shape = system->GetShapeModule();
        shape.type = ShapeModule::kMesh;
        shape.placementMode = placement;
        shape.m_Mesh = mesh;
        shape.AwakeFromLoad(*system, system->GetSettings());
        return shape;
    }

    std::vector<Mesh*> m_Meshes;
};

// Points on the mesh: its vertices with their normals, its edges, or its faces, the triangles picked in
// proportion to their area.
TEST_F(ParticleMeshShapeTest, PicksByArea)
{
    Mesh* mesh = MakeMesh({0, 1, 2, 3, 4, 5});
    for (const Sample& s : Place(MeshShape(mesh, ShapeModule::kVertex)))
    {
        bool atVertex = false;
        for (const Vector3f& v : {Vector3f(0, 0, 0), Vector3f(3, 0, 0), Vector3f(0, 2, 0), Vector3f(10, 0, 0),
                                  Vector3f(12, 0, 0), Vector3f(10, 1, 0)})
            atVertex = atVertex || s.position == v;
        ASSERT_TRUE(atVertex);
        ASSERT_EQ(s.direction, Vector3f::zAxis);
    }

    int onLarge = 0;
    for (const Sample& s : Place(MeshShape(mesh, ShapeModule::kTriangle)))
    {
        const bool large = s.position.x < 5.0f;
        onLarge += large ? 1 : 0;
        // Inside its triangle.
        if (large)
        {
            ASSERT_LE(s.position.x / 3.0f + s.position.y / 2.0f, 1.0f + 1e-5f);
        }
        else
        {
            ASSERT_LE((s.position.x - 10.0f) / 2.0f + s.position.y, 1.0f + 1e-5f);
        }
        ASSERT_GE(s.position.y, -1e-6f);
    }
    EXPECT_NEAR(double(onLarge) / kSamples, 0.75, 0.03);

    for (const Sample& s : Place(MeshShape(mesh, ShapeModule::kEdge)))
    {
        const float x = s.position.x < 5.0f ? s.position.x / 3.0f : (s.position.x - 10.0f) / 2.0f;
        const float y = s.position.x < 5.0f ? s.position.y / 2.0f : s.position.y;
        const float toEdge = std::min({std::fabs(x), std::fabs(y), std::fabs(1.0f - x - y)});
        ASSERT_LT(toEdge, 1e-4f);
    }
}

// Triangles naming vertices the mesh lacks are left out of the sampling data; a mesh with none left emits
// nothing and leaves the particles where they were.
TEST_F(ParticleMeshShapeTest, IgnoresTrianglesOutsideTheVertices)
{
    Mesh* mesh = MakeMesh({0, 1, 2});
    ShapeModule& shape = MeshShape(mesh, ShapeModule::kTriangle);
    ASSERT_EQ(shape.GetMeshTriangles().size(), 1u);
    EXPECT_FLOAT_EQ(shape.GetTotalMeshArea(), 3.0f);

    // Indices past the vertex count, as damaged stored data could hold them.
    Mesh* broken = MakeMesh({0, 1, 2});
    std::vector<uint16_t> indices = {0, 1, 40};
    broken->ResizeSubMeshIndices(0, 3, indices.data(), kTopologyTriangles, Mesh::kIndices16Bit | Mesh::kSkipBounds);
    ShapeModule& empty = MeshShape(broken, ShapeModule::kTriangle);
    EXPECT_TRUE(empty.GetMeshTriangles().empty());
    for (const Sample& s : Place(empty))
        ASSERT_EQ(s.position, Vector3f::zero);
}
} // namespace
