#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// Makes the ends of a spline leave an incoming spline and join an outgoing one tangentially: the first few
// control points are laid out along the incoming end's direction, the last few back along the outgoing start's.

namespace Game
{

class BendySpline;

class AlignSpline : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AlignSpline)
public:
    static constexpr int32_t kMinCPsPerConn = 3;

    AlignSpline() {}

    void Start() {}
    void Update();
    void Align(float distance);

    static void Align(BendySpline* targetSpline, BendySpline* incommingAlign, BendySpline* outgoingAlign,
                      float alignDistance, int32_t minCPsPerConn);
    // The ends given as poses; a count per connection below 2 is taken as 2 (one point has no spacing).
    static void Align(BendySpline* targetSpline, bool alignIn, OrrinEngine::Vector3 posIncomming,
                      OrrinEngine::Quaternion rotIncomming, bool alignOut, OrrinEngine::Vector3 posOutgoing,
                      OrrinEngine::Quaternion rotOutgoing, float alignDistanceIn, float alignDistanceOut,
                      int32_t minCPsPerConn);
    // Point i of the first (last) alignCPs lies alignDistance (i / (alignCPs - 1))^2 from the end.
    static void AlignToIncommingSpline(BendySpline* target, OrrinEngine::Vector3 posIn, OrrinEngine::Quaternion rotIn,
                                       int32_t alignCPs, float alignDistance);
    static void AlignToOutgoingSpline(BendySpline* target, OrrinEngine::Vector3 posOut, OrrinEngine::Quaternion rotOut,
                                      int32_t alignCPs, float alignDistance);

    BendySpline* incommingAlign = nullptr;
    BendySpline* outgoingAlign = nullptr;
    BendySpline* targetSpline = nullptr;
    float alignDistance = 5.0f;
    bool execute = false;
    bool executeAlways = false;
};

}
