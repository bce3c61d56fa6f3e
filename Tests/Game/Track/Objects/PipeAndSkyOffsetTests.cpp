#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/RunFlow/GrumMotion.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/GizmoCapture.h"

// Objects on the half-pipe sit on the hero's own pipe profile and lean with its wall, whichever kind of record
// places them; sky coins and sky arcs hang at the hero's sky-coin height, not the pickups' floor height, and the
// sky arc is pooled over the stretch the boost flies. A flat offset where the pipe is asked for, or a sky coin at
// floor height, would put the coins where the hero never passes.

namespace
{
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

class PipeAndSkyOffsetTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        // A bowl: flat in the middle, rising to its lips either way.
        auto* keys = ScriptRuntime::ArrayOf<OrrinEngine::Keyframe>::New(3);
        (*keys)[0] = OrrinEngine::Keyframe(-1.0f, 1.0f, 0.0f, 0.0f);
        (*keys)[1] = OrrinEngine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f);
        (*keys)[2] = OrrinEngine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f);
        m_Hero->m_Pipefloor = ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys);
        m_Hero->m_PipeTiltMax = 0.9f;
        m_Hero->m_PipeWidth = 4.0f;
        m_Hero->m_PipeHeight = 3.0f;
    }

    Vector3 Pipe(float tilt)
    {
        Vector3 position;
        Quaternion rotation;
        Game::PipeCurve(*m_Hero, tilt, position, rotation);
        return position;
    }
};

float Distance(Vector3 a, Vector3 b)
{
    return (a - b).get_magnitude();
}
} // namespace

// The point is the pipe's at the clamped tilt; its right axis runs along the pipe wall towards the next sample,
// which steps inwards at the limit so the pair never collapses onto one point.
TEST_F(PipeAndSkyOffsetTest, PipeOffsetFollowsTheHerosProfileAndClampsToItsLimit)
{
    struct Case
    {
        float x;
        float point;
        float from;
        float to;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.1f},   {0.5f, 0.5f, 0.5f, 0.6f},    {-0.6f, -0.6f, -0.6f, -0.5f},
        {0.85f, 0.85f, 0.75f, 0.85f}, {3.0f, 0.9f, 0.8f, 0.9f}, {-3.0f, -0.9f, -0.9f, -0.8f},
    };
    for (const Case& c : cases)
    {
        Vector3 offset;
        Quaternion rotation;
        Game::TrackObjectData::GetPipeOffset(c.x, offset, rotation);
        EXPECT_NEAR(Distance(offset, Pipe(c.point)), 0.0f, 1e-4f) << c.x;
        const Vector3 along = (Pipe(c.to) - Pipe(c.from)).get_normalized();
        EXPECT_NEAR(Distance(rotation * Vector3::get_right(), along), 0.0f, 1e-3f) << c.x;
        EXPECT_NEAR((rotation * Vector3::get_forward()).z, 1.0f, 1e-4f) << c.x;
    }
}

// Each kind lifts its height along the tilted wall and turns by its own rotation inside the tilt; without the
// pipe the same record is offset flat.
TEST_F(PipeAndSkyOffsetTest, EveryKindPlacesItsPointOnThePipeWhenAsked)
{
    auto* plain = Add<Game::TrackObjectData>("Plain");
    auto* path = Add<Game::PickupPathData>("Path");
    auto* walker = Add<Game::LaneWalkerDataV2>("Walker");
    auto* popper = Add<Game::SidePopperData>("Popper");
    popper->direction = Vector3::get_forward();
    const float lift = m_Pickups->m_PickupYOffset;
    Game::TrackObjectData* records[] = {plain, path, walker, popper};
    for (Game::TrackObjectData* record : records)
    {
        record->_splineOffsetPos = OrrinEngine::Vector2(0.6f, 1.0f);
        record->_splineOffsetRot = Vector3(0.0f, 90.0f, 0.0f);
        record->_usePipeBend = true;
    }
    Vector3 pipe;
    Quaternion tilt;
    Game::TrackObjectData::GetPipeOffset(0.6f, pipe, tilt);
    const Quaternion turned = tilt * Quaternion::Euler(0.0f, 90.0f, 0.0f);

    struct Result
    {
        const char* kind;
        Vector3 position;
        Quaternion rotation;
        float height;
    };
    Result results[4] = {{"record", {}, {}, 1.0f},
                         {"path", {}, {}, 1.0f + lift},
                         {"walker", {}, {}, 1.0f},
                         {"popper", {}, {}, 1.0f}};
    plain->GetTotalSplineOffset(results[0].position, results[0].rotation);
    path->GetPickupSplineOffset(0.0f, results[1].position, results[1].rotation);
    walker->GetLaneWalkerTotalSplineOffset(walker->startDistance, results[2].position, results[2].rotation);
    popper->GetSidePopperOffsetFor(Vector3(), results[3].position, results[3].rotation);
    for (const Result& r : results)
    {
        const Vector3 expected = pipe + tilt * Vector3(0.0f, r.height, 0.0f);
        EXPECT_NEAR(Distance(r.position, expected), 0.0f, 1e-4f) << r.kind;
        EXPECT_NEAR(Quaternion::Angle(r.rotation, turned), 0.0f, 0.05f) << r.kind;
    }

    plain->_usePipeBend = false;
    Vector3 flat;
    Quaternion straight;
    plain->GetTotalSplineOffset(flat, straight);
    EXPECT_NEAR(Distance(flat, Vector3(0.6f, 1.0f, 0.0f)), 0.0f, 1e-6f);
}

// A walker on the pipe takes its tilt and its lift from its curves at its distance from the meeting point, the
// record's offsets added: straight lines from (0, 0.2) at its start to (0.8, 0.6) at the meeting point, over a
// walk of 10. Read at the walked distance itself, the walker would stand on the wall before it set out.
TEST_F(PipeAndSkyOffsetTest, AWalkersCurvesCarryItAcrossAndUpThePipeWall)
{
    auto* walker = Add<Game::LaneWalkerDataV2>("Walker");
    walker->startDistance = 10.0f;
    walker->_usePipeBend = true;
    walker->_splineOffsetPos = OrrinEngine::Vector2(0.1f, 0.5f);
    const auto line = [](float from, float to)
    {
        auto* keys = ScriptRuntime::ArrayOf<OrrinEngine::Keyframe>::New(2);
        (*keys)[0] = OrrinEngine::Keyframe(-10.0f, from, (to - from) / 10.0f, (to - from) / 10.0f);
        (*keys)[1] = OrrinEngine::Keyframe(0.0f, to, (to - from) / 10.0f, (to - from) / 10.0f);
        return ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys);
    };
    walker->splineOffsetCurveX = line(0.0f, 0.8f);
    walker->splineOffsetCurveY = line(0.2f, 0.6f);
    for (const float walked : {0.0f, 5.0f, 10.0f})
    {
        const float share = walked / 10.0f;
        Vector3 pipe;
        Quaternion tilt;
        Game::TrackObjectData::GetPipeOffset(0.1f + 0.8f * share, pipe, tilt);
        Vector3 position;
        Quaternion rotation;
        walker->GetLaneWalkerTotalSplineOffset(walked, position, rotation);
        EXPECT_NEAR(Distance(position, pipe + tilt * Vector3(0.0f, 0.5f + 0.2f + 0.4f * share, 0.0f)), 0.0f, 1e-3f)
            << walked;
        EXPECT_NEAR(Quaternion::Angle(rotation, tilt), 0.0f, 0.05f) << walked;
    }
}

// Sky rows and sky arcs take the hero's sky-coin height, floor rows and arcs the pickups' height; the sky arc's
// pooling stretch is the boost's speed times the sky jump's length in time, split about its origin.
TEST_F(PipeAndSkyOffsetTest, SkyCoinsHangAtTheSkyHeightAndTheSkyArcPoolsOverTheBoost)
{
    PlaceHero(1);
    m_Hero->m_SkyCoins_Height = 12.0f;
    m_Hero->m_RocketBoostSpeed = 25.0f;
    m_Hero->m_SkyCoinsJumpDuration = 3.0f;
    auto* path = Add<Game::PickupPathData>("Row");
    Vector3 position;
    Quaternion rotation;
    path->GetPickupSplineOffset(0.0f, position, rotation);
    EXPECT_FLOAT_EQ(position.y, m_Pickups->m_PickupYOffset);
    path->skyPickup = true;
    path->GetPickupSplineOffset(0.0f, position, rotation);
    EXPECT_FLOAT_EQ(position.y, 12.0f);

    auto* arc = Add<Game::JumpPathData>("Arc");
    arc->origin = 0.25f;
    EXPECT_FLOAT_EQ(arc->get_poolingRangeMin(), -0.25f * Game::JumpPathData::kMaxStandardJumpLength);
    arc->_jumpType = Game::eJumpType::SkyJump;
    EXPECT_FLOAT_EQ(arc->get_poolingRangeMin(), -0.25f * 75.0f);
    EXPECT_FLOAT_EQ(arc->get_poolingRangeMax(), 0.75f * 75.0f);
    auto* positions = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>();
    auto* rotations = ScriptRuntime::New<System::Collections::Generic::List<Quaternion>>();
    arc->CalcLocalJumpPositions(positions, rotations, m_Hero->m_RocketBoostSpeed);
    ASSERT_GT(positions->get_Count(), 0);
    EXPECT_GE(positions->get_Item(0).y, 12.0f - 1e-3f);
}

// A layer asked for its pipe bend draws the hero's half-pipe cross-section with its gizmos: 30 segments over his
// whole tilt range, each end on the profile, and a short line up the wall from each segment's middle.
TEST_F(PipeAndSkyOffsetTest, ALayersPipeBendDrawsTheHerosCrossSection)
{
    using OrrinEngine::GizmoCapture;
    auto* layer = Add<Game::TrackLayer>("Layer");
    layer->_refTrack = MakeReference("Straight");
    const auto drawn = [&] {
        GizmoCapture::Begin();
        layer->DrawGizmos(true);
        GizmoCapture::End();
        return GizmoCapture::get_count();
    };
    const int32_t plain = drawn();
    layer->showPipeBend = true;
    ASSERT_EQ(drawn(), plain + 60);
    for (int32_t h = 0; h < 30; ++h)
    {
        const OrrinEngine::GizmoLine section = GizmoCapture::GetLine(plain + 2 * h);
        const OrrinEngine::GizmoLine up = GizmoCapture::GetLine(plain + 2 * h + 1);
        EXPECT_NEAR(Distance(section.from, Pipe(1.8f * float(h) / 30.0f - 0.9f)), 0.0f, 1e-4f) << h;
        EXPECT_NEAR(Distance(section.to, Pipe(1.8f * float(h + 1) / 30.0f - 0.9f)), 0.0f, 1e-4f) << h;
        EXPECT_NEAR(Distance(up.from, (section.from + section.to) * 0.5f), 0.0f, 1e-4f) << h;
        EXPECT_GT(Distance(up.to, up.from), 0.0f) << h;
        EXPECT_EQ(section.color.r, 1.0f);
        EXPECT_EQ(section.color.g, 0.0f);
    }
}
