#pragma once

class GLContext;
class OrrinDisplaySurfaceGLES;

// Capabilities found once when the graphics device comes up.
extern bool supportsDiscardFramebuffer;
extern bool supportsMSAA;
extern bool supportsPackedDepthStencil;

// For the OpenGL ES interface of that version (2 or 3).
void InitRenderingGLES(int api);

// A context sharing objects with the parent (same API); without one, the highest allowed API down to 2.
// Null when none could be made. The caller owns it.
GLContext* CreateSurfaceContextGLES(GLContext* parent);
void MakeContextCurrent(GLContext* context);

// Makes a context current for the scope and puts the previous one back.
class ScopedCurrentContext
{
public:
    explicit ScopedCurrentContext(GLContext* context);
    ~ScopedCurrentContext();
    ScopedCurrentContext(const ScopedCurrentContext&) = delete;
    ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;

private:
    GLContext* m_Context;
    GLContext* m_Previous;
};

// Threaded rendering (--gfx-thread): the engine's render worker holds the device (and the GL context). The
// shell's device work on the main thread then goes inside a scope, which takes the device from the worker and,
// when the outermost one ends, hands it (and the main display's context) back; the present's steps run on the
// worker as graphics tasks, after what the engine sent of the frame. Without the worker, or with the null device
// (nothing to hand over), the scope does nothing and a task runs at once; so does a scope opened by the thread
// that owns the device already (a task on the worker).
bool OrrinGraphicsOnWorker();
class OrrinGraphicsThreadScope
{
public:
    OrrinGraphicsThreadScope();
    ~OrrinGraphicsThreadScope();
    OrrinGraphicsThreadScope(const OrrinGraphicsThreadScope&) = delete;
    OrrinGraphicsThreadScope& operator=(const OrrinGraphicsThreadScope&) = delete;

private:
    bool m_Taken = false;
};
void RunGraphicsTaskGLES(void (*task)(void*), void* data);

// The parts of a surface; each create first destroys what it replaces.
void CreateSystemSurfaceGLES(OrrinDisplaySurfaceGLES* surface);
void DestroySystemSurfaceGLES(OrrinDisplaySurfaceGLES* surface);
void CreateTargetSurfaceGLES(OrrinDisplaySurfaceGLES* surface);
void DestroyTargetSurfaceGLES(OrrinDisplaySurfaceGLES* surface);
void CreateDepthBufferGLES(OrrinDisplaySurfaceGLES* surface);
void DestroyDepthBufferGLES(OrrinDisplaySurfaceGLES* surface);
void CreateEngineBuffersGLES(OrrinDisplaySurfaceGLES* surface);
void DestroyEngineBuffersGLES(OrrinDisplaySurfaceGLES* surface);

// Frame steps. Prepare makes the main display's engine buffers the render target (and its context current,
// unless the worker holds it); PreparePresent resolves, takes a pending screenshot, copies the offscreen target
// and discards. The GL of PreparePresent and Present runs as graphics tasks.
void PrepareFrameRenderingGLES(OrrinDisplaySurfaceGLES* main);
void PreparePresentGLES(OrrinDisplaySurfaceGLES* surface);
void PresentGLES(OrrinDisplaySurfaceGLES* surface);
// No work on OpenGL ES; a frame runs the same steps on every interface.
void StartFrameRenderingGLES(OrrinDisplaySurfaceGLES* surface);
void EndFrameRenderingGLES(OrrinDisplaySurfaceGLES* surface);
void TeardownRenderingGLES();

// The framebuffer the engine renders into: the multisampled one, else the offscreen target, else the system one.
unsigned RenderFramebufferGLES(const OrrinDisplaySurfaceGLES* surface);
