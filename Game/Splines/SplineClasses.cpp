#include "Game/Splines/SplineClasses.h"

#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareSplineClasses()
{
    ScriptRuntime::ClassOf<BendyInterpolation>();
    ScriptRuntime::ClassOf<BendyOrientation>();
    ScriptRuntime::ClassOf<BendyOrientationSwirl>();
    ScriptRuntime::ClassOf<BendyInitialUpDefinition>();
    ScriptRuntime::ClassOf<GizmoVisibility>();
    ScriptRuntime::ClassOf<BendyClamping>();
    ScriptRuntime::ClassOf<HeadingMode>();
    ScriptRuntime::ClassOf<SyncMode>();
    ScriptRuntime::ClassOf<RefreshEvent>();
    ScriptRuntime::ClassOf<BendySplineBase>();
    ScriptRuntime::ClassOf<BendySpline>();
    ScriptRuntime::ClassOf<BendySplineSegment>();
    ScriptRuntime::ClassOf<BendyConnection>();
}

}
