/*
 * Holds the settings and playback state of one sound-making component and declares the calls that
 * drive it. Outside code works through the play, stop and property calls, while the audio manager
 * reads and adjusts channels, schedule state and list nodes through the accessors further down.
 * Settings sit in plain members with defaults, so the inline getters answer from the member
 * without asking the kit. One-shots are kept in their own list beside the main channel, and each
 * record carries its clip, its volume scale and a pointer to a source.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// A forward declaration is enough because clips are named here only through pointers, references
// and PPtr handles.
class AudioClip;

// The component that makes sound: its clip on one main kit channel, one-shots on channels of their own, each
// positioned from the transform and routed through the source's "Dry Group" and "Wet Group" into one of the
// manager's four routing groups.
class AudioSource : public AudioBehaviour
{
    DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    ~AudioSource() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // t = 0 now; t < 0 after -t seconds; t > 0 when the audio clock reaches t.
    void Play(double time = 0.0);
    // Takes a reference, so the caller must resolve and null-check the clip first. Each OneShot
    // record has a volumeScale of its own, apart from m_Volume.
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void StopChannel(const AudioKit::Channel& channel);
    void Pause();
    bool IsPlaying() const;

    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    void SetTime(float seconds);

    void SetConeInsideAngle(float angle);
    void SetConeOutsideAngle(float angle);
    void SetConeOutsideVolume(float volume);
    void SetDopplerLevel(float level);
    void SetPitch(float pitch);
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetPan(float pan);
    void SetVolume(float volume);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    // Only stores the flag; changing it starts or stops nothing by itself.
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    void SetIgnoreListenerVolume(bool ignore);
    // Stores the mode and touches no channel, so a sound that is playing can change only once
    // other code reads m_RolloffMode.
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    void SetBypassEffects(bool bypass);
    void SetBypassListenerEffects(bool bypass);
    void SetBypassReverbZones(bool bypass);

    // The source's own setting: mute, distance and a one-shot's scale are not folded in.
    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    int GetPriority() const { return m_Priority; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    float GetPan() const { return m_Pan; }
    float GetDopplerLevel() const { return m_DopplerLevel; }
    bool GetLoop() const { return m_Loop; }
    bool GetMute() const { return m_Mute; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    int GetRolloffMode() const { return m_RolloffMode; }
    // Hands out the member itself, as the next two do, so an edit through the reference changes
    // the source at once without any call that tells it so. The reference must not outlive the
    // source.
    AnimationCurve& GetCustomRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCustomCurve; }
    int GetUpdateMode() const { return m_UpdateMode; }
    uint32_t GetStartSample() const { return m_SamplePosition; }

    void AssignProps();
    void SetupGroups();
    void ApplyFilters();
    void DidAddComponent();
    void ReleaseChannelGroups();
    void Cleanup();
    void CorrectScheduledTimeAfterPause(uint64_t ticks);
    void PauseOneShots();
    void UnpauseOneShots();
    // The distance gain, 0 to 1.
    float CalculateAttenuation(float distance);

    // Static because a caller that holds only a kit channel has no source to call it on yet.
    static AudioSource* GetFromChannel(AudioKit::Channel& channel);

    // The audio manager's view.
    AudioKit::Channel& GetMainChannel() { return m_Channel; }
    double GetScheduledTime() const { return m_ScheduledTime; }
    // Records the time alone. The pending flag is set separately, so a caller that changes one has
    // to keep the other in step.
    void SetScheduledTime(double time) { m_ScheduledTime = time; }
    bool HasScheduledStart() const { return m_HasScheduledStartDelay; }
    void SetHasScheduledStart(bool pending) { m_HasScheduledStartDelay = pending; }
    bool IsPausedByUser() const { return m_Paused; }
    // Each source has two nodes, so it can stand in the source list and the scheduled list at the
    // same time.
    AudioListNode<AudioSource>& GetSourceNode() { return m_Node; }
    AudioListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    // The member starts out null, so callers must be ready for a null group.
    AudioKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    AudioKit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    size_t GetOneShotCount() const { return m_OneShots.size(); }
    // The index must be below GetOneShotCount(), as vector indexing does not check it. The
    // reference lives as long as the record, not the vector slot, because the list holds pointers.
    const AudioKit::Channel& GetOneShotChannel(size_t index) const { return m_OneShots[index]->channel; }

private:
    struct OneShot
    {
        AudioKit::Channel channel;
        PPtr<AudioClip> clip;
        // Neither this nor source has a default, so whoever creates a record must set both before
        // they are read.
        float volumeScale;
        AudioSource* source;
    };

    bool Update3D(AudioKit::Channel& channel);
    void DoUpdate();
    void ApplyConeSettings();
    void ApplyMinMaxDistance();
    void ApplyFrequency(AudioKit::Channel& channel);
    void ReleasePlayedFilterDSP();
    void RemoveFiltersWhenIdle();
    bool CanPlay() const;
    // Has no body here, so it can be instantiated only where the definition is visible too.
    template <class Apply>
    void ForEachChannel(Apply&& apply);

    AnimationCurve m_PanLevelCustomCurve{kMemAudio};
    AnimationCurve m_SpreadCustomCurve{kMemAudio};
    AnimationCurve m_RolloffCustomCurve{kMemAudio};
    // With both angles at a full circle no direction lies outside the cone, so the outside volume
    // matters only once the angles are narrowed.
    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    int32_t m_RolloffMode = 0;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    // Pointers keep each record at a fixed address while the vector grows. The vector does not
    // delete the records, so dropping an entry must go with freeing it.
    std::vector<OneShot*> m_OneShots;
    PPtr<AudioClip> m_AudioClip;
    AudioListNode<AudioSource> m_Node;
    AudioKit::Channel m_Channel;
    AudioListNode<AudioSource> m_ScheduledNode;
    double m_ScheduledTime = 0.0;
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;
    bool m_HasScheduledStartDelay = false;
    int32_t m_UpdateMode = 0;
    Vector3f m_LastPosition = Vector3f::zero;
    uint32_t m_SamplePosition = 0;
    // Starts out true, so a true from IsPausedByUser() does not prove that a sound was started and
    // then held.
    bool m_Paused = true;
    AudioKit::DSP* m_PlayedDSP = nullptr;
};

// The kit's distance-gain callback for every 3D channel.
float AudioSourceRolloffCallback(AudioKit::Channel* channel, float distance);
