/*
 * Turns a normalised curve into a speed for a moment of the ramp, and integrates that speed to
 * relate it to distance. EvaluateSpeed is the point lookup, and FindTimeDeltaForDistance steps
 * through it until enough distance has been added up. CreateSpeedDistanceCurve instead hands the
 * raw curve to CreateCurveOfArea, with scales that reproduce the speed range. Both integrations
 * use the trapezoid rule, so finer steps follow a bent curve more closely.
 */
#include "Game/Track/Endless/SpeedTimeCurve.h"

#include "Game/GameImage.h"
#include "Game/Shared/IntegerAnimCurve.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"

namespace Game
{

// The curve is read at the fraction of the ramp that has passed, so speedRampDuration must not be
// zero. With the default fields, time 90 reads the curve at 0.5, and a curve value of 0.5 there
// gives speed 23.
float SpeedTimeCurve::EvaluateSpeed(float pTime)
{
    return OrrinEngine::Mathf::Lerp(speedMin, speedMax, timeSpeedCurve->Evaluate(pTime / speedRampDuration));
}

OrrinEngine::AnimationCurve* SpeedTimeCurve::CreateCurveOfArea(OrrinEngine::AnimationCurve* pCurve, float pXStart,
                                                               float pXLength, int32_t pSamples, float /*pXOffset*/,
                                                               float pYOffset, float pXScale, float pYScale)
{
    ScriptRuntime::Ref<OrrinEngine::AnimationCurve> curve(pCurve);
    // A negative count would be no valid array length. With zero samples the loop is skipped too,
    // so the divisions by pSamples are never reached.
    int32_t count = pSamples > 0 ? pSamples : 0;
    ScriptRuntime::Ref<OrrinEngine::AnimationCurve::KeyArray> keys(OrrinEngine::AnimationCurve::KeyArray::New(count));
    float area = 0.0f;
    for (int32_t i = 1; i <= count; ++i)
    {
        float x0 = pXStart + pXLength * static_cast<float>(i - 1) / static_cast<float>(pSamples);
        float x1 = pXStart + pXLength * static_cast<float>(i) / static_cast<float>(pSamples);
        float y0 = pYOffset + pYScale * curve->Evaluate(x0);
        float y1 = pYOffset + pYScale * curve->Evaluate(x1);
        // One trapezoid: the scaled step width times the mean of its two edge heights. For a
        // straight 0 to 1 curve, two samples and the default fields, the steps add 90 * 19.5 =
        // 1755 and 90 * 26.5 = 2385, so the keys are (1755, 19.5) and (4140, 26.5).
        area += pXLength * pXScale / static_cast<float>(pSamples) * (y0 + y1) * 0.5f;
        (*keys)[i - 1] = OrrinEngine::Keyframe(area, (y0 + y1) / 2.0f);
    }
    ScriptRuntime::Ref<OrrinEngine::AnimationCurve> result(ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys.Get()));
    // The keys were given only a time and a value, so the tangents are worked out here, once every
    // key is in place.
    AnimationCurveExtensions::SmoothAllTangents(result);
    return result;
}

OrrinEngine::AnimationCurve* SpeedTimeCurve::CreateSpeedDistanceCurve(int32_t pSamples)
{
    // The y offset and scale map curve values 0 to 1 onto speedMin to speedMax, and the x scale
    // turns the unit interval into seconds, which makes the area a distance.
    return CreateCurveOfArea(timeSpeedCurve, 0.0f, 1.0f, pSamples, 0.0f, speedMin, speedRampDuration,
                             speedMax - speedMin);
}

float SpeedTimeCurve::FindTimeDeltaForDistance(float pTimeStart, float pDistance, float pTimeStep)
{
    if (pDistance <= 0.0f)
        return 0.0f;
    // Written as a negated comparison so that a NaN step is caught along with zero and negative
    // ones.
    if (!(pTimeStep > 0.0f))
        return speedRampDuration;
    float covered = 0.0f;
    float previousSpeed = EvaluateSpeed(pTimeStart);
    for (int64_t step = 1;; ++step)
    {
        // Multiplying the step number, rather than adding pTimeStep again and again, keeps
        // rounding errors from piling up in the elapsed time.
        float elapsed = pTimeStep * static_cast<float>(step);
        // Tested before the speed is read, so the curve is not sampled past the ramp's end.
        if (pTimeStart + elapsed > speedRampDuration)
            return speedRampDuration;
        float speed = EvaluateSpeed(pTimeStart + elapsed);
        covered += (previousSpeed + speed) * 0.5f * pTimeStep;
        previousSpeed = speed;
        // The answer is rounded up to a whole step. At a constant speed of 16 with a step of 0.5,
        // each step covers 8, so a distance of 20 is reached on the third step and gives 1.5.
        if (covered >= pDistance)
            return elapsed;
    }
}

}

SCRIPT_DEFINE_CLASS(Game::SpeedTimeCurve, OrrinEngine::ScriptBehaviour, "", "SpeedTimeCurve", Game::GetScriptImage)
{
    SCRIPT_FIELD(timeSpeedCurve);
    SCRIPT_FIELD(speedMin);
    SCRIPT_FIELD(speedMax);
    SCRIPT_FIELD(speedRampDuration);
    SCRIPT_METHOD(EvaluateSpeed);
    SCRIPT_METHOD(CreateCurveOfArea);
    SCRIPT_METHOD(CreateSpeedDistanceCurve);
    SCRIPT_METHOD(FindTimeDeltaForDistance);
}
