#pragma once

#include "Game/Track/Objects/TrackObjectData.h"

namespace OrrinEngine
{
class AnimationCurve;
}

// A record that pops a short chain of carriages along a fixed direction: from a start beside its place to that
// place while the hero approaches, then on to an end once he has passed, driven by the hero's distance alone.

namespace Game
{

class ModelCollisionPaths;

class SidePopperData : public TrackObjectData
{
    SCRIPT_CLASS(SidePopperData)
public:
    // The view's fixed slots; longer chains are cut there.
    static constexpr int32_t kMaxCarriages = 20;

    SidePopperData() {}

    float get_speedDirection() { return speedFactor <= 0.0f ? -1.0f : 1.0f; }
    OrrinEngine::Vector3 get_startOffset() { return direction * -startDistance; }
    OrrinEngine::Vector3 get_endOffset() { return direction * overrunDistance; }
    // 0 at the start, startDistance / (start + overrun) at the place, 1 at the end.
    float GetAnimParam(float pDistViewToGrum);
    float GetAnimInRatio() { return startDistance / (startDistance + overrunDistance); }
    float GetAnimOutRatio() { return overrunDistance / (startDistance + overrunDistance); }
    // How far before its place the hero is when the pop starts; a speed factor of 0 never moves the popper, so
    // it starts (and overruns) at the place itself.
    float GetActivatorDistance() { return speedFactor != 0.0f ? startDistance / speedFactor : 0.0f; }
    float GetOverrunGrumDistance() { return speedFactor != 0.0f ? overrunDistance / speedFactor : 0.0f; }
    int32_t get_carriageCount();

    void GetSidePopperSplineOffset(float distanceFromGrum, OrrinEngine::Vector3& posOffset,
                                   OrrinEngine::Quaternion& rotOffset);
    void GetSidePopperOffsetFor(OrrinEngine::Vector3 offset, OrrinEngine::Vector3& posOffset,
                                OrrinEngine::Quaternion& rotOffset);

    bool PopperVisibleDuringBoost() { return false; }
    bool PopperDestroyOnBoostEnd() { return true; }
    void PopperAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                        float pMaxViewableDistance);
    void PopperMirrorAboutSpline();
    void PopperRunValidation();

    OrrinEngine::Vector3 direction{-1.0f, 0.0f, 0.0f};
    float startDistance = 20.0f;
    float overrunDistance = 10.0f;
    float speedFactor = 1.0f;
    ScriptRuntime::ArrayOf<ModelCollisionPaths*>* carriages = nullptr;
    OrrinEngine::AnimationCurve* animEasingIn = nullptr;
    OrrinEngine::AnimationCurve* animEasingOut = nullptr;
    OrrinEngine::AnimationCurve* shakeIn = nullptr;
    OrrinEngine::AnimationCurve* shakeOut = nullptr;
    float shakePositionAmplituteMax = 0.2f;
    OrrinEngine::Vector3 shakeRotationAmplituteMax{5.0f, 0.0f, 5.0f};
};

}
