/*
 * Drives the application's life-cycle state and turns input events, run-loop timers and
 * termination requests into delegate calls and notifications. A transition checks the current
 * state, stores the new one, calls the delegate and then posts, so both listeners already see the
 * new state. Run strings the transitions together around the loop, while HandleEvent starts the
 * same ones from input. Local notifications wait on run-loop timers, and those that fire outside
 * the active state are held until BecomeActive hands them over.
 */
#include "Platform/Host/HostApplication.h"

#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostPushService.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostSensors.h"
#include "Platform/Host/HostSignals.h"
#include "Platform/Host/HostWindow.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace
{
// Not owned: the constructor sets it and the destructor clears it.
HostApplication* g_Shared = nullptr;
}

HostApplication::HostApplication(HostRunLoop& loop, HostNotificationCenter& center)
    : m_Loop(loop), m_Center(center), m_Sensors(&HostSensors::Shared())
{
    g_Shared = this;
}

HostApplication::~HostApplication()
{
    // The callbacks capture this, and the loop is only referenced here, so a timer left behind
    // could call into a destroyed application.
    for (uint64_t timer : m_ScheduledTimers)
        m_Loop.CancelTimer(timer);
    for (uint64_t timer : m_RegistrationTimers)
        m_Loop.CancelTimer(timer);
    // A newer application may have taken the place since; its pointer must stay.
    if (g_Shared == this)
        g_Shared = nullptr;
}

HostApplication* HostApplication::GetShared()
{
    return g_Shared;
}

void HostApplication::Post(const char* name, const HostUserInfo* userInfo, const void* payload)
{
    m_Center.Post(name, this, userInfo, payload);
}

bool HostApplication::Launch(const HostLaunchOptions& options)
{
    // Only the first launch passes; a terminated application cannot be launched again.
    if (m_State != kNotRunning)
        return false;
    m_State = kInactive;
    bool answer = m_Delegate ? m_Delegate->DidFinishLaunching(options) : true;
    Post(kDidFinishLaunching);
    return answer;
}

void HostApplication::BecomeActive()
{
    // From the background the state goes kBackground, kInactive, kActive, so the delegate hears
    // WillEnterForeground before DidBecomeActive.
    if (m_State == kBackground)
        EnterForeground();
    // Checked after EnterForeground, because a delegate called there may have changed the state
    // again, for instance by terminating.
    if (m_State != kInactive)
        return;
    m_State = kActive;
    if (m_Delegate)
        m_Delegate->DidBecomeActive();
    Post(kDidBecomeActive);
    // Comes last, so the delegate has heard DidBecomeActive before it receives what was shown
    // meanwhile.
    DeliverShownNotifications();
}

void HostApplication::ResignActive()
{
    if (m_State != kActive)
        return;
    // Set before the call, so GetState answers kInactive inside WillResignActive despite the
    // "will".
    m_State = kInactive;
    if (m_Delegate)
        m_Delegate->WillResignActive();
    Post(kWillResignActive);
}

void HostApplication::EnterBackground()
{
    if (m_State == kActive)
        ResignActive();
    if (m_State != kInactive)
        return;
    m_State = kBackground;
    if (m_Delegate)
        m_Delegate->DidEnterBackground();
    Post(kDidEnterBackground);
}

void HostApplication::EnterForeground()
{
    if (m_State != kBackground)
        return;
    m_State = kInactive;
    if (m_Delegate)
        m_Delegate->WillEnterForeground();
    Post(kWillEnterForeground);
}

void HostApplication::Terminate()
{
    if (m_State == kTerminated)
        return;
    // Set before the delegate is called, so a Terminate made from WillTerminate returns at the
    // check above.
    m_State = kTerminated;
    if (m_Delegate)
        m_Delegate->WillTerminate();
    Post(kWillTerminate);
    m_Loop.Stop();
}

void HostApplication::ReceiveMemoryWarning()
{
    if (m_State == kNotRunning || m_State == kTerminated)
        return;
    if (m_Delegate)
        m_Delegate->DidReceiveMemoryWarning();
    Post(kDidReceiveMemoryWarning);
}

bool HostApplication::ReceiveURL(const std::string& url, const std::string* sourceApplication,
                                 const std::string* annotation)
{
    if (m_State == kNotRunning || m_State == kTerminated)
        return false;
    return m_Delegate && m_Delegate->OpenURL(url, sourceApplication, annotation);
}

void HostApplication::ReceiveLocalNotification(const HostUserInfo& notification)
{
    if (m_Delegate)
        m_Delegate->DidReceiveLocalNotification(notification);
}

void HostApplication::ReceiveRemoteNotification(const HostUserInfo& notification)
{
    if (m_Delegate)
        m_Delegate->DidReceiveRemoteNotification(notification);
}

void HostApplication::RegisterForRemoteNotifications()
{
    if (m_State == kTerminated)
        return;
    std::string error;
    // An empty token means failure, and error then holds the reason; the callback below tells the
    // two cases apart the same way.
    std::vector<uint8_t> token = HostPushService::IssueDeviceToken(&error);
    // A timer, not a posted block: the destructor cancels it, so no answer reaches a gone application.
    auto id = std::make_shared<HostTimerId>(0);
    *id = m_Loop.AddTimer(0, 0, [this, id, token = std::move(token), error = std::move(error)] {
        // Removed before the early return, so the list keeps only timers that are still pending.
        std::erase(m_RegistrationTimers, *id);
        if (m_Delegate == nullptr || m_State == kTerminated)
            return;
        if (!token.empty())
            m_Delegate->DidRegisterForRemoteNotifications(token);
        else
            m_Delegate->DidFailToRegisterForRemoteNotifications(error);
    });
    m_RegistrationTimers.push_back(*id);
}

void HostApplication::ScheduleLocalNotification(const HostLocalNotification& notification)
{
    if (m_State == kTerminated)
        return;
    // With a fire date of 100 the delay is 10 when the current date is 90, and 0 rather than -30
    // when it is 130.
    const double delay = notification.fireDate ? std::max(0.0, *notification.fireDate - GetCurrentDate()) : 0.0;
    // The id is only known once the timer exists, and the callback finds its notification by it.
    auto id = std::make_shared<uint64_t>(0);
    *id = m_Loop.AddTimer(delay, 0, [this, id] { FireLocalNotification(*id); });
    // The two vectors are parallel: index i in one belongs to index i in the other, so they must
    // grow and shrink together.
    m_Scheduled.push_back(notification);
    m_ScheduledTimers.push_back(*id);
}

double HostApplication::GetCurrentDate() const
{
    if (m_DateSource)
        return m_DateSource();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - kReferenceDateUnixSeconds;
}

void HostApplication::FireLocalNotification(uint64_t timer)
{
    const auto at = std::find(m_ScheduledTimers.begin(), m_ScheduledTimers.end(), timer);
    if (at == m_ScheduledTimers.end() || m_State == kTerminated)
        return;
    const size_t index = size_t(at - m_ScheduledTimers.begin());
    // Moved out before the erase and before any outside call, as a receiver may schedule again and
    // reallocate both vectors.
    HostLocalNotification notification = std::move(m_Scheduled[index]);
    m_Scheduled.erase(m_Scheduled.begin() + std::ptrdiff_t(index));
    m_ScheduledTimers.erase(at);
    if (m_State == kActive)
    {
        ReceiveLocalNotification(notification.ToUserInfo());
        return;
    }
    if (m_NotificationPresenter)
        m_NotificationPresenter(notification);
    m_Shown.push_back(std::move(notification));
}

void HostApplication::DeliverShownNotifications()
{
    // Taken first: a delegate may schedule again, or leave the active state, while it receives one.
    std::vector<HostLocalNotification> shown;
    shown.swap(m_Shown);
    for (const HostLocalNotification& notification : shown)
        ReceiveLocalNotification(notification.ToUserInfo());
}

int HostApplication::Run(const HostLaunchOptions& options)
{
    // The delegate's answer is not used: a false one still leads to the active state and the loop.
    Launch(options);
    BecomeActive();
    m_Loop.SetTurnHook([this] {
        if (HostTerminationRequested())
            Terminate();
    });
    // Whether stopped by Terminate, by someone else or because nothing can happen any more, the run is over.
    if (m_State != kTerminated)
        m_Loop.Run();
    // The hook captures this and must not outlive the run.
    m_Loop.SetTurnHook(nullptr);
    // Does nothing if the run ended through Terminate; otherwise the delegate still gets its
    // WillTerminate.
    Terminate();
    return 0;
}

void HostApplication::HandleEvent(const HostInputEvent& event)
{
    switch (event.type)
    {
    case HostInputEventType::kTouch: DispatchTouch(event); return;
    case HostInputEventType::kFocusLost:
        // Touches are cancelled before resigning, so the window hears of them while the
        // application is still in its earlier state.
        CancelTouches(event.time);
        ResignActive();
        return;
    case HostInputEventType::kFocusGained: BecomeActive(); return;
    case HostInputEventType::kEnterBackground:
        CancelTouches(event.time);
        EnterBackground();
        return;
    case HostInputEventType::kEnterForeground:
        EnterForeground();
        BecomeActive();
        return;
    case HostInputEventType::kMemoryWarning: ReceiveMemoryWarning(); return;
    case HostInputEventType::kOpenURL:
        // An empty source is passed as null, which the delegate reads as no known sender.
        ReceiveURL(event.text, event.source.empty() ? nullptr : &event.source, nullptr);
        return;
    case HostInputEventType::kQuit: Terminate(); return;
    case HostInputEventType::kWait: return; // the script source keeps its waits to itself
    case HostInputEventType::kOrientation: SetDeviceOrientation(event.orientation); return;
    case HostInputEventType::kAcceleration:
    case HostInputEventType::kRotationRate:
    case HostInputEventType::kLocation:
    case HostInputEventType::kHeading:
        if (m_Sensors)
            m_Sensors->HandleEvent(event);
        return;
    case HostInputEventType::kKeyDown:
    case HostInputEventType::kKeyUp:
    case HostInputEventType::kText:
        if (m_InputHandler)
            m_InputHandler(event);
        return;
    }
}

void HostApplication::DispatchTouch(const HostInputEvent& event)
{
    HostTouch changed;
    std::vector<HostTouch> all;
    if (!m_Touches.Apply(event, changed, all))
        return;
    if (HostWindow* window = HostWindow::GetKeyWindow())
        window->DispatchTouch(changed, all);
}

void HostApplication::CancelTouches(double time)
{
    // The tracker is emptied before the window is looked up, so no touch stays down when there is
    // no key window to tell.
    std::vector<HostTouch> cancelled = m_Touches.CancelAll(time);
    HostWindow* window = HostWindow::GetKeyWindow();
    if (!window)
        return;
    for (const HostTouch& touch : cancelled)
        window->DispatchTouch(touch, cancelled);
}

bool HostApplication::OpenExternalURL(const std::string& url)
{
    // Recorded before the opener is asked, so the list also holds URLs that were refused or had no
    // opener.
    m_OpenedURLs.push_back(url);
    return m_URLOpener ? m_URLOpener(url) : false;
}

void HostApplication::SetStatusBarOrientation(int orientation)
{
    if (orientation == m_StatusBarOrientation || orientation < 1 || orientation > 4)
        return;
    // Posted before the value is stored: on a change from 1 to 3 a listener still reads 1 from
    // GetStatusBarOrientation.
    Post(kWillChangeStatusBarOrientation);
    m_StatusBarOrientation = orientation;
}

void HostApplication::SetDeviceOrientation(int orientation)
{
    if (orientation < 1 || orientation > 4 || orientation == m_DeviceOrientation)
        return;
    m_DeviceOrientation = orientation;
    // The flag silences only the notification; the rotation below is tried either way.
    if (m_OrientationNotifications)
        Post(kDeviceOrientationDidChange);
    AttemptRotationToDeviceOrientation();
}

void HostApplication::AttemptRotationToDeviceOrientation()
{
    if (HostWindow* window = HostWindow::GetKeyWindow())
        window->RotateToInterfaceOrientation(m_DeviceOrientation);
}
