/*
 * Implements the system object: its set-up and shutdown, the 3D maths, the creation and release of
 * sounds, groups, DSPs and reverb zones, and the mixer and stream threads. Callers change each
 * channel's api settings under the system lock; update() works out the 3D values, copies api into
 * mix for the mixer, blends the reverb zones and, with the no-sound output, plays up to the
 * current time. Real-time outputs are fed by a mixer thread that takes the same lock for each
 * block, beside a stream thread that decodes ahead. Output type, speaker mode, rate and block size
 * must be set before init(), which sizes the buffers from them.
 */
#include "Platform/Audio/AudioEffects.h"
#include "Platform/Audio/AudioKitPrivate.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/AudioReverbProcessor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace AudioKit
{
AudioKitOfflineDevice GetOfflineDeviceSettings();

namespace
{
// The cast is unchecked and rests on System_Create, which makes every system as a SystemImpl.
SystemImpl& SystemOf(System* system)
{
    return *static_cast<SystemImpl*>(system);
}

float Length(const AUDIOKIT_VECTOR& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Dot(const AUDIOKIT_VECTOR& a, const AUDIOKIT_VECTOR& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

AUDIOKIT_VECTOR Cross(const AUDIOKIT_VECTOR& a, const AUDIOKIT_VECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Has the signature of a clock source, hence the unused pointer. The steady clock does not jump
// when the wall time is changed, so elapsed times taken from it do not run backwards.
double MonotonicSeconds(void*)
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The speed of sound the kit's Doppler shift works with, in distance units a second.
constexpr float kSpeedOfSound = 340.0f;

// The read callback that createDSPByType installs, so that a built-in effect runs through the same
// description as a caller's DSP. It needs state->instance to point at a DSPImpl whose effect is
// set; a DSP made by createDSP has a null effect and must not be given this callback.
AUDIOKIT_RESULT RunBuiltinEffect(AUDIOKIT_DSP_STATE* state, float* in, float* out, unsigned int length, int,
                                 int outChannels)
{
    static_cast<DSPImpl*>(state->instance)->effect->Process(in, out, length, outChannels);
    return AUDIOKIT_OK;
}

// Full inside the minimum distance, nothing beyond the maximum, linear between.
float ZoneWeight(const ReverbImpl& zone, const AUDIOKIT_VECTOR& listener)
{
    const AUDIOKIT_VECTOR offset{listener.x - zone.position.x, listener.y - zone.position.y,
                                 listener.z - zone.position.z};
    const float distance = Length(offset);
    if (distance <= zone.minDistance)
        return 1.0f;
    if (distance >= zone.maxDistance)
        return 0.0f;
    return (zone.maxDistance - distance) / (zone.maxDistance - zone.minDistance);
}
} // namespace

// Defined here rather than in the header because the header only forward-declares AudioOutput and
// ReverbProcessor, and the unique_ptr members need the complete types. The zone mix starts as
// reverb off, so get3DReverbMix has a valid answer before the first update.
SystemImpl::SystemImpl() : zoneMix(kReverbOffProperties) {}

SystemImpl::~SystemImpl() = default;

double SystemImpl::ClockNow()
{
    return clockSource ? clockSource(clockSourceData) : MonotonicSeconds(nullptr);
}

// Works out the total number of frames due since the clock started and plays the difference to
// what has been played, so rounding does not add up over many updates. At 48000 Hz, 0.0625 s after
// the start 3000 frames are due, which blocks of 1024 cover as 1024, 1024 and 952. A long gap
// between updates is caught up in one call.
void SystemImpl::PlaySilentToNow()
{
    // Nothing is heard: the channels only move on, by the time the clock source says has passed.
    const double now = ClockNow();
    // The first call only sets the start time, so time spent before it is not played.
    if (!clockStarted)
    {
        clockStarted = true;
        clockStart = now;
    }
    // While suspended nothing is played; resumeMixer later moves clockStart on by the length of
    // the pause.
    if (mixerSuspended)
        return;
    // A clock that went back gives zero here, since a negative value must not be converted to an
    // unsigned frame count.
    const double elapsed = std::max(0.0, now - clockStart);
    const uint64_t target = uint64_t(elapsed * double(sampleRate));
    while (silentFramesPlayed < target)
    {
        // MixFrames takes at most one block, so the remainder is cut to blockFrames.
        const unsigned int frames = unsigned(std::min<uint64_t>(target - silentFramesPlayed, blockFrames));
        // Rings are topped up before each block, not once per call, because a long catch-up can
        // use more frames than a ring holds.
        FillStreams(*this);
        MixFrames(*this, nullptr, frames);
        silentFramesPlayed += frames;
    }
}

// Makes the output on first need and keeps it, so drivers can be listed and chosen before init().
// setOutput drops it when the type changes, and the next call here makes the new one.
void SystemImpl::ResolveOutput()
{
    if (output)
        return;
    switch (outputType)
    {
    case AUDIOKIT_OUTPUTTYPE_OFFLINE: output = CreateOfflineOutput(GetOfflineDeviceSettings()); break;
    case AUDIOKIT_OUTPUTTYPE_DEVICE: output = CreateDeviceOutput(); break;
    default: output = CreateNoSoundOutput(); break;
    }
}

// The index must be in range. The handle carries the slot's current generation, so it stops
// resolving once the slot is freed.
Channel SystemImpl::HandleOf(int index)
{
    return SystemAccess::Make(this, uint32_t(index), channels[size_t(index)].generation);
}

// Turns a caller's handle into its slot, or null when the handle belongs to another system, is out
// of range or is stale. A handle made at generation 4 fails once FreeSlot has moved the slot to 5,
// even if a new sound plays there. The caller should hold the lock, and the pointer is good only
// until the slot is freed.
ChannelSlot* SystemImpl::Resolve(const Channel& channel)
{
    const uint32_t index = SystemAccess::Index(channel);
    if (SystemAccess::Of(channel) != this || index >= channels.size())
        return nullptr;
    ChannelSlot& slot = channels[index];
    return slot.inUse && slot.generation == SystemAccess::Generation(channel) ? &slot : nullptr;
}

// Stops a channel and makes its handles stale. The sound, the generator and the chained DSPs are
// not deleted; they are only detached, since the system's lists own them. Freeing a slot that is
// not in use does nothing, so its generation stays as it is.
void SystemImpl::FreeSlot(int index)
{
    ChannelSlot& slot = channels[size_t(index)];
    if (!slot.inUse)
        return;
    // The stream is given up only if this channel still owns it. With no owner, it can be started
    // on another channel.
    if (slot.sound && slot.sound->stream && slot.sound->stream->owner == index)
        slot.sound->stream->owner = -1;
    for (DSPImpl* dsp : slot.dsps)
        dsp->channel = -1;
    // Assigning a fresh slot clears the generation too, so it is saved first and raised by one.
    // Without that, old handles would match the next channel that uses this slot.
    const uint32_t generation = slot.generation;
    slot = ChannelSlot();
    slot.generation = generation + 1;
}

void SystemImpl::StopAllChannels()
{
    for (size_t i = 0; i < channels.size(); ++i)
        FreeSlot(int(i));
}

// Compares addresses without looking into the object, so a pointer to an already released group
// can be passed and is reported as not live. The other overloads work the same way on their own
// lists.
bool SystemImpl::IsLive(const GroupImpl* group) const
{
    return group && std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool SystemImpl::IsLive(const SoundImpl* sound) const
{
    return sound && std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

bool SystemImpl::IsLive(const DSPImpl* dsp) const
{
    return dsp && std::find(dsps.begin(), dsps.end(), dsp) != dsps.end();
}

// Clears both sides of the link: the chain's entry and the DSP's own note of where it sits. It
// does nothing for a free DSP.
void SystemImpl::RemoveDSPFromChain(DSPImpl& dsp)
{
    if (dsp.group)
    {
        auto& chain = dsp.group->dsps;
        chain.erase(std::remove(chain.begin(), chain.end(), &dsp), chain.end());
        dsp.group = nullptr;
    }
    if (dsp.channel >= 0)
    {
        auto& chain = channels[size_t(dsp.channel)].dsps;
        chain.erase(std::remove(chain.begin(), chain.end(), &dsp), chain.end());
        dsp.channel = -1;
    }
}

// The distance gain, Doppler shift and 3D pan of a channel, from its settings and the listener.
void SystemImpl::Update3D(int index)
{
    ChannelSlot& slot = channels[size_t(index)];
    ChannelSettings& s = slot.api;
    // A 2D channel gets neutral values, which also wipes what an earlier 3D mode left behind.
    if (!(s.mode & AUDIOKIT_3D))
    {
        s.gain3D = 1.0f;
        s.pan3D = 0.0f;
        s.doppler = 1.0f;
        return;
    }
    const AUDIOKIT_VECTOR offset{s.position.x - listenerPosition.x, s.position.y - listenerPosition.y,
                                 s.position.z - listenerPosition.z};
    // Gain and rolloff work in scaled distance: with a distance factor of 100, a channel 200 units
    // away counts as 2. The pan and Doppler steps use the unscaled offset for direction.
    const float distance = Length(offset) / std::max(distanceFactor, 1e-6f);
    // Custom rolloff may be asked for by the channel or by its sound. A generator channel has no
    // sound and counts as mode 0.
    const uint32_t soundMode = slot.sound ? slot.sound->mode : 0;
    float gain;
    if (((s.mode | soundMode) & AUDIOKIT_3D_CUSTOMROLLOFF) && rolloffCallback)
    {
        // The callback runs with the system lock held. The lock is recursive, so it may call back
        // into the kit from this thread.
        Channel handle = HandleOf(index);
        gain = rolloffCallback(&handle, distance);
    }
    else
    {
        // Inverse rolloff: with a minimum of 1 and a scale of 1, distance 4 gives 1 / (1 + 3) =
        // 0.25. Inside the minimum the gain is 1, and beyond the maximum it stops falling rather
        // than going silent. The tiny floor on the minimum avoids dividing zero by zero.
        const float minD = std::max(s.minDistance, 1e-6f);
        const float d = std::min(std::max(distance, minD), std::max(s.maxDistance, minD));
        gain = minD / (minD + rolloffScale * (d - minD));
    }
    // Written as a negated test so that a NaN, for example from the callback, also becomes
    // silence.
    if (!(gain >= 0.0f))
        gain = 0.0f;
    gain = std::min(gain, 1.0f);
    // Only the channel's cone: outside its outer angle it plays at the outside volume.
    if (s.coneOutside < 360.0f && distance > 0.0f)
    {
        const float orientation = Length(s.coneOrientation);
        if (orientation > 0.0f)
        {
            const AUDIOKIT_VECTOR toListener{-offset.x, -offset.y, -offset.z};
            // The cosine is clamped before acos because rounding can push it just past 1, which
            // would give NaN. The angle is doubled since cone angles are full widths: a listener
            // 45 degrees off the axis is compared as 90.
            const float cosine = Dot(toListener, s.coneOrientation) / (Length(toListener) * orientation);
            const float angle = std::acos(std::max(-1.0f, std::min(1.0f, cosine))) * 2.0f * 57.29578f;
            // Between the two angles the volume slides in a straight line. With inside 90, outside
            // 180 and an outside volume of 0, an angle of 135 gives 1 - 45 / 90 = 0.5.
            if (angle > s.coneOutside)
                gain *= s.coneOutsideVolume;
            else if (angle > s.coneInside)
                gain *= 1.0f - (1.0f - s.coneOutsideVolume) * (angle - s.coneInside) /
                                   std::max(s.coneOutside - s.coneInside, 1e-6f);
        }
    }
    s.gain3D = gain;
    // Pan from the side of the listener the channel is on, less as its sound spreads around.
    const AUDIOKIT_VECTOR right = Cross(listenerUp, listenerForward);
    // If up and forward are parallel, or one of them is zero, there is no right side and the pan
    // stays in the centre.
    const float rightLength = Length(right);
    float pan = 0.0f;
    if (distance > 1e-6f && rightLength > 1e-6f)
        pan = Dot(offset, right) / (Length(offset) * rightLength);
    // A channel straight to the right has a pan of 1; a spread of 180 halves it to 0.5, and 360
    // brings it to the centre.
    s.pan3D = std::max(-1.0f, std::min(1.0f, pan * (1.0f - std::min(std::max(s.spread, 0.0f), 360.0f) / 360.0f)));
    // Doppler: the listener's and the channel's speeds along the line between them.
    float doppler = 1.0f;
    const float scale = dopplerScale * s.dopplerLevel;
    if (distance > 1e-6f && scale > 0.0f)
    {
        const float length = Length(offset);
        const AUDIOKIT_VECTOR towardsListener{-offset.x / length, -offset.y / length, -offset.z / length};
        // Both speeds are measured along the direction from the channel to the listener, so a
        // positive listener speed means moving away and a positive source speed means coming
        // closer.
        const float listenerSpeed = Dot(listenerVelocity, towardsListener) * scale;
        const float sourceSpeed = Dot(s.velocity, towardsListener) * scale;
        // Speeds are held to 90 percent of the speed of sound, 306, so the divisor below stays at
        // 34 or more and the shift between about 0.05 and 19.
        const float limit = kSpeedOfSound * 0.9f;
        const float vl = std::max(-limit, std::min(limit, listenerSpeed));
        const float vs = std::max(-limit, std::min(limit, sourceSpeed));
        // A source approaching a still listener at 34 units a second gives 340 / 306, about 1.11,
        // so it plays higher; a listener moving away at that speed gives 306 / 340 = 0.9.
        doppler = (kSpeedOfSound - vl) / (kSpeedOfSound - vs);
    }
    s.doppler = doppler;
}

// What was set since the last update becomes what the mixer plays; channels that ended are forgotten.
void SystemImpl::Commit()
{
    for (size_t i = 0; i < channels.size(); ++i)
    {
        ChannelSlot& slot = channels[i];
        if (!slot.inUse)
            continue;
        // Ended channels are freed here and not by the mixer, so a handle to one still resolves
        // until the next update.
        if (slot.ended)
        {
            FreeSlot(int(i));
            continue;
        }
        slot.mix = slot.api;
        // A requested position is applied once and then cleared; otherwise each update would throw
        // the channel back to it.
        if (slot.hasPendingPosition)
        {
            slot.position = double(slot.pendingPosition);
            slot.hasPendingPosition = false;
        }
        slot.committed = true;
        // The loop flag is an atomic copy on the stream because the stream thread fills rings
        // without holding the system lock and so cannot read the channel's settings.
        if (slot.sound && slot.sound->stream)
            slot.sound->stream->loop.store((slot.mix.mode & AUDIOKIT_LOOP_NORMAL) != 0);
    }
}

// Must follow a successful Open, as both the block size and the channel count are read here. The
// stop flag is cleared before the threads start, or after an earlier StopThreads they would leave
// at once.
void SystemImpl::StartThreads()
{
    stopThreads = false;
    mixerThread = std::thread([this] {
        std::vector<float> block(size_t(blockFrames) * size_t(outputChannels));
        while (!stopThreads.load())
        {
            {
                // The lock covers the mixing alone. Write runs outside it, so calls from other
                // threads are not held up while the output takes the block.
                std::lock_guard<std::recursive_mutex> guard(lock);
                MixFrames(*this, block.data(), blockFrames);
            }
            // When the output does not take the block, the thread rests for up to 20 ms instead of
            // spinning, and a stop request wakes it early.
            if (!output->Write(block.data(), blockFrames))
            {
                std::unique_lock<std::mutex> wait(threadWait);
                threadWake.wait_for(wait, std::chrono::milliseconds(20), [this] { return stopThreads.load(); });
            }
        }
    });
    streamThread = std::thread([this] {
        while (!stopThreads.load())
        {
            FillStreams(*this);
            std::unique_lock<std::mutex> wait(threadWait);
            // Rings are looked at about every 10 ms, or sooner when the threads are told to stop.
            threadWake.wait_for(wait, std::chrono::milliseconds(10), [this] { return stopThreads.load(); });
        }
    });
}

// Can be called when no thread runs, since only joinable threads are joined.
void SystemImpl::StopThreads()
{
    {
        // The flag is set under the mutex the threads wait with. Otherwise it could change between
        // a thread's check and its sleep, and the wake-up would be missed until the timeout.
        std::lock_guard<std::mutex> guard(threadWait);
        stopThreads = true;
    }
    threadWake.notify_all();
    if (mixerThread.joinable())
        mixerThread.join();
    if (streamThread.joinable())
        streamThread.join();
}

void SystemImpl::ReleaseSound(SoundImpl* sound)
{
    // Channels go first, so that no slot points at the sound when it is deleted and its stream has
    // no owner for which a new fill would start.
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].inUse && channels[i].sound == sound)
            FreeSlot(int(i));
    sounds.erase(std::remove(sounds.begin(), sounds.end(), sound), sounds.end());
    if (sound->stream)
    {
        // The stream thread may be decoding into it: wait for that fill to end.
        StreamImpl& stream = *sound->stream;
        std::unique_lock<std::mutex> guard(stream.ringLock);
        stream.fillDone.wait(guard, [&stream] { return !stream.filling.load(); });
        guard.unlock();
        CloseStream(stream);
    }
    delete sound;
}

void SystemImpl::ReleaseGroup(GroupImpl* group)
{
    // Its channels and child groups go on in the master group.
    for (ChannelSlot& slot : channels)
    {
        if (slot.api.group == group)
            slot.api.group = master;
        if (slot.mix.group == group)
            slot.mix.group = master;
    }
    for (GroupImpl* child : group->children)
    {
        child->parent = master;
        master->children.push_back(child);
    }
    if (group->parent)
    {
        auto& siblings = group->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group), siblings.end());
    }
    // DSPs in the group's chain outlive it as free DSPs and can be put into another chain.
    for (DSPImpl* dsp : group->dsps)
        dsp->group = nullptr;
    groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
    delete group;
}

void SystemImpl::ReleaseDSP(DSPImpl* dsp)
{
    RemoveDSPFromChain(*dsp);
    // A DSP can also be the source of a channel, which is not part of any chain, so those channels
    // are stopped before the delete.
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].inUse && channels[i].generator == dsp)
            FreeSlot(int(i));
    dsps.erase(std::remove(dsps.begin(), dsps.end(), dsp), dsps.end());
    delete dsp;
}

void SystemImpl::ReleaseReverb(ReverbImpl* reverb)
{
    reverbs.erase(std::remove(reverbs.begin(), reverbs.end(), reverb), reverbs.end());
    delete reverb;
}

bool SystemImpl::IsLive(const ReverbImpl* reverb) const
{
    return reverb && std::find(reverbs.begin(), reverbs.end(), reverb) != reverbs.end();
}

// Averages the properties of the active zones by weight, then passes the result to the reverb. Two
// zones with weights 1 and 0.5 and decay times 2 and 4 give (2 + 2) / 1.5, about 2.67. The total
// weight, here 1.5, is capped at 1 and kept as zoneWeight.
void SystemImpl::UpdateZoneReverb()
{
    // Integer fields are blended as floats and rounded back.
    double weights = 0.0;
    double fields[15] = {};
    const ReverbImpl* heaviest = nullptr;
    float heaviestWeight = 0.0f;
    for (const ReverbImpl* zone : reverbs)
    {
        if (!zone->active)
            continue;
        const float w = ZoneWeight(*zone, listenerPosition);
        if (w <= 0.0f)
            continue;
        const AUDIOKIT_REVERB_PROPERTIES& p = zone->properties;
        // The order of these values is the index used by at() and whole() below; adding or moving
        // one means changing both places and the array sizes.
        const float values[15] = {p.EnvDiffusion,     float(p.Room),    float(p.RoomHF),  float(p.RoomLF),
                                  p.DecayTime,        p.DecayHFRatio,   p.DecayLFRatio,   float(p.Reflections),
                                  p.ReflectionsDelay, float(p.Reverb),  p.ReverbDelay,    p.HFReference,
                                  p.LFReference,      p.Diffusion,      p.Density};
        for (int i = 0; i < 15; ++i)
            fields[i] += double(w) * double(values[i]);
        weights += double(w);
        if (w > heaviestWeight)
        {
            heaviest = zone;
            heaviestWeight = w;
        }
    }
    // The old weight is kept to tell whether the reverb was silent before this update.
    const float previous = zoneWeight;
    zoneWeight = float(std::min(weights, 1.0));
    // With no zone in reach the weight is already 0 and zoneMix keeps its last blend. Leaving here
    // also avoids a division by a zero weight sum.
    if (!heaviest)
        return;
    // Starting from the heaviest zone gives the fields that are not averaged a value from a real
    // zone.
    AUDIOKIT_REVERB_PROPERTIES mix = heaviest->properties;
    auto at = [&](int i) { return float(fields[i] / weights); };
    auto whole = [&](int i) { return int(std::lround(fields[i] / weights)); };
    mix.EnvDiffusion = at(0);
    mix.Room = whole(1);
    mix.RoomHF = whole(2);
    mix.RoomLF = whole(3);
    mix.DecayTime = at(4);
    mix.DecayHFRatio = at(5);
    mix.DecayLFRatio = at(6);
    mix.Reflections = whole(7);
    mix.ReflectionsDelay = at(8);
    mix.Reverb = whole(9);
    mix.ReverbDelay = at(10);
    mix.HFReference = at(11);
    mix.LFReference = at(12);
    mix.Diffusion = at(13);
    mix.Density = at(14);
    zoneMix = mix;
    if (!zoneReverb)
        return;
    // A reverb that was silent starts from silence rather than from an old tail.
    if (previous <= 0.0f)
        zoneReverb->Clear();
    // Properties are passed on only when they differ, so a listener who stands still does not set
    // them anew on each update.
    if (std::memcmp(&zoneReverb->GetProperties(), &mix, sizeof mix) != 0)
        zoneReverb->SetProperties(mix);
}

AUDIOKIT_RESULT System_Create(System** system)
{
    if (!system)
        return AUDIOKIT_ERR_INVALID_PARAM;
    auto* impl = new SystemImpl();
    impl->outputType = AudioKit_GetDefaultOutput();
    *system = impl;
    return AUDIOKIT_OK;
}

// close() has stopped the threads and let go of the lock by the time the object, which holds that
// lock, is deleted.
AUDIOKIT_RESULT System::release()
{
    SystemImpl& s = SystemOf(this);
    close();
    delete &s;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setOutput(int outputType)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.initialized)
        return AUDIOKIT_ERR_INITIALIZED;
    if (outputType == AUDIOKIT_OUTPUTTYPE_AUTODETECT)
        outputType = AudioKit_GetDefaultOutput();
    if (outputType != AUDIOKIT_OUTPUTTYPE_NOSOUND && outputType != AUDIOKIT_OUTPUTTYPE_OFFLINE &&
        outputType != AUDIOKIT_OUTPUTTYPE_DEVICE)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Choosing the same type again keeps the output already made. The driver goes back to 0 in
    // either case, since an index from one output means nothing for another.
    if (outputType != s.outputType)
        s.output.reset();
    s.outputType = outputType;
    s.driver = 0;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getOutput(int* outputType)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!outputType)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *outputType = s.outputType;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getNumDrivers(int* drivers)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!drivers)
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.ResolveOutput();
    *drivers = s.output->GetDriverCount();
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getDriver(int* driver)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!driver)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *driver = s.driver;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setDriver(int driver)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.ResolveOutput();
    // Driver 0 is accepted even when the output lists no drivers, so the default choice does not
    // fail.
    if (driver < 0 || (driver > 0 && driver >= s.output->GetDriverCount()))
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (s.initialized)
    {
        // Switching the device of a running system reopens the output with the same format.
        if (s.output->IsRealTime())
            s.StopThreads();
        s.output->Close();
        const AUDIOKIT_RESULT rc =
            s.output->Open(driver, s.sampleRate, s.outputChannels, s.blockFrames, s.blocks);
        if (rc != AUDIOKIT_OK)
            return rc;
        if (s.output->IsRealTime())
            s.StartThreads();
    }
    s.driver = driver;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getDriverCaps(int driver, unsigned int* caps, int* minFrequency, int* maxFrequency,
                                      int* speakerMode)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.ResolveOutput();
    // The rate limits reported below are fixed and match what setSoftwareFormat accepts; only the
    // speaker mode is asked of the driver.
    const int count = s.output->GetDriverCount();
    if (driver < 0 || (driver > 0 && driver >= count))
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (caps)
        *caps = 0;
    if (minFrequency)
        *minFrequency = 8000;
    if (maxFrequency)
        *maxFrequency = 192000;
    if (speakerMode)
        *speakerMode = s.output->GetDriverSpeakerMode(driver);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setSpeakerMode(int speakerMode)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.initialized)
        return AUDIOKIT_ERR_INITIALIZED;
    if (speakerMode < AUDIOKIT_SPEAKERMODE_RAW || speakerMode > AUDIOKIT_SPEAKERMODE_PROLOGIC)
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.speakerMode = speakerMode;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getSpeakerMode(int* speakerMode)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!speakerMode)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *speakerMode = s.speakerMode;
    return AUDIOKIT_OK;
}

// Refused once running, because init() sizes the scratch buffers and opens the output with these
// numbers.
AUDIOKIT_RESULT System::setDSPBufferSize(unsigned int length, int buffers)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.initialized)
        return AUDIOKIT_ERR_INITIALIZED;
    if (length < 16 || length > 16384 || buffers < 2 || buffers > 16)
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.blockFrames = length;
    s.blocks = buffers;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getDSPBufferSize(unsigned int* length, int* buffers)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (length)
        *length = s.blockFrames;
    if (buffers)
        *buffers = s.blocks;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setSoftwareFormat(int sampleRate)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.initialized)
        return AUDIOKIT_ERR_INITIALIZED;
    // Zero means no wish: init() then takes the rate of the chosen driver.
    if (sampleRate != 0 && (sampleRate < 8000 || sampleRate > 192000))
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.requestedRate = sampleRate;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getSoftwareFormat(int* sampleRate, int* format, int* outputChannels, int* maxInputChannels,
                                          int* resampleMethod, int* bits)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (sampleRate)
        *sampleRate = s.sampleRate;
    if (format)
        *format = AUDIOKIT_SOUND_FORMAT_PCMFLOAT;
    // Before init() the count is worked out from the speaker mode, which is what init() will use,
    // so callers get the same answer either way.
    if (outputChannels)
        *outputChannels = s.initialized ? s.outputChannels : AudioKit_SpeakerModeChannels(s.speakerMode);
    // DSP chains run at the output's channel count, so no DSP is handed more.
    if (maxInputChannels)
        *maxInputChannels = s.initialized ? s.outputChannels : AudioKit_SpeakerModeChannels(s.speakerMode);
    if (resampleMethod)
        *resampleMethod = 1;
    if (bits)
        *bits = 32;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::init(int maxChannels, uint32_t flags, void* extraDriverData)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.initialized)
        return AUDIOKIT_ERR_INITIALIZED;
    if (maxChannels < 1 || maxChannels > 4093)
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.initFlags = flags;
    std::memset(s.extraDriverData, 0, sizeof s.extraDriverData);
    // The bytes are copied, so the caller's buffer need not outlive the call, but it must hold at
    // least eight.
    if (extraDriverData)
        std::memcpy(s.extraDriverData, extraDriverData, sizeof s.extraDriverData);
    s.ResolveOutput();
    s.sampleRate = s.requestedRate != 0 ? s.requestedRate : s.output->GetDriverRate(s.driver);
    s.outputChannels = AudioKit_SpeakerModeChannels(s.speakerMode);
    // The output is opened before channels and groups are made, so after a failure there is
    // nothing to undo and init() can be called again.
    const AUDIOKIT_RESULT rc = s.output->Open(s.driver, s.sampleRate, s.outputChannels, s.blockFrames, s.blocks);
    if (rc != AUDIOKIT_OK)
        return rc;
    s.channels.assign(size_t(maxChannels), ChannelSlot());
    s.master = new GroupImpl();
    s.master->system = &s;
    s.master->name = "master";
    s.groups.push_back(s.master);
    s.clock = 0;
    s.clockStarted = false;
    s.silentFramesPlayed = 0;
    s.mixerSuspended = false;
    // Scratch is sized for the largest channel count rather than the current one: blocks of 1024
    // frames take 1024 * 8 = 8192 floats.
    const size_t block = size_t(s.blockFrames) * size_t(kMaxOutputChannels);
    s.mixBuffer.assign(block, 0.0f);
    s.voiceBuffer.assign(block, 0.0f);
    s.dspBuffer.assign(block, 0.0f);
    s.reverbSend.assign(block, 0.0f);
    // A stream voice at eight times its rate reads eight blocks of frames in one.
    s.streamScratch.assign((size_t(s.blockFrames) * 8 + 2) * kAudioMaxSourceChannels, 0.0f);
    if (s.outputType == AUDIOKIT_OUTPUTTYPE_OFFLINE)
    {
        s.sink = std::make_unique<OfflineSinkImpl>();
        s.sink->system = &s;
    }
    // The threads start last, with the buffers in place. The lock is still held, so the mixer
    // thread cannot mix its first block before init() returns.
    s.initialized = true;
    if (s.output->IsRealTime())
        s.StartThreads();
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::close()
{
    SystemImpl& s = SystemOf(this);
    // The threads are joined before the lock is taken, since the mixer thread needs that lock to
    // finish its block.
    s.StopThreads();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.initialized)
        return AUDIOKIT_OK;
    // The order matters: releasing a DSP reaches into its group's or channel's chain, so groups
    // and channels must still exist until the DSPs are gone. Pointers to sounds, DSPs, groups and
    // reverbs held by the caller are dead after this.
    s.StopAllChannels();
    while (!s.sounds.empty())
        s.ReleaseSound(s.sounds.back());
    while (!s.dsps.empty())
        s.ReleaseDSP(s.dsps.back());
    while (!s.reverbs.empty())
        s.ReleaseReverb(s.reverbs.back());
    s.zoneReverb.reset();
    s.zoneWeight = 0.0f;
    for (GroupImpl* group : s.groups)
        delete group;
    s.groups.clear();
    s.master = nullptr;
    s.channels.clear();
    s.sink.reset();
    // The output is closed but kept, so a later init() can open it again.
    s.output->Close();
    s.initialized = false;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::update()
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    // This order is needed: 3D values are worked out, then committed, and only then does the
    // no-sound output mix, so that what the caller just set counts for the frames played now.
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (s.channels[i].inUse)
            s.Update3D(int(i));
    s.Commit();
    s.UpdateZoneReverb();
    if (s.IsSilent())
        s.PlaySilentToNow();
    if (s.outputType == AUDIOKIT_OUTPUTTYPE_DEVICE && s.systemCallback)
    {
        // The device list is looked at once a second.
        const double now = MonotonicSeconds(nullptr);
        if (now - s.lastDeviceCheck >= 1.0)
        {
            s.lastDeviceCheck = now;
            const int count = s.output->GetDriverCount();
            // The count starts at -1, so the first look only records it and reports no change.
            if (s.lastDeviceCount >= 0 && count != s.lastDeviceCount)
                s.systemCallback(this, AUDIOKIT_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
            s.lastDeviceCount = count;
        }
    }
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setStreamBufferSize(unsigned int size, unsigned int sizeType)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (size < 256 || (sizeType != AUDIOKIT_TIMEUNIT_RAWBYTES && sizeType != AUDIOKIT_TIMEUNIT_PCMBYTES))
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.streamBufferSize = size;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setCallback(AUDIOKIT_SYSTEM_CALLBACK callback)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.systemCallback = callback;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::set3DRolloffCallback(AUDIOKIT_3D_ROLLOFFCALLBACK callback)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.rolloffCallback = callback;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // The tests are negated so that NaN is refused as well. The distance factor may not be zero
    // because distances are divided by it.
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f))
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.dopplerScale = dopplerScale;
    s.distanceFactor = distanceFactor;
    s.rolloffScale = rolloffScale;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::set3DListenerAttributes(int listener, const AUDIOKIT_VECTOR* position,
                                                const AUDIOKIT_VECTOR* velocity, const AUDIOKIT_VECTOR* forward,
                                                const AUDIOKIT_VECTOR* up)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // There is a single listener, so only index 0 is accepted.
    if (listener != 0)
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (position)
        s.listenerPosition = *position;
    if (velocity)
        s.listenerVelocity = *velocity;
    if (forward)
        s.listenerForward = *forward;
    if (up)
        s.listenerUp = *up;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::get3DListenerAttributes(int listener, AUDIOKIT_VECTOR* position, AUDIOKIT_VECTOR* velocity,
                                                AUDIOKIT_VECTOR* forward, AUDIOKIT_VECTOR* up)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (listener != 0)
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (position)
        *position = s.listenerPosition;
    if (velocity)
        *velocity = s.listenerVelocity;
    if (forward)
        *forward = s.listenerForward;
    if (up)
        *up = s.listenerUp;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getExtraDriverData(unsigned char data[8])
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!data)
        return AUDIOKIT_ERR_INVALID_PARAM;
    std::memcpy(data, s.extraDriverData, sizeof s.extraDriverData);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getInitFlags(uint32_t* flags)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!flags)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *flags = s.initFlags;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getMasterChannelGroup(ChannelGroup** group)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!group)
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    *group = s.master;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::createChannelGroup(const char* name, ChannelGroup** group)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!group)
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    // A new group starts as a child of the master. The groups list owns it, while children only
    // describes the tree.
    auto* created = new GroupImpl();
    created->system = &s;
    created->name = name ? name : "";
    created->parent = s.master;
    s.master->children.push_back(created);
    s.groups.push_back(created);
    *group = created;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getDSPClock(unsigned int* hi, unsigned int* lo)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // The 64-bit clock is split into halves: 4294967297 frames come back as hi 1 and lo 1.
    if (hi)
        *hi = unsigned(s.clock >> 32);
    if (lo)
        *lo = unsigned(s.clock & 0xFFFFFFFFu);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::createSound(const char* nameOrData, uint32_t mode, AUDIOKIT_CREATESOUNDEXINFO* exinfo,
                                    Sound** sound)
{
    SystemImpl& s = SystemOf(this);
    if (!sound)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *sound = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        if (!s.initialized)
            return AUDIOKIT_ERR_UNINITIALIZED;
    }
    // Reading and decoding happen without the lock, so that the mixer plays on meanwhile.
    SoundImpl* created = nullptr;
    const AUDIOKIT_RESULT rc = LoadSound(s, nameOrData, mode, exinfo, created);
    if (rc != AUDIOKIT_OK)
        return rc;
    // The lock is taken again to list the sound. Until it is in the list, IsLive turns it down and
    // playSound refuses it.
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.sounds.push_back(created);
    *sound = created;
    return AUDIOKIT_OK;
}

namespace
{
// A free channel, or the one whose sound matters least when none is free (never one that matters more).
int TakeChannel(SystemImpl& s, int priority)
{
    int victim = -1;
    for (size_t i = 0; i < s.channels.size(); ++i)
    {
        const ChannelSlot& slot = s.channels[i];
        if (!slot.inUse)
            return int(i);
        if (slot.api.priority < priority)
            continue;
        if (victim < 0 || slot.api.priority > s.channels[size_t(victim)].api.priority ||
            (slot.api.priority == s.channels[size_t(victim)].api.priority && slot.order < s.channels[size_t(victim)].order))
            victim = int(i);
    }
    if (victim >= 0)
        s.FreeSlot(victim);
    return victim;
}

// Claims a slot and resets its settings; the caller fills in the sound or generator while still
// holding the lock. A requested index stops whatever plays there regardless of priority, and a
// negative index lets TakeChannel choose.
AUDIOKIT_RESULT StartChannel(SystemImpl& s, int channelIndex, int priority, Channel* channel, int& index)
{
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    if (channelIndex >= 0)
    {
        if (size_t(channelIndex) >= s.channels.size())
            return AUDIOKIT_ERR_INVALID_PARAM;
        s.FreeSlot(channelIndex);
        index = channelIndex;
    }
    else
        index = TakeChannel(s, priority);
    if (index < 0)
        return AUDIOKIT_ERR_CHANNEL_ALLOC;
    ChannelSlot& slot = s.channels[size_t(index)];
    slot.inUse = true;
    // The rising order number is how TakeChannel tells which of two equal channels is older.
    slot.order = s.nextOrder++;
    slot.api = ChannelSettings();
    slot.api.group = s.master;
    if (channel)
        *channel = s.HandleOf(index);
    return AUDIOKIT_OK;
}
} // namespace

AUDIOKIT_RESULT System::playSound(int channelIndex, Sound* sound, bool paused, Channel* channel)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    auto* played = static_cast<SoundImpl*>(sound);
    if (channel)
        *channel = Channel();
    if (!s.IsLive(played))
        return AUDIOKIT_ERR_INVALID_PARAM;
    // A stream has one decoder and one ring, so its earlier channel is stopped before it starts
    // again. Doing this first also frees that slot for the new channel.
    if (played->stream && played->stream->owner >= 0)
        s.FreeSlot(played->stream->owner);
    int index = -1;
    const AUDIOKIT_RESULT rc = StartChannel(s, channelIndex, played->defaultPriority, channel, index);
    if (rc != AUDIOKIT_OK)
        return rc;
    ChannelSlot& slot = s.channels[size_t(index)];
    slot.sound = played;
    slot.api.paused = paused;
    slot.api.volume = played->defaultVolume;
    slot.api.frequency = played->defaultFrequency;
    slot.api.pan = played->defaultPan;
    slot.api.priority = played->defaultPriority;
    // Only loop, dimension and rolloff bits are copied; the sound's other mode bits do not concern
    // a channel.
    slot.api.mode = played->mode & (AUDIOKIT_LOOP_OFF | AUDIOKIT_LOOP_NORMAL | AUDIOKIT_2D | AUDIOKIT_3D |
                                    AUDIOKIT_3D_CUSTOMROLLOFF);
    if (played->stream)
    {
        // The owner is set and the ring emptied together, so the channel does not begin with
        // frames left from the last play.
        played->stream->owner = index;
        RestartStream(*played->stream);
    }
    s.Update3D(index);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    auto* played = static_cast<DSPImpl*>(dsp);
    if (channel)
        *channel = Channel();
    // A DSP that sits in a chain is refused as a source. IsLive comes first, so a released pointer
    // is not read.
    if (!s.IsLive(played) || played->group || played->channel >= 0)
        return AUDIOKIT_ERR_DSP_CONNECTION;
    int index = -1;
    const AUDIOKIT_RESULT rc = StartChannel(s, channelIndex, 128, channel, index);
    if (rc != AUDIOKIT_OK)
        return rc;
    ChannelSlot& slot = s.channels[size_t(index)];
    slot.generator = played;
    slot.api.paused = paused;
    // A generator runs at the mixer's rate. Its 2D mode and fresh settings already hold neutral 3D
    // values, so Update3D is not called.
    slot.api.frequency = float(s.sampleRate);
    slot.api.mode = AUDIOKIT_2D | AUDIOKIT_LOOP_NORMAL;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::createDSP(const AUDIOKIT_DSP_DESCRIPTION* description, DSP** dsp)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!description || !dsp || !description->read)
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    auto* created = new DSPImpl();
    created->system = &s;
    // The description is copied, so the caller's may go away; what its userdata points at must
    // stay valid while the DSP uses it.
    created->description = *description;
    created->state.instance = created;
    created->state.plugindata = description->userdata;
    s.dsps.push_back(created);
    *dsp = created;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::createDSPByType(int type, DSP** dsp)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!dsp)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *dsp = nullptr;
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    std::unique_ptr<AudioEffect> effect = CreateAudioEffect(type, s.sampleRate, s.outputChannels);
    if (!effect)
        return AUDIOKIT_ERR_UNSUPPORTED;
    auto* created = new DSPImpl();
    created->system = &s;
    created->effect = std::move(effect);
    // The callback finds the effect through state.instance, which is why that is set below to the
    // new DSP.
    created->description.read = &RunBuiltinEffect;
    created->description.channels = s.outputChannels;
    created->state.instance = created;
    s.dsps.push_back(created);
    *dsp = created;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::createReverb(Reverb** reverb)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!reverb)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *reverb = nullptr;
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    // The shared processor is made with the first zone, so systems without zones do not pay for
    // it. It then stays until close().
    if (!s.zoneReverb)
        s.zoneReverb = std::make_unique<ReverbProcessor>(s.sampleRate);
    auto* created = new ReverbImpl();
    created->system = &s;
    // A new zone is active but set to reverb off, and it takes part in the blend with those values
    // until it is given others.
    created->properties = kReverbOffProperties;
    s.reverbs.push_back(created);
    *reverb = created;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::get3DReverbMix(AUDIOKIT_REVERB_PROPERTIES* properties, float* weight)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (properties)
        *properties = s.zoneMix;
    if (weight)
        *weight = s.zoneWeight;
    return AUDIOKIT_OK;
}

// Can be called at any time; a null clock goes back to the steady clock.
AUDIOKIT_RESULT System::setClockSource(double (*clock)(void* userData), void* userData)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.clockSource = clock;
    s.clockSourceData = userData;
    // The new clock starts from the time already played.
    s.clockStarted = s.initialized;
    // The start is placed so that the frames already played match the new clock: after 96000
    // frames at 48000 Hz it lies 2 seconds before now. Without this the channels would jump or
    // stall.
    if (s.clockStarted)
        s.clockStart = s.ClockNow() - double(s.silentFramesPlayed) / double(s.sampleRate);
    // If the mixer is suspended, the pause is now counted on the new clock, as times from two
    // clocks cannot be subtracted.
    s.suspendedAt = s.ClockNow();
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::suspendMixer()
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    // Has an effect only with the no-sound output; for other outputs, or when already suspended,
    // it reports success and changes nothing.
    if (s.mixerSuspended || !s.IsSilent())
        return AUDIOKIT_OK;
    // What played up to the pause is mixed now, while its channels still play.
    s.PlaySilentToNow();
    s.mixerSuspended = true;
    s.suspendedAt = s.ClockNow();
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::resumeMixer()
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.initialized)
        return AUDIOKIT_ERR_UNINITIALIZED;
    if (!s.mixerSuspended)
        return AUDIOKIT_OK;
    s.mixerSuspended = false;
    // Shifts the start by the length of the pause, so that time is not played. Started at 10,
    // suspended at 12 and resumed at 20, the start becomes 18 and the elapsed time is still 2.
    s.clockStart += std::max(0.0, s.ClockNow() - s.suspendedAt);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getOfflineSink(OfflineSink** sink)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!sink)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *sink = nullptr;
    // The sink exists only between init() and close() of a system with the offline output, and the
    // system owns it, so the pointer is dead after close().
    if (!s.sink)
        return AUDIOKIT_ERR_UNSUPPORTED;
    *sink = s.sink.get();
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::setUserData(void* data)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.userData = data;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT System::getUserData(void** data)
{
    SystemImpl& s = SystemOf(this);
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!data)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *data = s.userData;
    return AUDIOKIT_OK;
}

} // namespace AudioKit
