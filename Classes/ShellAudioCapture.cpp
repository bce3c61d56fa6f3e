/*
 * Writes mixed audio to a WAV file in three stages: a header with zero sizes, then 16-bit samples,
 * then the real header over the first. The first write error is remembered, stops further appends
 * and is reported on closing.
 */
#include "Classes/ShellAudioCapture.h"

#include "Platform/Audio/AudioCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

ShellAudioCapture::~ShellAudioCapture()
{
    // Closing this way leaves the sizes in the header at zero; only Close fills them in.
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
    m_Frames = 0;
    m_Failed = false;
    // A failed header write still returns true here; appends then refuse and Close gives the
    // reason.
    if (fwrite(header, sizeof header, 1, m_File) != 1)
        Fail(errno);
    return true;
}

bool ShellAudioCapture::Append(const float* samples, uint32_t frames)
{
    if (!m_File || m_Failed)
        return false;
    // 800 frames make 1600 samples and 3200 bytes.
    const size_t count = size_t(frames) * kChannels;
    // The buffer is kept from frame to frame: a run appends every frame.
    m_Bytes.resize(count * 2);
    if (samples)
        ConvertToPcm16(samples, count, m_Bytes.data());
    else
        std::fill(m_Bytes.begin(), m_Bytes.end(), uint8_t(0));
    if (fwrite(m_Bytes.data(), 1, m_Bytes.size(), m_File) != m_Bytes.size())
    {
        Fail(errno);
        return false;
    }
    m_Frames += frames;
    return true;
}

void ShellAudioCapture::Fail(int error)
{
    // The first failure is the one to report.
    if (!m_Failed)
        m_Error = error != 0 ? error : EIO;
    m_Failed = true;
}

bool ShellAudioCapture::Close(std::string& reason)
{
    if (!m_File)
        return true;
    const uint64_t dataBytes = m_Frames * kChannels * 2;
    // The RIFF size field is 32 bits and counts 36 header bytes besides the data, so larger data
    // fails with EFBIG.
    if (dataBytes > 0xffffffffull - 36)
        Fail(EFBIG);
    uint8_t header[44];
    WriteWavHeader(header, uint32_t(std::min<uint64_t>(dataBytes, 0xffffffffull - 36)), kChannels, kSampleRate, false);
    if (!m_Failed && (fseek(m_File, 0, SEEK_SET) != 0 || fwrite(header, sizeof header, 1, m_File) != 1))
        Fail(errno);
    // Closing flushes buffered data, so it can fail even after every write succeeded.
    const bool closed = fclose(m_File) == 0;
    if (!closed)
        Fail(errno);
    m_File = nullptr;
    if (m_Failed)
    {
        reason = strerror(m_Error);
        return false;
    }
    return true;
}
