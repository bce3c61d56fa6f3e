/*
 * Does the native arithmetic behind the script math types: interpolation, rotations, matrices, ray
 * and box tests, noise and frustum planes. Apart from the Gradient pair, the functions keep no
 * state between calls and work only on their arguments. Rotation builders answer identity when a
 * direction or axis is too short to normalise, and both FromToRotation and the fallback of
 * LookRotation go through FromToRotationQuaternion. Gradient_Init stores a native object in the
 * script object, and Gradient_Cleanup must later free it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

// Native side of Vector3, Quaternion, Matrix4x4, Bounds, Mathf, GeometryUtility, Gizmos and Gradient. Values
// arrive by reference in the script types' layout, which is the engine types' layout.

namespace
{

// t != t is true only for NaN, which would otherwise fail both comparisons and pass straight
// through. So -0.5 and NaN give 0, and 1.5 gives 1.
float Clamp01Value(float t)
{
    return t < 0.0f || t != t ? 0.0f : (t > 1.0f ? 1.0f : t);
}

Vector3f Vector3_Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    return Vector3Slerp(a, b, Clamp01Value(t));
}

// Works in place: the normal is scaled to unit length, then the tangent loses its part along the
// normal and is scaled too. Normal (0,2,0) and tangent (3,4,0) become (0,1,0) and, after 4 times
// the normal is taken away, (1,0,0).
void Vector3_OrthoNormalize2(Vector3f& normal, Vector3f& tangent)
{
    float length = Magnitude(normal);
    // Must come before the projection, which is right only for a unit normal. A normal too short
    // to scale is replaced by the x axis.
    normal = length < kVectorEpsilon ? Vector3f(1.0f, 0.0f, 0.0f) : normal / length;
    Vector3f rest = tangent - normal * Dot(normal, tangent);
    float restLength = Magnitude(rest);
    // A tangent parallel to the normal leaves nothing to scale, so a perpendicular is derived from
    // the normal instead.
    tangent = restLength < kVectorEpsilon ? OrthoNormalVector(normal) : rest / restLength;
}

Quaternionf Quaternion_AngleAxis(float angle, const Vector3f& axis)
{
    float length = Magnitude(axis);
    // Written as a negated "greater than" so that a NaN length also ends in identity.
    if (!(length > 0.000001f))
        return Quaternionf::identity();
    // Degrees to radians, then halved as a quaternion needs: 90 degrees gives about 0.7854, so w
    // is about 0.7071.
    float half = angle / 360.0f * 2.0f * 3.1415927f * 0.5f;
    // Each component times the sine, then divided by the length (not times sin / length, which rounds otherwise).
    float s = std::sin(half);
    return Quaternionf(axis.x * s / length, axis.y * s / length, axis.z * s / length, std::cos(half));
}

// Opposite directions turn half about Cross(left, from), left being the first usable axis orthogonal to from.
Quaternionf FromToRotationQuaternion(const Vector3f& fromDirection, const Vector3f& toDirection)
{
    float fromLength = Magnitude(fromDirection);
    float toLength = Magnitude(toDirection);
    if (fromLength < kVectorEpsilon || toLength < kVectorEpsilon)
        return Quaternionf::identity();
    Vector3f from = fromDirection / fromLength;
    Vector3f to = toDirection / toLength;
    // For unit vectors the dot product is the cosine of the angle between them. Above 0.999999
    // they are within about 0.08 degrees and count as equal.
    double e = Dot(from, to);
    if (e > 0.999999)
        return Quaternionf::identity();
    Matrix3x3f m;
    if (e < -0.999999)
    {
        // Orthogonal to from, as y*z - z*y cancels, but it vanishes when from lies along x; the
        // second choice then takes over.
        Vector3f left(0.0f, from.z, -from.y);
        if (SqrMagnitude(left) < 0.000001f)
            left = Vector3f(-from.z, 0.0f, from.x);
        left = Normalize(left);
        Vector3f up = Cross(left, from);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.Get(r, c) = 2.0f * up[r] * up[c] - (r == c ? 1.0f : 0.0f);
    }
    else
        m.FromToRotation(from, to);
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}

Quaternionf Quaternion_FromToRotation(const Vector3f& from, const Vector3f& to)
{
    return FromToRotationQuaternion(from, to);
}

Quaternionf Quaternion_LookRotation(const Vector3f& forward, const Vector3f& up)
{
    Quaternionf q = Quaternionf::identity();
    // When LookRotation refuses the pair, up is given up: a forward long enough to scale still
    // gets the turn from +z onto it, and only a shorter one is logged and answered with identity.
    if (LookRotation(forward, up, &q))
        return q;
    float length = Magnitude(forward);
    if (length > kVectorEpsilon)
        return FromToRotationQuaternion(Vector3f(0.0f, 0.0f, 1.0f), forward / length);
    LogMessage("Look rotation viewing vector is zero", 0, "", 70, kLogPlain);
    return Quaternionf::identity();
}

Quaternionf Quaternion_Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    return Slerp(a, b, Clamp01Value(t));
}

Quaternionf Quaternion_Lerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    t = Clamp01Value(t);
    // q and -q are the same rotation, so b is negated when the dot product is negative to blend
    // along the shorter way.
    Quaternionf target = Dot(a, b) < 0.0f ? -b : b;
    Quaternionf r = a + (target - a) * t;
    // A straight blend falls below unit length: halfway between unit quaternions with dot product
    // 0 it is about 0.707. After the sign flip, unit inputs can't cancel to zero, so the division
    // is defined.
    return r / Magnitude(r);
}

Quaternionf Quaternion_Inverse(const Quaternionf& q)
{
    // The conjugate equals the inverse only for a unit quaternion; nothing is divided by the
    // squared length, so callers must pass a normalised one.
    return Conjugate(q);
}

Vector3f Quaternion_ToEulerRad(const Quaternionf& q)
{
    // Normalised first, so that a quaternion that has drifted from unit length doesn't distort the
    // angles.
    return QuaternionToEuler(NormalizeSafe(q));
}

Quaternionf Quaternion_FromEulerRad(const Vector3f& euler)
{
    return EulerToQuaternion(euler);
}

Matrix4x4f Matrix_Inverse(const Matrix4x4f& m)
{
    Matrix4x4f out = m;
    // The success flag is dropped here; a caller that must know whether the matrix could be
    // inverted needs Matrix_Invert, which returns it.
    Matrix4x4f::Invert(m, out);
    return out;
}

bool Matrix_Invert(const Matrix4x4f& m, Matrix4x4f& out)
{
    return Matrix4x4f::Invert(m, out);
}

Matrix4x4f Matrix_Transpose(const Matrix4x4f& m)
{
    // Transpose works in place, so it runs on a copy and the caller's matrix stays as it was.
    Matrix4x4f out = m;
    out.Transpose();
    return out;
}

bool Matrix_IsIdentity(const Matrix4x4f* m)
{
    return m->IsIdentity(0.00001f);
}

Matrix4x4f Matrix_TRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix4x4f m;
    m.SetTRS(position, rotation, scale);
    return m;
}

Matrix4x4f Matrix_Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f m;
    m.SetOrtho(left, right, bottom, top, zNear, zFar);
    return m;
}

Matrix4x4f Matrix_Perspective(float fov, float aspect, float zNear, float zFar)
{
    // Half the field of view in radians: 90 degrees gives about 0.7854, whose cotangent is 1.
    float half = fov * 0.5f / 360.0f * 2.0f * 3.1415927f;
    float cotangent = std::cos(half) / std::sin(half);
    Matrix4x4f m;
    m.SetPerspectiveCotan(cotangent, zNear, zFar);
    // Must follow SetPerspectiveCotan, which would overwrite it. Only the horizontal scale is
    // divided by the aspect, so fov is the vertical angle: a cotangent of 1 and an aspect of 2
    // give 0.5.
    m.Get(0, 0) = cotangent / aspect;
    return m;
}

bool Bounds_Contains(const AABB& box, const Vector3f& point)
{
    return box.Contains(point);
}

float Bounds_SqrDistance(const AABB& box, const Vector3f& point)
{
    return box.SqrDistanceToPoint(point);
}

// The script's slab test multiplies by the direction's reciprocal, where the engine's own ray test divides.
bool Bounds_IntersectRay(const Ray& ray, const AABB& box, float& distance)
{
    // The interval starts as the whole line and is cut down by each axis in turn; the ray hits if
    // something is left that isn't wholly behind the origin.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
    {
        const float delta = box.m_Center[i] - ray.origin[i];
        if (ray.direction[i] == 0.0f)
        {
            // The infinite reciprocal decided directly: times 0 on a face it would give NaN.
            if (delta - box.m_Extent[i] > 0.0f || delta + box.m_Extent[i] < 0.0f)
                return false;
            continue;
        }
        const float inv = 1.0f / ray.direction[i];
        // Entry and exit for this axis. From x = -5 along +1, a box at 0 with extent 1 has delta 5
        // and gives 4 and 6. A negative direction swaps the two, hence the min and max below.
        const float t1 = inv * (delta - box.m_Extent[i]);
        const float t2 = inv * (delta + box.m_Extent[i]);
        tNear = std::max(tNear, std::min(t1, t2));
        tFar = std::min(tFar, std::max(t1, t2));
        if (tNear > tFar || tFar < 0.0f)
            return false;
    }
    // Written only on a hit, and measured in multiples of the direction's length. It is negative
    // when the origin is inside: -1 from the centre of a box of extent 1 along a unit axis.
    distance = tNear;
    return true;
}

int32_t Mathf_NextPowerOfTwo(int32_t value)
{
    // Taking one off first keeps exact powers: 8 becomes 7 and returns to 8. The shifts copy the
    // top bit into every lower one, so 5 becomes 4, then 7, then 8. Zero wraps to all ones and
    // comes back as 0; anything above 1073741824 yields -2147483648.
    uint32_t v = uint32_t(value) - 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return int32_t(v + 1u);
}

float Mathf_PerlinNoise(float x, float y)
{
    // Maps -0.69 to 0 and 0.793 to 1. There is no clamp, so noise beyond those values would land
    // slightly outside 0 to 1.
    return (PerlinNoise2D(x, y) + 0.69f) / 1.483f;
}

// Rows of the matrix combined pairwise into the six planes, each scaled to a unit normal.
void GeometryUtility_ExtractPlanes(ScriptingArrayPtr planes, const Matrix4x4f& m)
{
    ScriptingNullCheck(planes);
    // The script side always passes six; a shorter array is refused instead of written past its end.
    if (ScriptingArrayLength(planes) < 6)
        RaiseArgumentException("Planes array must be of length 6.");
    // Planes are written straight into the array's storage, so its elements must have the layout
    // of Plane.
    auto* out = static_cast<Plane*>(ScriptingArrayElementAddress(planes, 0, sizeof(Plane)));
    auto row = [&m](int r) { return Vector4f(m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)); };
    Vector4f r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A clip-space point is inside when each of x, y and z lies between -w and w. r3 + r0 states w
    // + x >= 0, r3 - r0 states w - x >= 0, and so on, giving left, right, bottom, top, near, far
    // with the inside on the positive side.
    const Vector4f combined[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
    {
        const Vector4f& p = combined[i];
        // The length comes from the normal alone, but w is scaled with it so the plane doesn't
        // move: (0,0,2,6) becomes (0,0,1,3).
        float inv = 1.0f / std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        out[i] = Plane(p.x * inv, p.y * inv, p.z * inv, p.w * inv);
    }
}

void Gizmos_DrawLine(const Vector3f&, const Vector3f&) {}
void Gizmos_DrawSphere(const Vector3f&, float) {}
void Gizmos_DrawCube(const Vector3f&, const Vector3f&) {}
void Gizmos_SetColor(const ColorRGBAf&) {}
void Gizmos_SetMatrix(const Matrix4x4f&) {}
void Gizmos_GetMatrix(Matrix4x4f& out)
{
    out.SetIdentity();
}

// The native gradient sits in the script object's m_Ptr, its first field after the object header.
Gradient*& GradientSlot(ScriptingObjectPtr self)
{
    // Returns a reference to the field itself, so Init and Cleanup can assign through it. The null
    // check runs before any address is computed.
    return *reinterpret_cast<Gradient**>(reinterpret_cast<char*>(ScriptingNullCheck(self)) +
                                         ScriptRuntime::kObjectHeaderSize);
}

void Gradient_Init(ScriptingObjectPtr self)
{
    // Overwrites the slot without looking at it, so it should run once per object, or again only
    // after Gradient_Cleanup.
    GradientSlot(self) = ORRIN_NEW(Gradient, kMemNewDelete)();
}

void Gradient_Cleanup(ScriptingObjectPtr self)
{
    Gradient*& slot = GradientSlot(self);
    if (slot)
    {
        // Destroy needs the object alive, so it comes before the delete, whose memory label must
        // match the one used in Gradient_Init.
        slot->Destroy();
        ORRIN_DELETE(slot, kMemNewDelete);
        // An empty slot makes a repeated Cleanup do nothing.
        slot = nullptr;
    }
}

}

void RegisterMathBindings()
{
    // The name says nothing about parameters, so changing a signature here needs the same change
    // in the script-side declaration.
    RegisterInternalCall("OrrinEngine.Vector3::INTERNAL_CALL_Slerp", &Vector3_Slerp);
    RegisterInternalCall("OrrinEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2", &Vector3_OrthoNormalize2);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_AngleAxis", &Quaternion_AngleAxis);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_FromToRotation", &Quaternion_FromToRotation);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_LookRotation", &Quaternion_LookRotation);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_Slerp", &Quaternion_Slerp);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_Lerp", &Quaternion_Lerp);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_Inverse", &Quaternion_Inverse);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", &Quaternion_ToEulerRad);
    RegisterInternalCall("OrrinEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad", &Quaternion_FromEulerRad);
    RegisterInternalCall("OrrinEngine.Matrix4x4::INTERNAL_CALL_Inverse", &Matrix_Inverse);
    RegisterInternalCall("OrrinEngine.Matrix4x4::INTERNAL_CALL_Transpose", &Matrix_Transpose);
    RegisterInternalCall("OrrinEngine.Matrix4x4::INTERNAL_CALL_Invert", &Matrix_Invert);
    RegisterInternalCall("OrrinEngine.Matrix4x4::get_isIdentity", &Matrix_IsIdentity);
    RegisterInternalCall("OrrinEngine.Matrix4x4::INTERNAL_CALL_TRS", &Matrix_TRS);
    RegisterInternalCall("OrrinEngine.Matrix4x4::Ortho", &Matrix_Ortho);
    RegisterInternalCall("OrrinEngine.Matrix4x4::Perspective", &Matrix_Perspective);
    RegisterInternalCall("OrrinEngine.Bounds::INTERNAL_CALL_Internal_Contains", &Bounds_Contains);
    RegisterInternalCall("OrrinEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", &Bounds_SqrDistance);
    RegisterInternalCall("OrrinEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", &Bounds_IntersectRay);
    RegisterInternalCall("OrrinEngine.Mathf::NextPowerOfTwo", &Mathf_NextPowerOfTwo);
    RegisterInternalCall("OrrinEngine.Mathf::PerlinNoise", &Mathf_PerlinNoise);
    RegisterInternalCall("OrrinEngine.GeometryUtility::INTERNAL_CALL_Internal_ExtractPlanes", &GeometryUtility_ExtractPlanes);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_CALL_DrawLine", &Gizmos_DrawLine);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", &Gizmos_DrawSphere);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_CALL_DrawSphere", &Gizmos_DrawSphere);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_CALL_DrawWireCube", &Gizmos_DrawCube);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_CALL_DrawCube", &Gizmos_DrawCube);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_set_color", &Gizmos_SetColor);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_get_matrix", &Gizmos_GetMatrix);
    RegisterInternalCall("OrrinEngine.Gizmos::INTERNAL_set_matrix", &Gizmos_SetMatrix);
    RegisterInternalCall("OrrinEngine.Gradient::Init", &Gradient_Init);
    RegisterInternalCall("OrrinEngine.Gradient::Cleanup", &Gradient_Cleanup);
}
