#include "Platform/GL/GLWindow.h"

#include "Platform/Host/HostSdlLibrary.h"

#include <cstdlib>
#include <strings.h>

namespace
{
// SDL falls back to drivers that show nothing when there is no display; a window there would be a silent
// headless run. They count only when asked for by name.
bool IsInvisibleDriverNotAskedFor(const char* driver)
{
    if (!driver || (strcasecmp(driver, "offscreen") != 0 && strcasecmp(driver, "dummy") != 0))
        return false;
    const char* asked = getenv("SDL_VIDEODRIVER");
    return !asked || strcasecmp(asked, driver) != 0;
}
} // namespace

void* GLWindow::CreateNative(const Options& options, std::string* error)
{
    if (options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384)
    {
        if (error)
            *error = "window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                     " is out of range";
        return nullptr;
    }
    std::string reason;
    const HostSdlFunctions* loaded = HostSdlLoad(&reason);
    if (!loaded)
    {
        if (error)
            *error = "cannot open a window: " + reason;
        return nullptr;
    }
    const HostSdlFunctions& sdl = *loaded;
    // Termination signals belong to the host layer (HostSignals.h), not to SDL.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (error)
            *error = std::string("no display (SDL: ") + sdl.SDL_GetError() + ")";
        return nullptr;
    }
    if (IsInvisibleDriverNotAskedFor(sdl.SDL_GetCurrentVideoDriver()))
    {
        if (error)
            *error = std::string("no display (SDL found only its ") + sdl.SDL_GetCurrentVideoDriver() + " driver)";
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.vulkan || options.noRendering)
    {
        SDL_Window* window = sdl.SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                                  SDL_WINDOWPOS_UNDEFINED, options.width, options.height,
                                                  flags | (options.noRendering ? 0 : SDL_WINDOW_VULKAN));
        if (!window)
        {
            if (error)
                *error = std::string("cannot create the window: ") + sdl.SDL_GetError();
            sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return window;
    }
    // The pixel format is chosen with the window on some backends, so the ES attributes go first. No depth
    // buffer: frames are drawn offscreen and only blitted into the window.
    sdl.SDL_GL_ResetAttributes();
    // EGL on X11 too, so both kinds of context come from the same driver interface.
    sdl.SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = sdl.SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          options.width, options.height, flags);
    if (!window)
    {
        if (error)
            *error = std::string("cannot create the window: ") + sdl.SDL_GetError();
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Video and the GL library stay loaded from the first window to the end of the process: unloading them
    // with the last window and loading again would reopen the display and the driver each time.
    static bool pinned = false;
    if (!pinned && sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        pinned = sdl.SDL_GL_LoadLibrary(nullptr) == 0;
    return window;
}

std::unique_ptr<GLWindow> GLWindow::Create(const Options& options, std::string* error)
{
    void* window = CreateNative(options, error);
    if (!window)
        return nullptr;
    std::unique_ptr<GLWindow> result(new GLWindow);
    result->m_Window = window;
    result->m_Options = options;
    return result;
}

bool GLWindow::Reopen(bool vulkan, std::string* error)
{
    Options options = m_Options;
    options.vulkan = vulkan;
    void* window = CreateNative(options, error);
    if (!window)
        return false;
    HostSdl().SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    HostSdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_Window = window;
    m_Options = options;
    return true;
}

std::vector<std::string> GLWindow::GetVulkanInstanceExtensions() const
{
    if (!m_Options.vulkan)
        return {};
    SDL_Window* window = static_cast<SDL_Window*>(m_Window);
    unsigned count = 0;
    if (!HostSdl().SDL_Vulkan_GetInstanceExtensions(window, &count, nullptr))
        return {};
    std::vector<const char*> names(count);
    if (!HostSdl().SDL_Vulkan_GetInstanceExtensions(window, &count, names.data()))
        return {};
    return std::vector<std::string>(names.begin(), names.begin() + count);
}

uint64_t GLWindow::CreateVulkanSurface(void* instance) const
{
    VkSurfaceKHR surface = 0;
    if (!m_Options.vulkan || !instance ||
        !HostSdl().SDL_Vulkan_CreateSurface(static_cast<SDL_Window*>(m_Window), VkInstance(instance), &surface))
        return 0;
    return uint64_t(surface);
}

GLWindow::~GLWindow()
{
    HostSdl().SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    HostSdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLWindow::GetSize(int& width, int& height) const
{
    HostSdl().SDL_GetWindowSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}

uint32_t GLWindow::GetFlags() const
{
    return HostSdl().SDL_GetWindowFlags(static_cast<SDL_Window*>(m_Window));
}

void GLWindow::GetDrawableSize(int& width, int& height) const
{
    if (m_Options.noRendering)
        GetSize(width, height);
    else if (m_Options.vulkan)
        HostSdl().SDL_Vulkan_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
    else
        HostSdl().SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}

uint32_t GLWindow::GetId() const
{
    return HostSdl().SDL_GetWindowID(static_cast<SDL_Window*>(m_Window));
}

void GLWindow::SetTitle(const std::string& title)
{
    HostSdl().SDL_SetWindowTitle(static_cast<SDL_Window*>(m_Window), title.c_str());
}

void GLWindow::Show()
{
    HostSdl().SDL_ShowWindow(static_cast<SDL_Window*>(m_Window));
}

void GLWindow::Hide()
{
    HostSdl().SDL_HideWindow(static_cast<SDL_Window*>(m_Window));
}
