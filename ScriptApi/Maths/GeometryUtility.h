#pragma once

#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Ray.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{

class Camera;

class GeometryUtility
{
public:
    // Six planes with inward normals: left, right, bottom, top, near, far.
    static ScriptRuntime::ArrayOf<Plane>* CalculateFrustumPlanes(const Matrix4x4& worldToProjectionMatrix);
    // The planes of the camera's projection times its world-to-camera matrix.
    static ScriptRuntime::ArrayOf<Plane>* CalculateFrustumPlanes(Camera* camera);
    static void Internal_ExtractPlanes(ScriptRuntime::ArrayOf<Plane>* planes, const Matrix4x4& worldToProjectionMatrix);
};

}
