/*
 * Does its work once, in Start: it refreshes the spline, hands the target length and step size to
 * the control point's SnapToFitSplineLength, and logs the length before and after with the
 * outcome.
 */
#include "Game/Developer/SplineLengthSnapper.h"

#include <cstdio>

#include "Game/GameImage.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

void SplineLengthSnapper::Start()
{
    ScriptRuntime::Ref<BendySplineSegment> point(controlPoint);
    // The spline is reached through the point, so a point that is unset or belongs to no spline
    // ends the tool with a warning.
    if (point.Get() == nullptr || point->get_Spline() == nullptr)
    {
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(
            System::String::New("[SplineLengthSnapper] no control point of a spline to move")));
        return;
    }
    ScriptRuntime::Ref<BendySpline> spline(point->get_Spline());
    // The refresh comes before the first measurement, so the "from" figure does not depend on an
    // earlier state of the spline.
    spline->RefreshImmediately();
    const float before = spline->get_Length();
    const bool reached = point->SnapToFitSplineLength(length, stepSize);
    // snprintf stops at the buffer's 160 bytes, so a very long object name cuts off the end of the
    // line.
    char text[160];
    std::snprintf(text, sizeof text, "[SplineLengthSnapper] '%s' from %.2f to %.2f m: %s",
                  ScriptRuntime::ToUtf8(spline->get_gameObject()->get_name()).c_str(), double(before),
                  double(spline->get_Length()), reached ? "reached" : "not reached");
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::New(text)));
}

} // namespace Game

SCRIPT_DEFINE_CLASS(Game::SplineLengthSnapper, OrrinEngine::ScriptBehaviour, "", "SplineLengthSnapper",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Start);
    SCRIPT_FIELD(controlPoint);
    SCRIPT_FIELD(length);
    SCRIPT_FIELD(stepSize);
}
