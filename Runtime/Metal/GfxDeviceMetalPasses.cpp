/*
 * Manages command buffers, render passes, render surfaces and pixel read-back for the Metal
 * device. Setting targets only records them; a clear then becomes a pending pass, and the encoder
 * is opened by the first draw or by the end of the pass. m_PassState, m_PassPending, m_Targets and
 * m_LastTargets carry this between calls, so a pass can be ended for a blit or a read-back and
 * drawing can go on in the same targets. Code that needs an encoder must go through
 * EnsureRenderPass, since an open pass may still have none.
 */
#include "Runtime/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "Platform/Metal/MetalCommands.h"
#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Metal/MetalFormats.h"
#include "Runtime/Metal/MetalModule.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Chooses what happens to an attachment's old contents at the start of a pass. A clear wins over
// the hint; a load hint of 2 says the contents are not needed, and otherwise they are loaded.
MetalLoadAction GfxDeviceMetalPassesLoad(bool clear, const MetalRenderSurface& surface)
{
    if (clear)
        return kMetalLoadActionClear;
    return surface.loadHint == 2 ? kMetalLoadActionDontCare : kMetalLoadActionLoad;
}

// Depth is thrown away after the pass if the store hint is 1 or the surface is multisampled, so
// multisampled depth does not carry over into a later pass.
MetalStoreAction GfxDeviceMetalPassesDepthStore(const MetalRenderSurface& surface)
{
    return surface.storeHint == 1 || surface.samples >= 2 ? kMetalStoreActionDontCare : kMetalStoreActionStore;
}
} // namespace

// Command buffers.

void GfxDeviceMetal::SetCommandQueue(MetalCommandQueue* queue)
{
    // A command buffer already made from the previous queue stays in use until it is taken or
    // submitted.
    m_Queue = MetalRef<MetalCommandQueue>(queue);
}

// Makes the queue and the command buffer on first need. The pointer is borrowed and holds until
// TakeCommandBuffer or SubmitAndRestart lets the buffer go.
MetalCommandBuffer* GfxDeviceMetal::EnsureCommandBuffer()
{
    if (!m_Queue)
        m_Queue = MetalRef<MetalCommandQueue>::Adopt(m_Device->NewCommandQueue());
    if (!m_CommandBuffer)
        m_CommandBuffer = MetalRef<MetalCommandBuffer>::Adopt(m_Queue->NewCommandBuffer());
    return m_CommandBuffer.Get();
}

// Hands the current command buffer to the caller, who then commits it. The next
// EnsureCommandBuffer starts a new one.
MetalRef<MetalCommandBuffer> GfxDeviceMetal::TakeCommandBuffer()
{
    // Metal does not allow a commit while an encoder is open. Ending the pass also records a clear
    // that was still pending, so this must come before the buffer is moved out.
    EndRenderPass();
    MetalRef<MetalCommandBuffer> buffer = std::move(m_CommandBuffer);
    m_CommandBuffer = MetalRef<MetalCommandBuffer>();
    // A second reference stays with the device, so the buffer can still be reached after the
    // caller has it.
    m_TakenCommandBuffer = buffer;
    return buffer;
}

// Starts a frame on the given back buffer surfaces: the shell may refresh them, their records are
// copied into the device, and they become the render targets.
void GfxDeviceMetal::BeginFrameWithSurfaces(MetalRenderSurface* color, MetalRenderSurface* depth, uint32_t frameIndex)
{
    EnsureCommandBuffer();
    // Once per frame number the shell takes its displays' drawables; that refreshes the surfaces given here.
    if (frameIndex != m_FrameStartedByShell)
    {
        // Set before the call, so that coming back here with the same frame number during the
        // start function does not run it twice.
        m_FrameStartedByShell = frameIndex;
        if (MetalFrameStartFunction start = GetMetalFrameStartFunction())
            start();
    }
    // Copied after the start function, which may have just changed the records. A pointer to the
    // device's own record needs no copy.
    if (color != nullptr && color != &m_BackColor)
        m_BackColor = *color;
    if (depth != nullptr && depth != &m_BackDepth)
        m_BackDepth = *depth;
    // The last frame's contents are not needed, so a first pass without a clear does not load
    // them.
    m_BackColor.loadHint = m_BackDepth.loadHint = 2;
    RenderSurfaceHandle colors[1] = {HandleFromMetalSurface(&m_BackColor)};
    SetRenderTargets(1, colors, HandleFromMetalSurface(&m_BackDepth), 0, 0);
    StartFrame(frameIndex);
}

// Replaces the back buffer records outside the start of a frame. A null argument leaves that
// record as it is.
void GfxDeviceMetal::SetBackBufferSurfaces(const MetalRenderSurface* color, const MetalRenderSurface* depth)
{
    // A pass open on the old back buffer ends first: its textures may be the drawable just given back.
    if (m_PassState == kPassOpen && (m_Targets.colors[0] == &m_BackColor || m_Targets.depth == &m_BackDepth))
        EndRenderPass();
    if (color != nullptr && color != &m_BackColor)
        m_BackColor = *color;
    if (depth != nullptr && depth != &m_BackDepth)
        m_BackDepth = *depth;
    // Set after the copies, which overwrite these fields with whatever the given records held.
    m_BackColor.color = true;
    m_BackColor.backBuffer = m_BackDepth.backBuffer = true;
}

// Passes.

void GfxDeviceMetal::ApplyViewportAndScissor()
{
    // Without an encoder nothing is sent; the stored rectangles wait, and OpenEncoder calls this
    // method again.
    if (!m_Encoder)
        return;
    MetalViewport viewport;
    viewport.originX = m_Viewport[0];
    viewport.originY = m_Viewport[1];
    viewport.width = m_Viewport[2];
    viewport.height = m_Viewport[3];
    m_Encoder->SetViewport(viewport);
    // The layer refuses a scissor outside the target; keep it inside.
    const MetalRenderSurface* target = m_Targets.colors[0] ? m_Targets.colors[0] : m_Targets.depth;
    // The size is that of the mip level in use: a width of 256 at level 2 gives 64. It never goes
    // below 1, as in Metal's own mip chain.
    const int w = target ? std::max(1, target->width >> m_Targets.mipLevel) : 1;
    const int h = target ? std::max(1, target->height >> m_Targets.mipLevel) : 1;
    // The origin is clamped first, so the space left beside it cannot be negative. On a target 100
    // wide, x of 90 with a width of 50 becomes a width of 10.
    const int x = std::clamp(m_Scissor[0], 0, w), y = std::clamp(m_Scissor[1], 0, h);
    MetalScissorRect scissor{uint32_t(x), uint32_t(y), uint32_t(std::clamp(m_Scissor[2], 0, w - x)),
                             uint32_t(std::clamp(m_Scissor[3], 0, h - y))};
    m_Encoder->SetScissorRect(scissor);
}

// Rebuilds the mip chain of a colour target after a pass has drawn into it. The surface must both
// have mipmaps and ask for them to be generated.
void GfxDeviceMetal::FinishPassTexture(MetalRenderSurface* color)
{
    if (color == nullptr || !color->texture || (color->flags & MetalRenderSurface::kGenerateMipmaps) == 0 ||
        (color->flags & MetalRenderSurface::kMipmaps) == 0)
        return;
    // A command buffer takes one encoder at a time, so the render encoder must have ended before
    // this blit encoder is made.
    MetalRef<MetalBlitCommandEncoder> blit =
        MetalRef<MetalBlitCommandEncoder>::Adopt(EnsureCommandBuffer()->NewBlitCommandEncoder());
    if (!blit)
        return;
    blit->GenerateMipmaps(color->texture.Get());
    blit->EndEncoding();
}

// Ends the open pass and remembers its targets. Does nothing unless a pass is open, so it can be
// called freely before work that needs the command buffer.
void GfxDeviceMetal::EndRenderPass()
{
    if (m_PassState != kPassOpen)
        return;
    // A pass that only clears still clears.
    if (m_PassPending && !OpenEncoder(m_PendingPass))
        return;
    // If a pending clear could not get an encoder, the method has returned already, so m_Encoder
    // is set here.
    m_Encoder->EndEncoding();
    m_Encoder = MetalRef<MetalRenderCommandEncoder>();
    FinishPassTexture(m_Targets.colors[0]);
    m_PassState = kPassEnded;
    // Saved before the pointers are cleared below; BeginRenderPass takes the targets back from
    // here if drawing goes on without new ones.
    m_LastTargets = m_Targets;
    m_Targets.colors[0] = nullptr;
    m_Targets.depth = nullptr;
}

// Builds a pass for the current targets. With clear flags it is left pending; without them the
// encoder opens now. Bit 1 of the flags clears colour, 2 depth and 4 stencil. If no target has a
// texture, no pass begins and m_Encoder stays null.
void GfxDeviceMetal::BeginRenderPass(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    EndRenderPass();
    // A draw after the pass ended, before new targets: go on drawing into the targets that were there.
    if (m_PassState == kPassEnded)
        m_Targets = m_LastTargets;
    MetalRenderPassDescriptor pass;
    // Tells whether colour or depth gave the pass something to draw into.
    bool any = false;
    for (int i = 0; i < m_Targets.count && i < 4; ++i)
    {
        MetalRenderSurface* surface = m_Targets.colors[i];
        // A back buffer without its drawable (the layer gave none in time): the frame draws nothing there.
        if (surface != nullptr && surface->backBuffer && !surface->texture)
            return;
        if (surface == nullptr || !surface->texture)
            continue;
        MetalRenderPassDescriptor::Color& a = pass.colorAttachments[i];
        a.texture = surface->texture.Get();
        a.level = uint32_t(m_Targets.mipLevel);
        a.slice = uint32_t(m_Targets.face);
        a.clearColor = MetalClearColor{color[0], color[1], color[2], color[3]};
        a.loadAction = GfxDeviceMetalPassesLoad((clearFlags & 1) != 0, *surface);
        // A multisampled surface is resolved into its second texture as the pass ends. That
        // single-sample texture is what read-back and sampling use afterwards.
        if (surface->samples >= 2 && surface->second)
        {
            a.storeAction = kMetalStoreActionMultisampleResolve;
            a.resolveTexture = surface->second.Get();
        }
        else
            a.storeAction = surface->storeHint == 1 ? kMetalStoreActionDontCare : kMetalStoreActionStore;
        // Hints last for one pass. If they stayed, a later pass on the same surface would again
        // skip loading or storing.
        surface->loadHint = surface->storeHint = 0;
        any = true;
    }
    if (MetalRenderSurface* surface = m_Targets.depth)
    {
        if (surface->texture)
        {
            auto& a = pass.depthAttachment;
            a.texture = surface->texture.Get();
            a.slice = uint32_t(m_Targets.face);
            a.clearDepth = depth;
            a.loadAction = GfxDeviceMetalPassesLoad((clearFlags & 2) != 0, *surface);
            a.storeAction = GfxDeviceMetalPassesDepthStore(*surface);
            any = true;
        }
        if (surface->second)
        {
            // For a depth surface the second texture is the stencil, not a resolve target.
            auto& a = pass.stencilAttachment;
            a.texture = surface->second.Get();
            a.slice = uint32_t(m_Targets.face);
            a.clearStencil = uint32_t(stencil);
            a.loadAction = GfxDeviceMetalPassesLoad((clearFlags & 4) != 0, *surface);
            a.storeAction = GfxDeviceMetalPassesDepthStore(*surface);
        }
        // Reset only now, because the depth and stencil attachments both read the same hints.
        surface->loadHint = surface->storeHint = 0;
    }
    if (!any)
        return;
    // Waiting lets MetalClear fold a following clear into this pass. The state says open although
    // there is no encoder yet, so m_PassPending has to be checked along with it.
    if (clearFlags != 0)
    {
        m_PendingPass = pass;
        m_PassPending = true;
        m_PassState = kPassOpen;
        return;
    }
    OpenEncoder(pass);
}

// Makes the encoder for a pass and resets what the device believes the encoder holds. Returns
// false if there is none.
bool GfxDeviceMetal::OpenEncoder(const MetalRenderPassDescriptor& pass)
{
    m_PassPending = false;
    m_Encoder = MetalRef<MetalRenderCommandEncoder>::Adopt(EnsureCommandBuffer()->NewRenderCommandEncoder(pass));
    if (!m_Encoder)
    {
        // The targets are still set, so the next draw can try to begin a pass again.
        m_PassState = kPassTargetsSet;
        return false;
    }
    m_PassState = kPassOpen;
    // A new Metal encoder starts without pipeline, buffers or textures. Anything remembered from
    // the previous one would make the draw code skip a binding that is missing.
    m_LastPipeline = nullptr;
    for (int stream = 0; stream < kStreams; ++stream)
    {
        m_BoundStreams[stream] = nullptr;
        // No real offset is -1, so the first BindVertexStream for a stream always gets through,
        // even with a null buffer.
        m_BoundStreamOffsets[stream] = -1;
    }
    for (auto& stage : m_EncoderTextures)
        std::fill(std::begin(stage), std::end(stage), -1);
    m_TexturesPending = true;
    // Forces the raster and depth-stencil state to be sent again by the next draw.
    m_RasterChanged = m_DepthStencilChanged = true;
    ApplyViewportAndScissor();
    return true;
}

// Brings the pass to the point where m_Encoder can be used: it opens a pending one, or begins a
// new one without clearing. It can still leave m_Encoder null, so callers must check.
void GfxDeviceMetal::EnsureRenderPass()
{
    if (m_PassState == kPassOpen)
    {
        if (m_PassPending)
            OpenEncoder(m_PendingPass);
        return;
    }
    const float black[4] = {0, 0, 0, 0};
    BeginRenderPass(0, black, 1.0f, 0);
}

// Clears the current targets by starting a pass whose load actions do the clearing. Three cases: a
// pending pass is merged with the new clear, a pass in use is ended and begun again, and with no
// pass open a new one begins.
void MetalClear(GfxDeviceMetal& device, uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // A clear that comes first is the pass's load action. Within a pass, the pass ends and the same targets
    // start again cleared: the engine's clears cover the whole target. A pass nothing used yet is not begun
    // at all: its attachments this clear leaves alone keep what that pass would have done to them.
    if (device.m_PassState == GfxDeviceMetal::kPassOpen && device.m_PassPending && (clearFlags & 7) != 0)
    {
        // Copied because BeginRenderPass writes a new pass over m_PendingPass.
        const MetalRenderPassDescriptor earlier = device.m_PendingPass;
        device.m_PassPending = false;
        // With the state no longer open, the EndRenderPass inside BeginRenderPass does nothing;
        // otherwise the old pass would be encoded just for its clear.
        device.m_PassState = GfxDeviceMetal::kPassTargetsSet;
        device.BeginRenderPass(clearFlags, color, depth, stencil);
        if (!device.m_PassPending)
        {
            // The targets cannot take a pass now; the earlier clear still happens.
            device.m_PendingPass = earlier;
            device.m_PassPending = true;
            device.m_PassState = GfxDeviceMetal::kPassOpen;
            // Opens the earlier pass and ends it at once, which carries out its clear.
            device.EndRenderPass();
            return;
        }
        MetalRenderPassDescriptor& pass = device.m_PendingPass;
        // A colour clear followed by a depth clear shows the need: the second pass would only load
        // colour, so the first one's clear action and value are carried over. Its hints are used
        // up by then and could not be worked out again.
        for (int i = 0; i < kMetalMaxColorAttachments; ++i)
            if ((clearFlags & 1) == 0)
            {
                pass.colorAttachments[i].loadAction = earlier.colorAttachments[i].loadAction;
                pass.colorAttachments[i].clearColor = earlier.colorAttachments[i].clearColor;
            }
        if ((clearFlags & 2) == 0)
        {
            pass.depthAttachment.loadAction = earlier.depthAttachment.loadAction;
            pass.depthAttachment.clearDepth = earlier.depthAttachment.clearDepth;
        }
        if ((clearFlags & 4) == 0)
        {
            pass.stencilAttachment.loadAction = earlier.stencilAttachment.loadAction;
            pass.stencilAttachment.clearStencil = earlier.stencilAttachment.clearStencil;
        }
        return;
    }
    if (device.m_PassState == GfxDeviceMetal::kPassOpen)
    {
        // EndRenderPass sets the first colour and the depth pointer to null, so the targets are
        // kept aside and put back for the new pass.
        MetalRenderTargets targets = device.m_Targets;
        device.EndRenderPass();
        device.m_Targets = targets;
        device.m_PassState = GfxDeviceMetal::kPassTargetsSet;
    }
    device.BeginRenderPass(clearFlags, color, depth, stencil);
}

// Stores the rectangle and sends it if an encoder is open. Otherwise it takes effect when the next
// encoder opens.
void MetalSetViewport(GfxDeviceMetal& device, int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    std::copy(std::begin(rect), std::end(rect), device.m_Viewport);
    device.ApplyViewportAndScissor();
}

// The rectangle is stored as given; clamping to the target happens when it is sent, so the stored
// values may lie outside.
void MetalSetScissorRect(GfxDeviceMetal& device, int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    std::copy(std::begin(rect), std::end(rect), device.m_Scissor);
    device.ApplyViewportAndScissor();
}

void MetalDisableScissor(GfxDeviceMetal& device)
{
    const MetalRenderSurface* target = device.m_Targets.colors[0];
    device.m_Scissor[0] = device.m_Scissor[1] = 0;
    // This is the size of the top mip level; for a smaller level ApplyViewportAndScissor cuts it
    // down.
    device.m_Scissor[2] = target ? target->width : 0;
    device.m_Scissor[3] = target ? target->height : 0;
    device.ApplyViewportAndScissor();
}

// Switches to new targets and resets viewport and scissor to their full size. No pass begins here,
// so a clear that follows can still become the load action.
void MetalSetRenderTargets(GfxDeviceMetal& device, const MetalRenderTargets& targets)
{
    // Same targets mean nothing to do, unless the pass has ended: then m_Targets has lost its
    // pointers and must be set again.
    if (targets == device.m_Targets && device.m_PassState != GfxDeviceMetal::kPassEnded)
        return;
    ++device.GetFrameStats().GetCounters().renderTargetChanges;
    device.InvalidateState();
    // Must run before m_Targets changes, because it finishes the old targets' mipmaps and saves
    // them to m_LastTargets.
    device.EndRenderPass();
    device.m_Targets = targets;
    device.m_PassState = GfxDeviceMetal::kPassTargetsSet;
    const MetalRenderSurface* first = targets.colors[0] ? targets.colors[0] : targets.depth;
    // Follows the mip level: a 1024 by 512 surface at level 2 gives 256 by 128. Nothing is sent
    // yet, since OpenEncoder applies the rectangles.
    const int w = first ? first->width >> targets.mipLevel : 0, h = first ? first->height >> targets.mipLevel : 0;
    device.m_Viewport[0] = device.m_Viewport[1] = device.m_Scissor[0] = device.m_Scissor[1] = 0;
    device.m_Viewport[2] = device.m_Scissor[2] = w;
    device.m_Viewport[3] = device.m_Scissor[3] = h;
}

// This and the next three methods forward to the free functions above, where the rules are kept.
void GfxDeviceMetal::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    MetalClear(*this, clearFlags, color, depth, stencil);
}

void GfxDeviceMetal::SetViewport(int x, int y, int width, int height)
{
    MetalSetViewport(*this, x, y, width, height);
}

void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height)
{
    MetalSetScissorRect(*this, x, y, width, height);
}

void GfxDeviceMetal::DisableScissor()
{
    MetalDisableScissor(*this);
}

void GfxDeviceMetal::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      int mipLevel, int face)
{
    MetalRenderTargets targets;
    // Counts, mip level and face are brought into range here, so the pass code can index its
    // arrays with them directly.
    targets.count = std::clamp(count, 0, 4);
    for (int i = 0; i < targets.count; ++i)
        targets.colors[i] = MetalSurfaceFromHandle(colors[i]);
    targets.depth = MetalSurfaceFromHandle(depth);
    targets.mipLevel = std::max(mipLevel, 0);
    targets.face = std::clamp(face, 0, 5);
    MetalSetRenderTargets(*this, targets);
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int index)
{
    // An index outside the four slots gives a null handle. After EndRenderPass slot 0 is null as
    // well, until a pass begins again or targets are set.
    return index >= 0 && index < 4 ? HandleFromMetalSurface(m_Targets.colors[index]) : nullptr;
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface()
{
    return HandleFromMetalSurface(m_Targets.depth);
}

// Gives the full width of the first colour target, whatever the mip level, and 0 if there is none
// at the moment.
int GfxDeviceMetal::GetCurrentTargetWidth() const
{
    return m_Targets.colors[0] ? m_Targets.colors[0]->width : 0;
}

int GfxDeviceMetal::GetCurrentTargetHeight() const
{
    return m_Targets.colors[0] ? m_Targets.colors[0]->height : 0;
}

// Surfaces.

MetalRenderSurface* InitRenderSurfaceMetal(MetalRenderSurface* record, bool color, TextureID texture, uint32_t flags,
                                           int width, int height, int samples, bool backBuffer)
{
    // A null record is allocated here and then belongs to the caller, who frees it with
    // FreeRenderSurfaceRecordMetal. An existing one is reset, which drops the textures it held.
    if (record == nullptr)
        record = new MetalRenderSurface;
    *record = MetalRenderSurface();
    record->color = color;
    record->width = width;
    record->height = height;
    record->backBuffer = backBuffer;
    // A placeholder keeps its size but no texture ID, and other flags are dropped, so it is never
    // registered or given mipmaps.
    if (flags & MetalRenderSurface::kPlaceholder)
    {
        record->flags = MetalRenderSurface::kPlaceholder;
        return record;
    }
    record->flags = flags;
    record->textureID = texture.m_ID;
    // A request for 8 samples becomes 4 and 0 becomes 1. CreateSurface then asks the device what
    // it really supports.
    record->samples = std::clamp(samples, 1, 4);
    return record;
}

MetalRenderSurface* CreatePlaceholderSurfaceMetal(bool color, int width, int height)
{
    return InitRenderSurfaceMetal(nullptr, color, TextureID(), MetalRenderSurface::kPlaceholder, width, height, 1,
                                  false);
}

void FreeRenderSurfaceRecordMetal(MetalRenderSurface* record)
{
    delete record;
}

// Puts a texture into the device's table under the record's ID, or under a new ID if there is no
// record. A record whose ID is 0 is not registered, and a null texture gives an empty ID.
TextureID RegisterSurfaceTextureMetal(GfxDeviceMetal& device, MetalRenderSurface* record, MetalTexture* texture)
{
    if (texture == nullptr)
        return TextureID();
    const TextureID id = record != nullptr ? TextureID(record->textureID) : device.CreateTextureID();
    if (id.m_ID != 0)
        device.GetTextureTable().Register(id, texture);
    return id;
}

// Makes the record and its textures. The first texture is what the pass draws into; the second is
// the resolve target for multisampled colour or the stencil for depth. The caller owns the result.
MetalRenderSurface* GfxDeviceMetal::CreateSurface(bool color, TextureID texture, int width, int height, int samples,
                                                  TextureDimension dim, uint32_t pixelFormat, uint32_t stencilFormat,
                                                  uint32_t flags)
{
    // Until release at the end, the record is freed on any early return.
    std::unique_ptr<MetalRenderSurface, void (*)(MetalRenderSurface*)> surface(
        InitRenderSurfaceMetal(nullptr, color, texture, flags, width, height, samples, false),
        FreeRenderSurfaceRecordMetal);
    // Done before the descriptor is filled, since texture type, mip count and sample count all
    // depend on the number the device can do.
    surface->samples = int(m_Device->GetEffectiveSampleCount(uint32_t(surface->samples)));
    MetalTextureDescriptor d;
    // A cube wins over multisampling in this choice.
    d.textureType = dim == kTexDimCUBE ? kMetalTextureTypeCube
                    : surface->samples > 1 ? kMetalTextureType2DMultisample
                                           : kMetalTextureType2D;
    d.pixelFormat = MetalPixelFormat(pixelFormat);
    d.width = uint32_t(std::max(width, 1));
    d.height = uint32_t(std::max(height, 1));
    // Multisampled textures have a single level in Metal, so the mipmap flag counts only for one
    // sample.
    d.mipmapLevelCount = (flags & MetalRenderSurface::kMipmaps) && surface->samples == 1
                             ? uint32_t(CalculateMipMapCount(width, height, 1))
                             : 1u;
    d.sampleCount = uint32_t(surface->samples);
    std::string error;
    surface->texture = MetalRef<MetalTexture>::Adopt(m_Device->NewTexture(d, &error));
    if (!surface->texture)
    {
        ErrorString("metal: render surface could not be made: " + error);
        return nullptr;
    }
    if (color && surface->samples >= 2)
    {
        // The descriptor is used again, so the resolve texture has the same size and format as the
        // multisampled one.
        d.textureType = kMetalTextureType2D;
        d.sampleCount = 1;
        surface->second = MetalRef<MetalTexture>::Adopt(m_Device->NewTexture(d, &error));
    }
    else if (!color && stencilFormat != 0)
    {
        // Only the format changes; the stencil keeps the depth texture's type, size and sample
        // count, as attachments of one pass must agree.
        d.pixelFormat = MetalPixelFormat(stencilFormat);
        surface->second = MetalRef<MetalTexture>::Adopt(m_Device->NewTexture(d, &error));
    }
    if (texture.m_ID != 0)
    {
        // What samples the surface as a texture reads the single-sample texture.
        RegisterSurfaceTextureMetal(*this, surface.get(),
                                    surface->second && color ? surface->second.Get() : surface->texture.Get());
        // The entry exists because the texture was registered just above.
        MetalTextureEntry& entry = *m_Textures.Find(texture);
        // A shadow map is read with depth comparisons, which need a sampler that compares.
        const bool compare = !color && (flags & MetalRenderSurface::kShadowCompare) != 0;
        const unsigned compareFlag = MetalTextureEntry::kCompareFlag;
        // The flag is also taken away when not wanted, as the entry may have been used for a
        // shadow map earlier under the same ID.
        entry.flags = uint8_t(compare ? entry.flags | compareFlag : entry.flags & ~compareFlag);
    }
    return surface.release();
}

// Makes a colour surface, or returns null with an error for a format that has no Metal
// counterpart.
MetalRenderSurface* CreateRenderColorSurfaceMetal(GfxDeviceMetal& device, RenderTextureFormat format, TextureID texture,
                                                  TextureDimension dim, uint32_t flags, int width, int height,
                                                  int samples)
{
    // A depth-only render texture asks for no colour buffer: a placeholder keeps the size for the pass.
    if ((flags & MetalRenderSurface::kPlaceholder) != 0)
        return CreatePlaceholderSurfaceMetal(true, width, height);
    const uint32_t pixelFormat = RenderTextureFormatToMetal(int(format), (flags & MetalRenderSurface::kSRGB) != 0);
    if (pixelFormat == 0)
    {
        ErrorString(FormatToString("metal: render texture format %d is not supported", int(format)));
        return nullptr;
    }
    return device.CreateSurface(true, texture, width, height, samples, dim, pixelFormat, 0, flags);
}

// Makes a depth surface, with a separate stencil texture if the depth format has one. Unlike the
// colour version, an unmapped format is not an error here.
MetalRenderSurface* CreateRenderDepthSurfaceMetal(GfxDeviceMetal& device, int depthFormat, TextureID texture,
                                                  TextureDimension dim, uint32_t flags, int width, int height,
                                                  int samples)
{
    const uint32_t pixelFormat = DepthFormatToMetal(depthFormat);
    // A surface without depth: a placeholder keeps the size for the pass.
    if (pixelFormat == 0)
        return CreatePlaceholderSurfaceMetal(false, width, height);
    return device.CreateSurface(false, texture, width, height, samples, dim, pixelFormat,
                                StencilFormatToMetal(depthFormat), flags);
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int, TextureDimension dim, RenderTextureFormat format,
                                                             uint32_t createFlags)
{
    return HandleFromMetalSurface(
        CreateRenderColorSurfaceMetal(*this, format, texture, dim, createFlags, width, height, samples));
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             TextureDimension dim, int depthFormat,
                                                             uint32_t createFlags)
{
    return HandleFromMetalSurface(
        CreateRenderDepthSurfaceMetal(*this, depthFormat, texture, dim, createFlags, width, height, samples));
}

// Takes a surface out of the target lists, deletes its texture and frees its record. The order
// matters: the pass has to end while the record still exists.
void DestroyRenderSurfaceMetal(GfxDeviceMetal& device, MetalRenderSurface* surface)
{
    // The back buffer's records stay.
    if (surface == nullptr || surface == &device.m_BackColor || surface == &device.m_BackDepth)
        return;
    // m_Targets is looked at first on purpose. Ending its pass copies the targets, this surface
    // included, into m_LastTargets, and the second round removes it there.
    for (MetalRenderTargets* targets : {&device.m_Targets, &device.m_LastTargets})
    {
        for (MetalRenderSurface*& color : targets->colors)
            if (color == surface)
            {
                // Does nothing if the pass has already ended, so a surface found in several slots
                // is no problem.
                device.EndRenderPass();
                color = nullptr;
            }
        if (targets->depth == surface)
        {
            device.EndRenderPass();
            targets->depth = nullptr;
        }
    }
    if (surface->textureID != 0)
        device.DeleteTexture(TextureID(surface->textureID));
    FreeRenderSurfaceRecordMetal(surface);
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    MetalRenderSurface* surface = MetalSurfaceFromHandle(handle);
    // The test is repeated here so that the handle to a back buffer is left as it was; only a
    // destroyed surface has its handle cleared.
    if (surface == nullptr || surface == &m_BackColor || surface == &m_BackDepth)
        return;
    DestroyRenderSurfaceMetal(*this, surface);
    handle = nullptr;
}

// Shares the source's resolved texture with the destination instead of copying pixels. The resolve
// itself is the store action of the source's pass. Nothing happens for a source without a second
// texture.
void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    MetalRenderSurface* from = MetalSurfaceFromHandle(source);
    MetalRenderSurface* to = MetalSurfaceFromHandle(destination);
    if (from == nullptr || to == nullptr || !from->second)
        return;
    to->texture = from->second;
    // The texture table must point at the new texture too, or sampling the destination by its ID
    // would read the old one.
    if (to->textureID != 0)
        RegisterSurfaceTextureMetal(*this, to, to->texture.Get());
}

// Lets the next pass on this surface start without loading it. A clear in that pass makes the hint
// irrelevant, and the hint is used up either way.
void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle surface)
{
    if (MetalRenderSurface* s = MetalSurfaceFromHandle(surface))
        s->loadHint = 2;
}

// Returns false for a null handle and leaves the three outputs untouched.
bool GfxDeviceMetal::GetRenderSurfaceInfo(RenderSurfaceHandle handle, int& width, int& height, bool& backBuffer) const
{
    const MetalRenderSurface* surface = MetalSurfaceFromHandle(handle);
    if (surface == nullptr)
        return false;
    width = surface->width;
    height = surface->height;
    backBuffer = surface->backBuffer;
    return true;
}

// Read-back.

void GfxDeviceMetal::SubmitAndRestart()
{
    // Ends the pass before the command buffer is tested, because a pending clear may need to make
    // one. Afterwards the current targets are cleared, and callers that go on drawing rely on
    // m_LastTargets or put them back.
    EndRenderPass();
    if (m_CommandBuffer)
    {
        m_CommandBuffer->Commit();
        // Blocks until the GPU has finished, so the CPU sees the final pixels. A committed buffer
        // cannot be used again, hence the new one below.
        m_CommandBuffer->WaitUntilCompleted();
        m_CommandBuffer = MetalRef<MetalCommandBuffer>();
    }
    EnsureCommandBuffer();
}

// Reads a rectangle of the top mip level into out, with y counted from the bottom. Rows come out
// from top to bottom, and format tells how they are stored. Callers that need the bottom row first
// flip the image.
bool GfxDeviceMetal::ReadPixels(MetalRenderSurface& surface, int x, int y, int width, int height,
                                std::vector<uint8_t>& out, TextureFormat& format)
{
    // Clears the hints so that a pass resumed after the read loads and stores what was drawn.
    surface.loadHint = surface.storeHint = 0;
    if (m_Targets.depth)
        m_Targets.depth->loadHint = m_Targets.depth->storeHint = 0;
    SubmitAndRestart();
    // Multisampled colour is read from its resolved texture. For depth the second texture is the
    // stencil, so the first one is used.
    MetalTexture* source = surface.second && surface.color ? surface.second.Get() : surface.texture.Get();
    if (source == nullptr || width <= 0 || height <= 0)
        return false;
    format = MetalPixelFormatToTextureFormat(source->GetPixelFormat());
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    out.assign(size_t(rowBytes) * height, 0);
    // Metal counts rows from the top: in a texture 480 high, y of 10 with a height of 100 starts
    // at row 370. A negative result means the rectangle reaches above the top edge.
    const int top = int(source->GetHeight()) - y - height;
    if (x < 0 || top < 0 || x + width > int(source->GetWidth()))
    {
        ErrorString("metal: read-back rectangle lies outside the surface");
        return false;
    }
    std::string error;
    const MetalRegion region{{uint32_t(x), uint32_t(top), 0}, {uint32_t(width), uint32_t(height), 1}};
    if (!source->GetBytes(out.data(), size_t(rowBytes), region, 0, 0, &error))
    {
        ErrorString("metal: read-back failed: " + error);
        return false;
    }
    return true;
}

// Reads the current colour target as RGBA32 into rgba32, which must have room for width * height *
// 4 bytes, bottom row first.
bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    // After a pass has ended the current target is empty, so the last one is taken. A target that
    // is set wins over this choice.
    MetalRenderSurface* surface = m_PassState == kPassEnded && m_LastTargets.colors[0] ? m_LastTargets.colors[0]
                                                                                      : &m_BackColor;
    if (m_Targets.colors[0] != nullptr)
        surface = m_Targets.colors[0];
    // Back buffer surfaces and surfaces without a texture lead to the device's own record, which
    // holds the current drawable.
    if (surface->backBuffer || !surface->texture)
        surface = &m_BackColor;
    std::vector<uint8_t> pixels;
    TextureFormat format;
    if (!ReadPixels(*surface, left, bottom, width, height, pixels, format))
        return false;
    ImageReference read(width, height, GetRowBytesFromWidthAndFormat(width, format), format, pixels.data());
    read.FlipImageY();
    ImageReference destination(width, height, width * 4, TextureFormat::RGBA32, rgba32);
    destination.BlitImage(read);
    return true;
}

// Reads part of the current or last colour target into an image and leaves the device ready to go
// on drawing into the same targets.
bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    MetalRenderSurface* surface = m_Targets.colors[0] ? m_Targets.colors[0] : m_LastTargets.colors[0];
    if (surface == nullptr)
        return false;
    // Copied before the read, which ends the pass and clears the pointers in m_Targets.
    const MetalRenderTargets targets = m_Targets.colors[0] ? m_Targets : m_LastTargets;
    std::vector<uint8_t> pixels;
    TextureFormat format;
    const bool read = ReadPixels(*surface, left, bottom, width, height, pixels, format);
    // The next draw opens a pass that loads what was drawn.
    m_Targets = targets;
    // Done before the result is looked at, so a failed read also leaves the targets in place.
    m_PassState = kPassTargetsSet;
    InvalidateState();
    if (!read)
        return false;
    ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, format), format, pixels.data());
    source.FlipImageY();
    image.BlitImageAt(destX, destY, source);
    return true;
}

// Copies a rectangle of the current colour target into another surface's texture at its origin. It
// works only while a pass is open; the depth handle is not used.
void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                           int height)
{
    MetalRenderSurface* destination = MetalSurfaceFromHandle(color);
    MetalRenderSurface* from = m_Targets.colors[0];
    if (m_PassState != kPassOpen || destination == nullptr || !destination->texture || from == nullptr ||
        width <= 0 || height <= 0)
        return;
    // The resolved texture gets its pixels when the pass ends, and both branches below end it
    // before reading.
    MetalTexture* source = from->second ? from->second.Get() : from->texture.Get();
    MetalTexture* target = destination->texture.Get();
    const MetalRenderTargets targets = m_Targets;
    // Cuts the copy to what the destination holds and what the source has right of x: 50 wanted at
    // x of 80 in a source 100 wide leaves 20.
    width = std::min({width, int(target->GetWidth()), int(source->GetWidth()) - x});
    height = std::min({height, int(target->GetHeight()), int(source->GetHeight()) - y});
    // A blit copies texels without converting them, so it serves only when the formats are equal;
    // otherwise the pixels go through the CPU.
    if (source->GetPixelFormat() == target->GetPixelFormat())
    {
        EndRenderPass();
        MetalRef<MetalBlitCommandEncoder> blit =
            MetalRef<MetalBlitCommandEncoder>::Adopt(EnsureCommandBuffer()->NewBlitCommandEncoder());
        if (blit)
        {
            blit->CopyFromTexture(source, 0, 0, MetalOrigin{uint32_t(x), uint32_t(y), 0},
                                  MetalSize{uint32_t(width), uint32_t(height), 1}, target, 0, 0, MetalOrigin{});
            blit->EndEncoding();
        }
    }
    else
    {
        // Converted to what the destination holds, so its texels keep their layout.
        std::vector<uint8_t> pixels;
        TextureFormat format;
        // Here y counts from the top, while ReadPixels wants it from the bottom. With a height of
        // 480, y of 10 and 100 rows, bottom is 370, and ReadPixels turns that back into row 10.
        const int bottom = int(source->GetHeight()) - y - height;
        const TextureFormat targetFormat = MetalPixelFormatToTextureFormat(target->GetPixelFormat());
        if (ReadPixels(*from, x, bottom, width, height, pixels, format))
        {
            const int rowBytes = GetRowBytesFromWidthAndFormat(width, targetFormat);
            std::vector<uint8_t> converted(size_t(rowBytes) * height);
            ImageReference out(width, height, rowBytes, targetFormat, converted.data());
            // Neither side is flipped, as both keep the top row first.
            out.BlitImage(ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                                         pixels.data()));
            target->ReplaceRegion(MetalRegion{{0, 0, 0}, {uint32_t(width), uint32_t(height), 1}}, 0, 0,
                                  converted.data(), size_t(rowBytes), 0);
        }
    }
    // Ending the pass cleared the targets; they are put back so the next draw continues in them
    // and loads what is there.
    m_Targets = targets;
    m_PassState = kPassTargetsSet;
    InvalidateState();
}

// Null is not a placeholder, so callers that need a real surface must test for null themselves.
bool IsPlaceholderSurface(const MetalRenderSurface* surface)
{
    return surface != nullptr && (surface->flags & MetalRenderSurface::kPlaceholder) != 0;
}

// This and the functions after it forward to device methods without adding rules of their own.
void MetalBeginRenderPass(GfxDeviceMetal& device, uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    device.BeginRenderPass(clearFlags, color, depth, stencil);
}

void MetalEnsureRenderPass(GfxDeviceMetal& device)
{
    device.EnsureRenderPass();
}

void MetalEndRenderPass(GfxDeviceMetal& device)
{
    device.EndRenderPass();
}

MetalCommandBuffer* MetalEnsureCommandBuffer(GfxDeviceMetal& device)
{
    return device.EnsureCommandBuffer();
}

MetalRef<MetalCommandBuffer> MetalTakeCommandBuffer(GfxDeviceMetal& device)
{
    return device.TakeCommandBuffer();
}

void MetalBeginFrame(GfxDeviceMetal& device, MetalRenderSurface* color, MetalRenderSurface* depth, uint32_t frameIndex)
{
    device.BeginFrameWithSurfaces(color, depth, frameIndex);
}

void MetalFrameCompleted(GfxDeviceMetal& device, uint32_t frameIndex)
{
    device.FrameCompleted(frameIndex);
}

void MetalSetBackBufferSurfaces(GfxDeviceMetal& device, const MetalRenderSurface* color,
                                const MetalRenderSurface* depth)
{
    device.SetBackBufferSurfaces(color, depth);
}

bool ReadPixelsMetal(GfxDeviceMetal& device, MetalRenderSurface& surface, int x, int y, int width, int height,
                     std::vector<uint8_t>& out, TextureFormat& format)
{
    return device.ReadPixels(surface, x, y, width, height, out, format);
}
