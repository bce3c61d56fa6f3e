#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Pieces/DynamicTrackSpline.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>

// Pieces bent along their paths: a lane laid at the wrong offset puts the hero beside the board, joins that do not
// meet leave a gap in the lanes, and a walk round a loop of pieces must end.

namespace
{
using Game::DynamicTrack;
using Game::DynamicTrackRef;

class DynamicTrackTest : public TrackPieceTest
{
protected:
    // A straight 30 m reference with four points a spline, the lanes at -3, 0 and 3.
    DynamicTrackRef* MakeDynamicReference()
    {
        Shape shape;
        shape.controlPoints = 4;
        return MakeReference<DynamicTrackRef>("Flexible", shape);
    }

    // A flexible piece whose path turns right by 90 degrees on a 20 m radius.
    DynamicTrack* MakeBend(DynamicTrackRef* reference, Vector3 at = Vector3())
    {
        DynamicTrack* piece = Keep(DynamicTrack::Create());
        piece->get_transform()->set_position(at);
        Game::DynamicTrackSpline* path = piece->dynamicPath;
        path->Interpolation = Game::BendyInterpolation::CatmulRom;
        while (path->get_ControlPointCount() < 7)
            path->Add(nullptr, false);
        for (int i = 0; i < 7; ++i)
        {
            const float angle = 15.0f * float(i) * float(M_PI) / 180.0f;
            Transform* cp = path->get_ControlPoints()->get_Item(i)->get_transform().Get();
            cp->set_position(at + Vector3(20.0f * (1.0f - std::cos(angle)), 0.0f, 20.0f * std::sin(angle)));
            cp->set_rotation(Quaternion::Euler(0.0f, 15.0f * float(i), 0.0f));
        }
        path->RefreshImmediately();
        if (reference != nullptr)
        {
            piece->SetReference(reference);
            piece->BuildInstance();
        }
        return piece;
    }

    static Vector3 EndOf(Game::BendySpline* spline, bool last)
    {
        auto* points = spline->get_ControlPoints();
        return points->get_Item(last ? points->get_Count() - 1 : 0)->get_Position();
    }
};
}

// The instance's splines run along the bent path at their offsets from the input's alignment point (sideways and
// up; how far along they start plays no part), as many points as the path, the output at their new ends.
TEST_F(DynamicTrackTest, InstanceSplinesFollowThePathAtTheirOffsets)
{
    DynamicTrackRef* reference = MakeDynamicReference();
    Shape extra;
    extra.controlPoints = 4;
    Game::TrackRefSpline* raised = AddSpline(reference, reference->get_laneSplineGroup(), extra, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        Transform* cp = raised->get_ControlPoints()->get_Item(i)->get_transform().Get();
        cp->set_position(cp->get_position() + Vector3(2.0f, 0.5f, 7.0f));
    }
    reference->inputs->get_Item(0)->laneCPs->Add(raised->get_ControlPoints()->get_Item(0));
    reference->outputs->get_Item(0)->laneCPs->Add(raised->get_ControlPoints()->get_Item(3));
    raised->RefreshImmediately();

    DynamicTrack* piece = MakeBend(reference, Vector3(10, 0, 0));
    ASSERT_TRUE(piece->HasInstance());
    ASSERT_EQ(piece->laneSplines->get_Count(), 4);
    const Vector3 start(10, 0, 0);
    const Vector3 end(30, 0, 20);
    ExpectVector(EndOf(piece->laneSplines->get_Item(0), false), start + Vector3(-3, 0, 0));
    ExpectVector(EndOf(piece->laneSplines->get_Item(0), true), end + Vector3(0, 0, 3));
    Game::TrackRefSpline* lane = piece->laneSplines->get_Item(3);
    EXPECT_EQ(lane->get_ControlPointCount(), 7);
    ExpectVector(EndOf(lane, false), start + Vector3(2, 0.5f, 0));
    ExpectVector(EndOf(lane, true), end + Vector3(0, 0.5f, -2));
    EXPECT_EQ(piece->get_instance()->outputs->get_Item(0)->laneCPs->get_Item(3), lane->get_ControlPoints()->get_Item(6));
    // The node measures the piece by its path.
    EXPECT_NEAR(piece->dynamicPath->get_Length(), 20.0f * float(M_PI) / 2.0f, 0.05f);
}

// Two flexible pieces meet halfway, their ends joined; with one of them static only the flexible end moves. The
// instance of a flexible piece goes with every join.
TEST_F(DynamicTrackTest, JoiningMovesTheFlexibleEnds)
{
    DynamicTrackRef* reference = MakeDynamicReference();
    DynamicTrack* a = MakeBend(reference);
    DynamicTrack* b = MakeBend(nullptr, Vector3(24, 0, 22));
    a->ConnectOutput(0, b, 0);
    ExpectVector(EndOf(a->dynamicPath, true), Vector3(22, 0, 21));
    ExpectVector(EndOf(b->dynamicPath, false), Vector3(22, 0, 21));
    Game::BendyConnection* junction = Game::BendySpline_GetLastControlPoint::GetLastControlPoint(a->dynamicPath)->get_Connection();
    ASSERT_NE(junction, nullptr);
    EXPECT_EQ(junction->Heading, Game::HeadingMode::Auto);
    EXPECT_EQ(junction->Sync, Game::SyncMode::SyncPosAndRot);
    EXPECT_FALSE(a->HasInstance());
    EXPECT_EQ(a->GetNextAsDynamicTrack(), b);
    EXPECT_EQ(b->GetPrevTrack(), a);

    a->DisconnectOutput();
    EXPECT_EQ(Game::BendySpline_GetLastControlPoint::GetLastControlPoint(a->dynamicPath)->get_Connection(), nullptr);
    b->set_staticMode(true);
    a->ConnectOutput(0, b, 0);
    ExpectVector(EndOf(a->dynamicPath, true), EndOf(b->dynamicPath, false));
    EXPECT_EQ(Game::BendySpline_GetLastControlPoint::GetLastControlPoint(a->dynamicPath)->get_Connection(), nullptr);
}

// Static mode: setting the same value changes nothing; going static drops the instance and the links.
TEST_F(DynamicTrackTest, StaticModeDropsInstanceAndLinks)
{
    DynamicTrackRef* reference = MakeDynamicReference();
    DynamicTrack* piece = MakeBend(reference);
    DynamicTrack* next = MakeBend(nullptr, Vector3(20, 0, 20));
    piece->ConnectOutput(0, next, 0);
    piece->BuildInstance();
    piece->set_staticMode(false);
    EXPECT_TRUE(piece->HasInstance());
    EXPECT_EQ(piece->GetNextTrack(), next);
    piece->set_staticMode(true);
    EXPECT_FALSE(piece->HasInstance());
    EXPECT_EQ(piece->GetNextTrack(), nullptr);
    EXPECT_FALSE(piece->AreSplinesFlexible());
}

// The path answers by its object's name; both connection poses are its ends, whatever the id; a walk back
// round a closed loop ends where it started, and the chain lists each piece once.
TEST_F(DynamicTrackTest, QueriesAndChains)
{
    DynamicTrack* a = MakeBend(nullptr);
    EXPECT_EQ(a->FindSpline(ScriptRuntime::Str("DynamicTrackSpline")), a->dynamicPath);
    EXPECT_EQ(a->GetNextTrack(), nullptr);
    EXPECT_EQ(a->GetPrevTrack(), nullptr);
    Vector3 p0, p1;
    Quaternion q0, q1;
    a->GetConnectionPosRot(Game::TrackConnectionDirection::Output, 0, p0, q0);
    a->GetConnectionPosRot(Game::TrackConnectionDirection::Output, 5, p1, q1);
    ExpectVector(p0, Vector3(20, 0, 20));
    ExpectVector(p1, p0);

    DynamicTrack* b = MakeBend(nullptr, Vector3(20, 0, 20));
    DynamicTrack* c = MakeBend(nullptr, Vector3(40, 0, 40));
    a->ConnectOutput(0, b, 0);
    b->ConnectOutput(0, c, 0);
    EXPECT_EQ(c->FindRootDynamicTrack(), a);
    c->ConnectOutput(0, a, 0);
    EXPECT_EQ(b->FindRootDynamicTrack(), b);
    EXPECT_EQ(b->FindDynamicTrackChain()->get_Count(), 3);
}

// Without neighbours the path's ends take its own orientation; a fixed neighbour's pose pulls the end onto it.
TEST_F(DynamicTrackTest, AligningToNeighbours)
{
    DynamicTrack* piece = MakeBend(nullptr);
    auto* first = piece->dynamicPath->get_ControlPoints()->get_Item(0);
    first->get_transform()->set_rotation(Quaternion::Euler(0, 40, 0));
    piece->AlignDynamicPaths();
    ExpectRotation(first->get_transform()->get_rotation(), piece->dynamicPath->GetOrientationFast(0.0f));

    Game::StaticTrack* before = MakePiece(MakeReference("Fixed"), Vector3(0, 0, -35));
    before->ConnectOutput(0, piece, 0);
    piece->AlignDynamicPaths();
    ExpectVector(first->get_Position(), Vector3(0, 0, -5));
}

// A fixed piece eases the flexible pieces beside it onto its connection poses, on either side of it, and leaves a
// piece in static mode where it stands: a bend left off its neighbour leaves a gap in the lanes.
TEST_F(DynamicTrackTest, FixedPieceAlignsItsFlexibleNeighbours)
{
    DynamicTrack* after = MakeBend(nullptr);
    DynamicTrack* before = MakeBend(nullptr, Vector3(-30, 0, -60));
    DynamicTrack* fixedBend = MakeBend(nullptr, Vector3(40, 0, 0));
    fixedBend->set_staticMode(true);
    Game::StaticTrack* fixed = MakePiece(MakeReference("Fixed"), Vector3(0, 0, -35));
    before->ConnectOutput(0, fixed, 0);
    fixed->ConnectOutput(0, after, 0);
    Vector3 out;
    Quaternion outRot;
    fixed->GetConnectionPosRot(Game::TrackConnectionDirection::Output, 0, out, outRot);
    Vector3 in;
    Quaternion inRot;
    fixed->GetConnectionPosRot(Game::TrackConnectionDirection::Input, 0, in, inRot);
    Game::StaticTrack* other = MakePiece(MakeReference("Other"), Vector3(40, 0, -35));
    other->ConnectOutput(0, fixedBend, 0);
    const Vector3 fixedStart = EndOf(fixedBend->dynamicPath, false);

    fixed->AlignConnectedDynamicTracks();
    other->AlignConnectedDynamicTracks();
    ExpectVector(EndOf(after->dynamicPath, false), out);
    ExpectVector(EndOf(before->dynamicPath, true), in);
    ExpectVector(EndOf(fixedBend->dynamicPath, false), fixedStart);
    EXPECT_GT(Vector3::Distance(fixedStart, Vector3(40, 0, -5)), 1.0f);
}

// The authoring joins: the automatic connection takes the first fitting input within range in the order the
// pieces are given, not the nearest, and says so once; aligning a linked input moves the whole piece onto the
// point it is linked to, and an unlinked one moves nothing.
TEST_F(DynamicTrackTest, AutoConnectTakesTheFirstInRangeAndAlignMovesOntoIt)
{
    Game::StaticTrackRef* fixedRef = MakeReference("Straight");
    Game::StaticTrack* fixed = MakePiece(fixedRef);
    DynamicTrackRef* reference = MakeDynamicReference();
    DynamicTrack* farther = MakeBend(reference, Vector3(0.0f, 0.0f, 31.0f));
    DynamicTrack* nearer = MakeBend(reference, Vector3(0.0f, 0.0f, 30.0f));
    auto* tracks = ScriptRuntime::ArrayOf<Game::TrackBase*>::New(2);
    (*tracks)[0] = farther;
    (*tracks)[1] = nearer;
    {
        LogCapture log;
        fixed->AutoConnectOutputs(Game::TrackBase::DefaultAutoConnectDistance, tracks);
        EXPECT_EQ(fixed->outputConnections->get_Item(0)->other, farther->inputConnections->get_Item(0));
        EXPECT_EQ(log.Messages(),
                  std::vector<std::string>{"[TrackBuilder] Connected Static Track[0] -> Dynamic Track[0]"});
    }
    {
        LogCapture log;
        MakePiece(fixedRef, Vector3(100.0f, 0.0f, 0.0f))->AutoConnectOutputs(5.0f, tracks);
        Keep(Game::StaticTrack::Create())->AutoConnectOutputs(5.0f, tracks);
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[TrackBuilder] Auto connect failed to find nearby connections",
                                                           "[TrackBuilder] Instance needs building to auto connect"}));
    }

    fixed->outputConnections->get_Item(0)->UpdatePosition();
    farther->inputConnections->get_Item(0)->UpdatePosition();
    farther->AlignToInput(0);
    ExpectVector(farther->get_transform()->get_position(), Vector3(0.0f, 0.0f, 30.0f));
    nearer->get_transform()->set_position(Vector3(0.0f, 0.0f, 40.0f));
    nearer->AlignToInput(0);
    ExpectVector(nearer->get_transform()->get_position(), Vector3(0.0f, 0.0f, 40.0f));
}
