/*
 * Routes the main view's appearance notifications to a MainViewListener's virtual handlers, with a
 * single table serving both subscribing and unsubscribing.
 */
#include "Classes/UI/MainViewListener.h"

#include "Classes/UI/OrrinViewController.h"
#include "Platform/Host/HostNotificationCenter.h"

namespace
{
struct Entry
{
    MainViewListener::Operation op;
    const char* name;
    void (MainViewListener::*handler)(const HostNotification&);
};
const Entry kEntries[] = {
    {MainViewListener::kViewWillAppear, kOrrinMainViewWillAppear, &MainViewListener::viewWillAppear},
    {MainViewListener::kViewDidAppear, kOrrinMainViewDidAppear, &MainViewListener::viewDidAppear},
    {MainViewListener::kViewWillDisappear, kOrrinMainViewWillDisappear, &MainViewListener::viewWillDisappear},
    {MainViewListener::kViewDidDisappear, kOrrinMainViewDidDisappear, &MainViewListener::viewDidDisappear},
};
} // namespace

void RegisterMainViewListener(MainViewListener* l)
{
    HostNotificationCenter& center = HostNotificationCenter::Default();
    // The answer is read once, at registration, so one that changes later has no effect until the
    // listener registers again.
    for (const Entry& e : kEntries)
        if (l->AnswersMainView(e.op))
            center.AddObserver(l, e.name, nullptr, [l, h = e.handler](const HostNotification& n) { (l->*h)(n); });
}

void UnregisterMainViewListener(MainViewListener* l)
{
    HostNotificationCenter& center = HostNotificationCenter::Default();
    // All four names are removed without asking the listener, so nothing stays subscribed if its
    // answers have changed since registration.
    for (const Entry& e : kEntries)
        center.RemoveObserver(l, e.name);
}
