#include "Classes/ShellAudioCapture.h"

#include "Platform/Audio/AudioCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

ShellAudioCapture::~ShellAudioCapture()
{
    if (m_File)
        fclose(m_File);
}

bool ShellAudioCapture::Open(const std::string& path, std::string& reason)
{
    m_File = fopen(path.c_str(), "wb");
    if (!m_File)
    {
        reason = strerror(errno);
        return false;
    }
    uint8_t header[44];
    WriteWavHeader(header, 0, kChannels, kSampleRate, false);
    m_Failed = fwrite(header, sizeof header, 1, m_File) != 1;
    m_Frames = 0;
    return true;
}

bool ShellAudioCapture::Append(const float* samples, uint32_t frames)
{
    if (!m_File || m_Failed)
        return false;
    const size_t count = size_t(frames) * kChannels;
    // The buffer is kept from frame to frame: a run appends every frame.
    m_Bytes.resize(count * 2);
    if (samples)
        ConvertToPcm16(samples, count, m_Bytes.data());
    else
        std::fill(m_Bytes.begin(), m_Bytes.end(), uint8_t(0));
    m_Failed = fwrite(m_Bytes.data(), 1, m_Bytes.size(), m_File) != m_Bytes.size();
    m_Frames += frames;
    return !m_Failed;
}

bool ShellAudioCapture::Close(std::string& reason)
{
    if (!m_File)
        return true;
    const uint64_t dataBytes = m_Frames * kChannels * 2;
    if (dataBytes > 0xffffffffull - 36)
    {
        m_Failed = true;
        errno = EFBIG;
    }
    uint8_t header[44];
    WriteWavHeader(header, uint32_t(std::min<uint64_t>(dataBytes, 0xffffffffull - 36)), kChannels, kSampleRate, false);
    if (!m_Failed)
        m_Failed = fseek(m_File, 0, SEEK_SET) != 0 || fwrite(header, sizeof header, 1, m_File) != 1;
    const int saved = errno;
    const bool closed = fclose(m_File) == 0;
    m_File = nullptr;
    if (m_Failed || !closed)
    {
        reason = strerror(m_Failed ? saved : errno);
        return false;
    }
    return true;
}
