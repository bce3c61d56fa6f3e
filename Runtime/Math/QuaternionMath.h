#pragma once

#include "Runtime/Math/Quaternion.h"

class Matrix3x3f;
class Matrix4x4f;

// Rotation matrix of q; q is not normalised first. The 4x4 form has no translation.
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m);
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);
// Unit quaternion of a rotation matrix.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);
void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& q);

// Euler angles in radians; the rotation is Ry * Rx * Rz (applied first about z, then x, then y).
Vector3f QuaternionToEuler(const Quaternionf& q);
Quaternionf EulerToQuaternion(const Vector3f& euler);

// t is not clamped; b is negated first when it lies in the other hemisphere.
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);
// Linear blend through the shorter hemisphere, renormalised.
Quaternionf Lerp(const Quaternionf& a, const Quaternionf& b, float t);
// Angle in radians between two unit quaternions.
float QuaternionAngle(const Quaternionf& a, const Quaternionf& b);

// Rotation looking along view with up as near as possible; false (q untouched) when view is zero or parallel to up.
bool LookRotation(const Vector3f& view, const Vector3f& up, Quaternionf* q);
inline bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf* q) { return LookRotation(view, up, q); }
// Shortest-arc rotation between two vectors of any length; the identity when either is shorter than 0.00001.
Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to);
