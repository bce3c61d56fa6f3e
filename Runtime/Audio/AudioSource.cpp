/*
 * Plays a clip, or a script filter's DSP if there is no clip, on one main channel with one-shots
 * beside it. Play and PlayOneShot set up the groups, get a channel, attach the filters, push the
 * settings through AssignProps and only then unpause. Sound runs from the channels into the dry
 * group, normally on through the wet group with the filters, and into one of the manager's groups.
 * Setters store a value and push it to the live channels, so it also holds for later ones.
 * DoUpdate follows the transform and drops finished one-shots.
 */
#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioFilterDSPs.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsCurves.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(AudioSource)

namespace
{
// A one-shot channel's user value is its record's address with this bit set; the main channel's is the source.
constexpr uintptr_t kOneShotTag = 1;

AUDIOKIT_VECTOR KitVector(const Vector3f& v)
{
    return AUDIOKIT_VECTOR{v.x, v.y, v.z};
}

// A curve with one key stands for that value at every distance; others are read inside their key range.
float EvaluateByDistance(AnimationCurve& curve, float ratio)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    const std::pair<float, float> range = curve.GetRange();
    // Outside its keys the curve gives its end values: with keys from 0 to 0.5, a ratio of 0.8 is
    // read at 0.5.
    return curve.Evaluate(Clamp(ratio, range.first, range.second));
}

// Limits a constant curve to 0 to 1; curves with more keys are left as they are. The key is
// changed in place, so the curve's cache has to be dropped or it could still give the old value.
void ClampSingleKey(AnimationCurve& curve)
{
    if (curve.GetKeyCount() == 1)
    {
        curve.GetKey(0).value = Clamp(curve.GetKey(0).value, 0.0f, 1.0f);
        curve.InvalidateCache();
    }
}

bool IsAudioDisabled()
{
    // With no manager this answers false, like IsAudioPaused below, so the callers go on and meet
    // the missing kit system later.
    AudioManager* manager = GetAudioManagerPtr();
    return manager && manager->IsAudioDisabled();
}

bool IsAudioPaused()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager && manager->GetPause();
}

AudioKit::System* KitSystem()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetAudioKitSystem() : nullptr;
}
} // namespace

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_Node(this), m_ScheduledNode(this)
{
    // One key each makes them constant: pan level 1 and spread 0 at every distance. The rolloff
    // curve starts empty and gets its two default keys in CheckConsistency.
    m_PanLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
    m_SpreadCustomCurve.AddKey(Keyframe(0.0f, 0.0f));
    if (GetAudioManagerPtr())
        AssignProps();
}

AudioSource::~AudioSource()
{
    // Channels that outlive their source would lead the kit's rolloff callback back to freed memory.
    if (!m_Channel.IsNull())
        m_Channel.stop();
    for (OneShot* oneShot : m_OneShots)
    {
        // Stopped before the record is deleted, because the channel's user value holds the
        // record's address.
        oneShot->channel.stop();
        delete oneShot;
    }
    m_OneShots.clear();
    // The groups go after the channels that were playing into them.
    ReleaseChannelGroups();
    m_Node.Unlink();
    m_ScheduledNode.Unlink();
}

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kSimpleEditorMetaFlag);
    // Align follows each run of bools, before the next wider value. A bool added to a run belongs
    // in front of its Align, and moving one changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioSource)

void AudioSource::InitializeClass()
{
    // Registers only if the message has an index. Through it a source learns of components added
    // later and puts their DSPs into its wet group.
    if (kOnDidAddComponent.index >= 0)
        AddMessageCallback(kClassID, kOnDidAddComponent,
                           &MessageHandlerNoPayload<AudioSource, &AudioSource::DidAddComponent>,
                           Orrin::Component::kClassID);
}

// Calls the function for the main channel with a null record and for the one-shots with theirs, so
// the function can tell them apart. It must not add or remove one-shots, as that would break the
// running loop.
template <class Apply>
void AudioSource::ForEachChannel(Apply&& apply)
{
    if (!m_Channel.IsNull())
        apply(m_Channel, static_cast<OneShot*>(nullptr));
    for (OneShot* oneShot : m_OneShots)
        apply(oneShot->channel, oneShot);
}

bool AudioSource::CanPlay() const
{
    return GetEnabled() && IsActiveInHierarchy();
}

AudioClip* AudioSource::GetAudioClip() const
{
    return m_AudioClip.Get();
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    // Compares instance IDs, with 0 for no clip. Setting the same clip again leaves the sound
    // playing, while a different one stops the main channel and the one-shots.
    if (m_AudioClip.GetInstanceID() == (clip ? clip->GetInstanceID() : 0))
        return;
    Stop(true);
    m_AudioClip = clip;
}

// Playing.

void AudioSource::Play(double time)
{
    if (IsAudioDisabled())
        return;
    if (!CanPlay())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    // Before any channel is made, since the channel is put into the dry group and the filters into
    // the wet one.
    SetupGroups();
    AudioClip* clip = GetAudioClip();
    if (clip && !clip->ReadyToPlay())
        return;

    // A paused channel is resumed where it stood, with the current settings; the time argument and
    // the stored sample position play no part. A channel that is not paused is stopped, and the
    // code below starts a new one.
    if (!m_Channel.IsNull())
    {
        m_Channel.setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel.getPaused(&paused) == AUDIOKIT_OK && paused)
        {
            AssignProps();
            // While audio as a whole is paused, the channel stays held and the manager is told so
            // through the same flag.
            const bool hold = IsAudioPaused();
            m_Channel.setPaused(hold);
            if (clip)
                m_Channel.setMode(clip->Is3D() ? AUDIOKIT_3D : AUDIOKIT_2D);
            if (AudioManager* manager = GetAudioManagerPtr())
                manager->AddAudioSource(this, hold);
            return;
        }
        // One-shots go on playing; only the main channel makes room for the new one.
        Stop(false);
    }

    if (clip)
        m_Channel = clip->CreateChannel();
    else
    {
        std::vector<AudioKit::DSP*> dsps;
        AudioKit::System* system = KitSystem();
        // The only DSPs a game object has are its script filters, which can play by themselves.
        if (system && GetFilterDSPs(GetGameObjectPtr(), true, dsps))
        {
            // Only the first DSP in component order is considered, and it has to belong to a
            // script filter.
            if (AudioCustomFilter* filter = AudioCustomFilter::FromDSP(dsps.front()))
            {
                filter->SetPlayingSource(this);
                // Remembered so that ApplyFilters leaves this DSP out and ReleasePlayedFilterDSP
                // can detach it later.
                m_PlayedDSP = dsps.front();
                // Taken out of any chain it is still in, because it is about to be played as a
                // sound source and not as an effect.
                m_PlayedDSP->remove();
                // Started paused (the true argument), so that routing, volume and position are in
                // place before anything is heard.
                LogAudioKitResult(system->playDSP(-1, m_PlayedDSP, true, &m_Channel));
                if (!m_Channel.IsNull())
                    LogAudioKitResult(m_Channel.setMode(AUDIOKIT_3D));
            }
            else
            {
                Orrin::GameObject* gameObject = GetGameObjectPtr();
                WarningStringObject(FormatToString("Only custom filters can be played. Please add a custom filter or "
                                                   "an audioclip to the audiosource (%s).",
                                                   gameObject ? gameObject->GetName() : ""),
                                    GetInstanceID());
            }
        }
    }
    if (m_Channel.IsNull())
        return;

    m_Channel.setChannelGroup(m_DryGroup);
    // Runs after m_PlayedDSP is set; otherwise the played filter would be added to the wet group
    // as an effect on itself.
    ApplyFilters();
    // The rolloff callback finds the source through this value, so it is set before the distances
    // and the position are pushed. The plain address has its lowest bit clear, which marks the
    // main channel.
    m_Channel.setUserData(this);
    AssignProps();
    Update3D(m_Channel);
    // Starts from the sample last chosen with SetTime, or from the start if that is 0.
    m_Channel.setPosition(m_SamplePosition, AUDIOKIT_TIMEUNIT_PCM);
    AudioManager* manager = GetAudioManagerPtr();
    // Scheduled while the channel is still paused, so a delayed start is in place before the
    // channel is let go.
    if (manager)
        manager->ScheduleSource(this, time);
    m_Paused = false;
    const bool hold = IsAudioPaused();
    m_Channel.setPaused(hold);
    if (manager)
        manager->AddAudioSource(this, hold);
    if (clip)
        NotifyAudioPlayed(clip->GetName());
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (IsAudioDisabled())
        return;
    if (!CanPlay())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    // The record remembers its volume scale and its source, as later pushes and the rolloff
    // callback need both. Until it is in m_OneShots, the early return below has to delete it.
    auto* oneShot = new OneShot{clip.CreateChannel(), PPtr<AudioClip>(&clip), volumeScale, this};
    ApplyFilters();
    if (oneShot->channel.IsNull())
    {
        delete oneShot;
        return;
    }
    // Memory from new is aligned, so the lowest bit of its address is free: a record at 0x1000 is
    // stored as 0x1001, and GetFromChannel clears the bit before using the address.
    oneShot->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(oneShot) | kOneShotTag));
    if (m_DryGroup)
        oneShot->channel.setChannelGroup(m_DryGroup);
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransformComponent() : nullptr;
    const AUDIOKIT_VECTOR position = KitVector(transform ? transform->GetPosition() : Vector3f::zero);
    const AUDIOKIT_VECTOR still{0, 0, 0};
    // Placed at the source with no velocity for now; the first DoUpdate gives it the current
    // position and velocity.
    oneShot->channel.set3DAttributes(&position, &still);
    // Added before AssignProps, which reaches channels through this list; the other way round the
    // one-shot would start with the kit's default settings.
    m_OneShots.push_back(oneShot);
    AssignProps();
    const bool hold = IsAudioPaused();
    oneShot->channel.setPaused(hold);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioSource(this, hold);
    NotifyAudioPlayed(clip.GetName());
}

void AudioSource::ReleasePlayedFilterDSP()
{
    if (!m_PlayedDSP)
        return;
    m_PlayedDSP->remove();
    if (AudioCustomFilter* filter = AudioCustomFilter::FromDSP(m_PlayedDSP))
        if (filter->GetPlayingSource() == this)
            filter->SetPlayingSource(nullptr);
    m_PlayedDSP = nullptr;
}

void AudioSource::RemoveFiltersWhenIdle()
{
    // The main channel and the one-shots share the groups and filters, so the DSPs may go only
    // when neither is left.
    if (!m_OneShots.empty() || !m_Channel.IsNull())
        return;
    std::vector<AudioKit::DSP*> dsps;
    // Passes false so that no DSP is created merely to be removed.
    GetFilterDSPs(GetGameObjectPtr(), false, dsps);
    for (AudioKit::DSP* dsp : dsps)
        LogAudioKitResult(dsp->remove());
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
}

// Always ends the main channel and takes the one-shots along if asked. If one-shots remain, the
// filters stay attached and the manager keeps the source, as both are still needed for them.
void AudioSource::Stop(bool stopOneShots)
{
    m_HasScheduledStartDelay = false;
    if (!m_Channel.IsNull())
        m_Channel.stop();
    m_Channel = AudioKit::Channel();
    if (stopOneShots)
    {
        for (OneShot* oneShot : m_OneShots)
        {
            oneShot->channel.stop();
            delete oneShot;
        }
        m_OneShots.clear();
    }
    ReleasePlayedFilterDSP();
    if (m_OneShots.empty())
    {
        std::vector<AudioKit::DSP*> dsps;
        GetFilterDSPs(GetGameObjectPtr(), false, dsps);
        for (AudioKit::DSP* dsp : dsps)
            LogAudioKitResult(dsp->remove());
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveAudioSource(this);
    }
}

void AudioSource::StopChannel(const AudioKit::Channel& channel)
{
    if (!m_Channel.IsNull() && channel == m_Channel)
    {
        m_HasScheduledStartDelay = false;
        m_Channel.stop();
        m_Channel = AudioKit::Channel();
        ReleasePlayedFilterDSP();
    }
    else
    {
        auto found = std::find_if(m_OneShots.begin(), m_OneShots.end(),
                                  [&](const OneShot* oneShot) { return oneShot->channel == channel; });
        if (found != m_OneShots.end())
        {
            OneShot* oneShot = *found;
            // Erased from the list before the record is deleted. The pointer was copied first,
            // because the iterator is no longer valid after the erase.
            m_OneShots.erase(found);
            oneShot->channel.stop();
            delete oneShot;
        }
    }
    RemoveFiltersWhenIdle();
}

void AudioSource::Pause()
{
    // Touches only the main channel; one-shots have their own pair of calls below. The flag makes
    // IsPlaying ask the kit instead of answering from the handle alone.
    m_Paused = true;
    if (!m_Channel.IsNull())
        m_Channel.setPaused(true);
}

bool AudioSource::IsPlaying() const
{
    if (m_Channel.IsNull())
        return false;
    AudioKit::Channel channel = m_Channel;
    bool paused = false;
    if (channel.getPaused(&paused) != AUDIOKIT_OK)
        return false;
    // Unless Pause was called, a channel the kit still knows counts as playing, even if it is held
    // by the general pause. After Pause the kit's own state decides, so a channel that Play
    // resumed counts again.
    if (!m_Paused)
        return true;
    bool playing = false;
    return channel.isPlaying(&playing) == AUDIOKIT_OK && playing && !paused;
}

void AudioSource::SetTime(float seconds)
{
    // A time before the clip's start (or not a number) is its start: a negative position has no unsigned form.
    if (!(seconds > 0.0f))
        seconds = 0.0f;
    // The live channel jumps at once, and the position is also kept in samples for the next Play.
    // With a 44100 Hz clip, 1.5 seconds become 1500 ms and sample 66150.
    if (!m_Channel.IsNull())
        m_Channel.setPosition(unsigned(seconds * 1000.0f), AUDIOKIT_TIMEUNIT_MS);
    AudioClip* clip = GetAudioClip();
    m_SamplePosition = clip ? uint32_t(seconds * float(clip->GetFrequency())) : 0;
}

void AudioSource::CorrectScheduledTimeAfterPause(uint64_t ticks)
{
    if (m_Channel.IsNull() || !m_HasScheduledStartDelay)
        return;
    // The kit splits its 64-bit clock into two halves. They are joined before adding so that a
    // carry is not lost: a low half of 0xFFFFFFFF plus 1 tick gives high 1 and low 0.
    unsigned int hi = 0, lo = 0;
    m_Channel.getDelay(AUDIOKIT_DELAYTYPE_DSPCLOCK_START, &hi, &lo);
    const uint64_t start = ((uint64_t(hi) << 32) | lo) + ticks;
    m_Channel.setDelay(AUDIOKIT_DELAYTYPE_DSPCLOCK_START, unsigned(start >> 32), unsigned(start & 0xFFFFFFFFu));
}

void AudioSource::PauseOneShots()
{
    for (OneShot* oneShot : m_OneShots)
        oneShot->channel.setPaused(true);
}

void AudioSource::UnpauseOneShots()
{
    // If audio as a whole is still paused, the one-shots stay held.
    const bool hold = IsAudioPaused();
    for (OneShot* oneShot : m_OneShots)
        oneShot->channel.setPaused(hold);
}

// Settings.

void AudioSource::ApplyConeSettings()
{
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) {
        channel.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}

void AudioSource::SetConeInsideAngle(float angle)
{
    m_ConeInsideAngle = angle;
    ApplyConeSettings();
}

void AudioSource::SetConeOutsideAngle(float angle)
{
    m_ConeOutsideAngle = angle;
    ApplyConeSettings();
}

void AudioSource::SetConeOutsideVolume(float volume)
{
    m_ConeOutsideVolume = Clamp(volume, 0.0f, 1.0f);
    ApplyConeSettings();
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = Clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.set3DDopplerLevel(m_DopplerLevel); });
}

// Starts from the sound's default rate and not the channel's current one, so repeated calls do not
// add up: 44100 Hz at pitch 0.5 gives 22050 however often it is pushed. If there is no sound or
// the query fails, the rate is left alone.
void AudioSource::ApplyFrequency(AudioKit::Channel& channel)
{
    AudioKit::Sound* sound = nullptr;
    float frequency = 0.0f;
    if (channel.getCurrentSound(&sound) != AUDIOKIT_OK || !sound ||
        sound->getDefaults(&frequency, nullptr, nullptr, nullptr) != AUDIOKIT_OK)
        return;
    channel.setFrequency(frequency * m_Pitch);
}

void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        ErrorString("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    if (std::isnan(pitch))
    {
        ErrorString("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
        return;
    }
    AudioClip* clip = GetAudioClip();
    // A download decodes as it plays: it cannot be read faster than three times its rate.
    m_Pitch = clip && clip->IsWWWStream() ? Clamp(pitch, 0.0f, 3.0f) : pitch;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        // A main channel without a clip plays a script filter and is skipped; one-shots have their
        // own clip and do not depend on the source's.
        if (oneShot || clip)
            ApplyFrequency(channel);
    });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::min(std::max(priority, 0), 255);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.setPriority(m_Priority); });
}

void AudioSource::ApplyMinMaxDistance()
{
    ForEachChannel(
        [&](AudioKit::Channel& channel, OneShot*) { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMinDistance(float distance)
{
    // Written as a test for at least 0 so that a NaN, which fails every comparison, also becomes
    // 0.
    m_MinDistance = distance >= 0.0f ? distance : 0.0f;
    ApplyMinMaxDistance();
}

void AudioSource::SetMaxDistance(float distance)
{
    m_MaxDistance = std::max(distance, m_MinDistance);
    ApplyMinMaxDistance();
}

void AudioSource::SetPan(float pan)
{
    m_Pan = Clamp(pan, -1.0f, 1.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.setPan(m_Pan); });
}

void AudioSource::SetVolume(float volume)
{
    // A NaN would pass the clamp and silence or blow up the mix: refused like a NaN pitch.
    if (std::isnan(volume))
    {
        ErrorString("Attempt to set volume to NaN value in AudioSource::SetVolume ignored!");
        return;
    }
    m_Volume = Clamp(volume, 0.0f, 1.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        // A one-shot keeps its own share of the volume: 0.5 on the source and a scale of 0.8 give
        // 0.4. The scale is stored in the record, so later volume changes keep the ratio.
        channel.setVolume(oneShot ? m_Volume * oneShot->volumeScale : m_Volume);
    });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        // One-shots are never looped. A looping one would not finish, and DoUpdate would not get
        // to delete its record.
        channel.setMode(!oneShot && m_Loop ? AUDIOKIT_LOOP_NORMAL : AUDIOKIT_LOOP_OFF);
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.setMute(m_Mute); });
}

void AudioSource::SetIgnoreListenerVolume(bool ignore)
{
    if (ignore == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = ignore;
    SetupGroups();
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassListenerEffects(bool bypass)
{
    m_BypassListenerEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassReverbZones(bool bypass)
{
    m_BypassReverbZones = bypass;
    SetupGroups();
}

// Sends the stored settings through their own setters, which apply the limits again and reach the
// main channel and the one-shots alike. It is called whenever a channel is new or resumed.
void AudioSource::AssignProps()
{
    SetConeOutsideAngle(m_ConeOutsideAngle);
    SetConeInsideAngle(m_ConeInsideAngle);
    SetConeOutsideVolume(m_ConeOutsideVolume);
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    // The minimum comes before the maximum, because SetMaxDistance raises its value to the stored
    // minimum.
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = GetAudioClip();
    // Only the main channel takes its 3D mode from the source's clip; a one-shot may be playing a
    // different clip.
    if (clip && !m_Channel.IsNull())
        m_Channel.setMode(clip->Is3D() ? AUDIOKIT_3D : AUDIOKIT_2D);
}

// Routing and filters.

void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    if (!system)
        return;
    // Each group is made once and kept until ReleaseChannelGroups, so calling this method again
    // only renews the routing.
    if (!m_DryGroup)
        LogAudioKitResult(system->createChannelGroup("Dry Group", &m_DryGroup));
    if (!m_WetGroup)
        LogAudioKitResult(system->createChannelGroup("Wet Group", &m_WetGroup));

    // The two flags pick one of four manager groups: with or without the listener's effects, and
    // with or without its volume.
    AudioKit::ChannelGroup* target = m_BypassListenerEffects
                                         ? (m_IgnoreListenerVolume ? manager->GetNoFXIgnoreVolumeGroup()
                                                                   : manager->GetNoFXUseVolumeGroup())
                                         : (m_IgnoreListenerVolume ? manager->GetFXIgnoreVolumeGroup()
                                                                   : manager->GetFXUseVolumeGroup());
    if (target && m_DryGroup && m_WetGroup)
    {
        // The filters sit on the wet group, so leaving it out of the path bypasses them. Without
        // the bypass, sound goes from dry to wet to the target.
        if (m_BypassEffects)
            LogAudioKitResult(target->addGroup(m_DryGroup));
        else
        {
            LogAudioKitResult(m_WetGroup->addGroup(m_DryGroup));
            LogAudioKitResult(target->addGroup(m_WetGroup));
        }
    }

    Orrin::GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject && i < gameObject->GetComponentCount(); ++i)
    {
        Orrin::Component* component = gameObject->GetComponentAtIndex(i);
        if (component && component->IsDerivedFrom<AudioFilter>())
            if (AudioKit::DSP* dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP())
                dsp->setActive(!m_BypassEffects);
    }

    // Bypassing sends -10000, the lowest room level AudioReverbZone accepts, and otherwise 0, the
    // highest.
    const AUDIOKIT_REVERB_CHANNELPROPERTIES reverb{0, m_BypassReverbZones ? -10000 : 0, 0, nullptr};
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.setReverbProperties(&reverb); });
}

bool GetFilterDSPs(Orrin::GameObject* gameObject, bool create, std::vector<AudioKit::DSP*>& out)
{
    // The list is emptied first, so nothing from an earlier call remains even if there is no game
    // object. The result keeps the order of the components, which is also the order ApplyFilters
    // adds them in.
    out.clear();
    if (!gameObject)
        return false;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Orrin::Component* component = gameObject->GetComponentAtIndex(i);
        if (component && component->IsDerivedFrom<AudioFilter>())
        {
            auto* filter = static_cast<AudioFilter*>(component);
            if (AudioKit::DSP* dsp = create ? filter->GetOrCreateDSP() : filter->GetDSP())
                out.push_back(dsp);
            continue;
        }
        if (!component || !component->IsScriptBehaviour())
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(component);
        // A script behaviour gives a DSP only if it has an audio filter, so null is a normal
        // answer here and is left out of the list.
        void* dsp = create ? behaviour->GetOrCreateAudioFilterDSP() : behaviour->GetAudioFilterDSP();
        if (dsp)
            out.push_back(static_cast<AudioKit::DSP*>(dsp));
    }
    return !out.empty();
}

void AudioSource::ApplyFilters()
{
    if (!m_WetGroup)
        return;
    std::vector<AudioKit::DSP*> dsps;
    GetFilterDSPs(GetGameObjectPtr(), true, dsps);
    for (AudioKit::DSP* dsp : dsps)
    {
        // This DSP is the sound source of the main channel; removing it here would cut the sound
        // off.
        if (dsp == m_PlayedDSP)
            continue;
        // Taken out before it is added, so calling this again does not put a DSP in twice and
        // rebuilds the chain in component order.
        LogAudioKitResult(dsp->remove());
        LogAudioKitResult(m_WetGroup->addDSP(dsp));
    }
}

void AudioSource::DidAddComponent()
{
    ApplyFilters();
}

void AudioSource::ReleaseChannelGroups()
{
    if (m_DryGroup)
        LogAudioKitResult(m_DryGroup->release());
    if (m_WetGroup)
        LogAudioKitResult(m_WetGroup->release());
    // With null pointers the next SetupGroups makes new groups, and a second release does nothing.
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}

void AudioSource::Cleanup()
{
    // Channels stop first, then the filters let go of their DSPs, and the groups they were
    // attached to are released last.
    Stop(true);
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject && i < gameObject->GetComponentCount(); ++i)
    {
        Orrin::Component* component = gameObject->GetComponentAtIndex(i);
        if (component && component->IsDerivedFrom<AudioFilter>())
            static_cast<AudioFilter*>(component)->Cleanup();
        else if (component && component->IsScriptBehaviour())
            if (auto* filter = static_cast<AudioCustomFilter*>(static_cast<ScriptBehaviour*>(component)->GetAudioFilter()))
                filter->Cleanup();
    }
    ReleaseChannelGroups();
}

// Per-update work.

void AudioSource::Update()
{
    // Mode 0 means not decided yet: the first update of either kind asks the manager and keeps the
    // answer. Mode 1 works in FixedUpdate and mode 2 in Update, so the source is not moved in
    // both.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == 2)
        DoUpdate();
}

void AudioSource::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == 1)
        DoUpdate();
}

void AudioSource::DoUpdate()
{
    if (!CanPlay())
        return;
    for (size_t i = 0; i < m_OneShots.size();)
    {
        OneShot* oneShot = m_OneShots[i];
        bool playing = true;
        // A failed query does not end a one-shot by itself. If the handle is invalid, Update3D
        // returns false and the record is removed after all.
        if (oneShot->channel.isPlaying(&playing) != AUDIOKIT_OK)
            playing = true;
        if (playing && Update3D(oneShot->channel))
        {
            ++i;
            continue;
        }
        oneShot->channel.stop();
        // The index stays where it is after an erase, because the next record has moved into this
        // place.
        m_OneShots.erase(m_OneShots.begin() + std::ptrdiff_t(i));
        delete oneShot;
    }
    if (m_Channel.IsNull())
        return;
    bool paused = false;
    const AUDIOKIT_RESULT result = m_Channel.getPaused(&paused);
    // The kit no longer knows the channel, for example because the sound has ended. Dropping the
    // handle makes IsPlaying false and lets Play start afresh.
    if (result == AUDIOKIT_ERR_INVALID_HANDLE)
    {
        m_Channel = AudioKit::Channel();
        m_HasScheduledStartDelay = false;
        return;
    }
    if (paused)
        return;
    Update3D(m_Channel);
}

// Returns false only for a null or invalid channel, which DoUpdate takes as the sign to delete a
// one-shot. A source without a transform returns true and leaves the channel where it is.
bool AudioSource::Update3D(AudioKit::Channel& channel)
{
    if (channel.IsNull())
        return false;
    bool playing = false;
    if (channel.isPlaying(&playing) == AUDIOKIT_ERR_INVALID_HANDLE)
        return false;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransformComponent() : nullptr;
    if (!transform)
        return true;
    const Vector3f position = transform->GetPosition();
    Vector3f velocity = Vector3f::zero;
    Orrin::Component* body = gameObject->FindComponentDerivedFrom(kRigidbodyClassID);
    // A rigid body gives its own velocity if the physics interface is there. Otherwise it comes
    // from the distance moved: 0.5 units in a step of 0.02 seconds is 0.5 times 50, so 25 units a
    // second.
    if (IPhysics* physics = body ? GetPhysicsInterface() : nullptr)
        velocity = physics->GetRigidbodyVelocity(*body);
    else
    {
        TimeManager* time = GetTimeManager();
        const float inverseDelta = time ? time->GetActiveTime().inverseDeltaTime : 1.0f;
        velocity = (position - m_LastPosition) * inverseDelta;
    }

    Vector3f orientation = transform->TransformDirection(Vector3f(0, 0, 1));
    // A transform scaled to almost nothing gives no usable direction, so the cone gets a zero
    // vector.
    if (Magnitude(orientation) <= 0.00001f)
        orientation = Vector3f::zero;
    const AUDIOKIT_VECTOR cone = KitVector(orientation);
    channel.set3DConeOrientation(&cone);
    const AUDIOKIT_VECTOR p = KitVector(position);
    const AUDIOKIT_VECTOR v = KitVector(velocity);
    channel.set3DAttributes(&p, &v);

    AudioManager* manager = GetAudioManagerPtr();
    if (AudioListener* listener = manager ? manager->GetAudioListener() : nullptr)
    {
        // The curves run over this ratio and not over units: 250 units away with a maximum of 500
        // is read at 0.5.
        const float ratio = Distance(position, listener->GetPosition()) / m_MaxDistance;
        channel.set3DPanLevel(EvaluateByDistance(m_PanLevelCustomCurve, ratio));
        // The curve holds a share of the full circle, so a value of 0.25 becomes a spread of 90
        // degrees.
        if (GetAudioClip())
            channel.set3DSpread(EvaluateByDistance(m_SpreadCustomCurve, ratio) * 360.0f);
        if (auto* lowPass = gameObject->QueryComponent<AudioLowPassFilter>())
            if (lowPass->GetCustomLowpassLevelCurve().GetKeyCount() > 1)
                lowPass->SetCutoffFromDistance(ratio);
    }
    m_LastPosition = position;
    return true;
}

// Distance gain.

float AudioSource::CalculateAttenuation(float distance)
{
    const float minD = m_MinDistance;
    const float maxD = m_MaxDistance;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case 0:
    {
        AudioManager* manager = GetAudioManagerPtr();
        const float scale = manager ? manager->GetRolloffScale() : 1.0f;
        // Stretches only the part beyond the minimum. With minimum 2, scale 3 and distance 4, the
        // distance counts as 2 + 3 * 2 = 8 and the gain falls from 0.5 to 0.25.
        if (minD < distance && scale != 1.0f)
            distance = minD + scale * (distance - minD);
        // The floor on the distance avoids dividing by zero. Nearer than the minimum the result is
        // above 1, and the final clamp brings it back to 1.
        gain = minD / std::max(distance, 0.000001f);
        break;
    }
    // A straight line down to the maximum: with 10 and 50, a distance of 20 gives 30 / 40 = 0.75.
    // If the two distances are equal there is no slope, and the gain is 1.
    case 1: gain = maxD - minD > 0.0f ? (maxD - distance) / (maxD - minD) : 1.0f; break;
    case 2: gain = maxD > 0.0f ? m_RolloffCustomCurve.Evaluate(distance / maxD) : 1.0f; break;
    default: break;
    }
    return Clamp(gain, 0.0f, 1.0f);
}

// Reads the user value both ways: with the low bit set it is a one-shot record that names its
// source, without it the source itself. A channel with no user value yet gives null.
AudioSource* AudioSource::GetFromChannel(AudioKit::Channel& channel)
{
    void* data = nullptr;
    if (channel.getUserData(&data) != AUDIOKIT_OK || !data)
        return nullptr;
    const uintptr_t value = reinterpret_cast<uintptr_t>(data);
    if (value & kOneShotTag)
        return reinterpret_cast<OneShot*>(value & ~kOneShotTag)->source;
    return static_cast<AudioSource*>(data);
}

// The kit calls this with the listener distance. A channel that leads to no source gets gain 0 and
// is silent.
float AudioSourceRolloffCallback(AudioKit::Channel* channel, float distance)
{
    AudioSource* source = channel ? AudioSource::GetFromChannel(*channel) : nullptr;
    return source ? source->CalculateAttenuation(distance) : 0.0f;
}

// Life cycle.

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = Clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::min(std::max(m_Priority, 0), 255);
    m_Pitch = Clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = Clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = m_MinDistance < 0.0f ? 0.0f : m_MinDistance;
    // With a minimum of 0 the maximum still ends up above 0, so the distance ratio in Update3D has
    // something to divide by.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);

    // An empty curve gets a straight fall from 1 at the source to 0 at the maximum distance. The
    // empty curves are filled before ClampSingleKey, which expects at least the keys they should
    // have.
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        m_RolloffCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        m_RolloffCustomCurve.AddKey(Keyframe(1.0f, 0.0f));
    }
    ClampSingleKey(m_RolloffCustomCurve);
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        m_PanLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
    ClampSingleKey(m_PanLevelCustomCurve);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        m_SpreadCustomCurve.AddKey(Keyframe(0.0f, 0.0f));
    ClampSingleKey(m_SpreadCustomCurve);
}

void AudioSource::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Priority = 128;
    m_Loop = m_Mute = false;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_Pan = 0.0f;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_ConeInsideAngle = m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    m_RolloffMode = 0;
    m_PlayOnAwake = true;
    // Swapping with an empty container empties a curve and leaves its old keys in the container,
    // which is why that is cleared before the next swap. CheckConsistency then puts the default
    // keys in.
    AnimationCurve::KeyframeContainer none;
    m_RolloffCustomCurve.Swap(none);
    none.clear();
    m_PanLevelCustomCurve.Swap(none);
    none.clear();
    m_SpreadCustomCurve.Swap(none);
    CheckConsistency();
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    const bool active = IsActiveInHierarchy();
    if (active)
        SetupGroups();
    AssignProps();
    // In these modes the current position becomes the last one, so the first update does not see a
    // jump from an old place and report a huge velocity.
    if (active && (int(mode) & (1 | 4 | 8)) != 0)
    {
        Orrin::GameObject* gameObject = GetGameObjectPtr();
        if (Transform* transform = gameObject ? gameObject->GetTransformComponent() : nullptr)
            m_LastPosition = transform->GetPosition();
    }
    Super::AwakeFromLoad(mode);
}

void AudioSource::AddToManager()
{
    // The unqualified call asks this source and the one with :: asks the engine, so a source
    // starts by itself only when the engine is playing and it is not sounding already.
    if (m_PlayOnAwake && IsPlaying() == false && ::IsPlaying() && CanPlay())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    // One-shots stop as well, so Stop finds nothing left, detaches the filters and takes the
    // source out of the manager.
    Stop(true);
}

void AudioSource::Deactivate(DeactivateOperation operation)
{
    // For this operation the base class is not called and the groups stay, so the source keeps its
    // routing.
    if (int(operation) == 1)
        return;
    Super::Deactivate(operation);
    ReleaseChannelGroups();
}
