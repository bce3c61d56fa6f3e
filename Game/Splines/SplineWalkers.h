#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"

// Components that put an object on a path or draw paths. The walkers wait for their spline, then move only while
// the game plays, writing back the direction the movement returns (so PingPong turns them around).

namespace OrrinEngine
{
class Material;
class Transform;
}

namespace Game
{

class BendySpline;
class BendySplineBase;

// Places the transform at tf on the path, and turns it when asked; writes only what changed.
void PlaceOnPath(BendySplineBase* spline, OrrinEngine::Transform* transform, float tf, bool setOrientation);

class SplineWalker : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineWalker)
public:
    SplineWalker() {}

    float get_TF() { return mTF; }
    void set_TF(float value) { mTF = value; }
    int32_t get_Dir() { return Forward ? 1 : -1; }
    void set_Dir(int32_t value) { Forward = value >= 0; }

    ScriptRuntime::Enumerator Start();
    void Update();
    void InitPosAndRot();

    BendySplineBase* Spline = nullptr;
    BendyClamping Clamping = BendyClamping::Clamp;
    bool SetOrientation = true;
    bool FastInterpolation = false;
    bool MoveByWorldUnits = false;
    float InitialF = 0.0f;
    float Speed = 0.0f;
    bool Forward = true;
    float mTF = 0.0f;
    OrrinEngine::Transform* mTransform = nullptr;
};

// A walker that may change to a connected spline at a junction, choosing by tags: the spline's name (with
// ReverseSuffix when going backward) and AdditionalTags.
class SplineWalkerCon : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineWalkerCon)
public:
    using TagArray = ScriptRuntime::ArrayOf<System::String*>;

    SplineWalkerCon();

    float get_TF() { return mTF; }
    void set_TF(float value) { mTF = value; }
    int32_t get_Dir() { return Forward ? 1 : -1; }
    void set_Dir(int32_t value) { Forward = value >= 0; }
    TagArray* get_ResultingTags() { return buildTags(); }
    // Split at every space, empty entries kept.
    TagArray* buildTags();

    ScriptRuntime::Enumerator Start();
    void Update();
    void InitPosAndRot();

    BendySpline* Spline = nullptr;
    BendyClamping Clamping = BendyClamping::Clamp;
    bool SetOrientation = true;
    bool FastInterpolation = false;
    bool MoveByWorldUnits = false;
    float InitialF = 0.0f;
    float Speed = 0.0f;
    System::String* AdditionalTags = nullptr;
    int32_t MinTagMatches = 1;
    System::String* ReverseSuffix = nullptr;
    bool Forward = true;
    float mTF = 0.0f;
    OrrinEngine::Transform* mTransform = nullptr;
};

// A walker that keeps its place as a distance and moves in world units.
class SplineWalkerDistance : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineWalkerDistance)
public:
    SplineWalkerDistance() {}

    float get_Distance() { return mDistance; }
    void set_Distance(float value) { mDistance = value; }
    int32_t get_Dir() { return Forward ? 1 : -1; }
    void set_Dir(int32_t value) { Forward = value >= 0; }

    ScriptRuntime::Enumerator Start();
    void Update();
    void InitPosAndRot();

    BendySplineBase* Spline = nullptr;
    BendyClamping Clamping = BendyClamping::Clamp;
    bool SetOrientation = true;
    bool FastInterpolation = false;
    float InitialDistance = 0.0f;
    float Speed = 0.0f;
    bool Forward = true;
    float mDistance = 0.0f;
    OrrinEngine::Transform* mTransform = nullptr;
};

// Pins the object to one point of the path, a TF or a distance; the value wraps into the path's range.
class SplineAlign : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineAlign)
public:
    SplineAlign() {}

    ScriptRuntime::Enumerator Start();
    void Update();
    void Set();

    BendySplineBase* Spline = nullptr;
    float Distance = 0.0f;
    bool UseWorldUnits = false;
    bool SetOrientation = true;
};

// On a camera: draws the approximation polylines of the splines as coloured lines after the camera rendered.
class GLBendyRenderer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GLBendyRenderer)
public:
    GLBendyRenderer();

    void OnPostRender();
    void CreateLineMaterial();

    ScriptRuntime::ArrayOf<BendySplineBase*>* Splines = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Color>* Colors = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* Points = nullptr;
    OrrinEngine::Material* lineMaterial = nullptr;
};

}
