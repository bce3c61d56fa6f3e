#include "Classes/ShellAudioCapture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
void PutLE(uint8_t* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = uint8_t(value >> (8 * i));
}

// The 44-byte header of a PCM WAV holding dataBytes of samples.
void MakeHeader(uint8_t* header, uint32_t dataBytes)
{
    const uint32_t blockAlign = ShellAudioCapture::kChannels * 2;
    memcpy(header, "RIFF", 4);
    PutLE(header + 4, 36 + dataBytes, 4);
    memcpy(header + 8, "WAVEfmt ", 8);
    PutLE(header + 16, 16, 4);
    PutLE(header + 20, 1, 2); // PCM
    PutLE(header + 22, ShellAudioCapture::kChannels, 2);
    PutLE(header + 24, ShellAudioCapture::kSampleRate, 4);
    PutLE(header + 28, ShellAudioCapture::kSampleRate * blockAlign, 4);
    PutLE(header + 32, blockAlign, 2);
    PutLE(header + 34, 16, 2);
    memcpy(header + 36, "data", 4);
    PutLE(header + 40, dataBytes, 4);
}
} // namespace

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
    MakeHeader(header, 0);
    m_Failed = fwrite(header, sizeof header, 1, m_File) != 1;
    m_Frames = 0;
    return true;
}

bool ShellAudioCapture::Append(const float* samples, uint32_t frames)
{
    if (!m_File || m_Failed)
        return false;
    std::vector<uint8_t> bytes(size_t(frames) * kChannels * 2, 0);
    if (samples)
        for (size_t i = 0; i < size_t(frames) * kChannels; ++i)
        {
            const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
            PutLE(&bytes[i * 2], uint32_t(int32_t(std::lrint(clamped * 32767.0f))) & 0xffff, 2);
        }
    m_Failed = fwrite(bytes.data(), 1, bytes.size(), m_File) != bytes.size();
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
    MakeHeader(header, uint32_t(std::min<uint64_t>(dataBytes, 0xffffffffull - 36)));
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
