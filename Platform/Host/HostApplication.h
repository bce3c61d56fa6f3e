#pragma once

#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostLocalNotification.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HostNotificationCenter;
class HostRunLoop;
class HostSensors;
class HostUserInfo;

struct HostLaunchOptions
{
    const HostUserInfo* localNotification = nullptr;
    const HostUserInfo* remoteNotification = nullptr;
};

// What the application tells its delegate. Every operation has an empty default, so a delegate answers
// only what it needs.
class HostApplicationDelegate
{
public:
    virtual ~HostApplicationDelegate() = default;
    virtual bool DidFinishLaunching(const HostLaunchOptions&) { return true; }
    virtual void DidBecomeActive() {}
    virtual void WillResignActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void WillTerminate() {}
    virtual void DidReceiveMemoryWarning() {}
    // A URL handed to the application; `sourceApplication` and `annotation` may be null.
    virtual bool OpenURL(const std::string& /*url*/, const std::string* /*sourceApplication*/,
                         const std::string* /*annotation*/)
    {
        return false;
    }
    virtual void DidReceiveLocalNotification(const HostUserInfo&) {}
    virtual void DidReceiveRemoteNotification(const HostUserInfo&) {}
    virtual void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& /*deviceToken*/) {}
    virtual void DidFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
};

// The application object: its life-cycle state, the delegate calls and notifications that go with every
// change, the events of the input sources, and the small services (URL opening, idle timer, status bar,
// device orientation). Changes that skip a state go through it (entering the background while active
// resigns first), and a change to the state the application is already in does nothing.
class HostApplication
{
public:
    enum State
    {
        kNotRunning,
        kInactive,
        kActive,
        kBackground,
        kTerminated,
    };

    // Posted on the notification centre with the application as sender.
    static constexpr const char* kDidFinishLaunching = "HostApplicationDidFinishLaunching";
    static constexpr const char* kDidBecomeActive = "HostApplicationDidBecomeActive";
    static constexpr const char* kWillResignActive = "HostApplicationWillResignActive";
    static constexpr const char* kDidEnterBackground = "HostApplicationDidEnterBackground";
    static constexpr const char* kWillEnterForeground = "HostApplicationWillEnterForeground";
    static constexpr const char* kWillTerminate = "HostApplicationWillTerminate";
    static constexpr const char* kDidReceiveMemoryWarning = "HostApplicationDidReceiveMemoryWarning";
    static constexpr const char* kSignificantTimeChange = "HostApplicationSignificantTimeChange";
    static constexpr const char* kWillChangeStatusBarFrame = "HostApplicationWillChangeStatusBarFrame";
    static constexpr const char* kWillChangeStatusBarOrientation = "HostApplicationWillChangeStatusBarOrientation";
    static constexpr const char* kDeviceOrientationDidChange = "HostDeviceOrientationDidChange";

    HostApplication(HostRunLoop& loop, HostNotificationCenter& center);
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    // The most recently made application that still exists.
    static HostApplication* GetShared();

    void SetDelegate(HostApplicationDelegate* delegate) { m_Delegate = delegate; }
    HostApplicationDelegate* GetDelegate() const { return m_Delegate; }
    State GetState() const { return m_State; }
    HostRunLoop& GetRunLoop() const { return m_Loop; }

    // Not running to inactive. Returns the delegate's answer (false as well when already launched).
    bool Launch(const HostLaunchOptions& options = HostLaunchOptions());
    void BecomeActive();
    void ResignActive();
    void EnterBackground();
    void EnterForeground();
    // Once only; stops the run loop.
    void Terminate();
    void ReceiveMemoryWarning();
    bool ReceiveURL(const std::string& url, const std::string* sourceApplication, const std::string* annotation);
    void ReceiveLocalNotification(const HostUserInfo& notification);
    void ReceiveRemoteNotification(const HostUserInfo& notification);
    // Asks the push service (HostPushService.h) for the device token; the delegate hears the token, or why there
    // is none, on the run loop's next turn, as the answer of a real service comes later.
    void RegisterForRemoteNotifications();
    // What the engine answers a registration made while no application exists.
    static constexpr const char* kNoPushServiceError = "remote notifications are not available on this host";
    // The alert types (badge 1, sound 2, alert 4) the user is asked to allow; remembered, nothing is asked here.
    void RegisterUserNotificationSettings(int types) { m_NotificationTypes = types; }
    int GetRegisteredNotificationTypes() const { return m_NotificationTypes; }
    // Keeps a copy of the notification until it fires, on the run loop's clock at its fire date (at once without
    // one, or when the date has passed). An active application receives it straight away and nothing is shown;
    // otherwise it is shown through the presenter and received when the application next becomes active, as
    // when the user opens it from the alert. A terminated application fires nothing.
    void ScheduleLocalNotification(const HostLocalNotification& notification);
    // Those that have not fired yet, in the order they were scheduled.
    const std::vector<HostLocalNotification>& GetScheduledLocalNotifications() const { return m_Scheduled; }
    // The current date in seconds after the reference date (HostLocalNotification::fireDate); the system's
    // clock unless the shell sets one (a headless run keeps its own).
    void SetDateSource(std::function<double()> now) { m_DateSource = std::move(now); }
    double GetCurrentDate() const;
    void SetNotificationPresenter(std::function<void(const HostLocalNotification&)> presenter)
    {
        m_NotificationPresenter = std::move(presenter);
    }

    // Launches, becomes active, runs the loop until terminated (also by SIGTERM/SIGINT when their handlers
    // are installed, HostSignals.h) or until a virtual-clock loop has nothing left, then terminates.
    // Returns the process status: 0.
    int Run(const HostLaunchOptions& options = HostLaunchOptions());

    // An event of an input source: life-cycle events drive the changes above, touches go to the key window,
    // sensor readings to the sensors, everything else (keys, text) to the input handler.
    void HandleEvent(const HostInputEvent& event);
    void SetInputHandler(std::function<void(const HostInputEvent&)> handler) { m_InputHandler = std::move(handler); }
    void SetSensors(HostSensors* sensors) { m_Sensors = sensors; }
    HostTouchTracker& GetTouchTracker() { return m_Touches; }

    // Opening a URL in another application: asks the opener (when one is set) and remembers the request.
    bool OpenExternalURL(const std::string& url);
    void SetURLOpener(std::function<bool(const std::string&)> opener) { m_URLOpener = std::move(opener); }
    const std::vector<std::string>& GetOpenedURLs() const { return m_OpenedURLs; }

    void SetIdleTimerDisabled(bool disabled) { m_IdleTimerDisabled = disabled; }
    bool IsIdleTimerDisabled() const { return m_IdleTimerDisabled; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    // Posts kWillChangeStatusBarOrientation first when the orientation changes.
    void SetStatusBarOrientation(int orientation);
    int GetStatusBarOrientation() const { return m_StatusBarOrientation; }

    // The device's physical orientation (HostInterfaceOrientation numbering). A change posts
    // kDeviceOrientationDidChange while notifications are generated, then tries to turn the key window.
    void SetDeviceOrientation(int orientation);
    int GetDeviceOrientation() const { return m_DeviceOrientation; }
    void BeginGeneratingDeviceOrientationNotifications() { m_OrientationNotifications = true; }
    void EndGeneratingDeviceOrientationNotifications() { m_OrientationNotifications = false; }
    bool IsGeneratingDeviceOrientationNotifications() const { return m_OrientationNotifications; }
    // Turns the key window's interface to the device orientation when its root controller allows it.
    void AttemptRotationToDeviceOrientation();

private:
    void Post(const char* name, const HostUserInfo* userInfo = nullptr, const void* payload = nullptr);
    void DispatchTouch(const HostInputEvent& event);
    void FireLocalNotification(uint64_t timer);
    void DeliverShownNotifications();
    void CancelTouches(double time);

    HostRunLoop& m_Loop;
    HostNotificationCenter& m_Center;
    HostApplicationDelegate* m_Delegate = nullptr;
    HostSensors* m_Sensors = nullptr;
    State m_State = kNotRunning;
    std::function<void(const HostInputEvent&)> m_InputHandler;
    std::function<bool(const std::string&)> m_URLOpener;
    std::vector<std::string> m_OpenedURLs;
    HostTouchTracker m_Touches;
    bool m_IdleTimerDisabled = false;
    bool m_StatusBarHidden = false;
    int m_StatusBarOrientation = 1;
    int m_DeviceOrientation = 1;
    bool m_OrientationNotifications = false;
    int m_NotificationTypes = 0;
    // Push registrations whose answer is still to come.
    std::vector<uint64_t> m_RegistrationTimers;
    std::vector<HostLocalNotification> m_Scheduled;
    // The run-loop timer of each scheduled notification, beside it.
    std::vector<uint64_t> m_ScheduledTimers;
    // Shown while the application was not active, received when it becomes active.
    std::vector<HostLocalNotification> m_Shown;
    std::function<double()> m_DateSource;
    std::function<void(const HostLocalNotification&)> m_NotificationPresenter;
};
