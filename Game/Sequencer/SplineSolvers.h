#pragma once

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// The curves behind object paths: a solver per keyframe count (linear for two, quadratic and cubic Bezier for
// three and four, uniform Catmull-Rom otherwise), each answering the raw point at a parameter and the point at
// a fraction of its length through an arc-length table.

namespace RevuRizad
{

class SplineKeyframe : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(SplineKeyframe)
public:
    SplineKeyframe() {}
    OrrinEngine::Vector3 get_Position() { return position; }
    void set_Position(OrrinEngine::Vector3 value) { position = value; }
    OrrinEngine::Vector3 position;
};

class AbstractSplineSolver : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(AbstractSplineSolver)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Nodes = System::Collections::Generic::List<SplineKeyframe*>;
    // Parameter to the length up to it, in ascending parameter order.
    using LengthTable = System::Collections::Generic::Dictionary<float, float>;
    static constexpr int32_t TOTAL_SUBDIVISIONS_PER_NODE = 5;
    AbstractSplineSolver() {}

    void Build() { ScriptRuntime::CallVirtual<&AbstractSplineSolver::BaseBuild>(this); }
    Vector3 GetPositionOnPath(float time)
    {
        return ScriptRuntime::CallVirtual<&AbstractSplineSolver::BaseGetPositionOnPath>(this, time);
    }
    void Display(OrrinEngine::Color splineColor) { ScriptRuntime::CallVirtual<&AbstractSplineSolver::BaseDisplay>(this, splineColor); }
    void Close() { ScriptRuntime::CallVirtual<&AbstractSplineSolver::BaseClose>(this); }
    Vector3 GetPosition(float time) { return ScriptRuntime::CallVirtual<&AbstractSplineSolver::BaseGetPosition>(this, time); }

    void BaseBuild();
    Vector3 BaseGetPositionOnPath(float time);
    void BaseDisplay(OrrinEngine::Color) {}
    void BaseClose() {}
    Vector3 BaseGetPosition(float) { return Vector3(); }

    void OnEnable();
    void Reverse();
    void OnInternalDrawGizmos(OrrinEngine::Color splineColor, float displayResolution);
    Nodes* get_Nodes() { return nodes; }
    void set_Nodes(Nodes* value) { nodes = value; }

    Nodes* nodes = nullptr;
    LengthTable* segmentTimeForDistance = nullptr;
    float PathLength = 0.0f;

protected:
    Vector3 NodePosition(int32_t index);
};

class LinearSplineSolver : public AbstractSplineSolver
{
    SCRIPT_CLASS(LinearSplineSolver)
public:
    LinearSplineSolver() {}
    void Build();
    Vector3 GetPositionOnPath(float time);
    Vector3 GetPosition(float time) { return GetPositionOnPath(time); }
    void Close();
    void Display(OrrinEngine::Color) {}

    using SegmentTable = System::Collections::Generic::Dictionary<int32_t, float>;
    // Fraction of the length at which segment k starts (none for segment 0).
    SegmentTable* segmentStartLocations = nullptr;
    SegmentTable* segmentDistances = nullptr;
    int32_t currentSegment = 0;
};

class QuadraticSplineSolver : public AbstractSplineSolver
{
    SCRIPT_CLASS(QuadraticSplineSolver)
public:
    QuadraticSplineSolver() {}
    Vector3 GetPosition(float time);
    void Display(OrrinEngine::Color splineColor);
    void Close() {}
    static float quadBezierLength(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint);
};

// Nodes are start, end, start handle, end handle.
class CubicBezierSplineSolver : public AbstractSplineSolver
{
    SCRIPT_CLASS(CubicBezierSplineSolver)
public:
    CubicBezierSplineSolver() {}
    explicit CubicBezierSplineSolver(Nodes* pNodes) { nodes = pNodes; }
    Vector3 GetPosition(float time);
    void Display(OrrinEngine::Color splineColor);
    void Close() {}
};

// Passes through nodes 1 to n - 2; the first and last only shape the ends.
class CatmullRomSplineSolver : public AbstractSplineSolver
{
    SCRIPT_CLASS(CatmullRomSplineSolver)
public:
    CatmullRomSplineSolver() {}
    explicit CatmullRomSplineSolver(Nodes* pNodes) { nodes = pNodes; }
    Vector3 GetPosition(float time);
    void Display(OrrinEngine::Color splineColor);
    void Close();
};

}
