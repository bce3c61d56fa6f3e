/*
 * Carries calls on a baked curve from native code to whichever script object implements the
 * interface, and describes the same members to the script runtime. The calls written out in full
 * show the path: the interface method is looked up by name and parameter count, then invoked on
 * AsObject() with the arguments in declared order. No curve data is kept here, so results come
 * from the implementing object. The forwarders and the registration at the end have to agree on
 * name, parameter count and types, because the lookup goes by text and the compiler can't compare
 * the two.
 */
#include "Game/Splines/IBendyBaked.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// The return type is stated twice, in the signature and as the first macro argument, and a third
// time in the registration. Change all three together.
BendyOrientation IBendyBaked::get_Orientation()
{
    SCRIPT_INTERFACE_CALL(BendyOrientation, "get_Orientation", 0);
}

int32_t IBendyBaked::get_Granularity()
{
    SCRIPT_INTERFACE_CALL(int32_t, "get_Granularity", 0);
}

int32_t IBendyBaked::get_ControlPointCount()
{
    SCRIPT_INTERFACE_CALL(int32_t, "get_ControlPointCount", 0);
}

int32_t IBendyBaked::get_Count()
{
    SCRIPT_INTERFACE_CALL(int32_t, "get_Count", 0);
}

bool IBendyBaked::get_ShowControlPoints()
{
    SCRIPT_INTERFACE_CALL(bool, "get_ShowControlPoints", 0);
}

// A setter is looked up under its own set_ name with a count of 1, so the getter and setter of one
// property are two separate interface methods.
void IBendyBaked::set_ShowControlPoints(bool value)
{
    SCRIPT_INTERFACE_CALL(void, "set_ShowControlPoints", 1, value);
}

bool IBendyBaked::get_ShowApproximation()
{
    SCRIPT_INTERFACE_CALL(bool, "get_ShowApproximation", 0);
}

void IBendyBaked::set_ShowApproximation(bool value)
{
    SCRIPT_INTERFACE_CALL(void, "set_ShowApproximation", 1, value);
}

bool IBendyBaked::get_ShowOrientation()
{
    SCRIPT_INTERFACE_CALL(bool, "get_ShowOrientation", 0);
}

void IBendyBaked::set_ShowOrientation(bool value)
{
    SCRIPT_INTERFACE_CALL(void, "set_ShowOrientation", 1, value);
}

bool IBendyBaked::get_ShowTangents()
{
    SCRIPT_INTERFACE_CALL(bool, "get_ShowTangents", 0);
}

void IBendyBaked::set_ShowTangents(bool value)
{
    SCRIPT_INTERFACE_CALL(void, "set_ShowTangents", 1, value);
}

System::String* IBendyBaked::get_name()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_name", 0);
}

bool IBendyBaked::get_IsStraightLine()
{
    SCRIPT_INTERFACE_CALL(bool, "get_IsStraightLine", 0);
}

float IBendyBaked::get_Length()
{
    SCRIPT_INTERFACE_CALL(float, "get_Length", 0);
}

Vector3 IBendyBaked::GetControlPointPos(int32_t index)
{
    SCRIPT_INTERFACE_CALL(Vector3, "GetControlPointPos", 1, index);
}

Quaternion IBendyBaked::GetControlPointRot(int32_t index)
{
    SCRIPT_INTERFACE_CALL(Quaternion, "GetControlPointRot", 1, index);
}

Vector3 IBendyBaked::GetFirstControlPointPos()
{
    SCRIPT_INTERFACE_CALL(Vector3, "GetFirstControlPointPos", 0);
}

Quaternion IBendyBaked::GetFirstControlPointRot()
{
    SCRIPT_INTERFACE_CALL(Quaternion, "GetFirstControlPointRot", 0);
}

Vector3 IBendyBaked::GetLastControlPointPos()
{
    SCRIPT_INTERFACE_CALL(Vector3, "GetLastControlPointPos", 0);
}

Quaternion IBendyBaked::GetLastControlPointRot()
{
    SCRIPT_INTERFACE_CALL(Quaternion, "GetLastControlPointRot", 0);
}

// The 2 counts cpId and localF. Adding a parameter means raising this number as well as extending
// the argument list and the registered signature.
Vector3 IBendyBaked::InterpolateLocal(int32_t cpId, float localF)
{
    SCRIPT_INTERFACE_CALL(Vector3, "InterpolateLocal", 2, cpId, localF);
}

// Spelled out instead of using the macro so that the template arguments can name float& for
// localF. The implementer then writes straight into the caller's variable, which makes localF a
// second result beside the returned segment.
int32_t IBendyBaked::TFToSegment(float tf, float& localF)
{
    // A function-local static is initialised on the first call only, so later calls skip the
    // lookup by name. It can be shared by all objects because it belongs to the interface and not
    // to one implementing class.
    static const ScriptRuntime::MethodInfo* const s_Method =
        ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "TFToSegment", 2);
    // The object is passed on each call, and it decides which implementation runs for the shared
    // method.
    return ScriptRuntime::CallInterface<int32_t, float, float&>(AsObject(), s_Method, tf, localF);
}

Vector3 IBendyBaked::Interpolate(float tf)
{
    SCRIPT_INTERFACE_CALL(Vector3, "Interpolate", 1, tf);
}

Vector3 IBendyBaked::InterpolateFast(float tf)
{
    SCRIPT_INTERFACE_CALL(Vector3, "InterpolateFast", 1, tf);
}

float IBendyBaked::DistanceToTF(float distance)
{
    SCRIPT_INTERFACE_CALL(float, "DistanceToTF", 1, distance);
}

float IBendyBaked::TFToDistance(float tf)
{
    SCRIPT_INTERFACE_CALL(float, "TFToDistance", 1, tf);
}

Vector3 IBendyBaked::GetTangentFast(float tf)
{
    SCRIPT_INTERFACE_CALL(Vector3, "GetTangentFast", 1, tf);
}

Quaternion IBendyBaked::GetOrientationFast(float tf)
{
    SCRIPT_INTERFACE_CALL(Quaternion, "GetOrientationFast", 1, tf);
}

Vector3 IBendyBaked::GetOrientationUpFast(float tf)
{
    SCRIPT_INTERFACE_CALL(Vector3, "GetOrientationUpFast", 1, tf);
}

// Shares its name with the overload that also reports a position. The count of 1 is what selects
// this one in the lookup, against 2 for the other.
float IBendyBaked::GetNearestPointTFCatmulRom(Vector3 p)
{
    SCRIPT_INTERFACE_CALL(float, "GetNearestPointTFCatmulRom", 1, p);
}

// Has two results, the returned point and approxTf, so the reference type is given explicitly as
// in TFToSegment.
Vector3 IBendyBaked::GetNearestPointOnApproximation(Vector3 p, float& approxTf)
{
    static const ScriptRuntime::MethodInfo* const s_Method =
        ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "GetNearestPointOnApproximation", 2);
    return ScriptRuntime::CallInterface<Vector3, Vector3, float&>(AsObject(), s_Method, p, approxTf);
}

float IBendyBaked::GetNearestPointTFCatmulRom(Vector3 p, Vector3& approximationPosition)
{
    // Without the count of 2 the name alone would be ambiguous, since the one-parameter overload
    // is registered under the same text.
    static const ScriptRuntime::MethodInfo* const s_Method =
        ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "GetNearestPointTFCatmulRom", 2);
    return ScriptRuntime::CallInterface<float, Vector3, Vector3&>(AsObject(), s_Method, p, approximationPosition);
}

OrrinEngine::Bounds IBendyBaked::GetBounds(OrrinEngine::Matrix4x4 transform)
{
    SCRIPT_INTERFACE_CALL(OrrinEngine::Bounds, "GetBounds", 1, transform);
}

void IBendyBaked::DrawGizmos(bool selected, OrrinEngine::Color colSpline, int32_t samples)
{
    SCRIPT_INTERFACE_CALL(void, "DrawGizmos", 3, selected, colSpline, samples);
}

}

// Lists the members that an implementing class has to supply. They are registered as abstract,
// with a signature and a name but no body, and the forwarders above find them by these names.
SCRIPT_DEFINE_INTERFACE(Game::IBendyBaked, "", "IBendyBaked", Game::GetScriptImage)
{
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    builder.AbstractMethod<Game::BendyOrientation()>("get_Orientation");
    builder.AbstractMethod<int32_t()>("get_Granularity");
    builder.AbstractMethod<int32_t()>("get_ControlPointCount");
    builder.AbstractMethod<int32_t()>("get_Count");
    builder.AbstractMethod<bool()>("get_ShowControlPoints");
    builder.AbstractMethod<void(bool)>("set_ShowControlPoints");
    builder.AbstractMethod<bool()>("get_ShowApproximation");
    builder.AbstractMethod<void(bool)>("set_ShowApproximation");
    builder.AbstractMethod<bool()>("get_ShowOrientation");
    builder.AbstractMethod<void(bool)>("set_ShowOrientation");
    builder.AbstractMethod<bool()>("get_ShowTangents");
    builder.AbstractMethod<void(bool)>("set_ShowTangents");
    builder.AbstractMethod<System::String*()>("get_name");
    builder.AbstractMethod<bool()>("get_IsStraightLine");
    builder.AbstractMethod<float()>("get_Length");
    builder.AbstractMethod<Vector3(int32_t)>("GetControlPointPos");
    builder.AbstractMethod<Quaternion(int32_t)>("GetControlPointRot");
    builder.AbstractMethod<Vector3()>("GetFirstControlPointPos");
    builder.AbstractMethod<Quaternion()>("GetFirstControlPointRot");
    builder.AbstractMethod<Vector3()>("GetLastControlPointPos");
    builder.AbstractMethod<Quaternion()>("GetLastControlPointRot");
    builder.AbstractMethod<Vector3(int32_t, float)>("InterpolateLocal");
    // The reference in the signature marks localF as passed by address. It has to match the float&
    // in the forwarder's template arguments, or the two sides would disagree on what the second
    // argument is.
    builder.AbstractMethod<int32_t(float, float&)>("TFToSegment");
    builder.AbstractMethod<Vector3(float)>("Interpolate");
    builder.AbstractMethod<Vector3(float)>("InterpolateFast");
    builder.AbstractMethod<float(float)>("DistanceToTF");
    builder.AbstractMethod<float(float)>("TFToDistance");
    builder.AbstractMethod<Vector3(float)>("GetTangentFast");
    builder.AbstractMethod<Quaternion(float)>("GetOrientationFast");
    builder.AbstractMethod<Vector3(float)>("GetOrientationUpFast");
    builder.AbstractMethod<float(Vector3)>("GetNearestPointTFCatmulRom");
    builder.AbstractMethod<Vector3(Vector3, float&)>("GetNearestPointOnApproximation");
    // Second entry under this name. The extra Vector3& sets it apart from the one-parameter entry
    // above.
    builder.AbstractMethod<float(Vector3, Vector3&)>("GetNearestPointTFCatmulRom");
    builder.AbstractMethod<OrrinEngine::Bounds(OrrinEngine::Matrix4x4)>("GetBounds");
    builder.AbstractMethod<void(bool, OrrinEngine::Color, int32_t)>("DrawGizmos");
}
