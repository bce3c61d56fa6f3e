/*
 * Builds the OpenGL ES buffers behind a display surface, hands them to the engine and brings a
 * finished frame to the screen. A surface has a system framebuffer on the drawable, and may have a
 * texture framebuffer and a multisampled one in front of it. System, target, depth and engine
 * buffers are built in that order, since later steps read ids and formats set by earlier ones. At
 * the end of a frame the samples are resolved, the texture is copied to the system buffer and the
 * result is presented. Much of this frame work goes through the engine, which may use a render
 * worker.
 */
#include "Classes/Orrin/GlesHelper.h"

#include "Classes/OrrinAppController.h"
#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/GL/GLUtilities.h"

#include <GLES3/gl3.h>

#include <cassert>
#include <optional>

// Runs the call, then reports GL errors with the place they came from. The do/while form makes it
// one statement, so it can stand between an if and its else, as below.
#define GLES_CHK(call)                                                                                               \
    do                                                                                                               \
    {                                                                                                                \
        call;                                                                                                        \
        GLReportErrors(__FILE__, __LINE__);                                                                          \
    } while (0)

// Filled in by InitRenderingGLES for the whole process; until it runs all three are false, so no
// surface gets multisampling and nothing is discarded.
bool supportsDiscardFramebuffer = false;
bool supportsMSAA = false;
bool supportsPackedDepthStencil = false;

namespace
{
constexpr GLenum kRGBA8_OES = 0x8058;
constexpr GLenum kRGB565 = 0x8D62;
constexpr GLenum kDepth16 = 0x81A5;
constexpr GLenum kDepth24Stencil8_OES = 0x88F0;
constexpr GLenum kDepth24_OES = 0x81A6;

using RenderbufferStorageMultisampleFn = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using ResolveMultisampleFn = void (*)();
using DiscardFramebufferFn = void (*)(GLenum, GLsizei, const GLenum*);

int ContextAPI(const GLContext* context)
{
    return context ? (int)context->GetRequestedVersion() : 0;
}

// Looked up in the current context, so one must be current; a null result means the caller has to
// skip the call.
template <typename Fn> Fn Extension(const char* name)
{
    GLContext* current = GLContext::GetCurrent();
    return current ? reinterpret_cast<Fn>(current->GetProcAddress(name)) : nullptr;
}

// Gives storage to the renderbuffer bound at the time, at target size and with the surface's
// sample count. ES 3 has the call built in, ES 2 needs the Apple extension, and without either no
// storage is made.
void RenderbufferStorageMultisample(const OrrinDisplaySurfaceGLES* s, GLenum format)
{
    if (ContextAPI(s->context) >= 3)
        GLES_CHK(glRenderbufferStorageMultisample(GL_RENDERBUFFER, s->msaaSamples, format, (GLsizei)s->targetWidth,
                                                  (GLsizei)s->targetHeight));
    else if (auto fn = Extension<RenderbufferStorageMultisampleFn>("glRenderbufferStorageMultisampleAPPLE"))
        GLES_CHK(fn(GL_RENDERBUFFER, s->msaaSamples, format, (GLsizei)s->targetWidth, (GLsizei)s->targetHeight));
}

// Tells the driver that these attachments of the framebuffer bound to target need not be kept.
// This is a saving, not a need, so a context with neither call goes without.
void Discard(const OrrinDisplaySurfaceGLES* s, GLenum target, GLsizei count, const GLenum* attachments)
{
    if (ContextAPI(s->context) >= 3)
        GLES_CHK(glInvalidateFramebuffer(target, count, attachments));
    else if (auto fn = Extension<DiscardFramebufferFn>("glDiscardFramebufferEXT"))
        GLES_CHK(fn(target, count, attachments));
}

bool WantsMSAA(const OrrinDisplaySurfaceGLES* s)
{
    // One sample is plain rendering: with support present, 4 gives true and 1 or 0 gives false.
    // Colour and depth both ask here, so they agree on being multisampled.
    return supportsMSAA && s->msaaSamples >= 2;
}
} // namespace

void InitRenderingGLES(int api)
{
    assert((api == apiOpenGLES2 || api == apiOpenGLES3) && "api == apiOpenGLES2 || api == apiOpenGLES3");
    if (api == apiOpenGLES2)
    {
        ShellEngine* engine = ShellEngine::Get();
        auto has = [&](const char* name) { return engine && engine->ShellIsGLExtensionSupported(name); };
        supportsDiscardFramebuffer = has("GL_EXT_discard_framebuffer");
        supportsMSAA = has("GL_APPLE_framebuffer_multisample");
        supportsPackedDepthStencil = has("GL_OES_packed_depth_stencil");
    }
    else
    {
        supportsDiscardFramebuffer = supportsMSAA = supportsPackedDepthStencil = true;
    }
}

GLContext* CreateSurfaceContextGLES(GLContext* parent)
{
    // A shared context takes its parent's version and window. It sees the parent's textures and
    // renderbuffers but not its framebuffers. The caller owns the returned pointer, here and
    // below.
    if (parent)
        return GLContext::Create(parent->GetRequestedVersion(), parent, parent->GetWindow()).release();
    ShellEngine* engine = ShellEngine::Get();
    // Tries the newest version first: with OSVersionAtLeast70 true it is 3 and then 2, otherwise 2
    // alone. A version the engine disallows or that fails to create is passed over, and null means
    // none worked.
    for (int api = OSVersionAtLeast70 ? 3 : 2; api >= 2; --api)
    {
        if (engine && !engine->ShellIsRenderingAPIAllowed(api))
            continue;
        if (GLContext* context = GLContext::Create(api == 3 ? kGLES3 : kGLES2, nullptr, GetShellGLWindow()).release())
            return context;
    }
    return nullptr;
}

namespace
{
int g_GraphicsThreadScopeDepth = 0;
} // namespace

bool OrrinGraphicsOnWorker()
{
    // A worker of the null device has nothing to hand over.
    ShellEngine* engine = ShellEngine::Get();
    const ShellGraphicsDevice& chosen = OrrinGraphicsDevice();
    const bool device = chosen.api != 0 && !chosen.nullDevice;
    return device && engine != nullptr && engine->ShellIsGraphicsThreaded();
}

OrrinGraphicsThreadScope::OrrinGraphicsThreadScope()
{
    if (!OrrinGraphicsOnWorker())
        return;
    ShellEngine::Get()->ShellAcquireGraphicsThread();
    // Remembered per scope because OrrinGraphicsOnWorker may answer differently by the time the
    // scope ends; the release has to match the acquire.
    m_Taken = true;
    ++g_GraphicsThreadScopeDepth;
}

// With two nested scopes the inner end brings the count from 2 to 1 and leaves the context alone;
// the outer one brings it to 0 and makes the main display's context current. That must come before
// the release, after which the worker may draw.
OrrinGraphicsThreadScope::~OrrinGraphicsThreadScope()
{
    if (!m_Taken)
        return;
    // The worker draws the frames on the main display's context, as the main thread would.
    if (--g_GraphicsThreadScopeDepth == 0)
        if (GLContext* main = OrrinMainDisplayGLESContext())
            main->MakeCurrent();
    // Runs for inner scopes as well, since each of them made its own acquire call.
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellReleaseGraphicsThread();
}

// The data pointer is passed on as it is, so what it points to must live until the task has run.
// Without an engine the task runs at once on this thread.
void RunGraphicsTaskGLES(void (*task)(void*), void* data)
{
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellRunOnGraphicsThread(task, data);
    else
        task(data);
}

void MakeContextCurrent(GLContext* context)
{
    if (context)
        context->MakeCurrent();
    else
        GLContext::ClearCurrent();
}

// A null context is allowed and leaves the current one in place, which is why the destroy
// functions still ask whether any context is current.
ScopedCurrentContext::ScopedCurrentContext(GLContext* context)
    : m_Context(context), m_Previous(GLContext::GetCurrent())
{
    if (m_Context && m_Context != m_Previous)
        m_Context->MakeCurrent();
}

ScopedCurrentContext::~ScopedCurrentContext()
{
    // The same test as in the constructor, so a switch is undone exactly when it was made. If
    // nothing was current before, this clears the context.
    if (m_Context && m_Context != m_Previous)
        MakeContextCurrent(m_Previous);
}

unsigned RenderFramebufferGLES(const OrrinDisplaySurfaceGLES* s)
{
    // The first framebuffer that exists in this order receives the drawing: multisampled, then
    // target, then system. CreateEngineBuffersGLES picks its ids in the same order, and the two
    // must agree.
    return s->msaaFB ? s->msaaFB : (s->targetFB ? s->targetFB : s->systemFB);
}

void CreateSystemSurfaceGLES(OrrinDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s->context);
    DestroySystemSurfaceGLES(s);
    if (!s->layer)
        return;
    s->layer->SetOpaque(true);
    s->layer->SetFormat(s->use32BitColor ? GLDrawable::kRGBA8 : GLDrawable::kRGB565);
    // Kept for the multisampled colour buffer, which CreateTargetSurfaceGLES makes with this
    // format; an ES 3 resolve needs matching formats on both sides.
    s->colorFormat = s->use32BitColor ? kRGBA8_OES : kRGB565;

    GLES_CHK(glGenRenderbuffers(1, &s->systemColorRB));
    // AllocateStorage is not given a buffer name, so the new renderbuffer is bound before it.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, s->systemColorRB));
    std::string error;
    if (!s->layer->AllocateStorage(&error))
        fprintf(stderr, "OpenGLES drawable storage failed: %s\n", error.c_str());

    GLES_CHK(glGenFramebuffers(1, &s->systemFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, s->systemFB));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->systemColorRB));
}

void DestroySystemSurfaceGLES(OrrinDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s->context);
    if (!GLContext::GetCurrent())
        return;
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (s->systemColorRB)
    {
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, s->systemColorRB));
        if (s->layer)
            s->layer->ReleaseStorage();
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(glDeleteRenderbuffers(1, &s->systemColorRB));
        s->systemColorRB = 0;
    }
    // Without an offscreen or multisampled framebuffer the depth buffer belongs to the system one.
    if (!s->targetFB && !s->msaaFB && s->depthRB)
    {
        GLES_CHK(glDeleteRenderbuffers(1, &s->depthRB));
        s->depthRB = 0;
    }
    if (s->systemFB)
    {
        GLES_CHK(glDeleteFramebuffers(1, &s->systemFB));
        s->systemFB = 0;
    }
}

void CreateTargetSurfaceGLES(OrrinDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s->context);
    DestroyTargetSurfaceGLES(s);

    // An extra texture is made when the sizes differ or the texture cache is asked for. A 1280 by
    // 720 target on a 1920 by 1080 system gets one; at equal sizes without the cache targetFB
    // stays 0, and the frame ends in the system buffer without a copy.
    if (s->targetWidth != s->systemWidth || s->targetHeight != s->systemHeight || s->useCVTextureCache == 1)
    {
        if (s->useCVTextureCache == 1)
            s->cvTextureCache = CreateCVTextureCache();
        // Tests the cache rather than the flag, so if no cache was made the plain texture below is
        // used.
        if (s->cvTextureCache)
        {
            s->cvTextureCacheTexture =
                CreateReadableRTFromCVTextureCache(s->cvTextureCache, s->targetWidth, s->targetHeight, &s->cvPixelBuffer);
            s->targetColorRT = GetGLTextureFromCVTextureCache(s->cvTextureCacheTexture);
        }
        else
        {
            GLES_CHK(glGenTextures(1, &s->targetColorRT));
        }
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, s->targetColorRT));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        // The texture has one level, and the default minifying filter expects mipmaps, which would
        // leave it incomplete. Clamping is likewise what ES 2 demands for sizes that are not
        // powers of two.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (!s->cvTextureCache)
        {
            GLenum format = s->use32BitColor ? GL_RGBA : GL_RGB;
            GLenum type = s->use32BitColor ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format, (GLsizei)s->targetWidth, (GLsizei)s->targetHeight,
                                  0, format, type, nullptr));
        }
        GLES_CHK(glGenFramebuffers(1, &s->targetFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, s->targetFB));
        GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->targetColorRT, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }

    if (WantsMSAA(s))
    {
        GLES_CHK(glGenRenderbuffers(1, &s->msaaColorRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, s->msaaColorRB));
        GLES_CHK(glGenFramebuffers(1, &s->msaaFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, s->msaaFB));
        RenderbufferStorageMultisample(s, s->colorFormat);
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->msaaColorRB));
    }
}

void DestroyTargetSurfaceGLES(OrrinDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s->context);
    // Without a current context nothing can be deleted, yet the ids are still cleared at the end,
    // so a later build does not take them for live objects.
    bool haveGL = GLContext::GetCurrent() != nullptr;
    // A texture from the cache belongs to the cache texture.
    if (s->targetColorRT && !s->cvTextureCache && haveGL)
        GLES_CHK(glDeleteTextures(1, &s->targetColorRT));
    s->targetColorRT = 0;
    // Has to follow the texture test above, which looks at cvTextureCache to decide who owns the
    // texture.
    ReleaseSurfaceCVTextureCache(s);
    if (haveGL)
    {
        if (s->targetFB)
            GLES_CHK(glDeleteFramebuffers(1, &s->targetFB));
        if (s->msaaColorRB)
            GLES_CHK(glDeleteRenderbuffers(1, &s->msaaColorRB));
        if (s->msaaFB)
            GLES_CHK(glDeleteFramebuffers(1, &s->msaaFB));
    }
    s->targetFB = s->msaaColorRB = s->msaaFB = 0;
}

void CreateDepthBufferGLES(OrrinDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s->context);
    DestroyDepthBufferGLES(s);
    // A 16-bit request gets plain depth. A 24-bit one gets depth and stencil packed together when
    // supported, or else depth without stencil.
    if (!s->use24BitDepth)
        s->depthFormat = kDepth16;
    else
        s->depthFormat = supportsPackedDepthStencil ? kDepth24Stencil8_OES : kDepth24_OES;

    GLES_CHK(glGenRenderbuffers(1, &s->depthRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, s->depthRB));
    // Depth needs the same sample count as the colour buffer beside it, or the framebuffer is
    // incomplete.
    if (WantsMSAA(s))
        RenderbufferStorageMultisample(s, s->depthFormat);
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, s->depthFormat, (GLsizei)s->targetWidth,
                                       (GLsizei)s->targetHeight));

    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, RenderFramebufferGLES(s)));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s->depthRB));
    // A stencil attachment left from an earlier packed buffer would make the framebuffer incomplete.
    bool stencil = supportsPackedDepthStencil && s->use24BitDepth == 1;
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil ? s->depthRB : 0));
}

void DestroyDepthBufferGLES(OrrinDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s->context);
    if (s->depthRB && GLContext::GetCurrent())
        GLES_CHK(glDeleteRenderbuffers(1, &s->depthRB));
    s->depthRB = 0;
}

void CreateEngineBuffersGLES(OrrinDisplaySurfaceGLES* s)
{
    ShellEngine* engine = ShellEngine::Get();
    if (!engine)
        return;
    int api = ContextAPI(s->context);
    unsigned fb = 0, texture = 0, renderbuffer = 0;
    // The colour the engine draws into is a renderbuffer in the multisampled and system cases and
    // a texture in the target case; the other id stays 0.
    if (s->msaaFB)
        fb = s->msaaFB, renderbuffer = s->msaaColorRB;
    else if (s->targetFB)
        fb = s->targetFB, texture = s->targetColorRT;
    else
        fb = s->systemFB, renderbuffer = s->systemColorRB;

    s->engineColorBuffer = engine->ShellCreateRenderColorSurfaceGLES(api, s->engineColorBuffer, texture, renderbuffer,
                                                                     s->targetWidth, s->targetHeight,
                                                                     s->use32BitColor != 0, s->msaaSamples, true);
    s->engineDepthBuffer = engine->ShellCreateRenderDepthSurfaceGLES(api, s->engineDepthBuffer, s->depthRB,
                                                                     s->targetWidth, s->targetHeight,
                                                                     s->use24BitDepth != 0, s->msaaSamples, true);
    engine->ShellSetBackBufferSurfacesGLES(api, fb, s->engineColorBuffer, s->engineDepthBuffer);

    // When the frame is drawn elsewhere, the system framebuffer needs records of its own for the
    // final copy. It has one sample, and its depth id is 0 because the depth buffer hangs on the
    // framebuffer drawn into.
    if (s->msaaFB || s->targetFB)
    {
        s->systemColorBuffer = engine->ShellCreateRenderColorSurfaceGLES(api, s->systemColorBuffer, 0, s->systemColorRB,
                                                                         s->systemWidth, s->systemHeight,
                                                                         s->use32BitColor != 0, 1, true);
        s->systemDepthBuffer = engine->ShellCreateRenderDepthSurfaceGLES(api, s->systemDepthBuffer, 0, s->systemWidth,
                                                                         s->systemHeight, s->use24BitDepth != 0, 1, true);
        engine->ShellSetBackBufferSurfacesGLES(api, s->systemFB, s->systemColorBuffer, s->systemDepthBuffer);
    }
    else
    {
        // Stale system handles would point at objects of an earlier configuration.
        engine->ShellDestroyRenderColorSurfaceGLES(api, s->systemColorBuffer);
        engine->ShellDestroyRenderDepthSurfaceGLES(api, s->systemDepthBuffer);
        s->systemColorBuffer = nullptr;
        s->systemDepthBuffer = nullptr;
    }
}

void DestroyEngineBuffersGLES(OrrinDisplaySurfaceGLES* s)
{
    if (ShellEngine* engine = ShellEngine::Get())
    {
        int api = ContextAPI(s->context);
        engine->ShellDestroyRenderColorSurfaceGLES(api, s->engineColorBuffer);
        engine->ShellDestroyRenderColorSurfaceGLES(api, s->systemColorBuffer);
        engine->ShellDestroyRenderDepthSurfaceGLES(api, s->engineDepthBuffer);
        engine->ShellDestroyRenderDepthSurfaceGLES(api, s->systemDepthBuffer);
    }
    else
    {
        // The engine is gone first: nothing refers to the records any more. Records of a graphics device went
        // with the device; only the stand-in's are the shell's to free.
        ShellEngine::FreeStandInSurface(s->engineColorBuffer);
        ShellEngine::FreeStandInSurface(s->systemColorBuffer);
        ShellEngine::FreeStandInSurface(s->engineDepthBuffer);
        ShellEngine::FreeStandInSurface(s->systemDepthBuffer);
    }
    s->engineColorBuffer = s->systemColorBuffer = nullptr;
    s->engineDepthBuffer = s->systemDepthBuffer = nullptr;
}

void PrepareFrameRenderingGLES(OrrinDisplaySurfaceGLES* main)
{
    ShellEngine* engine = ShellEngine::Get();
    if (!engine)
        return;
    // The engine renders into framebuffers of the main display's context, and framebuffers are not shared. The
    // worker, when it holds the context, holds this one.
    if (!OrrinGraphicsOnWorker())
        MakeContextCurrent(main->context);
    engine->ShellSetRenderTargetGLES(ContextAPI(main->context), main->engineColorBuffer, main->engineDepthBuffer);
}

namespace
{
void ResolveMultisampleGLES(OrrinDisplaySurfaceGLES* s)
{
    if (!WantsMSAA(s) || !s->msaaFB)
        return;
    GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, s->msaaFB));
    // Resolves into the texture if there is one, otherwise into the system buffer, which then has
    // the target's size because equal sizes are the reason no texture was made.
    GLES_CHK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s->targetFB ? s->targetFB : s->systemFB));
    const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    // Only colour is resolved, so the depth and stencil samples can be dropped before the copy,
    // while the multisampled framebuffer is bound for reading.
    Discard(s, GL_READ_FRAMEBUFFER, 2, depthStencil);
    // An ES 3 resolve requires the same rectangle on both sides, so scaling to the system size is
    // left to the later copy.
    if (ContextAPI(s->context) >= 3)
        GLES_CHK(glBlitFramebuffer(0, 0, (GLint)s->targetWidth, (GLint)s->targetHeight, 0, 0, (GLint)s->targetWidth,
                                   (GLint)s->targetHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST));
    else if (auto fn = Extension<ResolveMultisampleFn>("glResolveMultisampleFramebufferAPPLE"))
        GLES_CHK(fn());
}

void BindFinalColorGLES(OrrinDisplaySurfaceGLES* s)
{
    // Binds the single-sample colour for reading back; glReadPixels cannot read a multisampled
    // framebuffer.
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, s->targetFB ? s->targetFB : s->systemFB));
}

// The present's graphics tasks, each on the context it needs and putting the previous one back.
void ResolveForPresentTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(s->context);
    ResolveMultisampleGLES(s);
}

void BindFinalColorTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(s->context);
    BindFinalColorGLES(s);
}

void FrameResolvedTask(void*)
{
    PerformRenderDelegateSelector(RenderPluginDelegate::kOnFrameResolved);
}

bool HasSystemBuffers(const OrrinDisplaySurfaceGLES* s)
{
    assert(s->systemColorBuffer != 0 && s->systemDepthBuffer != 0 &&
           "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
    return ShellEngine::Get() && s->systemColorBuffer && s->systemDepthBuffer;
}

GLContext* CopyContext(const OrrinDisplaySurfaceGLES* s)
{
    // The engine draws the copy with framebuffers of the main display's context, so that context
    // is preferred even for another display's surface.
    GLContext* main = OrrinMainDisplayGLESContext();
    return main ? main : s->context;
}

void CopyTargetToSystemTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(CopyContext(s));
    if (!HasSystemBuffers(s))
        return;
    ShellEngine* engine = ShellEngine::Get();
    int api = ContextAPI(s->context);
    engine->ShellSetRenderTargetGLES(api, s->systemColorBuffer, s->systemDepthBuffer);
    engine->ShellBlitToBackBufferGLES(s->targetColorRT, s->targetWidth, s->targetHeight, s->systemWidth,
                                      s->systemHeight);
}

// The engine's copy draws into the back buffer: the displayed buffer for the copy, the main display's engine
// buffers again after it.
void SystemAsBackBufferTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(CopyContext(s));
    ShellEngine* engine = ShellEngine::Get();
    int api = ContextAPI(s->context);
    engine->ShellSetBackBufferGLES(api, s->systemColorBuffer, s->systemDepthBuffer);
    engine->ShellSetRenderTargetGLES(api, s->systemColorBuffer, s->systemDepthBuffer);
}

void EngineAsBackBufferTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(CopyContext(s));
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    // The back buffer goes back to the main display even when another display was copied; this
    // surface is used if the main one has none.
    const OrrinDisplaySurfaceBase* back = main && main->surface() ? main->surface() : s;
    ShellEngine::Get()->ShellSetBackBufferGLES(ContextAPI(s->context), back->engineColorBuffer,
                                               back->engineDepthBuffer);
}

// A frame drawn at a lower resolution is scaled up by the engine, which records it for a render worker: on this
// thread, between the tasks that swap the back buffer.
void CopyLowerResTargetToSystem(OrrinDisplaySurfaceGLES* s)
{
    // Checked before the first task, since both back buffer tasks use the engine and the system
    // buffers without testing them.
    if (!HasSystemBuffers(s))
        return;
    RunGraphicsTaskGLES(&SystemAsBackBufferTask, s);
    {
        // The context is made current here only when no worker holds it. The block ends the scope
        // before the second task, so the previous context is back by then.
        std::optional<ScopedCurrentContext> scope;
        if (!OrrinGraphicsOnWorker())
            scope.emplace(CopyContext(s));
        ShellEngine::Get()->ShellBlitToBackBufferGLES(s->targetColorRT, s->targetWidth, s->targetHeight,
                                                      s->systemWidth, s->systemHeight);
    }
    RunGraphicsTaskGLES(&EngineAsBackBufferTask, s);
}

void DiscardAfterPresentTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(s->context);
    const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    if (s->msaaFB)
    {
        GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, s->msaaFB));
        Discard(s, GL_READ_FRAMEBUFFER, 3, all);
    }
    if (s->targetFB)
    {
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, s->targetFB));
        Discard(s, GL_FRAMEBUFFER, 3, all);
    }
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, s->systemFB));
    // Starting at all + 1 leaves out colour: depth and stencil go, but the system colour is what
    // PresentTask shows.
    Discard(s, GL_FRAMEBUFFER, 2, all + 1);
}

void PresentTask(void* surface)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(surface);
    ScopedCurrentContext scope(s->context);
    // Present on the layer is given no buffer name, so the one to show is bound first.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, s->systemColorRB));
    std::string error;
    if (s->layer && !s->layer->Present(&error))
        fprintf(stderr, "OpenGLES present failed: %s\n", error.c_str());
}
} // namespace

void PreparePresentGLES(OrrinDisplaySurfaceGLES* s)
{
    ShellEngine* engine = ShellEngine::Get();
    const bool screenshot = s->allowScreenshot == 1 && engine && engine->ShellIsScreenshotRequested();
    if (!OrrinGraphicsOnWorker())
    {
        ScopedCurrentContext scope(s->context);
        ResolveMultisampleGLES(s);
        if (screenshot)
        {
            BindFinalColorGLES(s);
            engine->ShellCaptureScreenshotIfRequested();
        }
    }
    else
    {
        // The capture reads back through the engine on this thread, after the worker bound the final colour.
        RunGraphicsTaskGLES(&ResolveForPresentTask, s);
        if (screenshot)
        {
            RunGraphicsTaskGLES(&BindFinalColorTask, s);
            engine->ShellCaptureScreenshotIfRequested();
        }
    }
    // Plugins are told after the resolve and before the copy, so what they add to the resolved
    // colour buffer can still reach the screen.
    RunGraphicsTaskGLES(&FrameResolvedTask, nullptr);
    ResetGfxStateAfterFrameResolved();
    // A texture of another size is scaled by the engine; one of equal size, made for the texture
    // cache, is copied in a single task. Without a texture the frame is already in the system
    // buffer.
    if (s->targetColorRT && (s->targetWidth != s->systemWidth || s->targetHeight != s->systemHeight))
        CopyLowerResTargetToSystem(s);
    else if (s->targetColorRT)
        RunGraphicsTaskGLES(&CopyTargetToSystemTask, s);
    // Queued after the copy, which still reads the texture that this discards.
    if (supportsDiscardFramebuffer)
        RunGraphicsTaskGLES(&DiscardAfterPresentTask, s);
}

void StartFrameRenderingGLES(OrrinDisplaySurfaceGLES*)
{
}

void EndFrameRenderingGLES(OrrinDisplaySurfaceGLES*)
{
}

void TeardownRenderingGLES()
{
}

void PresentGLES(OrrinDisplaySurfaceGLES* s)
{
    // A surface without a context or a drawable buffer has nothing to show, so no task is sent.
    if (!s->context || !s->systemColorRB)
        return;
    RunGraphicsTaskGLES(&PresentTask, s);
}
