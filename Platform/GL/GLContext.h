#pragma once

#include <memory>
#include <string>
#include <vector>

class GLFramePacer;
class GLWindow;

// The client API a context is asked for. Mesa answers "OpenGL ES 3.2" for both, so which feature set is used
// is the engine's choice, not something read back from the context.
enum GLESVersion
{
    kGLES2 = 2,
    kGLES3 = 3,
};

// An OpenGL ES context. Headless contexts live on the EGL surfaceless platform and have no default
// framebuffer: everything is drawn into framebuffers of the caller's own (see GLDrawable). Window contexts
// belong to one GLWindow and draw into its back buffer.
class GLContext
{
public:
    // Returns null and an error text when the context cannot be made; never aborts. `share` (may be null) must
    // be of the same kind: headless with headless, or of the same window.
    static std::unique_ptr<GLContext> Create(GLESVersion version, GLContext* share, GLWindow* window,
                                             std::string* error = nullptr);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    GLESVersion GetRequestedVersion() const { return m_Version; }
    GLWindow* GetWindow() const { return m_Window; }
    bool IsHeadless() const { return m_Window == nullptr; }

    // Current context of the calling thread; the tracking is ours, so it stays right across both backends.
    bool MakeCurrent(std::string* error = nullptr);
    static bool ClearCurrent(std::string* error = nullptr);
    static GLContext* GetCurrent();

    // Read on first use with the context made current for the moment (the previous one is restored).
    const std::string& GetVersionString();
    const std::string& GetRenderer();
    const std::vector<std::string>& GetExtensions();
    bool HasExtension(const char* name);

    // Entry points beyond the core GLES 3 functions linked from libGLESv2 (extension functions).
    void* GetProcAddress(const char* name) const;

    // Window contexts show the window's back buffer (the context must be current) without waiting for the
    // display's refresh; headless contexts have nothing to show: they flush the frame behind a fence and wait
    // while more than two frames are unfinished, so the driver's queue stays bounded.
    bool SwapBuffers(std::string* error = nullptr);
    // Headless: waits until every swapped frame is drawn.
    void FinishFrames();

private:
    GLContext() = default;
    bool QueryStrings();

    GLESVersion m_Version = kGLES3;
    std::unique_ptr<GLFramePacer> m_Pacer;
    GLWindow* m_Window = nullptr;
    void* m_Handle = nullptr; // EGLContext headless, SDL_GLContext in a window
    bool m_StringsRead = false;
    std::string m_VersionString;
    std::string m_Renderer;
    std::vector<std::string> m_Extensions;
};
