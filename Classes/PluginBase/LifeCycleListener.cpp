/*
 * Connects a listener to the application's life-cycle notifications by walking a table of
 * operation, notification name and handler, and adding an observer for each operation the listener
 * answers.
 */
#include "Classes/PluginBase/LifeCycleListener.h"

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostNotificationCenter.h"

LifeCycleListener::~LifeCycleListener() = default;

void RegisterLifeCycleListener(LifeCycleListener* l)
{
    struct Entry
    {
        LifeCycleListener::LifeCycleOperation op;
        const char* name;
        void (LifeCycleListener::*handler)(const HostNotification&);
    };
    // Each row must pair an operation with its own handler, because the answer given for the
    // operation decides whether that handler is subscribed.
    static const Entry kEntries[] = {
        {LifeCycleListener::kDidFinishLaunching, HostApplication::kDidFinishLaunching, &LifeCycleListener::didFinishLaunching},
        {LifeCycleListener::kDidBecomeActive, HostApplication::kDidBecomeActive, &LifeCycleListener::didBecomeActive},
        {LifeCycleListener::kWillResignActive, HostApplication::kWillResignActive, &LifeCycleListener::willResignActive},
        {LifeCycleListener::kDidEnterBackground, HostApplication::kDidEnterBackground, &LifeCycleListener::didEnterBackground},
        {LifeCycleListener::kWillEnterForeground, HostApplication::kWillEnterForeground, &LifeCycleListener::willEnterForeground},
        {LifeCycleListener::kWillTerminate, HostApplication::kWillTerminate, &LifeCycleListener::willTerminate},
    };
    HostNotificationCenter& center = HostNotificationCenter::Default();
    // The listener is captured as a plain pointer and is also the observer identity, so it must be
    // removed from the centre before it is destroyed.
    for (const Entry& e : kEntries)
        if (l->AnswersLifeCycle(e.op))
            center.AddObserver(l, e.name, nullptr, [l, h = e.handler](const HostNotification& n) { (l->*h)(n); });
}
