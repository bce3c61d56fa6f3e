/*
 * Wraps the shared GameplayCapture service in three flags: ready, recording and paused. Start
 * subscribes to the service's events, StartRecording launches a coroutine that begins once the
 * service is ready, and StopRecording ends it, attaches the run's figures and offers sharing. The
 * share action waits in _shareCallback until the dialog is reported closed. IsRecording and
 * IsPaused are this object's own account and are not read back from the service, so a service call
 * and its flag must change together.
 */
#include "Game/Screens/GrumVideoRecorder.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/GameplayCapture.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Screen.h"

#include <string>

namespace Game
{

namespace
{
GameplayCapture& Service()
{
    return GameplayCapture::Shared();
}

// A generation that is not listed counts as having enough memory, so a new low-memory device has
// to be added here.
bool IsLowMemoryGeneration(int32_t generation)
{
    using OrrinEngine::iPhoneGeneration;
    for (iPhoneGeneration low : {iPhoneGeneration::iPhone3G, iPhoneGeneration::iPhone3GS, iPhoneGeneration::iPhone4,
                                 iPhoneGeneration::iPhone4S, iPhoneGeneration::iPad1Gen, iPhoneGeneration::iPad2Gen,
                                 iPhoneGeneration::iPadMini1Gen})
        if (generation == int32_t(low))
            return true;
    return false;
}
}

void GrumVideoRecorder::Start()
{
    // The recorder must outlive scene changes, since its recording and a waiting share action may
    // span them.
    OrrinEngine::Object::DontDestroyOnLoad(get_gameObject().Get());
    // Cleared before the handler below is set: a ready event arriving during registration would
    // otherwise be overwritten.
    IsReadyToRecord = false;
    IsPaused = false;
    Service().SetLowMemoryDevice(IsLowMemoryGeneration(OrrinEngine::iPhone::get_generation()));
    // The service's events find the recorder when they come: it may be gone by then.
    Service().SetReadyForRecordingHandler([](bool enabled) {
        if (GrumVideoRecorder* recorder = get_Instance())
            recorder->_OnReadyForRecording(enabled);
    });
    Service().SetSharingDialogClosedHandler([] {
        if (GrumVideoRecorder* recorder = get_Instance())
            recorder->_ShareDialogClosed();
    });
}

bool GrumVideoRecorder::get_IsEveryplaySupported()
{
    return Service().IsRecordingSupported();
}

// Returns before anything is recorded: IsRecording turns true inside the coroutine, once the
// service is ready.
void GrumVideoRecorder::StartRecording()
{
    if (!get_IsEveryplaySupported() || IsRecording)
        return;
    StartCoroutine(ScriptRuntime::Literal<"_RecordWhenReady">());
}

// Looks again on each resume until the ready event has come. If it never comes, the wait goes on
// until StopRecording ends the coroutine.
ScriptRuntime::Enumerator GrumVideoRecorder::_RecordWhenReady()
{
    while (!IsReadyToRecord)
        co_yield nullptr;
    Service().SetMaxRecordingMinutes(1);
    Service().StartRecording();
    IsRecording = true;
    IsPaused = false;
}

void GrumVideoRecorder::StopRecording(System::Action<>* action)
{
    // Cancels a start that is still waiting, so a recording cannot begin after the run is over.
    // The coroutine was started by name and is stopped by the same name.
    StopCoroutine(ScriptRuntime::Literal<"_RecordWhenReady">());
    if (IsRecording)
    {
        Service().StopRecording();
        // The figures are attached after the recording has ended but before the sharing dialog
        // opens, so they are in place when the player shares.
        if (UI::get_Instance())
        {
            Service().SetMetadata("Score", std::to_string(UI::get_RunResult().m_Score));
            Service().SetMetadata("Distance", std::to_string(UI::get_RunResult().m_Distance));
        }
        // The flags are down before the dialog can close and run the action.
        IsRecording = false;
        IsPaused = false;
        // From here the action belongs to ShareLastRecording. The return below keeps it from also
        // being run at once.
        if (action)
            ShareLastRecording(action);
        return;
    }
    if (action)
        action->Invoke();
}

// True means that the recording is paused on return, so pausing twice succeeds and reaches the
// service once. Without a recording it is false.
bool GrumVideoRecorder::PauseRecording()
{
    if (IsPaused)
        return true;
    if (!IsRecording)
        return false;
    Service().PauseRecording();
    IsPaused = true;
    return true;
}

// Only a paused recording can be resumed; in any other state the service is not called and the
// result is false.
bool GrumVideoRecorder::ResumeRecording()
{
    if (!IsPaused)
        return false;
    Service().ResumeRecording();
    IsRecording = true;
    IsPaused = false;
    return true;
}

// Three cases: nothing recorded starts anew, a paused recording goes on, and a running one is left
// alone.
void GrumVideoRecorder::ResumeOrRestartRecording()
{
    if (!IsRecording)
        StartRecording();
    else if (IsPaused)
        ResumeRecording();
}

// Stored before the dialog opens, so even a dialog that closes immediately finds its action. There
// is one slot: a second call replaces the action still waiting.
void GrumVideoRecorder::ShareLastRecording(System::Action<>* action)
{
    _shareCallback = action;
    Service().ShowSharingDialog();
}

void GrumVideoRecorder::PlayLastRecording()
{
    Service().PlayLastRecording();
}

void GrumVideoRecorder::ShowServicePage(System::String* path)
{
    Service().ShowPage(ScriptRuntime::ToUtf8(path));
}

void GrumVideoRecorder::EveryplayTestStart()
{
    StartRecording();
}

void GrumVideoRecorder::EveryplayTestStop()
{
    ScriptRuntime::Ref<GrumVideoRecorder> self = this;
    StopRecording(System::Action<>::FromLambda([self] { self->_TestCallback(); }));
}

// With resumeRecordingOnAppResume at its default of false the recording stays paused on return,
// until ResumeRecording or ResumeOrRestartRecording is called.
void GrumVideoRecorder::OnApplicationPause(bool paused)
{
    if (paused)
        PauseRecording();
    else if (resumeRecordingOnAppResume)
        ResumeRecording();
}

void GrumVideoRecorder::_OnReadyForRecording(bool enabled)
{
    // The event alone is not enough: the service must also report support for itself and for
    // recording. A later event with false takes the readiness back.
    IsReadyToRecord = enabled && Service().IsSupported() && Service().IsRecordingSupported();
}

void GrumVideoRecorder::_ShareDialogClosed()
{
    if (!_shareCallback)
        return;
    // The slot is emptied before the call. An action that shares again can then store its
    // successor, and a second close event finds nothing to run. The local Ref holds the action
    // meanwhile.
    ScriptRuntime::Ref<System::Action<>> callback = _shareCallback;
    _shareCallback = nullptr;
    callback->Invoke();
}

}

SCRIPT_DEFINE_CLASS(Game::GrumVideoRecorder, Game::SingletonBehaviourBase, "", "GrumVideoRecorder",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(resumeRecordingOnAppResume);
    SCRIPT_FIELD(_shareCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(IsReadyToRecord, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(IsRecording, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(IsPaused, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(get_IsEveryplaySupported);
    SCRIPT_METHOD(StartRecording);
    SCRIPT_METHOD(StopRecording);
    SCRIPT_METHOD(PauseRecording);
    SCRIPT_METHOD(ResumeRecording);
    SCRIPT_METHOD(ResumeOrRestartRecording);
    SCRIPT_METHOD(ShareLastRecording);
    SCRIPT_METHOD(PlayLastRecording);
    SCRIPT_METHOD(ShowServicePage);
    SCRIPT_METHOD(EveryplayTestStart);
    SCRIPT_METHOD(EveryplayTestStop);
    SCRIPT_METHOD(_TestCallback);
    SCRIPT_METHOD(_DebugLog);
    SCRIPT_METHOD(_DebugLogWarning);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(_OnReadyForRecording);
    SCRIPT_METHOD(_ShareDialogClosed);
    // Started and stopped through its name, so this entry and the two literals must agree.
    SCRIPT_METHOD(_RecordWhenReady);
    SCRIPT_METHOD(get_IsReadyToRecord);
    SCRIPT_METHOD(set_IsReadyToRecord);
    SCRIPT_METHOD(get_IsRecording);
    SCRIPT_METHOD(set_IsRecording);
    SCRIPT_METHOD(get_IsPaused);
    SCRIPT_METHOD(set_IsPaused);
}
