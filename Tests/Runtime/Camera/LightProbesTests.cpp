#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// The inner-cell matrix (column by column) that turns the offset from p3 into the weights of p0, p1, p2.
void InnerCellMatrix(const Vector3f p[4], float m[12])
{
    const Vector3f a = p[0] - p[3], b = p[1] - p[3], c = p[2] - p[3];
    // Rows of the inverse of the matrix with columns a, b, c.
    const Vector3f r0 = Cross(b, c), r1 = Cross(c, a), r2 = Cross(a, b);
    const float det = Dot(a, r0);
    const Vector3f rows[3] = {r0 / det, r1 / det, r2 / det};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[col * 3 + row] = rows[row][col];
    m[9] = m[10] = m[11] = 0.0f;
}

LightProbeCell InnerCell(const std::vector<Vector3f>& positions, int i0, int i1, int i2, int i3)
{
    LightProbeCell cell;
    const int idx[4] = {i0, i1, i2, i3};
    Vector3f p[4];
    for (int k = 0; k < 4; ++k)
    {
        cell.indices[k] = idx[k];
        p[k] = positions[size_t(idx[k])];
    }
    InnerCellMatrix(p, cell.matrix);
    return cell;
}

// Probe k's coefficients: every float of probe k is k + 1, so a blend shows its weights directly.
std::vector<float> NumberedCoefficients(int probes)
{
    std::vector<float> c;
    for (int k = 0; k < probes; ++k)
        c.insert(c.end(), kLightProbeCoefficientCount, float(k + 1));
    return c;
}

// A unit tetrahedron over the floor triangle (0,0,0), (0,0,1), (1,0,0) with its apex at (0,1,0), and the open
// prism below the floor as its outer cell; the hull normals point straight down, so the extruded triangle at t
// lies in the plane y = -t. The outer cell is quadratic with p = 0, q = 1, r = y: t = -y.
class LightProbesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<LightProbes, LightmapSettings>();
        probes = CreateObjectFromCode<LightProbes>();
    }
    void TearDown() override { DestroyObjectNow(probes); }

    void MakeTetrahedronWithFloor()
    {
        const std::vector<Vector3f> positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
        const std::vector<Vector3f> normals(4, Vector3f(0, -1, 0));
        LightProbeCell inner = InnerCell(positions, 0, 1, 2, 3);
        inner.neighbours[3] = 1;
        LightProbeCell floor;
        floor.indices[0] = 0, floor.indices[1] = 1, floor.indices[2] = 2, floor.indices[3] = -2;
        floor.neighbours[3] = 0;
        floor.matrix[10] = 1.0f; // q = 1
        floor.matrix[5] = 1.0f;  // r = y
        ASSERT_TRUE(probes->SetData(positions, normals, NumberedCoefficients(4), {inner, floor}));
    }

    LightProbes* probes = nullptr;
};

float Sum(const float w[4])
{
    return w[0] + w[1] + w[2] + w[3];
}

// A renderer that moved a little inside its cached cell is found there at once; one outside the cloud is found
// in the outer cell below, whose three weights sum to 1; the blends follow the weights.
TEST_F(LightProbesTest, InterpolationFindsTheCellAndBlendsItsProbes)
{
    MakeTetrahedronWithFloor();
    struct Case
    {
        const char* name;
        Vector3f position;
        int startCell;
        int expectedCell;
        int expectedSteps;
    };
    const Case cases[] = {
        {"inside, from the cached cell", {0.2f, 0.2f, 0.2f}, 0, 0, 0},
        {"below the floor, from the inner cell", {0.25f, -2.0f, 0.25f}, 0, 1, 1},
        {"below the floor, from the outer cell", {0.25f, -0.5f, 0.5f}, 1, 1, 0},
        {"above the floor, from the outer cell", {0.1f, 0.1f, 0.1f}, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int cell = c.startCell, steps = -1;
        float w[4];
        FindLightProbeCell(*probes, c.position, cell, w, steps);
        EXPECT_EQ(cell, c.expectedCell);
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_NEAR(Sum(w), 1.0f, 1e-5f);
        for (float weight : w)
            EXPECT_GE(weight, -1e-6f);
        if (cell == 1)
        {
            EXPECT_EQ(w[3], 0.0f);
        }

        TestRenderer renderer(AABB(c.position, Vector3f(0.1f, 0.1f, 0.1f)), 0);
        renderer.SetLightProbeCellIndex(c.startCell);
        float sh[kLightProbeCoefficientCount];
        int passed = -1;
        InterpolateLightProbes(*probes, c.position, &renderer, sh, passed, w);
        EXPECT_EQ(passed, c.expectedCell);
        EXPECT_EQ(renderer.GetLightProbeCellIndex(), c.expectedCell);
        const float expected = w[0] * 1 + w[1] * 2 + w[2] * 3 + (cell == 0 ? w[3] * 4 : 0.0f);
        for (float value : sh)
            EXPECT_NEAR(value, expected, 1e-5f);
    }
}

// The inner weights are the barycentric coordinates; the outer weights are those of the triangle extruded to the
// position's height.
TEST_F(LightProbesTest, CellWeights)
{
    MakeTetrahedronWithFloor();
    float w[4];
    GetCellWeights(*probes, Vector3f(0.25f, 0.25f, 0.25f), 0, w);
    EXPECT_NEAR(w[0], 0.25f, 1e-6f);
    EXPECT_NEAR(w[1], 0.25f, 1e-6f);
    EXPECT_NEAR(w[2], 0.25f, 1e-6f);
    EXPECT_NEAR(w[3], 0.25f, 1e-6f);

    float t = 0.0f;
    GetOuterCellWeights(*probes, Vector3f(0.5f, -3.0f, 0.25f), 1, t, w);
    EXPECT_FLOAT_EQ(t, 3.0f);
    EXPECT_NEAR(w[0], 0.25f, 1e-6f);
    EXPECT_NEAR(w[1], 0.25f, 1e-6f);
    EXPECT_NEAR(w[2], 0.5f, 1e-6f);
    EXPECT_EQ(w[3], 0.0f);

    // On the inner side of the hull face the outer cell sends the walk back across it.
    GetOuterCellWeights(*probes, Vector3f(0.2f, 0.3f, 0.2f), 1, t, w);
    EXPECT_EQ(w[3], -1.0f);
    EXPECT_EQ(w[0] + w[1] + w[2], 0.0f);
}

// The extrusion parameter of outer cells, from the position's polynomial coefficients (p, q, r).
TEST_F(LightProbesTest, ExtrusionParameterOfOuterCells)
{
    struct Case
    {
        const char* name;
        int fourthIndex;
        float p, q, r;
        float t;
    };
    const Case cases[] = {
        {"quadratic, linear term only", -2, 0.0f, 2.0f, -3.0f, 1.5f},
        {"quadratic, no terms", -2, 0.0f, 0.0f, 5.0f, 0.0f},
        {"quadratic, two roots", -3, 1.0f, -3.0f, 2.0f, 2.0f},
        {"quadratic, no real root", -2, 1.0f, 0.0f, 1.0f, 0.0f},
        {"cubic, one real root", -1, 0.0f, 1.0f, -2.0f, 1.0f},
        {"cubic, three real roots", -1, 0.0f, -3.0f, 0.0f, std::sqrt(3.0f)},
        {"cubic, negative root", -1, 0.0f, 0.0f, 8.0f, -2.0f},
        // Q = 0 with R < 0: the first cube root is 0.
        {"cubic, vanishing first cube root", -1, 3.0f, 3.0f, 9.0f, -1.0f - std::cbrt(8.0f)},
    };
    const std::vector<Vector3f> positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LightProbeCell cell;
        cell.indices[0] = 0, cell.indices[1] = 1, cell.indices[2] = 2, cell.indices[3] = c.fourthIndex;
        // Constant coefficients: the position does not change them.
        cell.matrix[9] = c.p, cell.matrix[10] = c.q, cell.matrix[11] = c.r;
        ASSERT_TRUE(probes->SetData(positions, std::vector<Vector3f>(3, Vector3f(0, -1, 0)), NumberedCoefficients(3),
                                    {cell}));
        float t = -99.0f, w[4];
        GetOuterCellWeights(*probes, Vector3f(0.2f, -1.0f, 0.2f), 0, t, w);
        EXPECT_NEAR(t, c.t, 1e-5f);
    }
}

// A set without cells leaves the SH zero and reports no cell.
TEST_F(LightProbesTest, NoCellsLeaveTheSHZero)
{
    ASSERT_TRUE(probes->SetData({{0, 0, 0}}, {{0, 1, 0}}, NumberedCoefficients(1), {}));
    float sh[kLightProbeCoefficientCount];
    std::fill(sh, sh + kLightProbeCoefficientCount, 7.0f);
    float w[4] = {1, 1, 1, 1};
    int cell = 0;
    InterpolateLightProbes(*probes, Vector3f(0, 0, 0), nullptr, sh, cell, w);
    EXPECT_EQ(cell, -1);
    for (float value : sh)
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Sum(w), 0.0f);
}

// Walks that cannot end in a containing cell: two cells pointing at each other stop after two steps in the
// first, keeping its partly negative weights; a ring of three ends on the step bound with the weights of the
// cell it ended in; a face without neighbour leaves the cloud (no cell, SH zero) instead of reading past the
// cells.
TEST_F(LightProbesTest, WalksThatFindNoContainingCell)
{
    const std::vector<Vector3f> positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 0, 0}};
    const Vector3f far(10, 10, 10);
    float w[4], expected[4], sh[kLightProbeCoefficientCount];
    int steps = 0;

    {
        SCOPED_TRACE("two cells");
        LightProbeCell a = InnerCell(positions, 0, 1, 2, 3), b = InnerCell(positions, 1, 2, 3, 4);
        std::fill(a.neighbours, a.neighbours + 4, 1);
        std::fill(b.neighbours, b.neighbours + 4, 0);
        ASSERT_TRUE(probes->SetData(positions, std::vector<Vector3f>(6), NumberedCoefficients(6), {a, b}));
        int cell = 0;
        FindLightProbeCell(*probes, far, cell, w, steps);
        EXPECT_EQ(cell, 0);
        EXPECT_EQ(steps, 2);
        GetCellWeights(*probes, far, 0, expected);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(w[i], expected[i]);
        EXPECT_LT(std::min({w[0], w[1], w[2], w[3]}), 0.0f);
        cell = 0;
        InterpolateLightProbes(*probes, far, nullptr, sh, cell, w);
        EXPECT_NEAR(sh[0], w[0] * 1 + w[1] * 2 + w[2] * 3 + w[3] * 4, 1e-4f);
    }
    {
        SCOPED_TRACE("ring of three");
        LightProbeCell a = InnerCell(positions, 0, 1, 2, 3), b = InnerCell(positions, 1, 2, 3, 4),
                       c = InnerCell(positions, 2, 3, 4, 5);
        std::fill(a.neighbours, a.neighbours + 4, 1);
        std::fill(b.neighbours, b.neighbours + 4, 2);
        std::fill(c.neighbours, c.neighbours + 4, 0);
        ASSERT_TRUE(probes->SetData(positions, std::vector<Vector3f>(6), NumberedCoefficients(6), {a, b, c}));
        int cell = 0;
        FindLightProbeCell(*probes, far, cell, w, steps);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(cell, 0);
        GetCellWeights(*probes, far, cell, expected);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(w[i], expected[i]);
    }
    {
        SCOPED_TRACE("open face");
        ASSERT_TRUE(probes->SetData(positions, std::vector<Vector3f>(6), NumberedCoefficients(6),
                                    {InnerCell(positions, 0, 1, 2, 3)}));
        TestRenderer renderer(AABB(far, Vector3f(1, 1, 1)), 0);
        renderer.SetLightProbeCellIndex(0);
        int cell = -1;
        InterpolateLightProbes(*probes, far, &renderer, sh, cell, w);
        EXPECT_EQ(cell, -1);
        EXPECT_EQ(renderer.GetLightProbeCellIndex(), 0);
        for (float value : sh)
            EXPECT_EQ(value, 0.0f);
    }
}

// A set whose arrays disagree, or whose cells name probes it does not have, is refused whole with a message.
TEST_F(LightProbesTest, InconsistentSetsAreRefused)
{
    const std::vector<Vector3f> positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    struct Case
    {
        const char* name;
        size_t normals;
        size_t coefficients;
        int badIndex;
    };
    const Case cases[] = {
        {"missing hull normal", 3, 4 * 27, 3},
        {"short coefficients", 4, 4 * 27 - 1, 3},
        {"cell names probe 4 of 4", 4, 4 * 27, 4},
        {"cell names a negative probe", 4, 4 * 27, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        LightProbeCell cell;
        cell.indices[0] = 0, cell.indices[1] = 1, cell.indices[2] = c.badIndex, cell.indices[3] = 3;
        EXPECT_FALSE(probes->SetData(positions, std::vector<Vector3f>(c.normals),
                                     std::vector<float>(c.coefficients, 1.0f), {cell}));
        EXPECT_EQ(probes->GetCellCount(), 0);
        EXPECT_EQ(probes->GetProbeCount(), 0);
        EXPECT_TRUE(log.ContainsPart("are inconsistent"));
    }
}

// The probe set is reached through the scene's lightmap settings; without them, or with a reference to nothing,
// there is none.
TEST_F(LightProbesTest, ReachedThroughTheLightmapSettings)
{
    EXPECT_EQ(GetLightProbes(), nullptr);
    LightmapSettings* settings = CreateObjectFromCode<LightmapSettings>();
    SetManagerInSlot(kLightmapSettingsSlot, settings);
    EXPECT_EQ(GetLightProbes(), nullptr);
    settings->m_LightProbes = PPtr<LightProbesReferenceClass>::FromInstanceID(probes->GetInstanceID());
    EXPECT_EQ(GetLightProbes(), probes);
    SetManagerInSlot(kLightmapSettingsSlot, nullptr);
    DestroyObjectNow(settings);
}
} // namespace
