#pragma once

#include "Platform/Video/VideoPixelBuffer.h"

#include <string>

struct VideoDecodedFrame
{
    VideoPixelBufferRef buffer;
    double time = 0; // presentation time in seconds from the start
};

// Reads the first video stream of a media file and decodes it, frame by frame in presentation order, into BGRA
// buffers. Every failure is a false result with a message; a damaged frame is skipped.
class VideoDecoder
{
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Seconds; 0 when the file does not say.
    double GetDuration() const { return m_Duration; }
    int GetAudioTrackCount() const { return m_AudioTracks; }

    // The next frame; false at the end of the stream or on a read error (IsAtEnd tells which).
    bool ReadFrame(VideoDecodedFrame& frame);
    bool IsAtEnd() const { return m_AtEnd; }
    // Back to the start (seeking elsewhere is done by reading on).
    bool Rewind();

private:
    struct State;
    State* m_State = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    double m_Duration = 0;
    int m_AudioTracks = 0;
    bool m_AtEnd = false;
};
