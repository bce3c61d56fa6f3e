#pragma once

#include "Platform/Host/HostView.h"

#include <map>

struct HostScreen;

// A view controller as a plain record with the platform's callbacks. The window calls the appearance
// callbacks when the controller becomes or stops being its root, and the rotation callbacks when it turns
// the interface.
class HostViewController
{
public:
    virtual ~HostViewController();

    HostView* GetView() const { return m_View; }
    void SetView(HostView* view) { m_View = view; }
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }

    // Interface-orientation mask (HostOrientationMask); all four by default.
    virtual unsigned SupportedInterfaceOrientations() const { return kHostOrientationMaskAll; }
    virtual bool ShouldAutorotate() const { return true; }
    virtual bool PrefersStatusBarHidden() const { return false; }
    virtual int PreferredStatusBarStyle() const { return 0; }

    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}
    virtual void WillRotateToInterfaceOrientation(int /*orientation*/, double /*duration*/) {}
    virtual void DidRotateFromInterfaceOrientation(int /*fromOrientation*/) {}

private:
    friend class HostWindow;
    HostView* m_View = nullptr;
    HostWindow* m_Window = nullptr;
    int m_InterfaceOrientation = kHostOrientationPortrait;
    bool m_WantsFullScreenLayout = false;
};

// A window on a screen: the top of a view hierarchy, with a root view controller and the touch routing.
class HostWindow : public HostView
{
public:
    explicit HostWindow(HostScreen* screen);
    ~HostWindow() override;

    HostWindow* GetWindow() const override { return const_cast<HostWindow*>(this); }
    HostScreen* GetScreen() const { return m_Screen; }
    // Null takes the window off every screen.
    void SetScreen(HostScreen* screen) { m_Screen = screen; }

    // The old root's view leaves the window and the new root's view fills it; appearance callbacks run when
    // the window is visible.
    void SetRootViewController(HostViewController* controller);
    HostViewController* GetRootViewController() const { return m_Root; }

    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return s_KeyWindow == this; }
    static HostWindow* GetKeyWindow() { return s_KeyWindow; }

    // Turns the interface when the root controller supports the orientation and agrees to rotate: rotation
    // callbacks around it, the window's bounds swapped for a change between portrait and landscape.
    bool RotateToInterfaceOrientation(int orientation, double duration = 0.0);
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }

    // Routes one changed touch: a new touch goes to the view under it, later phases to the same view, which
    // gets the handler of the phase with this touch and all touches of the event.
    void DispatchTouch(const HostTouch& touch, const std::vector<HostTouch>& allTouches);
    // The view that holds a touch, or null.
    HostView* GetTouchView(uint64_t touchId) const;

private:
    HostScreen* m_Screen = nullptr;
    HostViewController* m_Root = nullptr;
    bool m_Visible = false;
    int m_InterfaceOrientation = kHostOrientationPortrait;
    std::map<uint64_t, HostView*> m_TouchViews;
    static HostWindow* s_KeyWindow;
};
