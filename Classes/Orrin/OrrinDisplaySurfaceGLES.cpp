#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"

#include "Classes/Orrin/GlesHelper.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellEngine.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/Host/HostView.h"

#include <GLES3/gl3.h>

#include <cstdio>

namespace
{
// The interface the choice took: its probe made the main context at that version.
int ChosenVersion()
{
    GLContext* main = MainGLContext();
    return main ? (int)main->GetRequestedVersion() : 0;
}

// Scissored clears into the displayed buffer: no program or buffer of the engine's is touched, and the state the
// engine keeps is put back as it was.
void PaintOverlayTask(void* data)
{
    auto* s = static_cast<OrrinDisplaySurfaceGLES*>(data);
    ScopedCurrentContext scope(s->context);
    GLint drawFramebuffer = 0, readFramebuffer = 0, box[4] = {};
    GLfloat clear[4] = {};
    GLboolean mask[4] = {};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // An OpenGL ES 2 context has one binding for both.
    const bool separateRead = ChosenVersion() >= 3;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawFramebuffer);
    if (separateRead)
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glBindFramebuffer(GL_FRAMEBUFFER, s->systemFB);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (const SurfaceOverlayRect& r : s->GetOverlay())
    {
        glScissor(r.x, (GLint)s->systemHeight - r.y - r.height, r.width, r.height);
        glClearColor(float(r.rgba >> 24) / 255, float((r.rgba >> 16) & 0xFF) / 255, float((r.rgba >> 8) & 0xFF) / 255,
                     float(r.rgba & 0xFF) / 255);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glScissor(box[0], box[1], box[2], box[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)drawFramebuffer);
    if (separateRead)
        glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)readFramebuffer);
}
} // namespace

OrrinDisplaySurfaceGLES::~OrrinDisplaySurfaceGLES()
{
    OrrinGraphicsThreadScope graphics;
    DestroySystemSurfaceGLES(this);
    DestroyTargetSurfaceGLES(this);
    DestroyDepthBufferGLES(this);
    DestroyEngineBuffersGLES(this);
    if (GLContext::GetCurrent() == context)
        GLContext::ClearCurrent();
    delete context;
    context = nullptr;
    layer = nullptr;
}

void OrrinDisplaySurfaceGLES::InitCapabilities()
{
    InitRenderingGLES(ChosenVersion());
}

void OrrinDisplaySurfaceGLES::PrepareFrame()
{
    PrepareFrameRenderingGLES(this);
}

void OrrinDisplaySurfaceGLES::FinishFrame()
{
    TeardownRenderingGLES();
}

void OrrinDisplaySurfaceGLES::StartFrame()
{
    StartFrameRenderingGLES(this);
}

void OrrinDisplaySurfaceGLES::EndFrame()
{
    EndFrameRenderingGLES(this);
}

void OrrinDisplaySurfaceGLES::RecordGraphicsCaps(ShellEngine& engine) const
{
    if (!GLContext::GetCurrent())
        return;
    engine.ShellRecordGraphicsCaps(ChosenVersion(), depthFormat == GL_DEPTH24_STENCIL8);
}

bool OrrinDisplaySurfaceGLES::StartEngineDevice(ShellEngine*, int, int)
{
    // The engine's device is made on the main context.
    GLContext* main = MainGLContext();
    if (!main)
        return false;
    main->MakeCurrent();
    return true;
}

std::string OrrinDisplaySurfaceGLES::StartupLine() const
{
    GLContext* main = MainGLContext();
    if (!main)
        return std::string();
    return "Graphics: OpenGL ES " + std::to_string(ChosenVersion()) + " device on " + main->GetVersionString() + " (" +
           main->GetRenderer() + ")";
}

std::string OrrinDisplaySurfaceGLES::SummaryName() const
{
    GLContext* main = MainGLContext();
    return "OpenGL ES " + std::to_string(ChosenVersion()) + " (" +
           (main ? main->GetVersionString() : std::string("none")) + ")";
}

void OrrinDisplaySurfaceGLES::Init(HostView* view)
{
    layer = view ? view->GetLayer() : nullptr;
    context = CreateSurfaceContextGLES(MainGLContext());
    if (!context)
        fprintf(stderr, "OpenGLES context for the display could not be created\n");
}

void OrrinDisplaySurfaceGLES::Recreate(const RenderingSurfaceParams& params, HostSize screenSize)
{
    if (!context)
        return; // nothing can be made without a context; frames skip this display
    SurfaceRecreation r = DecideSurfaceRecreation(*this, params, screenSize, supportsMSAA);
    ApplyParams(params, screenSize);
    if (layer)
        layer->SetSize(systemWidth, systemHeight);

    bool systemCreated = r.recreateSystem || !systemFB;
    if (systemCreated)
        CreateSystemSurfaceGLES(this);
    if (r.recreateTarget)
        CreateTargetSurfaceGLES(this);
    // A new system surface takes the depth buffer with it when that belonged to the system framebuffer.
    if (r.recreateDepth || !depthRB)
        CreateDepthBufferGLES(this);
    // Buffers asked for before the graphics device existed were not made; they are made once it does.
    if (r.recreateTarget || systemCreated || !engineColorBuffer)
        CreateEngineBuffersGLES(this);
}

void OrrinDisplaySurfaceGLES::Present()
{
    PreparePresentGLES(this);
    PaintOverlay();
    PresentGLES(this);
}

void OrrinDisplaySurfaceGLES::PaintOverlay()
{
    if (!m_Overlay.empty() && context && systemFB)
        RunGraphicsTaskGLES(&PaintOverlayTask, this);
    m_OverlayShown = !m_Overlay.empty();
}

bool OrrinDisplaySurfaceGLES::PresentOverlay()
{
    if (m_Overlay.empty() || !CanShowFrame())
        return false;
    if (!m_OverlayShown)
        PaintOverlay();
    PresentGLES(this);
    return true;
}

bool OrrinDisplaySurfaceGLES::ReadShownPicture(ImageRGBA8& image, std::string* error) const
{
    if (!layer)
    {
        if (error)
            *error = "the main display has no rendering surface";
        return false;
    }
    // A render worker first finishes what it was sent, the present included.
    OrrinGraphicsThreadScope graphics;
    ScopedCurrentContext scope(context);
    return layer->ReadPixels(image, error);
}
