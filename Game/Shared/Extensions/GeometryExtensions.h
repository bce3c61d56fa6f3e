#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Ray.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Operations on boxes and rotations. Corner i of a box takes x from the maximum corner when bit 0 of i is set
// (from the minimum otherwise), y by bit 1 and z by bit 2.

namespace Game
{

class Bounds_ToPoints
{
public:
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* ToPoints(OrrinEngine::Bounds b);
    static OrrinEngine::Vector3 Corner(const OrrinEngine::Bounds& b, int32_t i);
    // Scaled about the pivot; a negative factor gives a negative extent.
    static OrrinEngine::Bounds Scale(OrrinEngine::Bounds b, OrrinEngine::Vector3 scale, OrrinEngine::Vector3 pivot);
};

class Bounds_Rotate
{
public:
    // The axis-aligned box around the box turned about the pivot.
    static OrrinEngine::Bounds Rotate(OrrinEngine::Bounds b, OrrinEngine::Quaternion rot, OrrinEngine::Vector3 pivot);
    // The axis-aligned box around the box's corners mapped by the matrix.
    static OrrinEngine::Bounds Tranform(OrrinEngine::Bounds b, const OrrinEngine::Matrix4x4& trans);
};

// One class for the rotation of a matrix: the splines define GetRotation and its script class.
class Matrix44_GetRotation : public System::Object
{
    SCRIPT_CLASS(Matrix44_GetRotation)
public:
    // The rotation of the matrix's upper 3 x 3, its axes made orthonormal first so that scale does not leak in.
    static OrrinEngine::Quaternion GetRotation(OrrinEngine::Matrix4x4 m);
    static constexpr float ErrorThreshold = 0.00001f;
    // How far the rotation from a to b is from none: the largest component difference from the identity.
    static float MaxDiff(OrrinEngine::Quaternion a, OrrinEngine::Quaternion b);
};

class Plane_SameSideArray
{
public:
    // True for no points; a point on the plane counts as on its negative side.
    static bool SameSide(OrrinEngine::Plane plane, ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* points);
};

class Plane_IntersectsBounds
{
public:
    // True when the box's corners are not all on one side.
    static bool IntersectsBounds(OrrinEngine::Plane plane, OrrinEngine::Bounds bounds);
};

class QuaternionExtenstions
{
public:
    static OrrinEngine::Quaternion MirrorXYPlane(OrrinEngine::Quaternion pQuat) { return {pQuat.x, pQuat.y, -pQuat.z, -pQuat.w}; }
    static OrrinEngine::Quaternion MirrorYZPlane(OrrinEngine::Quaternion pQuat) { return {-pQuat.x, pQuat.y, pQuat.z, -pQuat.w}; }
    static OrrinEngine::Quaternion MirrorXZPlane(OrrinEngine::Quaternion pQuat) { return {pQuat.x, -pQuat.y, pQuat.z, -pQuat.w}; }
};

}
