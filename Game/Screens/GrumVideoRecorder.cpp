#include "Game/Screens/GrumVideoRecorder.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

namespace
{
// Whether this host can capture gameplay: no capture service exists here.
bool GrumVideoCaptureSupported()
{
    return false;
}
}

void GrumVideoRecorder::Start()
{
    OrrinEngine::Object::DontDestroyOnLoad(get_gameObject().Get());
    IsReadyToRecord = false;
    IsPaused = false;
}

bool GrumVideoRecorder::get_IsEveryplaySupported()
{
    return GrumVideoCaptureSupported();
}

void GrumVideoRecorder::StartRecording()
{
    if (!get_IsEveryplaySupported() || IsRecording)
        return;
    StartCoroutine(ScriptRuntime::Literal<"_RecordWhenReady">());
}

ScriptRuntime::Enumerator GrumVideoRecorder::_RecordWhenReady()
{
    while (!IsReadyToRecord)
        co_yield nullptr;
    IsRecording = true;
    IsPaused = false;
}

void GrumVideoRecorder::StopRecording(System::Action<>* action)
{
    StopCoroutine(ScriptRuntime::Literal<"_RecordWhenReady">());
    if (IsRecording)
    {
        IsRecording = false;
        IsPaused = false;
        if (action)
            ShareLastRecording(action);
        return;
    }
    if (action)
        action->Invoke();
}

bool GrumVideoRecorder::PauseRecording()
{
    if (IsPaused)
        return true;
    if (!IsRecording)
        return false;
    IsPaused = true;
    return true;
}

bool GrumVideoRecorder::ResumeRecording()
{
    if (!IsPaused)
        return false;
    IsRecording = true;
    IsPaused = false;
    return true;
}

void GrumVideoRecorder::ResumeOrRestartRecording()
{
    if (!IsRecording)
        StartRecording();
    else if (IsPaused)
        ResumeRecording();
}

void GrumVideoRecorder::ShareLastRecording(System::Action<>* action)
{
    _shareCallback = action;
    // Without a sharing service the dialog closes as soon as it is asked for.
    _ShareDialogClosed();
}

void GrumVideoRecorder::PlayLastRecording()
{
    // No capture service on this host: nothing was recorded, so there is nothing to play.
}

void GrumVideoRecorder::OnApplicationPause(bool paused)
{
    if (paused)
        PauseRecording();
    else if (resumeRecordingOnAppResume)
        ResumeRecording();
}

void GrumVideoRecorder::_OnReadyForRecording(bool enabled)
{
    IsReadyToRecord = enabled && GrumVideoCaptureSupported();
}

void GrumVideoRecorder::_ShareDialogClosed()
{
    if (!_shareCallback)
        return;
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
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(_OnReadyForRecording);
    SCRIPT_METHOD(_ShareDialogClosed);
    SCRIPT_METHOD(_RecordWhenReady);
    SCRIPT_METHOD(get_IsReadyToRecord);
    SCRIPT_METHOD(set_IsReadyToRecord);
    SCRIPT_METHOD(get_IsRecording);
    SCRIPT_METHOD(set_IsRecording);
    SCRIPT_METHOD(get_IsPaused);
    SCRIPT_METHOD(set_IsPaused);
}
