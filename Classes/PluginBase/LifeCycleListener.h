#pragma once

struct HostNotification;

// An object that hears the application's life-cycle notifications. Every operation is optional: a listener
// says which it answers, and registration subscribes those only.
class LifeCycleListener
{
public:
    enum LifeCycleOperation
    {
        kDidFinishLaunching,
        kDidBecomeActive,
        kWillResignActive,
        kDidEnterBackground,
        kWillEnterForeground,
        kWillTerminate,
        kLifeCycleOperationCount
    };

    virtual ~LifeCycleListener();
    virtual bool AnswersLifeCycle(LifeCycleOperation) const { return false; }

    virtual void didFinishLaunching(const HostNotification&) {}
    virtual void didBecomeActive(const HostNotification&) {}
    virtual void willResignActive(const HostNotification&) {}
    virtual void didEnterBackground(const HostNotification&) {}
    virtual void willEnterForeground(const HostNotification&) {}
    virtual void willTerminate(const HostNotification&) {}
};

// Observes the application notification of each operation the listener answers. The registration lasts
// until the listener removes itself from the default notification centre.
void RegisterLifeCycleListener(LifeCycleListener* listener);
