#pragma once

#include <string>
#include <vector>

// The sound of a media file: its first audio track decoded whole into interleaved float samples, for a player
// that plays it beside the pictures.
struct VideoAudioTrack
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

// False with a message when the file has no audio track that can be decoded; a damaged packet is skipped. Sound
// past kMaxVideoAudioSeconds is left out, so a long file cannot take the memory.
constexpr double kMaxVideoAudioSeconds = 600;
bool DecodeVideoAudioTrack(const std::string& path, VideoAudioTrack& out, std::string* error = nullptr);
