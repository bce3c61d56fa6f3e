#pragma once

#include "Game/Shared/IntegerAnimCurve.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"

// Developer and demonstration components that ship with the game but are not on the road of a run: an orbiting
// camera for looking at models with the mouse, a small cardinal spline of points, an empty test behaviour and
// a tint for one object's own material (the tool that bends a bone chain along a spline is the splines' AlignBonesToSpline).

namespace Game
{

// Left button turns, Alt+Control+middle button or the wheel zooms; after autoRotate idle seconds it turns by
// itself. Steps are a fixed 0.02 s, not the frame time.
class SmoothCameraOrbit : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SmoothCameraOrbit)
public:
    SmoothCameraOrbit() {}
    void Start() { Init(); }
    void OnEnable() { Init(); }
    void Init();
    void LateUpdate();
    static float ClampAngle(float angle, float min, float max);

    OrrinEngine::Transform* target = nullptr;
    OrrinEngine::Vector3 targetOffset;
    float distance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int32_t yMinLimit = -80;
    int32_t yMaxLimit = 80;
    int32_t zoomRate = 40;
    float panSpeed = 0.3f;
    float zoomDampening = 5.0f;
    float autoRotate = 1.0f;
    float autoRotateSpeed = 0.1f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    OrrinEngine::Quaternion currentRotation;
    OrrinEngine::Quaternion desiredRotation;
    OrrinEngine::Quaternion rotation;
    OrrinEngine::Vector3 position;
    float idleTimer = 0.0f;
    float idleSmooth = 0.0f;

private:
    void TurnTowardsDegrees(float dampening);
    void ApplyDistance();
};

// A spline point: a position local to its parent transform, and a roll.
class Point : public System::Object
{
    SCRIPT_CLASS(Point)
public:
    Point() {}
    OrrinEngine::Vector3 get_positionWorld();
    void set_positionWorld(OrrinEngine::Vector3 value);

    OrrinEngine::Transform* parentTransform = nullptr;
    OrrinEngine::Vector3 positionLocal;
    float roll = 0.0f;
};

#define GRUM_ENUM_SplineMode(ENTRY) \
    ENTRY(Single, 0) \
    ENTRY(Looping, 1) \
    ENTRY(Connected, 2)
enum class SplineMode : int32_t
{
    GRUM_ENUM_SplineMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SplineMode);

// A cardinal spline through its points (tension 1 is Catmull-Rom); t counts points.
class Spline : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Spline)
public:
    Spline();
    void Update();
    int32_t GetPointCount();
    Point* GetPoint(int32_t index);
    float GetPointRoll(int32_t index);
    OrrinEngine::Vector3 GetPositionWorld(float t);
    float GetRoll(float t);
    float CalcLength(float steps);
    OrrinEngine::Vector3 GetDirection(float) { return OrrinEngine::Vector3(0, 0, 0); }

    bool drawInEditor = true;
    SplineMode mode = SplineMode::Single;
    Spline* childSpline = nullptr;
    Spline* parentSpline = nullptr;
    System::Collections::Generic::List<Point*>* points = nullptr;
    float tension = 1.0f;
};

class TestBehaviour : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TestBehaviour)
public:
    TestBehaviour() {}
    void Start() {}
    void Update() {}

    System::String* startValue = nullptr;
    IntegerAnimCurve* curve = nullptr;
    System::String* otherValue = nullptr;
};

// Colours its renderer's own copy of the material once it starts: the shared material, and every other object
// drawn with it, keeps its colour.
class MaterialTint : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MaterialTint)
public:
    MaterialTint() {}
    void Start();

    OrrinEngine::Color color;
};

}
