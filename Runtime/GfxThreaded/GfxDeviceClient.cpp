/*
 * Writes graphics calls as commands into a stream that a worker runs on the real device, or
 * forwards them to that device at once when m_Serialize is clear. The constructor builds the
 * streams, the worker object and the back buffer records; StartWorker then has the worker make the
 * real device and attaches it. Publishing shows written commands to the reader, and SubmitAndWait
 * also waits for the worker's reply. Frame pacing, ownership, fences and statistics are built on
 * those two steps.
 */
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Platform/System/PlatformClock.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxThreaded/GfxCommandCodec.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/GfxThreaded/ThreadedVBO.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// Construction, the modes, synchronous calls, thread ownership, frames and presents, fences and statistics.

void RecordingContext::Reset()
{
    stream.Reset();
    patches.Clear();
    failed = false;
    shadersSet = false;
    std::memset(stageFlags, 0, sizeof stageFlags);
    fogState = -1;
    // These are raw pointers, so clearing the vector releases no reference; the references must
    // have been handed on or released before a reset.
    calledLists.clear();
    nesting = 0;
    texturesSet = false;
    textureMatrixMask = texGenMask = 0;
}

// m_Serialize starts equal to threaded: a threaded client writes commands from the start, an
// unthreaded one forwards directly. Both begin on context 0, and context 1 is kept for recordings.
GfxDeviceClient::GfxDeviceClient(bool threaded, bool withoutWorker, uint32_t bufferSize, void* externalBlock)
    : m_Threaded(threaded), m_Serialize(threaded), m_CurrentContext(&m_Contexts[0]),
      m_CurrentStream(&m_Contexts[0].stream)
{
    // Passes hand the client their sub-programs and sheet (SetShadersMainThread): it prepares the values itself,
    // so that a recording can patch them.
    m_AppliesShaderUniforms = false;
    // Without a worker here the ring's reader is elsewhere; over an external block, in another process.
    m_ValuesOnly = threaded && withoutWorker && externalBlock != nullptr;
    if (threaded)
    {
        // Zero selects 8388608 bytes, also when an external block is given, so such a block must
        // then be at least that large.
        if (bufferSize == 0)
            bufferSize = kDefaultStreamSize;
        if (externalBlock != nullptr)
            m_Contexts[0].stream.CreateFromMemory(CommandStreamMode::CallerMemory, bufferSize, externalBlock);
        else
            m_Contexts[0].stream.Create(CommandStreamMode::ThreadedRing, bufferSize);
        m_DynamicVBO = std::make_unique<ThreadedDynamicVBO>(*this);
    }
    m_Contexts[1].stream.Create(CommandStreamMode::Growable, 0);
    ResetMatrices();
    // An unthreaded client gets a worker object too, because StartWorker makes the real device
    // through it and fails without one.
    if (!withoutWorker)
        m_Worker = std::make_unique<GfxDeviceWorker>(ThreadedDisplayList::kMaxNesting, &m_Contexts[0].stream);
    // The client owns these two records and uses their addresses as surface handles, so the back
    // buffer can be the active target before a real device exists.
    m_BackBufferColor = std::make_unique<ClientSurfaceRecord>();
    m_BackBufferColor->backBufferColor = 1;
    m_BackBufferColor->backBuffer = 1;
    m_BackBufferDepth = std::make_unique<ClientSurfaceRecord>();
    m_BackBufferDepth->backBuffer = 1;
    SetBackBufferColorSurface(ClientSurfaceHandle(m_BackBufferColor.get()));
    SetBackBufferDepthSurface(ClientSurfaceHandle(m_BackBufferDepth.get()));
    m_BuiltinsSent = std::make_unique<BuiltinShaderParamValues>(GetBuiltinParamValues());
    SetBuiltinParamsSynced();
}

GfxDeviceClient::~GfxDeviceClient()
{
    if (m_Threaded && m_RealDevice != nullptr && m_Worker != nullptr && m_Worker->IsThreaded())
    {
        // Quit has to go into the main stream, the one the worker was given; the current stream
        // may be another one.
        m_CurrentStream = &m_Contexts[0].stream;
        Send<GfxCommand::Quit>();
        SubmitAndWait();
    }
    m_DynamicVBO.reset();
    // The worker destroys the real device; vertex buffers still registered with this client go first.
    m_Worker.reset();
}

void GfxDeviceClient::ResetMatrices()
{
    m_WorldMatrix = m_ViewMatrix = m_ProjectionMatrix = m_DeviceProjectionMatrix = m_ViewProjectionMatrix =
        m_WorldViewMatrix = Matrix4x4f::identity;
    m_MatrixDirty = 7;
}

// On failure nothing has been attached, so m_RealDevice stays null and the destructor sends no
// Quit.
bool GfxDeviceClient::StartWorker(int deviceType)
{
    if (m_Worker == nullptr)
        return false;
    GfxThreadableDevice* device = StartGfxWorkerThread(*m_Worker, deviceType, m_Threaded);
    if (device == nullptr)
        return false;
    AttachRealDevice(device);
    return true;
}

void GfxDeviceClient::AttachRealDevice(GfxThreadableDevice* device)
{
    // A null device is stored as well, but the properties copied from an earlier device then keep
    // their values.
    m_RealDevice = device;
    if (device == nullptr)
        return;
    m_Renderer = device->GetRenderer();
    m_UsesOpenGLTextureCoords = device->UsesGLConventions();
    m_UsesHalfTexelOffset = device->UsesHalfTexelOffset();
    m_FramebufferDepthFormat = device->GetFramebufferDepthFormat();
    m_BottomLeftRenderTargets = device->UsesBottomLeftRenderTargets();
    // The real device made its built-in values at construction; the client starts from the same ones.
    GetBuiltinParamValues() = device->GetBuiltinParamValues();
    SetBuiltinParamsSynced();
    // The flag is changed while this thread owns the device, so the worker is not using it at that
    // moment. Unthreaded, both ownership calls return at once.
    AcquireThreadOwnership();
    device->SetRenderThreadActive(false);
    ReleaseThreadOwnership();
}

// Returns true for each command that carries pointers, while the error is logged only the first
// time a given id appears.
bool GfxDeviceClient::DropPointerCommand(int32_t id)
{
    if (!GfxCommandCarriesPointers(id))
        return false;
    if (std::find(m_DroppedCommands.begin(), m_DroppedCommands.end(), id) == m_DroppedCommands.end())
    {
        m_DroppedCommands.push_back(id);
        ErrorString(FormatToString("GfxDevice: command %d carries pointers; a reader in another process gets "
                                   "values only, so it is not written",
                                   id));
    }
    return true;
}

void GfxDeviceClient::WriteBytes(const void* data, uint32_t size, uint32_t alignment)
{
    // An empty block leaves no trace in the stream, not even alignment padding, so the reading
    // side must skip it on the same condition.
    if (size == 0 || m_DroppingCommand)
        return;
    if (void* to = m_CurrentStream->GetWriteDataPointer(size, alignment))
        std::memcpy(to, data, size);
}

void GfxDeviceClient::WriteDataBlock(const void* data, uint32_t size)
{
    if (m_DroppingCommand)
        return;
    // With a reported buffer size of 8388608, a block of 4194304 bytes still goes inline and one
    // byte more goes out in chunks. During a recording the size does not matter.
    if (size > m_CurrentStream->GetBufferSize() / 2 && m_RecordingDepth == 0)
    {
        WriteLargeBlock(data, size);
        return;
    }
    // Publishing first lets the reader work through earlier commands, which frees room if this
    // write has to wait for space.
    Publish();
    // The reserved size is rounded up to a multiple of 4 (5 becomes 8, 8 stays 8), but only size
    // bytes are copied, so the padding holds no defined value.
    if (size > 0)
        if (void* to = m_CurrentStream->GetWriteDataPointer((size + 3) & ~3u, 4))
            std::memcpy(to, data, size);
    Publish();
}

// The wait takes one reply, so the caller must first have written a command that the worker
// answers. Without a worker thread this only publishes and returns.
void GfxDeviceClient::SubmitAndWait()
{
    Publish();
    if (m_Worker != nullptr && m_Worker->IsThreaded())
        m_Worker->WaitForReply();
    // Keeps later reads of results the worker wrote from being moved ahead of the wait.
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// The reader answers inside the command's own stream area: a length, then that many bytes. An
// answer that fills the capacity means more may follow, so the query is repeated: with a capacity
// of 16384, answers of 16384 and 3616 bytes gather 20000.
void GfxDeviceClient::QueryDeviceInfo(int capacity)
{
    m_DeviceInfo.clear();
    for (;;)
    {
        int32_t* area = Send<GfxCommand::QueryDeviceInfo>(capacity);
        if (area == nullptr)
            return;
        *reinterpret_cast<volatile int32_t*>(area) = -1;
        // The -1 marker is stored before publishing; stored afterwards, it could overwrite a
        // length the reader had already written.
        Publish();
        // Our worker replies once per exchange: waiting only while the length is unset would leave a reply it
        // posted early for the next synchronous call, which would then return before its command ran.
        if (m_Worker != nullptr && m_Worker->IsThreaded())
            m_Worker->WaitForReply();
        int32_t length;
        // A reader outside this client has no reply to wait on, so the length itself is polled
        // until it changes from -1.
        while ((length = *reinterpret_cast<volatile int32_t*>(area)) == -1)
        {
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (length > 0 && length <= capacity)
        {
            const auto* bytes = reinterpret_cast<const uint8_t*>(area + 1);
            m_DeviceInfo.insert(m_DeviceInfo.end(), bytes, bytes + length);
        }
        // A short, zero or out-of-range length ends the query, and what was gathered before it is
        // kept.
        if (length != capacity)
            return;
    }
}

void GfxDeviceClient::SetBackBufferSize(int width, int height)
{
    m_BackBufferColor->width = m_BackBufferDepth->width = width;
    m_BackBufferColor->height = m_BackBufferDepth->height = height;
}

int GfxDeviceClient::GetBackBufferWidth() const
{
    return m_BackBufferColor->width;
}

int GfxDeviceClient::GetBackBufferHeight() const
{
    return m_BackBufferColor->height;
}

// Frames.

bool GfxDeviceClient::WaitForPresent()
{
    // Presents leave at most one signal to collect, and this flag says whether it is outstanding.
    // Waiting without it would block on a signal nobody was asked to send.
    if (!m_PresentPending)
        return false;
    if (m_Worker != nullptr && m_Worker->IsThreaded())
    {
        const uint64_t start = PlatformTicks();
        m_Worker->WaitForFrame();
        m_PresentWaitTicks += PlatformTicks() - start;
    }
    ++m_PresentWaits;
    m_PresentPending = false;
    return true;
}

void GfxDeviceClient::BeginFrame()
{
    SetInsideFrame(true);
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->BeginFrame();
        return;
    }
    // Holds the new frame back until the worker has signalled the pending present, which keeps the
    // client from running further and further ahead.
    WaitForPresent();
    Send<GfxCommand::BeginFrame>();
}

void GfxDeviceClient::EndFrame()
{
    if (!IsInsideFrame())
        return;
    SetInsideFrame(false);
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->EndFrame();
        return;
    }
    Send<GfxCommand::EndFrame>();
}

void GfxDeviceClient::PresentFrame(const GfxPresentRecord* record)
{
    m_BackBufferColor->loadState = 0;
    m_BackBufferDepth->loadState = 0;
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->PresentToScreen();
        return;
    }
    // Only the first present since the last wait asks for a signal. Two presents in a row send
    // true and then false, matching the single WaitForFrame that follows.
    const bool signal = !m_PresentPending;
    m_PresentPending = true;
    Send<GfxCommand::PresentFrame>(signal, ++m_PresentNumber, record);
    Publish();
}

bool GfxDeviceClient::IsReadyToBeginFrame()
{
    return m_RealDevice == nullptr || m_RealDevice->IsReadyToBeginFrame();
}

bool GfxDeviceClient::HandleInvalidState()
{
    if (IsReadyToBeginFrame())
        return true;
    // A lost ES 2 context took the buffers' names with it; render textures lose their surfaces on any device.
    if (GetRenderer() == kGfxRendererOpenGLES20)
        ResetAllVBOs(*this);
    ReloadDeviceResources(kReloadRenderTextures);
    // The open frame is closed before ownership is taken: EndFrame goes through the stream, and
    // the acquire waits until the worker has run it. The frame is reopened only if the device
    // recovered.
    const bool wasInsideFrame = IsInsideFrame();
    if (wasInsideFrame)
        EndFrame();
    AcquireThreadOwnership();
    const bool handled = m_RealDevice != nullptr && m_RealDevice->HandleInvalidState();
    ReleaseThreadOwnership();
    if (handled && wasInsideFrame)
        BeginFrame();
    return handled;
}

void GfxDeviceClient::ResetDynamicResources()
{
    GetRealGfxDevice().ResetDynamicResources();
}

void GfxDeviceClient::FinishRendering()
{
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->FinishRendering();
        return;
    }
    Send<GfxCommand::FinishRendering>();
    SubmitAndWait();
}

bool GfxDeviceClient::IsValidState()
{
    if (m_Threaded)
        return true;
    return m_RealDevice == nullptr || m_RealDevice->IsValidState();
}

// Fences: fence n has passed once the worker executed the n-th fence command.

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    Send<GfxCommand::InsertCPUFence>();
    Publish();
    // The first fence is 1, and the number equals what GetNextCPUFence gave just before: with the
    // counter at 4, both return 5. Unthreaded clients use 0 throughout.
    return ++m_FenceCounter;
}

uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_FenceCounter + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded)
        return;
    // The signed difference keeps the order across wraparound. With the counter at 3, fence 5
    // gives 2 and is refused as not yet inserted, while fence 4294967295 gives -4 and counts as an
    // older one.
    if (int32_t(fence - m_FenceCounter) > 0)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (m_Worker != nullptr)
        m_Worker->WaitOnCPUFence(fence);
}

// Thread ownership: while the calling thread owns the real device it calls it directly.

void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    // Nested acquires only count; the outermost one does the handover.
    if (m_OwnershipCount++ > 0)
        return;
    CommandStreamBuffer* previous = m_CurrentStream;
    // The handover must use the main stream even while a recording is current, since the worker
    // would not run a command from the recording now. The wait ensures that the worker has let go
    // before this thread takes the device.
    m_CurrentStream = &m_Contexts[0].stream;
    Send<GfxCommand::AcquireThreadOwnership>();
    SubmitAndWait();
    m_CurrentStream = previous;
    if (m_RealDevice != nullptr)
        m_RealDevice->AcquireThreadOwnership();
    SetGfxDeviceOwnerThread();
    m_Serialize = false;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded)
        return;
    const int32_t previous = m_OwnershipCount--;
    // Going from 2 to 1 keeps ownership and from 1 to 0 gives it up. A release at 0 also passes
    // this test, and the count is then set back to 0.
    if (previous != 1 && m_OwnershipCount >= 0)
        return;
    if (m_OwnershipCount < 0)
        m_OwnershipCount = 0;
    // Mirrors the acquire: this thread lets go first, and only then is the worker told to take the
    // device back.
    if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseThreadOwnership();
    m_Serialize = true;
    CommandStreamBuffer* stream = m_CurrentStream;
    m_CurrentStream = &m_Contexts[0].stream;
    Send<GfxCommand::ReleaseThreadOwnership>();
    SubmitAndWait();
    m_CurrentStream = stream;
}

// Statistics: a threaded client sees the worker's figures of the frame before.

void GfxDeviceClient::ResetFrameStats()
{
    GetFrameStats().ResetFrameCounters();
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->ResetFrameStats();
        return;
    }
    Send<GfxCommand::ResetFrameStats>();
}

void GfxDeviceClient::BeginFrameStats()
{
    m_BackBufferColor->loadState = 0;
    m_BackBufferDepth->loadState = 0;
    GfxDevice::BeginFrameStats();
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->BeginFrameStats();
        return;
    }
    // Restarts the wait measurement so that EndFrameStats subtracts only this frame's waiting: an
    // end time of 10.016 with 0.004 spent waiting is passed on as 10.012.
    m_Contexts[0].stream.ResetWriterWaitTime();
    Send<GfxCommand::BeginFrameStats>();
}

void GfxDeviceClient::EndFrameStats()
{
    if (!m_Serialize)
    {
        GfxDevice::EndFrameStats();
        if (m_RealDevice)
            m_RealDevice->EndFrameStats();
        return;
    }
    // Time spent waiting for room in the stream is the worker's, not this frame's.
    GetFrameStats().EndFrameStats(GetTimeSinceStartup() - m_Contexts[0].stream.GetWriterWaitTime());
    Send<GfxCommand::EndFrameStats>();
}

void GfxDeviceClient::SaveStats()
{
    GfxDevice::SaveStats();
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->SaveStats();
        return;
    }
    Send<GfxCommand::SaveStats>();
}

void GfxDeviceClient::RestoreStats()
{
    GfxDevice::RestoreStats();
    if (!m_Serialize)
    {
        if (m_RealDevice)
            m_RealDevice->RestoreStats();
        return;
    }
    Send<GfxCommand::RestoreStats>();
}

void GfxDeviceClient::SynchronizeStats()
{
    if (!m_Threaded)
    {
        if (m_RealDevice)
            GetFrameStats().CopyFrameFigures(m_RealDevice->GetFrameStats());
        return;
    }
    if (m_Worker != nullptr)
    {
        GfxDeviceStats figures;
        m_Worker->GetLastFrameStats(figures);
        GetFrameStats().CopyFrameFigures(figures);
    }
    // Sent after the copy, so the figures taken above do not include what this command makes the
    // worker store.
    Send<GfxCommand::SynchronizeStats>();
}

GfxDevice* CreateGfxDeviceClient(int deviceType, uint8_t flags, size_t commandBufferSize, void* externalBlock)
{
    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    const bool withoutWorker = (flags & kGfxCreateClientWithoutWorker) != 0;
    auto* client = new GfxDeviceClient(threaded, withoutWorker, uint32_t(commandBufferSize), externalBlock);
    // No real device is attached on this path; the client instead blocks here until the stream's
    // reader has described its device, in answers of up to 16384 bytes.
    if (withoutWorker)
    {
        client->QueryDeviceInfo(0x4000);
        return client;
    }
    if (!client->StartWorker(deviceType))
    {
        delete client;
        return nullptr;
    }
    return client;
}
