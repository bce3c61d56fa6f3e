#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
}

// The speed ramp of a run: a normalised curve from ramp time to speed, spread over speedRampDuration seconds
// between speedMin and speedMax, and its integral as speed over distance.

namespace Game
{

class SpeedTimeCurve : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SpeedTimeCurve)
public:
    SpeedTimeCurve() {}

    float EvaluateSpeed(float pTime);
    // Each of pSamples steps over [pXStart, pXStart + pXLength] becomes one key: time = the area covered by the
    // end of the step (x scaled by pXScale), value = the step's mean height. pXOffset has no effect.
    static OrrinEngine::AnimationCurve* CreateCurveOfArea(OrrinEngine::AnimationCurve* pCurve, float pXStart,
                                                          float pXLength, int32_t pSamples, float pXOffset,
                                                          float pYOffset, float pXScale, float pYScale);
    // Speed over run distance.
    OrrinEngine::AnimationCurve* CreateSpeedDistanceCurve(int32_t pSamples);
    // The time, in whole steps, after which the distance is covered; speedRampDuration when the ramp ends first
    // (or when the step would never advance).
    float FindTimeDeltaForDistance(float pTimeStart, float pDistance, float pTimeStep);

    OrrinEngine::AnimationCurve* timeSpeedCurve = nullptr;
    float speedMin = 16.0f;
    float speedMax = 30.0f;
    float speedRampDuration = 180.0f;
};

}
