/*
 * Subscribes a listener to the application delegate's notifications it says it answers, after its
 * life-cycle ones. A table ties each operation to a notification name and a handler, and the
 * default notification centre then calls the handler directly.
 */
#include "Classes/PluginBase/AppDelegateListener.h"

#include "Classes/OrrinAppController.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostNotificationCenter.h"

void AddAppDelegateListener(AppDelegateListener* l)
{
    RegisterLifeCycleListener(l);
    using L = AppDelegateListener;
    struct Entry
    {
        L::AppDelegateOperation op;
        const char* name;
        void (L::*handler)(const HostNotification&);
    };
    // An operation missing from this table is never delivered, even when the listener answers it,
    // so a new enum value needs a row here.
    static const Entry kEntries[] = {
        {L::kDidRegisterForRemoteNotificationsWithDeviceToken, kOrrinDidRegisterForRemoteNotificationsWithDeviceToken,
         &L::didRegisterForRemoteNotificationsWithDeviceToken},
        {L::kDidFailToRegisterForRemoteNotificationsWithError, kOrrinDidFailToRegisterForRemoteNotificationsWithError,
         &L::didFailToRegisterForRemoteNotificationsWithError},
        {L::kDidReceiveRemoteNotification, kOrrinDidReceiveRemoteNotification, &L::didReceiveRemoteNotification},
        {L::kDidReceiveLocalNotification, kOrrinDidReceiveLocalNotification, &L::didReceiveLocalNotification},
        {L::kOnOpenURL, kOrrinOnOpenURL, &L::onOpenURL},
        {L::kApplicationDidReceiveMemoryWarning, HostApplication::kDidReceiveMemoryWarning,
         &L::applicationDidReceiveMemoryWarning},
        {L::kApplicationSignificantTimeChange, HostApplication::kSignificantTimeChange,
         &L::applicationSignificantTimeChange},
        {L::kApplicationWillChangeStatusBarFrame, HostApplication::kWillChangeStatusBarFrame,
         &L::applicationWillChangeStatusBarFrame},
        {L::kApplicationWillChangeStatusBarOrientation, HostApplication::kWillChangeStatusBarOrientation,
         &L::applicationWillChangeStatusBarOrientation},
    };
    HostNotificationCenter& center = HostNotificationCenter::Default();
    // The answers are asked for once, at registration. The callback holds the bare listener
    // pointer, so the listener must leave the centre before it is destroyed; calling through the
    // member pointer still reaches a subclass's override.
    for (const Entry& e : kEntries)
        if (l->AnswersAppDelegate(e.op))
            center.AddObserver(l, e.name, nullptr, [l, h = e.handler](const HostNotification& n) { (l->*h)(n); });
}
