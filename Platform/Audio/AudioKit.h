#pragma once

#include <cstddef>
#include <cstdint>

// The audio kit: a software mixer with channels, channel groups, DSP chains, sounds decoded from memory or read
// through file callbacks, a 64-bit DSP clock and 3D positioning. Every call returns a result (0 is success).
// Settings take effect at the next System::update, so that what a frame sets up starts together; the mixer then
// plays it on its own thread (real-time outputs), on the update itself (the no-sound output) or when the offline
// sink is asked to render (tests).

enum AUDIOKIT_RESULT : int
{
    AUDIOKIT_OK = 0,
    AUDIOKIT_ERR_UNINITIALIZED = 1,
    AUDIOKIT_ERR_INITIALIZED = 2,
    AUDIOKIT_ERR_MEMORY = 3,
    AUDIOKIT_ERR_OUTPUT_INIT = 4,
    AUDIOKIT_ERR_OUTPUT_FORMAT = 5,
    AUDIOKIT_ERR_CHANNEL_ALLOC = 6,
    AUDIOKIT_ERR_DSP_CONNECTION = 7,
    AUDIOKIT_ERR_INTERNAL = 8,
    AUDIOKIT_ERR_UNSUPPORTED = 9,
    AUDIOKIT_ERR_FILE_NOTFOUND = 10,
    AUDIOKIT_ERR_FILE_BAD = 11,
    AUDIOKIT_ERR_TOO_LONG = 12,
    AUDIOKIT_ERR_FILE_COULDNOTSEEK = 20,
    AUDIOKIT_ERR_FILE_EOF = 22,
    AUDIOKIT_ERR_FORMAT = 25,
    AUDIOKIT_ERR_INVALID_HANDLE = 36,
    AUDIOKIT_ERR_INVALID_PARAM = 37,
    AUDIOKIT_ERR_NOTREADY = 54,
};

// The text of a result; "Unknown error." for a code the kit does not have.
const char* AudioKit_ErrorString(int result);

// Mode bits of sounds and channels.
enum : uint32_t
{
    AUDIOKIT_LOOP_OFF = 0x1,
    AUDIOKIT_LOOP_NORMAL = 0x2,
    AUDIOKIT_2D = 0x8,
    AUDIOKIT_3D = 0x10,
    AUDIOKIT_SOFTWARE = 0x40,
    AUDIOKIT_CREATESTREAM = 0x80,
    AUDIOKIT_CREATESAMPLE = 0x100,
    AUDIOKIT_CREATECOMPRESSEDSAMPLE = 0x200,
    AUDIOKIT_OPENUSER = 0x400,
    AUDIOKIT_OPENMEMORY = 0x800,
    AUDIOKIT_OPENRAW = 0x1000,
    AUDIOKIT_ACCURATETIME = 0x4000,
    AUDIOKIT_MPEGSEARCH = 0x8000,
    AUDIOKIT_UNICODE = 0x1000000,
    AUDIOKIT_IGNORETAGS = 0x2000000,
    AUDIOKIT_3D_CUSTOMROLLOFF = 0x4000000,
    AUDIOKIT_OPENMEMORY_POINT = 0x10000000,
};

enum AUDIOKIT_TIMEUNIT : uint32_t
{
    AUDIOKIT_TIMEUNIT_MS = 1,
    AUDIOKIT_TIMEUNIT_PCM = 2,
    AUDIOKIT_TIMEUNIT_PCMBYTES = 4,
    AUDIOKIT_TIMEUNIT_RAWBYTES = 8,
};

// Container and codec types (the engine's AudioType values are these codes).
enum AUDIOKIT_SOUND_TYPE : int
{
    AUDIOKIT_SOUND_TYPE_UNKNOWN = 0,
    AUDIOKIT_SOUND_TYPE_AAC = 1,
    AUDIOKIT_SOUND_TYPE_AIFF = 2,
    AUDIOKIT_SOUND_TYPE_IT = 10,
    AUDIOKIT_SOUND_TYPE_MOD = 12,
    AUDIOKIT_SOUND_TYPE_MPEG = 13,
    AUDIOKIT_SOUND_TYPE_OGGVORBIS = 14,
    AUDIOKIT_SOUND_TYPE_RAW = 16,
    AUDIOKIT_SOUND_TYPE_S3M = 17,
    AUDIOKIT_SOUND_TYPE_WAV = 20,
    AUDIOKIT_SOUND_TYPE_XM = 21,
    AUDIOKIT_SOUND_TYPE_XMA = 22,
    AUDIOKIT_SOUND_TYPE_VAG = 23,
    AUDIOKIT_SOUND_TYPE_AUDIOQUEUE = 24,
};

enum AUDIOKIT_SOUND_FORMAT : int
{
    AUDIOKIT_SOUND_FORMAT_NONE = 0,
    AUDIOKIT_SOUND_FORMAT_PCM8 = 1,
    AUDIOKIT_SOUND_FORMAT_PCM16 = 2,
    AUDIOKIT_SOUND_FORMAT_PCM24 = 3,
    AUDIOKIT_SOUND_FORMAT_PCM32 = 4,
    AUDIOKIT_SOUND_FORMAT_PCMFLOAT = 5,
};

enum AUDIOKIT_OUTPUTTYPE : int
{
    // The host's choice (AudioKit_SetDefaultOutput): the device output in a window, none headless.
    AUDIOKIT_OUTPUTTYPE_AUTODETECT = 0,
    AUDIOKIT_OUTPUTTYPE_NOSOUND = 2,
    // Mixed only when the offline sink is asked to render, into memory (and a WAV file on request).
    AUDIOKIT_OUTPUTTYPE_OFFLINE = 3,
    // The sound device, through SDL2 opened on first use.
    AUDIOKIT_OUTPUTTYPE_DEVICE = 4,
};

enum AUDIOKIT_SPEAKERMODE : int
{
    AUDIOKIT_SPEAKERMODE_RAW = 0,
    AUDIOKIT_SPEAKERMODE_MONO = 1,
    AUDIOKIT_SPEAKERMODE_STEREO = 2,
    AUDIOKIT_SPEAKERMODE_QUAD = 3,
    AUDIOKIT_SPEAKERMODE_SURROUND = 4,
    AUDIOKIT_SPEAKERMODE_5POINT1 = 5,
    AUDIOKIT_SPEAKERMODE_7POINT1 = 6,
    AUDIOKIT_SPEAKERMODE_PROLOGIC = 7,
};
// Output channels of a speaker mode (raw and prologic mix in stereo).
int AudioKit_SpeakerModeChannels(int speakerMode);

enum AUDIOKIT_DELAYTYPE : int
{
    AUDIOKIT_DELAYTYPE_END_MS = 0,
    // The DSP clock tick at which a channel starts.
    AUDIOKIT_DELAYTYPE_DSPCLOCK_START = 1,
};

enum AUDIOKIT_INITFLAGS : uint32_t
{
    AUDIOKIT_INIT_NORMAL = 0,
    AUDIOKIT_INIT_ENABLE_PROFILE = 0x20,
};

enum AUDIOKIT_SYSTEM_CALLBACKTYPE : int
{
    AUDIOKIT_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0,
};

// Kinds of kit memory, passed to the memory callbacks.
enum AUDIOKIT_MEMORY_TYPE : uint32_t
{
    AUDIOKIT_MEMORY_STREAM_FILE = 1,
    AUDIOKIT_MEMORY_STREAM_DECODE = 2,
    AUDIOKIT_MEMORY_PERSISTENT = 3,
    AUDIOKIT_MEMORY_SAMPLEDATA = 4,
    AUDIOKIT_MEMORY_DSPBUFFER = 8,
    AUDIOKIT_MEMORY_ALL = 0xFFFFFFFF,
};

struct AUDIOKIT_VECTOR
{
    float x, y, z;
};

// The character of a reverb, as the kit's reverb presets give it: levels in millibels (0 is full, -10000
// silence), times in seconds, references in Hz, diffusion and density in percent. The kit's reverb does not
// modulate, so ModulationTime and ModulationDepth are kept but not heard; Instance, Environment, EnvDiffusion
// and Flags are carried for callers.
struct AUDIOKIT_REVERB_PROPERTIES
{
    int Instance;
    int Environment;
    float EnvDiffusion;
    int Room;
    int RoomHF;
    int RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int Reflections;
    float ReflectionsDelay;
    int Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    unsigned int Flags;
};
static_assert(sizeof(AUDIOKIT_REVERB_PROPERTIES) == 80, "20 four-byte fields");

// A channel's send to the reverb zones: room is the send level in millibels (-10000 sends nothing).
struct AUDIOKIT_REVERB_CHANNELPROPERTIES
{
    int direct;
    int room;
    uint32_t flags;
    void* connectionPoint;
};

// The built-in effects of System::createDSPByType, and their parameters (DSP::setParameter clamps a value into
// the parameter's range).
enum AUDIOKIT_DSP_TYPE : int
{
    AUDIOKIT_DSP_TYPE_UNKNOWN = 0,
    // Resonant low pass: a second-order filter whose resonance 1 is flat up to the cutoff (3 dB down there).
    AUDIOKIT_DSP_TYPE_LOWPASS = 3,
    AUDIOKIT_DSP_TYPE_HIGHPASS = 5,
    AUDIOKIT_DSP_TYPE_ECHO = 6,
    AUDIOKIT_DSP_TYPE_DISTORTION = 8,
    AUDIOKIT_DSP_TYPE_CHORUS = 12,
    AUDIOKIT_DSP_TYPE_SFXREVERB = 17,
};

enum AUDIOKIT_DSP_LOWPASS : int
{
    AUDIOKIT_DSP_LOWPASS_CUTOFF = 0,    // Hz, 10 to 22000, default 5000
    AUDIOKIT_DSP_LOWPASS_RESONANCE = 1, // 1 to 10, default 1
};
enum AUDIOKIT_DSP_HIGHPASS : int
{
    AUDIOKIT_DSP_HIGHPASS_CUTOFF = 0,    // Hz, 10 to 22000, default 5000
    AUDIOKIT_DSP_HIGHPASS_RESONANCE = 1, // 1 to 10, default 1
};
enum AUDIOKIT_DSP_ECHO : int
{
    AUDIOKIT_DSP_ECHO_DELAY = 0,       // milliseconds, 10 to 5000, default 500
    AUDIOKIT_DSP_ECHO_DECAYRATIO = 1,  // each repeat's level against the one before, 0 to 1, default 0.5
    AUDIOKIT_DSP_ECHO_MAXCHANNELS = 2, // 0 to 16, default 0 (all); this kit echoes every channel whatever it holds
    AUDIOKIT_DSP_ECHO_DRYMIX = 3,      // 0 to 1, default 1
    AUDIOKIT_DSP_ECHO_WETMIX = 4,      // 0 to 1, default 1
};
enum AUDIOKIT_DSP_DISTORTION : int
{
    AUDIOKIT_DSP_DISTORTION_LEVEL = 0, // 0 (clean) to 1, default 0.5
};
enum AUDIOKIT_DSP_CHORUS : int
{
    AUDIOKIT_DSP_CHORUS_DRYMIX = 0,  // 0 to 1, default 0.5
    AUDIOKIT_DSP_CHORUS_WETMIX1 = 1, // the three voices, 0 to 1, default 0.5
    AUDIOKIT_DSP_CHORUS_WETMIX2 = 2,
    AUDIOKIT_DSP_CHORUS_WETMIX3 = 3,
    AUDIOKIT_DSP_CHORUS_DELAY = 4,    // milliseconds, 0.1 to 100, default 40
    AUDIOKIT_DSP_CHORUS_RATE = 5,     // Hz, 0 to 20, default 0.8
    AUDIOKIT_DSP_CHORUS_DEPTH = 6,    // 0 to 1, default 0.03
    AUDIOKIT_DSP_CHORUS_FEEDBACK = 7, // 0 to 1, default 0
};
// The SFX reverb: a reverb of the AUDIOKIT_REVERB_PROPERTIES fields, with its input passed through at the dry
// level.
enum AUDIOKIT_DSP_SFXREVERB : int
{
    AUDIOKIT_DSP_SFXREVERB_DRYLEVEL = 0,         // mB, -10000 to 0, default 0
    AUDIOKIT_DSP_SFXREVERB_ROOM = 1,             // mB, -10000 to 0, default -10000
    AUDIOKIT_DSP_SFXREVERB_ROOMHF = 2,           // mB, -10000 to 0, default 0
    AUDIOKIT_DSP_SFXREVERB_DECAYTIME = 3,        // s, 0.1 to 20, default 1
    AUDIOKIT_DSP_SFXREVERB_DECAYHFRATIO = 4,     // 0.1 to 2, default 0.5
    AUDIOKIT_DSP_SFXREVERB_REFLECTIONSLEVEL = 5, // mB, -10000 to 1000, default -10000
    AUDIOKIT_DSP_SFXREVERB_REFLECTIONSDELAY = 6, // s, 0 to 0.3, default 0.02
    AUDIOKIT_DSP_SFXREVERB_REVERBLEVEL = 7,      // mB, -10000 to 2000, default 0
    AUDIOKIT_DSP_SFXREVERB_REVERBDELAY = 8,      // s, 0 to 0.1, default 0.04
    AUDIOKIT_DSP_SFXREVERB_DIFFUSION = 9,        // %, 0 to 100, default 100
    AUDIOKIT_DSP_SFXREVERB_DENSITY = 10,         // %, 0 to 100, default 100
    AUDIOKIT_DSP_SFXREVERB_HFREFERENCE = 11,     // Hz, 20 to 20000, default 5000
    AUDIOKIT_DSP_SFXREVERB_ROOMLF = 12,          // mB, -10000 to 0, default 0
    AUDIOKIT_DSP_SFXREVERB_LFREFERENCE = 13,     // Hz, 20 to 10000, default 250
};

namespace AudioKit
{
class System;
class Sound;
class ChannelGroup;
class DSP;
class Channel;
class Reverb;
} // namespace AudioKit

// Memory: all of the kit's large buffers (sample data, stream buffers, DSP buffers) go through these.
using AUDIOKIT_MEMORY_ALLOCCALLBACK = void* (*)(unsigned int size, unsigned int type, const char* source);
using AUDIOKIT_MEMORY_REALLOCCALLBACK = void* (*)(void* ptr, unsigned int size, unsigned int type, const char* source);
using AUDIOKIT_MEMORY_FREECALLBACK = void (*)(void* ptr, unsigned int type, const char* source);
// No pool is supported (pool must be null); types says which kinds go through the callbacks, the rest use the C
// heap. Null callbacks restore the C heap.
AUDIOKIT_RESULT AudioKit_Memory_Initialize(void* pool, int poolLength, AUDIOKIT_MEMORY_ALLOCCALLBACK alloc,
                                          AUDIOKIT_MEMORY_REALLOCCALLBACK realloc, AUDIOKIT_MEMORY_FREECALLBACK free,
                                          uint32_t types);
// Diagnostics level of the kit; it logs nothing at any level.
AUDIOKIT_RESULT AudioKit_Debug_SetLevel(int level);
int AudioKit_Debug_GetLevel();

// The output that AUDIOKIT_OUTPUTTYPE_AUTODETECT stands for in systems created afterwards: the shell chooses the
// device output in a window; headless hosts keep the default, no sound; tests choose the offline sink.
void AudioKit_SetDefaultOutput(AUDIOKIT_OUTPUTTYPE type);
AUDIOKIT_OUTPUTTYPE AudioKit_GetDefaultOutput();
// What the offline sink reports as its one driver: its rate and speaker mode.
struct AudioKitOfflineDevice
{
    int sampleRate = 48000;
    int speakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
};
void AudioKit_SetOfflineDevice(const AudioKitOfflineDevice& device);

using AUDIOKIT_SYSTEM_CALLBACK = AUDIOKIT_RESULT (*)(AudioKit::System* system, int type, void* data1, void* data2);
// The gain of a 3D channel at a distance, asked for instead of the kit's own rolloff (AUDIOKIT_3D_CUSTOMROLLOFF).
using AUDIOKIT_3D_ROLLOFFCALLBACK = float (*)(AudioKit::Channel* channel, float distance);

// File callbacks of sounds opened through the user (AUDIOKIT_OPENUSER or creation-record callbacks).
using AUDIOKIT_FILE_OPENCALLBACK = AUDIOKIT_RESULT (*)(const char* name, int unicode, unsigned int* fileSize,
                                                       void** handle, void** userData);
using AUDIOKIT_FILE_CLOSECALLBACK = AUDIOKIT_RESULT (*)(void* handle, void* userData);
using AUDIOKIT_FILE_READCALLBACK = AUDIOKIT_RESULT (*)(void* handle, void* buffer, unsigned int sizeBytes,
                                                       unsigned int* bytesRead, void* userData);
using AUDIOKIT_FILE_SEEKCALLBACK = AUDIOKIT_RESULT (*)(void* handle, unsigned int position, void* userData);

struct AUDIOKIT_CREATESOUNDEXINFO
{
    int cbsize = sizeof(AUDIOKIT_CREATESOUNDEXINFO);
    // Bytes of the data (open memory) or of the file to read; 0 reads to its end.
    unsigned int length = 0;
    unsigned int fileoffset = 0;
    int numchannels = 0;
    int defaultfrequency = 0;
    int format = 0;
    unsigned int decodebuffersize = 0;
    int suggestedsoundtype = 0;
    AUDIOKIT_FILE_OPENCALLBACK useropen = nullptr;
    AUDIOKIT_FILE_CLOSECALLBACK userclose = nullptr;
    AUDIOKIT_FILE_READCALLBACK userread = nullptr;
    AUDIOKIT_FILE_SEEKCALLBACK userseek = nullptr;
    void* userdata = nullptr;
    // 0 hardware first, 1 software only; this kit decodes in software either way.
    int audioqueuepolicy = 0;
};

// A DSP: a processing unit in a channel's or group's chain, or a generator that System::playDSP plays.
struct AUDIOKIT_DSP_STATE
{
    AudioKit::DSP* instance;
    void* plugindata;
};
// Processes (or, for a played DSP, generates) length frames; in is null for a generator.
using AUDIOKIT_DSP_READCALLBACK = AUDIOKIT_RESULT (*)(AUDIOKIT_DSP_STATE* state, float* in, float* out,
                                                     unsigned int length, int inChannels, int outChannels);
struct AUDIOKIT_DSP_DESCRIPTION
{
    char name[32] = {};
    int channels = 0;
    AUDIOKIT_DSP_READCALLBACK read = nullptr;
    void* userdata = nullptr;
};

namespace AudioKit
{

AUDIOKIT_RESULT System_Create(System** system);

// One playing voice, as a handle: it goes stale (AUDIOKIT_ERR_INVALID_HANDLE) once its sound ended and the next
// update forgot it, or it was stopped or taken for another sound.
class Channel
{
public:
    Channel() = default;
    bool IsNull() const { return m_System == nullptr; }
    bool operator==(const Channel& other) const = default;

    AUDIOKIT_RESULT stop();
    AUDIOKIT_RESULT setPaused(bool paused);
    AUDIOKIT_RESULT getPaused(bool* paused);
    AUDIOKIT_RESULT isPlaying(bool* playing);
    AUDIOKIT_RESULT setVolume(float volume);
    AUDIOKIT_RESULT getVolume(float* volume);
    // Hz; negative plays backwards (a sample that has not started yet then starts from its end).
    AUDIOKIT_RESULT setFrequency(float frequency);
    AUDIOKIT_RESULT getFrequency(float* frequency);
    AUDIOKIT_RESULT setPan(float pan);
    AUDIOKIT_RESULT setMute(bool mute);
    AUDIOKIT_RESULT setPriority(int priority);
    AUDIOKIT_RESULT setPosition(unsigned int position, unsigned int timeUnit);
    AUDIOKIT_RESULT getPosition(unsigned int* position, unsigned int timeUnit);
    AUDIOKIT_RESULT setDelay(int delayType, unsigned int delayHi, unsigned int delayLo);
    AUDIOKIT_RESULT getDelay(int delayType, unsigned int* delayHi, unsigned int* delayLo);
    AUDIOKIT_RESULT setMode(uint32_t mode);
    AUDIOKIT_RESULT getMode(uint32_t* mode);
    AUDIOKIT_RESULT setChannelGroup(ChannelGroup* group);
    AUDIOKIT_RESULT getChannelGroup(ChannelGroup** group);
    AUDIOKIT_RESULT getCurrentSound(Sound** sound);
    AUDIOKIT_RESULT setUserData(void* data);
    AUDIOKIT_RESULT getUserData(void** data);
    AUDIOKIT_RESULT setReverbProperties(const AUDIOKIT_REVERB_CHANNELPROPERTIES* properties);
    AUDIOKIT_RESULT set3DAttributes(const AUDIOKIT_VECTOR* position, const AUDIOKIT_VECTOR* velocity);
    AUDIOKIT_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    AUDIOKIT_RESULT set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    AUDIOKIT_RESULT set3DConeOrientation(const AUDIOKIT_VECTOR* orientation);
    // Degrees, 0 (a point) to 360 (all around).
    AUDIOKIT_RESULT set3DSpread(float angle);
    // 0 plays the channel as 2D, 1 fully positioned.
    AUDIOKIT_RESULT set3DPanLevel(float level);
    AUDIOKIT_RESULT set3DDopplerLevel(float level);
    AUDIOKIT_RESULT addDSP(DSP* dsp);

private:
    friend class System;
    friend struct SystemAccess;
    Channel(System* system, uint32_t index, uint32_t generation)
        : m_System(system), m_Index(index), m_Generation(generation)
    {
    }
    System* m_System = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};

class Sound
{
public:
    AUDIOKIT_RESULT release();
    AUDIOKIT_RESULT getLength(unsigned int* length, unsigned int timeUnit);
    AUDIOKIT_RESULT getFormat(int* type, int* format, int* channels, int* bits);
    AUDIOKIT_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority);
    AUDIOKIT_RESULT setDefaults(float frequency, float volume, float pan, int priority);
    AUDIOKIT_RESULT getMode(uint32_t* mode);
    AUDIOKIT_RESULT setMode(uint32_t mode);
    AUDIOKIT_RESULT setUserData(void* data);
    AUDIOKIT_RESULT getUserData(void** data);

protected:
    Sound() = default;
    ~Sound() = default;
};

class ChannelGroup
{
public:
    AUDIOKIT_RESULT release();
    // Makes the group a child of this one (a group that has a parent moves).
    AUDIOKIT_RESULT addGroup(ChannelGroup* group);
    // At the head of the group's chain (a DSP in another chain leaves it first).
    AUDIOKIT_RESULT addDSP(DSP* dsp);
    AUDIOKIT_RESULT setVolume(float volume);
    AUDIOKIT_RESULT getVolume(float* volume);
    AUDIOKIT_RESULT setMute(bool mute);
    AUDIOKIT_RESULT setPaused(bool paused);
    AUDIOKIT_RESULT getName(char* name, int length);
    AUDIOKIT_RESULT getParentGroup(ChannelGroup** group);

protected:
    ChannelGroup() = default;
    ~ChannelGroup() = default;
};

class DSP
{
public:
    AUDIOKIT_RESULT release();
    // Out of whatever chain holds it.
    AUDIOKIT_RESULT remove();
    // An inactive DSP in a chain passes its input through; a bypassed one too.
    AUDIOKIT_RESULT setActive(bool active);
    AUDIOKIT_RESULT getActive(bool* active);
    AUDIOKIT_RESULT setBypass(bool bypass);
    AUDIOKIT_RESULT getBypass(bool* bypass);
    AUDIOKIT_RESULT setUserData(void* data);
    AUDIOKIT_RESULT getUserData(void** data);
    // The parameters of a built-in effect (a DSP of System::createDSP has none).
    AUDIOKIT_RESULT setParameter(int index, float value);
    AUDIOKIT_RESULT getParameter(int index, float* value);
    AUDIOKIT_RESULT getNumParameters(int* count);
    // Its AUDIOKIT_DSP_TYPE; AUDIOKIT_DSP_TYPE_UNKNOWN for one of System::createDSP.
    AUDIOKIT_RESULT getType(int* type);

protected:
    DSP() = default;
    ~DSP() = default;
};

// A 3D reverb zone: around its position it reverberates what 3D channels send, fully within the minimum
// distance of the listener and fading out to nothing at the maximum. The zones the listener is in are blended by
// their weights; the update applies what was set.
class Reverb
{
public:
    AUDIOKIT_RESULT release();
    AUDIOKIT_RESULT setActive(bool active);
    AUDIOKIT_RESULT getActive(bool* active);
    AUDIOKIT_RESULT set3DAttributes(const AUDIOKIT_VECTOR* position, float minDistance, float maxDistance);
    AUDIOKIT_RESULT get3DAttributes(AUDIOKIT_VECTOR* position, float* minDistance, float* maxDistance);
    AUDIOKIT_RESULT setProperties(const AUDIOKIT_REVERB_PROPERTIES* properties);
    AUDIOKIT_RESULT getProperties(AUDIOKIT_REVERB_PROPERTIES* properties);

protected:
    Reverb() = default;
    ~Reverb() = default;
};

// The offline output's sink: Render mixes the given number of frames into memory.
class OfflineSink
{
public:
    AUDIOKIT_RESULT Render(uint32_t frames);
    // Interleaved float samples of everything rendered since the last Clear.
    const float* GetSamples() const;
    size_t GetFrameCount() const;
    int GetChannelCount() const;
    int GetSampleRate() const;
    void Clear();
    // 32-bit float WAV of what was rendered; false when the file cannot be written.
    bool WriteWav(const char* path) const;

protected:
    OfflineSink() = default;
    ~OfflineSink() = default;
};

class System
{
public:
    AUDIOKIT_RESULT release();
    AUDIOKIT_RESULT setOutput(int outputType);
    AUDIOKIT_RESULT getOutput(int* outputType);
    AUDIOKIT_RESULT getNumDrivers(int* drivers);
    AUDIOKIT_RESULT getDriver(int* driver);
    AUDIOKIT_RESULT setDriver(int driver);
    // caps: capability bits (0 here); the speaker mode the driver plays.
    AUDIOKIT_RESULT getDriverCaps(int driver, unsigned int* caps, int* minFrequency, int* maxFrequency,
                                  int* speakerMode);
    AUDIOKIT_RESULT setSpeakerMode(int speakerMode);
    AUDIOKIT_RESULT getSpeakerMode(int* speakerMode);
    // Before init: the mixer block length in frames and the number of blocks the device queues.
    AUDIOKIT_RESULT setDSPBufferSize(unsigned int length, int buffers);
    AUDIOKIT_RESULT getDSPBufferSize(unsigned int* length, int* buffers);
    // Before init: the mixing rate (0 keeps the driver's).
    AUDIOKIT_RESULT setSoftwareFormat(int sampleRate);
    // maxInputChannels: the most channels a DSP's read callback is handed (the output's).
    AUDIOKIT_RESULT getSoftwareFormat(int* sampleRate, int* format, int* outputChannels, int* maxInputChannels,
                                      int* resampleMethod, int* bits);
    AUDIOKIT_RESULT init(int maxChannels, uint32_t flags, void* extraDriverData);
    // The flags init was given.
    AUDIOKIT_RESULT getInitFlags(uint32_t* flags);
    // The first 8 bytes of the platform record init was given (zeros without one); this kit reads none of it.
    AUDIOKIT_RESULT getExtraDriverData(unsigned char data[8]);
    AUDIOKIT_RESULT close();
    // Applies what was set since the last update, works out the 3D state and runs the system callback; with the
    // no-sound output it also plays the time the clock source says has passed.
    AUDIOKIT_RESULT update();
    AUDIOKIT_RESULT setStreamBufferSize(unsigned int size, unsigned int sizeType);
    AUDIOKIT_RESULT setCallback(AUDIOKIT_SYSTEM_CALLBACK callback);
    AUDIOKIT_RESULT set3DRolloffCallback(AUDIOKIT_3D_ROLLOFFCALLBACK callback);
    AUDIOKIT_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    AUDIOKIT_RESULT set3DListenerAttributes(int listener, const AUDIOKIT_VECTOR* position,
                                            const AUDIOKIT_VECTOR* velocity, const AUDIOKIT_VECTOR* forward,
                                            const AUDIOKIT_VECTOR* up);
    AUDIOKIT_RESULT get3DListenerAttributes(int listener, AUDIOKIT_VECTOR* position, AUDIOKIT_VECTOR* velocity,
                                            AUDIOKIT_VECTOR* forward, AUDIOKIT_VECTOR* up);
    AUDIOKIT_RESULT getMasterChannelGroup(ChannelGroup** group);
    AUDIOKIT_RESULT createChannelGroup(const char* name, ChannelGroup** group);
    AUDIOKIT_RESULT getDSPClock(unsigned int* hi, unsigned int* lo);
    // nameOrData: a path, the data (AUDIOKIT_OPENMEMORY), or what the open callback receives.
    AUDIOKIT_RESULT createSound(const char* nameOrData, uint32_t mode, AUDIOKIT_CREATESOUNDEXINFO* exinfo,
                                Sound** sound);
    // channelIndex -1 takes a free channel (or the least important one).
    AUDIOKIT_RESULT playSound(int channelIndex, Sound* sound, bool paused, Channel* channel);
    AUDIOKIT_RESULT playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel);
    AUDIOKIT_RESULT createDSP(const AUDIOKIT_DSP_DESCRIPTION* description, DSP** dsp);
    // A built-in effect of an AUDIOKIT_DSP_TYPE, with its default parameters.
    AUDIOKIT_RESULT createDSPByType(int type, DSP** dsp);
    // A 3D reverb zone: active, at the origin with distances 1 and 10, reverberating as the first preset
    // (nothing heard) until told otherwise.
    AUDIOKIT_RESULT createReverb(Reverb** reverb);
    // What the zones make of the listener's place at the last update: the blended reverb and its weight, 0 (no
    // zone reaches the listener) to 1.
    AUDIOKIT_RESULT get3DReverbMix(AUDIOKIT_REVERB_PROPERTIES* properties, float* weight);
    // The no-sound output plays the time this clock tells (seconds); null: the platform's monotonic clock.
    AUDIOKIT_RESULT setClockSource(double (*clock)(void* userData), void* userData);
    // The no-sound output plays none of the time between these two: a pause is not mixed at once when it ends.
    // A device output paces itself block by block and has nothing to hold back.
    AUDIOKIT_RESULT suspendMixer();
    AUDIOKIT_RESULT resumeMixer();
    // The offline output's sink (after init), else AUDIOKIT_ERR_UNSUPPORTED.
    AUDIOKIT_RESULT getOfflineSink(OfflineSink** sink);
    AUDIOKIT_RESULT setUserData(void* data);
    AUDIOKIT_RESULT getUserData(void** data);

protected:
    System() = default;
    ~System() = default;
};

} // namespace AudioKit
