#pragma once

#include "Platform/Audio/AudioKit.h"

#include <memory>
#include <string>

namespace AudioKit
{

// Where the mixed sound goes. Real-time outputs take blocks from the kit's mixer thread; the others are driven
// by the kit's update (no sound) or by the offline sink.
class AudioOutput
{
public:
    virtual ~AudioOutput() {}
    virtual int GetDriverCount() = 0;
    // The speaker mode and rate a driver plays (for the no-sound output, a stereo pseudo-driver).
    virtual int GetDriverSpeakerMode(int driver) = 0;
    virtual int GetDriverRate(int driver) = 0;
    virtual AUDIOKIT_RESULT Open(int driver, int sampleRate, int channels, unsigned int blockFrames, int blocks) = 0;
    virtual void Close() = 0;
    virtual bool IsRealTime() const = 0;
    // Real-time outputs: queues one block, waiting while the device holds enough; false once it cannot play.
    virtual bool Write(const float* samples, unsigned int frames)
    {
        (void)samples;
        (void)frames;
        return false;
    }
};

std::unique_ptr<AudioOutput> CreateNoSoundOutput();
std::unique_ptr<AudioOutput> CreateOfflineOutput(const AudioKitOfflineDevice& device);
std::unique_ptr<AudioOutput> CreateDeviceOutput();

// 32-bit float WAV of interleaved frames.
bool WriteFloatWav(const char* path, const float* samples, size_t frames, int channels, int sampleRate);

} // namespace AudioKit
