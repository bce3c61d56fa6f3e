#include "Game/Sequencer/CsTimelineAnimation.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsAnimatorEvents.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RevuRizad
{

using ScriptRuntime::Ref;

void AnimationClipData::set_StateDuration(float value)
{
    if (!(value > 0.0f))
    {
        CsLogWarning("An animation clip's state duration must be above 0; " + std::to_string(value) + " is refused");
        return;
    }
    stateDuration = value;
    dirty = true;
}

System::String* AnimationClipData::get_FriendlyName()
{
    const std::string name = CsText(stateName);
    const size_t at = name.find("Layer.");
    return at == std::string::npos ? stateName : CsString(name.substr(at + 6));
}

bool AnimationClipData::IsClipNotRunning(float sequencerTime, AnimationClipData* clipData)
{
    return sequencerTime < Ref<AnimationClipData>(clipData)->startTime;
}

bool AnimationClipData::IsClipRunning(float sequencerTime, AnimationClipData* clipData)
{
    Ref<AnimationClipData> clip(clipData);
    return clip->startTime < sequencerTime && sequencerTime < clip->get_EndTime();
}

bool AnimationClipData::IsClipFinished(float sequencerTime, AnimationClipData* clipData)
{
    return sequencerTime >= Ref<AnimationClipData>(clipData)->get_EndTime();
}

AnimationTrack::Clips* AnimationTrack::get_TrackClips()
{
    if (!trackClipList)
        trackClipList = ScriptRuntime::New<Clips>();
    return trackClipList;
}

void AnimationTrack::AddClip(AnimationClipData* clipData)
{
    if (get_TrackClips()->Contains(clipData))
        RaiseApplicationError("Track already contains Clip");
    trackClipList->Add(clipData);
}

void AnimationTrack::RemoveClip(AnimationClipData* clipData)
{
    if (!get_TrackClips()->Contains(clipData))
        RaiseApplicationError("Track doesn't contains Clip");
    trackClipList->Remove(clipData);
}

void AnimationTrack::SortClips()
{
    Clips* clips = get_TrackClips();
    if (clips->get_Count() < 2)
        return;
    std::stable_sort(&(*clips)[0], &(*clips)[0] + clips->get_Count(),
                     [](AnimationClipData* a, AnimationClipData* b) { return a->startTime < b->startTime; });
}

std::vector<std::pair<float, float>> CsTimelineAnimationEditorRunner::PlanSteps(float previous, float sequenceTime,
                                                                                float rate)
{
    std::vector<std::pair<float, float>> steps;
    const float delta = sequenceTime - previous;
    if (!(delta > 0.0f))
        return steps;
    rate = std::max({rate, kMinimumStep, delta / float(kMaximumSteps)});
    float total = previous + rate;
    float remaining = std::fabs(delta);
    float step = rate;
    do
    {
        steps.emplace_back(total, step);
        remaining -= rate;
        if (!OrrinEngine::Mathf::Approximately(remaining, std::numeric_limits<float>::min()) && remaining < rate)
            step = remaining;
        total += step;
    } while (remaining > 0.0f);
    return steps;
}

std::vector<AnimationClipData*> CsTimelineAnimationEditorRunner::RunningClips(float sampleTime)
{
    std::vector<AnimationClipData*> running;
    for (AnimationClipData* clip : *Ref<AnimationTrack::Clips>(allClips))
        if (AnimationClipData::IsClipRunning(sampleTime, clip))
            running.push_back(clip);
    std::stable_sort(running.begin(), running.end(),
                     [](AnimationClipData* a, AnimationClipData* b) { return a->startTime < b->startTime; });
    return running;
}

void CsTimelineAnimationEditorRunner::Process(float sequenceTime, float playbackRate)
{
    allClips = ScriptRuntime::New<AnimationTrack::Clips>();
    for (AnimationTrack* track : *Ref<CsTimelineAnimation>(animationTimeline)->get_AnimationTracks())
        for (AnimationClipData* clip : *Ref<AnimationTrack>(track)->get_TrackClips())
        {
            Ref<AnimationClipData>(clip)->RunningLayer = track->layer;
            allClips->Add(clip);
        }
    const float delta = sequenceTime - previousTime;
    if (delta < 0.0f)
    {
        animationTimeline->ResetAnimation();
        previousTime = 0.0f;
        animationTimeline->Process(sequenceTime, playbackRate);
    }
    else if (delta > 0.0f)
    {
        // Each step would play its running clips and advance the animator; without one there is nothing to move.
        CsAnimatorMissing();
    }
    previousTime = sequenceTime;
}

void CsTimelineAnimationEditorRunner::PauseTimeline()
{
    CsAnimatorMissing();
}

CsTimelineAnimationEditorRunner* CsTimelineAnimation::get_EditorRunner()
{
    if (!Exists(editorRunner))
    {
        editorRunner = reinterpret_cast<CsTimelineAnimationEditorRunner*>(OrrinEngine::ScriptableObject::CreateInstance(
            ScriptRuntime::TypeObjectOf<CsTimelineAnimationEditorRunner>()));
        editorRunner->animationTimeline = this;
    }
    return editorRunner;
}

CsTimelineAnimation::Tracks* CsTimelineAnimation::get_AnimationTracks()
{
    if (!animationsTracks)
        animationsTracks = ScriptRuntime::New<Tracks>();
    return animationsTracks;
}

void CsTimelineAnimation::AddTrack(AnimationTrack* animationTrack)
{
    get_AnimationTracks()->Add(animationTrack);
}

void CsTimelineAnimation::RemoveTrack(AnimationTrack* animationTrack)
{
    get_AnimationTracks()->Remove(animationTrack);
}

void CsTimelineAnimation::StartTimeline()
{
    Ref<OrrinEngine::Transform> affected(get_AffectedObject());
    sourcePosition = affected->get_localPosition();
    sourceOrientation = affected->get_localRotation();
}

void CsTimelineAnimation::StopTimeline()
{
    ResetAnimation();
    get_EditorRunner()->Stop();
}

void CsTimelineAnimation::PauseTimeline()
{
    get_EditorRunner()->PauseTimeline();
}

void CsTimelineAnimation::Process(float sequenceTime, float playbackRate)
{
    if (!Exists(get_AffectedObject()))
        return;
    get_EditorRunner()->Process(sequenceTime, playbackRate);
}

void CsTimelineAnimation::ResetAnimation()
{
    if (Ref<CsSequencer>(get_Sequence())->get_RunningTime() > 0.0f)
    {
        Ref<OrrinEngine::Transform> affected(get_AffectedObject());
        affected->set_localPosition(sourcePosition);
        affected->set_localRotation(sourceOrientation);
    }
}

} // namespace RevuRizad

SCRIPT_DEFINE_CLASS(RevuRizad::AnimationClipData, OrrinEngine::ScriptableObject, "RevuRizad", "AnimationClipData",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(crossFade);
    SCRIPT_FIELD(transitionDuration);
    SCRIPT_FIELD(startTime);
    SCRIPT_FIELD(playbackDuration);
    SCRIPT_FIELD(stateDuration);
    SCRIPT_FIELD(stateName);
    SCRIPT_FIELD(track);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(dirty, kFieldPrivate);
    SCRIPT_FIELD(RunningLayer, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(IsClipNotRunning);
    SCRIPT_METHOD(IsClipRunning);
    SCRIPT_METHOD(IsClipFinished);
}

SCRIPT_DEFINE_CLASS(RevuRizad::AnimationTrack, OrrinEngine::ScriptableObject, "RevuRizad", "AnimationTrack",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(trackClipList);
    SCRIPT_FIELD(layer);
    SCRIPT_METHOD(AddClip);
    SCRIPT_METHOD(RemoveClip);
    SCRIPT_METHOD(SortClips);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineAnimationEditorRunner, OrrinEngine::ScriptableObject, "RevuRizad",
                    "CsTimelineAnimationEditorRunner", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(animationTimeline);
    SCRIPT_FIELD(allClips);
    SCRIPT_FIELD(previousTime, kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineAnimation, RevuRizad::CsTimelineBase, "RevuRizad", "CsTimelineAnimation",
                    Game::GetScriptImage)
{
    using Self = RevuRizad::CsTimelineAnimation;
    SCRIPT_FIELD(animationsTracks);
    SCRIPT_FIELD(editorRunner);
    SCRIPT_FIELD(sourcePosition);
    SCRIPT_FIELD(sourceOrientation);
    SCRIPT_FIELD(sourceSpeed);
    builder.Override<&Self::StartTimeline>("StartTimeline");
    builder.Override<&Self::StopTimeline>("StopTimeline");
    builder.Override<&Self::PauseTimeline>("PauseTimeline");
    builder.Override<&Self::Process>("Process");
    SCRIPT_METHOD(AddTrack);
    SCRIPT_METHOD(RemoveTrack);
    SCRIPT_METHOD(ResetAnimation);
}
