/*
 * Connects what the shell offers to the engine records that scripts read. ShellInstallServices
 * resets the service record, copies the offered functions and values into it, and then hooks up
 * input, keyboard, downloads and camera capture; ShellResetServices takes the hooks away again.
 * Graphics caps go into the same record afterwards, from the OpenGL ES context or from the
 * device's own caps, and a later install or reset clears them with the rest. Input, sensor and
 * notification calls are thin forwards to engine functions and touch no member of the class.
 */
#include "Classes/ShellPlayerEngine.h"

#include "Classes/Orrin/CameraCapture.h"
#include "Classes/Orrin/WWWConnection.h"
#include "Classes/ShellServiceHooks.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostLocalNotification.h"
#include "Platform/Host/HostPayload.h"
#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Social/GameCenterPlatform.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Misc/Notifications.h"
#include "Runtime/Misc/QueuedApplicationEvents.h"
#include "Runtime/Player/ShellEntry.h"
#include "Runtime/ScriptBindings/MouseEmulation.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Web/WWWConnectionEntries.h"
#include "Runtime/Web/iPhoneWWW.h"

#include <GLES3/gl3.h>
#include <iterator>

// The script services' side of the adapter: what the shell offers goes into the engine's service record and
// input snapshot, which the script API reads.

namespace
{
// glGetString returns null when the name is refused or no context is current, and building a
// std::string from null is undefined. The test turns that case into an empty string. The copy also
// frees callers from the lifetime of the GL text.
std::string GLString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// Touches are located in the pixels the player's screen has when they come.
void ScreenManagerPixels(int& width, int& height)
{
    // Asked anew at each call, so a changed resolution counts for the next touch. Before the
    // screen manager exists the size is 0 by 0, and code that divides by it must expect that.
    const ScreenManager* screen = GetScreenManagerPtr();
    width = screen ? screen->GetWidth() : 0;
    height = screen ? screen->GetHeight() : 0;
}

// The engine's keyboards drive the shell's one keyboard view.
const OnScreenKeyboardView kShellKeyboardView = {&KeyboardShow,     &KeyboardHide,   &KeyboardSetText,
                                                 &KeyboardGetText,  &KeyboardIsActive, &KeyboardIsDone,
                                                 &KeyboardWasCanceled, &KeyboardSetInputHidden};

// The engine's table carries connections as void*, and static_cast checks nothing. Pass only
// pointers that startGet or startPost returned; another type would compile and then misbehave.
OrrinWWWConnectionDelegate* AsDelegate(void* connection)
{
    return static_cast<OrrinWWWConnectionDelegate*>(connection);
}

// The engine's downloads run on the shell's connection delegate, which reports back to them.
const WWWConnectionEntries kShellConnections = [] {
    // The lambda is called on the spot, so the table is filled once during static initialisation
    // and is const from then on. It has static storage, so the address given to
    // SetWWWConnectionEntries stays good for the whole run.
    WWWConnectionEntries entries;
    entries.startGet = [](void* request, const WWWHeaderDictionary* headers, const char* url) -> void* {
        return WWWConnectionStartGet(request, headers, url);
    };
    entries.startPost = [](void* request, const WWWHeaderDictionary* headers, const char* url, const void* body,
                           int32_t length) -> void* { return WWWConnectionStartPost(request, headers, url, body, length); };
    entries.destroy = [](void* connection) { WWWConnectionDestroy(AsDelegate(connection)); };
    entries.getData = [](void* connection) { return WWWConnectionGetData(AsDelegate(connection)); };
    entries.getDataLength = [](void* connection) { return WWWConnectionGetDataLength(AsDelegate(connection)); };
    entries.getURL = [](void* connection) { return WWWConnectionGetURL(AsDelegate(connection)); };
    entries.abort = [](void* connection) { WWWConnectionAbort(AsDelegate(connection)); };
    // A positive wait goes to the session's PollWait, and zero or less polls the connections
    // without passing a wait. For example, 0.05 calls PollWait(0.05), while 0 calls
    // WWWConnectionPollAll.
    entries.poll = [](double waitSeconds) {
        if (waitSeconds > 0)
            OrrinWWWConnectionDelegate::GetSession().PollWait(waitSeconds);
        else
            WWWConnectionPollAll();
    };
    return entries;
}();

// The callbacks are set before the entries. Once the engine can start a connection through the
// table, the reports of that connection already have somewhere to go.
void InstallShellConnections()
{
    WWWConnectionCallbacks callbacks;
    callbacks.OnWWWStatusError = &iPhoneWWW::OnHTTPError;
    callbacks.OnWWWResponse = &iPhoneWWW::OnResponse;
    callbacks.OnWWWData = &iPhoneWWW::OnData;
    callbacks.OnWWWFailed = &iPhoneWWW::OnFail;
    callbacks.OnWWWFinished = &iPhoneWWW::OnFinish;
    callbacks.OnWWWBodySent = &iPhoneWWW::OnBodySent;
    WWWConnectionSetCallbacks(callbacks);
    SetWWWConnectionEntries(&kShellConnections);
}
} // namespace

void ShellPlayerEngine::ShellSetConsolePrintHook(ShellConsolePrintHook hook)
{
    SetLogPrintHook(hook);
}

void ShellPlayerEngine::ShellSetJobWorkerCount(int count)
{
    SetJobWorkerCount(count);
}

void ShellPlayerEngine::ShellSetGraphicsDevice(const ShellGraphicsDevice& device)
{
    // The braces fill the engine's choice by position: api, null device, threaded. The last two
    // are both flags, so a change in the field order would swap them without an error.
    SetGfxDeviceChoice({device.api, device.nullDevice, device.threaded});
}

void ShellPlayerEngine::ShellInstallServices(const ShellEngineServices& offered)
{
    // The reset comes before the copying because some fields are filled only under a condition,
    // such as the dpi below. Without it they would keep a value from an earlier install.
    ResetScriptPlatformServices();
    ScriptPlatformServices& services = GetScriptPlatformServices();
    services.dataPath = offered.dataPath;
    services.persistentDataPath = offered.persistentDataPath;
    services.deviceUniqueIdentifier = offered.deviceUniqueIdentifier;
    services.statisticsEndpoint = offered.statisticsEndpoint;
    services.statisticsHashKey = offered.statisticsHashKey;
    services.openURL = offered.openURL;
    services.hasNetworkRoute = offered.hasNetworkRoute;
    services.readReachability = offered.readReachability;
    services.joystickCount = offered.joystickCount;
    services.joystickName = offered.joystickName;
    services.applyTargetFrameRate = offered.applyTargetFrameRate;
    services.screen.requestResolution = offered.requestResolution;
    services.displays.getSize = offered.displaySize;
    services.displays.getBuffers = offered.displayBuffers;
    services.displays.setRenderingResolution = offered.displaySetRenderingResolution;
    // Zero means the shell does not know the density. An offered 326 is stored, while 0 leaves the
    // value the reset gave.
    if (offered.screenDpi > 0)
        services.screen.dpi = offered.screenDpi;
    services.isDebugBuild = offered.isDebugBuild;
    // Filled by position: create, show, reload, isLoaded, destroy. Show, reload and destroy take
    // the same kind of argument, so a changed order could go unnoticed by the compiler.
    services.interstitialAds = {offered.interstitialCreate, offered.interstitialShow, offered.interstitialReload,
                                offered.interstitialIsLoaded, offered.interstitialDestroy};
    // The host may be null, when the device profile has no social service or there is no save
    // folder. The pointer is then passed on as null, which also replaces a host from an earlier
    // install.
    GameCenterPlatform::Get().SetHost(offered.socialHost);

    // Input left from an earlier run is dropped before the new one begins, and the snapshot is
    // then given the function it asks for the screen size.
    GetScriptInputSnapshot().Reset();
    GetScriptInputSnapshot().UseScreenSize(&ScreenManagerPixels);
    ResetMouseEmulation();
    SetOnScreenKeyboardView(&kShellKeyboardView);
    InstallShellConnections();
    InstallCameraCaptureForEngine();
}

// Clears the record first and then detaches the hooks one by one. The download entries go before
// the callbacks, the reverse of the install, so no new connection can start through the table
// while its callbacks are being emptied.
void ShellPlayerEngine::ShellResetServices()
{
    ResetScriptPlatformServices();
    GameCenterPlatform::Get().SetHost(nullptr);
    GetScriptInputSnapshot().Reset();
    ResetMouseEmulation();
    SetOnScreenKeyboardView(nullptr);
    SetWWWConnectionEntries(nullptr);
    WWWConnectionSetCallbacks(WWWConnectionCallbacks());
    UninstallCameraCaptureForEngine();
}

void ShellPlayerEngine::ShellRecordDeviceGraphicsCaps(bool stencil)
{
    ScriptGraphicsCaps& caps = GetScriptPlatformServices().graphics;
    // Metal has no context to ask: its device filled the engine's caps when it was made. Without them every
    // script saw no render textures, and each image effect switched itself off. The values the OpenGL ES path
    // leaves unset stay so, so the game picks the same settings on either device.
    const GraphicsCaps& device = GetGraphicsCaps();
    // These are copies taken at this moment; a later change in the device's caps does not reach
    // scripts until the caps are recorded again.
    caps.deviceName = device.rendererString;
    caps.deviceVendor = device.vendorString;
    caps.deviceVersion = device.versionString;
    caps.shaderLevel = device.shaderLevel;
    caps.maxTextureSize = device.maxTextureSize;
    caps.hasRenderToTexture = device.hasRenderToTexture;
    caps.hasRenderToCubemap = device.hasRenderToCubemap;
    caps.has3DTextures = device.has3DTextures;
    caps.hasComputeShaders = device.hasComputeShaders;
    caps.hasSparseTextures = false;
    caps.npotRenderTextures = device.npotRenderTextures;
    caps.npotSupport = device.npotSupport;
    // Both sides must agree: the shell must have asked for a stencil buffer and the device must
    // support one. A request on a device without stencil therefore records 0. The && binds before
    // the ?:, so no brackets are needed.
    caps.stencil = stencil && device.hasStencil ? 1 : 0;
    // The loop stops at the shorter of the two tables, so neither is read or written past its end.
    // Script formats beyond kRTFormatCount keep the value they had.
    for (int f = 0; f < int(std::size(caps.renderTextureFormats)) && f < kRTFormatCount; ++f)
        caps.renderTextureFormats[f] = device.supportsRenderTextureFormat[f];
}

void ShellPlayerEngine::ShellRecordGraphicsCaps(int renderingAPI, bool stencil)
{
    ScriptGraphicsCaps& caps = GetScriptPlatformServices().graphics;
    GLContext* context = GLContext::GetCurrent();
    if (!context)
        return;
    // Later choices hang on this flag. With renderingAPI 2 the shader level is 30 and 3D textures
    // are off; with 3 the level is 35 and they are on.
    bool es3 = renderingAPI >= 3;
    caps.deviceName = GLString(GL_RENDERER);
    caps.deviceVendor = GLString(GL_VENDOR);
    caps.deviceVersion = GLString(GL_VERSION);
    caps.shaderLevel = es3 ? 35 : 30;
    // A failed glGetIntegerv leaves its argument untouched, so the zero start value makes the
    // recorded size 0 instead of an undefined number.
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    caps.maxTextureSize = maxTexture;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    caps.has3DTextures = es3;
    caps.hasComputeShaders = false;
    caps.hasSparseTextures = false;
    // The || binds before the ?:, so this reads as "ES 3 or the extension gives 2, otherwise 1".
    // An ES 2 context without the extension records 1 for both npot fields.
    caps.npotRenderTextures = es3 || context->HasExtension("GL_OES_texture_npot") ? 2 : 1;
    caps.npotSupport = caps.npotRenderTextures;
    caps.stencil = stencil ? 1 : 0;

    // Half float colour is taken from its extension on either API, but full float needs ES 3 as
    // well. An ES 2 context with only the half float extension gets formats 2 and 9, but not 11,
    // and gets 13 and 15 only if it also has GL_EXT_texture_rg.
    bool halfColor = context->HasExtension("GL_EXT_color_buffer_half_float");
    bool floatColor = es3 && context->HasExtension("GL_EXT_color_buffer_float");
    bool rg = es3 || context->HasExtension("GL_EXT_texture_rg");
    bool* formats = caps.renderTextureFormats;
    // These six are set without asking the context. Indices 8, 10, 17, 18 and 19 are not written
    // in this function and keep what the record held, so the result rests on the earlier reset.
    // The highest index used is 20, so the table needs at least 21 entries.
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

bool ShellPlayerEngine::ShellIsScreenshotRequested()
{
    return IsScreenshotRequested();
}

void ShellPlayerEngine::ShellCaptureScreenshotIfRequested()
{
    CaptureScreenshotIfRequested();
}

bool ShellPlayerEngine::ShellWritePng(const std::string& path, const ImageRGBA8& image, std::string* error)
{
    return WritePngRGBA8(path, image, error);
}

bool ShellPlayerEngine::ShellReadPng(const std::string& path, ImageRGBA8& image, std::string* error)
{
    return ReadPngRGBA8(path, image, error);
}

void ShellPlayerEngine::ShellHandleInputEvent(const HostInputEvent& event)
{
    GetScriptInputSnapshot().HandleEvent(event);
}

void ShellPlayerEngine::ShellHandleTouches(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all)
{
    // The main view is looked up for each report, before the touches are handled, so a view
    // replaced since the last report is already known to the touch table.
    GetScriptInputSnapshot().GetTouchTable().SetMainView(ShellServicesMainView());
    GetScriptInputSnapshot().HandleTouches(changed, all);
}

void ShellPlayerEngine::ShellSetAcceleration(float x, float y, float z, double timestamp)
{
    HandleAccelerationSample(x, y, z, timestamp);
}

void ShellPlayerEngine::ShellSetGyroRotationRate(float x, float y, float z)
{
    SetGyroRotationRate(x, y, z);
}

// Goes to a different setter from the gyro's own rate above. The two rates are kept apart, so
// feeding one does not update the other.
void ShellPlayerEngine::ShellSetDeviceMotionRotationRate(float x, float y, float z)
{
    SetUnbiasedRotationRate(x, y, z);
}

void ShellPlayerEngine::ShellSetUserAcceleration(float x, float y, float z)
{
    SetUserAcceleration(x, y, z);
}

void ShellPlayerEngine::ShellSetGravity(float x, float y, float z)
{
    SetGravity(x, y, z);
}

void ShellPlayerEngine::ShellSetAttitude(float x, float y, float z, float w)
{
    SetAttitude(x, y, z, w);
}

void ShellPlayerEngine::ShellSetViewTouchProcessing(const HostView* view, int mode)
{
    // The mode is stored under the view's address, and ShellForgetView must be given the same
    // pointer to clear it.
    GetScriptInputSnapshot().GetTouchTable().SetViewTouchMode(view, mode);
}

void ShellPlayerEngine::ShellForgetView(const HostView* view)
{
    GetScriptInputSnapshot().GetTouchTable().ClearViewTouchMode(view);
}

void ShellPlayerEngine::ShellInputBeginFrame(double time)
{
    ScriptInputBeginFrame(time);
}

// The leading :: is needed: without it the name would find this method first, and the call would
// recurse without end.
void ShellPlayerEngine::ShellSetJoystickPosition(int joystick, int axis, float value)
{
    ::ShellSetJoystickPosition(joystick, axis, value);
}

int ShellPlayerEngine::ShellKeyNameToCode(const char* name)
{
    // Qualified for the same reason as the joystick call: the unqualified name is this method
    // itself.
    return ::ShellKeyNameToCode(name);
}

void ShellPlayerEngine::ShellUpdateDisplayList()
{
    QueueDisplaysUpdatedEvent();
}

void ShellPlayerEngine::ShellQueueAdEvent(int event)
{
    switch (event)
    {
    case kQueuedBannerClicked: QueueBannerClickedEvent(); break;
    case kQueuedBannerLoaded: QueueBannerLoadedEvent(); break;
    case kQueuedInterstitialLoaded: QueueInterstitialLoadedEvent(); break;
    // An event without a case of its own queues nothing. A new ad event needs its own line above
    // before scripts can hear of it.
    default: break;
    }
}

void ShellPlayerEngine::ShellDidReceiveLocalNotification(const HostUserInfo& notification)
{
    OnLocalNotificationReceived(HostLocalNotification::FromUserInfo(notification));
}

// The host's user information holds texts only, so a payload arriving this way has no "aps" dictionary.
void ShellPlayerEngine::ShellDidReceiveRemoteNotification(const HostUserInfo& notification)
{
    OnRemoteNotificationReceived(HostPayload::FromUserInfo(notification));
}

void ShellPlayerEngine::ShellDidRegisterForRemoteNotifications(const std::vector<uint8_t>& token)
{
    // Passes the address of the caller's vector, so the pointer is never null on this path, even
    // for an empty token.
    SetDeviceToken(&token);
}

void ShellPlayerEngine::ShellDidFailToRegisterForRemoteNotifications(const std::string& error)
{
    SetRemoteRegistrationError(error);
}
