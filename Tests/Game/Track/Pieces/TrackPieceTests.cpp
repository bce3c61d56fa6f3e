#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

// Live pieces: where their connection points lie, their baked-spline cache, and the links between them.

namespace TrackPieceTestsLocal
{
using Game::StaticTrack;
using Game::StaticTrackRef;
using Game::TrackBase;
using Game::TrackConnectionDirection;
using Game::TrackConnectionPoint;
using Game::TrackRefConnectionPoint;
constexpr TrackConnectionDirection kIn = TrackConnectionDirection::Input;
constexpr TrackConnectionDirection kOut = TrackConnectionDirection::Output;

TrackConnectionPoint* PointOf(TrackBase* piece, TrackConnectionDirection direction, int32_t id)
{
    return piece->GetConnections(direction)->get_Item(id);
}

TrackRefConnectionPoint* InstancePointOf(TrackBase* piece, TrackConnectionDirection direction, int32_t id)
{
    return piece->get_instance()->GetConnections(direction)->get_Item(id);
}

// Every link a piece's outputs hold, on the piece and on its instance's points: (output, other piece, input).
std::vector<std::tuple<int32_t, TrackBase*, int32_t>> LinksOf(TrackBase* piece)
{
    std::vector<std::tuple<int32_t, TrackBase*, int32_t>> links;
    for (int32_t i = 0; i < piece->outputConnections->get_Count(); ++i)
    {
        TrackConnectionPoint* point = PointOf(piece, kOut, i);
        if (point->other == nullptr)
            continue;
        links.emplace_back(i, point->other->parentTrack, point->other->get_connectionId());
        EXPECT_EQ(point->other->other, point);
        TrackRefConnectionPoint* refPoint = InstancePointOf(piece, kOut, i);
        EXPECT_EQ(refPoint->other, InstancePointOf(point->other->parentTrack, kIn, point->other->get_connectionId()));
    }
    return links;
}

class TrackPieceTests : public TrackPieceTest
{
};

// The output authored at (0, 0, 5) on a piece at (10, 0, 0) turned so that its +Z runs along world +X lies at
// (15, 0, 0) with the piece's rotation, read through the reference before the build and the instance after it.
TEST_F(TrackPieceTests, ConnectionPoseIsTheReferenceCarriedOntoThePiece)
{
    Shape shape;
    shape.length = 5.0f;
    StaticTrackRef* ref = MakeReference("Short", shape);
    ref->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    StaticTrack* piece = Keep(StaticTrack::Create());
    piece->get_transform()->set_position(Vector3(10.0f, 0.0f, 0.0f));
    piece->get_transform()->set_rotation(turned);
    piece->SetReference(ref);

    for (bool built : {false, true})
    {
        SCOPED_TRACE(built ? "built" : "not built");
        if (built)
            piece->BuildInstance();
        Vector3 position;
        Quaternion rotation;
        piece->GetConnectionPosRot(kOut, 0, position, rotation);
        ExpectVector(position, Vector3(15.0f, 0.0f, 0.0f));
        ExpectRotation(rotation, turned);
        piece->GetConnectionPosRot(kIn, 0, position, rotation);
        ExpectVector(position, Vector3(10.0f, 0.0f, 0.0f));
    }
    ASSERT_TRUE(piece->HasInstance());
    ExpectVector(piece->get_instance()->get_transform()->get_position(), Vector3(10.0f, 0.0f, 0.0f));
    ExpectRotation(piece->get_instance()->get_transform()->get_rotation(), turned);
    EXPECT_EQ(piece->laneSplines->get_Count(), 3);
    EXPECT_EQ(piece->alignmentSplines->get_Count(), 1);
}

// A baked spline stays while the piece stands still (a turn whose quaternion dot with the snapshot is above
// 0.999999 counts as still) and is baked again after a move of 1 mm, the maps then holding only the new one.
// Whichever lookup baked it, the other finds it.
TEST_F(TrackPieceTests, BakedSplineCacheFollowsThePiece)
{
    StaticTrack* piece = MakePiece(MakeReference("Straight"));
    Game::TrackRefSpline* lane = piece->laneSplines->get_Item(0);
    System::String* laneName = lane->get_name();

    Game::IBendyBaked* baked = piece->GetCachedSpline(lane);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(piece->GetCachedSpline(laneName), baked);
    const int32_t cached = piece->splineCacheObj->get_Count();
    EXPECT_EQ(piece->GetCachedSpline(ScriptRuntime::Str("No Such Spline")), nullptr);
    EXPECT_EQ(piece->splineCacheObj->get_Count(), cached);

    piece->get_transform()->set_rotation(Quaternion::Euler(0.0f, 0.1f, 0.0f));
    ASSERT_GT(Quaternion::Dot(piece->get_transform()->get_rotation(), Quaternion::get_identity()), 0.999999f);
    EXPECT_EQ(piece->GetCachedSpline(lane), baked);

    piece->get_transform()->set_position(Vector3(0.001f, 0.0f, 0.0f));
    Game::IBendyBaked* rebaked = piece->GetCachedSpline(laneName);
    ASSERT_NE(rebaked, nullptr);
    EXPECT_NE(rebaked, baked);
    EXPECT_EQ(piece->GetCachedSpline(lane), rebaked);
    EXPECT_EQ(piece->splineCacheObj->get_Count(), 1);
    EXPECT_EQ(piece->splineCacheNamed->get_Count(), 1);

    // A miss on a moved piece empties the maps.
    piece->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(piece->GetCachedSpline(ScriptRuntime::Str("No Such Spline")), nullptr);
    EXPECT_EQ(piece->splineCacheObj->get_Count(), 0);
}

// The nearest lane wins; a point halfway between two lanes names the one listed first.
TEST_F(TrackPieceTests, ClosestPointOnLanes)
{
    StaticTrack* piece = MakePiece(MakeReference("Straight"), Vector3(0.0f, 0.0f, 100.0f));
    struct Case
    {
        Vector3 query;
        int lane;
        float tf;
        float distanceSq;
    };
    for (const Case& c : {Case{{2.9f, 0.0f, 112.0f}, 2, 0.4f, 0.01f}, Case{{-1.5f, 1.0f, 130.0f}, 0, 1.0f, 3.25f},
                          Case{{1.5f, 0.0f, 115.0f}, 1, 0.5f, 2.25f}})
    {
        Game::ClosestSplineResult result = piece->FindClosestPointOnLanes(c.query);
        ASSERT_TRUE(result.HasResult());
        EXPECT_EQ(result.spline, piece->laneSplines->get_Item(c.lane));
        EXPECT_NEAR(result.tf, c.tf, 1e-3f);
        EXPECT_NEAR(result.distanceSqToSpline, c.distanceSq, 1e-3f);
    }
    Game::ClosestSplineResult alignment = piece->FindClosestPointOnAlignment(Vector3(4.0f, 0.0f, 106.0f));
    EXPECT_EQ(alignment.spline, piece->alignmentSplines->get_Item(0));
    EXPECT_NEAR(alignment.tf, 0.2f, 1e-3f);
}

// Lane counts must match and neighbouring spacings agree within 0.005; one lane each is symmetrical anywhere.
// The output comes first: the points the other way round are refused.
TEST_F(TrackPieceTests, SymmetricalConnectionsTable)
{
    struct Case
    {
        std::vector<float> output;
        std::vector<float> input;
        bool symmetrical;
    };
    const std::vector<Case> cases{
        {{0.0f, 2.0f}, {0.0f, 2.004f}, true},  {{0.0f, 2.0f}, {0.0f, 2.006f}, false},
        {{0.0f}, {5.0f}, true},                {{-3.0f, 0.0f, 3.0f}, {-3.0f, 0.0f}, false},
        {{-3.0f, 0.0f, 3.0f}, {-1.0f, 2.0f, 5.0f}, true},
    };
    for (const Case& c : cases)
    {
        Shape a;
        a.lanes = c.output;
        Shape b;
        b.lanes = c.input;
        StaticTrackRef* from = MakeReference("From", a);
        StaticTrackRef* to = MakeReference("To", b);
        TrackRefConnectionPoint* output = from->outputs->get_Item(0);
        TrackRefConnectionPoint* input = to->inputs->get_Item(0);
        EXPECT_EQ(TrackRefConnectionPoint::AreConnectionsSymetrical(output, input), c.symmetrical)
            << c.output.size() << " lanes to " << c.input.size() << ", second spacing " << c.input.back();
        EXPECT_FALSE(TrackRefConnectionPoint::AreConnectionsSymetrical(input, output));
        EXPECT_FALSE(TrackRefConnectionPoint::AreConnectionsSymetrical(output, to->outputs->get_Item(0)));
        // A static reference joins another static one when the points match, though the types alone refuse.
        EXPECT_FALSE(from->CanConnectToType(to));
        EXPECT_EQ(from->CanConnectOutputTo(0, to, 0), c.symmetrical);
    }
}

// Linking to an input that is already linked first frees its old partner, on both pieces and on their instances;
// linking from the input side gives the same links; static neighbours do not sync and meet sharply.
TEST_F(TrackPieceTests, ConnectingReplacesTheOldLinkOnBothSides)
{
    StaticTrackRef* ref = MakeReference("Straight");
    StaticTrack* a = MakePiece(ref);
    StaticTrack* b = MakePiece(ref, Vector3(0.0f, 0.0f, 30.0f));
    StaticTrack* c = MakePiece(ref, Vector3(5.0f, 0.0f, 0.0f));

    c->ConnectOutput(0, b, 0);
    EXPECT_EQ(LinksOf(c), (std::vector<std::tuple<int32_t, TrackBase*, int32_t>>{{0, b, 0}}));
    a->ConnectOutput(0, b, 0);
    EXPECT_TRUE(LinksOf(c).empty());
    EXPECT_EQ(InstancePointOf(c, kOut, 0)->other, nullptr);
    EXPECT_EQ(LinksOf(a), (std::vector<std::tuple<int32_t, TrackBase*, int32_t>>{{0, b, 0}}));
    EXPECT_EQ(a->GetSyncModeToTrack(b), Game::SyncMode::NoSync);
    EXPECT_EQ(a->GetConnectionHeadingMode(b), Game::HeadingMode::Sharp);

    // The input side of the same call.
    a->DisconnectAll();
    EXPECT_TRUE(LinksOf(a).empty());
    EXPECT_FALSE(PointOf(b, kIn, 0)->HasConnection());
    b->ConnectInput(0, c, 0);
    EXPECT_EQ(LinksOf(c), (std::vector<std::tuple<int32_t, TrackBase*, int32_t>>{{0, b, 0}}));

    // Disconnecting either end of a link frees both.
    PointOf(b, kIn, 0)->Disconnect();
    EXPECT_FALSE(PointOf(c, kOut, 0)->HasConnection());
    PointOf(b, kIn, 0)->Disconnect();
    EXPECT_FALSE(PointOf(b, kIn, 0)->HasConnection());
}

// A ring of pieces is walked once each, whichever way the links run; the adjacent list has the two neighbours.
TEST_F(TrackPieceTests, ConnectedTracksOfARing)
{
    StaticTrackRef* ref = MakeReference("Straight");
    std::vector<StaticTrack*> ring;
    for (int i = 0; i < 4; ++i)
        ring.push_back(MakePiece(ref, Vector3(0.0f, 0.0f, 30.0f * float(i))));
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i]->ConnectOutput(0, ring[(i + 1) % ring.size()], 0);

    TrackBase::TrackList* found = ScriptRuntime::New<TrackBase::TrackList>();
    ring[1]->FindConnectedTracks(found);
    std::vector<TrackBase*> listed;
    for (int32_t i = 0; i < found->get_Count(); ++i)
        listed.push_back(found->get_Item(i));
    std::sort(listed.begin(), listed.end());
    std::vector<TrackBase*> expected(ring.begin(), ring.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    TrackBase::TrackList* adjacent = ring[1]->GetAllAdjacentTrack();
    ASSERT_EQ(adjacent->get_Count(), 2);
    EXPECT_EQ(adjacent->get_Item(0), ring[0]);
    EXPECT_EQ(adjacent->get_Item(1), ring[2]);
}

// The piece's points follow the reference's counts, even when the reference is then refused; none removes them.
TEST_F(TrackPieceTests, ReferenceDecidesTheNumberOfPoints)
{
    StaticTrackRef* incomplete = Add<StaticTrackRef>("Incomplete");
    for (int i = 0; i < 2; ++i)
        incomplete->AddConnectionPoint(kIn, -1);
    for (int i = 0; i < 3; ++i)
        incomplete->AddConnectionPoint(kOut, -1);
    StaticTrack* piece = Keep(StaticTrack::Create());
    for (int i = 0; i < 3; ++i)
        piece->AddConnectionPoint(kIn, -1);
    piece->AddConnectionPoint(kOut, -1);

    LogCapture log;
    piece->SetReference(incomplete);
    EXPECT_EQ(piece->inputConnections->get_Count(), 2);
    EXPECT_EQ(piece->outputConnections->get_Count(), 3);
    EXPECT_FALSE(piece->HasReference());
    EXPECT_TRUE(log.ContainsPart("alignment spline is not set"));

    piece->SetReference(MakeReference("Straight"));
    piece->BuildInstance();
    ASSERT_TRUE(piece->HasInstance());
    piece->SetReference(nullptr);
    EXPECT_EQ(piece->inputConnections->get_Count(), 0);
    EXPECT_EQ(piece->outputConnections->get_Count(), 0);
    EXPECT_FALSE(piece->HasReference());
    piece->BuildInstance();
    EXPECT_FALSE(piece->HasInstance());
}

// One shared bit of the required set is enough (a check for all of them would refuse the third case), any shared
// excluded bit refuses, and an empty requirement takes every piece.
TEST_F(TrackPieceTests, CategoriesAndFeaturesTable)
{
    using Game::TrackCategory;
    StaticTrack* piece = Keep(StaticTrack::Create());
    struct Case
    {
        TrackCategory has;
        TrackCategory require;
        TrackCategory exclude;
        bool meets;
    };
    const TrackCategory none{};
    for (const Case& c : {Case{TrackCategory::Random, none, none, true}, Case{none, none, none, true},
                          Case{TrackCategory::Random, TrackCategory::Start | TrackCategory::Random, none, true},
                          Case{TrackCategory::Random, TrackCategory::Start, none, false},
                          Case{TrackCategory::RandomBridge, none, TrackCategory::RandomBridge, false},
                          Case{TrackCategory::Random | TrackCategory::Start, TrackCategory::Start,
                               TrackCategory::RandomBridge, true}})
    {
        piece->categories = c.has;
        EXPECT_EQ(piece->MeetsTrackRequirements(c.require, c.exclude), c.meets)
            << int(c.has) << " requiring " << int(c.require) << " excluding " << int(c.exclude);
    }
    EXPECT_TRUE(piece->HasFeatures(Game::TrackFeatures{}));
    EXPECT_FALSE(piece->HasFeatures(Game::TrackFeatures::EnableMeshDeform));
}

// A static reference's headings must sit on 45-degree steps or at most 0.0001 past one; just below one fails.
TEST_F(TrackPieceTests, HeadingStepsTable)
{
    const std::vector<std::pair<float, bool>> cases{{0.0f, true},     {45.00005f, true}, {90.00005f, true},
                                                    {44.9999f, false}, {-45.0f, true},    {315.0f, true},
                                                    {45.01f, false},  {30.0f, false},    {22.5f, false}};
    for (const auto& [heading, passes] : cases)
        EXPECT_EQ(StaticTrackRef::IsHeadingOnIncrement(heading), passes) << heading;

    // Only the heading is asked of a control point: a bank leaves it on its step.
    Shape turn;
    turn.turnDegrees = 45.0f;
    StaticTrackRef* turning = MakeReference("Turn", turn);
    EXPECT_TRUE(turning->ValidateSetupForReference(true));
    turning->outputs->get_Item(0)->alignmentSplineCP->get_transform()->set_rotation(
        Quaternion::Euler(30.0f, 45.0f, 0.0f));
    EXPECT_TRUE(turning->ValidateSetupForReference(true));
    Shape odd;
    odd.turnDegrees = 30.0f;
    LogCapture log;
    EXPECT_FALSE(MakeReference("Odd", odd)->ValidateSetupForReference(true));
    EXPECT_FALSE(log.Errors().empty());
}

// What each kind of reference accepts as a neighbour: two fixed pieces never meet directly, and a fixed piece
// takes a flexible one only when that may repeat.
TEST_F(TrackPieceTests, ReferenceKindsAsNeighbours)
{
    StaticTrackRef* fixed = MakeReference("Fixed");
    Game::DynamicTrackRef* flexible = Add<Game::DynamicTrackRef>("Flexible");
    EXPECT_TRUE(flexible->CanConnectToType(fixed));
    EXPECT_TRUE(flexible->CanConnectToType(flexible));
    EXPECT_TRUE(fixed->CanConnectToType(flexible));
    EXPECT_FALSE(fixed->CanConnectToType(fixed));
    EXPECT_FALSE(fixed->CanConnectTo(flexible));
    flexible->canRepeat = true;
    EXPECT_TRUE(fixed->CanConnectTo(flexible));
}

// Points of a live piece are named for their direction and number, and renamed when the number changes, so a
// name never shows a number the point no longer has.
TEST_F(TrackPieceTests, PiecePointNames)
{
    StaticTrack* piece = Keep(StaticTrack::Create());
    TrackConnectionPoint* point = AddChild("Point", piece->get_transform())->get_gameObject()->AddComponent<TrackConnectionPoint>().Get();
    point->Setup(piece, kOut, 2);
    EXPECT_EQ(ScriptRuntime::ToUtf8(point->get_name()), "Output 2");
    point->SetConnectionId(0);
    EXPECT_EQ(ScriptRuntime::ToUtf8(point->get_name()), "Output 0");
    point->Disconnect();
    EXPECT_FALSE(point->HasConnection());
}


// The authoring kink check: a straight alignment passes silently, a right-angle turn is reported with its count
// of kinked samples first, and without logging nothing is written.
TEST_F(TrackPieceTests, KinksAreCountedAndReported)
{
    using Game::TrackBase;
    LogCapture log;
    auto* straight = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 20)},
                                Game::BendyInterpolation::CatmulRom, false, "Straight");
    EXPECT_FALSE(TrackBase::DetectKinks(straight, TrackBase::maxTrackWidth, true, false));
    auto* turn = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)},
                            Game::BendyInterpolation::CatmulRom, false, "Turn");
    EXPECT_TRUE(TrackBase::DetectKinks(turn, TrackBase::maxTrackWidth, false, false));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(TrackBase::DetectKinks(turn, TrackBase::maxTrackWidth, true, false));
    const std::vector<std::string> errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    const std::string suffix = " kinked points have been detected in the spline or it has has acute angles. This can "
                               "cause issues with items placed off the track.";
    ASSERT_GT(errors[0].size(), suffix.size());
    EXPECT_EQ(errors[0].substr(errors[0].size() - suffix.size()), suffix);
    EXPECT_GT(std::stoi(errors[0]), 0);
}

}
