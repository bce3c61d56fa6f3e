#include "Runtime/Audio/AudioManager.h"

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(AudioManager)

namespace
{
constexpr int kMaxChannels = 100;
constexpr unsigned int kStreamBufferSize = 64000;
constexpr int kDSPBufferCount = 4;

const char kInitContext[] = "Audio kit failed to initialize ... ";
const char kSystemCallbackContext[] = "Audio kit failed to setup system callbacks ... ";
const char kChannelCallbackContext[] = "Audio kit failed to setup channel callbacks ... ";
const char kGroupsContext[] = "Audio kit failed to setup channel groups ... ";
const char kDriversContext[] = "Audio kit failed to get number of drivers ... ";
const char kNoSoundContext[] = "Audio kit failed to initialize nosound device ... ";
const char kCapsContext[] = "Audio kit failed to get driver capabilities ... ";
const char kSpeakerModeContext[] = "Audio kit failed to set speaker mode ... ";
const char kDSPBufferContext[] = "Audio kit failed to set DSP Buffer size ... ";

// The kit's memory through the engine's memory manager: its kind picks the label.
MemLabelId LabelForKitMemory(unsigned int type)
{
    switch (type & 0xFFFF)
    {
    case AUDIOKIT_MEMORY_STREAM_FILE:
    case AUDIOKIT_MEMORY_STREAM_DECODE: return kMemAudioKitStream;
    case AUDIOKIT_MEMORY_SAMPLEDATA: return kMemAudioKitSample;
    case AUDIOKIT_MEMORY_DSPBUFFER: return kMemAudioKitExtraDSP;
    default: return kMemAudioKit;
    }
}

void* AudioKitMemoryAlloc(unsigned int size, unsigned int type, const char*)
{
    return LabeledMalloc(size, 16, LabelForKitMemory(type), kAllocateOptionReturnNullIfOutOfMemory);
}

void* AudioKitMemoryRealloc(void* pointer, unsigned int size, unsigned int type, const char*)
{
    return LabeledRealloc(pointer, size, 16, LabelForKitMemory(type), kAllocateOptionReturnNullIfOutOfMemory);
}

void AudioKitMemoryFree(void* pointer, unsigned int type, const char*)
{
    LabeledFree(pointer, LabelForKitMemory(type));
}

// The no-sound output plays by the engine's real-time clock, which headless runs drive virtually: a run's audio
// then moves with its frames and not with the machine's speed.
double EngineRealtimeClock(void*)
{
    return TimeManager::ReadRealtimeClock();
}

uint64_t Join(unsigned int hi, unsigned int lo)
{
    return (uint64_t(hi) << 32) | lo;
}

// The kit's platform record for handheld outputs; this kit reads none of it.
struct AudioKitPlatformRecord
{
    int32_t audioCategory;
    uint8_t forceSpeakerOutput;
    uint8_t mixWithOthers;
    uint8_t padding[2];
};
static_assert(sizeof(AudioKitPlatformRecord) == 8);

// UTF-16 of UTF-8 text; a malformed byte stands for itself.
std::u16string Utf16FromUtf8(const char* text)
{
    std::u16string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; bytes[i] != 0;)
    {
        uint32_t code = bytes[i];
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (extra > 0)
        {
            code &= 0x3Fu >> extra;
            for (int k = 1; k <= extra; ++k)
            {
                if ((bytes[i + size_t(k)] & 0xC0) != 0x80)
                {
                    code = bytes[i];
                    extra = 0;
                    break;
                }
                code = (code << 6) | (bytes[i + size_t(k)] & 0x3F);
            }
        }
        i += size_t(extra) + 1;
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back(char16_t(code));
    }
    return out;
}

// System.Single, also before the common classes are cached (tests, tools).
ScriptingClassPtr AudioFloatClass()
{
    ScriptingClassPtr single = GetCommonScriptingClasses().floatSingle;
    return single ? single : FindScriptingClass(nullptr, "System", "Single");
}

template <class T>
void CollectLoaded(std::vector<T*>& out)
{
    std::vector<Object*> objects;
    Object::CollectObjectsOfClass(T::kClassID, &objects, false);
    out.clear();
    for (Object* object : objects)
        out.push_back(static_cast<T*>(object));
}
} // namespace

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager()
{
    CloseAudioKit();
    if (m_System)
        m_System->release();
    m_System = nullptr;
}

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kSimpleEditorMetaFlag);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioManager)

void AudioManager::SetSettings(float volume, float rolloffScale, float dopplerFactor, int speakerMode,
                               int dspBufferSize, bool disableAudio)
{
    m_Volume = volume;
    m_RolloffScale = rolloffScale;
    m_DopplerFactor = dopplerFactor;
    m_DefaultSpeakerMode = speakerMode;
    m_DSPBufferSize = dspBufferSize;
    m_DisableAudio = disableAudio;
}

void AudioManager::SetLastError(AUDIOKIT_RESULT result)
{
    m_LastAudioKitResult = result;
    m_LastErrorString = AudioKit_ErrorString(result);
}

bool AudioManager::CheckAudioKitError(AUDIOKIT_RESULT result, const char* context)
{
    if (result == AUDIOKIT_OK)
        return true;
    SetLastError(result);
    ErrorString(std::string(context) + m_LastErrorString);
    return false;
}

namespace
{
AudioPlayObserver g_AudioPlayObserver = nullptr;
}

void SetAudioPlayObserver(AudioPlayObserver observer)
{
    g_AudioPlayObserver = observer;
}

void NotifyAudioPlayed(const char* clipName)
{
    if (g_AudioPlayObserver)
        g_AudioPlayObserver(clipName);
}

bool LogAudioKitResult(AUDIOKIT_RESULT result)
{
    if (result == AUDIOKIT_OK)
        return true;
    ErrorString(AudioKit_ErrorString(result));
    return false;
}

bool AudioManager::InitOutput()
{
    int drivers = 0;
    if (!CheckAudioKitError(m_System->getNumDrivers(&drivers), kDriversContext))
        return false;
    if (drivers == 0 || m_DisableAudio)
        if (!CheckAudioKitError(m_System->setOutput(AUDIOKIT_OUTPUTTYPE_NOSOUND), kNoSoundContext))
            return false;

    int driver = 0;
    m_System->getDriver(&driver);
    if (!CheckAudioKitError(m_System->getDriverCaps(driver, &m_DriverCaps, nullptr, nullptr, &m_DriverSpeakerMode),
                            kCapsContext))
        return false;

    const int requested = m_DefaultSpeakerMode;
    m_ActiveSpeakerMode =
        requested == AUDIOKIT_SPEAKERMODE_PROLOGIC || m_DriverSpeakerMode >= requested ? requested : m_DriverSpeakerMode;
    if (m_System->setSpeakerMode(m_ActiveSpeakerMode) != AUDIOKIT_OK)
    {
        ErrorString("Audio kit could not set speaker mode to the one specified in the project settings. Falling back "
                    "to stereo.");
        if (!CheckAudioKitError(m_System->setSpeakerMode(AUDIOKIT_SPEAKERMODE_STEREO), kSpeakerModeContext))
            return false;
    }

    const uint32_t flags = HasArgument("audioprofiler") ? AUDIOKIT_INIT_ENABLE_PROFILE : AUDIOKIT_INIT_NORMAL;

    // Recording needs the play-and-record category; taking over the music player needs a solo category.
    const PlayerSettings* player = GetPlayerSettingsPtr();
    const bool record = player && player->prepareIOSForRecording;
    const bool overrideMusic = player && player->overrideIPodMusic;
    AudioKitPlatformRecord platform;
    std::memset(&platform, 0, sizeof platform);
    platform.audioCategory = record ? 4 : overrideMusic ? 2 : 1;
    platform.forceSpeakerOutput = 0;
    platform.mixWithOthers = overrideMusic ? 0 : 1;

    if (m_DSPBufferSize != 0)
        if (!CheckAudioKitError(m_System->setDSPBufferSize(unsigned(m_DSPBufferSize), kDSPBufferCount),
                                kDSPBufferContext))
            return false;
    return CheckAudioKitError(m_System->init(kMaxChannels, flags, &platform), kInitContext);
}

bool AudioManager::InitAudioKit()
{
    const std::string level = GetFirstArgumentValue("audiodebuglevel");
    AudioKit_Debug_SetLevel(level.empty() ? 0 : std::atoi(level.c_str()));

    if (!m_System)
    {
        AudioKit_Memory_Initialize(nullptr, 0, &AudioKitMemoryAlloc, &AudioKitMemoryRealloc, &AudioKitMemoryFree,
                                   AUDIOKIT_MEMORY_ALL);
        if (!CheckAudioKitError(AudioKit::System_Create(&m_System), kInitContext))
        {
            m_System = nullptr;
            return false;
        }
        m_System->setClockSource(&EngineRealtimeClock, nullptr);
    }
    if (!InitOutput())
        return false;
    if (!CheckAudioKitError(m_System->setStreamBufferSize(kStreamBufferSize, AUDIOKIT_TIMEUNIT_RAWBYTES),
                            kInitContext))
        return false;
    if (!CheckAudioKitError(m_System->setCallback(&AudioManager::SystemCallback), kSystemCallbackContext))
        return false;
    if (!CheckAudioKitError(m_System->set3DRolloffCallback(&AudioSourceRolloffCallback), kChannelCallbackContext))
        return false;

    if (!CheckAudioKitError(m_System->getMasterChannelGroup(&m_MasterGroup), kGroupsContext) ||
        !CheckAudioKitError(m_System->createChannelGroup("FX_IgnoreVol", &m_FXIgnoreVolume), kGroupsContext) ||
        !CheckAudioKitError(m_System->createChannelGroup("FX_UseVol", &m_FXUseVolume), kGroupsContext) ||
        !CheckAudioKitError(m_System->createChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVolume), kGroupsContext) ||
        !CheckAudioKitError(m_System->createChannelGroup("NoFX_UseVol", &m_NoFXUseVolume), kGroupsContext) ||
        !CheckAudioKitError(m_MasterGroup->addGroup(m_FXIgnoreVolume), kGroupsContext) ||
        !CheckAudioKitError(m_FXIgnoreVolume->addGroup(m_FXUseVolume), kGroupsContext) ||
        !CheckAudioKitError(m_MasterGroup->addGroup(m_NoFXIgnoreVolume), kGroupsContext) ||
        !CheckAudioKitError(m_NoFXIgnoreVolume->addGroup(m_NoFXUseVolume), kGroupsContext))
        return false;

    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

AUDIOKIT_RESULT AudioManager::SystemCallback(AudioKit::System* system, int type, void*, void*)
{
    if (type != AUDIOKIT_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        return AUDIOKIT_OK;
    int drivers = 0;
    AUDIOKIT_RESULT result = system->getNumDrivers(&drivers);
    if (result != AUDIOKIT_OK)
        return result;
    if (drivers == 0)
        return AUDIOKIT_OK;
    result = system->setDriver(0);
    if (result != AUDIOKIT_OK)
        ErrorString(FormatToString("Default audio device was changed, but the audio system failed to initialize it (%s). This "
                           "may be because the audio device that Orrin was started on and the device switched to have "
                           "different sampling rates or speaker configurations. To get sound back you can either "
                           "adjust the sampling rate on the new device (on Windows using the control panel, on Mac via "
                           "the Audio MIDI Setup application), switch back to the old device or restart Orrin.",
                           AudioKit_ErrorString(result)));
    return result;
}

void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!m_System)
    {
        InitAudioKit();
        m_IsPaused = false;
        if (!m_System)
            return;
    }
    if (m_DefaultSpeakerMode != m_ActiveSpeakerMode)
    {
        ReloadAudioKitSounds();
        if (!m_System)
            return;
    }
    m_ListenerVolume = m_Volume;
    if (m_FXUseVolume)
        m_FXUseVolume->setVolume(m_ListenerVolume);
    if (m_NoFXUseVolume)
        m_NoFXUseVolume->setVolume(m_ListenerVolume);
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::ReleaseRoutingGroups()
{
    for (AudioKit::ChannelGroup** group : {&m_FXIgnoreVolume, &m_NoFXIgnoreVolume, &m_FXUseVolume, &m_NoFXUseVolume})
    {
        if (*group)
            (*group)->release();
        *group = nullptr;
    }
    m_MasterGroup = nullptr;
}

void AudioManager::CloseAudioKit()
{
    if (m_System)
    {
        std::vector<AudioSource*> sources;
        CollectLoaded(sources);
        for (AudioSource* source : sources)
            source->Cleanup();
        std::vector<AudioListener*> listeners;
        CollectLoaded(listeners);
        for (AudioListener* listener : listeners)
            listener->Cleanup();
        std::vector<AudioReverbZone*> zones;
        CollectLoaded(zones);
        for (AudioReverbZone* zone : zones)
            zone->Cleanup();
        // Filters and script filters on game objects without a source or listener hold DSPs too: none may
        // outlive the kit system.
        std::vector<AudioFilter*> filters;
        CollectLoaded(filters);
        for (AudioFilter* filter : filters)
            filter->Cleanup();
        std::vector<Object*> behaviours;
        Object::CollectObjectsOfClass(kScriptBehaviourClassID, &behaviours, false);
        for (Object* object : behaviours)
            if (auto* filter = static_cast<AudioCustomFilter*>(static_cast<ScriptBehaviour*>(object)->GetAudioFilter()))
                filter->Cleanup();
        ReleaseRoutingGroups();
        std::vector<AudioClip*> clips;
        CollectLoaded(clips);
        for (AudioClip* clip : clips)
            clip->ReleaseSounds();
        m_System->close();
    }
    DeleteScratchBuffer();
}

void AudioManager::ReloadAudioKitSounds()
{
    CloseAudioKit();
    InitAudioKit();

    std::vector<AudioClip*> clips;
    CollectLoaded(clips);
    for (AudioClip* clip : clips)
        clip->Reload();

    std::vector<Object*> behaviours;
    Object::CollectObjectsOfClass(kScriptBehaviourClassID, &behaviours, false);
    for (Object* object : behaviours)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(object);
        if (auto* dsp = static_cast<AudioKit::DSP*>(behaviour->GetOrCreateAudioFilterDSP()))
            dsp->setBypass(!behaviour->GetEnabled());
    }

    std::vector<AudioSource*> sources;
    CollectLoaded(sources);
    for (AudioSource* source : sources)
        source->AwakeFromLoad(kDefaultAwakeFromLoad);

    m_Listeners.ForEach([](AudioListener& listener) { listener.ApplyFilters(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.Init(); });
}

void AudioManager::Update()
{
    if (!m_System)
        return;
    ProcessScheduledSources();
    m_Listeners.ForEach([](AudioListener& listener) { listener.Update(); });
    m_Sources.ForEach([](AudioSource& source) { source.Update(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.Update(); });
    AudioClip::PumpDownloads();
    m_System->update();
}

void AudioManager::FixedUpdate()
{
    if (!m_System)
        return;
    m_Listeners.ForEach([](AudioListener& listener) { listener.FixedUpdate(); });
    m_Sources.ForEach([](AudioSource& source) { source.FixedUpdate(); });
}

uint64_t AudioManager::GetDSPClock() const
{
    if (!m_System)
        return 0;
    unsigned int hi = 0, lo = 0;
    m_System->getDSPClock(&hi, &lo);
    return Join(hi, lo);
}

void AudioManager::ProcessScheduledSources()
{
    if (!m_System)
        return;
    const uint64_t now = GetDSPClock();
    m_ScheduledSources.ForEach([&](AudioSource& source) {
        AudioKit::Channel& channel = source.GetMainChannel();
        const double time = source.GetScheduledTime();
        if (time != 0.0)
        {
            int rate = 0;
            m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
            const uint64_t start = time > 0.0 ? uint64_t(time * double(rate)) + m_PausedDSPClock
                                              : uint64_t(-time * double(rate)) + now;
            channel.setDelay(AUDIOKIT_DELAYTYPE_DSPCLOCK_START, unsigned(start >> 32), unsigned(start & 0xFFFFFFFFu));
            source.SetHasScheduledStart(true);
        }
        const bool hold = source.IsPausedByUser() || m_IsPaused;
        channel.setPaused(hold);
        AddAudioSource(&source, hold);
        source.GetScheduledNode().Unlink();
    });
    m_ScheduledSources.Clear();
}

void AudioManager::SetPause(bool pause)
{
    if (pause == m_IsPaused)
        return;
    m_IsPaused = pause;
    // Held before the sources pause and let go before they play again: the paused time is not played at once when
    // the pause ends.
    if (m_System)
        pause ? m_System->suspendMixer() : m_System->resumeMixer();
    const uint64_t now = GetDSPClock();
    if (pause)
    {
        m_DSPClockAtPause = now;
        std::vector<AudioSource*> visited;
        m_Sources.ForEach([&](AudioSource& source) {
            visited.push_back(&source);
            if (source.IsPlaying())
            {
                source.Pause();
                AddAudioSource(&source, true);
            }
        });
        for (AudioSource* source : visited)
            source->PauseOneShots();
        return;
    }
    const uint64_t paused = now - m_DSPClockAtPause;
    m_PausedDSPClock += paused;
    m_PausedSources.ForEach([&](AudioSource& source) {
        source.Play(0.0);
        if (source.HasScheduledStart())
            source.CorrectScheduledTimeAfterPause(paused);
    });
    m_Sources.ForEach([](AudioSource& source) { source.UnpauseOneShots(); });
}

void AudioManager::SetVolume(float volume)
{
    if (!m_System)
        return;
    if (m_FXUseVolume)
        m_FXUseVolume->setVolume(volume);
    if (m_NoFXUseVolume)
        m_NoFXUseVolume->setVolume(volume);
    m_ListenerVolume = volume;
}

double AudioManager::GetDSPTime() const
{
    if (!m_System)
        return 0.0;
    int rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (rate <= 0)
        return 0.0;
    const uint64_t clock = m_IsPaused ? m_DSPClockAtPause : GetDSPClock();
    return double(clock - m_PausedDSPClock) / double(rate);
}

void AudioManager::UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& forward,
                                  const Vector3f& up)
{
    if (!m_System)
        return;
    const AUDIOKIT_VECTOR p{position.x, position.y, position.z};
    const AUDIOKIT_VECTOR v{velocity.x, velocity.y, velocity.z};
    const AUDIOKIT_VECTOR f{forward.x, forward.y, forward.z};
    const AUDIOKIT_VECTOR u{up.x, up.y, up.z};
    m_System->set3DListenerAttributes(0, &p, &v, &f, &u);
}

int AudioManager::GetAutomaticUpdateMode(Orrin::GameObject* gameObject)
{
    if (!gameObject)
        return 2;
    if (gameObject->FindComponentDerivedFrom(kRigidbodyClassID))
        return 1;
    const Transform* transform = gameObject->GetTransformComponent();
    for (const Transform* parent = transform ? transform->GetParent() : nullptr; parent; parent = parent->GetParent())
    {
        const Orrin::GameObject* owner = parent->GetGameObjectPtr();
        if (owner && owner->FindComponentDerivedFrom(kRigidbodyClassID))
            return 1;
    }
    return 2;
}

void AudioManager::AddAudioSource(AudioSource* source, bool paused)
{
    (paused ? m_PausedSources : m_Sources).PushBack(source->GetSourceNode());
}

void AudioManager::RemoveAudioSource(AudioSource* source)
{
    source->GetSourceNode().Unlink();
    source->GetScheduledNode().Unlink();
}

void AudioManager::ScheduleSource(AudioSource* source, double time)
{
    source->SetScheduledTime(time);
    m_ScheduledSources.PushBack(source->GetScheduledNode());
}

void AudioManager::AddAudioReverbZone(AudioReverbZone* zone)
{
    m_ReverbZones.PushBack(zone->GetZoneNode());
}

void AudioManager::RemoveAudioReverbZone(AudioReverbZone* zone)
{
    zone->GetZoneNode().Unlink();
}

void AudioManager::AddAudioListener(AudioListener* listener)
{
    m_Listeners.PushBack(listener->GetListenerNode());
}

void AudioManager::RemoveAudioListener(AudioListener* listener)
{
    listener->GetListenerNode().Unlink();
}

AudioListener* AudioManager::GetAudioListener() const
{
    return m_Listeners.Back();
}

AudioScratchBuffer& AudioManager::GetScratchBuffer()
{
    if (m_ScratchBuffer)
        return *m_ScratchBuffer;
    m_ScratchBuffer = new AudioScratchBuffer();
    unsigned int blockLength = 0;
    int outputChannels = 0, inputChannels = 0;
    if (m_System)
    {
        m_System->getDSPBufferSize(&blockLength, nullptr);
        m_System->getSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels, nullptr, nullptr);
    }
    ScriptingClassPtr single = AudioFloatClass();
    m_ScratchBuffer->firstCount = 4096;
    m_ScratchBuffer->secondCount = int32_t(blockLength) * std::max(outputChannels, inputChannels);
    if (single)
    {
        m_ScratchBuffer->first = ScriptingArrayNew(single, sizeof(float), m_ScratchBuffer->firstCount);
        m_ScratchBuffer->firstHandle = ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(m_ScratchBuffer->first));
        m_ScratchBuffer->second = ScriptingArrayNew(single, sizeof(float), m_ScratchBuffer->secondCount);
        m_ScratchBuffer->secondHandle =
            ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(m_ScratchBuffer->second));
    }
    return *m_ScratchBuffer;
}

ScriptingArrayPtr AudioManager::GetFilterArray(int32_t count)
{
    if (m_ScratchBuffer)
        return m_ScratchBuffer->GetFilterArray(count);
    ScriptingClassPtr single = AudioFloatClass();
    return single ? ScriptingArrayNew(single, sizeof(float), count) : nullptr;
}

ScriptingArrayPtr AudioScratchBuffer::GetFilterArray(int32_t count) const
{
    if (second && secondCount == count)
        return second;
    ScriptingClassPtr single = AudioFloatClass();
    return single ? ScriptingArrayNew(single, sizeof(float), count) : nullptr;
}

void AudioManager::DeleteScratchBuffer()
{
    if (!m_ScratchBuffer)
        return;
    if (m_ScratchBuffer->firstHandle)
        ScriptingGCHandleFree(m_ScratchBuffer->firstHandle);
    if (m_ScratchBuffer->secondHandle)
        ScriptingGCHandleFree(m_ScratchBuffer->secondHandle);
    delete m_ScratchBuffer;
    m_ScratchBuffer = nullptr;
}

AudioKit::Sound* AudioManager::CreateAudioKitSoundFromWWW(WWW* www, bool threeD, int type, int format,
                                                          int frequency, int channels, bool stream, bool compressed)
{
    if (!m_System)
        return nullptr;
    AUDIOKIT_CREATESOUNDEXINFO exinfo;
    exinfo.decodebuffersize = 16384;
    exinfo.suggestedsoundtype = type;
    exinfo.format = format;
    exinfo.defaultfrequency = frequency;
    exinfo.numchannels = channels;
    exinfo.useropen = &WWWAudioFileOpen;
    exinfo.userclose = &WWWAudioFileClose;
    exinfo.userread = &WWWAudioFileRead;
    exinfo.userseek = &WWWAudioFileSeek;
    exinfo.userdata = www;

    uint32_t mode = AUDIOKIT_3D_CUSTOMROLLOFF | AUDIOKIT_LOOP_NORMAL | AUDIOKIT_SOFTWARE;
    if (type == AUDIOKIT_SOUND_TYPE_RAW)
        mode |= AUDIOKIT_OPENRAW;
    mode |= threeD ? AUDIOKIT_3D : AUDIOKIT_2D;
    mode |= type == AUDIOKIT_SOUND_TYPE_MPEG ? AUDIOKIT_MPEGSEARCH : AUDIOKIT_IGNORETAGS;
    if (stream)
        mode |= AUDIOKIT_CREATESTREAM;
    else
        mode |= compressed ? AUDIOKIT_CREATECOMPRESSEDSAMPLE : AUDIOKIT_CREATESAMPLE;
    if (type == AUDIOKIT_SOUND_TYPE_MPEG && !stream)
        mode |= AUDIOKIT_ACCURATETIME;

    AudioKit::Sound* sound = nullptr;
    const AUDIOKIT_RESULT result = m_System->createSound(reinterpret_cast<const char*>(www), mode, &exinfo, &sound);
    if (result != AUDIOKIT_OK)
    {
        SetLastError(result);
        return nullptr;
    }
    sound->setMode(AUDIOKIT_LOOP_OFF);
    return sound;
}

AudioKit::Sound* AudioManager::CreateAudioKitSound(const char* nameOrData, AUDIOKIT_CREATESOUNDEXINFO exinfo,
                                                   uint32_t mode, bool useHardware)
{
    if (!m_System)
        return nullptr;
    std::u16string wide;
    if (!(mode & (AUDIOKIT_OPENMEMORY_POINT | AUDIOKIT_UNICODE | AUDIOKIT_OPENMEMORY | AUDIOKIT_OPENUSER)))
    {
        // Paths go to the kit as UTF-16, so that names outside ASCII open on every platform.
        wide = Utf16FromUtf8(nameOrData ? nameOrData : "");
        wide.push_back(u'\0');
        wide.push_back(u'\0');
        nameOrData = reinterpret_cast<const char*>(wide.data());
        mode |= AUDIOKIT_UNICODE;
    }
    if (mode & AUDIOKIT_CREATESTREAM)
    {
        if (exinfo.suggestedsoundtype == AUDIOKIT_SOUND_TYPE_MPEG)
            exinfo.suggestedsoundtype = AUDIOKIT_SOUND_TYPE_AUDIOQUEUE;
        exinfo.audioqueuepolicy = useHardware ? 0 : 1;
    }
    AudioKit::Sound* sound = nullptr;
    AUDIOKIT_RESULT result = m_System->createSound(nameOrData, mode, &exinfo, &sound);
    if (result == AUDIOKIT_ERR_FORMAT)
    {
        exinfo.suggestedsoundtype = AUDIOKIT_SOUND_TYPE_MPEG;
        result = m_System->createSound(nameOrData, mode, &exinfo, &sound);
    }
    if (result != AUDIOKIT_OK)
    {
        SetLastError(result);
        return nullptr;
    }
    sound->setMode(AUDIOKIT_LOOP_OFF);
    return sound;
}

AudioKit::Channel AudioManager::PlayAudioKitSound(AudioKit::Sound* sound)
{
    AudioKit::Channel channel;
    if (!m_System || !sound)
        return channel;
    const AUDIOKIT_RESULT result = m_System->playSound(-1, sound, true, &channel);
    if (result != AUDIOKIT_OK)
    {
        SetLastError(result);
        return AudioKit::Channel();
    }
    return channel;
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerPointerFromSlot(kAudioManagerSlot));
}

AudioManager& GetAudioManager()
{
    return *GetAudioManagerPtr();
}
