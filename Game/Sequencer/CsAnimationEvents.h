#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Animation/Animation.h"

#include <cstdint>

// Events that play clips on the affected object's legacy Animation component, scrubbed to the sequence time.

namespace RevuRizad
{

// Scrubbing a clip: played when it is not playing, then posed once at the running time at that speed, so the pose
// matches the timeline position exactly.
void CsSampleAnimationClip(OrrinEngine::Animation* animation, System::String* name, OrrinEngine::WrapMode wrapMode,
                           float speed, float runningTime);

class CsPlayAnimEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPlayAnimEvent)
public:
    CsPlayAnimEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void StopEvent();

    OrrinEngine::AnimationClip* animationClip = nullptr;
    OrrinEngine::WrapMode wrapMode = OrrinEngine::WrapMode::Default;
    float playbackSpeed = 1.0f;
};

class CsPlayAdvancedAnimEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPlayAdvancedAnimEvent)
public:
    CsPlayAdvancedAnimEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void StopEvent();
    void EndEvent() { StopEvent(); }

    OrrinEngine::AnimationClip* animationClip = nullptr;
    OrrinEngine::WrapMode wrapMode = OrrinEngine::WrapMode::Default;
    OrrinEngine::AnimationBlendMode blendMode = OrrinEngine::AnimationBlendMode::Blend;
    float playbackSpeed = 1.0f;
    float animationWeight = 1.0f;
    int32_t animationLayer = 1;
    bool crossFadeAnimation = false;

private:
    void StartClip(OrrinEngine::Animation* animation, System::String* name);
    void Configure(OrrinEngine::AnimationState* state);
};

// Cross-fades from the source clip to the destination at blendPoint seconds into the event.
class CsBlendAnimEvent : public CsEventBase
{
    SCRIPT_CLASS(CsBlendAnimEvent)
public:
    CsBlendAnimEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void StopEvent();

    OrrinEngine::AnimationClip* animationClipSource = nullptr;
    OrrinEngine::AnimationClip* animationClipDest = nullptr;
    float blendPoint = 1.0f;
};

class CsBlendAnimNoScrubEvent : public CsEventBase
{
    SCRIPT_CLASS(CsBlendAnimNoScrubEvent)
public:
    CsBlendAnimNoScrubEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void StopEvent();

    OrrinEngine::AnimationClip* blendedAnimation = nullptr;
};

} // namespace RevuRizad
