/*
 * Builds the set of functions and values the shell offers the engine, and links the shell's
 * picture reading to screenshots and gameplay capture. InstallScriptPlatformServices checks the
 * folders first, since the script file limits and the social service depend on the result, then
 * fills one record and hands it to the engine in a single call. The small functions at the top
 * adapt the shell's types to the plain pointers in that record. PNG writing and gameplay capture
 * both get the main display's picture through ReadMainDisplay.
 */
#include "Classes/ShellScriptServices.h"

#include "Classes/DeviceSettings.h"
#include "Classes/GameControllers.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/OrrinAds.h"
#include "Classes/OrrinAppController.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Game/Shared/BuildConfig.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostLocalNotification.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostUserFolders.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/Net/NetReachability.h"
#include "Platform/Services/GameplayCapture.h"
#include "Platform/Services/LocalSocialHost.h"
#include "Platform/ScriptRuntime/Corlib/File.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace
{
// A path that is missing, cannot be read or names a plain file gives false. Because stat follows
// symbolic links, a link to a folder counts as a folder.
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void OpenURL(const std::string& url)
{
    // Before the application controller exists the request is dropped, and the caller is not told.
    if (OrrinAppController* controller = GetAppController())
        controller->application().OpenExternalURL(url);
}

// The last two arguments are unnamed because the shell does not use them; they are there to match
// the engine's function type.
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
    // A screen without a display connection answers what the engine had (the main screen's size).
    OrrinDisplaySystemResolution(DisplayScreen(display), &width, &height);
}

void DisplayBuffers(void* display, void*& color, void*& depth)
{
    // The shell fills typed surface pointers, and a void*& cannot be bound to those, so locals are
    // needed in between. They start as null, which is what the engine gets if nothing is written
    // to them.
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

bool ReadMainDisplay(ImageRGBA8& image, std::string* error)
{
    // The manager, its main display and the surface may each be missing, and one message covers
    // the three cases. `error` may be null, as it is when gameplay capture reads a frame, so it is
    // tested before it is written.
    DisplayManager* manager = DisplayManager::Instance();
    DisplayConnection* main = manager ? manager->mainDisplay() : nullptr;
    if (!main || !main->surface())
    {
        if (error)
            *error = "the main display has no rendering surface";
        return false;
    }
    return main->surface()->ReadShownPicture(image, error);
}
// The profile's device keeps its social service's records with the save data; without a save folder it has
// nowhere to keep them, so it has none.
SocialHost* DeviceSocialService(const std::string& saves)
{
    // One service lives here and callers borrow it through a raw pointer. Asking twice with the
    // same folder returns the same object; asking with another destroys the old one, so earlier
    // pointers must not be used after that. A null answer leaves the existing service in place.
    static std::unique_ptr<LocalSocialHost> s_Service;
    static std::string s_Folder;
    const HostDeviceProfile& profile = HostCurrentDeviceProfile();
    if (!profile.socialService || saves.empty())
        return nullptr;
    // A launch with another save folder (a test's next start) reads that folder's records.
    if (!s_Service || s_Folder != saves)
    {
        // Records are dated by the application's clock, which a headless run keeps itself.
        s_Service = std::make_unique<LocalSocialHost>(saves, profile.name, "G:" + profile.vendorIdentifier, [] {
            // The application is looked up at each call because the service can outlive it. The
            // constant moves the date from the reference date to Unix time; with no application
            // the answer is 0.
            const HostApplication* application = HostApplication::GetShared();
            return application ? application->GetCurrentDate() + kReferenceDateUnixSeconds : 0.0;
        });
        s_Folder = saves;
    }
    return s_Service.get();
}
} // namespace

void InstallScriptPlatformServices(ShellEngine& engine)
{
    ShellEngineServices services;
    const std::string& data = HostBundle::Main().GetDataPath();
    // A data path that is not a folder is offered as empty, so the engine never gets a path that
    // failed the check.
    services.dataPath = IsFolder(data) ? data : std::string();
    const std::string& saves = GetShellUserFolders().data;
    std::string error;
    // The save path is offered only once its folders exist. If making them fails, the reason goes
    // to stderr and the path stays empty, which also leaves the device without a social service
    // further down.
    if (!saves.empty() && HostMakeFolders(saves, &error))
        services.persistentDataPath = saves;
    else if (!saves.empty())
        fprintf(stderr, "grum: no folder for save data: %s\n", error.c_str());
    // Script file calls reach these two folders only.
    ScriptRuntime::SetFileAccessFolders(services.dataPath, services.persistentDataPath);
    // The identifier can be null, and assigning null to a string is undefined. In that case the
    // field keeps its initial value.
    if (const char* id = DeviceUniqueIdentifier())
        services.deviceUniqueIdentifier = id;
    services.statisticsEndpoint = Game::BuildConfig::GetValue("HWStatsEndpoint");
    services.statisticsHashKey = Game::BuildConfig::GetValue("HWStatsHashKey");
    services.openURL = &OpenURL;
    // A headless run is told by its device profile, so that what the game decides on it replays anywhere.
    if (!GetShellGLWindow())
        services.readReachability = []
        {
            // The profile is read at each call, not once at install, so a changed profile shows in
            // the next answer. With a window this function is not set, and the field stays as the
            // record was created.
            const HostDeviceProfile& profile = HostCurrentDeviceProfile();
            NetReachabilityFlags flags;
            flags.readable = true;
            flags.reachable = profile.networkReachable;
            flags.cellular = profile.networkCellular;
            flags.connectionRequired = profile.networkOnDemand;
            return flags;
        };
    services.applyTargetFrameRate = &OrrinCallbackFramerateChange;
    services.requestResolution = &RequestResolution;
    services.displaySize = &DisplaySize;
    services.displayBuffers = &DisplayBuffers;
    services.displaySetRenderingResolution = &DisplayRenderingResolution;
    // Unknown or negative densities become 0, which ShellInstallServices takes as "keep the
    // default". So -1 is offered as 0 and 326 as 326.
    services.screenDpi = ScreenDPI() > 0 ? ScreenDPI() : 0;
    services.interstitialCreate = [](bool autoReload) -> void* { return InterstitialAdCreate(autoReload); };
    services.interstitialShow = [](void* ad) { InterstitialAdShow(static_cast<OrrinInterstitialAd*>(ad)); };
    services.interstitialReload = [](void* ad) { InterstitialAdReload(static_cast<OrrinInterstitialAd*>(ad)); };
    services.interstitialIsLoaded = [](void* ad) {
        return InterstitialAdIsLoaded(static_cast<OrrinInterstitialAd*>(ad));
    };
    services.interstitialDestroy = [](void* ad) { InterstitialAdDestroy(static_cast<OrrinInterstitialAd*>(ad)); };
    // Uses the checked path and not `saves`, so it must come after the folders have been made.
    services.socialHost = DeviceSocialService(services.persistentDataPath);
    services.joystickCount = [] { return int32_t(GameControllerCount()); };
    services.joystickName = [](int32_t index, char* buffer, size_t size) { GameControllerName(index, buffer, size); };
#ifdef NDEBUG
    services.isDebugBuild = false;
#else
    services.isDebugBuild = true;
#endif
    if (const HostScreen* main = HostScreenList::Shared().GetMain())
    {
        services.screenHeight = main->bounds.size.height;
        services.screenScale = main->scale;
    }
    // The record is a local, so the engine has to take what it needs during this call. Anything
    // set on the record after this line would have no effect.
    engine.ShellInstallServices(services);
}

bool WriteMainDisplayPNG(const std::string& path)
{
    ImageRGBA8 image;
    std::string error;
    ShellEngine* engine = ShellEngine::Get();
    bool written = false;
    if (!engine)
        error = "no engine";
    else
        written = ReadMainDisplay(image, &error) && engine->ShellWritePng(path, image, &error);
    if (!written)
    {
        fprintf(stderr, "grum: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void CapturePendingScriptScreenshot(ShellEngine& engine)
{
    if (engine.ShellIsScreenshotRequested())
        engine.ShellCaptureScreenshotIfRequested();
}

// Call it again after the save folder or the window changes: the folder and the network check are
// chosen here and are not looked up later.
void InstallGameplayCapture(bool draws)
{
    GameplayCapture& capture = GameplayCapture::Shared();
    const std::string& saves = GetShellUserFolders().data;
    // An empty save folder must stay empty. Appending to it regardless would give "/Recordings" at
    // the root of the file system.
    capture.SetRecordingFolder(saves.empty() ? std::string() : saves + "/Recordings");
    capture.SetFramesReadable(draws);
    if (GetShellGLWindow())
        capture.SetNetworkCheck([] { return NetHasDefaultRoute(); });
    else
        capture.SetNetworkCheck([] { return HostCurrentDeviceProfile().networkReachable; });
}

bool GameplayCaptureRecordsNextFrame()
{
    return GameplayCapture::Shared().RecordsNextFrame();
}

size_t GameplayCaptureRecordedFrames()
{
    return GameplayCapture::Shared().GetRecording().FrameCount();
}

void GameplayCaptureFrameShown(double seconds)
{
    // The picture is read inside the callback, so the cost of reading falls only on frames for
    // which the capture asks for it. A failed read is reported by the false result alone, as no
    // error text is requested.
    GameplayCapture::Shared().FrameShown(seconds, [](ImageRGBA8& picture) { return ReadMainDisplay(picture, nullptr); });
}
