#pragma once

#include <atomic>

#include "Platform/System/PlatformClock.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"

// The commands that pace the worker: frames and presents, fences, the calls the client waits for, statistics, the
// device's ownership, display lists, tasks and the device information. Each writer beside its reader; the rows
// are in GfxCommandTable.h.

namespace GfxCommands
{
inline void RunBeginFrame(GfxCommandReader& in)
{
    in.device.BeginFrame();
}

inline void RunEndFrame(GfxCommandReader& in)
{
    in.device.EndFrame();
}

// Only the present the client will wait for posts the frame semaphore. A caller's present record follows the
// block whole.
inline void WritePresentFrame(GfxDeviceClient& out, bool signal, int32_t presentNumber, const GfxPresentRecord* record)
{
    GfxPresentBlock block{};
    block.signal = signal ? 1 : 0;
    block.record = record != nullptr ? 1 : 0;
    block.presentNumber = presentNumber;
    out.Write(block);
    if (record != nullptr)
        out.Write(*record);
}
inline void RunPresentFrame(GfxCommandReader& in)
{
    const GfxPresentBlock block = in.Block<GfxPresentBlock>();
    if (block.record & 1)
    {
        const GfxPresentRecord record = in.Block<GfxPresentRecord>();
        in.device.PresentFrame(&record);
    }
    else
        in.device.PresentToScreen();
    if (block.signal & 1)
        in.SignalFrame();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    in.Release();
}

inline void RunHandleInvalidState(GfxCommandReader& in)
{
    auto* result = in.Value<uint8_t*>();
    *result = in.device.HandleInvalidState() ? 1 : 0;
    in.Reply();
}

inline void RunFinishRendering(GfxCommandReader& in)
{
    in.device.FinishRendering();
    in.Reply();
}

// Fence n has passed once the worker executed the n-th of these.
inline void RunInsertCPUFence(GfxCommandReader& in)
{
    in.Release();
    in.PassFence();
}

inline void WriteSyncHook(GfxDeviceClient& out, int value)
{
    out.Write(int32_t(value));
}
inline void RunSyncHook(GfxCommandReader& in)
{
    in.device.ReservedHookB(in.Value<int32_t>());
    in.Reply();
}

inline void WriteIssuePluginEvent(GfxDeviceClient& out, int eventID)
{
    out.Write(int32_t(eventID));
}
inline void RunIssuePluginEvent(GfxCommandReader& in)
{
    in.device.IssuePluginEvent(in.Value<int32_t>());
}

// Statistics: a threaded client sees the worker's figures of the frame before.

inline void RunResetFrameStats(GfxCommandReader& in)
{
    in.device.ResetFrameStats();
}

// The worker times its frame on the device's record itself, without the time it waited for commands.
inline void RunBeginFrameStats(GfxCommandReader& in)
{
    in.device.GetFrameStats().BeginFrameStats(GetTimeSinceStartup());
    in.stream.ResetReaderWaitTime();
}

inline void RunEndFrameStats(GfxCommandReader& in)
{
    in.device.GetFrameStats().EndFrameStats(GetTimeSinceStartup() - in.stream.GetReaderWaitTime());
}

inline void RunSaveStats(GfxCommandReader& in)
{
    in.device.SaveStats();
}

inline void RunRestoreStats(GfxCommandReader& in)
{
    in.device.RestoreStats();
}

inline void RunSynchronizeStats(GfxCommandReader& in)
{
    in.CopyFrameStats();
}

inline void RunQuit(GfxCommandReader& in)
{
    in.Quit();
    in.Reply();
}

// The device's ownership, named from the client's side: when the client takes the device the worker lets it go.

inline void RunReleaseThreadOwnership(GfxCommandReader& in)
{
    in.device.AcquireThreadOwnership();
    SetGfxDeviceOwnerThread();
    in.Reply();
}

inline void RunAcquireThreadOwnership(GfxCommandReader& in)
{
    in.device.ReleaseThreadOwnership();
    in.Reply();
}

// Display lists: the list, then the current values of its patches, which the worker writes into the list's
// commands before it reads them.
inline void WriteCallDisplayList(GfxDeviceClient& out, ThreadedDisplayList& list)
{
    if (out.IsDroppingCommand())
        return;
    out.Write(&list);
    list.GetPatches().WriteValues(out.GetCurrentStream());
}
inline void RunCallDisplayList(GfxCommandReader& in)
{
    auto* list = in.Value<ThreadedDisplayList*>();
    list->GetPatches().ReadValues(list->GetCommands(), in.stream);
    const bool fromMainStream = in.CallDepth() == 0;
    in.PushList(*list);
    // The client took a reference to keep the list alive until this command was read; a call inside a list is
    // kept alive by the list that records it.
    if (fromMainStream)
        list->Release();
}

inline void RunEndDisplayList(GfxCommandReader& in)
{
    in.PopList();
}

// A function of the program that embeds the engine and its argument, run where the device's context is current.
inline void WriteRenderTask(GfxDeviceClient& out, void (*task)(void*), void* data)
{
    out.Write(task);
    out.Write(data);
}
inline void RunRenderTask(GfxCommandReader& in)
{
    auto* task = in.Value<void (*)(void*)>();
    void* data = in.Value<void*>();
    task(data);
}

// The capacity, then a length word and that many bytes, which the worker fills; it sets the length last. Returns
// the length word for the client to poll.
inline int32_t* WriteQueryDeviceInfo(GfxDeviceClient& out, int capacity)
{
    out.Write(int32_t(capacity));
    return static_cast<int32_t*>(out.GetCurrentStream().GetWriteDataPointer((uint32_t(capacity) + 4 + 3) & ~3u, 4));
}
inline void RunQueryDeviceInfo(GfxCommandReader& in)
{
    in.WriteReply(GfxDeviceWorker::GetDeviceInfoBlock(), kGfxDeviceInfoSize);
}
} // namespace GfxCommands
