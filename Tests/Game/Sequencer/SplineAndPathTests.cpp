#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineObjectPath.h"
#include "Game/Sequencer/Spline.h"
#include "Game/Sequencer/SplineSolvers.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

using OrrinEngine::Vector3;
using RevuRizad::CsTimelineObjectPath;
using RevuRizad::Spline;
using RevuRizad::SplineKeyframe;
using Keyframes = System::Collections::Generic::List<SplineKeyframe*>;

namespace
{
class SplineTest : public SequencerTest
{
protected:
    static Keyframes* Keys(std::initializer_list<Vector3> points)
    {
        auto* keys = ScriptRuntime::New<Keyframes>();
        for (Vector3 point : points)
        {
            auto* key = reinterpret_cast<SplineKeyframe*>(
                OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<SplineKeyframe>()));
            key->position = point;
            keys->Add(key);
        }
        return keys;
    }
    static Spline* Built(Keyframes* keys)
    {
        Spline* spline = ScriptRuntime::New<Spline>();
        spline->BuildFromKeyframes(keys);
        return spline;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

// The solver follows the keyframe count; Catmull-Rom runs from the second key to the one before last, with
// five table entries a key ending at 1; two keys meet half way at the midpoint.
TEST_F(SplineTest, SolversFollowTheKeyframeCount)
{
    Spline* linear = Built(Keys({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_NE(ScriptRuntime::As<RevuRizad::LinearSplineSolver>(linear->splineSolver), nullptr);
    ExpectNear(linear->GetPositionOnPath(0.5f), {5, 0, 0});
    ExpectNear(linear->GetPositionOnPath(1.7f), {10, 0, 0});

    Spline* cubic = Built(Keys({{0, 0, 0}, {9, 0, 0}, {3, 3, 0}, {6, 3, 0}}));
    ExpectNear(cubic->GetPosition(1.0f), {9, 0, 0});

    Spline* curve = Built(Keys({{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}}));
    ExpectNear(curve->GetPosition(0.0f), {0, 0, 0});
    ExpectNear(curve->GetPosition(1.0f), {2, 0, 0});
    RevuRizad::AbstractSplineSolver* solver = curve->splineSolver;
    ASSERT_EQ(solver->segmentTimeForDistance->get_Count(), 25);
    float lastKey = 0.0f;
    float chords = 0.0f;
    Vector3 last = curve->GetPosition(0.0f);
    for (const auto& entry : *solver->segmentTimeForDistance)
    {
        EXPECT_GT(entry.key, lastKey);
        lastKey = entry.key;
        chords += Vector3::Distance(curve->GetPosition(entry.key), last);
        last = curve->GetPosition(entry.key);
        EXPECT_FLOAT_EQ(entry.value, chords);
    }
    EXPECT_NEAR(lastKey, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(solver->PathLength, chords);
    ExpectNear(curve->GetPosition(-0.5f), curve->GetPosition(0.0f), 10.0f);
    curve->BuildFromKeyframes(solver->nodes);
    EXPECT_EQ(curve->splineSolver, solver);
}

// A closed loop wraps whole turns away; coincident keys give points, not numbers that are not numbers.
TEST_F(SplineTest, ClosedLoopsWrapAndCoincidentKeysStayFinite)
{
    Spline* loop = Built(Keys({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 5}}));
    loop->Close();
    loop->BuildFromKeyframes(loop->get_Nodes());
    ExpectNear(loop->GetPositionOnPath(1.25f), loop->GetPositionOnPath(0.25f));
    ExpectNear(loop->GetPositionOnPath(2.5f), loop->GetPositionOnPath(0.5f));
    EXPECT_THROW(loop->Close(), ScriptRuntime::ScriptException);

    Spline* stuck = Built(Keys({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}));
    for (float t : {0.0f, 0.3f, 1.0f})
        ExpectNear(stuck->GetPositionOnPath(t), {1, 1, 1});
    Spline* still = Built(Keys({{2, 0, 0}, {2, 0, 0}, {2, 0, 0}}));
    ExpectNear(still->GetPositionOnPath(0.5f), {2, 0, 0});

    // Closing a loop whose second node, or whose last before the end control, sits on the first one.
    for (auto points : {std::initializer_list<Vector3>{{9, 9, 9}, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {9, 9, 9}},
                        std::initializer_list<Vector3>{{9, 9, 9}, {0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}, {9, 9, 9}}})
    {
        Spline* folded = Built(Keys(points));
        folded->Close();
        for (SplineKeyframe* key : *folded->get_Nodes())
            EXPECT_TRUE(std::isfinite(key->position.x) && std::isfinite(key->position.y) &&
                        std::isfinite(key->position.z));
        folded->BuildFromKeyframes(folded->get_Nodes());
        ExpectNear(folded->GetPositionOnPath(0.0f), {0, 0, 0});
    }
}

// Scripts reach the spline's settings and its solver's ends through their properties.
TEST_F(SplineTest, PropertiesAreScriptVisible)
{
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Spline>();
    for (const char* name : {"get_SplineColor", "set_SplineColor", "get_DisplayResolution", "set_DisplayResolution",
                             "get_SplineSolver", "get_Nodes", "get_LastNode"})
        EXPECT_NE(ScriptRuntime::FindMethod(klass, name, -1, ScriptRuntime::kFindInstanceOnly), nullptr) << name;
    Spline* spline = Built(Keys({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}));
    System::Object* last =
        ScriptRuntime::InvokeOrThrow(ScriptRuntime::FindMethod(klass, "get_LastNode", 0, 0), spline, nullptr, 0);
    ASSERT_NE(last, nullptr);
    ExpectNear(ScriptRuntime::Unbox<Vector3>(last), {3, 4, 0});
}

// The path moves its object over the window, holds it outside, and stop puts back the pose of the start; the
// shake fades in over a tenth of the sequence, between 0.1 s and 1 s.
TEST_F(SplineTest, PathMovesInsideItsWindowAndStopRestoresThePose)
{
    RevuRizad::CsSequencer* sequence = Sequence(4.0f);
    OrrinEngine::Transform* cube = Object("Cube");
    cube->set_position({0, 1, 0});
    auto* path = Timeline<CsTimelineObjectPath>(Container(sequence, cube), "Path");
    path->splineOrientationMode = RevuRizad::SplineOrientationMode::ManualOrientation;
    path->SetKeyframes(Keys({{0, 0, 0}, {8, 0, 0}}));
    path->startTime = 1.0f;
    path->endTime = 3.0f;
    sequence->set_RunningTime(0.5f);
    ExpectNear(cube->get_position(), {0, 1, 0});
    for (auto [time, x] : {std::pair{1.0f, 0.0f}, {2.0f, 4.0f}, {3.0f, 8.0f}, {3.5f, 8.0f}})
    {
        sequence->set_RunningTime(time);
        ExpectNear(cube->get_position(), {x, 0, 0});
    }
    sequence->Stop();
    ExpectNear(cube->get_position(), {0, 1, 0});

    path->startTime = path->endTime = 2.0f;
    sequence->set_RunningTime(2.0f);
    ExpectNear(cube->get_position(), {8, 0, 0});

    EXPECT_FLOAT_EQ(CsTimelineObjectPath::ShakeBlendTime(0.5f), 0.1f);
    EXPECT_FLOAT_EQ(CsTimelineObjectPath::ShakeBlendTime(20.0f), 1.0f);
}

// An object that looks at its target along the path faces it also under a turned parent: the orientation is a
// world rotation and is not written as the object's local one.
TEST_F(SplineTest, LookingAtATargetUnderATurnedParent)
{
    RevuRizad::CsSequencer* sequence = Sequence(4.0f);
    OrrinEngine::Transform* rig = Object("Rig");
    rig->set_rotation(OrrinEngine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    OrrinEngine::Transform* eye = Object("Eye", rig);
    OrrinEngine::Transform* target = Object("Target");
    target->set_position({0, 0, 0});
    auto* path = Timeline<CsTimelineObjectPath>(Container(sequence, eye), "Path");
    path->splineOrientationMode = RevuRizad::SplineOrientationMode::LookAtTransform;
    path->set_LookAtTarget(target);
    path->SetKeyframes(Keys({{0, 0, -5}, {5, 0, 0}}));
    path->startTime = 0.0f;
    path->endTime = 2.0f;
    for (auto [time, position] : {std::pair{0.5f, Vector3(1.25f, 0, -3.75f)}, {2.0f, Vector3(5, 0, 0)}})
    {
        sequence->set_RunningTime(time);
        ExpectNear(eye->get_position(), position);
        ExpectNear(eye->TransformDirection({0, 0, 1}), (target->get_position() - position).get_normalized(), 1e-3f);
    }
}

} // namespace
