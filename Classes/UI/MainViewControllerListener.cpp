/*
 * Connects a listener to the main view's four appearance notifications through one table that ties
 * each operation to a notification name and a virtual handler. Registering subscribes to just the
 * operations the listener answers, and unregistering walks the same table.
 */
#include "Classes/UI/MainViewControllerListener.h"

#include "Classes/UI/OrrinViewController.h"
#include "Platform/Host/HostNotificationCenter.h"

namespace
{
struct Entry
{
    MainViewControllerListener::Operation op;
    const char* name;
    void (MainViewControllerListener::*handler)(const HostNotification&);
};
const Entry kEntries[] = {
    {MainViewControllerListener::kViewWillAppear, kOrrinMainViewWillAppear, &MainViewControllerListener::viewWillAppear},
    {MainViewControllerListener::kViewDidAppear, kOrrinMainViewDidAppear, &MainViewControllerListener::viewDidAppear},
    {MainViewControllerListener::kViewWillDisappear, kOrrinMainViewWillDisappear, &MainViewControllerListener::viewWillDisappear},
    {MainViewControllerListener::kViewDidDisappear, kOrrinMainViewDidDisappear, &MainViewControllerListener::viewDidDisappear},
};
} // namespace

void RegisterMainViewListener(MainViewControllerListener* l)
{
    HostNotificationCenter& center = HostNotificationCenter::Default();
    // The observer captures the bare pointer, so the listener has to be unregistered before it is
    // destroyed.
    for (const Entry& e : kEntries)
        if (l->AnswersMainView(e.op))
            center.AddObserver(l, e.name, nullptr, [l, h = e.handler](const HostNotification& n) { (l->*h)(n); });
}

void UnregisterMainViewListener(MainViewControllerListener* l)
{
    HostNotificationCenter& center = HostNotificationCenter::Default();
    for (const Entry& e : kEntries)
        center.RemoveObserver(l, e.name);
}
