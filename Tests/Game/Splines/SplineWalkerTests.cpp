/*
 * Runs walkers over straight linear paths ten units long, so that the expected position can be
 * worked out from TF or distance alone: TF 0.5 on a path from 0 is x 5. A walker is created
 * inactive, given its spline and settings, and then activated, so the settings are in place before
 * its first frame. Step advances the scene, and the tests compare differences between steps where
 * the exact start is not fixed.
 */
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/SplineWalkers.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <string>

// Objects moved along and pinned to paths: the walkers' start, speed and direction, PingPong turning them,
// the tags a connection walker asks with and its change of spline at a junction, pinning by TF or distance,
// and the line renderer's choice of splines.

namespace SplineWalkerTestsLocal
{
using Game::BendyClamping;
using Game::BendyInterpolation;
using Game::BendySpline;
using OrrinEngine::Vector3;

class SplineWalkerTest : public SplineSceneTest
{
protected:
    BendySpline* Straight(const char* name = "Path", float x0 = 0.0f)
    {
        return MakeSpline({Vector3(x0, 0, 0), Vector3(x0 + 10, 0, 0)}, BendyInterpolation::Linear, false, name);
    }
    template <class W, class S>
    W* Walker(S* spline)
    {
        // The object stays inactive until Activate is called; set the start values and speed in
        // between.
        W* walker = InstanceOf<W>(AddInactive("Walker", ScriptRuntime::ClassOf<W>()));
        walker->Spline = spline;
        return walker;
    }
    template <class W>
    void Activate(W* walker)
    {
        walker->get_gameObject()->SetActive(true);
    }
    // Brackets around each tag make empty tags visible, which a plain joined text would hide.
    static std::string Tags(Game::SplineWalkerCon::TagArray* tags)
    {
        std::string text;
        for (System::String* tag : *tags)
            text += "[" + ScriptRuntime::ToUtf8(tag) + "]";
        return text;
    }
};

TEST_F(SplineWalkerTest, WalkersStartAndMove)
{
    auto* walker = Walker<Game::SplineWalker>(Straight());
    walker->MoveByWorldUnits = true;
    // The sign is expected to be dropped: the speed reads 2 after the first step and TF still
    // rises.
    walker->Speed = -2.0f;
    walker->InitialF = 0.5f;
    Activate(walker);
    Step();
    EXPECT_EQ(walker->Speed, 2.0f);
    // Taken after the first step, which may already have moved the walker, so the start is checked
    // as a lower bound and the speed as a difference.
    const float first = walker->get_TF();
    EXPECT_GE(first, 0.5f);
    Step(5);
    // At 2 units a second, 0.1 TF of a 10 unit path is 1 unit, or 0.5 s: each of the five steps
    // lasts 0.1 s.
    EXPECT_NEAR(walker->get_TF() - first, 0.1f, 1e-4f);
    ExpectVector(walker->get_transform()->get_position(), Vector3(10 * walker->get_TF(), 0, 0), 1e-3f);
    // Zero counts as forward; -1 turns the walker back.
    walker->set_Dir(0);
    EXPECT_TRUE(walker->Forward);
    walker->set_Dir(-1);
    EXPECT_FALSE(walker->Forward);

    auto* byDistance = Walker<Game::SplineWalkerDistance>(Straight("Other", 20));
    byDistance->InitialDistance = 4.0f;
    byDistance->Speed = 1.0f;
    Activate(byDistance);
    Step();
    const float start = byDistance->get_Distance();
    Step(5);
    // Five steps of 0.1 s at 1 unit a second. The path starts at x 20, so the position below is 20
    // plus the distance.
    EXPECT_NEAR(byDistance->get_Distance() - start, 0.5f, 1e-3f);
    ExpectVector(byDistance->get_transform()->get_position(), Vector3(20 + byDistance->get_Distance(), 0, 0), 1e-3f);
}

TEST_F(SplineWalkerTest, PingPongTurnsTheWalkerAround)
{
    auto* walker = Walker<Game::SplineWalker>(Straight());
    walker->Clamping = BendyClamping::PingPong;
    walker->InitialF = 0.8f;
    walker->Speed = 4.0f;
    Activate(walker);
    // Stops on the frame that turns the walker, before it could bounce off the other end as well;
    // the limit of five frames ends the loop if it does not turn.
    for (int frame = 0; frame < 5 && walker->Forward; ++frame)
        Step();
    EXPECT_FALSE(walker->Forward);
    EXPECT_EQ(walker->get_Dir(), -1);
    EXPECT_LT(walker->get_TF(), 1.0f);
}

TEST_F(SplineWalkerTest, ConnectionWalkerTagsAndJunctions)
{
    BendySpline* lane = Straight("Lane1");
    BendySpline* next = Straight("Lane2", 10);
    auto* walker = Walker<Game::SplineWalkerCon>(lane);
    walker->Forward = false;
    // The first tag is the spline's name, with Rev added when moving backward. Additional tags
    // that were not set still give one empty tag.
    EXPECT_EQ(Tags(walker->get_ResultingTags()), "[Lane1Rev][]");
    walker->Forward = true;
    walker->AdditionalTags = System::String::New("fast  left");
    // The text is split at each space, so the double space leaves an empty tag between the two
    // words.
    EXPECT_EQ(Tags(walker->get_ResultingTags()), "[Lane1][fast][][left]");

    // Lane1 ends at x 10, where Lane2 begins, so the walker crosses without a jump and any x above
    // 10 lies on Lane2.
    lane->get_ControlPoints()->get_Item(1)->ConnectTo(next->get_ControlPoints()->get_Item(0));
    auto* tags = BendySpline::TagArray::New(1);
    (*tags)[0] = System::String::New("Lane1");
    // The connection carries the same tag that the walker asks with when it goes forward on Lane1.
    lane->get_ControlPoints()->get_Item(1)->get_Connection()->SetTags(tags);
    walker->AdditionalTags = System::String::GetEmpty();
    walker->InitialF = 0.9f;
    walker->Speed = 0.5f;
    Activate(walker);
    // With speed counted in TF, five steps add up to 0.25 while just 0.1 of Lane1 is left, so the
    // junction is passed.
    Step(5);
    EXPECT_EQ(walker->Spline, next);
    EXPECT_GT(walker->get_transform()->get_position().x, 10.0f);
}

TEST_F(SplineWalkerTest, AlignWrapsIntoThePath)
{
    struct Case
    {
        bool worldUnits;
        float value, wrapped;
        Vector3 position;
    };
    BendySpline* path = Straight();
    auto* align = Walker<Game::SplineAlign>(path);
    Activate(align);
    // The path is open, yet values wrap by whole lengths: -13 + 20 = 7 and 25 - 20 = 5. In TF the
    // length is 1, so 1 itself lands on the start, and 2.5 becomes 0.5, which is x 5.
    for (const Case& c : {Case{true, -3, 7, Vector3(7, 0, 0)}, Case{true, -13, 7, Vector3(7, 0, 0)},
                          Case{true, 25, 5, Vector3(5, 0, 0)}, Case{false, 1, 0, Vector3(0, 0, 0)},
                          Case{false, 2.5f, 0.5f, Vector3(5, 0, 0)}, Case{false, -0.25f, 0.75f, Vector3(7.5f, 0, 0)}})
    {
        align->UseWorldUnits = c.worldUnits;
        align->Distance = c.value;
        // Set places the object at once, without a frame step, and writes the wrapped value back
        // to Distance.
        align->Set();
        EXPECT_NEAR(align->Distance, c.wrapped, 1e-5f) << c.value;
        ExpectVector(align->get_transform()->get_position(), c.position, 1e-4f);
    }
}

// The drawing itself needs a graphics device and is seen in the path mesh image; without one, only splines that
// are not ready (or none) can be asked for.
TEST_F(SplineWalkerTest, LineRendererSkipsSplinesNotInitialised)
{
    auto* renderer = Add<Game::GLBendyRenderer>("Lines");
    // The first call comes before any splines are assigned and must not fail.
    renderer->OnPostRender();
    // One slot holds a spline without control points and the other is left unset, so both kinds of
    // unusable entry are met in one call.
    auto* splines = ScriptRuntime::ArrayOf<Game::BendySplineBase*>::New(2);
    (*splines)[0] = Add<BendySpline>("Empty");
    renderer->Splines = splines;
    renderer->OnPostRender();
    EXPECT_EQ(renderer->Points->get_Length(), 0);
    EXPECT_EQ(renderer->lineMaterial, nullptr);
}

}
