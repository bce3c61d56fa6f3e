#include "Game/Splines/SplineShaper.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <cmath>

// Splines shaped by the superformula: a circle from the reset values, the angle range and its sampling,
// welding, reuse of control points, curves over the range, and degenerate parameters.

namespace SplineShaperTestsLocal
{
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::SplineShaper;
using OrrinEngine::Vector3;

class SplineShaperTest : public SplineSceneTest
{
protected:
    SplineShaper* Shaper(int existingPoints = 0)
    {
        std::vector<Vector3> points;
        for (int i = 0; i < existingPoints; ++i)
            points.push_back(Vector3(float(i), 0, 0));
        m_Spline = MakeSpline(points, BendyInterpolation::CatmulRom);
        SplineShaper* shaper = m_Spline->get_gameObject()->AddComponent<SplineShaper>().Get();
        shaper->Reset();
        shaper->AutoRefresh = false;
        return shaper;
    }
    Vector3 Point(int32_t i) { return m_Spline->get_ControlPoints()->get_Item(i)->get_transform()->get_localPosition(); }
    static float Degrees(Vector3 p) { return std::atan2(p.y, p.x) * 57.29578f; }
    BendySpline* m_Spline = nullptr;
};

TEST_F(SplineShaperTest, ResetValuesShapeACircle)
{
    SplineShaper* shaper = Shaper(30);
    shaper->RefreshImmediately();
    Step();
    ASSERT_EQ(m_Spline->get_ControlPointCount(), 20);
    for (int32_t i = 0; i < 20; ++i)
    {
        EXPECT_NEAR(Point(i).get_magnitude(), 5.0f, 1e-4f) << i;
        EXPECT_NEAR(Degrees(Point(i)), i < 10 ? 18.0f * float(i) : 18.0f * float(i) - 360.0f, 1e-3f) << i;
    }
}

TEST_F(SplineShaperTest, SamplingOfTheAngleRange)
{
    struct Case
    {
        float range;
        int resolution;
        float weld;
        float radius;
        int points;
        float lastDegrees;
    };
    const Case cases[] = {
        // Half a turn in ten steps: the end angle itself is not sampled.
        {0.5f, 10, 0.1f, 5.0f, 10, 162.0f},
        // The accumulated angle stays below a full turn, so a tenth sample lands on the first.
        {1.0f, 9, 0.1f, 5.0f, 10, 360.0f},
        // Raised to two samples.
        {1.0f, 1, 0.1f, 5.0f, 2, 180.0f},
        // Samples closer than the weld distance keep the first.
        {1.0f, 20, 0.1f, 0.01f, 1, 0.0f},
        // No range: every control point goes.
        {0.0f, 20, 0.1f, 5.0f, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SplineShaper* shaper = Shaper(3);
        shaper->Range = c.range;
        shaper->Resolution = c.resolution;
        shaper->WeldThreshold = c.weld;
        shaper->Radius = c.radius;
        shaper->RefreshImmediately();
        Step();
        ASSERT_EQ(m_Spline->get_ControlPointCount(), c.points) << c.range << " " << c.resolution;
        if (c.points > 1)
        {
            EXPECT_NEAR(std::fmod(Degrees(Point(c.points - 1)) + 360.0f, 360.0f), c.lastDegrees, 1e-2f)
                << c.range << " " << c.resolution;
        }
    }
}

TEST_F(SplineShaperTest, CurvesOverTheRange)
{
    SplineShaper* shaper = Shaper();
    shaper->RadiusModifier = Game::ModifierMode::Relative;
    shaper->RadiusModifierCurve = OrrinEngine::AnimationCurve::Linear(0, 0, 1, 1);
    shaper->ZModifier = Game::ModifierMode::Absolute;
    shaper->ZModifierCurve = OrrinEngine::AnimationCurve::Linear(0, 0, 1, 2);
    shaper->Resolution = 10;
    shaper->WeldThreshold = 0.0f;
    shaper->RefreshImmediately();
    ASSERT_EQ(m_Spline->get_ControlPointCount(), 10);
    for (int32_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(Vector3(Point(i).x, Point(i).y, 0).get_magnitude(), 0.5f * float(i), 1e-4f) << i;
        EXPECT_NEAR(Point(i).z, 0.2f * float(i), 1e-4f) << i;
    }
}

// Samples that are not finite are skipped; with fewer than two finite ones the spline stays as it was.
TEST_F(SplineShaperTest, DegenerateParametersSkipSamplesThatAreNotFinite)
{
    SplineShaper* shaper = Shaper(3);
    shaper->a = 0.0f;
    shaper->b = 0.0f;
    shaper->RefreshImmediately();
    ASSERT_EQ(m_Spline->get_ControlPointCount(), 3);
    EXPECT_EQ(Point(2), Vector3(2, 0, 0));

    // b = 0 with a negative sine exponent: only the sample at angle 0 divides 0 by 0; the rest form the circle.
    shaper->a = 1.0f;
    shaper->m = 4.0f;
    shaper->n2 = 0.0f;
    shaper->n3 = -1.0f;
    shaper->RefreshImmediately();
    Step();
    ASSERT_EQ(m_Spline->get_ControlPointCount(), 19);
    EXPECT_NEAR(Degrees(Point(0)), 18.0f, 1e-3f);
    for (int32_t i = 0; i < 19; ++i)
        EXPECT_NEAR(Point(i).get_magnitude(), 5.0f, 1e-4f) << i;
}

TEST_F(SplineShaperTest, PresetsCarryTheShape)
{
    SplineShaper* shaper = Shaper();
    shaper->m = 3.0f;
    shaper->Radius = 2.0f;
    shaper->WeldThreshold = 0.5f;
    Game::BendyShaperDefinition* preset = Game::BendyShaperDefinition::Create(shaper);
    EXPECT_EQ(preset->RadiusModifierCurve, shaper->RadiusModifierCurve);
    SplineShaper* other = Shaper();
    preset->LoadInto(other, false);
    EXPECT_EQ(other->m, 3.0f);
    EXPECT_EQ(other->Radius, 5.0f);
    preset->LoadInto(other, true);
    EXPECT_EQ(other->Radius, 2.0f);
    EXPECT_EQ(other->WeldThreshold, 0.1f);

    SplineShaper* made = SplineShaper::Create();
    EXPECT_FALSE(made->get_Spline()->ShowOrientation);
    EXPECT_EQ(made->Resolution, 10);
    OrrinEngine::Object::DestroyImmediate(made->get_gameObject().Get());
}

}
