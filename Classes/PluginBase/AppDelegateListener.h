/*
 * Extends the life-cycle listener with optional handlers for remote and local notifications, URL
 * opening, memory, time and status bar events. A subclass overrides a handler and also reports its
 * operation as answered, since registration looks only at that report.
 */
#pragma once

#include "Classes/PluginBase/LifeCycleListener.h"

// An object that wants the application delegate's events without replacing the application controller.
class AppDelegateListener : public LifeCycleListener
{
public:
    // These values are separate from the life-cycle operations and overlap them numerically, so
    // each set goes to its own query method.
    enum AppDelegateOperation
    {
        kDidRegisterForRemoteNotificationsWithDeviceToken,
        kDidFailToRegisterForRemoteNotificationsWithError,
        kDidReceiveRemoteNotification,
        kDidReceiveLocalNotification,
        kOnOpenURL,
        kApplicationDidReceiveMemoryWarning,
        kApplicationSignificantTimeChange,
        kApplicationWillChangeStatusBarFrame,
        kApplicationWillChangeStatusBarOrientation,
        kAppDelegateOperationCount
    };

    // The default refuses everything: overriding a handler alone leaves it unsubscribed.
    virtual bool AnswersAppDelegate(AppDelegateOperation) const { return false; }

    // The handlers are empty rather than pure, so a subclass implements just those it needs.
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const HostNotification&) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(const HostNotification&) {}
    virtual void didReceiveRemoteNotification(const HostNotification&) {}
    virtual void didReceiveLocalNotification(const HostNotification&) {}
    virtual void onOpenURL(const HostNotification&) {}
    virtual void applicationDidReceiveMemoryWarning(const HostNotification&) {}
    virtual void applicationSignificantTimeChange(const HostNotification&) {}
    virtual void applicationWillChangeStatusBarFrame(const HostNotification&) {}
    virtual void applicationWillChangeStatusBarOrientation(const HostNotification&) {}
};

// Registers the life-cycle operations the listener answers, then each answered operation above with its
// notification.
void AddAppDelegateListener(AppDelegateListener* listener);
