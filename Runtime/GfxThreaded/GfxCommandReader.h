#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/Threads/CommandStreamBuffer.h"

class GfxDeviceWorker;
class ThreadedDisplayList;
class VBO;
struct GfxWorkerSkinJobs;

// What a command's reader has at hand on the worker: the stream at the command's payload, the real device and the
// worker's part (replies, data blocks, display lists, fences, skinning jobs).
class GfxCommandReader
{
public:
    GfxCommandReader(GfxDeviceWorker& worker, GfxThreadableDevice& device, CommandStreamBuffer& stream)
        : device(device), stream(stream), m_Worker(worker)
    {
    }

    // A value written with the client's Write.
    template <class T>
    T Value()
    {
        return stream.ReadValueType<T>(4);
    }
    // Blocks lie in the ring at 4-byte steps, below the alignment of the pointers they carry: they are copied out
    // rather than read in place.
    template <class T>
    T Block()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T block;
        std::memcpy(static_cast<void*>(&block), stream.GetReadDataPointer(sizeof(T), 4), sizeof(T));
        return block;
    }
    const float* Floats(uint32_t count) { return static_cast<const float*>(stream.GetReadDataPointer(4 * count, 4)); }
    const int32_t* Ints(uint32_t count) { return static_cast<const int32_t*>(stream.GetReadDataPointer(4 * count, 4)); }
    // Bytes written with the client's WriteBytes.
    const void* Bytes(uint32_t size, uint32_t alignment) { return stream.GetReadDataPointer(size, alignment); }
    // A block written with the client's WriteDataBlock.
    const void* DataBlock(uint32_t size);
    // A block written with the client's WriteLargeBlock, read into the worker's scratch memory.
    const uint8_t* LargeBlock(uint32_t size);
    void Release() { stream.ReleaseReadData(); }

    // A surface record's real surface; a null record, or one not made yet, stands for the back buffer.
    RenderSurfaceHandle Surface(const ClientSurfaceRecord* record, bool color) const
    {
        if (record != nullptr && record->real != nullptr)
            return record->real;
        return color ? device.GetBackBufferColorSurface() : device.GetBackBufferDepthSurface();
    }
    static VBO* Buffer(const ClientHandleCell* cell)
    {
        return cell != nullptr ? static_cast<VBO*>(cell->real.load()) : nullptr;
    }
    // Reads a count of entries at most 16; a larger count is refused, and reading stops (the writer never sends
    // one).
    bool Count(int32_t& count);

    // The client waits for this answer.
    void Reply();
    void SignalFrame();
    // Writes the answer into the area the client reserved after the capacity, then replies.
    void WriteReply(const void* source, uint32_t sourceSize);
    void PassFence();
    void Quit();
    void CopyFrameStats();
    // How deep in display lists the worker reads: 0 in the main stream.
    int CallDepth() const;
    // Reads on in the list's commands, up to its end command.
    void PushList(ThreadedDisplayList& list);
    void PopList();
    GfxWorkerSkinJobs& SkinJobs();

    GfxThreadableDevice& device;
    CommandStreamBuffer& stream;

private:
    GfxDeviceWorker& m_Worker;
};

using GfxCommandRunner = void (*)(GfxCommandReader& in);

// The reader of a command number (GfxCommandTable.h); null for a number no row names.
GfxCommandRunner FindGfxCommandRunner(int32_t id);
