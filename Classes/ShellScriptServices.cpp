#include "Classes/ShellScriptServices.h"

#include "Classes/DeviceSettings.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/OrrinAppController.h"
#include "Classes/ShellEngine.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Graphics/Image/PngRGBA8.h"
#include "Runtime/ScriptBindings/ScriptInputSnapshot.h"
#include "Runtime/Core/ScriptPlatformServices.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0755);
    return IsFolder(path);
}

void OpenURL(const std::string& url)
{
    if (OrrinAppController* controller = GetAppController())
        controller->application().OpenExternalURL(url);
}

void RequestResolution(int32_t width, int32_t height, bool, int32_t)
{
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellRequestResolution(unsigned(width), unsigned(height));
}

// Display handle 0 is the main screen; other handles are the screens the display list gave the engine.
HostScreen* DisplayScreen(void* display)
{
    return display ? static_cast<HostScreen*>(display) : HostScreenList::Shared().GetMain();
}

void DisplaySize(void* display, int32_t& width, int32_t& height)
{
    // A screen without a display connection answers the main screen's size.
    width = GetScriptPlatformServices().screen.width;
    height = GetScriptPlatformServices().screen.height;
    OrrinDisplaySystemResolution(DisplayScreen(display), &width, &height);
}

void DisplayBuffers(void* display, void*& color, void*& depth)
{
    ShellRenderSurface* c = nullptr;
    ShellRenderSurface* d = nullptr;
    OrrinDisplayRenderingBuffers(DisplayScreen(display), &c, &d);
    color = c;
    depth = d;
}

void DisplayRenderingResolution(void* display, int32_t width, int32_t height)
{
    OrrinDisplaySetRenderingResolution(DisplayScreen(display), width, height);
}

std::string GLString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

bool ReadMainDisplay(ImageRGBA8& image, std::string* error)
{
    DisplayManager* manager = DisplayManager::Instance();
    DisplayConnection* main = manager ? manager->mainDisplay() : nullptr;
    if (!main || !main->surface() || main->surface()->api == apiMetal || !main->surfaceGLES()->layer)
    {
        if (error)
            *error = "the main display has no rendering surface";
        return false;
    }
    OrrinDisplaySurfaceGLES* s = main->surfaceGLES();
    ScopedCurrentContext scope(s->context);
    return s->layer->ReadPixels(image, error);
}
} // namespace

std::string ShellDocumentsFolder()
{
    const char* folder = getenv("XDG_CONFIG_HOME");
    if (!folder || !*folder || !MakeFolders(folder))
        return std::string();
    return folder;
}

void InstallScriptPlatformServices()
{
    ResetScriptPlatformServices();
    ScriptPlatformServices& services = GetScriptPlatformServices();
    const std::string& data = HostBundle::Main().GetDataPath();
    services.dataPath = IsFolder(data) ? data : std::string();
    services.persistentDataPath = ShellDocumentsFolder();
    services.openURL = &OpenURL;
    services.applyTargetFrameRate = &OrrinCallbackFramerateChange;
    services.screen.requestResolution = &RequestResolution;
    services.displays.getSize = &DisplaySize;
    services.displays.getBuffers = &DisplayBuffers;
    services.displays.setRenderingResolution = &DisplayRenderingResolution;
    if (ScreenDPI() > 0)
        services.screen.dpi = ScreenDPI();
#ifdef NDEBUG
    services.isDebugBuild = false;
#else
    services.isDebugBuild = true;
#endif

    GetScriptInputSnapshot().Reset();
    if (const HostScreen* main = HostScreenList::Shared().GetMain())
        GetScriptInputSnapshot().SetScreen(main->bounds.size.height, main->scale);
}

void FillScriptGraphicsCaps(int renderingAPI)
{
    GLContext* context = GLContext::GetCurrent();
    if (!context || renderingAPI == apiMetal)
        return;
    ScriptGraphicsCaps& caps = GetScriptPlatformServices().graphics;
    bool es3 = renderingAPI >= 3;
    caps.deviceName = GLString(GL_RENDERER);
    caps.deviceVendor = GLString(GL_VENDOR);
    caps.deviceVersion = GLString(GL_VERSION);
    caps.shaderLevel = es3 ? 35 : 30;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    caps.maxTextureSize = maxTexture;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    caps.has3DTextures = es3;
    caps.hasComputeShaders = false;
    caps.hasSparseTextures = false;
    caps.npotRenderTextures = es3 || context->HasExtension("GL_OES_texture_npot") ? 2 : 1;
    caps.npotSupport = caps.npotRenderTextures;
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    OrrinDisplaySurfaceGLES* surface = main && main->surface() ? main->surfaceGLES() : nullptr;
    caps.stencil = surface && surface->depthFormat == GL_DEPTH24_STENCIL8 ? 1 : 0;

    bool halfColor = context->HasExtension("GL_EXT_color_buffer_half_float");
    bool floatColor = es3 && context->HasExtension("GL_EXT_color_buffer_float");
    bool rg = es3 || context->HasExtension("GL_EXT_texture_rg");
    bool* formats = caps.renderTextureFormats;
    for (int f : {0, 1, 4, 5, 6, 7})
        formats[f] = true;
    formats[3] = es3 || context->HasExtension("GL_EXT_shadow_samplers");
    formats[2] = formats[9] = halfColor || floatColor;
    formats[13] = formats[15] = (halfColor || floatColor) && rg;
    formats[11] = floatColor;
    formats[12] = formats[14] = floatColor && rg;
    formats[16] = rg;
    formats[20] = context->HasExtension("GL_EXT_texture_format_BGRA8888") ||
                  context->HasExtension("GL_APPLE_texture_format_BGRA8888");
}

void ResetScriptShellServices()
{
    ResetScriptPlatformServices();
    GetScriptInputSnapshot().Reset();
}

bool WriteMainDisplayPNG(const std::string& path)
{
    ImageRGBA8 image;
    std::string error;
    if (!ReadMainDisplay(image, &error) || !WritePngRGBA8(path, image, &error))
    {
        fprintf(stderr, "grum: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void WritePendingScriptScreenshot()
{
    ScriptPlatformServices& services = GetScriptPlatformServices();
    if (services.pendingScreenshotPath.empty())
        return;
    // Taken once whatever the outcome, so a path that cannot be written is not retried every frame.
    std::string path = std::move(services.pendingScreenshotPath);
    services.pendingScreenshotPath.clear();
    services.pendingScreenshotSuperSize = 0;
    WriteMainDisplayPNG(path);
}
