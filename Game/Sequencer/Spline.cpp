/*
 * Fronts the solver that does the curve mathematics. BuildFromKeyframes has to run first, as it
 * picks the solver, gives it the node list and has it measure the path; later calls are passed on
 * to that solver. The list is shared and not copied, so closing or reversing the spline also
 * changes the list the caller passed in.
 */
#include "Game/Sequencer/Spline.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Sequencer/SplineSolvers.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"

#include <cmath>

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
template <class T>
AbstractSplineSolver* MakeSolver()
{
    return reinterpret_cast<AbstractSplineSolver*>(
        OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<T>()));
}
}

void Spline::BuildFromKeyframes(Keyframes* keyframes)
{
    const int32_t count = Ref<Keyframes>(keyframes)->get_Count();
    // The solver shares its list, so a list cut from 5 nodes to 3 in place would still match its
    // own count; the range test makes sure such a count gets its proper solver.
    const bool keep = Game::ObjectAlive(splineSolver) && ScriptRuntime::As<CatmullRomSplineSolver>(splineSolver) &&
                      Ref<Keyframes>(splineSolver->nodes)->get_Count() == count && (count < 2 || count > 4);
    if (!keep)
    {
        if (Game::ObjectAlive(splineSolver))
            OrrinEngine::Object::DestroyImmediate(splineSolver);
        // Three nodes make a quadratic curve and four a cubic one, with some nodes acting as
        // control points. Every count outside 2 to 4 goes to Catmull-Rom.
        switch (count)
        {
            case 2: splineSolver = MakeSolver<LinearSplineSolver>(); break;
            case 3: splineSolver = MakeSolver<QuadraticSplineSolver>(); break;
            case 4: splineSolver = MakeSolver<CubicBezierSplineSolver>(); break;
            default: splineSolver = MakeSolver<CatmullRomSplineSolver>(); break;
        }
    }
    splineSolver->nodes = keyframes;
    // Runs for a kept solver too, since nodes may have moved while their count stayed the same.
    splineSolver->Build();
}

Spline::Vector3 Spline::GetPosition(float time)
{
    return Ref<AbstractSplineSolver>(splineSolver)->GetPosition(time);
}

Spline::Vector3 Spline::GetPositionOnPath(float time)
{
    // Exactly 1 is left alone, so a closed spline answers its end there, while 3.0 wraps to 0 and
    // -0.25 to 0.75.
    if (time < 0.0f || time > 1.0f)
    {
        // The whole turns are dropped, so 2.5 round a loop is 0.5 and not a point off the table.
        if (IsClosed)
            time -= std::floor(time);
        else
            time = time < 0.0f ? 0.0f : 1.0f;
    }
    return Ref<AbstractSplineSolver>(splineSolver)->GetPositionOnPath(time);
}

void Spline::Close()
{
    if (IsClosed)
        RaiseApplicationError("Closing a Spline that is already closed");
    // Set before the solver edits its nodes; from here on GetPositionOnPath wraps instead of
    // clamping.
    IsClosed = true;
    Ref<AbstractSplineSolver>(splineSolver)->Close();
}

void Spline::Reverse()
{
    Ref<AbstractSplineSolver>(splineSolver)->Reverse();
    IsReversed = !IsReversed;
}

void Spline::OnDrawGizmos()
{
    if (Game::ObjectAlive(splineSolver))
        splineSolver->OnInternalDrawGizmos(splineColor, displayResolution);
}

Spline::Keyframes* Spline::get_Nodes()
{
    return Ref<AbstractSplineSolver>(splineSolver)->nodes;
}

Spline::Vector3 Spline::get_LastNode()
{
    // Needs at least one node. This is the last entry in the list, which for a Catmull-Rom path is
    // a control point beyond the curve's end.
    Keyframes* nodes = Ref<Keyframes>(get_Nodes()).Get();
    return Ref<SplineKeyframe>((*nodes)[nodes->get_Count() - 1])->position;
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::Spline, System::Object, "RevuRizad", "Spline", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(splineColor);
    SCRIPT_FIELD(displayResolution);
    SCRIPT_FIELD(splineSolver);
    SCRIPT_FIELD(CurrentSegment);
    SCRIPT_FIELD(IsClosed);
    SCRIPT_FIELD(IsReversed);
    SCRIPT_METHOD(BuildFromKeyframes);
    SCRIPT_METHOD(GetPosition);
    SCRIPT_METHOD(GetPositionOnPath);
    SCRIPT_METHOD(Close);
    SCRIPT_METHOD(Reverse);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(get_SplineColor);
    SCRIPT_METHOD(set_SplineColor);
    SCRIPT_METHOD(get_DisplayResolution);
    SCRIPT_METHOD(set_DisplayResolution);
    SCRIPT_METHOD(get_SplineSolver);
    SCRIPT_METHOD(get_Nodes);
    SCRIPT_METHOD(get_LastNode);
}
