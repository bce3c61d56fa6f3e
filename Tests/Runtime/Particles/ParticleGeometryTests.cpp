#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Tests/Runtime/Particles/ParticleSceneTest.h"

namespace
{
// n particles at rest at the origin, with their render data: white, size 1.
struct Particles
{
    ParticleBuffer buffer;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    std::vector<float> sheet;
    ParticleRenderData data;

    explicit Particles(uint32_t n)
    {
        FillAtRest(buffer, n);
        colors.assign(n, ColorRGBA32(255, 255, 255, 255));
        sizes.assign(n, 1.0f);
        sheet.assign(n, 0.0f);
        data.colors = colors.data();
        data.sizes = sizes.data();
        data.capacity = n;
    }
};

std::vector<ParticleQuadVertex> Quads(const ParticleRenderContext& context, Particles& particles)
{
    std::vector<ParticleQuadVertex> out(4 * particles.buffer.GetCount());
    Matrix4x4f inverse;
    InvertAffineMatrix(context.view, inverse);
    GenerateParticleQuads(context, context.view, inverse, particles.buffer, particles.data, out.data(), 0,
                          particles.buffer.GetCount());
    return out;
}

void ExpectCornerNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

float QuadArea(const ParticleQuadVertex* q)
{
    return Magnitude(Cross(q[1].position - q[0].position, q[3].position - q[0].position));
}

// A view looking down -z from (0, 0, 5): a particle at the origin sits 5 in front.
Matrix4x4f ViewFromZ()
{
    Matrix4x4f view = Matrix4x4f::identity;
    view.SetPosition(Vector3f(0.0f, 0.0f, -5.0f));
    return view;
}

// The corners of each quad mode for a particle of size 1 at the view-space point (0, 0, -5): billboards are
// squares of side 1 in the view plane; horizontal and vertical billboards lie h = 0.5 from the centre (side
// 1/sqrt 2), flat in the world XZ plane or upright facing the viewer.
TEST(ParticleGeometry, QuadCornersOfEachMode)
{
    struct Case
    {
        const char* name;
        int mode;
        Vector3f q[4];
    };
    const float c = 0.5f * 0.70710678f;
    const Case cases[] = {
        {"billboard", 0, {{-0.5f, 0.5f, -5}, {0.5f, 0.5f, -5}, {0.5f, -0.5f, -5}, {-0.5f, -0.5f, -5}}},
        // A = world -x, B = world +z under this view; corners at 45 degrees between them.
        {"horizontal", 2, {{-c, 0, -5 + c}, {c, 0, -5 + c}, {c, 0, -5 - c}, {-c, 0, -5 - c}}},
        // A = (1, 0, 0) (m22, 0, -m02 normalised), B = world +y.
        {"vertical", 3, {{c, c, -5}, {-c, c, -5}, {-c, -c, -5}, {c, -c, -5}}},
    };
    for (const Case& k : cases)
    {
        Particles particles(1);
        ParticleRenderContext context;
        context.view = ViewFromZ();
        context.SetupAxes(k.mode, 1.0f);
        const std::vector<ParticleQuadVertex> quad = Quads(context, particles);
        for (int corner = 0; corner < 4; ++corner)
            ExpectCornerNear(quad[size_t(corner)].position, k.q[corner], k.name);
        const float side = Magnitude(quad[1].position - quad[0].position);
        EXPECT_NEAR(side, k.mode == 0 ? 1.0f : 0.70710678f, 1e-5f) << k.name;
    }
}

// A growing rotation turns a billboard clockwise on screen: at 90 degrees the top-left corner is top-right.
TEST(ParticleGeometry, BillboardRotation)
{
    Particles particles(1);
    particles.buffer.rotation[0] = 1.5707964f;
    ParticleRenderContext context;
    context.view = ViewFromZ();
    context.SetupAxes(0, 1.0f);
    const std::vector<ParticleQuadVertex> quad = Quads(context, particles);
    ExpectCornerNear(quad[0].position, Vector3f(0.5f, 0.5f, -5.0f), "rotated q0");
}

// A stretched particle runs from its head back along its velocity for |v| x velocityScale + size x lengthScale;
// at |v|^2 <= 1e-5 it has no direction and collapses to a zero-area quad.
TEST(ParticleGeometry, StretchedQuads)
{
    ParticleRenderContext context;
    context.view = ViewFromZ();
    context.velocityScale = 0.5f;
    context.lengthScale = 2.0f;
    context.SetupAxes(1, 1.0f);
    Particles particles(2);
    particles.buffer.velocity[0] = Vector3f(2.0f, 0.0f, 0.0f);
    particles.buffer.velocity[1] = Vector3f(0.003f, 0.0f, 0.0f);
    const std::vector<ParticleQuadVertex> quads = Quads(context, particles);
    // Head at the centre, tail 2 x 0.5 + 1 x 2 = 3 behind along -x; width 1.
    EXPECT_NEAR(quads[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(quads[1].position.x, -3.0f, 1e-5f);
    EXPECT_NEAR(Magnitude(quads[0].position - quads[3].position), 1.0f, 1e-5f);
    EXPECT_NEAR(QuadArea(&quads[0]), 3.0f, 1e-4f);
    EXPECT_EQ(QuadArea(&quads[4]), 0.0f);
}

// A vertical billboard under a camera looking straight down has no horizontal facing: a zero-area quad.
TEST(ParticleGeometry, VerticalBillboardSeenFromAbove)
{
    ParticleRenderContext context;
    Matrix4x4f view;
    // Looking down -y: the view's third column has no x or z.
    view.SetTR(Vector3f(0.0f, 0.0f, -5.0f), AxisAngleToQuaternion(Vector3f::xAxis, 1.5707964f));
    context.view = view;
    context.SetupAxes(3, 1.0f);
    Particles particles(1);
    const std::vector<ParticleQuadVertex> quad = Quads(context, particles);
    EXPECT_NEAR(QuadArea(quad.data()), 0.0f, 1e-6f);
}

// The size limit: a perspective camera's limit grows with depth, an orthographic one is fixed.
TEST(ParticleGeometry, MaxParticleSize)
{
    ParticleRenderContext perspective;
    perspective.SetMaxSize(0.5f, 100.0f, 50.0f, false);
    EXPECT_FLOAT_EQ(perspective.maxSizeOffset + perspective.maxSizeSlope * -5.0f, 5.0f);
    ParticleRenderContext orthographic;
    orthographic.SetMaxSize(0.5f, 10.0f, 50.0f, true);
    EXPECT_FLOAT_EQ(orthographic.maxSizeOffset + orthographic.maxSizeSlope * -5.0f, 5.0f);

    perspective.view = ViewFromZ();
    perspective.SetupAxes(0, 1.0f);
    Particles particles(1);
    particles.data.sizes[0] = 20.0f;
    const std::vector<ParticleQuadVertex> quad = Quads(perspective, particles);
    EXPECT_NEAR(Magnitude(quad[1].position - quad[0].position), 5.0f, 1e-4f);
}

// Sheet frames: 4 x 4 tiles at sheet place 0.53 give frame 8 (row 2, column 0) blended 0.48 towards frame 9; the
// last frame's next coordinates lie one cell beyond the sheet.
TEST(ParticleGeometry, SheetCoordinates)
{
    ParticleRenderContext context;
    context.view = ViewFromZ();
    context.SetupAxes(0, 1.0f);
    context.SetTiles(4, 4);
    context.sheet = true;
    Particles particles(2);
    particles.sheet[0] = 0.53f;
    particles.sheet[1] = 15.5f / 16.0f;
    particles.data.sheetIndices = particles.sheet.data();
    const std::vector<ParticleQuadVertex> quads = Quads(context, particles);
    const ParticleQuadVertex& q0 = quads[0];
    EXPECT_FLOAT_EQ(q0.uv[0], 0.0f);
    EXPECT_FLOAT_EQ(q0.uv[1], 0.5f);
    EXPECT_FLOAT_EQ(q0.tangent[0], 0.25f);
    EXPECT_FLOAT_EQ(q0.tangent[1], 0.5f);
    EXPECT_NEAR(q0.tangent[2], 0.48f, 1e-5f);
    EXPECT_FLOAT_EQ(quads[2].uv[0], 0.25f);
    EXPECT_FLOAT_EQ(quads[2].uv[1], 0.25f);
    // Frame 15 (the last): its next frame is column 0 of a fifth row below the sheet.
    const ParticleQuadVertex& last = quads[4];
    EXPECT_FLOAT_EQ(last.uv[0], 0.75f);
    EXPECT_FLOAT_EQ(last.uv[1], 0.25f);
    EXPECT_FLOAT_EQ(last.tangent[0], 0.0f);
    EXPECT_FLOAT_EQ(last.tangent[1], 0.0f);
    EXPECT_NEAR(last.tangent[2], 0.5f, 1e-5f);
}

// Normal direction 1 gives every corner the view's +z in world space; 0 gives the corner directions only.
TEST(ParticleGeometry, Normals)
{
    Particles particles(1);
    ParticleRenderContext facing;
    facing.view = ViewFromZ();
    facing.SetupAxes(0, 1.0f);
    const std::vector<ParticleQuadVertex> a = Quads(facing, particles);
    ExpectCornerNear(a[0].normal, Vector3f(0, 0, 1), "facing");
    ParticleRenderContext corners;
    corners.view = ViewFromZ();
    corners.SetupAxes(0, 0.0f);
    const std::vector<ParticleQuadVertex> b = Quads(corners, particles);
    ExpectCornerNear(b[0].normal, Vector3f(-0.70710677f, 0.70710677f, 0), "corner");
}

// Sort keys of each mode, and the resulting order: by distance the third view row x 40000 (farthest first);
// by age youngest or oldest first.
TEST(ParticleGeometry, SortKeysAndOrder)
{
    Particles particles(3);
    const float z[3] = {-2.0f, -8.0f, -5.0f};
    const float age[3] = {0.5f, 0.1f, 0.9f};
    for (uint32_t i = 0; i < 3; ++i)
    {
        particles.buffer.position[i] = Vector3f(0.0f, 0.0f, z[i]);
        particles.buffer.startLifetime[i] = 1.0f;
        particles.buffer.lifetime[i] = 1.0f - age[i];
        particles.buffer.randomSeed[i] = 100 + i;
    }
    ParticleSortKey keys[3];
    ComputeParticleSortKeys(keys, Matrix4x4f::identity, particles.buffer, 1);
    EXPECT_EQ(keys[0].key, -80000);
    EXPECT_EQ(keys[1].key, -320000);
    ComputeParticleSortKeys(keys, Matrix4x4f::identity, particles.buffer, 2);
    EXPECT_NEAR(keys[2].key, 36000, 1);
    ComputeParticleSortKeys(keys, Matrix4x4f::identity, particles.buffer, 3);
    EXPECT_NEAR(keys[2].key, -36000, 1);

    struct Case
    {
        int mode;
        uint32_t seeds[3];
    };
    const Case cases[] = {{1, {101, 102, 100}}, {2, {101, 100, 102}}, {3, {102, 100, 101}}};
    for (const Case& c : cases)
    {
        Particles sorted(3);
        for (uint32_t i = 0; i < 3; ++i)
        {
            sorted.buffer.position[i] = particles.buffer.position[i];
            sorted.buffer.lifetime[i] = particles.buffer.lifetime[i];
            sorted.buffer.startLifetime[i] = 1.0f;
            sorted.buffer.randomSeed[i] = particles.buffer.randomSeed[i];
            sorted.sizes[i] = float(i);
        }
        SortParticles(Matrix4x4f::identity, sorted.buffer, c.mode, &sorted.data);
        for (uint32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(sorted.buffer.randomSeed[i], c.seeds[i]) << "mode " << c.mode << " at " << i;
            // Render data follows its particle.
            EXPECT_EQ(sorted.sizes[i], float(c.seeds[i] - 100)) << "mode " << c.mode << " at " << i;
        }
    }
}

// Above the 248 keys kept on the stack the sort takes temporary memory and still permutes every array.
TEST(ParticleGeometry, SortManyParticles)
{
    const uint32_t n = 1000;
    Particles particles(n);
    for (uint32_t i = 0; i < n; ++i)
        particles.buffer.position[i] = Vector3f(0.0f, 0.0f, -float((i * 7919u) % n));
    SortParticles(Matrix4x4f::identity, particles.buffer, 1, nullptr);
    for (uint32_t i = 1; i < n; ++i)
        ASSERT_LE(particles.buffer.position[i - 1].z, particles.buffer.position[i].z) << i;
}
} // namespace
