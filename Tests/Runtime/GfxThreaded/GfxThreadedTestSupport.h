#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/Threads/CommandStreamBuffer.h"

class RecordingGfxDevice;

// A call written down, printf-style.
inline std::string RecordedCallText(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string RecordedCallText(const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A list of words as the recording device writes it down: space-separated, "-" when empty.
template <class Word>
std::string RecordedWords(int count, const Word* words)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::to_string(int64_t(words[i]));
    return text.empty() ? "-" : text;
}

// How the recording device writes down a 2D upload: the texture, the size, the dimensions and the bytes' sum.
inline std::string RecordedUploadText(int texture, int size, int width, int height, uint64_t sum)
{
    char text[128];
    std::snprintf(text, sizeof text, "UploadTexture2D(%d, %d, %dx%d, sum %llu)", texture, size, width, height,
                  (unsigned long long)sum);
    return text;
}

// A vertex buffer of the recording device that writes down what reaches it (and, as the null device's, cannot be
// mapped).
class RecordingVBO : public NullVBO
{
public:
    RecordingVBO(NullGfxDevice& device, RecordingGfxDevice& log) : NullVBO(device), m_Log(log) {}
    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const uint16_t* indices, int indexCount) override;
    void SetVertexStreamMode(unsigned stream, StreamMode mode) override;
    void UseAsStreamOutput() override;

private:
    RecordingGfxDevice& m_Log;
};

// A null device that also writes down, by name and in order, the calls the threaded device's tests look for,
// with the thread that made each: the worker calls it while the test thread reads the list after a sync.
class RecordingGfxDevice : public NullGfxDevice
{
public:
    struct Call
    {
        std::string text;
        std::thread::id thread;
    };

    std::vector<Call> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Log;
    }
    // The calls' texts, without the ownership hand-overs and syncs the rig makes.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const Call& call : Calls())
            if (call.text != "AcquireThreadOwnership" && call.text != "ReleaseThreadOwnership" &&
                call.text != "FinishRendering")
                out.push_back(call.text);
        return out;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Log.clear();
    }
    void Note(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Log.push_back({text, std::this_thread::get_id()});
    }

    void SetTextureName(TextureID texture, const char* name) override
    {
        Note(RecordedCallText("SetTextureName(%d, \"%s\")", texture.m_ID, name));
    }
    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const buffers[kShaderTypeCount]) override
    {
        // The first value byte of each stage, "-" for none.
        char text[64] = "SetShaders(";
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
        {
            char part[8];
            if (buffers[stage])
                std::snprintf(part, sizeof part, "%s%d", stage ? " " : "", buffers[stage][0]);
            else
                std::snprintf(part, sizeof part, "%s-", stage ? " " : "");
            std::strncat(text, part, sizeof text - std::strlen(text) - 2);
        }
        std::strncat(text, ")", sizeof text - std::strlen(text) - 1);
        Note(text);
        NullGfxDevice::SetShaders(programs, params, buffers);
    }
    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        Note(RecordedCallText("SetWorldMatrix(%d)", int(matrix.Get(0, 3))));
        NullGfxDevice::SetWorldMatrix(matrix);
    }
    void SetInvertProjectionMatrix(bool enable) override
    {
        Note(RecordedCallText("SetInvertProjectionMatrix(%d)", enable ? 1 : 0));
        NullGfxDevice::SetInvertProjectionMatrix(enable);
    }
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override
    {
        Note(RecordedCallText("SetBlendState(%.2f)", double(alphaRef)));
        NullGfxDevice::SetBlendState(state, alphaRef);
    }
    void UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat, int, uint32_t, int, int, int) override
    {
        // The bytes must arrive whole: their sum stands for them.
        uint64_t sum = 0;
        for (int i = 0; i < dataSize; ++i)
            sum += data[i];
        Note(RecordedUploadText(texture.m_ID, dataSize, width, height, sum));
    }
    void PresentToScreen() override
    {
        Note("PresentToScreen");
        NullGfxDevice::PresentToScreen();
    }
    void FinishRendering() override { Note("FinishRendering"); }
    void AcquireThreadOwnership() override { Note("AcquireThreadOwnership"); }
    void ReleaseThreadOwnership() override { Note("ReleaseThreadOwnership"); }
    void IssuePluginEvent(int eventID) override { Note(RecordedCallText("IssuePluginEvent(%d)", eventID)); }
    void ReservedHookA(int value) override { Note(RecordedCallText("ReservedHookA(%d)", value)); }
    void ReservedHookB(int value) override { Note(RecordedCallText("ReservedHookB(%d)", value)); }
    void SetRenderTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth, int mipLevel, int face) override
    {
        Note(RecordedCallText("SetRenderTarget(%d, %d)", mipLevel, face));
        NullGfxDevice::SetRenderTarget(color, depth, mipLevel, face);
    }
    VBO* CreateVBO() override { return new RecordingVBO(*this, *this); }
    void CreateComputeBuffer(ComputeBufferID buffer, size_t count, size_t stride, uint32_t flags) override
    {
        Note(RecordedCallText("CreateComputeBuffer(%d, %zu, %zu, %u)", buffer, count, stride, flags));
    }
    void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        Note(RecordedCallText("SetComputeBufferData(%d, %zu, first %d)", buffer, size, size > 0 ? bytes[0] : -1));
    }
    void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset) override
    {
        Note(RecordedCallText("DrawProceduralIndirect(%d, %d, %u)", int(topology), buffer, offset));
    }
    void DestroyComputeBuffer(ComputeBufferID buffer) override
    {
        Note(RecordedCallText("DestroyComputeBuffer(%d)", buffer));
    }
    // The program operations make objects 100 + the code size, and 10 x each value.
    intptr_t ComputeProgramOpA(const void*, size_t codeSize) override
    {
        Note(RecordedCallText("ComputeProgramOpA(%zu) -> %zu", codeSize, 100 + codeSize));
        return intptr_t(100 + codeSize);
    }
    void ComputeProgramOpB(intptr_t& program) override
    {
        Note(RecordedCallText("ComputeProgramOpB(%d)", int(program)));
        program = 0;
    }
    void ComputeProgramOpC(int count, const int32_t* values, intptr_t* outputs) override
    {
        std::string text = "ComputeProgramOpC(";
        for (int i = 0; i < count; ++i)
        {
            outputs[i] = 10 * values[i];
            text += RecordedCallText("%s%d", i ? " " : "", values[i]);
        }
        Note(text + ")");
    }
    void ComputeProgramOpD(int count, const intptr_t* objects) override
    {
        Note("ComputeProgramOpD(" + RecordedWords(count, objects) + ")");
    }
    void ComputeProgramOpE(int count, const intptr_t* objects, int32_t value, uint32_t dataSize, const void* data,
                           const int32_t* first, const int32_t* second, const int32_t* third) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        Note(RecordedCallText("ComputeProgramOpE(%s | %s | %s | %s, %d, %u first %d)",
                              RecordedWords(count, objects).c_str(), RecordedWords(count, first).c_str(),
                              RecordedWords(count, second).c_str(), RecordedWords(count, third).c_str(), value,
                              dataSize, dataSize > 0 ? bytes[0] : -1));
    }
    void ComputeProgramOpF(int firstCount, const int32_t* firstA, const int32_t* firstB, int secondCount,
                           const int32_t* second, int thirdCount, const int32_t* thirdA, const int32_t* thirdB,
                           int fourthCount, const int32_t* fourthA, const int32_t* fourthB,
                           const int32_t* fourthC) override
    {
        Note("ComputeProgramOpF(" + RecordedWords(firstCount, firstA) + "," + RecordedWords(firstCount, firstB) +
             " | " + RecordedWords(secondCount, second) + " | " + RecordedWords(thirdCount, thirdA) + "," +
             RecordedWords(thirdCount, thirdB) + " | " + RecordedWords(fourthCount, fourthA) + "," +
             RecordedWords(fourthCount, fourthB) + "," + RecordedWords(fourthCount, fourthC) + ")");
    }
    void ComputeProgramOpG(intptr_t object, int a, int b, int c) override
    {
        Note(RecordedCallText("ComputeProgramOpG(%d, %d, %d, %d)", int(object), a, b, c));
    }
    void PresentFrame(const GfxPresentRecord* record) override
    {
        Note(RecordedCallText("PresentFrame(%u .. %u)", record->words[0], record->words[9]));
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<Call> m_Log;
};

inline void RecordingVBO::UpdateVertexData(const VertexBufferData& data)
{
    m_Log.Note(RecordedCallText("UpdateVertexData(%s, %u, %u vertices, stride %d)", data.buffer ? "data" : "null",
                                data.bufferSize, data.vertexCount, int(data.streams[0].stride)));
}

inline void RecordingVBO::UpdateIndexData(const uint16_t* indices, int indexCount)
{
    m_Log.Note(RecordedCallText("UpdateIndexData(%s, %d)", indices ? "data" : "null", indexCount));
}

inline void RecordingVBO::SetVertexStreamMode(unsigned stream, StreamMode mode)
{
    m_Log.Note(RecordedCallText("SetVertexStreamMode(%u, %d)", stream, int(mode)));
}

inline void RecordingVBO::UseAsStreamOutput()
{
    m_Log.Note("UseAsStreamOutput");
}

// A threaded client whose worker drives a recording device on its thread. The ring keeps the bytes the client
// wrote after the worker has read them, so a test reads back what one call wrote.
class ThreadedClientRig
{
public:
    explicit ThreadedClientRig(uint32_t ringSize = 1u << 20, RecordingGfxDevice* real = nullptr)
        : client(true, false, ringSize, nullptr)
    {
        device = real != nullptr ? real : new RecordingGfxDevice;
        client.GetWorker()->StartWithDevice(device, true);
        client.AttachRealDevice(device);
        Sync();
        device->Forget();
    }

    // Waits until the worker has executed everything written so far.
    void Sync() { client.FinishRendering(); }

    uint32_t WritePosition() { return client.GetMainStream().GetWriterState().position; }
    // The bytes between two writer positions of the ring (no wrap in between).
    std::vector<uint8_t> BytesBetween(uint32_t from, uint32_t to)
    {
        const auto* base = static_cast<const uint8_t*>(client.GetMainStream().GetBuffer());
        return std::vector<uint8_t>(base + from, base + to);
    }
    // What one call writes, from the first byte of its command to the last byte of its payload.
    template <class Function>
    std::vector<uint8_t> BytesOf(Function&& call)
    {
        const uint32_t from = WritePosition();
        call();
        client.Publish();
        return BytesBetween(from, WritePosition());
    }

    GfxDeviceClient client;
    RecordingGfxDevice* device = nullptr; // the worker's: destroyed with the client
};

// The 32-bit words of some bytes, for tables of what a command writes.
inline std::vector<int32_t> StreamWords(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> words(bytes.size() / 4);
    if (!words.empty())
        std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}
