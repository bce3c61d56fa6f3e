#pragma once

struct HostNotification;

// An object that hears the main view's appearance changes; it says which of the four it answers.
class MainViewControllerListener
{
public:
    enum Operation
    {
        kViewWillAppear,
        kViewDidAppear,
        kViewWillDisappear,
        kViewDidDisappear,
    };

    virtual ~MainViewControllerListener() = default;
    virtual bool AnswersMainView(Operation) const { return false; }
    virtual void viewWillAppear(const HostNotification&) {}
    virtual void viewDidAppear(const HostNotification&) {}
    virtual void viewWillDisappear(const HostNotification&) {}
    virtual void viewDidDisappear(const HostNotification&) {}
};

void RegisterMainViewListener(MainViewControllerListener* listener);
void UnregisterMainViewListener(MainViewControllerListener* listener);
