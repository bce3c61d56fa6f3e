/*
 * Builds a view frustum as an array of planes. The camera overload multiplies the camera's two
 * matrices and passes the product to the matrix overload, which allocates the array and has the
 * engine fill it.
 */
#include "ScriptApi/Maths/GeometryUtility.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Rendering/Camera.h"

namespace OrrinEngine
{

ScriptRuntime::ArrayOf<Plane>* GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToProjectionMatrix)
{
    ScriptRuntime::ArrayOf<Plane>* planes = ScriptRuntime::ArrayOf<Plane>::New(6);
    // The engine gets no other place to put its result, so the array must be allocated first.
    Internal_ExtractPlanes(planes, worldToProjectionMatrix);
    return planes;
}

ScriptRuntime::ArrayOf<Plane>* GeometryUtility::CalculateFrustumPlanes(Camera* camera)
{
    // The script member access on a null camera raises, as the property read would.
    if (camera == nullptr)
        RaiseNullReferenceExceptionEmpty();
    // The order matters: the right-hand matrix acts first, taking world to camera space before
    // projection.
    return CalculateFrustumPlanes(camera->get_projectionMatrix() * camera->get_worldToCameraMatrix());
}

void GeometryUtility::Internal_ExtractPlanes(ScriptRuntime::ArrayOf<Plane>* planes,
                                             const Matrix4x4& worldToProjectionMatrix)
{
    using Fn = void (*)(ScriptRuntime::ArrayOf<Plane>*, const Matrix4x4&);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.GeometryUtility::INTERNAL_CALL_Internal_ExtractPlanes(OrrinEngine.Plane[],"
                             "OrrinEngine.Matrix4x4&)")(planes, worldToProjectionMatrix);
}

}
