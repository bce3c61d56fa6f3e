/*
 * Connects the engine to the audio code through plain tables and interfaces. Frame steps, pause
 * calls and web requests arrive at one stateless module object, which passes them to the audio
 * manager, the clips or the video textures. Script filters come in through a second object that
 * turns untyped pointers back into filters and calls the same module object. Start-up puts both
 * objects into their global slots and clean-up empties the slots again, while the class
 * registration and the frame steps are handed over as data in the engine module record.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioBindings.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/AudioInterface.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Web/WWW.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioBehaviour)

namespace
{
// The module's side of IAudio: it keeps no state of its own.
class AudioModule final : public IAudio
{
public:
    void SetPause(bool paused) override
    {
        // Without an audio manager the call does nothing. The update and awake calls below keep
        // the same rule, so callers need not check for a manager first.
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->SetPause(paused);
    }
    void FixedUpdate() override
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->FixedUpdate();
    }
    void Update() override
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->Update();
    }
    void StopVideoTextures() override { BaseVideoTexture::StopVideoTextures(); }
    void UpdateVideoTextures() override { BaseVideoTexture::UpdateVideoTextures(); }
    void PauseVideoTextures() override { BaseVideoTexture::PauseVideoTextures(); }

    Object* CreateAudioClipFromWWW(WWW& www, bool threeD, bool stream, bool compressed, int audioType) override
    {
        // The clip is returned only once its stream has opened; a failed creation or a failed
        // stream both give null, so a caller has one result to test.
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        if (!clip)
            return nullptr;
        // Set before the stream opens, so InitStream already finds the clip marked as 3D or 2D.
        clip->Set3D(threeD);
        if (!clip->InitStream(&www, stream, compressed, audioType))
        {
            // Nobody else has been given this clip yet, so it has to be destroyed here or it would
            // stay behind with no sound in it.
            DestroyObjectImmediately(clip);
            return nullptr;
        }
        return clip;
    }
    Object* CreateOggVorbisClipFromWWW(WWW& www) override
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        if (!clip)
            return nullptr;
        // Named after the last part of the address. The temporary string lives until the end of
        // this statement, so the pointer from c_str() must not be kept beyond the call.
        clip->SetName(GetPathLeaf(www.GetUrl()).c_str());
        if (!clip->SetData(www.GetData(), www.GetSize(), false, false, AudioClip::kCompressedInMemory, false,
                           AudioClip::kOGGVORBIS, AUDIOKIT_SOUND_FORMAT_PCM16))
        {
            DestroyObjectImmediately(clip);
            return nullptr;
        }
        return clip;
    }
    bool IsFormatSupported(const char* extension) override { return AudioClip::IsFormatSupported(extension); }

    void* GetOrCreateFilterDSP(AudioCustomFilter* filter) override
    {
        // Makes the DSP on first use, while GetFilterDSP only reports one that exists. Code that
        // merely detaches DSPs should use the latter, or it would create them just to take them
        // out.
        return filter ? filter->GetOrCreateDSP() : nullptr;
    }
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour* behaviour) override
    {
        if (!behaviour)
            return nullptr;
        // The caller owns the new filter and gives it back through DestroyFilter. Init runs before
        // the pointer leaves, so nobody sees a filter that has been constructed but not
        // initialised.
        auto* filter = new AudioCustomFilter(*behaviour);
        filter->Init();
        return filter;
    }
    void* GetFilterDSP(AudioCustomFilter* filter) override { return filter ? filter->GetDSP() : nullptr; }
    void SetBypassOnDSP(void* dsp, bool bypass) override
    {
        // The interface carries the DSP as an untyped pointer; it must have started as an
        // AudioKit::DSP pointer, since the cast checks nothing.
        if (dsp)
            static_cast<AudioKit::DSP*>(dsp)->setBypass(bypass);
    }
    void AwakeAudioManager(int awakeMode) override
    {
        // The mode crosses the interface as a plain int and becomes the enum again only here.
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->AwakeFromLoad(AwakeFromLoadMode(awakeMode));
    }
};

// One object serves the whole process. It has no fields, so it can be set, cleared and set again
// as the interface without anything to reset.
AudioModule s_AudioModule;

// The script bridge's side of script filters, over the module's.
class AudioScriptFilterHost final : public ScriptAudioFilterHost
{
public:
    void* CreateCustomFilter(ScriptBehaviour& behaviour) override
    {
        // The filter pointer turns into void* straight from AudioCustomFilter*. The casts back in
        // this class name that same type, which is what makes the round trip valid; passing a base
        // class pointer instead would break it.
        return s_AudioModule.CreateAudioCustomFilter(&behaviour);
    }
    void* GetOrCreateDSP(void* filter) override
    {
        return s_AudioModule.GetOrCreateFilterDSP(static_cast<AudioCustomFilter*>(filter));
    }
    void* GetDSP(void* filter) override { return s_AudioModule.GetFilterDSP(static_cast<AudioCustomFilter*>(filter)); }
    void SetBypass(void* dsp, bool bypass) override { s_AudioModule.SetBypassOnDSP(dsp, bypass); }
    // Deletes through the real type, so the filter's destructor runs; deleting the void* itself
    // would not do that. A null filter is fine, as delete ignores it.
    void DestroyFilter(void* filter) override { delete static_cast<AudioCustomFilter*>(filter); }
};

AudioScriptFilterHost s_AudioScriptFilterHost;

// The frame step table holds plain function pointers, which cannot point at a member of an object,
// so this and the next two functions stand between the table and the module.
void RunAudioFixedUpdate()
{
    s_AudioModule.FixedUpdate();
}

void RunAudioUpdate()
{
    s_AudioModule.Update();
}

void RunVideoTextures()
{
    s_AudioModule.UpdateVideoTextures();
}

void RegisterAudioClasses()
{
    // The third argument is the class initialiser. Only the listener and the source pass one;
    // AudioSource uses its own to ask for the message about added components.
    ClassRegistry::AddClassRegistration(AudioManager::kClassID, &AudioManager::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(AudioListener::kClassID, &AudioListener::RegisterClass,
                                        &AudioListener::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioSource::kClassID, &AudioSource::RegisterClass,
                                        &AudioSource::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioClip::kClassID, &AudioClip::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioBehaviour::kClassID, &AudioBehaviour::RegisterClass, nullptr, nullptr,
                                        nullptr);
    // The filters, reverb zones and camera textures are registered as well, so data files can hold them.
    ClassRegistry::AddClassRegistration(AudioReverbFilter::kClassID, &AudioReverbFilter::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioHighPassFilter::kClassID, &AudioHighPassFilter::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioChorusFilter::kClassID, &AudioChorusFilter::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioReverbZone::kClassID, &AudioReverbZone::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(AudioEchoFilter::kClassID, &AudioEchoFilter::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(AudioLowPassFilter::kClassID, &AudioLowPassFilter::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioDistortionFilter::kClassID, &AudioDistortionFilter::RegisterClass,
                                        nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioFilter::kClassID, &AudioFilter::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(WebCamTexture::kClassID, &WebCamTexture::RegisterClass, nullptr, nullptr,
                                        nullptr);
}

// The table is filled once a process, while the engine may start again after a clean-up cleared the interface.
void InitializeAudio()
{
    // Sets the same pointer as RegisterAudioModule does, so running both in either order ends in
    // the same state.
    SetAudioModule(&s_AudioModule);
    SetScriptAudioFilterHost(&s_AudioScriptFilterHost);
}

void CleanupAudio()
{
    // Undoes InitializeAudio in reverse order. Only the slots are cleared; the two objects are
    // static and stay valid for the next start.
    SetScriptAudioFilterHost(nullptr);
    SetAudioModule(nullptr);
}

// Ties each service to its function. Pausing and stopping the video textures have no step here,
// since they are called through the interface on demand.
constexpr EngineFrameStep kAudioFrameSteps[] = {
    {.service = kServiceAudioFixedUpdate, .function = &RunAudioFixedUpdate},
    {.service = kServiceAudioUpdate, .function = &RunAudioUpdate},
    {.service = kServiceVideoTextures, .function = &RunVideoTextures},
};
} // namespace

int RegisterAudioModule()
{
    // The second entry is an empty function, so the record has something callable even though
    // there is nothing to run.
    const int count = RegisterStaticModule({&RegisterAudioClasses, [] {}});
    SetAudioModule(&s_AudioModule);
    return count;
}

// Its script classes (ScriptApi/Audio) join the engine's assembly from their own files.
const EngineModule& GetAudioEngineModule()
{
    // Built on the first call and then shared, so the returned reference stays valid for the rest
    // of the process. The frame steps it refers to have static storage as well.
    static const EngineModule module = {"Audio", &RegisterAudioClasses, &RegisterAudioBindings, &InitializeAudio,
                                        nullptr, &CleanupAudio, kAudioFrameSteps};
    return module;
}
