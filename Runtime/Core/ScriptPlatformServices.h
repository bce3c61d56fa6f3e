#pragma once

#include <cstdint>
#include <string>

struct NetReachabilityFlags;

// What the script API's services read from the player and the device, in one place: the shell and the player
// fill it at start-up (and keep the screen current); tests fill it directly. Main thread only.

// The graphics capabilities recorded by the graphics device at start-up.
struct ScriptGraphicsCaps
{
    int32_t memoryMegabytes = 0;
    std::string deviceName;
    std::string deviceVendor;
    int32_t deviceID = 0;
    std::string deviceVersion;
    int32_t shaderLevel = 0;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool has3DTextures = false;
    bool hasComputeShaders = false;
    bool hasSparseTextures = false;
    int32_t stencil = 0;
    // 0 none, 1 restricted, 2 full: the NPOT support of render textures.
    int32_t npotRenderTextures = 0;
    int32_t npotSupport = 0;
    int32_t maxTextureSize = 0;
    // Indexed by render-texture format 0 to 20.
    bool renderTextureFormats[21] = {};
    // The engine's render-texture switch.
    bool renderTexturesEnabled = true;
};

// The screen for code that cannot reach the screen manager (which answers the script calls): its size, which the
// player's screen manager keeps current, the density the shell reports, and where a re-request of the current
// resolution goes.
struct ScriptScreen
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 60;
    float dpi = 0.0f;
    bool fullScreen = true;
    // May be null.
    void (*requestResolution)(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) = nullptr;
};

// Per display handle (0 is the main display): the rendering surface's size, its buffers and a resolution
// request. Unset functions answer the main screen's size, no buffers, and ignore the request; getSize gets
// the main screen's size to start from.
struct ScriptDisplayService
{
    void (*getSize)(void* display, int32_t& width, int32_t& height) = nullptr;
    void (*getBuffers)(void* display, void*& color, void*& depth) = nullptr;
    void (*setRenderingResolution)(void* display, int32_t width, int32_t height) = nullptr;
};

// The shell's full-screen ads, by an opaque handle; with `create` unset ads are not available on the host.
struct ScriptInterstitialAdService
{
    void* (*create)(bool autoReload) = nullptr;
    void (*show)(void* ad) = nullptr;
    void (*reload)(void* ad) = nullptr;
    bool (*isLoaded)(void* ad) = nullptr;
    void (*destroy)(void* ad) = nullptr;
};

struct ScriptPlatformServices
{
    ScriptInterstitialAdService interstitialAds;
    ScriptGraphicsCaps graphics;
    ScriptScreen screen;
    ScriptDisplayService displays;
    bool isDebugBuild = false;
    // The bundle's "Data" folder and the documents folder (empty when there is none or it is unusable).
    std::string dataPath;
    std::string persistentDataPath;
    // The install's own random identifier, kept by the shell; empty when the shell gave none.
    std::string deviceUniqueIdentifier;
    std::string engineVersion = "1.0.0";
    // Where the hardware report goes (an https address; the report's path is added) and the key of its hash;
    // the report is not sent without both.
    std::string statisticsEndpoint;
    std::string statisticsHashKey;
    // Receives the target frame rate at once when scripts set it (the display link's interval); may be null.
    void (*applyTargetFrameRate)(int32_t rate) = nullptr;
    // Opens a checked http or https URL without a shell; null drops the request with a log line.
    void (*openURL)(const std::string& url) = nullptr;
    // The platform's preferred language codes, most preferred first ("pt-BR"); empty means unknown.
    std::string preferredLanguage;
    // Whether the device has a network route; null reads the system's routing table.
    bool (*hasNetworkRoute)() = nullptr;
    // The device's reachability flags, asked before hasNetworkRoute; may be null.
    NetReachabilityFlags (*readReachability)() = nullptr;
    // The connected game controllers: how many, and the description of one written into a buffer (at most
    // `size` bytes with its terminating zero). A null count means none are connected.
    int32_t (*joystickCount)() = nullptr;
    void (*joystickName)(int32_t index, char* buffer, size_t size) = nullptr;
};

ScriptPlatformServices& GetScriptPlatformServices();
// The screen and display defaults of the current device profile.
void ResetScriptPlatformServices();
