#pragma once

#include "Platform/Audio/AudioKit.h"

#include <string>

// The sound of a video player's movie: its audio track on a channel of the engine's audio kit, following the
// player's time, rate and volume. Without the engine's audio (or without a track) the movie plays silent.
class VideoPlayerSound
{
public:
    VideoPlayerSound() = default;
    ~VideoPlayerSound();
    VideoPlayerSound(const VideoPlayerSound&) = delete;
    VideoPlayerSound& operator=(const VideoPlayerSound&) = delete;

    // Decodes the file's audio track into a sound of the running audio system; false when there is nothing
    // to hear. A reason is given only for a track that cannot be played: no audio system or no track is no
    // failure.
    bool Load(const std::string& path, std::string* error = nullptr);
    void Unload();
    bool HasSound() const { return m_Sound != nullptr; }
    // Sounds from `seconds` into the movie while the rate is above 0, and holds still at 0.
    void Follow(double seconds, double rate);
    void SetVolume(float volume);
    // The channel playing the movie's sound; null before it plays and after it ends.
    AudioKit::Channel GetChannel() const { return m_Channel; }

private:
    bool SystemAlive() const;
    bool ChannelAlive();

    AudioKit::System* m_System = nullptr;
    AudioKit::Sound* m_Sound = nullptr;
    AudioKit::Channel m_Channel;
    int m_SampleRate = 0;
    unsigned int m_Frames = 0;
    float m_Volume = 1;
};
