/*
 * Turns a movie's audio track into one in-memory sound and keeps a channel of it in step with the
 * movie. Load decodes the whole track and creates the sound; Follow then starts, repositions,
 * pauses or stops the channel from the movie's time and rate. The engine's audio system can change
 * in between, so calls on the stored sound and channel first check that their system is still the
 * current one.
 */
#include "Classes/Orrin/VideoPlayerSound.h"

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Video/VideoAudioTrack.h"
#include "Platform/Video/VideoDecoder.h"
#include "Runtime/Audio/AudioManager.h"

#include <algorithm>
#include <cmath>

VideoPlayerSound::~VideoPlayerSound()
{
    Unload();
}

bool VideoPlayerSound::Load(const std::string& path, std::string* error)
{
    // Dropping the old sound first means a failed load leaves silence, not the previous movie's
    // sound.
    Unload();
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    if (!system)
        return false;
    {
        VideoDecoder probe;
        if (!probe.Open(path, error) || probe.GetAudioTrackCount() == 0)
            return false;
    }
    VideoAudioTrack track;
    if (!DecodeVideoAudioTrack(path, track, error))
        return false;
    // Samples count each channel separately: 88200 samples in 2 channels are 44100 frames, the
    // unit of m_Frames and of Follow's positions.
    const size_t frames = track.samples.size() / size_t(track.channels);
    // The kit takes the track as the WAV it decodes whole; it copies the bytes, so they go with this scope.
    const std::string wav = EncodeWav(track.samples.data(), frames, track.channels, track.sampleRate, true);
    AUDIOKIT_CREATESOUNDEXINFO info;
    info.length = unsigned(wav.size());
    AudioKit::Sound* sound = nullptr;
    const AUDIOKIT_RESULT rc = system->createSound(wav.data(), AUDIOKIT_OPENMEMORY | AUDIOKIT_SOFTWARE | AUDIOKIT_2D |
                                                                   AUDIOKIT_LOOP_OFF,
                                                   &info, &sound);
    if (rc != AUDIOKIT_OK || !sound)
    {
        if (error)
            *error = std::string("the movie's sound cannot be played: ") + AudioKit_ErrorString(rc);
        return false;
    }
    m_System = system;
    m_Sound = sound;
    m_SampleRate = track.sampleRate;
    m_Frames = unsigned(frames);
    return true;
}

void VideoPlayerSound::Unload()
{
    // The channel stops before its sound is released, and m_System is cleared only after both
    // checks that compare against it.
    if (ChannelAlive())
        m_Channel.stop();
    m_Channel = AudioKit::Channel();
    // A system closed meanwhile took its sounds with it.
    if (m_Sound && SystemAlive())
        m_Sound->release();
    m_Sound = nullptr;
    m_System = nullptr;
    m_Frames = 0;
}

bool VideoPlayerSound::SystemAlive() const
{
    AudioManager* manager = GetAudioManagerPtr();
    // Compares addresses only, without calling into a system that may be gone.
    return m_System && manager && manager->GetAudioKitSystem() == m_System;
}

bool VideoPlayerSound::ChannelAlive()
{
    bool playing = false;
    // The call's result code decides, not the flag it fills.
    return !m_Channel.IsNull() && SystemAlive() && m_Channel.isPlaying(&playing) == AUDIOKIT_OK;
}

void VideoPlayerSound::Follow(double seconds, double rate)
{
    if (!m_Sound || !SystemAlive())
        return;
    // 1.5 seconds at 44100 Hz gives frame 66150; a negative time counts as 0.
    const double at = std::floor(std::max(0.0, seconds) * m_SampleRate);
    if (rate <= 0 || at >= double(m_Frames))
    {
        // Held still where it is; past the end there is nothing left to hear.
        if (ChannelAlive())
        {
            if (at >= double(m_Frames))
                m_Channel.stop();
            else
                m_Channel.setPaused(true);
        }
        return;
    }
    if (!ChannelAlive())
    {
        AudioKit::Channel channel;
        // Started paused so that group, volume and position are set before anything is heard.
        if (m_System->playSound(-1, m_Sound, true, &channel) != AUDIOKIT_OK)
            return;
        m_Channel = channel;
        // Beside the game's sources, so their listener volume and effects do not reach the movie.
        if (AudioManager* manager = GetAudioManagerPtr())
            if (AudioKit::ChannelGroup* group = manager->GetNoFXIgnoreVolumeGroup())
                m_Channel.setChannelGroup(group);
    }
    m_Channel.setVolume(m_Volume);
    m_Channel.setPosition(unsigned(at), AUDIOKIT_TIMEUNIT_PCM);
    m_Channel.setPaused(false);
}

void VideoPlayerSound::SetVolume(float volume)
{
    // Kept even without a channel, for Follow to apply later.
    m_Volume = volume;
    if (ChannelAlive())
        m_Channel.setVolume(volume);
}
