#pragma once

#include "Game/RunFlow/CameraBehaviourFollow.h"

// Two behaviours that follow as Follow does and add to its pose: the coin jump lifts the camera along the jump's
// arc, the shake jitters it and then hands back to the behaviour it came from.

namespace Game
{

class CameraBehaviourCoinJump : public CameraBehaviourFollow
{
    SCRIPT_CLASS(CameraBehaviourCoinJump)
public:
    CameraBehaviourCoinJump() {}

    void InternalUpdate();

    OrrinEngine::AnimationCurve* m_CoinJumpCameraArc = nullptr;
};

class CameraBehaviourFollowShake : public CameraBehaviourFollow
{
    SCRIPT_CLASS(CameraBehaviourFollowShake)
public:
    CameraBehaviourFollowShake() {}

    void InternalUpdate();
    void BeginUse();

    Vector3 shakeIntensity;
    float shakeDuration = 0.0f;
    // The share of the shake at full strength before it fades out.
    float shakeFullIntensityFraction = 0.0f;
    float time = 0.0f;
};

}
