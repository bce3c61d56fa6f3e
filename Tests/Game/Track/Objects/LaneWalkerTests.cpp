#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/BendyBakedLine.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

// A lane walker meets the hero only if its start, activation and collision scale agree: a wrong sign sends it the
// wrong way, a wrong activation makes it arrive early or late, and a speed of 0 or 1 would place it at infinity.

namespace
{
using Game::LaneWalkerDataV2;
using Game::LaneWalkerTrackViewV2;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

class LaneWalkerTest : public TrackPieceTest
{
protected:
    LaneWalkerDataV2* MakeWalker(float speedFactor, float startDistance, float overrun = 0.0f)
    {
        LaneWalkerDataV2* walker = Add<LaneWalkerDataV2>("Walker");
        walker->speedFactor = speedFactor;
        walker->startDistance = startDistance;
        walker->overrun = overrun;
        return walker;
    }
};
}

// The derived values of the oncoming and the following walker; the pooling range ignores its setters.
TEST_F(LaneWalkerTest, DerivedValues)
{
    const struct
    {
        float a, d, o;
        float direction, startOffset, activatorFromStart, scaleZ, rangeMin, rangeMax, maxDistance;
    } cases[] = {
        {-0.8f, 50, 0, -1, 50, -112.5f, 1.0f / 1.8f, -112.5f, 50, 162.5f},
        {-0.8f, 50, 5, -1, 50, -112.5f, 1.0f / 1.8f, -117.5f, 50, 167.5f},
        {0.5f, 50, 3, 1, -50, -50, 2, -50, 3, 53},
        {2.0f, 50, 0, 1, -50, 25, -1, -50, 0, 50},
    };
    for (const auto& c : cases)
    {
        LaneWalkerDataV2* w = MakeWalker(c.a, c.d, c.o);
        EXPECT_FLOAT_EQ(w->get_speedDirection(), c.direction) << c.a;
        EXPECT_FLOAT_EQ(w->get_startOffset(), c.startOffset) << c.a;
        EXPECT_FLOAT_EQ(w->CalculateActivatorOffsetFromStart(), c.activatorFromStart) << c.a;
        EXPECT_FLOAT_EQ(w->CalculateScaleZRelativeToGrum(), c.scaleZ) << c.a;
        w->set_poolingRangeMin(999);
        w->set_poolingRangeMax(999);
        EXPECT_FLOAT_EQ(w->get_poolingRangeMin(), c.rangeMin) << c.a;
        EXPECT_FLOAT_EQ(w->get_poolingRangeMax(), c.rangeMax) << c.a;
        EXPECT_FLOAT_EQ(w->get_maxDistance(), c.maxDistance) << c.a;
        // The intersection formula undoes the activator formula.
        EXPECT_FLOAT_EQ(LaneWalkerDataV2::CalculateIntersectionOffsetFromStart(c.activatorFromStart, c.a),
                        c.d * c.direction)
            << c.a;
    }
    EXPECT_FLOAT_EQ(MakeWalker(0.0f, 50)->get_speedDirection(), 1.0f);
}

// Speeds of 0 and 1 and a start distance of 0 have no meeting point: refused, with the reason.
TEST_F(LaneWalkerTest, RecordsWithoutMeetingPointAreRefused)
{
    const struct
    {
        float a, d;
        bool walkable;
    } cases[] = {{-0.8f, 50, true}, {0.5f, 50, true}, {0, 50, false}, {1, 50, false}, {-0.8f, 0, false},
                 {-0.8f, -5, false}};
    for (const auto& c : cases)
    {
        const char* reason = nullptr;
        EXPECT_EQ(LaneWalkerDataV2::IsWalkable(c.a, c.d, &reason), c.walkable) << c.a << " / " << c.d;
        EXPECT_EQ(reason == nullptr, c.walkable);
    }
}

// Three of each prefab per record, and the offset is the authored one when the curves have no keys.
TEST_F(LaneWalkerTest, AssetsAndOffset)
{
    LaneWalkerDataV2* w = MakeWalker(-0.8f, 50);
    w->set_modelPrefabPath(System::String::New("Obstacles/Barrel.model.prefab"));
    w->set_collisionPrefabPath(System::String::New("Obstacles/Barrel.collision.prefab"));
    w->_splineOffsetPos = OrrinEngine::Vector2(-3, 0.5f);
    auto* counts = ScriptRuntime::New<Game::TrackObjectData::AssetCounts>();
    w->AddAssetPoolRequirements(counts, nullptr, 0);
    int32_t models = 0, collisions = 0;
    counts->TryGetValue(w->get_modelPrefabPath(), models);
    counts->TryGetValue(w->get_collisionPrefabPath(), collisions);
    EXPECT_EQ(models, 3);
    EXPECT_EQ(collisions, 3);
    Vector3 pos;
    Quaternion rot;
    w->GetTotalSplineOffset(pos, rot);
    EXPECT_FLOAT_EQ(pos.x, -3);
    EXPECT_FLOAT_EQ(pos.y, 0.5f);
    EXPECT_FLOAT_EQ(pos.z, 0);
}

// The walk is a function of the hero's travel: at the activation distance the model is at its start, at the
// meeting point when the hero is, and before activation it stands beyond its start, closing in.
TEST_F(LaneWalkerTest, ModelMeetsTheHeroAtTheMeetingPoint)
{
    Shape shape;
    shape.length = 200.0f;
    Game::TrackRefSpline* lane = MakePiece(MakeReference("Long", shape))->laneSplines->get_Item(1);
    const struct
    {
        float a, travel, laneDistance;
    } cases[] = {{-0.8f, -62.5f, 150}, {-0.8f, 0, 100}, {-0.8f, -100, 180}, {-0.8f, 10, 92},
                 {0.5f, -100, 50}, {0.5f, 0, 100}};
    for (const auto& c : cases)
    {
        LaneWalkerTrackViewV2* view = Add<LaneWalkerTrackViewV2>("View");
        view->SetUpWalk(MakeWalker(c.a, 50), lane, 100, 1);
        view->UpdateAssetsInRangeV2(c.travel, 200, 200);
        EXPECT_FLOAT_EQ(view->currentSplineDistance, c.laneDistance) << c.a << " at " << c.travel;
    }
    LaneWalkerTrackViewV2* view = Add<LaneWalkerTrackViewV2>("View");
    view->SetUpWalk(MakeWalker(-0.8f, 50), lane, 100, 1);
    EXPECT_FLOAT_EQ(view->activatorDistance, -62.5f);
    view->UpdateAssetsInRangeV2(0, 200, 200);
    EXPECT_FLOAT_EQ(view->totalDistance, 50);
    // At the meeting point the model is at the hero's position, so a window around the hero holds it.
    EXPECT_TRUE(view->HasAssetsInRange(0, 1, 1, Game::RangeType::Partial));
    EXPECT_FALSE(view->HasAssetsInRange(-10, 1, 1, Game::RangeType::Partial));
}

// A walker met near a piece's end starts on the next piece's lane and walks back across the join; where no piece
// is joined yet its start lies past the lane's end, straight on from it, and so does its place before activation.
TEST_F(LaneWalkerTest, WalkCrossesIntoTheJoinedPiece)
{
    Shape shape;
    shape.length = 60.0f;
    Game::StaticTrackRef* ref = MakeReference("Sixty", shape);
    Game::StaticTrack* first = MakePiece(ref);
    Game::StaticTrack* second = MakePiece(ref, Vector3(0, 0, 60));
    first->ConnectOutput(0, second, 0);
    Game::TrackRefSpline* lane = first->laneSplines->get_Item(1);

    LaneWalkerTrackViewV2* view = Add<LaneWalkerTrackViewV2>("View");
    view->SetUpWalk(MakeWalker(-0.8f, 50), lane, 30, 1);
    EXPECT_EQ(view->startSpline, second->laneSplines->get_Item(1));
    EXPECT_FLOAT_EQ(view->startSplineDistance, 20);
    view->UpdateAssetsInRangeV2(-30, 200, 200);
    EXPECT_EQ(view->currentSpline, lane);
    EXPECT_NEAR(view->currentSplineDistance, 54, 1e-4f);

    LaneWalkerTrackViewV2* alone = Add<LaneWalkerTrackViewV2>("View");
    alone->SetUpWalk(MakeWalker(-0.8f, 50), second->laneSplines->get_Item(1), 30, 1);
    EXPECT_EQ(alone->startSpline, second->laneSplines->get_Item(1));
    EXPECT_FLOAT_EQ(alone->startSplineDistance, 80);
    alone->UpdateAssetsInRangeV2(-100, 200, 200);
    EXPECT_EQ(alone->currentSpline, second->laneSplines->get_Item(1));
    EXPECT_NEAR(alone->currentSplineDistance, 110, 1e-4f);
    alone->UpdateAssetsInRangeV2(-30, 200, 200);
    EXPECT_NEAR(alone->currentSplineDistance, 54, 1e-4f);
}

// Offset curves move the model sideways along the walk and lean it along their slope; without keys it sits at
// the authored offset, square to the lane.
TEST_F(LaneWalkerTest, OffsetCurvesLeanTheModel)
{
    LaneWalkerDataV2* w = MakeWalker(-0.8f, 50);
    w->_splineOffsetPos = OrrinEngine::Vector2(1, 0);
    Vector3 pos;
    Quaternion rot;
    w->GetLaneWalkerTotalSplineOffset(20, pos, rot);
    ExpectRotation(rot, Quaternion::get_identity());
    w->splineOffsetCurveX = OrrinEngine::AnimationCurve::Linear(-50, -2, 0, 0);
    w->GetLaneWalkerTotalSplineOffset(25, pos, rot);
    EXPECT_NEAR(pos.x, 1 - 1, 1e-4f);
    // 2 m across over 50 m of walk; walking towards the hero the lean is turned round.
    ExpectRotation(rot, Quaternion::Euler(0, -std::atan2(0.004f, 0.1f) * 180.0f / float(M_PI), 0), 1e-4f);
}

// A start past the lane's end carries on straight along the end's direction instead of stopping at the end.
TEST_F(LaneWalkerTest, LanePointCarriesOnPastTheEnds)
{
    auto* lane = ScriptRuntime::New<Game::BendyBakedLine>(System::String::New("Lane"), Vector3(0, 0, 0),
                                                          Vector3(0, 0, 60), Quaternion::get_identity());
    for (float d : {-5.0f, 0.0f, 30.0f, 60.0f, 75.0f})
    {
        Vector3 p;
        Quaternion q;
        Game::LaneWalkerLanePoint::Evaluate(lane, d, p, q);
        EXPECT_NEAR(p.z, d, 1e-4f) << d;
    }
}

// The factory gives walker records their own view.
TEST_F(LaneWalkerTest, FactoryPlacesWalkersWithTheirView)
{
    LaneWalkerDataV2* w = MakeWalker(-0.8f, 50);
    EXPECT_EQ(Game::TrackObjectTrackViewFactory::get_Instance()->ViewTypeForData(w),
              ScriptRuntime::TypeObjectOf<LaneWalkerTrackViewV2>());
}
