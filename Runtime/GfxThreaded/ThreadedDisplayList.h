#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxThreaded/DisplayListPatches.h"
#include "Runtime/GfxThreaded/ThreadSharedObject.h"

struct RecordingContext;

// A recorded range of device commands that can be played again: on the worker (a call command in the stream) or,
// without a worker thread, on the caller's thread. Values that come from properties are patched at every call.
class GfxDisplayList : public ThreadSharedObject
{
public:
    virtual void Call() = 0;
};

class ThreadedDisplayList : public GfxDisplayList
{
public:
    // Lists call lists; a chain deeper than this is refused while recording.
    static constexpr int kMaxNesting = 4;

    // The recorded bytes (ending with the end-of-list command) and what the recording context kept; the lists
    // it calls keep the references the context took, for this list's life.
    ThreadedDisplayList(const void* data, uint32_t size, RecordingContext& context);

    void Call() override;

    uint8_t* GetCommands() { return m_Commands.data(); }
    uint32_t GetCommandSize() const { return uint32_t(m_Commands.size()); }
    const DisplayListPatches& GetPatches() const { return m_Patches; }
    int32_t GetFogState() const { return m_FogState; }
    int32_t GetNesting() const { return m_Nesting; }
    // What the list leaves of the client's state after a call.
    void ApplyClientState();
    // The client that recorded it: its records are what the commands point to.
    const void* GetRecorder() const { return m_Recorder; }
    void SetRecorder(const void* client) { m_Recorder = client; }

protected:
    ~ThreadedDisplayList() override;

private:
    std::vector<uint8_t> m_Commands;
    DisplayListPatches m_Patches;
    std::vector<uint8_t> m_FogBlock;
    DisplayListPatches m_FogPatches;
    bool m_ShaderStagesValid = false;
    uint8_t m_StageFlags[kShaderTypeCount] = {};
    int32_t m_FogState = -1;
    bool m_TexturesSet = false;
    uint32_t m_TextureMatrixMask = 0;
    uint32_t m_TexGenMask = 0;
    std::vector<ThreadedDisplayList*> m_CalledLists;
    int32_t m_Nesting = 1;
    const void* m_Recorder = nullptr;
};
