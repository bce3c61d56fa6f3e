/*
 * Sends mixed sound to its destination and records it for offline use. Of the three outputs, one
 * reports no driver, one only repeats the rate and speaker mode it was given, and one queues float
 * blocks on an SDL2 device. Only the device output is real-time and has a working Write, which
 * needs a successful Open first and paces its caller by waiting on the device's queue. The offline
 * sink has no such pacing: Render pulls blocks from the mixer under the system's lock into a
 * growing buffer, which the other sink methods measure, save or empty.
 */
#include "Platform/Audio/AudioOutput.h"

#include "Platform/Audio/AudioKitPrivate.h"
#include "Platform/Host/HostSdlLibrary.h"
#include "Platform/System/PlatformFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace AudioKit
{
namespace
{
// Counts without a case of their own, such as 3 or 7, end up as stereo along with 2.
int SpeakerModeForChannels(int channels)
{
    switch (channels)
    {
    case 1: return AUDIOKIT_SPEAKERMODE_MONO;
    case 4: return AUDIOKIT_SPEAKERMODE_QUAD;
    case 5: return AUDIOKIT_SPEAKERMODE_SURROUND;
    case 6: return AUDIOKIT_SPEAKERMODE_5POINT1;
    case 8: return AUDIOKIT_SPEAKERMODE_7POINT1;
    default: return AUDIOKIT_SPEAKERMODE_STEREO;
    }
}

// No driver: the kit's update moves the channels on by the clock; nothing is mixed.
class NoSoundOutput : public AudioOutput
{
public:
    int GetDriverCount() override { return 0; }
    int GetDriverSpeakerMode(int) override { return AUDIOKIT_SPEAKERMODE_STEREO; }
    int GetDriverRate(int) override { return 48000; }
    AUDIOKIT_RESULT Open(int, int, int, unsigned int, int) override { return AUDIOKIT_OK; }
    void Close() override {}
    bool IsRealTime() const override { return false; }
};

// One driver of the rate and speaker mode the tests set; mixed when the sink renders.
class OfflineOutput : public AudioOutput
{
public:
    // The description is copied, so the caller's struct need not outlive the output.
    explicit OfflineOutput(const AudioKitOfflineDevice& device) : m_Device(device) {}
    int GetDriverCount() override { return 1; }
    int GetDriverSpeakerMode(int) override { return m_Device.speakerMode; }
    int GetDriverRate(int) override { return m_Device.sampleRate; }
    AUDIOKIT_RESULT Open(int, int, int, unsigned int, int) override { return AUDIOKIT_OK; }
    void Close() override {}
    bool IsRealTime() const override { return false; }

private:
    AudioKitOfflineDevice m_Device;
};

// The sound device through SDL2, opened on first use. Blocks are queued; the mixer thread waits while the
// device holds the number of blocks the system was set up with.
class DeviceOutput : public AudioOutput
{
public:
    ~DeviceOutput() override { Close(); }

    int GetDriverCount() override
    {
        const HostSdlFunctions* sdl = Sdl();
        // SDL answers -1 when it cannot list the devices; the clamp turns that into no drivers,
        // the same as when SDL is not there.
        return sdl ? std::max(sdl->SDL_GetNumAudioDevices(0), 0) : 0;
    }
    int GetDriverSpeakerMode(int driver) override
    {
        const HostSdlFunctions* sdl = Sdl();
        SDL_AudioSpec deviceFormat{};
        if (!sdl || sdl->SDL_GetAudioDeviceSpec(driver, 0, &deviceFormat) != 0)
            return AUDIOKIT_SPEAKERMODE_STEREO;
        return SpeakerModeForChannels(deviceFormat.channels);
    }
    int GetDriverRate(int driver) override
    {
        const HostSdlFunctions* sdl = Sdl();
        SDL_AudioSpec deviceFormat{};
        // A query can succeed and still carry no rate, so 0 or less also falls back to 48000.
        if (!sdl || sdl->SDL_GetAudioDeviceSpec(driver, 0, &deviceFormat) != 0 || deviceFormat.freq <= 0)
            return 48000;
        return deviceFormat.freq;
    }
    AUDIOKIT_RESULT Open(int driver, int sampleRate, int channels, unsigned int blockFrames, int blocks) override
    {
        const HostSdlFunctions* sdl = Sdl();
        if (!sdl)
            return AUDIOKIT_ERR_OUTPUT_INIT;
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = uint8_t(channels);
        // The field is 16 bits wide, so the cap keeps the cast from wrapping: a block of 65536
        // frames asks for 8192, not 0. The queue sizes below still use the full block.
        want.samples = uint16_t(std::min(blockFrames, 8192u));
        SDL_AudioSpec have{};
        const char* name = sdl->SDL_GetAudioDeviceName(driver, 0);
        // The last argument, 0, allows no change of format: SDL converts for the hardware, so the
        // byte sizes below can come from what was asked for. No callback is set in want, which
        // selects the queueing that Write relies on.
        m_Device = sdl->SDL_OpenAudioDevice(name, 0, &want, &have, 0);
        if (m_Device == 0)
            return AUDIOKIT_ERR_OUTPUT_INIT;
        // With 2 channels, 1024 frames and 48000 Hz: 8 bytes a frame, 8192 bytes a block, about
        // 21.3 ms a block.
        m_FrameBytes = unsigned(channels) * sizeof(float);
        m_BlockBytes = blockFrames * m_FrameBytes;
        m_Blocks = blocks;
        m_BlockSeconds = double(blockFrames) / double(sampleRate);
        // SDL opens a device paused; without this nothing would drain the queue and Write would
        // run into its time limit.
        sdl->SDL_PauseAudioDevice(m_Device, 0);
        return AUDIOKIT_OK;
    }
    void Close() override
    {
        // Makes a second Close, or one without an Open, do nothing; the destructor counts on that.
        if (m_Device == 0)
            return;
        if (const HostSdlFunctions* sdl = Sdl())
        {
            sdl->SDL_ClearQueuedAudio(m_Device);
            sdl->SDL_CloseAudioDevice(m_Device);
        }
        // Zero is SDL's value for no device, and both Write and Close test for it.
        m_Device = 0;
    }
    bool IsRealTime() const override { return true; }
    bool Write(const float* samples, unsigned int frames) override
    {
        const HostSdlFunctions* sdl = Sdl();
        if (!sdl || m_Device == 0)
            return false;
        // Waits a fraction of a block at a time until the device has room; a device that stopped taking
        // sound for a second is given up on (the mixer thread then only retries now and then).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // The limit itself passes the test, so the queue can grow one block beyond it: with 4
        // blocks of 8192 bytes the wait is for 32768 or less, after which up to 40960 may be held.
        while (sdl->SDL_GetQueuedAudioSize(m_Device) > m_BlockBytes * unsigned(m_Blocks))
        {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::duration<double>(m_BlockSeconds / 4));
        }
        // SDL copies the samples into its queue, so the caller may reuse the buffer at once.
        return sdl->SDL_QueueAudio(m_Device, samples, frames * m_FrameBytes) == 0;
    }

private:
    // Loads SDL and starts its audio on the first call, then repeats that outcome. m_Tried is set
    // before the attempt, so a failure is kept too and later calls return null without trying
    // again.
    const HostSdlFunctions* Sdl()
    {
        if (m_Tried)
            return m_Sdl;
        m_Tried = true;
        const HostSdlFunctions* sdl = HostSdlLoad();
        // Audio already started elsewhere in the process is used as it is.
        if (sdl && (sdl->SDL_WasInit(SDL_INIT_AUDIO) || sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0))
            m_Sdl = sdl;
        return m_Sdl;
    }

    bool m_Tried = false;
    const HostSdlFunctions* m_Sdl = nullptr;
    SDL_AudioDeviceID m_Device = 0;
    unsigned int m_FrameBytes = 8;
    unsigned int m_BlockBytes = 0;
    int m_Blocks = 4;
    double m_BlockSeconds = 0.02;
};

// The cast is not checked at run time: the sink must really be an OfflineSinkImpl.
OfflineSinkImpl& Sink(OfflineSink* sink)
{
    return *static_cast<OfflineSinkImpl*>(sink);
}

const OfflineSinkImpl& Sink(const OfflineSink* sink)
{
    return *static_cast<const OfflineSinkImpl*>(sink);
}
} // namespace

std::unique_ptr<AudioOutput> CreateNoSoundOutput()
{
    return std::make_unique<NoSoundOutput>();
}

std::unique_ptr<AudioOutput> CreateOfflineOutput(const AudioKitOfflineDevice& device)
{
    return std::make_unique<OfflineOutput>(device);
}

std::unique_ptr<AudioOutput> CreateDeviceOutput()
{
    return std::make_unique<DeviceOutput>();
}

bool WriteFloatWav(const char* path, const float* samples, size_t frames, int channels, int sampleRate)
{
    const std::string bytes = EncodeWav(samples, frames, channels, sampleRate, true);
    // Checked before the file is opened, since opening with "wb" would already empty an existing
    // file.
    if (bytes.empty())
        return false;
    PlatformFileStream* file = PlatformFileOpen(path, "wb");
    if (!file)
        return false;
    bool ok = PlatformFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
    // The close stands first in the expression so that it also runs after a short write; its own
    // failure counts as well.
    ok = PlatformFileClose(file) && ok;
    return ok;
}

AUDIOKIT_RESULT OfflineSink::Render(uint32_t frames)
{
    OfflineSinkImpl& sink = Sink(this);
    SystemImpl& s = *sink.system;
    // Held over the whole render, so changes made under the same lock cannot fall between two
    // blocks. The mutex is recursive, so a thread that already holds it may call this.
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    const size_t channels = size_t(s.outputChannels);
    while (frames > 0)
    {
        // The last step may be shorter: 2500 frames with blocks of 1024 go as 1024, 1024 and 452.
        // Streams are topped up before each step.
        const unsigned int block = std::min<uint32_t>(frames, s.blockFrames);
        FillStreams(s);
        const size_t start = sink.samples.size();
        // Growing may move the buffer, so a pointer from GetSamples holds only until the next
        // Render.
        sink.samples.resize(start + size_t(block) * channels);
        MixFrames(s, sink.samples.data() + start, block);
        frames -= block;
    }
    return AUDIOKIT_OK;
}

const float* OfflineSink::GetSamples() const
{
    return Sink(this).samples.data();
}

size_t OfflineSink::GetFrameCount() const
{
    const OfflineSinkImpl& sink = Sink(this);
    // Samples are interleaved: 9600 values in 2 channels are 4800 frames. The channel count must
    // not be zero.
    return sink.samples.size() / size_t(sink.system->outputChannels);
}

int OfflineSink::GetChannelCount() const
{
    return Sink(this).system->outputChannels;
}

int OfflineSink::GetSampleRate() const
{
    return Sink(this).system->sampleRate;
}

void OfflineSink::Clear()
{
    // Only the recording is dropped; the system is not touched, so the next Render goes on from
    // where the last one stopped.
    Sink(this).samples.clear();
}

bool OfflineSink::WriteWav(const char* path) const
{
    const OfflineSinkImpl& sink = Sink(this);
    return WriteFloatWav(path, sink.samples.data(), GetFrameCount(), GetChannelCount(), GetSampleRate());
}

} // namespace AudioKit
