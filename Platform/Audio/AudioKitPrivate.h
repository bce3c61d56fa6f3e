#pragma once

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioKit.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The kit's own records behind the public classes. Everything here is guarded by the system's lock, except a
// stream's ring of decoded frames, which has its own lock so that decoding never holds up the mixer.

namespace AudioKit
{

struct SystemImpl;
struct SoundImpl;
struct GroupImpl;
struct DSPImpl;
class AudioEffect;
class ReverbProcessor;

// Kit memory through the callbacks of AudioKit_Memory_Initialize.
void* KitAlloc(size_t size, uint32_t type);
void KitFree(void* pointer, uint32_t type);

// A buffer of kit memory of one kind.
template <class T>
class KitArray
{
public:
    explicit KitArray(uint32_t type) : m_Type(type) {}
    ~KitArray() { Reset(); }
    KitArray(const KitArray&) = delete;
    KitArray& operator=(const KitArray&) = delete;

    // Contents are not kept. False when the memory cannot be had.
    bool Allocate(size_t count)
    {
        Reset();
        if (count == 0)
            return true;
        m_Data = static_cast<T*>(KitAlloc(count * sizeof(T), m_Type));
        if (m_Data)
            m_Size = count;
        return m_Data != nullptr;
    }
    void Reset()
    {
        if (m_Data)
            KitFree(m_Data, m_Type);
        m_Data = nullptr;
        m_Size = 0;
    }
    T* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }
    T& operator[](size_t i) const { return m_Data[i]; }

private:
    T* m_Data = nullptr;
    size_t m_Size = 0;
    uint32_t m_Type;
};

// The most samples a sound decoded whole may hold: ten minutes of stereo at 48 kHz.
constexpr size_t kMaxDecodedSamples = size_t(600) * 48000 * 2;
constexpr int kMaxOutputChannels = 8;

// What a channel is told; the mixer plays the copy taken at the last update.
struct ChannelSettings
{
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 0.0f;
    float pan = 0.0f;
    int priority = 128;
    uint32_t mode = 0;
    GroupImpl* group = nullptr;
    bool hasDelay = false;
    uint64_t delayStart = 0;
    AUDIOKIT_VECTOR position{0, 0, 0};
    AUDIOKIT_VECTOR velocity{0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float coneInside = 360.0f;
    float coneOutside = 360.0f;
    float coneOutsideVolume = 1.0f;
    AUDIOKIT_VECTOR coneOrientation{0, 0, 1};
    float spread = 0.0f;
    float panLevel = 1.0f;
    float dopplerLevel = 1.0f;
    AUDIOKIT_REVERB_CHANNELPROPERTIES reverb{0, 0, 0, nullptr};
    // Worked out from the 3D settings and the listener.
    float gain3D = 1.0f;
    float pan3D = 0.0f;
    float doppler = 1.0f;
};

// Frames a stream voice reads from its ring, with what linear interpolation needs between calls.
struct StreamCursor
{
    float current[kAudioMaxSourceChannels] = {};
    float next[kAudioMaxSourceChannels] = {};
    bool primed = false;
    double fraction = 0.0;
};

struct ChannelSlot
{
    uint32_t generation = 0;
    bool inUse = false;
    // Taken by the mixer from the first update after the channel was made.
    bool committed = false;
    SoundImpl* sound = nullptr;
    DSPImpl* generator = nullptr;
    void* userData = nullptr;
    uint64_t order = 0;
    ChannelSettings api;
    ChannelSettings mix;
    bool hasPendingPosition = false;
    uint64_t pendingPosition = 0;
    // The mixer's side.
    double position = 0.0;
    uint64_t streamFrames = 0;
    bool started = false;
    bool ended = false;
    StreamCursor cursor;
    std::vector<DSPImpl*> dsps;
};

struct StreamImpl
{
    explicit StreamImpl() : ring(AUDIOKIT_MEMORY_STREAM_DECODE), bytes(AUDIOKIT_MEMORY_STREAM_FILE) {}

    // Complete data (memory or a file read whole) or a file opened through the callbacks.
    KitArray<float> ring;
    KitArray<uint8_t> bytes;
    size_t byteCount = 0;
    std::unique_ptr<AudioDecoder> decoder;
    ProgressiveAudioDecoder* progressive = nullptr;
    AUDIOKIT_FILE_CLOSECALLBACK userClose = nullptr;
    AUDIOKIT_FILE_READCALLBACK userRead = nullptr;
    AUDIOKIT_FILE_SEEKCALLBACK userSeek = nullptr;
    void* userHandle = nullptr;
    void* userData = nullptr;
    unsigned int fileSize = 0;
    unsigned int filePosition = 0;
    unsigned int readChunk = 16384;
    bool sourceEnded = false;

    int channels = 0;
    std::mutex ringLock;
    size_t ringFrames = 0;
    size_t ringHead = 0;
    size_t ringCount = 0;
    uint32_t serial = 0;
    bool needsRewind = false;
    // Frames the next fill drops first (a position set on the channel).
    uint64_t skipFrames = 0;
    // Not played yet: its decoder still stands at its first frame.
    bool fresh = true;
    bool decoderEnded = false;
    // The source had no bytes for the decoder at the last fill.
    bool starving = false;
    std::atomic<bool> loop{false};
    std::atomic<bool> filling{false};
    std::condition_variable fillDone;
    // The channel that plays the stream; a stream plays on one channel at a time.
    int owner = -1;
};

struct SoundImpl : Sound
{
    SoundImpl() : pcm(AUDIOKIT_MEMORY_SAMPLEDATA) {}
    SystemImpl* system = nullptr;
    uint32_t mode = 0;
    AudioStreamInfo info;
    float defaultFrequency = 0.0f;
    float defaultVolume = 1.0f;
    float defaultPan = 0.0f;
    int defaultPriority = 128;
    uint64_t frames = 0;
    bool lengthKnown = false;
    // Decoded frames; a sample the no-sound output never plays is not decoded.
    KitArray<float> pcm;
    bool decoded = false;
    std::unique_ptr<StreamImpl> stream;
    void* userData = nullptr;
};

struct GroupImpl : ChannelGroup
{
    SystemImpl* system = nullptr;
    std::string name;
    GroupImpl* parent = nullptr;
    std::vector<GroupImpl*> children;
    float volume = 1.0f;
    bool mute = false;
    bool paused = false;
    std::vector<DSPImpl*> dsps;
    // Worked out by the mixer for each block.
    int depth = 0;
    bool buffered = false;
    bool effectivePaused = false;
    float effectiveGain = 1.0f;
    GroupImpl* target = nullptr;
    std::vector<float> buffer;
};

struct DSPImpl : DSP
{
    DSPImpl();
    ~DSPImpl();
    SystemImpl* system = nullptr;
    // A built-in effect's (its read callback runs it); null for a DSP of a description.
    std::unique_ptr<AudioEffect> effect;
    AUDIOKIT_DSP_DESCRIPTION description;
    AUDIOKIT_DSP_STATE state{nullptr, nullptr};
    bool active = true;
    bool bypass = false;
    void* userData = nullptr;
    // The chain that holds it: a group's, or a channel's (by slot index); neither when free.
    GroupImpl* group = nullptr;
    int channel = -1;
};

struct ReverbImpl : Reverb
{
    SystemImpl* system = nullptr;
    bool active = true;
    AUDIOKIT_VECTOR position{0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 10.0f;
    AUDIOKIT_REVERB_PROPERTIES properties;
};

class AudioOutput;

struct OfflineSinkImpl : OfflineSink
{
    SystemImpl* system = nullptr;
    std::vector<float> samples;
};

struct SystemImpl : System
{
    SystemImpl();
    ~SystemImpl();

    std::recursive_mutex lock;
    bool initialized = false;
    int outputType = AUDIOKIT_OUTPUTTYPE_NOSOUND;
    std::unique_ptr<AudioOutput> output;
    int driver = 0;
    int speakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
    int requestedRate = 0;
    int sampleRate = 48000;
    int outputChannels = 2;
    unsigned int blockFrames = 1024;
    int blocks = 4;
    unsigned int streamBufferSize = 16384;
    uint64_t clock = 0;
    std::vector<ChannelSlot> channels;
    uint64_t nextOrder = 1;
    GroupImpl* master = nullptr;
    std::vector<GroupImpl*> groups;
    std::vector<SoundImpl*> sounds;
    std::vector<DSPImpl*> dsps;
    std::vector<ReverbImpl*> reverbs;
    // The zones' reverb as the last update blended it for the listener; the mixer runs it over what 3D channels
    // send while the weight is above 0 (made with the first zone).
    std::unique_ptr<ReverbProcessor> zoneReverb;
    AUDIOKIT_REVERB_PROPERTIES zoneMix;
    float zoneWeight = 0.0f;
    uint32_t initFlags = 0;
    unsigned char extraDriverData[8] = {};
    AUDIOKIT_VECTOR listenerPosition{0, 0, 0};
    AUDIOKIT_VECTOR listenerVelocity{0, 0, 0};
    AUDIOKIT_VECTOR listenerForward{0, 0, 1};
    AUDIOKIT_VECTOR listenerUp{0, 1, 0};
    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f;
    float rolloffScale = 1.0f;
    AUDIOKIT_SYSTEM_CALLBACK systemCallback = nullptr;
    AUDIOKIT_3D_ROLLOFFCALLBACK rolloffCallback = nullptr;
    void* userData = nullptr;
    double (*clockSource)(void*) = nullptr;
    void* clockSourceData = nullptr;
    bool clockStarted = false;
    double clockStart = 0.0;
    uint64_t silentFramesPlayed = 0;
    bool mixerSuspended = false;
    double suspendedAt = 0.0;
    int lastDeviceCount = -1;
    double lastDeviceCheck = 0.0;
    std::unique_ptr<OfflineSinkImpl> sink;

    std::thread mixerThread;
    std::thread streamThread;
    std::atomic<bool> stopThreads{false};
    std::mutex threadWait;
    std::condition_variable threadWake;

    // Scratch of the mixer (frames of one block).
    std::vector<float> mixBuffer;
    std::vector<float> voiceBuffer;
    std::vector<float> dspBuffer;
    std::vector<float> streamScratch;
    std::vector<float> reverbSend;

    bool IsSilent() const { return outputType == AUDIOKIT_OUTPUTTYPE_NOSOUND; }
    void PlaySilentToNow();
    ChannelSlot* Resolve(const Channel& channel);
    Channel HandleOf(int index);
    void FreeSlot(int index);
    void StopAllChannels();
    void Update3D(int index);
    void Commit();
    void ResolveOutput();
    bool IsLive(const GroupImpl* group) const;
    bool IsLive(const SoundImpl* sound) const;
    bool IsLive(const DSPImpl* dsp) const;
    void RemoveDSPFromChain(DSPImpl& dsp);
    void ReleaseSound(SoundImpl* sound);
    void ReleaseGroup(GroupImpl* group);
    void ReleaseDSP(DSPImpl* dsp);
    void ReleaseReverb(ReverbImpl* reverb);
    bool IsLive(const ReverbImpl* reverb) const;
    // Blends the active zones by the listener's distance from each.
    void UpdateZoneReverb();
    void StartThreads();
    void StopThreads();
    double ClockNow();
};

struct SystemAccess
{
    static Channel Make(System* system, uint32_t index, uint32_t generation)
    {
        return Channel(system, index, generation);
    }
    static SystemImpl* Of(const Channel& channel) { return static_cast<SystemImpl*>(channel.m_System); }
    static uint32_t Index(const Channel& channel) { return channel.m_Index; }
    static uint32_t Generation(const Channel& channel) { return channel.m_Generation; }
};

// Reads (and, unless the no-sound output will never play it, decodes) a sound; the lock is not held.
AUDIOKIT_RESULT LoadSound(SystemImpl& system, const char* nameOrData, uint32_t mode, AUDIOKIT_CREATESOUNDEXINFO* exinfo,
                          SoundImpl*& sound);

// Mixes frames (at most one block) of every committed channel into out (outputChannels interleaved), or only
// moves the channels on when out is null; the DSP clock moves on by frames.
void MixFrames(SystemImpl& system, float* out, unsigned int frames);
// Decodes ahead into the ring of every stream that has room (streams with a channel only).
void FillStreams(SystemImpl& system);
// One stream; called without the system lock held by the stream thread, with it by synchronous outputs.
void FillStream(StreamImpl& stream);
// Forgets what the ring holds and has the next fill start the stream from its first frame.
void RestartStream(StreamImpl& stream);
// Takes up to frames decoded frames out of the ring; false when none is there.
size_t PopStreamFrames(StreamImpl& stream, float* out, size_t frames);
bool StreamFinished(StreamImpl& stream);
void CloseStream(StreamImpl& stream);

} // namespace AudioKit
