#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioBindings.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/AudioInterface.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/PlayerLoopHooks.h"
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
    // Video textures come with the camera-device issue; until then there are none to stop, update or pause.
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}

    Object* CreateAudioClipFromWWW(WWW& www, bool threeD, bool stream, bool compressed, int audioType) override
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        if (!clip)
            return nullptr;
        clip->Set3D(threeD);
        if (!clip->InitStream(&www, stream, compressed, audioType))
        {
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

    // Script filters come with the effects issue: no behaviour has one yet.
    void* GetOrCreateFilterDSP(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour*) override { return nullptr; }
    void* GetFilterDSP(AudioCustomFilter*) override { return nullptr; }
    void SetBypassOnDSP(void* dsp, bool bypass) override
    {
        if (dsp)
            static_cast<AudioKit::DSP*>(dsp)->setBypass(bypass);
    }
    void AwakeAudioManager(int awakeMode) override
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->AwakeFromLoad(AwakeFromLoadMode(awakeMode));
    }
};

AudioModule s_AudioModule;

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
    ClassRegistry::AddClassRegistration(AudioManager::kClassID, &AudioManager::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(AudioListener::kClassID, &AudioListener::RegisterClass,
                                        &AudioListener::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioSource::kClassID, &AudioSource::RegisterClass,
                                        &AudioSource::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioClip::kClassID, &AudioClip::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AudioBehaviour::kClassID, &AudioBehaviour::RegisterClass, nullptr, nullptr,
                                        nullptr);
}

void InitializeAudio()
{
    SetAudioModule(&s_AudioModule);
}

void CleanupAudio()
{
    SetAudioModule(nullptr);
}

constexpr EngineFrameStep kAudioFrameSteps[] = {
    {.service = kServiceAudioFixedUpdate, .function = &RunAudioFixedUpdate},
    {.service = kServiceAudioUpdate, .function = &RunAudioUpdate},
    {.service = kServiceVideoTextures, .function = &RunVideoTextures},
};
} // namespace

// Its script classes (ScriptApi/Audio) join the engine's assembly from their own files.
const EngineModule& GetAudioEngineModule()
{
    static const EngineModule module = {"Audio", &RegisterAudioClasses, &RegisterAudioBindings, &InitializeAudio,
                                        nullptr, &CleanupAudio, kAudioFrameSteps};
    return module;
}
