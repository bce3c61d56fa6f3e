/*
 * Implements the headless backend: OpenGL ES contexts on a surfaceless EGL display that all of
 * them share. Creating a context first makes sure the display is initialised, then binds the
 * OpenGL ES API for the thread and creates the context with the stored configuration. The display
 * and configuration live in one global, filled in by the first creation that succeeds in setting
 * them up, and the later bind, release and destroy calls read them from there. Failures come back
 * as a null or false result, with a text when the caller passed a place for it.
 */
#include "Platform/GL/GLContextPrivate.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
const char* EGLErrorName(EGLint code)
{
    switch (code)
    {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
    default: return "unknown EGL error";
    }
}

// eglGetError reports the thread's most recent EGL call and resets the code, so this must run
// straight after the failing call, before any other EGL call such as a clean-up.
std::string EGLFailure(const char* what)
{
    EGLint code = eglGetError();
    char buf[160];
    snprintf(buf, sizeof buf, "%s failed: %s (0x%04X)", what, EGLErrorName(code), (unsigned)code);
    return buf;
}

// Finds a whole word in a space-separated list, which a plain strstr would not do. Looking for
// "AB" in "ABC AB", the match at 0 is followed by 'C' and rejected; the search goes on from 2, and
// the match at 4 has a space before it and the end after it, so the result is true. A null list
// contains nothing.
bool HasWord(const char* list, const char* word)
{
    if (!list)
        return false;
    size_t n = strlen(word);
    for (const char* p = list; (p = strstr(p, word)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

// One surfaceless display for the process, initialised with the first context and kept to the end: a
// terminate unloads the driver, and loading it again costs a tenth of a second each time.
struct HeadlessDisplay
{
    std::mutex mutex;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr; // null with EGL_KHR_no_config_context
} g_Headless;

// The lock keeps two threads that create their first contexts together from both initialising the
// display. The global is written only after every check has passed, so a failed attempt leaves it
// at EGL_NO_DISPLAY and the next call starts over.
bool AcquireDisplay(std::string* error)
{
    std::lock_guard<std::mutex> lock(g_Headless.mutex);
    if (g_Headless.display != EGL_NO_DISPLAY)
        return true;
    // Asked without a display, EGL lists its client extensions, which are known before any display
    // exists. The answer may be null where that query is not supported, and HasWord takes null as
    // "missing".
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasWord(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        if (error)
            *error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless is missing)";
        return false;
    }
    // The platform is named here rather than through EGL_PLATFORM, so the environment cannot change it.
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
    {
        if (error)
            *error = EGLFailure("eglGetPlatformDisplay (surfaceless)");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
    {
        if (error)
            *error = EGLFailure("eglInitialize");
        return false;
    }
    // This is the initialised display's own list, separate from the client list above. The
    // extension is required because MakeCurrent binds contexts with EGL_NO_SURFACE.
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasWord(extensions, "EGL_KHR_surfaceless_context"))
    {
        if (error)
            *error = "EGL display cannot make a context current without a surface (EGL_KHR_surfaceless_context)";
        // The display has not been stored yet, so it is terminated here; nothing later would find
        // it.
        eglTerminate(display);
        return false;
    }
    EGLConfig config = nullptr;
    // With the extension config stays null, and CreateContext turns null into EGL_NO_CONFIG_KHR.
    // Without it, the first configuration that can render OpenGL ES 2 is used for each context.
    if (!HasWord(extensions, "EGL_KHR_no_config_context"))
    {
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        {
            if (error)
                *error = "EGL display offers no OpenGL ES configuration";
            eglTerminate(display);
            return false;
        }
    }
    g_Headless.display = display;
    g_Headless.config = config;
    return true;
}
} // namespace

// Allocations the GL and windowing libraries never free (they live until exit, some behind pointers the
// leak checker cannot follow). Read only by LeakSanitizer, in sanitizer builds.
extern "C" const char* __lsan_default_suppressions()
{
    // Each line is a pattern of its own, matched against the module, function and source file
    // names in a leak's stack.
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libvulkan_lvp.so\n"
           "leak:libVkLayer_khronos_validation.so\n"
           "leak:libvulkan.so\n";
}

void* GLBackendEGL::CreateContext(GLESVersion version, void* share, std::string* error)
{
    if (!AcquireDisplay(error))
        return nullptr;
    // The bound API is per thread, so it is set at every creation.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        if (error)
            *error = EGLFailure("eglBindAPI (OpenGL ES)");
        return nullptr;
    }
    // The enum values are the major version numbers, so they are passed on directly: kGLES2 asks
    // for 2.0 and kGLES3 for 3.0.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, (EGLint)version, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(g_Headless.display, g_Headless.config ? g_Headless.config : EGL_NO_CONFIG_KHR,
                                          share ? (EGLContext)share : EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
    {
        if (error)
            *error = EGLFailure(version == kGLES3 ? "eglCreateContext (OpenGL ES 3)"
                                                  : "eglCreateContext (OpenGL ES 2)");
        return nullptr;
    }
    return context;
}

void GLBackendEGL::DestroyContext(void* context)
{
    eglDestroyContext(g_Headless.display, (EGLContext)context);
}

bool GLBackendEGL::MakeCurrent(void* context, std::string* error)
{
    if (!context)
    {
        // Without a display no headless context was ever created, so there is nothing to release
        // and this counts as success.
        if (g_Headless.display == EGL_NO_DISPLAY)
            return true;
        if (!eglMakeCurrent(g_Headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
        {
            if (error)
                *error = EGLFailure("eglMakeCurrent (release)");
            return false;
        }
        return true;
    }
    if (!eglMakeCurrent(g_Headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, (EGLContext)context))
    {
        if (error)
            *error = EGLFailure("eglMakeCurrent");
        return false;
    }
    return true;
}

// EGL may return a non-null address even for a function the driver lacks, so callers need to check
// the extension as well as the pointer.
void* GLBackendEGL::GetProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
