#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendyBakedLine.h"
#include "Game/Splines/BendyConnection.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <cstring>

// Baked curves: the sample table and its lookups, clamping, the ghost points that continue a connected or
// closed source, nearest points, the factory's choice of a line, and sources too small to form a segment.

namespace BendyBakedSplineTestsLocal
{
using Game::BendyBaked;
using Game::BendyBakedFactory;
using Game::BendyBakedLine;
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::HeadingMode;
using Game::IBendyBaked;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using Vector3Array = ScriptRuntime::ArrayOf<Vector3>;

class BendyBakedSplineTest : public SplineSceneTest
{
protected:
    static Vector3Array* Points(std::initializer_list<Vector3> points)
    {
        Vector3Array* array = Vector3Array::New(int32_t(points.size()));
        int32_t i = 0;
        for (const Vector3& p : points)
            (*array)[i++] = p;
        return array;
    }
    static BendyBaked* Baked(std::initializer_list<Vector3> points, int32_t granularity)
    {
        return ScriptRuntime::New<BendyBaked>(Points(points), nullptr, granularity);
    }
};

TEST_F(BendyBakedSplineTest, SampleTableAndClamping)
{
    BendyBaked* baked = Baked({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 4, 0)}, 4);
    EXPECT_EQ(baked->get_Count(), 2);
    EXPECT_EQ(baked->StepSize, 0.125f);
    ASSERT_EQ(baked->Approximation->get_Length(), 9);
    for (int32_t i = 0; i < 9; ++i)
        ExpectVector((*baked->Approximation)[i], baked->Interpolate(0.125f * float(i)), 1e-6f);
    EXPECT_EQ((*baked->ApproximationDistances)[0], 0.0f);
    EXPECT_FLOAT_EQ((*baked->ApproximationDistances)[8], baked->get_Length());

    struct Case
    {
        float tf;
        Vector3 point;
        float distance;
    };
    const float length = baked->get_Length();
    for (const Case& c : {Case{-1, Vector3(0, 0, 0), 0}, Case{0, Vector3(0, 0, 0), 0}, Case{1, Vector3(4, 4, 0), length},
                          Case{2, Vector3(4, 4, 0), length}})
    {
        ExpectVector(baked->Interpolate(c.tf), c.point);
        ExpectVector(baked->InterpolateFast(c.tf), c.point);
        EXPECT_FLOAT_EQ(baked->TFToDistance(c.tf), c.distance) << c.tf;
    }
    float localF = -1.0f;
    EXPECT_EQ(baked->TFToSegment(1.0f, localF), 1);
    EXPECT_EQ(localF, 1.0f);
    for (float distance : {0.0f, -2.0f})
        EXPECT_EQ(baked->DistanceToTF(distance), 0.0f);
    for (float distance : {length, length + 3})
        EXPECT_EQ(baked->DistanceToTF(distance), 1.0f);
    EXPECT_NEAR(baked->DistanceToTF((*baked->ApproximationDistances)[3]), 0.375f, 1e-6f);
    EXPECT_NEAR(baked->TFToDistance(baked->DistanceToTF(2.5f)), 2.5f, 1e-4f);

    // Beyond either end the nearest point is the end sample.
    EXPECT_EQ(baked->GetNearestPointTFCatmulRom(Vector3(-5, 0, 0)), 0.0f);
    EXPECT_EQ(baked->GetNearestPointTFCatmulRom(Vector3(4, 9, 0)), 1.0f);
}

// Two points and no ghosts: the curve runs straight from A to B, not in proportion to TF.
TEST_F(BendyBakedSplineTest, TwoPointsRunStraightButNotEvenly)
{
    BendyBaked* baked = Baked({Vector3(0, 0, 0), Vector3(8, 0, 0)}, 10);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f})
        ExpectVector(baked->Interpolate(t), Vector3(8 * (0.5f * t + 1.5f * t * t - t * t * t), 0, 0));
    EXPECT_NEAR(baked->get_Length(), 8.0f, 1e-4f);
    EXPECT_NEAR(baked->TFToDistance(baked->DistanceToTF(3.0f)), 3.0f, 1e-4f);
}

TEST_F(BendyBakedSplineTest, GhostPointsContinueConnectedEnds)
{
    struct Case
    {
        HeadingMode firstHeading, lastHeading;
        int previous, next;
    };
    for (const Case& c : {Case{HeadingMode::Sharp, HeadingMode::Sharp, 0, 0}, Case{HeadingMode::Auto, HeadingMode::Sharp, 1, 0},
                          Case{HeadingMode::Sharp, HeadingMode::Auto, 0, 2}, Case{HeadingMode::Left, HeadingMode::Right, 1, 2}})
    {
        BendySpline* kit = MakeSpline({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(4, 1, 0)}, BendyInterpolation::CatmulRom,
                                      false, "Kit");
        BendySpline* before = MakeSpline({Vector3(-4, -1, 0), Vector3(-2, 0, 0), Vector3(0, 0, 0)},
                                         BendyInterpolation::CatmulRom, false, "Before");
        BendySpline* after = MakeSpline({Vector3(4, 1, 0), Vector3(6, 3, 0), Vector3(8, 3, 0)},
                                        BendyInterpolation::CatmulRom, false, "After");
        kit->get_ControlPoints()->get_Item(0)->ConnectTo(before->get_ControlPoints()->get_Item(2));
        kit->get_ControlPoints()->get_Item(0)->get_Connection()->Heading = c.firstHeading;
        kit->get_ControlPoints()->get_Item(2)->ConnectTo(after->get_ControlPoints()->get_Item(0));
        kit->get_ControlPoints()->get_Item(2)->get_Connection()->Heading = c.lastHeading;
        BendyBaked* baked = ScriptRuntime::New<BendyBaked>(kit, 8);
        EXPECT_EQ(baked->prevGhostCPCount, c.previous);
        EXPECT_EQ(baked->nextGhostCPCount, c.next);
        EXPECT_EQ(baked->get_ControlPointCount(), 3);
        EXPECT_EQ(baked->get_Count(), 2);
        ExpectVector(baked->Interpolate(1.0f), Vector3(4, 1, 0));
        if (c.next == 2)
        {
            const Vector3 end = (*baked->Approximation)[16];
            ExpectVector((*baked->ApproximationT)[16], Vector3::Normalize(baked->InterpolateLocal(3, 0.01f) - end));
            // The tangent continues into the next spline instead of turning back.
            EXPECT_GT((*baked->ApproximationT)[16].y, 0.0f);
        }
    }
}

// A closed source wraps: the closing segment is part of the curve and TF 1 is back at the start.
TEST_F(BendyBakedSplineTest, ClosedSourceIncludesTheClosingSegment)
{
    BendySpline* loop = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 4, 0), Vector3(0, 4, 0)},
                                   BendyInterpolation::CatmulRom, true, "Loop");
    BendyBaked* baked = ScriptRuntime::New<BendyBaked>(loop, -1);
    EXPECT_EQ(baked->get_Count(), 4);
    ExpectVector(baked->Interpolate(1.0f), Vector3(0, 0, 0));
    for (float tf : {0.1f, 0.5f, 0.8f, 0.95f})
        ExpectVector(baked->Interpolate(tf), loop->Interpolate(tf), 1e-4f);
    EXPECT_NEAR(baked->get_Length(), loop->get_Length(), 1e-3f);
    // Near the first point the search also visits the closing segment.
    EXPECT_NEAR(baked->GetNearestPointTFCatmulRom(Vector3(-0.2f, 0.5f, 0)), loop->GetNearestPointTF(Vector3(-0.2f, 0.5f, 0)),
                2e-3f);
}

TEST_F(BendyBakedSplineTest, FactoryMakesLinesOfStraightSources)
{
    BendySpline* straight =
        MakeSpline({Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::CatmulRom);
    IBendyBaked* line = BendyBakedFactory::Create(straight, -1);
    EXPECT_TRUE(line->get_IsStraightLine());
    EXPECT_EQ(line->get_Granularity(), 1);
    EXPECT_EQ(line->get_ControlPointCount(), 2);
    EXPECT_EQ(line->get_Count(), 1);
    EXPECT_FLOAT_EQ(line->DistanceToTF(2.5f), 0.25f);
    ExpectVector(line->Interpolate(0.25f), Vector3(2.5f, 0, 0));

    BendyBakedFactory::disableStraightLines = true;
    IBendyBaked* sampled = BendyBakedFactory::Create(straight, -1);
    BendyBakedFactory::disableStraightLines = false;
    EXPECT_FALSE(sampled->get_IsStraightLine());
    EXPECT_EQ(sampled->get_Granularity(), straight->Granularity);
    // Two points always make a line in the point-list form.
    auto* rotations = ScriptRuntime::ArrayOf<Quaternion>::New(2);
    (*rotations)[0] = Quaternion::get_identity();
    (*rotations)[1] = Quaternion::AngleAxis(90, Vector3(0, 1, 0));
    EXPECT_TRUE(BendyBakedFactory::Create(Points({Vector3(), Vector3(0, 0, 5)}), rotations, 10)->get_IsStraightLine());
}

// Too little to form a segment: the lookups answer the table's single zero sample, and a line of no length
// maps every distance to its start.
TEST_F(BendyBakedSplineTest, SourcesWithoutASegment)
{
    for (BendyBaked* baked : {Baked({Vector3(3, 2, 1)}, 10), Baked({}, 10)})
    {
        EXPECT_EQ(baked->get_Count(), 0);
        EXPECT_EQ(baked->Interpolate(0.5f), Vector3());
        EXPECT_EQ(baked->InterpolateFast(0.5f), Vector3());
        EXPECT_EQ(baked->GetTangentFast(0.5f), Vector3());
        EXPECT_EQ(baked->TFToDistance(0.5f), 0.0f);
        EXPECT_EQ(baked->DistanceToTF(1.0f), 0.0f);
        EXPECT_EQ(baked->get_Length(), 0.0f);
        float localF = -1.0f;
        EXPECT_EQ(baked->TFToSegment(0.5f, localF), -1);
    }
    BendyBakedLine* point = ScriptRuntime::New<BendyBakedLine>(nullptr, Vector3(1, 1, 1), Vector3(1, 1, 1),
                                                               Quaternion::get_identity());
    for (float distance : {0.0f, 2.0f})
        EXPECT_EQ(point->DistanceToTF(distance), 0.0f);
    EXPECT_EQ(point->Interpolate(0.7f), Vector3(1, 1, 1));
}

// A copy baked again in its own memory must be the copy a fresh bake gives, bit for bit, after its spline moved;
// a source that changed form gets a new copy rather than the old one bent into the wrong kind.
TEST_F(BendyBakedSplineTest, RebakeInPlaceMatchesAFreshBake)
{
    auto same = [](Vector3Array* a, Vector3Array* b) {
        return a->get_Length() == b->get_Length() &&
               std::memcmp(a->Data(), b->Data(), sizeof(Vector3) * size_t(a->get_Length())) == 0;
    };
    BendySpline* curved = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 2), Vector3(8, 0, 0)},
                                     BendyInterpolation::CatmulRom, false, "Curved");
    auto* old = ScriptRuntime::As<BendyBaked>(BendyBakedFactory::Create(curved, -1)->AsObject());
    ASSERT_NE(old, nullptr);
    Vector3Array* table = old->Approximation;
    curved->get_transform()->set_position(Vector3(5, 1, -3));
    curved->RefreshImmediately();
    auto* fresh = ScriptRuntime::As<BendyBaked>(BendyBakedFactory::Create(curved, -1)->AsObject());
    ASSERT_EQ(BendyBakedFactory::Rebake(old, curved)->AsObject(), old);
    EXPECT_EQ(old->Approximation, table);
    EXPECT_TRUE(same(old->Approximation, fresh->Approximation));
    EXPECT_TRUE(same(old->ApproximationT, fresh->ApproximationT));
    EXPECT_TRUE(same(old->pos, fresh->pos));
    EXPECT_EQ(old->get_Length(), fresh->get_Length());
    EXPECT_TRUE(System::String::Equals(old->get_name(), fresh->get_name()));

    BendySpline* straight = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 6)}, BendyInterpolation::CatmulRom, false,
                                       "Straight");
    IBendyBaked* line = BendyBakedFactory::Create(straight, -1);
    straight->get_transform()->set_position(Vector3(2, 0, 0));
    straight->RefreshImmediately();
    ASSERT_EQ(BendyBakedFactory::Rebake(line, straight), line);
    ExpectVector(line->GetLastControlPointPos(), Vector3(2, 0, 6), 1e-5f);
    // A line asked to hold a curve, and a curve asked to hold a line, are replaced.
    IBendyBaked* curve = BendyBakedFactory::Rebake(line, curved);
    EXPECT_NE(curve, line);
    EXPECT_FALSE(curve->get_IsStraightLine());
    EXPECT_NE(BendyBakedFactory::Rebake(old, straight)->AsObject(), old);

    // The point-list form, from a straight list into a curve's memory of another size and back.
    auto* rotations = ScriptRuntime::ArrayOf<Quaternion>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*rotations)[i] = Quaternion::get_identity();
    Vector3Array* bent = Points({Vector3(0, 0, 0), Vector3(2, 0, 3), Vector3(0, 0, 6)});
    IBendyBaked* fromPoints = BendyBakedFactory::Create(bent, rotations, 5);
    auto* reused = ScriptRuntime::As<BendyBaked>(BendyBakedFactory::Rebake(fromPoints, bent, rotations, 5)->AsObject());
    auto* expected = ScriptRuntime::As<BendyBaked>(BendyBakedFactory::Create(bent, rotations, 5)->AsObject());
    ASSERT_EQ(reused, fromPoints->AsObject());
    EXPECT_TRUE(same(reused->Approximation, expected->Approximation));
    EXPECT_TRUE(BendyBakedFactory::Rebake(fromPoints, Points({Vector3(), Vector3(0, 0, 5)}), nullptr, 5)
                    ->get_IsStraightLine());
}

}
