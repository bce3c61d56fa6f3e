#pragma once

#include <cstdint>
#include <string>

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class AudioSource;
class AudioListener;
class AudioReverbZone;
struct Vector3f;
class WWW;
namespace Orrin
{
class GameObject;
}

// Two script float arrays for script filters and PCM callbacks: 4096 floats, and one DSP block of the widest
// channel count.
struct AudioScratchBuffer
{
    ScriptingArrayPtr first = nullptr;
    ScriptingGCHandle firstHandle = 0;
    int32_t firstCount = 0;
    ScriptingArrayPtr second = nullptr;
    ScriptingGCHandle secondHandle = 0;
    int32_t secondCount = 0;

    // The preallocated block array when it holds exactly count floats, else a new array of count floats (script
    // filters, on the mixer thread).
    ScriptingArrayPtr GetFilterArray(int32_t count) const;
};

// The project's audio settings and the one audio kit system: the four routing groups under the kit's master,
// the lists of listeners and of playing, paused and newly played sources, and the audio clock scripts read.
// Main thread only.
class AudioManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioManager(MemLabelId label, ObjectCreationMode mode);
    ~AudioManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    bool InitAudioKit();
    bool InitOutput();
    void CloseAudioKit();
    void ReloadAudioKitSounds();
    // True for a result of 0; otherwise logs the context followed by the kit's text and remembers the error.
    bool CheckAudioKitError(AUDIOKIT_RESULT result, const char* context);

    void Update();
    void FixedUpdate();
    void ProcessScheduledSources();
    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }
    // The listener volume of the two "UseVol" groups; lost without a kit system.
    void SetVolume(float volume);
    float GetVolume() const { return m_ListenerVolume; }
    // Seconds on the audio clock: stands still while paused and does not jump on resume; 0 without a kit.
    double GetDSPTime() const;
    uint64_t GetDSPClock() const;
    void UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& forward,
                        const Vector3f& up);
    // 1 (fixed step) when the game object or an ancestor carries a rigid body, else 2 (per frame).
    static int GetAutomaticUpdateMode(Orrin::GameObject* gameObject);

    void AddAudioSource(AudioSource* source, bool paused);
    void RemoveAudioSource(AudioSource* source);
    void ScheduleSource(AudioSource* source, double time);
    void AddAudioListener(AudioListener* listener);
    void RemoveAudioListener(AudioListener* listener);
    // The most recently added listener, or null.
    AudioListener* GetAudioListener() const;
    void AddAudioReverbZone(AudioReverbZone* zone);
    void RemoveAudioReverbZone(AudioReverbZone* zone);

    // Made on first use; closing the kit frees it.
    AudioScratchBuffer& GetScratchBuffer();
    // The scratch buffer's filter array, or a new array of count floats before the buffer is made.
    ScriptingArrayPtr GetFilterArray(int32_t count);

    // Kit sounds for clips; on a failure the kit's text and code become the last error and null is returned.
    AudioKit::Sound* CreateAudioKitSoundFromWWW(WWW* www, bool threeD, int type, int format, int frequency,
                                                int channels, bool stream, bool compressed);
    AudioKit::Sound* CreateAudioKitSound(const char* nameOrData, AUDIOKIT_CREATESOUNDEXINFO exinfo, uint32_t mode,
                                         bool useHardware);
    AudioKit::Channel PlayAudioKitSound(AudioKit::Sound* sound);

    AudioKit::System* GetAudioKitSystem() const { return m_System; }
    AudioKit::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    AudioKit::ChannelGroup* GetFXIgnoreVolumeGroup() const { return m_FXIgnoreVolume; }
    AudioKit::ChannelGroup* GetFXUseVolumeGroup() const { return m_FXUseVolume; }
    AudioKit::ChannelGroup* GetNoFXIgnoreVolumeGroup() const { return m_NoFXIgnoreVolume; }
    AudioKit::ChannelGroup* GetNoFXUseVolumeGroup() const { return m_NoFXUseVolume; }

    float GetInitialVolume() const { return m_Volume; }
    float GetRolloffScale() const { return m_RolloffScale; }
    float GetSpeedOfSound() const { return m_SpeedOfSound; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    int GetSpeakerMode() const { return m_DefaultSpeakerMode; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    // Settings as a project would hold them (tests, and code-made managers).
    void SetSettings(float volume, float rolloffScale, float dopplerFactor, int speakerMode, int dspBufferSize,
                     bool disableAudio);

    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    unsigned int GetDriverCaps() const { return m_DriverCaps; }
    int GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }
    const std::string& GetLastError() const { return m_LastErrorString; }
    AUDIOKIT_RESULT GetLastErrorCode() const { return m_LastAudioKitResult; }
    void SetLastError(AUDIOKIT_RESULT result);

    // The kit's device-change callback.
    static AUDIOKIT_RESULT SystemCallback(AudioKit::System* system, int type, void* data1, void* data2);

private:
    void DeleteScratchBuffer();
    void ReleaseRoutingGroups();

    // Serialized settings.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
    int32_t m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

    float m_ListenerVolume = 1.0f;
    bool m_IsPaused = false;
    AudioList<AudioSource> m_Sources;
    AudioList<AudioSource> m_PausedSources;
    AudioList<AudioListener> m_Listeners;
    AudioList<AudioSource> m_ScheduledSources;
    AudioList<AudioReverbZone> m_ReverbZones;

    AudioKit::System* m_System = nullptr;
    AudioKit::ChannelGroup* m_MasterGroup = nullptr;
    AudioKit::ChannelGroup* m_FXIgnoreVolume = nullptr;
    AudioKit::ChannelGroup* m_FXUseVolume = nullptr;
    AudioKit::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    AudioKit::ChannelGroup* m_NoFXUseVolume = nullptr;
    int m_ActiveSpeakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
    unsigned int m_DriverCaps = 0;
    int m_DriverSpeakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
    std::string m_LastErrorString;
    AUDIOKIT_RESULT m_LastAudioKitResult = AUDIOKIT_OK;
    AudioScratchBuffer* m_ScratchBuffer = nullptr;
    uint64_t m_PausedDSPClock = 0;
    uint64_t m_DSPClockAtPause = 0;
};

// Slot 3; null before the global managers are loaded.
AudioManager* GetAudioManagerPtr();
AudioManager& GetAudioManager();

// Told of every clip a source starts, by name, on the main thread: a headless run that writes its sound lists
// what each frame started beside it.
using AudioPlayObserver = void (*)(const char* clipName);
void SetAudioPlayObserver(AudioPlayObserver observer);
void NotifyAudioPlayed(const char* clipName);

// Logs a failed kit call of a component (the kit's text only; the last error stays). True on success.
bool LogAudioKitResult(AUDIOKIT_RESULT result);
