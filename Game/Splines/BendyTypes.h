#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The enumerations of the spline toolkit, stored as 32-bit integers.

namespace Game
{

#define GRUM_ENUM_BendyInterpolation(ENTRY) \
    ENTRY(Linear, 0) \
    ENTRY(CatmulRom, 1) \
    ENTRY(TCB, 2) \
    ENTRY(Bezier, 3)
enum class BendyInterpolation : int32_t
{
    GRUM_ENUM_BendyInterpolation(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BendyInterpolation);

#define GRUM_ENUM_BendyOrientation(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Tangent, 1) \
    ENTRY(ControlPoints, 2)
enum class BendyOrientation : int32_t
{
    GRUM_ENUM_BendyOrientation(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BendyOrientation);

#define GRUM_ENUM_BendyOrientationSwirl(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Segment, 1) \
    ENTRY(Spline, 2)
enum class BendyOrientationSwirl : int32_t
{
    GRUM_ENUM_BendyOrientationSwirl(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BendyOrientationSwirl);

#define GRUM_ENUM_BendyInitialUpDefinition(ENTRY) \
    ENTRY(ControlPoint, 0) \
    ENTRY(MinAxis, 1)
enum class BendyInitialUpDefinition : int32_t
{
    GRUM_ENUM_BendyInitialUpDefinition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BendyInitialUpDefinition);

#define GRUM_ENUM_GizmoVisibility(ENTRY) \
    ENTRY(Always, 0) \
    ENTRY(OnlySelected, 1) \
    ENTRY(Never, 2)
enum class GizmoVisibility : int32_t
{
    GRUM_ENUM_GizmoVisibility(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GizmoVisibility);

// What happens to a TF moved past an end.
#define GRUM_ENUM_BendyClamping(ENTRY) \
    ENTRY(Clamp, 0) \
    ENTRY(Loop, 1) \
    ENTRY(PingPong, 2)
enum class BendyClamping : int32_t
{
    GRUM_ENUM_BendyClamping(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BendyClamping);

// Which neighbour of a connection's counterpart continues the curve at an open end.
#define GRUM_ENUM_HeadingMode(ENTRY) \
    ENTRY(Left, -1) \
    ENTRY(Sharp, 0) \
    ENTRY(Right, 1) \
    ENTRY(Auto, 2)
enum class HeadingMode : int32_t
{
    GRUM_ENUM_HeadingMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(HeadingMode);

// What a connection keeps equal between its two control points.
#define GRUM_ENUM_SyncMode(ENTRY) \
    ENTRY(NoSync, 0) \
    ENTRY(SyncPos, 1) \
    ENTRY(SyncRot, 2) \
    ENTRY(SyncPosAndRot, 3)
enum class SyncMode : int32_t
{
    GRUM_ENUM_SyncMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SyncMode);

}
