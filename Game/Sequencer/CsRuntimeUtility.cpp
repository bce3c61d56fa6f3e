/*
 * Answers questions about a sequence's objects: which kind of timeline a transform carries, where
 * the neighbouring keyframes lie, and which playback actions are possible now. It also finds or
 * creates the observer timeline and the recorder. Most functions hold no state and read the
 * component hierarchy or the sequencer afresh on each call. The recording functions act on a
 * recorder looked up in the scene, so starting and stopping need no shared handle.
 */
#include "Game/Sequencer/CsRuntimeUtility.h"

#include "Game/Sequencer/CsEventBase.h"
#include "Game/Sequencer/CsInternalCurve.h"
#include "Game/Sequencer/CsPropertyInfo.h"
#include "Game/Sequencer/CsRecord.h"
#include "Game/Sequencer/CsTimelineProperty.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Game/Sequencer/CsTimelineObserver.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
// Looks only at the transform's own object, not at its children. A component that is already
// destroyed counts as absent.
template <class T>
bool Carries(OrrinEngine::Transform* transform)
{
    return Game::ObjectAlive(Ref<OrrinEngine::Transform>(transform)->GetComponent<T>());
}
}

bool CsRuntimeUtility::IsObserverTimeline(OrrinEngine::Transform* transform)
{
    return Carries<CsTimelineObserver>(transform);
}

bool CsRuntimeUtility::IsTimelineContainer(OrrinEngine::Transform* transform)
{
    return Carries<CsTimelineContainer>(transform);
}

// Asks for the base class, so a timeline of any derived kind matches, such as CsTimelineProperty.
bool CsRuntimeUtility::IsTimeline(OrrinEngine::Transform* transform)
{
    return Carries<CsTimelineBase>(transform);
}

bool CsRuntimeUtility::IsEventTimeline(OrrinEngine::Transform* transform)
{
    return Carries<CsTimelineEvent>(transform);
}

bool CsRuntimeUtility::IsPropertyTimeline(OrrinEngine::Transform* transform)
{
    return Carries<CsTimelineProperty>(transform);
}

bool CsRuntimeUtility::HasPropertyTimeline(OrrinEngine::Transform* transform)
{
    // A transform that is not a container gives false, even if it is a property timeline itself.
    // HasObserverTimeline treats that case differently.
    if (!IsTimelineContainer(transform))
        return false;
    return ComponentsBelow<CsTimelineProperty>(transform)->get_Length() > 0;
}

// Walks containers, timelines, properties and curves, and calls visit once for each live curve it
// reaches. Timelines of other kinds, dead records, records without curves and dead curves are
// passed over, so visit may not be called at all.
template <class Visit>
void ForEachPropertyCurve(CsSequencer* sequence, Visit visit)
{
    for (CsTimelineContainer* container : *Ref<CsSequencer::Containers>(Ref<CsSequencer>(sequence)->get_TimelineContainers()))
        for (CsTimelineBase* timeline : *Ref<CsTimelineContainer::Timelines>(Ref<CsTimelineContainer>(container)->get_Timelines()))
            if (auto* properties = ScriptRuntime::As<CsTimelineProperty>(timeline))
                for (CsPropertyInfo* record : *properties->get_Properties())
                    if (Game::ObjectAlive(record) && record->curves)
                        for (CsInternalCurve* curve : *record->curves)
                            if (Game::ObjectAlive(curve))
                                visit(curve);
}

float CsRuntimeUtility::FindNextKeyframeTime(CsSequencer* sequence)
{
    // Starting from the duration makes the end of the sequence the answer when no curve offers an
    // earlier time. With a duration of 10 and curves answering 4 and 7, the result is 4; with no
    // curves it is 10.
    float result = Ref<CsSequencer>(sequence)->get_Duration();
    const float now = sequence->get_RunningTime();
    ForEachPropertyCurve(sequence, [&](CsInternalCurve* curve) { result = std::min(result, curve->FindNextKeyframeTime(now)); });
    return result;
}

float CsRuntimeUtility::FindPrevKeyframeTime(CsSequencer* sequence)
{
    // The mirror of FindNextKeyframeTime: it starts at 0 and keeps the largest answer. Curves
    // answering 0.5 and 1.5 give 1.5, and a sequence without curves gives 0.
    float result = 0.0f;
    const float now = Ref<CsSequencer>(sequence)->get_RunningTime();
    ForEachPropertyCurve(sequence, [&](CsInternalCurve* curve) { result = std::max(result, curve->FindPrevKeyframeTime(now)); });
    return result;
}

bool CsRuntimeUtility::IsEvent(OrrinEngine::Transform* transform)
{
    return Carries<CsEventBase>(transform);
}

bool CsRuntimeUtility::IsObserverContainer(OrrinEngine::Transform* transform)
{
    auto* container = Ref<OrrinEngine::Transform>(transform)->GetComponent<CsTimelineContainer>().Get();
    if (!Game::ObjectAlive(container))
        return false;
    // Goes through the container's own timeline list and stops at the first observer.
    // HasObserverTimeline searches the components below the transform instead.
    for (CsTimelineBase* timeline : *Ref<CsTimelineContainer::Timelines>(container->get_Timelines()))
        if (ScriptRuntime::As<CsTimelineObserver>(timeline))
            return true;
    return false;
}

bool CsRuntimeUtility::HasObserverTimeline(OrrinEngine::Transform* transform)
{
    // A transform without a container is judged by its own component, so an observer timeline
    // passed directly also gives true.
    if (!IsTimelineContainer(transform))
        return IsObserverTimeline(transform);
    return ComponentsBelow<CsTimelineObserver>(transform)->get_Length() > 0;
}

int32_t CsRuntimeUtility::GetNumberOfTimelinesOfType(System::Type* type, CsTimelineContainer* timelineContainer)
{
    // The false argument leaves out components on inactive objects, so the count covers active
    // timelines only.
    return Ref<CsTimelineContainer>(timelineContainer)->GetComponentsInChildren(type, false)->get_Length();
}

bool CsRuntimeUtility::HasTimelineContainerWithAffectedObject(CsSequencer* sequence, OrrinEngine::Transform* affectedObject)
{
    return Ref<CsSequencer>(sequence)->HasTimelineContainerFor(affectedObject);
}

bool CsRuntimeUtility::CanPlaySequence(CsSequencer* sequence)
{
    Ref<CsSequencer> s(sequence);
    // A sequence standing at its end cannot be played: with a duration of 10, a stopped sequence
    // at 4 passes and one at 10 does not.
    return !s->get_IsPlaying() && s->get_RunningTime() < s->get_Duration();
}

bool CsRuntimeUtility::CanPauseSequence(CsSequencer* sequence)
{
    Ref<CsSequencer> s(sequence);
    // Both ends are excluded, so a sequence that is playing but still at time 0 cannot be paused
    // yet.
    return s->get_IsPlaying() && s->get_RunningTime() > 0.0f && s->get_RunningTime() < s->get_Duration();
}

bool CsRuntimeUtility::CanSkipSequence(CsSequencer* sequence)
{
    Ref<CsSequencer> s(sequence);
    // Whether the sequence is playing does not matter here, only that some time is left.
    return s->get_RunningTime() < s->get_Duration();
}

bool CsRuntimeUtility::CanStopSequence(CsSequencer* sequence)
{
    // A paused sequence can be stopped too, as long as it has moved past 0.
    return Ref<CsSequencer>(sequence)->get_RunningTime() > 0.0f;
}

System::String* CsRuntimeUtility::ConvertToSerializableName(System::String* value)
{
    const std::string text = CsText(Ref<System::String>(value).Get());
    const size_t dot = text.rfind('.');
    // Keeps what follows the last dot, so "A.B.Name" becomes "Name". Text without a dot is
    // returned as the same string object.
    return dot == std::string::npos ? value : CsString(text.substr(dot + 1));
}

// Returns the first observer found in any container of the sequence, so repeated calls do not add
// a second one. Only when there is none does it build a container object with an observer object
// below it.
CsTimelineObserver* CsRuntimeUtility::CreateAndAttachObserver(CsSequencer* sequence)
{
    Ref<CsSequencer> s(sequence);
    for (CsTimelineContainer* container : *Ref<CsSequencer::Containers>(s->get_TimelineContainers()))
        for (CsTimelineBase* timeline : *Ref<CsTimelineContainer::Timelines>(container->get_Timelines()))
            if (auto* observer = ScriptRuntime::As<CsTimelineObserver>(timeline))
                return observer;
    bool hasMain = false;
    auto* cameras = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Camera*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>()));
    for (OrrinEngine::Camera* camera : *Ref<ScriptRuntime::ArrayOf<OrrinEngine::Camera*>>(cameras))
        hasMain = hasMain || CsText(camera->get_tag()) == "MainCamera";
    // Only a warning: the observer is still created, and a main camera can be added to the scene
    // later.
    if (!hasMain)
        Game::GameLogWarning("There is no main camera in the scene, we need one for our observer track.");
    Ref<OrrinEngine::GameObject> containerObject(
        ScriptRuntime::New<OrrinEngine::GameObject>(CsString("_Timelines for Observer")));
    // Each object is given its parent before its timeline component is added, so the component
    // already has its place in the hierarchy when it comes to life.
    containerObject->get_transform()->set_parent(s->get_transform().Get());
    containerObject->AddComponent<CsTimelineContainer>()->set_Index(-1);
    Ref<OrrinEngine::GameObject> observerObject(ScriptRuntime::New<OrrinEngine::GameObject>(CsString("Observer")));
    observerObject->get_transform()->set_parent(containerObject->get_transform().Get());
    return observerObject->AddComponent<CsTimelineObserver>();
}

// Reuses a live recorder from the scene before creating one, which lets start and stop reach the
// same component.
CsRecordSequence* CsRuntimeUtility::GetOrSpawnRecorder()
{
    auto* found = ScriptRuntime::As<CsRecordSequence>(
        OrrinEngine::Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<CsRecordSequence>()));
    if (Game::ObjectAlive(found))
        return found;
    Ref<OrrinEngine::GameObject> recorderObject(ScriptRuntime::New<OrrinEngine::GameObject>(CsString("Recording Object")));
    return recorderObject->AddComponent<CsRecordSequence>();
}

void CsRuntimeUtility::StartRecordingSequence(CsSequencer*, System::String* capturePath, int32_t captureFramerate,
                                              int32_t upScaleAmount)
{
    Ref<CsRecordSequence> recorder(GetOrSpawnRecorder());
    recorder->StartRecording();
    // Needed as well as StartRecording: on a newly created recorder, Start runs later and sets
    // isRecording from recordOnStart, which would otherwise end the recording before its first
    // picture.
    recorder->set_RecordOnStart(true);
    recorder->set_CapturePath(capturePath);
    // The rate and factor are real numbers here, not preference indexes, and the setters clamp
    // them: 120 becomes 60 and a factor of 0 becomes 1.
    recorder->set_CaptureFrameRate(captureFramerate);
    recorder->set_UpscaleAmount(upScaleAmount);
}

void CsRuntimeUtility::StopRecordingSequence()
{
    Ref<CsRecordSequence> recorder(GetOrSpawnRecorder());
    // The whole game object goes, along with anything else attached to it. The recorder's
    // OnDestroy then releases the fixed capture rate.
    if (Game::ObjectAlive(recorder.Get()))
        OrrinEngine::Object::DestroyImmediate(recorder->get_gameObject().Get());
}

}
