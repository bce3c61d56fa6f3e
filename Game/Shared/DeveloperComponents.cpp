/*
 * Holds the orbit camera, the point spline and the material tint. Each LateUpdate of the camera
 * turns input into wanted angles and a wanted distance, moves the present ones part of the way
 * there, and places the transform behind its target from the result. The spline samples four
 * neighbouring points per position, with GetPoint deciding by mode what lies beyond either end.
 * Its Update has to run before world positions are asked for, because that is where the points
 * receive the transform they are local to.
 */
#include "Game/Shared/DeveloperComponents.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game
{

using OrrinEngine::Input;
using OrrinEngine::Mathf;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// Stands in for the frame time in the camera's smoothing and idle count, so those advance per
// frame: with autoRotate at 1, self-rotation begins after about 50 idle frames at any frame rate.
constexpr float kOrbitStep = 0.02f;

float OrbitAxis(const char* name)
{
    return Input::GetAxis(System::String::New(name));
}
}

// Runs from both OnEnable and Start. The second run finds the target already set, so no second
// holder is made, and takes distance and rotation afresh from the transform.
void SmoothCameraOrbit::Init()
{
    OrrinEngine::Transform* self = get_transform();
    if (target == nullptr)
    {
        auto* holder = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Cam Target"));
        // Placed straight ahead at the orbit distance, so that with no offset the camera is
        // already where the orbit wants it: from (0, 0, -5) looking along z with distance 5, the
        // target lands on the origin.
        holder->get_transform()->set_position(self->get_position() + self->get_forward() * distance);
        target = holder->get_transform();
    }
    currentDistance = distance;
    desiredDistance = distance;
    position = self->get_position();
    rotation = self->get_rotation();
    currentRotation = rotation;
    desiredRotation = rotation;
    xDeg = Vector3::Angle(Vector3::get_right(), self->get_right());
    yDeg = Vector3::Angle(Vector3::get_up(), self->get_up());
    // Only stored here; the transform itself is first moved by ApplyDistance.
    position = target->get_position() - (rotation * Vector3::get_forward() * currentDistance + targetOffset);
}

// Brings an angle back by a single turn, then limits it. With limits of -80 and 80, -370 becomes
// -10 and is kept, while 200 is within one turn and ends at 80.
float SmoothCameraOrbit::ClampAngle(float angle, float min, float max)
{
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void SmoothCameraOrbit::TurnTowardsDegrees(float dampening)
{
    // The limited value is written back, so dragging on past the limit builds up nothing that
    // would have to be dragged back. The yaw in xDeg has no limit.
    yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
    currentRotation = get_transform()->get_rotation();
    // Covers a fixed share of the remaining angle per frame: with the default dampening of 5 that
    // is 0.02 * 5 = 0.1 while dragging, and twice as much when LateUpdate passes the doubled
    // value. ApplyDistance then reads the resulting rotation, so it has to come second.
    rotation = Quaternion::Lerp(currentRotation, desiredRotation, kOrbitStep * dampening);
    get_transform()->set_rotation(rotation);
}

void SmoothCameraOrbit::ApplyDistance()
{
    // The step grows with the distance, which makes zooming finer close up. At distance 5 and rate
    // 40, a wheel value of 0.1 takes off 0.1 * 0.02 * 40 * 5 = 0.4.
    desiredDistance -= OrbitAxis("Mouse ScrollWheel") * kOrbitStep * float(zoomRate) * std::fabs(desiredDistance);
    // Limited after both ways of zooming, since the drag in LateUpdate changes desiredDistance
    // without a check of its own.
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    // Continuing those numbers, the present distance goes from 5 a tenth of the way to 4.6, which
    // is 4.96.
    currentDistance = Mathf::Lerp(currentDistance, desiredDistance, kOrbitStep * zoomDampening);
    position = target->get_position() - (rotation * Vector3::get_forward() * currentDistance + targetOffset);
    get_transform()->set_position(position);
}

void SmoothCameraOrbit::LateUpdate()
{
    if (Input::GetMouseButton(2) && Input::GetKey(OrrinEngine::KeyCode::LeftAlt) &&
        Input::GetKey(OrrinEngine::KeyCode::LeftControl))
    {
        // The factors come to -0.1 at the default rate: a mouse movement of 1 at distance 10
        // brings the wanted distance to 9. This branch leaves the rotation and the idle count as
        // they are.
        desiredDistance += std::fabs(desiredDistance) * OrbitAxis("Mouse Y") * -kOrbitStep * float(zoomRate) * 0.125f;
    }
    else if (Input::GetMouseButton(0))
    {
        // At the default speed a mouse movement of 1 turns by 200 * 0.02 = 4 degrees.
        xDeg += OrbitAxis("Mouse X") * xSpeed * kOrbitStep;
        yDeg -= OrbitAxis("Mouse Y") * ySpeed * kOrbitStep;
        TurnTowardsDegrees(zoomDampening);
        // Any drag starts the wait over and also drops the built-up speed, so the next
        // self-rotation eases in from rest.
        idleTimer = 0.0f;
        idleSmooth = 0.0f;
    }
    else
    {
        idleTimer += kOrbitStep;
        // An autoRotate of 0 or less switches self-rotation off.
        if (autoRotate > 0.0f && idleTimer > autoRotate)
        {
            // Eases in from 0 to 1. The added step gets it moving, 0.0001 on the first frame;
            // without it the product would stay at 0 for good.
            idleSmooth = Mathf::Clamp01(idleSmooth + (idleSmooth + kOrbitStep) * 0.005f);
            // Uses the real frame time, unlike the drag: at full ease the defaults give 200 * 0.1
            // = 20 degrees a second.
            xDeg += xSpeed * OrrinEngine::Time::get_deltaTime() * idleSmooth * autoRotateSpeed;
        }
        TurnTowardsDegrees(zoomDampening * 2.0f);
    }
    // Reached from all three branches, so the wheel works at any time and the camera follows a
    // target that moves.
    ApplyDistance();
}

Vector3 Point::get_positionWorld()
{
    // Without a parent the result is the origin, whatever the local position holds.
    return parentTransform != nullptr ? parentTransform->TransformPoint(positionLocal) : Vector3(0, 0, 0);
}

void Point::set_positionWorld(Vector3 value)
{
    positionLocal = parentTransform != nullptr ? parentTransform->InverseTransformPoint(value) : value;
}

Spline::Spline() : points(ScriptRuntime::New<System::Collections::Generic::List<Point*>>()) {}

void Spline::Update()
{
    OrrinEngine::Transform* self = get_transform();
    // Repeated on each update, so points added to the list later get their parent as well.
    for (int32_t i = 0; i < points->get_Count(); ++i)
        points->get_Item(i)->parentTransform = self;
}

// Counts along the chain of connected children, so that chain must not lead back to this spline.
// The sampling methods below measure t against this spline's own points instead.
int32_t Spline::GetPointCount()
{
    const int32_t count = points->get_Count();
    if (mode == SplineMode::Connected && childSpline != nullptr)
        return count + childSpline->GetPointCount();
    return count;
}

Point* Spline::GetPoint(int32_t index)
{
    const int32_t count = points->get_Count();
    if (count == 0)
        return nullptr;
    switch (mode)
    {
    case SplineMode::Looping:
        // C++ keeps the sign of the dividend in %, hence the added count: with 4 points, index -1
        // gives -1, then 3, the last point.
        return points->get_Item(((index % count) + count) % count);
    case SplineMode::Connected:
        if (index < 0)
            return points->get_Item(0);
        // Past the end the child takes over with the index counted from its own start: index 5 of
        // 4 points is the child's point 1. Without a child the last point repeats.
        if (index >= count)
            return childSpline != nullptr ? childSpline->GetPoint(index - count) : points->get_Item(count - 1);
        return points->get_Item(index);
    default:
        return points->get_Item(index < 0 ? 0 : (index >= count ? count - 1 : index));
    }
}

float Spline::GetPointRoll(int32_t index)
{
    Point* point = GetPoint(index);
    return point != nullptr ? point->roll : 0.0f;
}

namespace
{
// The cardinal blend of four consecutive samples at s in [0, 1).
template <class T>
T CardinalBlend(const T& p0, const T& p1, const T& p2, const T& p3, float s, float tension)
{
    // At s = 0 only p1 has weight. Halfway with tension 1 the weights are 0.5 for p1 and p2, and
    // 0.0625 and -0.0625 for the two differences, so samples 0, 1, 2, 3 give 1.5. A tension of 0
    // drops the differences and leaves the straight line from p1 to p2.
    const float v = tension / 2.0f;
    const float s2 = s * s, s3 = s2 * s;
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h3 = s3 - 2.0f * s2 + s;
    const float h4 = s3 - s2;
    return p1 * h1 + p2 * (1.0f - h1) + (p2 - p0) * (h3 * v) + (p3 - p1) * (h4 * v);
}

// t brought below the point count once, split into a point index and the fraction past it.
void SplitSplineParameter(float t, int32_t count, int32_t& index, float& fraction)
{
    // With 4 points, t = 4.25 becomes index 0 and fraction 0.25. t should not be negative: the
    // conversion to int cuts towards zero, which would leave a negative fraction.
    if (t >= float(count))
        t -= float(count);
    index = int32_t(t);
    fraction = t - float(index);
}
}

Vector3 Spline::GetPositionWorld(float t)
{
    const int32_t count = points->get_Count();
    if (count == 0)
        return Vector3(0, 0, 0);
    int32_t i;
    float s;
    SplitSplineParameter(t, count, i, s);
    // The curve runs between points i and i + 1; the outer two only shape its direction. For t =
    // 2.5 these are points 1 to 4, blended halfway.
    return CardinalBlend(GetPoint(i - 1)->get_positionWorld(), GetPoint(i)->get_positionWorld(),
                         GetPoint(i + 1)->get_positionWorld(), GetPoint(i + 2)->get_positionWorld(), s, tension);
}

float Spline::GetRoll(float t)
{
    const int32_t count = points->get_Count();
    if (count == 0)
        return 0.0f;
    int32_t i;
    float s;
    SplitSplineParameter(t, count, i, s);
    // Rolls are blended as plain numbers, so going from 350 to 10 passes through 180 and not
    // through 0.
    return CardinalBlend(GetPointRoll(i - 1), GetPointRoll(i), GetPointRoll(i + 1), GetPointRoll(i + 2), s, tension);
}

float Spline::CalcLength(float steps)
{
    const int32_t count = points->get_Count();
    if (count < 2)
        return 0.0f;
    float length = 0.0f;
    Vector3 previous = GetPositionWorld(0.0f);
    // Adds up straight pieces between samples, steps of them per point, so more steps come closer
    // to the curve. With 4 points and 10 steps the last sample is at t = 3.9. The very first
    // sample equals the starting one and adds nothing.
    for (int32_t i = 0; i < count; ++i)
        for (int32_t k = 0; float(k) < steps; ++k)
        {
            const Vector3 sample = GetPositionWorld(float(i) + float(k) / steps);
            length += (sample - previous).get_magnitude();
            previous = sample;
        }
    return length;
}

void MaterialTint::Start()
{
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(get_renderer());
    if (!OrrinEngine::Object::op_Implicit(renderer))
        return;
    if (auto* material = reinterpret_cast<OrrinEngine::Material*>(renderer->get_material()))
        material->set_color(color);
}

}

SCRIPT_DEFINE_CLASS(Game::SmoothCameraOrbit, OrrinEngine::ScriptBehaviour, "", "SmoothCameraOrbit",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(targetOffset);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(maxDistance);
    SCRIPT_FIELD(minDistance);
    SCRIPT_FIELD(xSpeed);
    SCRIPT_FIELD(ySpeed);
    SCRIPT_FIELD(yMinLimit);
    SCRIPT_FIELD(yMaxLimit);
    SCRIPT_FIELD(zoomRate);
    SCRIPT_FIELD(panSpeed);
    SCRIPT_FIELD(zoomDampening);
    SCRIPT_FIELD(autoRotate);
    SCRIPT_FIELD(autoRotateSpeed);
    SCRIPT_FIELD(xDeg, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(yDeg, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(currentDistance, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(desiredDistance, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(currentRotation, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(desiredRotation, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(rotation, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(position, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(idleTimer, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(idleSmooth, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(ClampAngle);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::Point, System::Object, "", "Point", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    builder.Constructor<>();
    SCRIPT_FIELD(parentTransform);
    SCRIPT_FIELD(positionLocal);
    SCRIPT_FIELD(roll);
    SCRIPT_METHOD(get_positionWorld);
    SCRIPT_METHOD(set_positionWorld);
}

// Built from the same entry list as the C++ enum, so a mode added there reaches both.
SCRIPT_DEFINE_ENUM_TABLE(Game, SplineMode, "", "Spline/Mode", Game::GetScriptImage, GRUM_ENUM_SplineMode)

SCRIPT_DEFINE_CLASS(Game::Spline, OrrinEngine::ScriptBehaviour, "", "Spline", Game::GetScriptImage)
{
    SCRIPT_FIELD(drawInEditor);
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(childSpline);
    SCRIPT_FIELD(parentSpline);
    SCRIPT_FIELD(points);
    SCRIPT_FIELD(tension);
    SCRIPT_METHOD(GetPointCount);
    SCRIPT_METHOD(GetPoint);
    SCRIPT_METHOD(GetPointRoll);
    SCRIPT_METHOD(GetPositionWorld);
    SCRIPT_METHOD(GetRoll);
    SCRIPT_METHOD(CalcLength);
    SCRIPT_METHOD(GetDirection);
}

SCRIPT_DEFINE_CLASS(Game::TestBehaviour, OrrinEngine::ScriptBehaviour, "", "TestBehaviour", Game::GetScriptImage)
{
    SCRIPT_FIELD(startValue);
    SCRIPT_FIELD(curve);
    SCRIPT_FIELD(otherValue);
}

SCRIPT_DEFINE_CLASS(Game::MaterialTint, OrrinEngine::ScriptBehaviour, "", "MaterialTint", Game::GetScriptImage)
{
    using Self = Game::MaterialTint;
    builder.Virtual<&Self::Start>("Start");
    SCRIPT_FIELD(color);
}
