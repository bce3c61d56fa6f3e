#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <cmath>
#include <string>

// Connections between control points of different splines: their upkeep, tags, the curve continued across an
// open end, position sync, and moves that continue on the connected spline.

namespace BendyConnectionTestsLocal
{
using Game::BendyConnection;
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::BendySplineSegment;
using Game::HeadingMode;
using Game::SyncMode;
using OrrinEngine::Vector3;
using Tags = ScriptRuntime::ArrayOf<System::String*>;

Tags* MakeTags(std::initializer_list<const char*> words)
{
    Tags* tags = Tags::New(int32_t(words.size()));
    int32_t i = 0;
    for (const char* word : words)
        (*tags)[i++] = System::String::New(word);
    return tags;
}

std::string Joined(System::Collections::Generic::List<System::String*>* list)
{
    std::string text;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        text += (i ? "," : "") + list->get_Item(i)->ToUtf8();
    return text;
}

class BendyConnectionTest : public SplineSceneTest
{
protected:
    // Two open splines along x: A from 0 to 3, B from 10 to 13 (or as given).
    void MakePair(BendyInterpolation interpolation = BendyInterpolation::Linear)
    {
        a = MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)}, interpolation, false,
                       "A");
        b = MakeSpline({Vector3(10, 0, 0), Vector3(11, 0, 0), Vector3(12, 0, 0), Vector3(13, 0, 0)}, interpolation,
                       false, "B");
    }
    BendySplineSegment* Point(BendySpline* spline, int index) { return spline->get_ControlPoints()->get_Item(index); }

    BendySpline* a = nullptr;
    BendySpline* b = nullptr;
};

// Connecting and disconnecting keep both ends' lists; a target that forgets its owner ends the connection.
TEST_F(BendyConnectionTest, ConnectDisconnectAndValidate)
{
    MakePair();
    BendySplineSegment* end = Point(a, 3);
    BendySplineSegment* start = Point(b, 0);
    EXPECT_EQ(end->get_Connection(), nullptr);
    end->ConnectTo(start);
    BendyConnection* connection = end->get_Connection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Heading, HeadingMode::Auto);
    EXPECT_EQ(connection->Sync, SyncMode::NoSync);
    EXPECT_EQ(connection->GetCounterpart(end), start);
    EXPECT_EQ(connection->GetCounterpart(start), end);
    EXPECT_EQ(connection->GetCounterpart(Point(a, 0)), nullptr);
    EXPECT_EQ(connection->GetFromSpline(b), start);
    EXPECT_TRUE(start->ConnectedBy->Contains(end));
    EXPECT_EQ(start->get_ConnectionAny(), connection);

    end->ConnectTo(nullptr);
    EXPECT_EQ(end->get_Connection(), nullptr);
    EXPECT_FALSE(start->ConnectedBy->Contains(end));

    end->ConnectTo(start);
    start->ConnectedBy->Clear();
    EXPECT_EQ(end->get_Connection(), nullptr);

    // Clearing ends the connections aimed at a point as well as its own, every one of them although each owner
    // leaves the list as it disconnects.
    end->ConnectTo(start);
    Point(b, 1)->ConnectTo(end);
    Point(b, 2)->ConnectTo(end);
    end->ClearConnections();
    EXPECT_EQ(end->get_Connection(), nullptr);
    EXPECT_EQ(Point(b, 1)->get_Connection(), nullptr);
    EXPECT_EQ(Point(b, 2)->get_Connection(), nullptr);
    EXPECT_EQ(end->ConnectedBy->get_Count(), 0);
}

// Tags: joined by single spaces, whole-word matching, and the best match by count with ties to the first.
TEST_F(BendyConnectionTest, TagsAndBestMatch)
{
    auto* connection = ScriptRuntime::New<BendyConnection>();
    EXPECT_EQ(connection->GetTags()->get_Length(), 1);
    EXPECT_EQ((*connection->GetTags())[0]->get_Length(), 0);
    connection->SetTags(MakeTags({"", "left", "fast"}));
    EXPECT_EQ(connection->Tags->ToUtf8(), "left fast");
    connection->AddTags(MakeTags({"left"}));
    connection->RemoveTags(MakeTags({"left", "none"}));
    EXPECT_EQ(connection->Tags->ToUtf8(), "fast left");
    EXPECT_TRUE(connection->Matches(MakeTags({})));
    EXPECT_TRUE(connection->Matches(MakeTags({"x", "left"})));
    EXPECT_FALSE(connection->Matches(MakeTags({"lef"})));
    EXPECT_EQ(Joined(connection->MatchingTags(MakeTags({"left", "x", "fast", "left"}))), "left,fast,left");
    EXPECT_EQ(connection->MatchingTags(MakeTags({}))->get_Count(), 0);

    auto* other = ScriptRuntime::New<BendyConnection>();
    other->SetTags(MakeTags({"slow", "left"}));
    auto* list = ScriptRuntime::New<BendySpline::ConnectionList>();
    list->Add(connection);
    list->Add(other);
    EXPECT_EQ(BendyConnection::GetBestMatchingConnection(list, MakeTags({"left"})), connection);
    EXPECT_EQ(BendyConnection::GetBestMatchingConnection(list, MakeTags({"left", "slow"})), other);
    EXPECT_EQ(BendyConnection::GetBestMatchingConnection(list, MakeTags({})), nullptr);

    auto* both = ScriptRuntime::ArrayOf<BendyConnection*>::New(3);
    (*both)[0] = connection;
    (*both)[2] = other;
    EXPECT_EQ(Joined(BendyConnection::GetTags(true, both)), "fast,left,slow");
    EXPECT_EQ(Joined(BendyConnection::GetTags(false, both)), "fast,left,slow,left");
}

// The open end of a Catmull-Rom spline takes its outer neighbour across the connection by the heading.
TEST_F(BendyConnectionTest, EndNeighbourAcrossConnection)
{
    MakePair(BendyInterpolation::CatmulRom);
    BendySplineSegment* end = Point(a, 3);
    struct Case
    {
        HeadingMode heading;
        Vector3 next;
    };
    for (const Case& c : {Case{HeadingMode::Right, Vector3(11, 0, 0)}, Case{HeadingMode::Sharp, Vector3(3, 0, 0)},
                          Case{HeadingMode::Auto, Vector3(11, 0, 0)}})
    {
        end->ConnectTo(Point(b, 0), c.heading, SyncMode::NoSync, nullptr);
        ExpectVector(end->GetNextPosition(), c.next);
    }
    // The start of B sees A's last-but-one point through the incoming connection.
    end->ConnectTo(Point(b, 0), HeadingMode::Left, SyncMode::NoSync, nullptr);
    ExpectVector(Point(b, 0)->GetPrevPosition(), Vector3(2, 0, 0));
}

// A synchronised control point follows its partner in the frame the partner moved.
TEST_F(BendyConnectionTest, SyncPositionFollowsInTheSameFrame)
{
    MakePair();
    Step();
    Point(b, 0)->ConnectTo(Point(a, 3), HeadingMode::Auto, SyncMode::SyncPos, nullptr);
    Point(a, 3)->set_Position(Vector3(5, 1, 0));
    Step();
    EXPECT_EQ(Point(b, 0)->get_Position(), Vector3(5, 1, 0));
    Step();
    EXPECT_NEAR(b->get_Length(), std::sqrt(37.0f) + 2.0f, 1e-4f);
    EXPECT_NEAR(a->get_Length(), 2.0f + std::sqrt(10.0f), 1e-4f);

    // An explicit sync pulls the own connection's point to its target.
    Point(a, 3)->get_Transform()->set_position(Vector3(6, 0, 0));
    Point(b, 0)->SyncConnections();
    EXPECT_EQ(Point(b, 0)->get_Position(), Vector3(6, 0, 0));
}

// The stretch search: from a control point exactly, the point counts only when the stretch reaches past the
// next one; a stretch ending at TF 1 includes the last point.
TEST_F(BendyConnectionTest, ConnectionsWithinAStretch)
{
    MakePair();
    Point(a, 1)->ConnectTo(Point(b, 2));
    Point(a, 3)->ConnectTo(Point(b, 0));
    const float k = 1.0f / 3.0f;
    EXPECT_EQ(a->GetConnectionsWithin(k, 1, 0.2f, 0, true, nullptr)->get_Count(), 0);
    EXPECT_EQ(a->GetConnectionsWithin(k, 1, 0.5f, 0, true, nullptr)->get_Count(), 1);
    EXPECT_EQ(a->GetConnectionsWithin(k, 1, 0.2f, 0, false, nullptr)->get_Count(), 1);
    auto* toEnd = a->GetConnectionsWithin(0.8f, 1, 0.5f, 0, true, nullptr);
    ASSERT_EQ(toEnd->get_Count(), 1);
    EXPECT_EQ(toEnd->get_Item(0), Point(a, 3)->get_Connection());
    EXPECT_EQ(a->GetConnectionsWithin(0.5f, -1, 0.3f, 0, true, nullptr)->get_Count(), 1);
}

// A move across the end continues on the connected spline by the distance left; with no connection in reach
// it is the plain move.
TEST_F(BendyConnectionTest, MoveContinuesOnTheConnectedSpline)
{
    MakePair();
    Point(a, 3)->ConnectTo(Point(b, 0));
    BendySpline* spline = a;
    float tf = 0.9f;
    int32_t direction = 1;
    const Vector3 at = a->MoveConnection(spline, tf, direction, 0.3f, Game::BendyClamping::Clamp, 0, nullptr);
    EXPECT_EQ(spline, b);
    EXPECT_NEAR(tf, 0.2f, 1e-5f);
    ExpectVector(at, Vector3(10.6f, 0, 0));

    spline = a;
    tf = 0.1f;
    const Vector3 plain = a->MoveByConnection(spline, tf, direction, 1.5f, Game::BendyClamping::Clamp, 0, nullptr);
    EXPECT_EQ(spline, a);
    ExpectVector(plain, Vector3(1.8f, 0, 0), 1e-3f);

    // Connections between the same points both ways, with distance left past the arrival point: the move ends
    // instead of jumping back and forth.
    Point(b, 0)->ConnectTo(Point(a, 3));
    Point(a, 3)->get_Connection()->SetTags(MakeTags({"x"}));
    Point(b, 0)->get_Connection()->SetTags(MakeTags({"x"}));
    spline = a;
    tf = 0.9f;
    a->MoveConnection(spline, tf, direction, 0.6f, Game::BendyClamping::Clamp, 0, MakeTags({"x"}));
    EXPECT_TRUE(spline == a || spline == b);
}

}
