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
    PresentGLES(this);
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
