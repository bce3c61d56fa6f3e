/*
 * Answers the platform's questions about rotation and the status bar, and passes view events on to
 * the rest of the shell. The answers live in per-class tables of functions linked by base
 * pointers: the Add functions fill empty slots, and a controller's override searches its chain and
 * falls back to HostViewController. Rotation events go to the main view and the keyboard in a
 * fixed order, and appearance events are posted as notifications.
 */
#include "Classes/UI/OrrinViewController.h"

#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrrinView.h"
#include "Classes/OrrinAppController.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostNotificationCenter.h"

#include <cstdio>
#include <string>

namespace
{
// -1 means not read yet. Both answers are cached as 0 or above after the first question.
int g_StatusBarHidden = -1;
int g_StatusBarStyle = -1;

// Finds the first class in the chain that has the answer.
template <typename F> const F* Find(const ViewControllerMethods& cls, F ViewControllerMethods::*member)
{
    // The search goes from the class towards its bases, so a filled slot in a derived table hides
    // the one in its base. The result points into the table and is null when no class in the chain
    // has an answer.
    for (const ViewControllerMethods* m = &cls; m; m = m->base)
        if (m->*member)
            return &(m->*member);
    return nullptr;
}

void Post(const char* name)
{
    // The sender is the root view controller, whichever controller had the event.
    HostNotificationCenter::Default().Post(name, GetRootViewController());
}
} // namespace

void AddShouldAutorotateToOrientationMethod(ViewControllerMethods& cls, std::function<bool(int)> answer)
{
    // From 6.0 on the slot is left empty, and the mask from supportedInterfaceOrientations is what
    // describes the allowed orientations.
    if (!OSVersionAtLeast60 && !cls.shouldAutorotateToInterfaceOrientation)
        cls.shouldAutorotateToInterfaceOrientation = std::move(answer);
}

void AddOrientationMethods(ViewControllerMethods& cls, std::function<bool(int)> shouldAutorotateTo,
                           std::function<unsigned()> supported, std::function<bool()> shouldAutorotate)
{
    AddShouldAutorotateToOrientationMethod(cls, std::move(shouldAutorotateTo));
    // A class can keep this default out either by filling the slot or by setting the implements
    // flag. Just its own table is checked, so an answer in a base does not stop the default from
    // being added here and hiding it.
    if (!cls.implementsSupportedInterfaceOrientations && !cls.supportedInterfaceOrientations)
        cls.supportedInterfaceOrientations = std::move(supported);
    if (!cls.shouldAutorotate)
        cls.shouldAutorotate = std::move(shouldAutorotate);
}

void AddViewControllerOrientationMethods(ViewControllerMethods& cls)
{
    AddOrientationMethods(cls, AppShouldAutorotateToInterfaceOrientation, AppSupportedInterfaceOrientations,
                          [] { return true; });
}

void AddStatusBarMethods(ViewControllerMethods& cls)
{
    if (!cls.prefersStatusBarHidden)
        cls.prefersStatusBarHidden = AppPrefersStatusBarHidden;
    if (!cls.preferredStatusBarStyle)
        cls.preferredStatusBarStyle = AppPreferredStatusBarStyle;
}

void AddViewControllerMethods(ViewControllerMethods& cls)
{
    AddViewControllerOrientationMethods(cls);
    AddStatusBarMethods(cls);
}

void AttemptRotationToDeviceOrientation()
{
    if (HostApplication* app = HostApplication::GetShared())
        app->AttemptRotationToDeviceOrientation();
}

bool AppShouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    ShellEngine* engine = ShellEngine::Get();
    int bit = 0;
    int orientation = ConvertToEngineOrientation(interfaceOrientation, &bit);
    // With no engine the request is portrait (1). The autorotation branch can therefore be reached
    // only with an engine, which is why it uses the pointer unchecked.
    int requested = engine ? engine->ShellRequestedOrientation() : 1;
    if (requested == autorotation)
        return engine->ShellAutorotationEnabled(bit);
    return orientation == requested;
}

unsigned AppSupportedInterfaceOrientations()
{
    ShellEngine* engine = ShellEngine::Get();
    int requested = engine ? engine->ShellRequestedOrientation() : 1;
    if (requested == autorotation)
    {
        // The platform's mask has bit 1 << orientation, one place higher than the engine's bits:
        // portrait is 1 for the engine and 2 here. With portrait and landscapeLeft enabled the
        // result is 2 | 8 = 10.
        unsigned mask = 0;
        if (engine->ShellAutorotationEnabled(kOrientationBitPortrait))
            mask |= 2;
        if (engine->ShellAutorotationEnabled(kOrientationBitPortraitUpsideDown))
            mask |= 4;
        if (engine->ShellAutorotationEnabled(kOrientationBitLandscapeLeft))
            mask |= 8;
        if (engine->ShellAutorotationEnabled(kOrientationBitLandscapeRight))
            mask |= 16;
        return mask;
    }
    // A fixed request gives a single bit, so landscapeLeft (3) yields 1 << 3 = 8. Anything unknown
    // yields portrait's 2.
    if (requested >= 1 && requested <= 4)
        return 1u << requested;
    return 2;
}

bool AppPrefersStatusBarHidden()
{
    if (g_StatusBarHidden < 0)
    {
        std::string message;
        // Because the answer is cached, a complaint about the property list value is printed once
        // and not at each query.
        g_StatusBarHidden = HostBundle::Main().GetInfo().GetBool("UIStatusBarHidden", true, &message) ? 1 : 0;
        if (!message.empty())
            fprintf(stderr, "grum: %s\n", message.c_str());
    }
    return g_StatusBarHidden == 1;
}

int AppPreferredStatusBarStyle()
{
    if (g_StatusBarStyle < 0)
    {
        const std::string* style = HostBundle::Main().GetInfo().GetString("UIStatusBarStyle");
        // A missing entry or any other style name gives 0.
        g_StatusBarStyle =
            style && (*style == "UIStatusBarStyleBlackOpaque" || *style == "UIStatusBarStyleBlackTranslucent") ? 1 : 0;
    }
    return g_StatusBarStyle;
}

void ResetStatusBarAnswers()
{
    // Makes the next query read the bundle's property list again.
    g_StatusBarHidden = g_StatusBarStyle = -1;
}

OrrinViewControllerBase::OrrinViewControllerBase()
{
    // Runs for each controller made, but on one shared table where filled slots are left alone.
    // Repeats change nothing, and methods installed before the first controller win over these
    // defaults.
    AddStatusBarMethods(ClassMethods());
}

ViewControllerMethods& OrrinViewControllerBase::ClassMethods()
{
    static ViewControllerMethods methods;
    return methods;
}

ViewControllerMethods& OrrinDefaultViewController::ClassMethods()
{
    // The base link is set while the table is first built, so lookups that start here can reach
    // the status bar answers the base constructor installs.
    static ViewControllerMethods methods = [] {
        ViewControllerMethods m;
        m.base = &OrrinViewControllerBase::ClassMethods();
        return m;
    }();
    return methods;
}

unsigned OrrinViewControllerBase::SupportedInterfaceOrientations() const
{
    // Looked up at each call, so a method added to a table after the controller was made still
    // takes effect.
    auto* f = Find(Methods(), &ViewControllerMethods::supportedInterfaceOrientations);
    return f ? (*f)() : HostViewController::SupportedInterfaceOrientations();
}

bool OrrinViewControllerBase::ShouldAutorotate() const
{
    auto* f = Find(Methods(), &ViewControllerMethods::shouldAutorotate);
    return f ? (*f)() : HostViewController::ShouldAutorotate();
}

bool OrrinViewControllerBase::PrefersStatusBarHidden() const
{
    auto* f = Find(Methods(), &ViewControllerMethods::prefersStatusBarHidden);
    return f ? (*f)() : HostViewController::PrefersStatusBarHidden();
}

int OrrinViewControllerBase::PreferredStatusBarStyle() const
{
    auto* f = Find(Methods(), &ViewControllerMethods::preferredStatusBarStyle);
    return f ? (*f)() : HostViewController::PreferredStatusBarStyle();
}

const std::function<bool(int)>* OrrinViewControllerBase::ShouldAutorotateToInterfaceOrientation() const
{
    // Unlike the other queries this hands back the function itself, with null meaning that no
    // class answers, so the caller has to check before calling it.
    return Find(Methods(), &ViewControllerMethods::shouldAutorotateToInterfaceOrientation);
}

void OrrinViewControllerBase::WillRotateToInterfaceOrientation(int orientation, double duration)
{
    // The view takes the new orientation before the keyboard starts its own reorientation, and the
    // base class comes last.
    if (m_OrrinView)
        m_OrrinView->willRotateTo(ConvertToEngineOrientation(orientation, nullptr));
    KeyboardDelegate::StartReorientation();
    HostViewController::WillRotateToInterfaceOrientation(orientation, duration);
}

void OrrinViewControllerBase::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    // Layout is forced now because that is where an OrrinView notices its changed size and marks
    // its surface stale. If it were left for later, didRotate would find nothing to rebuild and
    // the old-sized surface would stay in use after the turn.
    if (HostView* view = GetView())
    {
        view->SetNeedsLayout();
        view->LayoutIfNeeded();
    }
    if (m_OrrinView)
        m_OrrinView->didRotate();
    KeyboardDelegate::FinishReorientation();
    HostViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

void OrrinViewControllerBase::ViewWillAppear(bool animated)
{
    // The base class handles each appearance event first, so observers are told after its work is
    // done. The three methods below keep the same order.
    HostViewController::ViewWillAppear(animated);
    Post(kOrrinMainViewWillAppear);
}

void OrrinViewControllerBase::ViewDidAppear(bool animated)
{
    HostViewController::ViewDidAppear(animated);
    Post(kOrrinMainViewDidAppear);
}

void OrrinViewControllerBase::ViewWillDisappear(bool animated)
{
    HostViewController::ViewWillDisappear(animated);
    Post(kOrrinMainViewWillDisappear);
}

void OrrinViewControllerBase::ViewDidDisappear(bool animated)
{
    HostViewController::ViewDidDisappear(animated);
    Post(kOrrinMainViewDidDisappear);
}
