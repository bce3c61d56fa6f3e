/*
 * Builds a display's Metal textures, wraps them in the engine's render surfaces and takes each
 * frame from drawable to committed command buffer. The surface's null pointers carry the
 * configuration: targetColorRT says whether there is an offscreen target, targetAAColorRT whether
 * the frame is multisampled, and later steps branch on them. Target and depth textures must
 * therefore exist before CreateEngineBuffersMTL wraps them. The drawable changes from frame to
 * frame, so StartFrameRenderingMTL wraps it anew, as the displayed buffer, the resolve texture or
 * the engine's own colour buffer. The last committed command buffer is kept so that a read-back
 * can wait for the GPU.
 */
#include "Classes/Orrin/MetalHelper.h"

#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/OrrinDisplaySurfaceMTL.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEngine.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/Metal/MetalResources.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <string>
#include <utility>

namespace
{
// Raised once a frame by PrepareFrameRenderingMTL; atomic, so another thread can read it without a
// lock.
std::atomic<int32_t> g_MetalFrameNumber{0};
// The frame committed last, for a read-back of what the display shows.
MetalRef<MetalCommandBuffer> g_LastCommitted;

// Takes the pointer by reference and clears it, so releasing the same field twice, or one that was
// never made, does nothing.
template <class T> void ReleaseMetal(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// Makes a texture at the target's size, not the screen's. The caller owns the reference and gives
// it back with ReleaseMetal. Null when there is no device or the device refuses, so callers must
// cope with a null field.
MetalTexture* NewMetalTexture(const OrrinDisplaySurfaceMTL* s, MetalPixelFormat format, int samples, const char* label)
{
    if (s->device == nullptr)
        return nullptr;
    MetalTextureDescriptor d;
    // Below 2 samples the texture is a plain 2D one with a sample count of 1: settings 0 and 1
    // both end there, while 4 gives a multisample texture with 4.
    d.textureType = samples >= 2 ? kMetalTextureType2DMultisample : kMetalTextureType2D;
    d.pixelFormat = format;
    // Metal rejects a texture with a zero side, so an unset size becomes 1.
    d.width = s->targetWidth > 0 ? s->targetWidth : 1;
    d.height = s->targetHeight > 0 ? s->targetHeight : 1;
    d.sampleCount = samples >= 2 ? uint32_t(samples) : 1u;
    std::string error;
    MetalTexture* texture = s->device->NewTexture(d, &error);
    if (texture == nullptr)
        fprintf(stderr, "Metal %s could not be made: %s\n", label, error.c_str());
    else if (label[0] != '\0')
        texture->SetLabel(label);
    return texture;
}

// The pair the device draws the frame into: the engine's when both exist, else the system's.
void FrameBuffersMTL(const OrrinDisplaySurfaceMTL* s, ShellRenderSurface*& color, ShellRenderSurface*& depth)
{
    // Decided for the pair as a whole, so colour and depth never come from different pairs, whose
    // sizes and sample counts can differ.
    const bool engine = s->engineColorBuffer != nullptr && s->engineDepthBuffer != nullptr;
    color = engine ? s->engineColorBuffer : s->systemColorBuffer;
    depth = engine ? s->engineDepthBuffer : s->systemDepthBuffer;
}

// Logged once per stretch of frames without a drawable, not sixty lines a second.
bool g_MissingDrawableReported = false;
} // namespace

void InitRenderingMTL()
{
    // ApplyParams stores the requested sample count only while this is set; otherwise it stores 0.
    supportsMSAA = true;
    supportsDiscardFramebuffer = false;
    supportsPackedDepthStencil = false;
}

int32_t MetalFrameNumber()
{
    return g_MetalFrameNumber.load(std::memory_order_acquire);
}

void CreateSystemSurfaceMTL(OrrinDisplaySurfaceMTL* s)
{
    // This is a reference to the current drawable's texture, not a texture of the surface's own,
    // so nothing is allocated here. The next StartFrameRenderingMTL fills it again.
    ReleaseMetal(s->systemColorRB);
    // The layer's drawables are BGRA8 and readable (not framebuffer-only), opaque, at the screen's size.
    if (s->layer != nullptr)
        s->layer->SetDrawableSize(s->systemWidth, s->systemHeight);
    s->colorFormat = kMetalPixelFormatBGRA8Unorm;
}

void DestroySystemSurfaceMTL(OrrinDisplaySurfaceMTL* s)
{
    ReleaseMetal(s->systemColorRB);
}

void CreateTargetSurfaceMTL(OrrinDisplaySurfaceMTL* s)
{
    DestroyTargetSurfaceMTL(s);
    // With the target at the screen's size and no texture cache, targetColorRT stays null and the
    // frame goes straight to the drawable. A 960x540 target on a 1920x1080 screen gets an
    // offscreen texture; a 1920x1080 one gets it only with the cache.
    if (s->targetWidth != s->systemWidth || s->targetHeight != s->systemHeight || s->useCVTextureCache == 1)
    {
        if (s->useCVTextureCache == 1)
            s->cvTextureCache = CreateCVTextureCache();
        if (s->cvTextureCache != nullptr)
        {
            s->cvTextureCacheTexture =
                CreateReadableRTFromCVTextureCache(s->cvTextureCache, s->targetWidth, s->targetHeight, &s->cvPixelBuffer);
            s->targetColorRT = static_cast<MetalTexture*>(GetMetalTextureFromCVTextureCache(s->cvTextureCacheTexture));
            // The surface takes a reference of its own, which balances the ReleaseMetal in
            // DestroyTargetSurfaceMTL; an ordinary texture from NewMetalTexture already comes with
            // one.
            if (s->targetColorRT != nullptr)
                s->targetColorRT->Retain();
        }
        // A cache that gave no texture leaves the target an ordinary one.
        if (s->targetColorRT == nullptr)
            s->targetColorRT = NewMetalTexture(s, kMetalPixelFormatBGRA8Unorm, 1, "targetColorRT");
        else
            s->targetColorRT->SetLabel("targetColorRT");
    }
    // Independent of the offscreen target: without one, the samples are resolved into the
    // drawable's texture.
    if (s->msaaSamples >= 2)
        s->targetAAColorRT = NewMetalTexture(s, kMetalPixelFormatBGRA8Unorm, s->msaaSamples, "targetAAColorRT");
}

void DestroyTargetSurfaceMTL(OrrinDisplaySurfaceMTL* s)
{
    ReleaseMetal(s->targetColorRT);
    ReleaseMetal(s->targetAAColorRT);
    ReleaseSurfaceCVTextureCache(s);
}

void CreateDepthBufferMTL(OrrinDisplaySurfaceMTL* s)
{
    // Depth and stencil are separate textures here. Both use the colour target's size and sample
    // count, because the attachments of one Metal render pass must agree in sample count.
    ReleaseMetal(s->depthRB);
    ReleaseMetal(s->stencilRB);
    // 32-bit float depth whatever the 24-bit setting says.
    s->depthRB = NewMetalTexture(s, kMetalPixelFormatDepth32Float, s->msaaSamples, "");
    s->stencilRB = NewMetalTexture(s, kMetalPixelFormatStencil8, s->msaaSamples, "");
}

void DestroyDepthBufferMTL(OrrinDisplaySurfaceMTL* s)
{
    ReleaseMetal(s->depthRB);
    ReleaseMetal(s->stencilRB);
}

// Wraps the textures made so far. Each call passes the old handle in and stores the returned one,
// so a handle copied elsewhere must not be relied on afterwards.
void CreateEngineBuffersMTL(OrrinDisplaySurfaceMTL* s)
{
    ShellEngine* engine = ShellEngine::Get();
    if (!engine)
        return;
    // Without an offscreen target the resolve texture passed here is null, and
    // StartFrameRenderingMTL supplies the drawable's. In the last branch even the colour surface
    // is an empty placeholder until then.
    if (s->targetAAColorRT != nullptr)
        s->engineColorBuffer = engine->ShellCreateRenderColorSurfaceMTL(s->engineColorBuffer, s->targetAAColorRT,
                                                                        s->targetColorRT, s->targetWidth,
                                                                        s->targetHeight, s->msaaSamples, true);
    else if (s->targetColorRT != nullptr)
        s->engineColorBuffer = engine->ShellCreateRenderColorSurfaceMTL(s->engineColorBuffer, s->targetColorRT, nullptr,
                                                                        s->targetWidth, s->targetHeight,
                                                                        s->msaaSamples, true);
    else
        s->engineColorBuffer = engine->ShellCreateEmptyRenderSurfaceMTL(s->engineColorBuffer, true, s->systemWidth,
                                                                        s->systemHeight, 1, true);
    s->engineDepthBuffer = engine->ShellCreateRenderDepthSurfaceMTL(s->engineDepthBuffer, s->depthRB, s->stencilRB,
                                                                    s->targetWidth, s->targetHeight, s->msaaSamples,
                                                                    true);
    // An offscreen target needs a second pair for the displayed buffer. Both start without a
    // texture; StartFrameRenderingMTL gives the colour one the drawable's, while the depth one
    // stays empty and only completes the pair.
    if (s->targetColorRT != nullptr)
    {
        s->systemColorBuffer = engine->ShellCreateEmptyRenderSurfaceMTL(s->systemColorBuffer, true, s->systemWidth,
                                                                        s->systemHeight, 1, true);
        s->systemDepthBuffer = engine->ShellCreateEmptyRenderSurfaceMTL(s->systemDepthBuffer, false, s->systemWidth,
                                                                        s->systemHeight, 1, true);
    }
    else
    {
        // Stale system handles would wrap textures of an earlier configuration.
        engine->ShellDestroyRenderSurfaceMTL(s->systemColorBuffer);
        engine->ShellDestroyRenderSurfaceMTL(s->systemDepthBuffer);
        s->systemColorBuffer = s->systemDepthBuffer = nullptr;
    }
}

void DestroyEngineBuffersMTL(OrrinDisplaySurfaceMTL* s)
{
    if (ShellEngine* engine = ShellEngine::Get())
    {
        engine->ShellDestroyRenderSurfaceMTL(s->engineColorBuffer);
        engine->ShellDestroyRenderSurfaceMTL(s->engineDepthBuffer);
        engine->ShellDestroyRenderSurfaceMTL(s->systemColorBuffer);
        engine->ShellDestroyRenderSurfaceMTL(s->systemDepthBuffer);
    }
    // Cleared even when the engine is already gone, so no handle outlives it.
    s->engineColorBuffer = s->engineDepthBuffer = nullptr;
    s->systemColorBuffer = s->systemDepthBuffer = nullptr;
}

void PrepareFrameRenderingMTL(OrrinDisplaySurfaceMTL* main)
{
    // fetch_add returns the value before the addition, hence the + 1: the first call turns 0 into
    // 1 and passes 1 on. The number rises even when there is no engine.
    const int32_t frame = g_MetalFrameNumber.fetch_add(1, std::memory_order_acq_rel) + 1;
    ShellEngine* engine = ShellEngine::Get();
    if (!engine)
        return;
    ShellRenderSurface* color = nullptr;
    ShellRenderSurface* depth = nullptr;
    FrameBuffersMTL(main, color, depth);
    engine->ShellStartFrameMTL(color, depth, frame);
}

void StartFrameRenderingMTL(OrrinDisplaySurfaceMTL* s)
{
    ShellEngine* engine = ShellEngine::Get();
    // The previous frame's references go before the next drawable is asked for: a layer has only a
    // few, and one still held could leave NextDrawable without any to give.
    ReleaseMetal(s->drawable);
    ReleaseMetal(s->systemColorRB);
    if (s->layer != nullptr)
        s->drawable = s->layer->NextDrawable();
    if (s->drawable != nullptr)
    {
        s->systemColorRB = s->drawable->GetTexture();
        // A reference separate from the drawable's, since the two fields are released
        // independently.
        s->systemColorRB->Retain();
        g_MissingDrawableReported = false;
    }
    else if (!g_MissingDrawableReported)
    {
        // The display's colour surface then has no texture: the device draws nothing there and nothing is shown.
        fprintf(stderr, "Metal: the display's layer gave no drawable in time; its frames are skipped until it does\n");
        g_MissingDrawableReported = true;
    }
    if (!engine)
        return;
    // The same three cases as in CreateEngineBuffersMTL, now with the drawable's texture: shown
    // through the system buffer, resolved into from the multisampled texture, or rendered into
    // directly.
    if (s->targetColorRT != nullptr)
        s->systemColorBuffer = engine->ShellCreateRenderColorSurfaceMTL(s->systemColorBuffer, s->systemColorRB, nullptr,
                                                                        s->systemWidth, s->systemHeight, 1, true);
    else if (s->targetAAColorRT != nullptr)
        s->engineColorBuffer = engine->ShellCreateRenderColorSurfaceMTL(s->engineColorBuffer, s->targetAAColorRT,
                                                                        s->systemColorRB, s->targetWidth,
                                                                        s->targetHeight, s->msaaSamples, true);
    else
        s->engineColorBuffer = engine->ShellCreateRenderColorSurfaceMTL(s->engineColorBuffer, s->systemColorRB, nullptr,
                                                                        s->targetWidth, s->targetHeight,
                                                                        s->msaaSamples, true);
    // Looked up only after the wrapping above, which may have replaced the handles.
    ShellRenderSurface* color = nullptr;
    ShellRenderSurface* depth = nullptr;
    FrameBuffersMTL(s, color, depth);
    engine->ShellSetBackBufferMTL(color, depth);
}

namespace
{
bool IsLowerResTargetMTL(const OrrinDisplaySurfaceMTL* s)
{
    // Any difference counts, so a target larger than the screen is scaled by the same path.
    return s->targetWidth != s->systemWidth || s->targetHeight != s->systemHeight;
}

bool HasSystemBuffersMTL(const OrrinDisplaySurfaceMTL* s)
{
    // A debug build stops here; with asserts compiled out, the result below makes the callers skip
    // the copy.
    assert(s->systemColorBuffer != 0 && s->systemDepthBuffer != 0 &&
           "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
    return s->systemColorBuffer != nullptr && s->systemDepthBuffer != nullptr;
}

// The displayed buffer becomes the device's back buffer and target: the copy draws there.
void SystemAsBackBufferMTL(OrrinDisplaySurfaceMTL* s)
{
    // Needs an engine; both paths here test for one first.
    ShellEngine* engine = ShellEngine::Get();
    engine->ShellSetBackBufferMTL(s->systemColorBuffer, s->systemDepthBuffer);
    engine->ShellSetRenderTargetMTL(s->systemColorBuffer, s->systemDepthBuffer);
}

// Gives SystemAsBackBufferMTL the signature that RunGraphicsTaskGLES takes.
void SystemAsBackBufferTaskMTL(void* surface)
{
    SystemAsBackBufferMTL(static_cast<OrrinDisplaySurfaceMTL*>(surface));
}
} // namespace

void PreparePresentMTL(OrrinDisplaySurfaceMTL* s)
{
    ShellEngine* engine = ShellEngine::Get();
    if (!engine)
        return;
    // Captured before the copy below redirects rendering to the displayed buffer. The engine's
    // pair is set as target again because CopyLowerResTargetMTL may have redirected it already.
    if (s->allowScreenshot == 1 && engine->ShellIsScreenshotRequested())
    {
        ShellRenderSurface* color = nullptr;
        ShellRenderSurface* depth = nullptr;
        FrameBuffersMTL(s, color, depth);
        engine->ShellSetRenderTargetMTL(color, depth);
        engine->ShellCaptureScreenshotIfRequested();
    }
    // A frame at another size was copied before the present (CopyLowerResTargetMTL).
    if (s->targetColorRT != nullptr && !IsLowerResTargetMTL(s) && HasSystemBuffersMTL(s))
    {
        SystemAsBackBufferMTL(s);
        engine->ShellBlitToBackBufferMTL(s->targetColorRT, s->targetWidth, s->targetHeight, s->systemWidth,
                                         s->systemHeight);
    }
    // Runs whether or not a copy was made. The state reset comes after the plugins' callback, so
    // that it also covers what they changed.
    PerformRenderDelegateSelector(RenderPluginDelegate::kOnFrameResolved);
    ResetGfxStateAfterFrameResolved();
}

void CopyLowerResTargetMTL(OrrinDisplaySurfaceMTL* s)
{
    ShellEngine* engine = ShellEngine::Get();
    // The size test is the reverse of the one in PreparePresentMTL, so a frame is copied by one of
    // the two and not by both.
    if (!engine || s->targetColorRT == nullptr || !IsLowerResTargetMTL(s) || !HasSystemBuffersMTL(s))
        return;
    // Queued as a task so that the switch keeps its place among what the engine has sent; the blit
    // after it relies on that target. The task holds a bare pointer, so the surface must live
    // until it has run.
    RunGraphicsTaskGLES(&SystemAsBackBufferTaskMTL, s);
    engine->ShellBlitToBackBufferMTL(s->targetColorRT, s->targetWidth, s->targetHeight, s->systemWidth,
                                     s->systemHeight);
}

void PresentMTL(OrrinDisplaySurfaceMTL* s)
{
    // No drawable was taken for this frame, so there is nothing to show.
    if (s->drawable == nullptr)
        return;
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellPresentDrawableMTL(s->drawable);
}

void EndFrameRenderingMTL(OrrinDisplaySurfaceMTL* s)
{
    // StartFrameRenderingMTL releases both as well, so a frame that never got here does not leak
    // its drawable.
    ReleaseMetal(s->systemColorRB);
    ReleaseMetal(s->drawable);
}

void TeardownRenderingMTL()
{
    ShellEngine* engine = ShellEngine::Get();
    MetalCommandBuffer* buffer = engine ? engine->ShellTakeCommandBufferMTL() : nullptr;
    if (buffer == nullptr)
        return;
    // Copied into the handler, which runs once the GPU is done, when the counter may already stand
    // at a later frame. The engine is looked up again there because it may be gone by then. Metal
    // takes completion handlers only before the commit.
    const int32_t frame = MetalFrameNumber();
    buffer->AddCompletedHandler([frame](MetalCommandBuffer&) {
        if (ShellEngine* current = ShellEngine::Get())
            current->ShellFrameCompletedMTL(frame);
    });
    buffer->Commit();
    // Takes over the reference obtained above, so there is no Release here; the previous frame's
    // buffer is let go by the assignment.
    g_LastCommitted = MetalRef<MetalCommandBuffer>::Adopt(buffer);
}

bool ReadShownPictureMTL(const OrrinDisplaySurfaceMTL* s, ImageRGBA8& image, std::string* error)
{
    // A render worker first commits what it was sent.
    OrrinGraphicsThreadScope graphics;
    // The GPU may still be writing the picture; reading before it finishes could give an
    // incomplete frame.
    if (g_LastCommitted)
        g_LastCommitted->WaitUntilCompleted();
    MetalTexture* shown = s->layer != nullptr ? s->layer->GetLastPresentedTexture() : nullptr;
    if (shown == nullptr)
    {
        if (error)
            *error = "the Metal layer has shown no frame that can be read";
        return false;
    }
    const uint32_t width = shown->GetWidth(), height = shown->GetHeight();
    // Sized from the texture, not from the surface's record. A failed read below therefore returns
    // false with the image already resized.
    image.Resize(width, height, ImageRGBA8::kTopDown);
    const MetalRegion region{{0, 0, 0}, {width, height, 1}};
    // Rows are packed at 4 bytes a pixel, so a picture 1920 wide has 7680 bytes a row.
    if (!shown->GetBytes(image.pixels.data(), size_t(width) * 4, region, 0, 0, error))
        return false;
    // The drawables are BGRA.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        std::swap(image.pixels[i], image.pixels[i + 2]);
    return true;
}

void ForgetLastFrameMTL()
{
    // After this, ReadShownPictureMTL has no buffer to wait for until another frame is committed.
    if (g_LastCommitted)
        g_LastCommitted->WaitUntilCompleted();
    g_LastCommitted = MetalRef<MetalCommandBuffer>();
}
