/*
 * Runs the consuming side of a threaded graphics device: a thread, or the caller itself, takes a
 * command id from a command stream, looks up its runner and lets it read the payload and act on
 * the real device. A stack of read-only streams, one per nesting level, lets a display list take
 * over from the main stream and hand back when it ends. Client and worker meet through two
 * semaphores, a fence counter and a mutex around the frame's figures. The device belongs to one
 * thread at a time, so one side releases ownership before the other acquires it.
 */
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxThreaded/ClientGPUSkinningInfo.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Threads/CommandStreamBuffer.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// The thread, its semaphores, the reading of data blocks and display lists, and the dispatch of commands to the
// readers of the command table (GfxCommandTable.h).

namespace
{
std::atomic<int32_t> s_LastGfxCommand{0};
uint8_t s_DeviceInfoBlock[kGfxDeviceInfoSize] = {};

// The stream's own numbers: those no row handles carry no payload, so the next command follows them.
constexpr int32_t kFirstStreamCommand = 10001;
constexpr int32_t kLastStreamCommand = 10163;

// An id outside them leaves the reader inside a payload it cannot measure: nothing after it can be trusted.
void StopOnUnknownGfxCommand(int32_t)
{
    std::abort();
}
GfxDeviceWorker::UnknownCommandHandler s_UnknownGfxCommand = &StopOnUnknownGfxCommand;
} // namespace

int32_t GfxDeviceWorker::GetLastCommand()
{
    return s_LastGfxCommand.load();
}

// A null handler puts the stopping one back, so RunCommand can call the pointer without testing
// it.
void GfxDeviceWorker::SetUnknownCommandHandler(UnknownCommandHandler handler)
{
    s_UnknownGfxCommand = handler != nullptr ? handler : &StopOnUnknownGfxCommand;
}

uint8_t* GfxDeviceWorker::GetDeviceInfoBlock()
{
    return s_DeviceInfoBlock;
}

// Every nesting level gets its own stream up front, so PushList only has to point one at a list's
// memory. The counters span kGfxCommandFirst to kGfxCommandLast inclusive, hence the extra one in
// their number.
GfxDeviceWorker::GfxDeviceWorker(int maxCallDepth, CommandStreamBuffer* mainStream)
    : m_MaxCallDepth(maxCallDepth), m_CurrentStream(mainStream), m_MainStream(mainStream),
      m_FrameSemaphore(std::make_unique<Semaphore>()), m_ReplySemaphore(std::make_unique<Semaphore>()),
      m_StatsMutex(std::make_unique<Mutex>()),
      m_CommandCounts(std::make_unique<std::atomic<uint32_t>[]>(size_t(kGfxCommandLast - kGfxCommandFirst + 1)))
{
    for (int i = 0; i < maxCallDepth; ++i)
        m_LevelStreams.push_back(std::make_unique<CommandStreamBuffer>());
    m_LevelLists.assign(size_t(maxCallDepth), nullptr);
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread)
    {
        // The flag goes up before the join because the worker's loop ends only on it. The loop
        // tests it between commands, so a command in progress is completed first.
        m_Quit = true;
        m_Thread->Join(true);
        m_Thread.reset();
        if (m_Device != nullptr)
            m_Device->AcquireThreadOwnership();
    }
    SetGfxDeviceOwnerThread();
    if (m_Device != nullptr)
    {
        SetRealGfxDevice(nullptr);
        delete m_Device;
        m_Device = nullptr;
    }
    for (ThreadedDisplayList*& list : m_LevelLists)
        if (list)
        {
            list->Release();
            list = nullptr;
        }
}

GfxThreadableDevice* StartGfxWorkerThread(GfxDeviceWorker& worker, int deviceType, bool threaded)
{
    // The null device has no factory; a threaded run without GL drives it through the worker.
    GfxDevice* created = deviceType == kGfxRendererNull ? new NullGfxDevice : CreateRealGfxDevice(deviceType);
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(created);
    // The cast gives null both for a failed creation and for a device that is not threadable.
    // Deleting a null pointer does nothing, so one path serves both.
    if (threadable == nullptr)
    {
        delete created;
        return nullptr;
    }
    worker.StartWithDevice(threadable, threaded);
    return worker.GetRealDevice();
}

void GfxDeviceWorker::StartWithDevice(GfxThreadableDevice* device, bool threaded)
{
    m_Device = device;
    SetRealGfxDevice(device);
    if (!threaded)
        return;
    m_Thread = std::make_unique<Thread>();
    m_Thread->SetName("OrrinGfxDeviceWorker");
    // The creating thread lets go of the device; the worker takes it when it starts.
    m_Device->ReleaseThreadOwnership();
    m_Thread->Start(&GfxWorkerThreadMain, this);
    m_Thread->SetPriority(ThreadPriority::Normal);
}

int32_t GfxWorkerThreadMain(void* user)
{
    auto& worker = *static_cast<GfxDeviceWorker*>(user);
    worker.m_Device->AcquireThreadOwnership();
    SetGfxDeviceOwnerThread();
    worker.m_Device->SetRenderThreadActive(true);
    // The stream is looked up anew for each command, since a display list call or its end changes
    // m_CurrentStream.
    while (!worker.m_Quit)
        worker.RunCommand(*worker.m_CurrentStream);
    // The thread that destroys the worker takes the device (and its context) back.
    worker.m_Device->ReleaseThreadOwnership();
    return 0;
}

void GfxDeviceWorker::SignalFrame()
{
    m_FrameSignals.fetch_add(1, std::memory_order_acq_rel);
    m_FrameSemaphore->Signal();
}

void GfxDeviceWorker::WaitForFrame()
{
    m_FrameSemaphore->Wait();
}

void GfxDeviceWorker::SignalReply()
{
    m_ReplySemaphore->Signal();
}

void GfxDeviceWorker::WaitForReply()
{
    m_ReplySemaphore->Wait();
}

void GfxDeviceWorker::WaitOnCPUFence(uint32_t fence)
{
    // The signed difference keeps the test right when the counter wraps: fence 2 against
    // 0xFFFFFFFF passed gives 3 and waits, while fence 2 against 3 gives -1 and returns.
    while (int32_t(fence - m_PassedFences.load(std::memory_order_acquire)) > 0)
        ThreadSleep(0.001);
}

void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& out)
{
    Mutex::AutoLock lock(*m_StatsMutex);
    out = m_FrameStats;
}

// Gives the payload as one contiguous piece, valid until the next release or the next use of
// m_Scratch. In the main stream a block over half the buffer is gathered into m_Scratch; a smaller
// one, or one in a display list, is used in place, rounded up to 4 bytes, so 5 takes 8. The
// in-place path first releases what was read before, so callers must have copied their header out.
const void* GfxDeviceWorker::ReadDataBlock(CommandStreamBuffer& stream, uint32_t size)
{
    if (size > stream.GetBufferSize() / 2 && m_CallDepth == 0 && stream.GetMode() != CommandStreamMode::ReadOnly)
    {
        m_Scratch.resize(size);
        stream.ReadLargeBlock(m_Scratch.data(), size, 4, 4096);
        return m_Scratch.data();
    }
    stream.ReleaseReadData();
    if (size == 0)
        return nullptr;
    return stream.GetReadDataPointer((size + 3) & ~3u, 4);
}

void GfxDeviceWorker::WriteReplyBlock(CommandStreamBuffer& stream, const void* source, uint32_t sourceSize)
{
    // The reply area is a count followed by room for the capacity, rounded up to 4: a capacity of
    // 10 takes 16 bytes. A negative capacity counts as zero.
    const int32_t capacity = stream.ReadValueType<int32_t>(4);
    auto* area = const_cast<int32_t*>(
        static_cast<const int32_t*>(stream.GetReadDataPointer((uint32_t(std::max(capacity, 0)) + 4 + 3) & ~3u, 4)));
    if (area == nullptr)
        return;
    const uint32_t copied = std::min(uint32_t(std::max(capacity, 0)), sourceSize);
    std::memcpy(area + 1, source, copied);
    // The bytes must be visible before the count that announces them, and both before the space is
    // released.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    *reinterpret_cast<volatile int32_t*>(area) = int32_t(copied);
    stream.ReleaseReadData();
    SignalReply();
}

void GfxDeviceWorker::PushList(ThreadedDisplayList* list)
{
    if (m_CallDepth >= m_MaxCallDepth)
    {
        // Recording refuses deeper chains, so this is a list made some other way: it is not played.
        ErrorString("GfxDevice: display lists nest too deep to play");
        return;
    }
    // The reference holds the list while its level stream reads from its memory; PopList gives it
    // back.
    list->AddRef();
    m_LevelLists[size_t(m_CallDepth)] = list;
    CommandStreamBuffer& level = *m_LevelStreams[size_t(m_CallDepth)];
    level.CreateReadOnly(list->GetCommands(), list->GetCommandSize());
    ++m_CallDepth;
    m_CurrentStream = &level;
}

void GfxDeviceWorker::PopList()
{
    if (m_CallDepth == 0)
        return;
    --m_CallDepth;
    ThreadedDisplayList*& list = m_LevelLists[size_t(m_CallDepth)];
    if (list != nullptr)
        list->Release();
    list = nullptr;
    // The outer stream has kept its own position, so reading goes on right after the call.
    m_CurrentStream = m_CallDepth == 0 ? m_MainStream : m_LevelStreams[size_t(m_CallDepth - 1)].get();
}

void GfxDeviceWorker::CallImmediate(ThreadedDisplayList& list)
{
    CommandStreamBuffer* previous = m_CurrentStream;
    const int base = m_CallDepth;
    PushList(&list);
    if (m_CallDepth == base)
        return;
    // The list's own end command pops it and brings the depth back to base; nested lists raise and
    // lower it in between.
    while (m_CallDepth > base)
        RunCommand(*m_CurrentStream);
    m_CurrentStream = previous;
}

uint32_t GfxDeviceWorker::GetCommandCount(int32_t id) const
{
    if (id < kGfxCommandFirst || id > kGfxCommandLast)
        return 0;
    return m_CommandCounts[size_t(id - kGfxCommandFirst)].load(std::memory_order_relaxed);
}

std::string GfxDeviceWorker::DescribeCommandCounts() const
{
    std::string text;
    for (int32_t id = kGfxCommandFirst; id <= kGfxCommandLast; ++id)
        if (const uint32_t count = GetCommandCount(id))
            text += FormatToString("%s%d x %u", text.empty() ? "" : ", ", id, count);
    return text;
}

void GfxDeviceWorker::RunCommand(CommandStreamBuffer& stream)
{
    const int32_t id = stream.ReadValueType<int32_t>(4);
    if (GfxCommandRunner run = FindGfxCommandRunner(id))
    {
        GfxCommandReader in(*this, *m_Device, stream);
        run(in);
        s_LastGfxCommand = id;
        // One writer: a plain increment, no locked instruction.
        std::atomic<uint32_t>& count = m_CommandCounts[size_t(id - kGfxCommandFirst)];
        count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return;
    }
    ErrorString(FormatToString("Gfx command not handled: %d (Last command: %d)", id, s_LastGfxCommand.load()));
    s_LastGfxCommand = id;
    if (id < kFirstStreamCommand || id > kLastStreamCommand)
        s_UnknownGfxCommand(id);
}
