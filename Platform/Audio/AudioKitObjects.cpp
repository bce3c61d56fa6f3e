/*
 * Turns each public call into a short operation on SystemImpl's state under that system's
 * recursive mutex. A Channel is a handle that WithChannel resolves to a slot on every call, so one
 * that no longer resolves gives an invalid-handle result. Sound, ChannelGroup, DSP and Reverb are
 * real objects: Impl casts them to their implementation, and their system pointer is read before
 * the lock is taken, so the caller must keep them alive. Releasing objects and unlinking DSPs is
 * left to SystemImpl, which works across slots, groups and chains.
 */
#include "Platform/Audio/AudioEffects.h"
#include "Platform/Audio/AudioKitPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The calls on channels, sounds, groups and DSPs. A channel's settings go to its next-update copy; groups and
// DSP chains change at once.

namespace AudioKit
{
namespace
{
// False for NaN and both infinities. Setters ask this before they clamp, because std::max(NaN,
// 0.0f) returns NaN and would store it.
bool Finite(float value)
{
    return std::isfinite(value);
}

// Changes only the choices that mode names. With current LOOP_OFF | 2D and mode 3D, the result is
// LOOP_OFF | 3D: the loop choice stays because mode holds no loop bit. If mode holds both bits of
// a pair, LOOP_NORMAL and 3D win. Bits outside the two pairs and the custom rolloff are ignored.
uint32_t MergeMode(uint32_t current, uint32_t mode)
{
    constexpr uint32_t kLoop = AUDIOKIT_LOOP_OFF | AUDIOKIT_LOOP_NORMAL;
    constexpr uint32_t kPlace = AUDIOKIT_2D | AUDIOKIT_3D;
    if (mode & kLoop)
        current = (current & ~kLoop) | (mode & AUDIOKIT_LOOP_NORMAL ? AUDIOKIT_LOOP_NORMAL : AUDIOKIT_LOOP_OFF);
    if (mode & kPlace)
        current = (current & ~kPlace) | (mode & AUDIOKIT_3D ? AUDIOKIT_3D : AUDIOKIT_2D);
    // Custom rolloff can be switched on here but not off, as a mode without the bit leaves it set.
    current |= mode & AUDIOKIT_3D_CUSTOMROLLOFF;
    return current;
}

// Runs f(system, slot, index) on a live channel under the system lock.
template <class Function>
AUDIOKIT_RESULT WithChannel(const Channel& channel, Function&& function)
{
    // The system has to be found before its lock can be taken, so this step runs unlocked.
    SystemImpl* s = SystemAccess::Of(channel);
    if (!s)
        return AUDIOKIT_ERR_INVALID_HANDLE;
    // Recursive, so a thread that already holds the system's lock can make channel calls without
    // deadlocking.
    std::lock_guard<std::recursive_mutex> guard(s->lock);
    // Resolved under the lock and used before it is dropped, so no other thread that takes the
    // lock can free or reuse the slot while the function runs. Callers must not keep the slot
    // pointer.
    ChannelSlot* slot = s->Resolve(channel);
    if (!slot)
        return AUDIOKIT_ERR_INVALID_HANDLE;
    // The index goes along because FreeSlot, Update3D and a DSP's channel field work with slot
    // numbers, not pointers.
    return function(*s, *slot, int(SystemAccess::Index(channel)));
}

// Stereo at 16 bits gives 2 * 2 = 4. Both factors are at least 1, so setPosition can divide by the
// result even when the channel count or bit depth is 0.
int BytesPerFrame(const SoundImpl& sound)
{
    return std::max(sound.info.channels, 1) * std::max(sound.info.bits / 8, 1);
}

// The cast is unchecked, here and in the overloads below: the object must really be of the
// implementation type.
SoundImpl& Impl(Sound* sound)
{
    return *static_cast<SoundImpl*>(sound);
}

GroupImpl& Impl(ChannelGroup* group)
{
    return *static_cast<GroupImpl*>(group);
}

DSPImpl& Impl(DSP* dsp)
{
    return *static_cast<DSPImpl*>(dsp);
}

ReverbImpl& Impl(Reverb* reverb)
{
    return *static_cast<ReverbImpl*>(reverb);
}
} // namespace

DSPImpl::DSPImpl() = default;
DSPImpl::~DSPImpl() = default;

// Frees the slot at once instead of staging the change in slot.api.
AUDIOKIT_RESULT Channel::stop()
{
    return WithChannel(*this, [](SystemImpl& s, ChannelSlot&, int index) {
        s.FreeSlot(index);
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setPaused(bool paused)
{
    return WithChannel(*this, [paused](SystemImpl&, ChannelSlot& slot, int) {
        slot.api.paused = paused;
        return AUDIOKIT_OK;
    });
}

// Reads the same staged copy that setPaused writes, so a new value can be read back before an
// update has applied it. The getters for volume, frequency, mode and group work the same way.
AUDIOKIT_RESULT Channel::getPaused(bool* paused)
{
    return WithChannel(*this, [paused](SystemImpl&, ChannelSlot& slot, int) {
        if (!paused)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *paused = slot.api.paused;
        return AUDIOKIT_OK;
    });
}

// Tells whether the slot has ended, not whether it is audible: a paused or muted channel still
// counts as playing.
AUDIOKIT_RESULT Channel::isPlaying(bool* playing)
{
    return WithChannel(*this, [playing](SystemImpl&, ChannelSlot& slot, int) {
        if (!playing)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *playing = !slot.ended;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setVolume(float volume)
{
    return WithChannel(*this, [volume](SystemImpl&, ChannelSlot& slot, int) {
        if (!Finite(volume))
            return AUDIOKIT_ERR_INVALID_PARAM;
        // Negative volumes become 0, but there is no upper limit: -0.5 is stored as 0 and 3 stays
        // 3.
        slot.api.volume = std::max(volume, 0.0f);
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::getVolume(float* volume)
{
    return WithChannel(*this, [volume](SystemImpl&, ChannelSlot& slot, int) {
        if (!volume)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *volume = slot.api.volume;
        return AUDIOKIT_OK;
    });
}

// Any finite value is stored, zero and negative ones included.
AUDIOKIT_RESULT Channel::setFrequency(float frequency)
{
    return WithChannel(*this, [frequency](SystemImpl&, ChannelSlot& slot, int) {
        if (!Finite(frequency))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.frequency = frequency;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::getFrequency(float* frequency)
{
    return WithChannel(*this, [frequency](SystemImpl&, ChannelSlot& slot, int) {
        if (!frequency)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *frequency = slot.api.frequency;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setPan(float pan)
{
    return WithChannel(*this, [pan](SystemImpl&, ChannelSlot& slot, int) {
        // Needed before the clamp: std::min(1.0f, NaN) returns 1, so NaN would otherwise become a
        // full pan to one side.
        if (!Finite(pan))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.pan = std::max(-1.0f, std::min(1.0f, pan));
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setMute(bool mute)
{
    return WithChannel(*this, [mute](SystemImpl&, ChannelSlot& slot, int) {
        slot.api.mute = mute;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setPriority(int priority)
{
    return WithChannel(*this, [priority](SystemImpl&, ChannelSlot& slot, int) {
        // Both ends are valid, the same range that Sound::setDefaults accepts.
        if (priority < 0 || priority > 256)
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.priority = priority;
        return AUDIOKIT_OK;
    });
}

// Converts the position to frames, checks it against the length, then restarts a stream or leaves
// a pending seek for other sounds. A refused position changes nothing.
AUDIOKIT_RESULT Channel::setPosition(unsigned int position, unsigned int timeUnit)
{
    return WithChannel(*this, [position, timeUnit](SystemImpl&, ChannelSlot& slot, int) {
        // A channel without a sound has nothing to seek in, so only 0 is accepted, whatever the
        // time unit.
        if (!slot.sound)
            return position == 0 ? AUDIOKIT_OK : AUDIOKIT_ERR_INVALID_PARAM;
        const SoundImpl& sound = *slot.sound;
        uint64_t frames;
        switch (timeUnit)
        {
        // The product needs 64 bits: 100000 ms at 48000 Hz is 4800000000 before the division, too
        // large for 32 bits, and gives frame 4800000.
        case AUDIOKIT_TIMEUNIT_MS: frames = uint64_t(position) * uint64_t(sound.info.sampleRate) / 1000; break;
        case AUDIOKIT_TIMEUNIT_PCM: frames = position; break;
        // Rounds down to a whole frame: byte 10 with 4-byte frames gives frame 2.
        case AUDIOKIT_TIMEUNIT_PCMBYTES: frames = position / unsigned(BytesPerFrame(sound)); break;
        default: return AUDIOKIT_ERR_INVALID_PARAM;
        }
        // Frame numbers start at 0, so a position equal to the length is already past the end.
        // Frame 0 is let through even for an empty sound, and an unknown length skips the check.
        if (sound.lengthKnown && frames > 0 && frames >= sound.frames)
            return AUDIOKIT_ERR_INVALID_PARAM;
        if (sound.stream)
        {
            // A stream can only begin again, from its start or a number of frames in.
            if (slot.streamFrames == frames)
                return AUDIOKIT_OK;
            // The restart comes before ringLock is taken and before skipFrames gets its new value.
            // ringLock is taken while the system lock is held, so code that needs both must use
            // that order or risk a deadlock.
            RestartStream(*sound.stream);
            std::lock_guard<std::mutex> guard(sound.stream->ringLock);
            sound.stream->skipFrames = frames;
            // Moving streamFrames to the target lets getPosition report it at once, and lets the
            // test above recognise a repeated seek to the same frame.
            slot.streamFrames = frames;
            // The old cursor belongs to the data before the restart, so reading begins with a
            // fresh one.
            slot.cursor = StreamCursor();
            return AUDIOKIT_OK;
        }
        // slot.position is left alone here. Until the flag is cleared, getPosition reports the
        // pending frame.
        slot.hasPendingPosition = true;
        slot.pendingPosition = frames;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::getPosition(unsigned int* position, unsigned int timeUnit)
{
    return WithChannel(*this, [position, timeUnit](SystemImpl&, ChannelSlot& slot, int) {
        if (!position || !slot.sound)
            return AUDIOKIT_ERR_INVALID_PARAM;
        const SoundImpl& sound = *slot.sound;
        // Streams report streamFrames; other sounds report a pending seek first, then the current
        // position without its fraction. Negative positions become 0 before the cast, because
        // converting a negative double to an unsigned type is undefined.
        const uint64_t frames = sound.stream ? slot.streamFrames
                                : slot.hasPendingPosition ? slot.pendingPosition
                                                          : uint64_t(std::max(slot.position, 0.0));
        switch (timeUnit)
        {
        // At 48000 Hz, 72000 frames give 72000 * 1000 / 48000 = 1500 ms. The rate is raised to at
        // least 1 to avoid a division by zero.
        case AUDIOKIT_TIMEUNIT_MS:
            *position = unsigned(frames * 1000 / uint64_t(std::max(sound.info.sampleRate, 1)));
            return AUDIOKIT_OK;
        case AUDIOKIT_TIMEUNIT_PCM: *position = unsigned(frames); return AUDIOKIT_OK;
        case AUDIOKIT_TIMEUNIT_PCMBYTES: *position = unsigned(frames * uint64_t(BytesPerFrame(sound))); return AUDIOKIT_OK;
        default: return AUDIOKIT_ERR_INVALID_PARAM;
        }
    });
}

AUDIOKIT_RESULT Channel::setDelay(int delayType, unsigned int delayHi, unsigned int delayLo)
{
    return WithChannel(*this, [=](SystemImpl&, ChannelSlot& slot, int) {
        if (delayType != AUDIOKIT_DELAYTYPE_DSPCLOCK_START)
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.hasDelay = true;
        // Joins the halves of a 64-bit clock value: high 1 and low 2 give 4294967298. The cast
        // must come before the shift, since shifting a 32-bit value by 32 is undefined.
        slot.api.delayStart = (uint64_t(delayHi) << 32) | delayLo;
        return AUDIOKIT_OK;
    });
}

// Reports 0 when no delay was set, the same answer as for a delay of 0. Either half may be skipped
// by passing null.
AUDIOKIT_RESULT Channel::getDelay(int delayType, unsigned int* delayHi, unsigned int* delayLo)
{
    return WithChannel(*this, [=](SystemImpl&, ChannelSlot& slot, int) {
        if (delayType != AUDIOKIT_DELAYTYPE_DSPCLOCK_START)
            return AUDIOKIT_ERR_INVALID_PARAM;
        const uint64_t start = slot.api.hasDelay ? slot.api.delayStart : 0;
        if (delayHi)
            *delayHi = unsigned(start >> 32);
        if (delayLo)
            *delayLo = unsigned(start & 0xFFFFFFFFu);
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setMode(uint32_t mode)
{
    return WithChannel(*this, [mode](SystemImpl& s, ChannelSlot& slot, int index) {
        slot.api.mode = MergeMode(slot.api.mode, mode);
        // Follows the merge under the same lock, so other callers that take the lock do not see
        // the new mode without the 3D update.
        s.Update3D(index);
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::getMode(uint32_t* mode)
{
    return WithChannel(*this, [mode](SystemImpl&, ChannelSlot& slot, int) {
        if (!mode)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *mode = slot.api.mode;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setChannelGroup(ChannelGroup* group)
{
    return WithChannel(*this, [group](SystemImpl& s, ChannelSlot& slot, int) {
        auto* target = static_cast<GroupImpl*>(group);
        // The pointer comes from the caller and may belong to a released group, so it is looked up
        // before it is stored.
        if (!s.IsLive(target))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.group = target;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::getChannelGroup(ChannelGroup** group)
{
    return WithChannel(*this, [group](SystemImpl&, ChannelSlot& slot, int) {
        if (!group)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *group = slot.api.group;
        return AUDIOKIT_OK;
    });
}

// The output is written before the result is chosen, so a channel that plays a DSP gives null
// together with the unsupported result.
AUDIOKIT_RESULT Channel::getCurrentSound(Sound** sound)
{
    return WithChannel(*this, [sound](SystemImpl&, ChannelSlot& slot, int) {
        if (!sound)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *sound = slot.sound;
        // A channel that plays a DSP has no sound.
        return slot.sound ? AUDIOKIT_OK : AUDIOKIT_ERR_UNSUPPORTED;
    });
}

// Kept on the slot itself rather than in slot.api, so it does not wait for an update.
AUDIOKIT_RESULT Channel::setUserData(void* data)
{
    return WithChannel(*this, [data](SystemImpl&, ChannelSlot& slot, int) {
        slot.userData = data;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::getUserData(void** data)
{
    return WithChannel(*this, [data](SystemImpl&, ChannelSlot& slot, int) {
        if (!data)
            return AUDIOKIT_ERR_INVALID_PARAM;
        *data = slot.userData;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::setReverbProperties(const AUDIOKIT_REVERB_CHANNELPROPERTIES* properties)
{
    return WithChannel(*this, [properties](SystemImpl&, ChannelSlot& slot, int) {
        if (!properties)
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.reverb = *properties;
        return AUDIOKIT_OK;
    });
}

// A null pointer leaves that value as it was, so position and velocity can be set separately. Two
// nulls succeed and change nothing.
AUDIOKIT_RESULT Channel::set3DAttributes(const AUDIOKIT_VECTOR* position, const AUDIOKIT_VECTOR* velocity)
{
    return WithChannel(*this, [position, velocity](SystemImpl&, ChannelSlot& slot, int) {
        if (position)
            slot.api.position = *position;
        if (velocity)
            slot.api.velocity = *velocity;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    return WithChannel(*this, [=](SystemImpl& s, ChannelSlot& slot, int index) {
        // Written as negated comparisons so that NaN, which fails every comparison, is refused.
        // Equal distances are allowed.
        if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.minDistance = minDistance;
        slot.api.maxDistance = maxDistance;
        s.Update3D(index);
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    return WithChannel(*this, [=](SystemImpl&, ChannelSlot& slot, int) {
        // The outer cone may not be narrower than the inner one: 90 inside and 45 outside is
        // refused. All three values are checked before the first is stored, so a failed call
        // leaves the old cone whole.
        if (!(insideAngle >= 0.0f && insideAngle <= 360.0f) || !(outsideAngle >= insideAngle && outsideAngle <= 360.0f) ||
            !(outsideVolume >= 0.0f && outsideVolume <= 1.0f))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.coneInside = insideAngle;
        slot.api.coneOutside = outsideAngle;
        slot.api.coneOutsideVolume = outsideVolume;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::set3DConeOrientation(const AUDIOKIT_VECTOR* orientation)
{
    return WithChannel(*this, [orientation](SystemImpl&, ChannelSlot& slot, int) {
        if (!orientation)
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.coneOrientation = *orientation;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::set3DSpread(float angle)
{
    return WithChannel(*this, [angle](SystemImpl&, ChannelSlot& slot, int) {
        if (!(angle >= 0.0f && angle <= 360.0f))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.spread = angle;
        return AUDIOKIT_OK;
    });
}

// Unlike the spread and Doppler setters, this one also calls Update3D once the value is stored.
AUDIOKIT_RESULT Channel::set3DPanLevel(float level)
{
    return WithChannel(*this, [level](SystemImpl& s, ChannelSlot& slot, int index) {
        if (!(level >= 0.0f && level <= 1.0f))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.panLevel = level;
        s.Update3D(index);
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Channel::set3DDopplerLevel(float level)
{
    return WithChannel(*this, [level](SystemImpl&, ChannelSlot& slot, int) {
        if (!(level >= 0.0f && level <= 5.0f))
            return AUDIOKIT_ERR_INVALID_PARAM;
        slot.api.dopplerLevel = level;
        return AUDIOKIT_OK;
    });
}

// Appends the DSP to the end of this channel's chain. The DSP that generates the channel's sound
// cannot also be an effect on it.
AUDIOKIT_RESULT Channel::addDSP(DSP* dsp)
{
    return WithChannel(*this, [dsp](SystemImpl& s, ChannelSlot& slot, int index) {
        auto* added = static_cast<DSPImpl*>(dsp);
        if (!s.IsLive(added) || slot.generator == added)
            return AUDIOKIT_ERR_DSP_CONNECTION;
        // Unlinked before it is appended, so a DSP has one place at a time. Adding one that is
        // already in this chain moves it to the end instead of listing it twice.
        s.RemoveDSPFromChain(*added);
        slot.dsps.push_back(added);
        // The back reference is a slot number, the counterpart of the group pointer that
        // ChannelGroup::addDSP sets.
        added->channel = index;
        return AUDIOKIT_OK;
    });
}

AUDIOKIT_RESULT Sound::release()
{
    SystemImpl& s = *Impl(this).system;
    // The mutex belongs to the system, not the sound, so the guard can still unlock it after the
    // sound is gone. Nothing may touch this sound once ReleaseSound has run; the release calls of
    // groups, DSPs and reverbs follow the same pattern.
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.ReleaseSound(&Impl(this));
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Sound::getLength(unsigned int* length, unsigned int timeUnit)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    if (!length)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Unknown (a stream still arriving): 0.
    const uint64_t frames = sound.lengthKnown ? sound.frames : 0;
    // Worked out in 64 bits and capped when stored: 2147483648 frames of 4 bytes make 8589934592
    // bytes, reported as 4294967295 instead of a wrapped 0.
    uint64_t value;
    switch (timeUnit)
    {
    case AUDIOKIT_TIMEUNIT_MS: value = frames * 1000 / uint64_t(std::max(sound.info.sampleRate, 1)); break;
    case AUDIOKIT_TIMEUNIT_PCM: value = frames; break;
    case AUDIOKIT_TIMEUNIT_PCMBYTES: value = frames * uint64_t(BytesPerFrame(sound)); break;
    default: return AUDIOKIT_ERR_INVALID_PARAM;
    }
    *length = unsigned(std::min<uint64_t>(value, 0xFFFFFFFFu));
    return AUDIOKIT_OK;
}

// Null outputs are skipped, so a caller can ask for just the values it needs; getDefaults does the
// same.
AUDIOKIT_RESULT Sound::getFormat(int* type, int* format, int* channels, int* bits)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    if (type)
        *type = sound.info.type;
    if (format)
        *format = sound.info.format;
    if (channels)
        *channels = sound.info.channels;
    if (bits)
        *bits = sound.info.bits;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    if (frequency)
        *frequency = sound.defaultFrequency;
    if (volume)
        *volume = sound.defaultVolume;
    if (pan)
        *pan = sound.defaultPan;
    if (priority)
        *priority = sound.defaultPriority;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Sound::setDefaults(float frequency, float volume, float pan, int priority)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    // Stricter than the channel setters, which clamp: a negative volume or a pan beyond -1 to 1 is
    // refused. All four values are checked first, so a failure leaves the old defaults together.
    if (!Finite(frequency) || !(volume >= 0.0f) || !Finite(volume) || !(pan >= -1.0f && pan <= 1.0f) || priority < 0 ||
        priority > 256)
        return AUDIOKIT_ERR_INVALID_PARAM;
    sound.defaultFrequency = frequency;
    sound.defaultVolume = volume;
    sound.defaultPan = pan;
    sound.defaultPriority = priority;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Sound::getMode(uint32_t* mode)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    if (!mode)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *mode = sound.mode;
    return AUDIOKIT_OK;
}

// Changes only the sound's own mode; the modes already held by channels are not touched here.
AUDIOKIT_RESULT Sound::setMode(uint32_t mode)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    sound.mode = MergeMode(sound.mode, mode);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Sound::setUserData(void* data)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    sound.userData = data;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Sound::getUserData(void** data)
{
    SoundImpl& sound = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(sound.system->lock);
    if (!data)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *data = sound.userData;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::release()
{
    GroupImpl& group = Impl(this);
    SystemImpl& s = *group.system;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // The master group cannot be released through this call, and the attempt leaves it unchanged.
    if (&group == s.master)
        return AUDIOKIT_ERR_INVALID_PARAM;
    s.ReleaseGroup(&group);
    return AUDIOKIT_OK;
}

// Moves a group, with everything under it, below this one. With B under A, B.addGroup(A) walks up
// from B, meets A and is refused; adding a group to itself fails on the first step.
AUDIOKIT_RESULT ChannelGroup::addGroup(ChannelGroup* child)
{
    GroupImpl& group = Impl(this);
    SystemImpl& s = *group.system;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    auto* added = static_cast<GroupImpl*>(child);
    // The master is kept out of every other group, so it stays at the top of the tree.
    if (!s.IsLive(added) || added == s.master)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // A group under itself would make a loop.
    for (GroupImpl* at = &group; at; at = at->parent)
        if (at == added)
            return AUDIOKIT_ERR_INVALID_PARAM;
    // A group appears in one child list at a time, so the old parent lets go first. Adding it
    // again to the same parent moves it to the end of the list.
    if (added->parent)
    {
        auto& siblings = added->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), added), siblings.end());
    }
    added->parent = &group;
    group.children.push_back(added);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::addDSP(DSP* dsp)
{
    GroupImpl& group = Impl(this);
    SystemImpl& s = *group.system;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    auto* added = static_cast<DSPImpl*>(dsp);
    if (!s.IsLive(added))
        return AUDIOKIT_ERR_INVALID_PARAM;
    // A DSP that generates the sound of a channel in use cannot also sit in a group's chain. Slots
    // not in use are skipped because their generator no longer counts.
    for (const ChannelSlot& slot : s.channels)
        if (slot.inUse && slot.generator == added)
            return AUDIOKIT_ERR_DSP_CONNECTION;
    // As in Channel::addDSP, the old link goes first, so the DSP moves rather than appearing in
    // two chains.
    s.RemoveDSPFromChain(*added);
    group.dsps.push_back(added);
    added->group = &group;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::setVolume(float volume)
{
    GroupImpl& group = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(group.system->lock);
    if (!Finite(volume))
        return AUDIOKIT_ERR_INVALID_PARAM;
    group.volume = std::max(volume, 0.0f);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::getVolume(float* volume)
{
    GroupImpl& group = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(group.system->lock);
    if (!volume)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *volume = group.volume;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::setMute(bool mute)
{
    GroupImpl& group = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(group.system->lock);
    group.mute = mute;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::setPaused(bool paused)
{
    GroupImpl& group = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(group.system->lock);
    group.paused = paused;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT ChannelGroup::getName(char* name, int length)
{
    GroupImpl& group = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(group.system->lock);
    if (!name || length < 1)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Leaves one byte for the terminator: "Music" with length 4 gives "Mus", and length 1 gives an
    // empty string. Shortening is not an error. The length check above keeps length - 1 from going
    // negative and turning into a huge size_t.
    const size_t count = std::min(group.name.size(), size_t(length - 1));
    std::memcpy(name, group.name.data(), count);
    name[count] = '\0';
    return AUDIOKIT_OK;
}

// A group without a parent gives null with an OK result, so callers must check the pointer as
// well.
AUDIOKIT_RESULT ChannelGroup::getParentGroup(ChannelGroup** parent)
{
    GroupImpl& group = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(group.system->lock);
    if (!parent)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *parent = group.parent;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::release()
{
    DSPImpl& dsp = Impl(this);
    SystemImpl& s = *dsp.system;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.ReleaseDSP(&dsp);
    return AUDIOKIT_OK;
}

// Takes the DSP out of its chain without releasing it, so it can be added again later.
AUDIOKIT_RESULT DSP::remove()
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    dsp.system->RemoveDSPFromChain(dsp);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::setActive(bool active)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    dsp.active = active;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::getActive(bool* active)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!active)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *active = dsp.active;
    return AUDIOKIT_OK;
}

// Separate from the active flag: setting one leaves the other as it is.
AUDIOKIT_RESULT DSP::setBypass(bool bypass)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    dsp.bypass = bypass;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::getBypass(bool* bypass)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!bypass)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *bypass = dsp.bypass;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::setUserData(void* data)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    dsp.userData = data;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::getUserData(void** data)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!data)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *data = dsp.userData;
    return AUDIOKIT_OK;
}

// Only DSPs with a built-in effect have parameters. The effect judges the index and value itself,
// and its false return becomes an invalid-parameter result.
AUDIOKIT_RESULT DSP::setParameter(int index, float value)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!dsp.effect)
        return AUDIOKIT_ERR_UNSUPPORTED;
    return dsp.effect->SetParameter(index, value) ? AUDIOKIT_OK : AUDIOKIT_ERR_INVALID_PARAM;
}

AUDIOKIT_RESULT DSP::getParameter(int index, float* value)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!dsp.effect)
        return AUDIOKIT_ERR_UNSUPPORTED;
    // GetParameter returns the bare value and cannot report a bad index, so the range is checked
    // here first.
    if (!value || index < 0 || index >= dsp.effect->GetParameterCount())
        return AUDIOKIT_ERR_INVALID_PARAM;
    *value = dsp.effect->GetParameter(index);
    return AUDIOKIT_OK;
}

// A DSP without an effect has 0 parameters and the call succeeds, so a loop over the parameters
// simply does not run.
AUDIOKIT_RESULT DSP::getNumParameters(int* count)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!count)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *count = dsp.effect ? dsp.effect->GetParameterCount() : 0;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DSP::getType(int* type)
{
    DSPImpl& dsp = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(dsp.system->lock);
    if (!type)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *type = dsp.effect ? dsp.effect->GetType() : AUDIOKIT_DSP_TYPE_UNKNOWN;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Reverb::release()
{
    ReverbImpl& reverb = Impl(this);
    SystemImpl& s = *reverb.system;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.ReleaseReverb(&reverb);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Reverb::setActive(bool active)
{
    ReverbImpl& reverb = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(reverb.system->lock);
    reverb.active = active;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Reverb::getActive(bool* active)
{
    ReverbImpl& reverb = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(reverb.system->lock);
    if (!active)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *active = reverb.active;
    return AUDIOKIT_OK;
}

// Everything that can fail is checked before the first store, so a refused call leaves the zone
// unchanged. A null position keeps the old one and updates only the distances.
AUDIOKIT_RESULT Reverb::set3DAttributes(const AUDIOKIT_VECTOR* position, float minDistance, float maxDistance)
{
    ReverbImpl& reverb = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(reverb.system->lock);
    if (!Finite(minDistance) || !Finite(maxDistance))
        return AUDIOKIT_ERR_INVALID_PARAM;
    if (position)
    {
        if (!Finite(position->x) || !Finite(position->y) || !Finite(position->z))
            return AUDIOKIT_ERR_INVALID_PARAM;
        reverb.position = *position;
    }
    // The zone is at least its inner sphere.
    reverb.minDistance = std::max(minDistance, 0.0f);
    // Compares with the minimum just stored, already raised to 0 or more, so the order matters.
    // Distances -5 and -2 become 0 and 0; 10 and 2 become 10 and 10.
    reverb.maxDistance = std::max(maxDistance, reverb.minDistance);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Reverb::get3DAttributes(AUDIOKIT_VECTOR* position, float* minDistance, float* maxDistance)
{
    ReverbImpl& reverb = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(reverb.system->lock);
    if (position)
        *position = reverb.position;
    if (minDistance)
        *minDistance = reverb.minDistance;
    if (maxDistance)
        *maxDistance = reverb.maxDistance;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Reverb::setProperties(const AUDIOKIT_REVERB_PROPERTIES* properties)
{
    ReverbImpl& reverb = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(reverb.system->lock);
    if (!properties)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Copies the whole struct without checking its values, so the caller's struct may go away
    // after the call.
    reverb.properties = *properties;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT Reverb::getProperties(AUDIOKIT_REVERB_PROPERTIES* properties)
{
    ReverbImpl& reverb = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(reverb.system->lock);
    if (!properties)
        return AUDIOKIT_ERR_INVALID_PARAM;
    *properties = reverb.properties;
    return AUDIOKIT_OK;
}

} // namespace AudioKit
