#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Enumerator.h"

// The one owner of gameplay recording: each run is recorded from the end of the intro to the end of the run,
// pauses with the game and carries the run's score and distance, through the platform's capture service
// (GameplayCapture). Where the service cannot record (a run that draws nothing) the recorder stays idle:
// stopping with a share action runs it at once.

namespace Game
{

class GrumVideoRecorder : public SingletonScriptBehaviour<GrumVideoRecorder>
{
    SCRIPT_CLASS(GrumVideoRecorder)
public:
    GrumVideoRecorder() {}

    static constexpr bool EVERYPLAY_ENABLED = true;

    void Start();
    bool get_IsEveryplaySupported();
    void StartRecording();
    // With an action: sharing is offered and the action runs when its dialog closes, or at once when nothing
    // was recorded.
    void StopRecording(System::Action<>* action);
    bool PauseRecording();
    bool ResumeRecording();
    void ResumeOrRestartRecording();
    void ShareLastRecording(System::Action<>* action);
    // The service plays its last recording in its player.
    void PlayLastRecording();
    // The service's page by path (its game feed).
    void ShowServicePage(System::String* path);
    void OnApplicationPause(bool paused);
    void EveryplayTestStart();
    void EveryplayTestStop();
    void _TestCallback() {}
    void _DebugLog(System::String*) {}
    void _DebugLogWarning(System::String*) {}
    void _OnReadyForRecording(bool enabled);
    void _ShareDialogClosed();
    ScriptRuntime::Enumerator _RecordWhenReady();

    bool get_IsReadyToRecord() { return IsReadyToRecord; }
    void set_IsReadyToRecord(bool value) { IsReadyToRecord = value; }
    bool get_IsRecording() { return IsRecording; }
    void set_IsRecording(bool value) { IsRecording = value; }
    bool get_IsPaused() { return IsPaused; }
    void set_IsPaused(bool value) { IsPaused = value; }

    // The instance's operation when there is a recorder; the run goes on without one.
    template <class F>
    static void WithRecorder(F&& call)
    {
        if (GrumVideoRecorder* recorder = get_Instance())
            call(*recorder);
    }

    bool resumeRecordingOnAppResume = false;
    System::Action<>* _shareCallback = nullptr;
    bool IsReadyToRecord = false;
    bool IsRecording = false;
    bool IsPaused = false;
};

}
