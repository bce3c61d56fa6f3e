#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

class CommandStreamBuffer;
class GfxThreadableDevice;
class Mutex;
class Semaphore;
class Thread;
class ThreadedDisplayList;
class VBO;

// The CPU skinning jobs the worker runs between a begin and an end of skinning, with the buffers they write into.
// A queue whose records stay where they are while more come: running jobs hold them.
struct GfxWorkerSkinJobs
{
    std::deque<SkinMeshInfo> jobs;
    std::vector<VBO*> mappedBuffers;
    int group = -1;
};

// The consuming half of the threaded device: it reads the client's commands one at a time and carries each out
// on the real device. Threaded, it owns the thread "OrrinGfxDeviceWorker"; otherwise it only plays display lists
// on the caller's thread.
class GfxDeviceWorker
{
public:
    GfxDeviceWorker(int maxCallDepth, CommandStreamBuffer* mainStream);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // A device made elsewhere, taken over (and destroyed with the worker); threaded, the thread that then owns it.
    void StartWithDevice(GfxThreadableDevice* device, bool threaded);
    GfxThreadableDevice* GetRealDevice() const { return m_Device; }
    bool IsThreaded() const { return m_Thread != nullptr; }

    // Reads one command from the stream and executes it.
    void RunCommand(CommandStreamBuffer& stream);
    // Plays a display list on the calling thread.
    void CallImmediate(ThreadedDisplayList& list);

    void SignalFrame();
    void WaitForFrame();
    void SignalReply();
    void WaitForReply();
    // Returns once that many fences have been executed (sleeping a millisecond at a time).
    void WaitOnCPUFence(uint32_t fence);
    uint32_t GetPassedFenceCount() const { return m_PassedFences.load(std::memory_order_acquire); }
    void GetLastFrameStats(GfxDeviceStats& out);
    int GetCallDepth() const { return m_CallDepth; }
    bool HasQuit() const { return m_Quit.load(std::memory_order_acquire); }
    // How many presents signalled the end of their frame.
    uint32_t GetFrameSignalCount() const { return m_FrameSignals.load(std::memory_order_acquire); }
    // How many commands of the number the worker has executed, from any of its streams.
    uint32_t GetCommandCount(int32_t id) const;
    // The executed commands as "number x count" parts, by number (for a run's diagnostics).
    std::string DescribeCommandCounts() const;

    // The last command any worker executed (named in the unhandled-command message).
    static int32_t GetLastCommand();
    // What a number outside the stream's (10001 to 10163, and the rows beyond) does after its message: it cannot
    // know where the next command starts, so it stops the process. Tests replace it. A stream number without a
    // row carries nothing and is only logged.
    using UnknownCommandHandler = void (*)(int32_t command);
    static void SetUnknownCommandHandler(UnknownCommandHandler handler);
    // The device information block a client without a real device asks for (288 bytes).
    static uint8_t* GetDeviceInfoBlock();

private:
    // The commands' readers reach the worker's part through it.
    friend class GfxCommandReader;
    friend int32_t GfxWorkerThreadMain(void* worker);

    void PushList(ThreadedDisplayList* list);
    void PopList();
    const void* ReadDataBlock(CommandStreamBuffer& stream, uint32_t size);
    void WriteReplyBlock(CommandStreamBuffer& stream, const void* source, uint32_t sourceSize);

    int m_CallDepth = 0;
    int m_MaxCallDepth;
    std::unique_ptr<Thread> m_Thread;
    CommandStreamBuffer* m_CurrentStream;
    CommandStreamBuffer* m_MainStream;
    std::vector<std::unique_ptr<CommandStreamBuffer>> m_LevelStreams;
    std::vector<ThreadedDisplayList*> m_LevelLists;
    std::vector<uint8_t> m_Scratch;
    GfxWorkerSkinJobs m_SkinJobs;
    std::unique_ptr<Semaphore> m_FrameSemaphore;
    std::unique_ptr<Semaphore> m_ReplySemaphore;
    // Written by the worker, polled by the client's thread.
    std::atomic<uint32_t> m_PassedFences{0};
    std::unique_ptr<Mutex> m_StatsMutex;
    GfxDeviceStats m_FrameStats;
    GfxThreadableDevice* m_Device = nullptr;
    std::atomic<bool> m_Quit{false};
    std::atomic<uint32_t> m_FrameSignals{0};
    // Written by the worker only, read by the client's thread.
    std::unique_ptr<std::atomic<uint32_t>[]> m_CommandCounts;
};

// Makes the worker's real device (through the device factories) and, threaded, the thread that then owns it; null
// when no device of the type can be made.
GfxThreadableDevice* StartGfxWorkerThread(GfxDeviceWorker& worker, int deviceType, bool threaded);
// The worker thread's entry: it takes the device and runs commands until the client quits.
int32_t GfxWorkerThreadMain(void* worker);
