/*
 * Resource calls on the client side end in one of two ways: with m_Serialize off they go straight
 * to m_RealDevice, and with it on they become GfxCommand entries that the worker carries out
 * later. Surfaces, handle cells and buffer records are allocated here, so the caller gets a usable
 * handle before the real object exists. Calls that need an answer either borrow the real device
 * through thread ownership or send the address of a result and block in SubmitAndWait. The bound
 * targets are mirrored in m_ActiveColors and m_ActiveDepth, which lets size and target queries be
 * answered without the worker. GPU skinning branches on m_Threaded instead of m_Serialize.
 */
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxThreaded/ClientGPUSkinningInfo.h"
#include "Runtime/GfxThreaded/GfxCommandCodec.h"
#include "Runtime/GfxThreaded/GfxDeviceClientDirect.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/ThreadedVBO.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Utilities/Logging.h"

// Render surfaces, textures, vertex buffers, GPU skinning, capture and the device buffer operations.

namespace
{
// Runs a question only the real device can answer on the calling thread, which owns the device meanwhile.
template <class Function>
auto UnderClientOwnership(GfxDeviceClient& client, Function&& function)
{
    // The result is held in a local so that ownership goes back only after the device call has
    // finished. The function has to return a value for that local, which is why callers with
    // nothing to report return a dummy 0.
    client.AcquireThreadOwnership();
    auto result = function();
    client.ReleaseThreadOwnership();
    return result;
}
} // namespace

// Render surfaces.

RenderSurfaceHandle GfxDeviceClient::RealSurface(RenderSurfaceHandle handle, bool color) const
{
    // A handle with no real surface behind it, be it null or a record whose real is null, stands
    // for the back buffer. The color flag then chooses between its color and depth surface, so
    // callers must pass the flag that matches the slot they are filling.
    const ClientSurfaceRecord* record = ClientSurface(handle);
    if (record != nullptr && record->real != nullptr)
        return record->real;
    if (m_RealDevice == nullptr)
        return nullptr;
    return color ? m_RealDevice->GetBackBufferColorSurface() : m_RealDevice->GetBackBufferDepthSurface();
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int depth, TextureDimension dim,
                                                              RenderTextureFormat format, uint32_t createFlags)
{
    // The returned handle wraps this record and not the real surface. Size is stored at once
    // because GetRenderSurfaceInfo and the target size queries read it from the record, whichever
    // path creates the surface.
    auto* record = new ClientSurfaceRecord();
    record->width = width;
    record->height = height;
    if (!m_Serialize)
    {
        // Without a real device the caller still gets a valid record, just one with no real
        // surface assigned.
        if (m_RealDevice != nullptr)
            record->real =
                m_RealDevice->CreateRenderColorSurface(texture, width, height, samples, depth, dim, format, createFlags);
        return ClientSurfaceHandle(record);
    }
    // The record itself travels in the command, so the real surface can be filled in later while
    // the caller already uses the handle in further calls.
    Send<GfxCommand::CreateRenderColorSurface>(record, texture, width, height, samples, depth, dim, format,
                                               createFlags);
    return ClientSurfaceHandle(record);
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              TextureDimension dim, int depthFormat,
                                                              uint32_t createFlags)
{
    auto* record = new ClientSurfaceRecord();
    record->width = width;
    record->height = height;
    // Besides the size, a depth record also keeps its format; the color variant has no such field
    // to fill.
    record->depthFormat = depthFormat;
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            record->real =
                m_RealDevice->CreateRenderDepthSurface(texture, width, height, samples, dim, depthFormat, createFlags);
        return ClientSurfaceHandle(record);
    }
    Send<GfxCommand::CreateRenderDepthSurface>(record, texture, width, height, samples, dim, depthFormat, createFlags);
    return ClientSurfaceHandle(record);
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    ClientSurfaceRecord* record = ClientSurface(surface);
    // The caller's handle is cleared even when nothing is destroyed. For a back buffer record the
    // method stops right after this, and the record lives on.
    surface = nullptr;
    if (record == nullptr || record->backBuffer)
        return;
    // The record is about to go away, so it must leave the active slots first. Otherwise the size
    // getters and the next TrackLoadStateChange would read freed memory.
    for (ClientSurfaceRecord*& active : m_ActiveColors)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepth == record)
        m_ActiveDepth = nullptr;
    if (m_Serialize)
    {
        // The record is not deleted on this path: commands sent earlier may still carry its
        // pointer, so it has to outlive them and travels with the destroy command.
        Send<GfxCommand::DestroyRenderSurface>(record);
        return;
    }
    if (m_RealDevice != nullptr && record->real != nullptr)
        m_RealDevice->DestroyRenderSurface(record->real);
    delete record;
}

void GfxDeviceClient::TrackLoadStateChange(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth)
{
    // Compares the targets still bound with the ones about to be bound, so it has to run before
    // SetTargets overwrites the active slots.
    if (!m_SurfaceLoadTracking)
        return;
    for (int i = 0; i < 4; ++i)
    {
        ClientSurfaceRecord* active = m_ActiveColors[i];
        // Slots at or beyond count compare against null, so a surface dropped by binding fewer
        // targets counts as leaving. The test is per slot: with A in slot 0 and B in slot 1,
        // binding B then A marks both.
        ClientSurfaceRecord* next = i < count ? ClientSurface(colors[i]) : nullptr;
        // A state of 0, as left by DiscardContents or the reset methods, stays 0 when the surface
        // is unbound; another value such as 1 becomes 3.
        if (active != nullptr && active != next && active->loadState != 0)
            active->loadState = 3;
    }
    if (m_ActiveDepth != nullptr && m_ActiveDepth != ClientSurface(depth) && m_ActiveDepth->loadState != 0)
        m_ActiveDepth->loadState = 3;
}

void GfxDeviceClient::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int face)
{
    SetTargets(count, colors, depth, mipLevel, face, false);
}

void GfxDeviceClient::SetRenderTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth, int mipLevel, int face)
{
    // A single color is passed as an array of one, with the last argument choosing the
    // single-target call on the real device or in the stream.
    SetTargets(1, &color, depth, mipLevel, face, true);
}

void GfxDeviceClient::SetTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                 int mipLevel, int face, bool oneTarget)
{
    // Both the active array and the array of real surfaces hold four entries, so a count of 6
    // becomes 4 and a count of -1 becomes 0 before either is indexed.
    count = std::clamp(count, 0, 4);
    TrackLoadStateChange(count, colors, depth);
    // The loop runs over all four slots and not just count, so that targets left from a wider
    // binding are cleared.
    for (int i = 0; i < 4; ++i)
        m_ActiveColors[i] = i < count ? ClientSurface(colors[i]) : nullptr;
    m_ActiveDepth = ClientSurface(depth);
    const ClientSurfaceRecord* first = m_ActiveColors[0];
    // The check is skipped when either surface is missing or belongs to the back buffer. A
    // mismatch is logged and the binding still goes ahead.
    if (first != nullptr && !first->backBuffer && m_ActiveDepth != nullptr && !m_ActiveDepth->backBuffer &&
        (m_ActiveDepth->width != first->width || m_ActiveDepth->height != first->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    if (!m_Serialize)
    {
        if (m_RealDevice == nullptr)
            return;
        // Entries below count go through RealSurface, so a null color there binds the back buffer,
        // while entries past count stay null. With count 2 and a null second color, real[1] is the
        // back buffer and real[2] is null.
        RenderSurfaceHandle real[4] = {};
        for (int i = 0; i < count; ++i)
            real[i] = RealSurface(colors[i], true);
        if (oneTarget)
            m_RealDevice->SetRenderTarget(real[0], RealSurface(depth, false), mipLevel, face);
        else
            m_RealDevice->SetRenderTargets(count, real, RealSurface(depth, false), mipLevel, face);
        return;
    }
    // The client records are sent instead of real surfaces, because a surface created earlier in
    // the stream may not have its real counterpart yet.
    if (oneTarget)
        Send<GfxCommand::SetRenderTarget>(m_ActiveColors, m_ActiveDepth, count, mipLevel, face);
    else
        Send<GfxCommand::SetRenderTargets>(m_ActiveColors, m_ActiveDepth, count, mipLevel, face);
    Publish();
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    GFX_CLIENT_DIRECT(ResolveColorSurface(RealSurface(source, true), RealSurface(destination, true)));
    Send<GfxCommand::ResolveColorSurface>(ClientSurface(source), ClientSurface(destination));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceHandle surface)
{
    // The client's load state is cleared before the call is forwarded, so a later unbind leaves it
    // at 0 instead of raising it to 3.
    if (ClientSurfaceRecord* record = ClientSurface(surface))
        record->loadState = 0;
    GFX_CLIENT_DIRECT(DiscardContents(RealSurface(surface, true)));
    Send<GfxCommand::DiscardContents>(ClientSurface(surface));
}

void GfxDeviceClient::ResetActiveSurfaceLoadFlags()
{
    // Touches just the surfaces bound right now. A surface that was unbound earlier keeps its
    // state until ResetSurfaceLoadFlag or DiscardContents is called for it.
    for (ClientSurfaceRecord* surface : m_ActiveColors)
        if (surface)
            surface->loadState = 0;
    if (m_ActiveDepth)
        m_ActiveDepth->loadState = 0;
}

void GfxDeviceClient::ResetSurfaceLoadFlag(RenderSurfaceHandle surface)
{
    if (ClientSurfaceRecord* record = ClientSurface(surface))
        record->loadState = 0;
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    GFX_CLIENT_DIRECT(ResolveDepthIntoTexture(RealSurface(color, true), RealSurface(depth, false)));
    Send<GfxCommand::ResolveDepthIntoTexture>(ClientSurface(color), ClientSurface(depth));
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int index)
{
    // An index outside 0 to 3 gives null. Inside that range the answer comes from the client's own
    // record of the last binding, which can be ahead of what the worker has executed.
    return index >= 0 && index < 4 ? ClientSurfaceHandle(m_ActiveColors[index]) : nullptr;
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderDepthSurface()
{
    return ClientSurfaceHandle(m_ActiveDepth);
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    // Asked of the real device directly in both modes, with no command and no ownership change;
    // the base class answers when there is no real device.
    return m_RealDevice != nullptr ? m_RealDevice->IsRenderTargetSizeSupported(width, height)
                                   : GfxDevice::IsRenderTargetSizeSupported(width, height);
}

bool GfxDeviceClient::GetRenderSurfaceInfo(RenderSurfaceHandle surface, int& width, int& height,
                                           bool& backBuffer) const
{
    const ClientSurfaceRecord* record = ClientSurface(surface);
    // On failure the three outputs are left untouched, so the caller must test the return value
    // before using them.
    if (record == nullptr)
        return false;
    width = record->width;
    height = record->height;
    backBuffer = record->backBuffer != 0;
    return true;
}

void GfxDeviceClient::ConfigureRenderSurface(RenderSurfaceHandle surface, int a, int b)
{
    GFX_CLIENT_DIRECT(ConfigureRenderSurface(RealSurface(surface, true), a, b));
    // The serialized form of this call is named SetSurfaceFlags. It carries the client record,
    // whereas the direct form needs the real surface.
    Send<GfxCommand::SetSurfaceFlags>(ClientSurface(surface), a, b);
}

int GfxDeviceClient::GetCurrentTargetWidth() const
{
    // Color slot 0 decides the width and depth is consulted only when that slot is empty, as in a
    // depth-only pass. With neither bound the answer is 0. GetCurrentTargetHeight must keep the
    // same order, or the pair could describe two different surfaces.
    const ClientSurfaceRecord* surface = m_ActiveColors[0] ? m_ActiveColors[0] : m_ActiveDepth;
    return surface ? surface->width : 0;
}

int GfxDeviceClient::GetCurrentTargetHeight() const
{
    const ClientSurfaceRecord* surface = m_ActiveColors[0] ? m_ActiveColors[0] : m_ActiveDepth;
    return surface ? surface->height : 0;
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                            int width, int height)
{
    // The color and depth flags matter when a handle is null: they make the missing side resolve
    // to the matching back buffer surface.
    GFX_CLIENT_DIRECT(GrabIntoRenderTexture(RealSurface(color, true), RealSurface(depth, false), x, y, width, height));
    Send<GfxCommand::GrabIntoRenderTexture>(ClientSurface(color), ClientSurface(depth), x, y, width, height);
    Publish();
}

// Textures: the bytes go into the stream once.

void GfxDeviceClient::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                      int width, int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                      int skipMipLevels, int usageMode, int colorSpace)
{
    GFX_CLIENT_DIRECT(UploadTexture2D(texture, dim, data, dataSize, width, height, format, mipCount, uploadFlags,
                                      skipMipLevels, usageMode, colorSpace));
    // The recording is marked failed before the command goes out, a step repeated in the other
    // texture upload methods below but not in DeleteTexture.
    MarkRecordingFailed();
    Send<GfxCommand::UploadTexture2D>(texture, dim, data, dataSize, width, height, format, mipCount, uploadFlags,
                                      skipMipLevels, usageMode, colorSpace);
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                             int y, int width, int height, TextureFormat format, int colorSpace)
{
    GFX_CLIENT_DIRECT(UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format, colorSpace));
    MarkRecordingFailed();
    Send<GfxCommand::UploadTextureSubData2D>(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                             colorSpace);
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                        int colorSpace)
{
    GFX_CLIENT_DIRECT(
        UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace));
    MarkRecordingFailed();
    Send<GfxCommand::UploadTextureCube>(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags,
                                        colorSpace);
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, TextureFormat format, int mipCount, uint32_t uploadFlags)
{
    GFX_CLIENT_DIRECT(UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags));
    MarkRecordingFailed();
    Send<GfxCommand::UploadTexture3D>(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    GFX_CLIENT_DIRECT(DeleteTexture(texture));
    Send<GfxCommand::DeleteTexture>(texture);
}

void GfxDeviceClient::GetTextureSizeDefaults(int32_t args[6], int32_t out[2])
{
    // Both outputs start at 1, so a caller without a real device reads the pair 1, 1 instead of
    // uninitialized values.
    out[0] = out[1] = 1;
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->GetDefaultPair(out, args[0], args[1], args[2], args[3], args[4], args[5]);
        return;
    }
    MarkRecordingFailed();
    // The command carries the address of out, which GetDefaultPair keeps on its stack. The wait
    // that follows must finish before this method returns, or the answer would be written to a
    // dead frame.
    Send<GfxCommand::GetTextureSizeDefaults>(args, out);
    SubmitAndWait();
}

void GfxDeviceClient::GetDefaultPair(int* outPair, int a, int b, int c, int d, int e, int f)
{
    // The six values are packed in the order the direct path unpacks them again for the real
    // device's GetDefaultPair, so the two places must change together.
    int32_t args[6] = {a, b, c, d, e, f};
    int32_t out[2];
    GetTextureSizeDefaults(args, out);
    outPair[0] = out[0];
    outPair[1] = out[1];
}

void GfxDeviceClient::UploadTextureData(int32_t a, int32_t b, int32_t c, int32_t d, const void* data, uint32_t dataSize,
                                        int32_t e)
{
    // The direct path enters the real device through SubmitDataBlock, the same call that reaches
    // this method on the client, so both routes take the arguments in one order.
    GFX_CLIENT_DIRECT(SubmitDataBlock(a, b, c, d, data, int(dataSize), e));
    MarkRecordingFailed();
    Send<GfxCommand::UploadTextureData>(a, b, c, d, data, int(dataSize), e);
}

void GfxDeviceClient::SubmitDataBlock(int a, int b, int c, int d, const void* data, int dataSize, int e)
{
    // A negative size is raised to 0 before the unsigned cast; -1 would otherwise turn into
    // 4294967295 bytes.
    UploadTextureData(a, b, c, d, data, uint32_t(std::max(dataSize, 0)), e);
}

intptr_t GfxDeviceClient::GetNativeTexturePointer(TextureID texture)
{
    // The device is tested before ownership is requested, so a client without one answers 0
    // without involving the worker. The other native lookups below follow the same pattern.
    if (m_RealDevice == nullptr)
        return 0;
    return UnderClientOwnership(*this, [&] { return m_RealDevice->GetNativeTexturePointer(texture); });
}

void GfxDeviceClient::UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture)
{
    // The base class update runs first and also when there is no real device; the real device is
    // brought in line afterwards.
    GfxDevice::UpdateTextureFromNative(texture, nativeTexture);
    if (m_RealDevice == nullptr)
        return;
    UnderClientOwnership(*this, [&] {
        m_RealDevice->UpdateTextureFromNative(texture, nativeTexture);
        return 0;
    });
}

intptr_t GfxDeviceClient::GetNativeTextureID(TextureID texture)
{
    if (m_RealDevice == nullptr)
        return 0;
    return UnderClientOwnership(*this, [&] { return m_RealDevice->GetNativeTextureID(texture); });
}

intptr_t GfxDeviceClient::LookupTexture(TextureID texture)
{
    if (m_RealDevice == nullptr)
        return 0;
    return UnderClientOwnership(*this, [&] { return m_RealDevice->LookupTexture(texture); });
}

void* GfxDeviceClient::GetNativeDevicePointer()
{
    if (m_RealDevice == nullptr)
        return nullptr;
    return UnderClientOwnership(*this, [&] { return m_RealDevice->GetNativeDevicePointer(); });
}

// Only the ES 2 device defaults to the format of the target it draws into; the others answer ARGB32 and
// ARGBHalf whatever is bound.
RenderTextureFormat GfxDeviceClient::GetDefaultRenderTextureFormat() const
{
    // The bound target matters only past this check, since other renderers and a missing device
    // give the fixed ARGB32 answer.
    if (m_RealDevice == nullptr || GetRenderer() != kGfxRendererOpenGLES20)
        return kRTFormatARGB32;
    // Reads the client's view of color slot 0. An empty slot or a back buffer record leaves real
    // null, which asks for the back buffer's format.
    ClientSurfaceRecord* first = m_ActiveColors[0];
    RenderSurfaceHandle real = nullptr;
    // The worker fills the real surface in; one it has not made yet answers as the back buffer.
    if (first != nullptr && first->backBuffer == 0)
        real = std::atomic_ref<RenderSurfaceHandle>(first->real).load(std::memory_order_acquire);
    return m_RealDevice->GetSurfaceColorFormat(real);
}

RenderTextureFormat GfxDeviceClient::GetDefaultHDRRenderTextureFormat() const
{
    // ES 2 without half-float render targets cannot use ARGBHalf and takes the ordinary default
    // format. Other renderers get ARGBHalf without a capability test here.
    if (m_RealDevice != nullptr && GetRenderer() == kGfxRendererOpenGLES20 &&
        !GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf])
        return GetDefaultRenderTextureFormat();
    return kRTFormatARGBHalf;
}

// Device objects (compiled programs) hold GL names: they go where the context is.
void GfxDeviceClient::DeleteDeviceObject(GfxDeviceObject* object)
{
    if (object == nullptr)
        return;
    // The real device may keep state made from the object (the Metal device's pipelines of a program).
    UnderClientOwnership(*this, [&] {
        if (m_RealDevice != nullptr)
            m_RealDevice->DeleteDeviceObject(object);
        else
            delete object;
        return 0;
    });
}

// Vertex buffers.

VBO* GfxDeviceClient::CreateVBO()
{
    // The buffer is registered once it is fully constructed and unregistered before it is deleted,
    // so the registration never refers to a half-built or freed object.
    auto* vbo = new ThreadedVBO(*this);
    RegisterVBO(*this, *vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    UnregisterVBO(*vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceClient::GetDynamicVBO()
{
    // The client's own dynamic buffer takes precedence; without it the real device's is handed
    // out, so one of the two has to exist before this call.
    if (m_DynamicVBO)
        return *m_DynamicVBO;
    return m_RealDevice->GetDynamicVBO();
}

// GPU skinning: the real info is the real device's; the wrapper keeps the client-side destination.

GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo()
{
    GPUSkinningInfo* real = nullptr;
    if (m_RealDevice != nullptr)
        real = UnderClientOwnership(*this, [&] { return m_RealDevice->CreateGPUSkinningInfo(); });
    // A wrapper is made only around a non-null real info. The skinning methods below rely on that
    // and test the wrapper alone, not what GetReal returns.
    return real != nullptr ? new ClientGPUSkinningInfo(real) : nullptr;
}

void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    // The command carries the real info and not the wrapper, which is why the wrapper can be
    // deleted below without waiting for the worker.
    if (m_Threaded)
    {
        Send<GfxCommand::DeleteGPUSkinningInfo>(wrapper->GetReal());
        Publish();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->DeleteGPUSkinningInfo(wrapper->GetReal());
    delete wrapper;
}

void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    // The cast assumes the destination came from this client's CreateVBO, which makes ThreadedVBO
    // objects. A null destination is allowed and is passed on as null in both paths.
    auto* destination = static_cast<ThreadedVBO*>(wrapper->GetDestinationVBO());
    if (!m_Threaded)
    {
        // The wrapper holds the client buffer, so the real buffer behind it is looked up and set
        // anew before each direct skinning call.
        wrapper->GetReal()->SetDestinationVBO(destination ? destination->GetRealBuffer() : nullptr);
        if (m_RealDevice != nullptr)
            m_RealDevice->SkinOnGPU(wrapper->GetReal(), lastThisFrame);
        return;
    }
    // The threaded path sends the buffer's handle instead of its real buffer, and the destination
    // travels with the command rather than being set on the real info from this thread.
    Send<GfxCommand::SkinOnGPU>(wrapper->GetReal(), destination ? destination->GetHandle() : nullptr, lastThisFrame);
    Publish();
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* skinData,
                                           bool dirty)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UpdateSkinSourceData(wrapper->GetReal(), vertData, skinData, dirty);
        return;
    }
    // The fence below is inserted after this command, so waiting on it also covers the update just
    // sent. Moving the fence ahead of the command would let the method return too early.
    Send<GfxCommand::UpdateSkinSourceData>(wrapper->GetReal(), vertData, skinData, dirty);
    Publish();
    // The caller may reuse its source data once this returns.
    WaitOnCPUFence(InsertCPUFence());
}

void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UpdateSkinBonePoses(wrapper->GetReal(), boneCount, poses);
        return;
    }
    // Null poses force the count to 0 and a negative count is raised to 0, so the command never
    // announces matrices that are not there. With boneCount 30 and null poses, 0 is sent.
    const int32_t count = poses != nullptr ? std::max(boneCount, 0) : 0;
    Send<GfxCommand::UpdateSkinBonePoses>(wrapper->GetReal(), count, poses);
    Publish();
}

// Capture: synchronous, the worker reads the pixels into the caller's memory.

bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (!m_Serialize)
        return m_RealDevice != nullptr && m_RealDevice->CaptureScreenshot(left, bottom, width, height, rgba32);
    // The worker reports success through this local, so the wait must complete before it goes out
    // of scope. Starting at 0 means an answer that was never written reads as failure.
    uint8_t result = 0;
    Send<GfxCommand::CaptureScreenshot>(left, bottom, width, height, rgba32, &result);
    SubmitAndWait();
    return result != 0;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    if (!m_Serialize)
        return m_RealDevice != nullptr && m_RealDevice->ReadbackImage(image, left, bottom, width, height, destX, destY);
    uint8_t result = 0;
    // Both the caller's image and the local result must stay alive until the wait below ends,
    // since the readback finishes on the worker.
    Send<GfxCommand::ReadbackImage>(image, left, bottom, width, height, destX, destY, &result);
    SubmitAndWait();
    return result != 0;
}

// Device buffer operations. The engine's compute operations, which no device here implements, reach them; the
// value operations reach the real device's compute operations directly or through the worker.

void GfxDeviceClient::BufferOperationA(int32_t id, const void* data, uint32_t size)
{
    if (!m_Serialize)
    {
        // The direct path uses the real device's compute method of the same name as the client
        // method that leads here, so a call on the client comes out as the same call on the real
        // device.
        if (m_RealDevice != nullptr)
            m_RealDevice->SetComputeBufferData(id, data, size);
        return;
    }
    MarkRecordingFailed();
    Send<GfxCommand::BufferOperationA>(id, data, size);
}

int32_t GfxDeviceClient::BufferOperationB(int32_t first, int32_t second, int32_t third)
{
    if (!m_Serialize)
    {
        // The second value is dropped and a null destination is passed, with a negative third
        // value treated as size 0. The method returns 0 on both paths, so the result carries no
        // status.
        if (m_RealDevice != nullptr)
            m_RealDevice->ComputeBufferOpA(first, nullptr, size_t(std::max(third, 0)));
        return 0;
    }
    Send<GfxCommand::BufferOperationB>(first, second, third);
    SubmitAndWait();
    return 0;
}

void GfxDeviceClient::BufferOperationC(int32_t a, int32_t b, int32_t c)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->CopyComputeBufferCount(a, b, uint32_t(c));
        return;
    }
    Send<GfxCommand::BufferOperationC>(a, b, c);
}

void GfxDeviceClient::BufferOperationD(int32_t a, int32_t b)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ComputeBufferOpB(a, b);
        return;
    }
    Send<GfxCommand::BufferOperationD>(a, b);
}

void GfxDeviceClient::BufferOperationE(int32_t a, int32_t b)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->SetRandomWriteTargetBuffer(a, b);
        return;
    }
    Send<GfxCommand::BufferOperationE>(a, b);
}

void GfxDeviceClient::BufferOperationF()
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ClearRandomWriteTargets();
        return;
    }
    Send<GfxCommand::BufferOperationF>();
}

ClientHandleCell* GfxDeviceClient::BufferOperationG(const void* data, uint32_t size)
{
    // The cell is created on both paths, so the caller gets a non-null handle even without a real
    // device. Direct calls fill real before returning; otherwise the command takes the cell along
    // to be filled later.
    auto* cell = new ClientHandleCell();
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            cell->real = reinterpret_cast<void*>(m_RealDevice->ComputeProgramOpA(data, size));
        return cell;
    }
    MarkRecordingFailed();
    Send<GfxCommand::BufferOperationG>(cell, data, size);
    return cell;
}

void GfxDeviceClient::BufferOperationH(ClientHandleCell*& cell)
{
    // The caller's pointer is cleared before anything else, so it cannot be released twice through
    // the same variable.
    ClientHandleCell* released = cell;
    cell = nullptr;
    if (released == nullptr)
        return;
    if (m_Serialize)
    {
        // As with surfaces, the cell is handed over instead of deleted, because earlier commands
        // in the stream may still point to it.
        Send<GfxCommand::BufferOperationH>(released);
        return;
    }
    // The real value is copied into a local because ComputeProgramOpB takes its argument by
    // reference and may overwrite it.
    intptr_t real = reinterpret_cast<intptr_t>(released->real.load());
    if (m_RealDevice != nullptr)
        m_RealDevice->ComputeProgramOpB(real);
    delete released;
}

bool GfxDeviceClient::BufferOperationI(int count, const int32_t* values, ClientBufferRecord** out)
{
    // Checking the range before allocating means a refused call creates no records and leaves out
    // untouched. A count of 0 passes and still sends a command when serialized.
    if (count < 0 || count > kMaxClientBufferEntries)
    {
        ErrorString("GfxDevice: a buffer operation takes at most 16 entries");
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        // The records exist before either path runs, so the caller can hold and pass them on while
        // their real values are still pending.
        out[i] = new ClientBufferRecord();
        out[i]->value = values[i];
    }
    if (m_Serialize)
    {
        Send<GfxCommand::BufferOperationI>(count, out);
        return true;
    }
    // The outputs start at 0, so without a real device the records end up with a real value of 0.
    intptr_t outputs[kMaxClientBufferEntries] = {};
    if (m_RealDevice != nullptr)
        m_RealDevice->ComputeProgramOpC(count, values, outputs);
    for (int i = 0; i < count; ++i)
        out[i]->real = outputs[i];
    return true;
}

bool GfxDeviceClient::BufferOperationJ(int count, ClientBufferRecord** records)
{
    // This consumes the records: once the call is accepted they belong to it and the caller's
    // array is cleared. After a refusal the caller still owns them.
    if (count < 0 || count > kMaxClientBufferEntries)
    {
        ErrorString("GfxDevice: a buffer operation takes at most 16 entries");
        return false;
    }
    if (m_Serialize)
        Send<GfxCommand::BufferOperationJ>(count, records);
    else
    {
        intptr_t objects[kMaxClientBufferEntries] = {};
        for (int i = 0; i < count; ++i)
        {
            // The real value has to be read before the record is deleted on the next line, since
            // the real device is called after the loop. A null entry becomes 0, and deleting null
            // does nothing.
            objects[i] = records[i] != nullptr ? records[i]->real : 0;
            delete records[i];
        }
        if (m_RealDevice != nullptr)
            m_RealDevice->ComputeProgramOpD(count, objects);
    }
    for (int i = 0; i < count; ++i)
        records[i] = nullptr;
    return true;
}

void GfxDeviceClient::BufferOperationK(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->CreateComputeBuffer(a, size_t(std::max(b, 0)), size_t(std::max(c, 0)), uint32_t(d));
        return;
    }
    Send<GfxCommand::BufferOperationK>(a, b, c, d);
}

void GfxDeviceClient::BufferOperationL(int32_t value)
{
    // An id of 0 is treated as no buffer and is ignored in both modes, so releasing an unset id
    // costs no command.
    if (value == 0)
        return;
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->DestroyComputeBuffer(value);
        return;
    }
    Send<GfxCommand::BufferOperationL>(value);
}

bool GfxDeviceClient::BufferOperationM(int count, ClientHandleCell* const* cells, int32_t value, uint32_t size,
                                       const void* data, const int32_t* first, const int32_t* second,
                                       const int32_t* third)
{
    // An empty batch succeeds before the range check and sends nothing, unlike BufferOperationI
    // and BufferOperationJ, which carry on with a count of 0.
    if (count == 0)
        return true;
    if (count < 0 || count > kMaxClientBufferEntries)
    {
        ErrorString("GfxDevice: a buffer operation takes at most 16 entries");
        return false;
    }
    if (m_Serialize)
    {
        Send<GfxCommand::BufferOperationM>(count, cells, first, second, third, value, data, size);
        return true;
    }
    intptr_t objects[kMaxClientBufferEntries] = {};
    // The real device works on its own objects, so each cell is resolved to the value it holds; a
    // null cell is passed as 0. The serialized path sends the cells themselves, as their values
    // may not be filled in yet.
    for (int i = 0; i < count; ++i)
        objects[i] = cells[i] != nullptr ? reinterpret_cast<intptr_t>(cells[i]->real.load()) : 0;
    if (m_RealDevice != nullptr)
        m_RealDevice->ComputeProgramOpE(count, objects, value, size, data, first, second, third);
    return true;
}

bool GfxDeviceClient::BufferOperationN(int firstCount, const int32_t* firstA, const int32_t* firstB, int secondCount,
                                       const int32_t* second, int thirdCount, const int32_t* thirdA,
                                       const int32_t* thirdB, int fourthCount, const int32_t* fourthA,
                                       const int32_t* fourthB, const int32_t* fourthC)
{
    // The four counts are checked before anything is sent, so one bad group rejects the whole call
    // and no part of it reaches the device. With counts 2, 0, 17 and 1, the third one causes the
    // refusal.
    for (int count : {firstCount, secondCount, thirdCount, fourthCount})
        if (count < 0 || count > kMaxClientBufferEntries)
        {
            ErrorString("GfxDevice: a buffer operation takes at most 16 entries");
            return false;
        }
    if (m_Serialize)
        Send<GfxCommand::BufferOperationN>(firstCount, firstA, firstB, secondCount, second, thirdCount, thirdA, thirdB,
                                           fourthCount, fourthA, fourthB, fourthC);
    else if (m_RealDevice != nullptr)
        m_RealDevice->ComputeProgramOpF(firstCount, firstA, firstB, secondCount, second, thirdCount, thirdA, thirdB,
                                        fourthCount, fourthA, fourthB, fourthC);
    return true;
}

void GfxDeviceClient::BufferOperationO(ClientHandleCell* cell, int32_t a, int32_t b, int32_t c)
{
    // A missing cell makes this a silent no-op in both modes, which also covers a program handle
    // of 0 coming from ComputeProgramOpG.
    if (cell == nullptr)
        return;
    if (m_Serialize)
    {
        Send<GfxCommand::BufferOperationO>(cell, a, b, c);
        return;
    }
    if (m_RealDevice != nullptr)
        m_RealDevice->ComputeProgramOpG(reinterpret_cast<intptr_t>(cell->real.load()), a, b, c);
}

void GfxDeviceClient::BufferOperationP(int32_t a, int32_t b, int32_t c)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ComputeProgramOpH(a, b, c);
        return;
    }
    Send<GfxCommand::BufferOperationP>(a, b, c);
}

void GfxDeviceClient::BufferOperationQ(int32_t a, int32_t b, int32_t c)
{
    if (!m_Serialize)
    {
        // The first value is cast back to the primitive type it had in DrawProceduralIndirect, and
        // the third regains its unsigned offset.
        if (m_RealDevice != nullptr)
            m_RealDevice->DrawProceduralIndirect(GfxPrimitiveType(a), b, uint32_t(c));
        return;
    }
    Send<GfxCommand::BufferOperationQ>(a, b, c);
}

void GfxDeviceClient::BufferOperationR(int32_t value)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ComputeProgramOpI(value);
        return;
    }
    Send<GfxCommand::BufferOperationR>(value);
}

bool GfxDeviceClient::BufferOperationS(int32_t value)
{
    if (!m_Serialize)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ReservedHookE(value);
        // The answer is true whether or not a device was there to call, so it tells the caller
        // nothing about the outcome.
        return true;
    }
    Send<GfxCommand::BufferOperationS>(value);
    Publish();
    return true;
}

void GfxDeviceClient::SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size)
{
    // The size is narrowed to 32 bits for the command, so callers have to keep a block below 4
    // GiB.
    BufferOperationA(buffer, data, uint32_t(size));
}

// When serialized, this call blocks until the worker has caught up, because BufferOperationB
// submits and waits.
void GfxDeviceClient::ComputeBufferOpA(ComputeBufferID buffer, void*, size_t size)
{
    // The read-back's three words carry no destination: no device of this platform fills one.
    BufferOperationB(buffer, 0, int32_t(size));
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    BufferOperationC(source, destination, int32_t(offset));
}

void GfxDeviceClient::ComputeBufferOpB(int a, int b)
{
    BufferOperationD(a, b);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    BufferOperationE(index, buffer);
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    BufferOperationF();
}

// The program operations' objects are the client's handle cells and buffer records.

intptr_t GfxDeviceClient::ComputeProgramOpA(const void* code, size_t codeSize)
{
    // The returned value is the address of a client cell and not the real device's program. It is
    // meaningful only to the program operations of this client, which cast it back.
    return reinterpret_cast<intptr_t>(BufferOperationG(code, uint32_t(codeSize)));
}

void GfxDeviceClient::ComputeProgramOpB(intptr_t& program)
{
    // BufferOperationH clears just this local pointer, so the caller's value is zeroed separately
    // below. A program of 0 becomes a null cell and is ignored.
    auto* cell = reinterpret_cast<ClientHandleCell*>(program);
    BufferOperationH(cell);
    program = 0;
}

void GfxDeviceClient::ComputeProgramOpC(int count, const int32_t* values, intptr_t* outputs)
{
    ClientBufferRecord* records[kMaxClientBufferEntries] = {};
    // A refused count leaves outputs untouched. Otherwise the record addresses are returned as the
    // object values, to be passed back later to ComputeProgramOpD.
    if (!BufferOperationI(count, values, records))
        return;
    for (int i = 0; i < count; ++i)
        outputs[i] = reinterpret_cast<intptr_t>(records[i]);
}

void GfxDeviceClient::ComputeProgramOpD(int count, const intptr_t* objects)
{
    ClientBufferRecord* records[kMaxClientBufferEntries] = {};
    // The clamp protects the local array, while the original count still goes to BufferOperationJ
    // so that it can report the error. With a count of 20, 16 entries are copied and the call is
    // then refused.
    for (int i = 0; i < std::clamp(count, 0, kMaxClientBufferEntries); ++i)
        records[i] = reinterpret_cast<ClientBufferRecord*>(objects[i]);
    // An accepted call gives up the records, but the caller's objects array is const and keeps the
    // old addresses, which must not be used again.
    BufferOperationJ(count, records);
}

void GfxDeviceClient::ComputeProgramOpE(int count, const intptr_t* objects, int32_t value, uint32_t dataSize,
                                        const void* data, const int32_t* first, const int32_t* second,
                                        const int32_t* third)
{
    ClientHandleCell* cells[kMaxClientBufferEntries] = {};
    // The same split as above: the copy is limited to the array size, and BufferOperationM judges
    // the unclamped count. These values are cells from ComputeProgramOpA, not the records that
    // ComputeProgramOpC returns.
    for (int i = 0; i < std::clamp(count, 0, kMaxClientBufferEntries); ++i)
        cells[i] = reinterpret_cast<ClientHandleCell*>(objects[i]);
    BufferOperationM(count, cells, value, dataSize, data, first, second, third);
}

void GfxDeviceClient::ComputeProgramOpF(int firstCount, const int32_t* firstA, const int32_t* firstB, int secondCount,
                                        const int32_t* second, int thirdCount, const int32_t* thirdA,
                                        const int32_t* thirdB, int fourthCount, const int32_t* fourthA,
                                        const int32_t* fourthB, const int32_t* fourthC)
{
    BufferOperationN(firstCount, firstA, firstB, secondCount, second, thirdCount, thirdA, thirdB, fourthCount, fourthA,
                     fourthB, fourthC);
}

void GfxDeviceClient::ComputeProgramOpG(intptr_t object, int a, int b, int c)
{
    BufferOperationO(reinterpret_cast<ClientHandleCell*>(object), a, b, c);
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferID buffer, size_t count, size_t stride, uint32_t flags)
{
    // Count and stride become signed 32-bit values to fit the command, so both must stay within
    // that range.
    BufferOperationK(buffer, int32_t(count), int32_t(stride), int32_t(flags));
}

void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferID buffer)
{
    BufferOperationL(buffer);
}

void GfxDeviceClient::ComputeProgramOpH(int a, int b, int c)
{
    BufferOperationP(a, b, c);
}

void GfxDeviceClient::DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset)
{
    // The topology travels as a plain integer and the offset as a signed one; BufferOperationQ
    // casts both back before the direct call.
    BufferOperationQ(int32_t(topology), buffer, int32_t(offset));
}

void GfxDeviceClient::ComputeProgramOpI(int value)
{
    BufferOperationR(value);
}

void GfxDeviceClient::ReservedHookE(int value)
{
    // The result is dropped because BufferOperationS returns true on both of its paths.
    BufferOperationS(value);
}
