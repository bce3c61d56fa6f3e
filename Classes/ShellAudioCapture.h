#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What a headless run would play, written as it is mixed: a 16-bit stereo WAV whose sizes are filled in at the
// end. The sound follows the frame clock, so the same run writes the same bytes.
class ShellAudioCapture
{
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    ~ShellAudioCapture();
    // False (with the reason) when the file cannot be created.
    bool Open(const std::string& path, std::string& reason);
    // Appends interleaved stereo frames; null samples are silence. False once a write failed: nothing more is
    // written or counted.
    bool Append(const float* samples, uint32_t frames);
    // Fills in the sizes and closes the file; false when a write failed on the way.
    bool Close(std::string& reason);
    bool IsOpen() const { return m_File != nullptr; }
    bool Failed() const { return m_Failed; }
    uint64_t FramesWritten() const { return m_Frames; }

private:
    void Fail(int error);

    FILE* m_File = nullptr;
    uint64_t m_Frames = 0;
    bool m_Failed = false;
    int m_Error = 0;
    std::vector<uint8_t> m_Bytes;
};
