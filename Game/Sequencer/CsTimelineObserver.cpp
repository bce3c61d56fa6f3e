/*
 * Switches between cameras along a sequence: the keyframe with the latest fire time already
 * reached is the active one. StartTimeline records the camera states, disables the cameras if
 * there are keyframes, and runs a first step. Process finishes a completed transition, moves to a
 * new keyframe when the time calls for it, and runs the active one; StopTimeline restores what was
 * recorded. A jump passes through the keyframes in between, so their calls still come in order.
 * The list has to be sorted by fire time, because collecting keyframes takes its first element as
 * the earliest.
 */
#include "Game/Sequencer/CsTimelineObserver.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsObserverKeyframe.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"

#include <algorithm>

namespace RevuRizad
{

using ScriptRuntime::Ref;
using OrrinEngine::Camera;

namespace
{
constexpr int32_t kHideInHierarchy = 1;
constexpr int32_t kNotEditable = 8;
}

// Creates the list on first use. Methods that have called this may then use observerKeyframes
// directly.
CsTimelineObserver::Keyframes* CsTimelineObserver::get_Keyframes()
{
    if (!observerKeyframes)
        observerKeyframes = ScriptRuntime::New<Keyframes>();
    return observerKeyframes;
}

// Rejects a camera if its layer's bit is set in the mask or if it has either of the two hide
// flags. With a mask of 32, layer 5 gives (32 >> 5) & 1 = 1 and is ignored, while layer 4 gives 0
// and passes.
bool CsTimelineObserver::IsValidCamera(Camera* testCamera)
{
    Ref<OrrinEngine::GameObject> object = Ref<Camera>(testCamera)->get_gameObject();
    if ((layersToIgnore.m_Mask >> object->get_layer()) & 1)
        return false;
    return (int32_t(object->get_hideFlags()) & (kHideInHierarchy | kNotEditable)) == 0;
}

// The snapshot, the disabling and the later comparison share this filter, so a camera on an
// ignored layer is neither recorded nor switched off by them.
CsTimelineObserver::Cameras* CsTimelineObserver::AllValidCameras()
{
    auto* all = OrrinEngine::Resources::ConvertObjects<Camera>(
        OrrinEngine::Resources::FindObjectsOfTypeAll(ScriptRuntime::TypeObjectOf<Camera>()));
    Ref<Cameras> valid(ScriptRuntime::New<Cameras>());
    for (Camera* camera : *Ref<ScriptRuntime::ArrayOf<Camera*>>(all))
        if (IsValidCamera(camera))
            valid->Add(camera);
    return valid.Get();
}

// Has to run before DisableAllCameras, or the recorded states would be those of cameras already
// switched off.
void CsTimelineObserver::CreateSnapshot()
{
    currentSnapshots = ScriptRuntime::New<Snapshots>();
    camerasAtLastSnapShot = AllValidCameras();
    for (Camera* camera : *camerasAtLastSnapShot)
    {
        Ref<SnapShotEntry> entry(ScriptRuntime::New<SnapShotEntry>());
        entry->camera = camera;
        auto* listener = ComponentOn<OrrinEngine::AudioListener>(camera);
        entry->listener = Game::ObjectAlive(listener) ? listener : nullptr;
        entry->target = camera->get_targetTexture();
        entry->state = camera->get_enabled();
        currentSnapshots->Add(entry.Get());
    }
}

// Does nothing before the first snapshot. Cameras and listeners destroyed since then are skipped
// one by one, so the rest still get their state back.
void CsTimelineObserver::RevertToSnapshot()
{
    if (!currentSnapshots)
        return;
    for (SnapShotEntry* entry : *currentSnapshots)
    {
        if (Game::ObjectAlive(entry->camera))
        {
            entry->camera->set_enabled(entry->state);
            entry->camera->set_targetTexture(entry->target);
        }
        if (Game::ObjectAlive(entry->listener))
            entry->listener->set_enabled(entry->state);
    }
}

void CsTimelineObserver::DisableAllCameras()
{
    for (Camera* camera : *Ref<Cameras>(AllValidCameras()))
    {
        camera->set_enabled(false);
        if (auto* listener = ComponentOn<OrrinEngine::AudioListener>(camera); Game::ObjectAlive(listener))
            listener->set_enabled(false);
    }
}

// Compares the two sets without regard to order: with equal counts, it is enough that each current
// camera was recorded. A and B against B and A match; A and C against A and B do not.
bool CsTimelineObserver::ValidatePreviousSnapshot()
{
    Ref<Cameras> now(AllValidCameras());
    if (!camerasAtLastSnapShot || now->get_Count() != camerasAtLastSnapShot->get_Count())
        return false;
    for (Camera* camera : *now)
        if (!camerasAtLastSnapShot->Contains(camera))
            return false;
    return true;
}

// Orders by ascending fire time and puts null entries first, so a list with gaps can still be
// sorted.
int32_t CsTimelineObserver::KeyframeComparer(CsObserverKeyframe* a, CsObserverKeyframe* b)
{
    if (!a && !b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return a->fireTime < b->fireTime ? -1 : (a->fireTime > b->fireTime ? 1 : 0);
}

void CsTimelineObserver::SortKeyframes()
{
    Keyframes* keyframes = get_Keyframes();
    // Besides saving work, this keeps an empty list from being indexed at 0 below.
    if (keyframes->get_Count() < 2)
        return;
    // The sort is not stable, so keyframes with equal fire times may change places.
    std::sort(&(*keyframes)[0], &(*keyframes)[0] + keyframes->get_Count(),
              [](CsObserverKeyframe* a, CsObserverKeyframe* b) { return KeyframeComparer(a, b) < 0; });
}

CsObserverKeyframe* CsTimelineObserver::AddKeyframe(CsObserverKeyframe* keyframe)
{
    Ref<CsObserverKeyframe>(keyframe)->observer = this;
    get_Keyframes()->Add(keyframe);
    SortKeyframes();
    // StartTimeline leaves the cameras on when there are no keyframes. The first one added to a
    // started sequence therefore has to switch them off here.
    if (observerKeyframes->get_Count() == 1 && Ref<CsSequencer>(get_Sequence())->get_HasSequenceBeenStarted())
        DisableAllCameras();
    return keyframe;
}

void CsTimelineObserver::RemoveKeyframe(CsObserverKeyframe* keyframe)
{
    if (keyframe && get_Keyframes()->Contains(keyframe))
        observerKeyframes->Remove(keyframe);
}

// Searches the whole list, so it does not rely on sorting. The comparison is strict: with fire
// times 0, 2 and 5, the keyframe at 5 gives the one at 2, and the one at 0 gives null.
CsObserverKeyframe* CsTimelineObserver::KeyframeBefore(CsObserverKeyframe* k)
{
    if (!k)
        return nullptr;
    CsObserverKeyframe* best = nullptr;
    for (CsObserverKeyframe* other : *get_Keyframes())
        if (Ref<CsObserverKeyframe>(other)->fireTime < k->fireTime && (!best || other->fireTime > best->fireTime))
            best = other;
    return best;
}

// Returns the keyframes from the earlier to the later of the two, both ends included, in list
// order whichever way time moves. With fire times 0, 2, 5 and 8, going from 2 to 8 gives 2, 5 and
// 8. If one side is null the range starts at the first keyframe, so null and 5 give 0, 2 and 5;
// two nulls give an empty list.
CsTimelineObserver::Keyframes* CsTimelineObserver::CollectAllKeyframesBetween(CsObserverKeyframe* prevKeyframe,
                                                                              CsObserverKeyframe* currentKeyframe)
{
    Keyframes* keyframes = get_Keyframes();
    Ref<Keyframes> between(ScriptRuntime::New<Keyframes>());
    if (keyframes->get_Count() == 0)
        return between.Get();
    CsObserverKeyframe* lower;
    CsObserverKeyframe* upper;
    if (!prevKeyframe || !currentKeyframe)
    {
        lower = (*keyframes)[0];
        upper = prevKeyframe ? prevKeyframe : currentKeyframe;
    }
    else
    {
        const bool prevFirst = prevKeyframe->fireTime < currentKeyframe->fireTime;
        lower = prevFirst ? prevKeyframe : currentKeyframe;
        upper = prevFirst ? currentKeyframe : prevKeyframe;
    }
    if (!upper)
        return between.Get();
    const float from = Ref<CsObserverKeyframe>(lower)->fireTime;
    const float to = upper->fireTime;
    for (CsObserverKeyframe* keyframe : *keyframes)
        if (Ref<CsObserverKeyframe>(keyframe)->fireTime >= from && keyframe->fireTime <= to)
            between->Add(keyframe);
    return between.Get();
}

// Hands over from keyframe to keyframe up to the target. Going from 0 to 5 with one at 2 between,
// the one at 0 is unfired, the one at 2 is fired, processed and ended, then unfired, and the one
// at 5 is fired with the camera of the one at 2. The last is not ended, since its transition goes
// on in Process.
void CsTimelineObserver::SwitchForward(Keyframes* between, bool fromKeyframe, float sequencerTime,
                                       CsObserverKeyframe* target)
{
    const int32_t last = between->get_Count() - 1;
    for (int32_t i = 0; i <= last; ++i)
    {
        // The first entry is the keyframe being left, which has already fired; it only serves as
        // the previous camera for the next.
        if (i == 0 && fromKeyframe)
            continue;
        Camera* previousCamera = nullptr;
        if (i >= 1)
        {
            Ref<CsObserverKeyframe> before((*between)[i - 1]);
            before->UnFire();
            previousCamera = before->camera;
        }
        Ref<CsObserverKeyframe> entry((*between)[i]);
        entry->Fire(previousCamera);
        if (i != last)
        {
            entry->Process(sequencerTime - target->fireTime);
            entry->End();
        }
    }
}

// Undoes keyframes from the latest to the earliest. Going back from 5 to 0 with one at 2 between,
// those at 5 and 2 are reverted and the one at 0 is fired again. Without a target, time lies
// before the first keyframe and the first entry is reverted too, except that a ping-ponging
// sequence leaves a keyframe at or before time 0 as it is.
void CsTimelineObserver::SwitchBackward(Keyframes* between, CsObserverKeyframe* target)
{
    const bool pingPonging = Ref<CsSequencer>(get_Sequence())->get_IsPingPonging();
    for (int32_t i = between->get_Count() - 1; i >= 0; --i)
    {
        Ref<CsObserverKeyframe> entry((*between)[i]);
        if (i == 0 && target)
        {
            CsObserverKeyframe* before = KeyframeBefore(target);
            entry->Fire(before ? before->camera : nullptr);
        }
        else if (!(pingPonging && entry->fireTime <= 0.0f))
            entry->Revert();
    }
}

void CsTimelineObserver::Process(float sequencerTime, float)
{
    CsObserverKeyframe* target = nullptr;
    // On equal fire times the first one in the list wins, as a later one must be strictly greater.
    for (CsObserverKeyframe* keyframe : *get_Keyframes())
        if (Ref<CsObserverKeyframe>(keyframe)->fireTime <= sequencerTime && (!target || keyframe->fireTime > target->fireTime))
            target = keyframe;

    // Finishes a transition that has run its length before any switch takes place: a keyframe at 2
    // with a transition of 1.5 is ended from time 3.5 on. The listener of the keyframe before it
    // is switched off only then, so it can be heard during the transition.
    if (CsObserverKeyframe* active = CurrentlyActiveKeyframe;
        active && active->fireTime + active->get_TransitionDuration() <= sequencerTime && active->Fired)
    {
        active->Process(sequencerTime - active->fireTime);
        active->End();
        if (CsObserverKeyframe* before = KeyframeBefore(active))
            if (OrrinEngine::AudioListener* listener = before->get_AudioListener())
                listener->set_enabled(false);
    }

    if (target != CurrentlyActiveKeyframe)
    {
        CsObserverKeyframe* prev = CurrentlyActiveKeyframe;
        CurrentlyActiveKeyframe = target;
        Ref<Keyframes> between(CollectAllKeyframesBetween(prev, target));
        // A first target counts as forward. Moving to no target, or to one with the same fire
        // time, takes the backward path.
        const bool forward = (!prev && target) || (prev && target && prev->fireTime < target->fireTime);
        if (forward)
            SwitchForward(between.Get(), prev != nullptr, sequencerTime, target);
        else
            SwitchBackward(between.Get(), target);
    }

    // Null once time has moved back before the first keyframe, in which case there is nothing to
    // run.
    if (CsObserverKeyframe* active = CurrentlyActiveKeyframe)
        active->Process(sequencerTime - active->fireTime);
}

// Sorting comes first because Process collects keyframes by list order. The step at time 0 comes
// last, so that a keyframe at 0 fires after the other cameras have been switched off.
void CsTimelineObserver::StartTimeline()
{
    SortKeyframes();
    CreateSnapshot();
    if (get_Keyframes()->get_Count() > 0)
        DisableAllCameras();
    Process(0.0f, Ref<CsSequencer>(get_Sequence())->get_PlaybackRate());
}

void CsTimelineObserver::StopTimeline()
{
    // A running transition gives its textures back before the cameras take their recorded states again.
    for (CsObserverKeyframe* keyframe : *get_Keyframes())
        if (keyframe && keyframe->transition)
        {
            keyframe->transition->RevertTransition();
            keyframe->transition = nullptr;
        }
    RevertToSnapshot();
    // The recorded entries are dropped once used, so a second stop does not write old states over
    // later changes.
    currentSnapshots = ScriptRuntime::New<Snapshots>();
    if (camerasAtLastSnapShot)
        camerasAtLastSnapShot->Clear();
    // With no active keyframe and the fired marks cleared, the next run enters its first keyframe
    // as a fresh forward switch.
    CurrentlyActiveKeyframe = nullptr;
    for (CsObserverKeyframe* keyframe : *get_Keyframes())
        if (keyframe)
            keyframe->Fired = false;
}

// Finds cameras again by their recorded paths. A keyframe keeps its present camera if the path is
// empty, the object is not found or it carries no camera.
void CsTimelineObserver::FixupKeyframeCameras()
{
    for (CsObserverKeyframe* keyframe : *get_Keyframes())
    {
        Ref<CsObserverKeyframe> k(keyframe);
        if (System::String::IsNullOrEmpty(k->cameraPath))
            continue;
        Ref<OrrinEngine::GameObject> found = OrrinEngine::GameObject::Find(k->cameraPath);
        if (!Game::ObjectAlive(found.Get()))
            continue;
        if (Camera* camera = found->GetComponent<Camera>().Get(); Game::ObjectAlive(camera))
            k->camera = camera;
    }
}

// In the editor, cameras can come and go while a sequence is under way. The old states are
// restored before the new snapshot, so that it does not record cameras as disabled just because
// this timeline switched them off.
void CsTimelineObserver::Update()
{
    if (!OrrinEngine::Application::get_isEditor())
        return;
    Ref<CsSequencer> sequence(get_Sequence());
    if (get_Keyframes()->get_Count() > 0 && sequence->get_RunningTime() > 0.0f && !ValidatePreviousSnapshot())
    {
        RevertToSnapshot();
        CreateSnapshot();
        Process(sequence->get_RunningTime(), 1.0f);
    }
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::SnapShotEntry, System::Object, "RevuRizad", "SnapShotEntry", Game::GetScriptImage)
{
    SCRIPT_FIELD(camera);
    SCRIPT_FIELD(listener);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(state);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineObserver, RevuRizad::CsTimelineBase, "RevuRizad", "CsTimelineObserver",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsTimelineObserver;
    SCRIPT_FIELD(observerKeyframes);
    // Neither the snapshot nor its camera list is serialized: they describe the scene during one
    // run and are taken anew by StartTimeline.
    SCRIPT_FIELD(currentSnapshots, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(camerasAtLastSnapShot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(layersToIgnore);
    SCRIPT_FIELD(CurrentlyActiveKeyframe, kFieldPublic | kFieldNotSerialized);
    builder.Override<&Self::StartTimeline>("StartTimeline");
    builder.Override<&Self::StopTimeline>("StopTimeline");
    builder.Override<&Self::SkipTimelineTo>("SkipTimelineTo");
    builder.Override<&Self::ManuallySetTime>("ManuallySetTime");
    builder.Override<&Self::Process>("Process");
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(RemoveKeyframe);
    SCRIPT_METHOD(SortKeyframes);
    SCRIPT_METHOD(KeyframeComparer);
    SCRIPT_METHOD(CreateSnapshot);
    SCRIPT_METHOD(RevertToSnapshot);
    SCRIPT_METHOD(DisableAllCameras);
    SCRIPT_METHOD(AllValidCameras);
    SCRIPT_METHOD(ValidatePreviousSnapshot);
    SCRIPT_METHOD(OnEditorUndo);
}
