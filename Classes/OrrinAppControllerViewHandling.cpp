/*
 * Builds the view tree around a single rendering view and swaps the root controller under it
 * whenever the wanted orientation changes. The rendering view must exist before the hierarchy is
 * created, and the hierarchy before the game UI is shown. From then on the per-frame repaint polls
 * the engine's requested orientation, and a change runs through the forced-orientation path, which
 * installs a new controller on the same root view. The root view and root controller are the state
 * shared by all of these steps.
 */
#include "Classes/OrrinAppController.h"

#include "Classes/Orrin/DisplayManager.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrrinView.h"
#include "Classes/UI/OrrinViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"

#include <cassert>
#include <cstdio>
#include <string>

namespace
{
float MainScreenScale()
{
    HostScreen* main = HostScreenList::Shared().GetMain();
    return main ? main->scale : 1.0f;
}
} // namespace

// Needs the rendering view and the window. An overriding createViewHierarchyImpl must set both
// _rootView and _rootController; with asserts compiled out, a missing one ends the set-up before
// the window is made visible.
void OrrinAppController::createViewHierarchy()
{
    AddViewControllerMethods(OrrinDefaultViewController::ClassMethods());
    assert(_orrinView && "_orrinView should be inited at this point");
    assert(_window && "_window should be inited at this point");
    createViewHierarchyImpl();
    assert(_rootView && "createViewHierarchyImpl must assign _rootView");
    assert(_rootController && "createViewHierarchyImpl must assign _rootController");
    if (!_rootView || !_rootController || !_window)
        return;
    _rootView->SetContentScaleFactor(MainScreenScale());
    _rootView->SetAutoresizingMask(kHostAutoresizeFlexibleWidth | kHostAutoresizeFlexibleHeight);
    _rootController->SetWantsFullScreenLayout(true);
    _rootController->SetView(_rootView);
    // An override may install a controller of another type, which then gets no rendering view
    // assigned.
    if (auto* base = dynamic_cast<OrrinViewControllerBase*>(_rootController.get()))
        base->assignOrrinView(_orrinView);
    _window->MakeKeyAndVisible();
    ShowSplashScreen(_window);
    const HostInfoDictionary& info = HostBundle::Main().GetInfo();
    std::string message;
    const int style = info.GetInt("Orrin_LoadingActivityIndicatorStyle", -1, &message);
    if (!message.empty())
        fprintf(stderr, "grum: %s\n", message.c_str());
    ShowActivityIndicator(SplashScreen::Instance(), style);
}

void OrrinAppController::createViewHierarchyImpl()
{
    _rootView = _orrinView;
    _rootController.reset(createRootViewController());
}

HostView* OrrinAppController::initOrrinView()
{
    _orrinView = initOrrinViewImpl();
    _orrinView->SetContentScaleFactor(MainScreenScale());
    _orrinView->SetAutoresizingMask(kHostAutoresizeFlexibleWidth | kHostAutoresizeFlexibleHeight);
    return _orrinView;
}

OrrinView* OrrinAppController::initOrrinViewImpl()
{
    return OrrinView::initFromMainScreen();
}

// The caller owns the returned controller, which may be null.
HostViewController* OrrinAppController::createRootViewController()
{
    int requested = m_Engine.ShellRequestedOrientation();
    // The fixed-orientation factory returns null without OSVersionAtLeast80, so that case takes
    // the autorotating controller whatever was requested.
    if (!OSVersionAtLeast80 || requested == autorotation)
        return createAutorotatingOrrinViewController();
    return createOrrinViewControllerForOrientation(requested);
}

HostViewController* OrrinAppController::createAutorotatingOrrinViewController()
{
    OrrinDefaultViewController* controller = new OrrinDefaultViewController;
    controller->assignOrrinView(_orrinView);
    return controller;
}

HostViewController* OrrinAppController::createOrrinViewControllerForOrientation(int orientation)
{
    if (!OSVersionAtLeast80)
        return nullptr;
    OrrinViewControllerBase* controller = nullptr;
    switch (orientation)
    {
    case portrait: controller = new OrrinPortraitOnlyViewController; break;
    case portraitUpsideDown: controller = new OrrinPortraitUpsideDownOnlyViewController; break;
    case landscapeLeft: controller = new OrrinLandscapeLeftOnlyViewController; break;
    case landscapeRight: controller = new OrrinLandscapeRightOnlyViewController; break;
    default: assert(!"bad ScreenOrientation provided"); return nullptr;
    }
    controller->assignOrrinView(_orrinView);
    return controller;
}

// Takes ownership of the controller, which must be a new one: the present root controller is
// destroyed on return. Null leaves everything as it was.
void OrrinAppController::transitionToViewController(HostViewController* controller)
{
    if (!controller)
        return;
    // Held until the end of the function, so the old controller outlives the window's switch to
    // the new one.
    std::unique_ptr<HostViewController> previous = std::move(_rootController);
    if (previous && previous->GetView() == _rootView)
        previous->SetView(nullptr);
    controller->SetView(_rootView);
    _rootController.reset(controller);
    if (_window)
        _window->SetRootViewController(controller);
    if (_rootView)
    {
        _rootView->SetNeedsLayout();
        _rootView->LayoutIfNeeded();
    }
}

void OrrinAppController::showGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    // This replaces _rootController, so the window code below reads the member afresh. EngineReady
    // is set further down; while it is still false, the engine is not told of this orientation
    // change.
    updateOrientationFromController(_rootController.get());
    if (_orrinView)
        _orrinView->recreateGLESSurface();
    if (_window && _rootView)
    {
        _window->AddSubview(_rootView);
        _window->SetRootViewController(_rootController.get());
        _window->BringSubviewToFront(_rootView);
    }
    EngineReady = true;
    // callbackPresent returns early while this is set, so this frame is played and drawn but not
    // shown. The repaint below then plays the next one with presenting on, or does nothing if the
    // first ended the run.
    SkipPresent = true;
    if (!m_Engine.ShellIsPaused())
        OrrinRepaint(false);
    SkipPresent = false;
    repaint();
}

void OrrinAppController::releaseViewHierarchy()
{
    HideActivityIndicator();
    HideSplashScreen();
}

// Runs on each repaint, so it acts on changes only. Going from portrait to autorotation swaps the
// controller once, and later calls find the flag set; a fixed request clears it, so the next
// autorotation swaps again.
void OrrinAppController::checkOrientationRequest()
{
    int requested = m_Engine.ShellRequestedOrientation();
    if (requested == autorotation)
    {
        if (!m_AutorotationActive)
        {
            transitionToViewController(createRootViewController());
            m_Application.AttemptRotationToDeviceOrientation();
        }
        m_AutorotationActive = true;
    }
    else
    {
        if (_orrinView && _orrinView->contentOrientation() != requested)
            orientOrrin(requested);
        m_AutorotationActive = false;
    }
}

void OrrinAppController::orientOrrin(int orientation)
{
    if (EngineReady)
        m_Engine.ShellOrientationWillChange();
    KeyboardDelegate::StartReorientation();
    onForcedOrientation(orientation);
    m_Application.SetStatusBarOrientation(ConvertToInterfaceOrientation(orientation));
    KeyboardDelegate::FinishReorientation();
}

// The swap lays out the root view at once, so that layout falls between willRotateTo and
// didRotate. The new controller follows the engine's request, not the orientation passed in.
void OrrinAppController::onForcedOrientation(int orientation)
{
    if (_orrinView)
        _orrinView->willRotateTo(orientation);
    transitionToViewController(createRootViewController());
    if (_orrinView)
        _orrinView->didRotate();
}

// The controller is read before orientOrrin, which may destroy it. The delegate gets a pointer to
// a local, valid only during the call.
void OrrinAppController::updateOrientationFromController(HostViewController* controller)
{
    int orientation = ConvertToEngineOrientation(controller ? controller->GetInterfaceOrientation() : 1, nullptr);
    PerformRenderDelegateSelectorWithObject(RenderPluginDelegate::kOnOrientationChange, &orientation);
    orientOrrin(orientation);
}
