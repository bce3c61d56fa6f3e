/*
 * Drives the application from launch to termination and connects the engine to the host platform.
 * The constructor fills a table of hooks through which the other shell code reaches the engine.
 * Start-up then has two stages: DidFinishLaunching() starts the engine without graphics and builds
 * the display and views, and the first activation schedules startOrrin(), which adds graphics,
 * loads the first level and starts the display link. Later host events become pause, focus,
 * notification and cleanup calls on the engine. Failures in either stage go through failStartup(),
 * whose flag keeps later callbacks from starting or cleaning up the engine.
 */
#include "Classes/OrrinAppController.h"

#include "Classes/DeviceSettings.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/OrrinSensors.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/ShellScriptServices.h"
#include "Classes/ShellServiceHooks.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrrinView.h"
#include "Classes/UI/OrrinViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostSensors.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Services/OrrinAdsClient.h"

#include <cassert>
#include <cstdio>

namespace
{
// Set by the constructor and cleared by the destructor. The accessors below return null when there
// is no controller, so their callers have to check.
OrrinAppController* g_Controller = nullptr;

void Say(const char* line)
{
    printf("%s\n", line);
    // Flushed on each line so that the log is complete up to the last event even when stdout is
    // buffered.
    fflush(stdout);
}
} // namespace

OrrinAppController* GetAppController()
{
    return g_Controller;
}

HostViewController* GetRootViewController()
{
    return g_Controller ? g_Controller->rootViewController() : nullptr;
}

OrrinView* GetOrrinView()
{
    return g_Controller ? g_Controller->orrinView() : nullptr;
}

int OrrinCurrentOrientation()
{
    OrrinView* view = GetOrrinView();
    // Portrait is the answer as long as there is no view to ask.
    return view ? view->contentOrientation() : portrait;
}

void PostAppControllerNotification(const char* name)
{
    HostNotificationCenter::Default().Post(name, GetRootViewController());
}

OrrinAppController::OrrinAppController(HostApplication& application, ShellEngine& engine)
    : m_Application(application), m_Engine(engine)
{
    g_Controller = this;
    m_Application.SetSensors(&HostSensors::Shared());
    // A reference to the shared table, so the assignments below take effect at once. Most of the
    // lambdas capture this, which is why the destructor has to empty the table.
    ShellServiceHooks& hooks = GetShellServiceHooks();
    hooks.setPaused = [this](bool p) { m_Engine.ShellSetPaused(p); };
    // Goes through the shell service function rather than straight to the engine, so this lambda
    // needs no pointer to the controller.
    OrrinAdsClient::Shared().enginePause = [](bool p) { ShellServicesSetPaused(p); };
    hooks.setKeyState = [this](int code, bool down) { m_Engine.ShellSetKeyState(code, down); };
    hooks.setAcceleration = [this](float x, float y, float z, double timestamp) {
        m_Engine.ShellSetAcceleration(x, y, z, timestamp);
    };
    hooks.setGyroRotationRate = [this](float x, float y, float z) { m_Engine.ShellSetGyroRotationRate(x, y, z); };
    hooks.setDeviceMotionRotationRate = [this](float x, float y, float z) {
        m_Engine.ShellSetDeviceMotionRotationRate(x, y, z);
    };
    hooks.setUserAcceleration = [this](float x, float y, float z) { m_Engine.ShellSetUserAcceleration(x, y, z); };
    hooks.setGravity = [this](float x, float y, float z) { m_Engine.ShellSetGravity(x, y, z); };
    hooks.setAttitude = [this](float x, float y, float z, float w) { m_Engine.ShellSetAttitude(x, y, z, w); };
    hooks.setJoystickPosition = [this](int joystick, int axis, float value) {
        m_Engine.ShellSetJoystickPosition(joystick, axis, value);
    };
    hooks.keyNameToCode = [this](const char* name) { return m_Engine.ShellKeyNameToCode(name); };
    hooks.setViewTouchProcessing = [this](HostView* view, int mode) { m_Engine.ShellSetViewTouchProcessing(view, mode); };
    hooks.forgetView = [this](HostView* view) { m_Engine.ShellForgetView(view); };
    hooks.bannerActionFinished = [this] { m_Engine.ShellAdBannerActionFinished(); };
    hooks.bannerLoaded = [this] { m_Engine.ShellAdBannerLoaded(); };
    hooks.interstitialLoaded = [this] { m_Engine.ShellInterstitialLoaded(); };
    // Falls back to 160 when the screen reports no positive density, so callers can divide by the
    // result.
    hooks.screenDpi = [] { return ScreenDPI() > 0 ? ScreenDPI() : 160.0f; };
    // Reads the member at each call, so the hook follows the view when it is replaced.
    hooks.mainView = [this]() -> HostView* { return _orrinView; };
    hooks.currentOrientation = [] { return OrrinCurrentOrientation(); };
    hooks.autorotationEnabled = [this](int flag) { return m_Engine.ShellAutorotationEnabled(flag); };
    hooks.updateOrientationFromRootController = [this] { updateOrientationFromController(rootViewController()); };
}

OrrinAppController::~OrrinAppController()
{
    // Teardown starts with the sources of callbacks, the sensors, before the objects they feed are
    // released.
    MotionSensorsStop();
    releaseViewHierarchy();
    if (_displayLink)
        _displayLink->Invalidate();
    // The root controller leaves the window before the window goes with the display connection.
    _rootController.reset();
    // Swaps in an empty table, since the old lambdas point at this controller. Code that uses the
    // hooks after this has to test them first, as the ads code does.
    GetShellServiceHooks() = ShellServiceHooks();
    OrrinAdsClient::Shared().enginePause = nullptr;
    m_Engine.ShellResetServices();
    // A newer controller may have taken the slot, and it must not be cleared for that one.
    if (g_Controller == this)
        g_Controller = nullptr;
}

void OrrinAppController::failStartup()
{
    // Set before Terminate(), because WillTerminate() reads it to skip the engine cleanup and
    // DidBecomeActive() reads it to avoid scheduling a start.
    m_StartupFailed = true;
    m_ExitStatus = 1;
    m_Application.Terminate();
}

// Returns true on failure as well; a failed start shows in the exit status and the termination
// that failStartup() requests.
bool OrrinAppController::DidFinishLaunching(const HostLaunchOptions& options)
{
    Say("-> applicationDidFinishLaunching()");
    // Notifications that launched the application are handed over before the engine is
    // initialised, so the engine side has to accept them that early.
    if (options.localNotification)
        m_Engine.ShellDidReceiveLocalNotification(*options.localNotification);
    if (options.remoteNotification)
        m_Engine.ShellDidReceiveRemoteNotification(*options.remoteNotification);
    if (!m_Application.IsGeneratingDeviceOrientationNotifications())
        m_Application.BeginGeneratingDeviceOrientationNotifications();
    // Before the engine starts, so that scripts woken by the first data already read the device.
    InstallScriptPlatformServices(m_Engine);

    if (!m_Engine.ShellInitEngineNoGraphics(GetBundlePath()))
    {
        // Each failure below returns at once, because every later step builds on the one before
        // it.
        failStartup();
        return true;
    }
    if (selectRenderingAPI() == 0)
    {
        // The graphics device cannot be made without an interface; that is where the message comes from.
        fprintf(stderr, "   %s\n", "gfx device intialization failed");
        failStartup();
        return true;
    }
    // The rendering view is set up for the chosen interface before createView() makes the first
    // view, so the selection above has to come first.
    OrrinRenderingView::InitializeForAPI(OrrinSelectedRenderingAPI());
    DisplayManager::Initialize();
    _mainDisplay = DisplayManager::Instance()->mainDisplay();
    if (!_mainDisplay)
    {
        fprintf(stderr, "   %s\n", "no main screen");
        failStartup();
        return true;
    }
    _mainDisplay->createView(true, false);
    _window = _mainDisplay->window();
    // The delegate can exist already, in which case it is kept.
    if (!KeyboardDelegate::Exists())
        KeyboardDelegate::Initialize();

    createViewHierarchy();
    // Last, when the window and the view hierarchy are in place. The rest of the start waits for
    // DidBecomeActive().
    preStartOrrin();
    return true;
}

void OrrinAppController::DidBecomeActive()
{
    Say("-> applicationDidBecomeActive()");
    if (EngineReady)
    {
        // Resumes only after a real resignation, so a pause set for another reason survives an
        // activation that had none before it.
        if (DidResignActive)
            m_Engine.ShellSetPaused(false);
        m_Engine.ShellSetFocus(true);
    }
    else if (!m_StartScheduled && !m_StartupFailed)
    {
        // Activation can happen again before the engine is ready; the flag keeps startOrrin() from
        // being queued twice.
        m_StartScheduled = true;
        // A timer without delay lets this callback return to the host first, and the long start-up
        // work then runs from the run loop.
        m_Application.GetRunLoop().AddTimer(0, 0, [this] { startOrrin(); });
    }
    DidResignActive = false;
}

void OrrinAppController::WillResignActive()
{
    Say("-> applicationWillResignActive()");
    if (EngineReady)
    {
        // The reverse of DidBecomeActive(): focus goes first, then the pause, and the repaint
        // comes once the engine is already paused.
        m_Engine.ShellSetFocus(false);
        m_Engine.ShellSetPaused(true);
        OrrinRepaint(true);
    }
    // Recorded even if the engine is not ready yet; the next activation clears it.
    DidResignActive = true;
}

void OrrinAppController::DidEnterBackground()
{
    Say("-> applicationDidEnterBackground()");
}

void OrrinAppController::WillEnterForeground()
{
    Say("-> applicationWillEnterForeground()");
    // Activation may come back with the drawing surface gone, so it is checked here, but only once
    // there is an engine and a view.
    if (EngineReady && _orrinView)
        _orrinView->recreateGLESSurfaceIfNeeded();
}

void OrrinAppController::DidReceiveMemoryWarning()
{
    Say("WARNING -> applicationDidReceiveMemoryWarning()");
}

void OrrinAppController::WillTerminate()
{
    Say("-> applicationWillTerminate()");
    // The hook runs on every termination, including a failed start, and before the cleanup so that
    // it still finds the engine up.
    if (m_TerminateHook)
        m_TerminateHook();
    // A failed start-up leaves nothing to clean; a served quit has cleaned up already.
    if (!m_StartupFailed && !m_EngineCleanedUp)
    {
        // Set before the call, so a repeated or nested termination cannot clean up twice.
        m_EngineCleanedUp = true;
        m_Engine.ShellCleanup();
    }
}

bool OrrinAppController::OpenURL(const std::string& url, const std::string* sourceApplication,
                                 const std::string* annotation)
{
    HostUserInfo info;
    info.Set("url", url);
    // The optional values are left out when null, so observers have to treat a missing key as not
    // supplied.
    if (sourceApplication)
        info.Set("sourceApplication", *sourceApplication);
    if (annotation)
        info.Set("annotation", *annotation);
    // info lives on the stack; an observer that needs it later has to copy it. The result is true
    // whether or not anyone handled the URL.
    HostNotificationCenter::Default().Post(kOrrinOnOpenURL, this, &info);
    return true;
}

void OrrinAppController::DidReceiveLocalNotification(const HostUserInfo& notification)
{
    // Observers hear of it before the engine does; the other notification callbacks keep the same
    // order.
    HostNotificationCenter::Default().Post(kOrrinDidReceiveLocalNotification, this, &notification);
    m_Engine.ShellDidReceiveLocalNotification(notification);
}

void OrrinAppController::DidReceiveRemoteNotification(const HostUserInfo& notification)
{
    HostNotificationCenter::Default().Post(kOrrinDidReceiveRemoteNotification, this, &notification);
    m_Engine.ShellDidReceiveRemoteNotification(notification);
}

void OrrinAppController::DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken)
{
    // The token travels as a separate argument and the user info is null, so observers of this
    // notification must not read the user info.
    HostNotificationCenter::Default().Post(kOrrinDidRegisterForRemoteNotificationsWithDeviceToken, this, nullptr,
                                           &deviceToken);
    m_Engine.ShellDidRegisterForRemoteNotifications(deviceToken);
}

void OrrinAppController::DidFailToRegisterForRemoteNotifications(const std::string& error)
{
    HostUserInfo info;
    info.Set("error", error);
    HostNotificationCenter::Default().Post(kOrrinDidFailToRegisterForRemoteNotificationsWithError, this, &info);
    m_Engine.ShellDidFailToRegisterForRemoteNotifications(error);
}

void OrrinAppController::startOrrin()
{
    assert(!EngineReady && "[OrrinAppController startOrrin:] called after Orrin has been initialized");
    // Repeats the assertion for builds that compile it out. The termination test is needed because
    // the timer can fire after the application has been terminated.
    if (EngineReady || m_StartupFailed || m_Application.GetState() == HostApplication::kTerminated)
        return;
    if (!m_Engine.ShellInitEngineGraphics())
    {
        failStartup();
        return;
    }
    DisplayManager::Instance()->updateDisplayListInOrrin();
    updateOrientationFromController(SplashScreenController::Instance());
    // A first level that cannot be loaded is a failed start-up, not an empty game.
    if (!m_Engine.ShellLoadFirstLevel())
    {
        failStartup();
        return;
    }
    // The frame limit can be used up by loading alone. This is a normal end, so failStartup() is
    // not used and the exit status stays as it is.
    if (frameLimitReached())
    {
        m_Application.Terminate();
        return;
    }
    showGameUI();
    // The application may have been terminated while the game UI was being shown, and no display
    // link may start then.
    if (m_Application.GetState() == HostApplication::kTerminated)
        return;
    createDisplayLink();
    // The activation that scheduled this start found no ready engine and gave it no focus, so that
    // is made up for here.
    m_Engine.ShellSetFocus(true);
}

bool OrrinAppController::paused() const
{
    return m_Engine.ShellIsPaused();
}

void OrrinAppController::setPaused(int paused)
{
    // Only 1 pauses; every other value, such as 0 or 2, resumes.
    m_Engine.ShellSetPaused(paused == 1);
}

void OrrinAppController::quitFromFrame()
{
    // Tells WillTerminate() that the engine is already cleaned up, so it has to be set before
    // Terminate().
    m_EngineCleanedUp = true;
    m_ExitStatus = 0;
    m_Application.Terminate();
}
