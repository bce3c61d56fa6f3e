#pragma once

#include "Classes/FrameFigureMedian.h"
#include "Platform/Host/HostApplication.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DisplayConnection;
class HostFrameClock;
class HostView;
class HostViewController;
class HostWindow;
class OrrinView;
class RenderPluginDelegate;
class ShellEngine;

// Notifications the controller posts, with the controller as sender.
constexpr const char* kOrrinDidReceiveLocalNotification = "kOrrinDidReceiveLocalNotification";
constexpr const char* kOrrinDidReceiveRemoteNotification = "kOrrinDidReceiveRemoteNotification";
constexpr const char* kOrrinDidRegisterForRemoteNotificationsWithDeviceToken =
    "kOrrinDidRegisterForRemoteNotificationsWithDeviceToken";
constexpr const char* kOrrinDidFailToRegisterForRemoteNotificationsWithError =
    "kOrrinDidFailToRegisterForRemoteNotificationsWithError";
constexpr const char* kOrrinOnOpenURL = "kOrrinOnOpenURL";

// The application delegate: starts the engine without graphics at launch, builds the window and the view
// hierarchy, starts graphics and the first level on the first activation and maps every application event
// onto engine calls; the frame driver half (display link, repaint, engine callbacks) is in
// OrrinAppControllerRendering.cpp. Main thread only.
class OrrinAppController : public HostApplicationDelegate
{
public:
    OrrinAppController(HostApplication& application, ShellEngine& engine);
    ~OrrinAppController() override;

    // Application events.
    bool DidFinishLaunching(const HostLaunchOptions& options) override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void WillTerminate() override;
    void DidReceiveMemoryWarning() override;
    bool OpenURL(const std::string& url, const std::string* sourceApplication, const std::string* annotation) override;
    void DidReceiveLocalNotification(const HostUserInfo& notification) override;
    void DidReceiveRemoteNotification(const HostUserInfo& notification) override;
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken) override;
    void DidFailToRegisterForRemoteNotifications(const std::string& error) override;
    unsigned supportedInterfaceOrientationsForWindow() const { return 30; }

    void startOrrin();
    bool paused() const;
    void setPaused(int paused);

    // Subclass hooks.
    virtual void preStartOrrin() {}
    virtual void shouldAttachRenderDelegate() {}

    // View handling.
    void createViewHierarchy();
    virtual void createViewHierarchyImpl();
    HostView* initOrrinView();
    virtual OrrinView* initOrrinViewImpl();
    HostViewController* createRootViewController();
    HostViewController* createAutorotatingOrrinViewController();
    HostViewController* createOrrinViewControllerForOrientation(int orientation);
    void transitionToViewController(HostViewController* controller);
    void showGameUI();
    void releaseViewHierarchy();
    void checkOrientationRequest();
    void orientOrrin(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(HostViewController* controller);

    // Frame driver and rendering interface. The choice is made once; returns the interface (0: none).
    int selectRenderingAPI();
    int renderingAPI() const;
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackGfxInited();
    void callbackPresent(const void* frameStats);
    // The presented frame's hooks (the present hook, a script's pending screenshot), run once it is shown: at the
    // present, or on Metal after the frame's commands are committed (pending until then).
    void frameShown();
    bool shownPending() const { return m_ShownPending; }
    // The present's steps on the displays (on the render worker when it drives Metal).
    void presentDisplays();
    void callbackFramerateChange(int rate);

    HostWindow* window() const { return _window; }
    OrrinView* orrinView() const { return _orrinView; }
    HostView* rootView() const { return _rootView; }
    HostViewController* rootViewController() const { return _rootController.get(); }
    DisplayConnection* mainDisplay() const { return _mainDisplay; }
    RenderPluginDelegate* renderDelegate() const { return _renderDelegate; }
    void setRenderDelegate(RenderPluginDelegate* delegate) { _renderDelegate = delegate; }
    HostFrameClock* displayLink() const { return _displayLink.get(); }
    // A second reference for subclasses and plug-ins; the controller itself never sets it.
    HostFrameClock* orrinDisplayLink() const { return _orrinDisplayLink; }
    void setOrrinDisplayLink(HostFrameClock* link) { _orrinDisplayLink = link; }
    HostApplication& application() const { return m_Application; }
    ShellEngine& engine() const { return m_Engine; }

    // The command line's highest OpenGL ES version (2 or 3) on top of the engine's own ceiling.
    void setGLESCeiling(int version) { m_GLESCeiling = version; }
    // The command line's null graphics device (--null-gfx) in place of the OpenGL ES one.
    void setNullGraphics(bool nullGraphics) { m_NullGraphics = nullGraphics; }
    // A render worker drives the graphics device (--gfx-thread).
    void setGfxThread(bool gfxThread) { m_GfxThread = gfxThread; }
    // Status for the process: 1 after a failed start-up, 0 otherwise.
    int exitStatus() const { return m_ExitStatus; }
    bool startupFailed() const { return m_StartupFailed; }
    // Frames in which the player loop ran (not the pause frames).
    uint64_t frameCount() const { return m_FrameCount; }
    // Called after each frame that was presented, and after each frame block.
    void setPresentHook(std::function<void()> hook) { m_PresentHook = std::move(hook); }
    void setFrameHook(std::function<void()> hook) { m_FrameHook = std::move(hook); }
    // Called after each frame the player loop ran to its end (not after one that served a quit), with the
    // frame's number counted from 1.
    void setPlayedFrameHook(std::function<void(uint64_t frame)> hook) { m_PlayedFrameHook = std::move(hook); }
    // Called after each frame the player loop ran to its end, once its picture is shown, with its number.
    void setShownFrameHook(std::function<void(uint64_t frame)> hook) { m_ShownFrameHook = std::move(hook); }
    void playedFrameShown()
    {
        if (m_ShownFrameHook)
            m_ShownFrameHook(m_FrameCount);
    }
    // Called when the application terminates, before the engine cleans up (a served quit has cleaned up already).
    void setTerminateHook(std::function<void()> hook) { m_TerminateHook = std::move(hook); }

    // The run ends (through termination) after that many player-loop frames; negative: no limit.
    void setFrameLimit(long frames) { m_FrameLimit = frames; }
    bool frameLimitReached() const { return m_FrameLimit >= 0 && m_FrameCount >= (uint64_t)m_FrameLimit; }

    // Called by the frame path when the player loop has served a script's quit.
    void quitFromFrame();
    void countFrame() { ++m_FrameCount; }
    // The main thread's time of each played frame, from its input to the end of its rendering (with a render
    // worker the drawing goes on meanwhile), and the part of it spent waiting for the worker; their medians, in
    // seconds, 0 before the first.
    void recordFrameTime(double seconds, double waited)
    {
        m_FrameTimes.Add(seconds);
        m_FrameWaits.Add(waited);
    }
    double medianFrameTime() const;
    double medianFrameWait() const;
    void framePlayed()
    {
        if (m_PlayedFrameHook)
            m_PlayedFrameHook(m_FrameCount);
    }

private:
    void failStartup();

    OrrinView* _orrinView = nullptr; // owned by the main display connection
    std::unique_ptr<HostFrameClock> _displayLink;
    HostWindow* _window = nullptr; // owned by the main display connection
    HostView* _rootView = nullptr;
    std::unique_ptr<HostViewController> _rootController;
    DisplayConnection* _mainDisplay = nullptr;
    RenderPluginDelegate* _renderDelegate = nullptr;
    HostFrameClock* _orrinDisplayLink = nullptr; // not owned

    HostApplication& m_Application;
    ShellEngine& m_Engine;
    int m_GLESCeiling = 3;
    bool m_NullGraphics = false;
    bool m_GfxThread = false;
    int m_ExitStatus = 0;
    bool m_StartupFailed = false;
    bool m_EngineCleanedUp = false;
    bool m_StartScheduled = false;
    bool m_AutorotationActive = false;
    uint64_t m_FrameCount = 0;
    FrameFigureMedian m_FrameTimes;
    FrameFigureMedian m_FrameWaits;
    long m_FrameLimit = -1;
    std::function<void()> m_PresentHook;
    bool m_ShownPending = false;
    std::function<void()> m_FrameHook;
    std::function<void(uint64_t)> m_PlayedFrameHook;
    std::function<void()> m_TerminateHook;
    std::function<void(uint64_t)> m_ShownFrameHook;
};

// The running controller; null when there is none.
OrrinAppController* GetAppController();

HostViewController* GetRootViewController();
OrrinView* GetOrrinView();
int OrrinCurrentOrientation();
void PostAppControllerNotification(const char* name);

// One engine frame: input, the display's frame preparation, the player loop (with the quit check unless
// `paused`), the display's teardown.
void OrrinRepaint(bool paused);
// The frame's input as the engine's frame-input entry runs it (not while the engine is paused): the motion
// sensors read once, the touch snapshot and the mouse made from it, the game controllers polled.
void OrrinFrameInputStep();
// The engine's callbacks.
void OrrinCallbackGfxInited();
void OrrinCallbackPresent(const void* frameStats);
void OrrinCallbackFramerateChange(int rate);
// For the graphics device's creation: asks the engine for the rendering resolution of the player settings,
// readies the main display's surface and starts the engine's device on it (the main context made current, or
// the Metal device handed over); false when there is no device to start on.
bool InitMainDisplayRendering(int* outWidth, int* outHeight);
// The Metal device begins a new frame: every display takes its drawable.
void OrrinMetalFrameStart();
