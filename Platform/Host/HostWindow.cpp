/*
 * Connects a root view controller to the view tree, turns the window and routes touches. Window
 * and controller point at each other, and whichever is destroyed first clears the other's pointer.
 * Appearance calls are sent only once MakeKeyAndVisible has made the window visible; a root set
 * earlier gets its calls at that moment. A touch belongs to the view it began in, and its later
 * phases go there wherever the finger moves.
 */
#include "Platform/Host/HostWindow.h"

#include "Platform/Host/HostScreen.h"

HostWindow* HostWindow::s_KeyWindow = nullptr;

namespace
{
// Searches down from a live root instead of up from the view, so the view asked about is compared
// but never read. IsDescendantOf would have to read it.
bool Holds(const HostView* root, const HostView* view)
{
    if (root == view)
        return true;
    for (const HostView* child : root->GetSubviews())
        if (Holds(child, view))
            return true;
    return false;
}
} // namespace

HostViewController::~HostViewController()
{
    if (m_Window && m_Window->GetRootViewController() == this)
        m_Window->SetRootViewController(nullptr);
}

HostWindow::HostWindow(HostScreen* screen) : HostView(screen ? screen->bounds : HostRect()), m_Screen(screen)
{
    // HitTest finds nothing in a hidden window, so no touch can begin here until MakeKeyAndVisible
    // shows it.
    SetHidden(true);
}

HostWindow::~HostWindow()
{
    if (m_Root)
        m_Root->m_Window = nullptr;
    if (s_KeyWindow == this)
        s_KeyWindow = nullptr;
}

void HostWindow::SetRootViewController(HostViewController* controller)
{
    if (controller == m_Root)
        return;
    HostViewController* old = m_Root;
    if (old)
    {
        if (m_Visible)
            old->ViewWillDisappear(false);
        // A view that has meanwhile been placed under another superview is left there.
        if (old->m_View && old->m_View->GetSuperview() == this)
            old->m_View->RemoveFromSuperview();
        old->m_Window = nullptr;
        // Both links are cut before ViewDidDisappear, so that call finds the controller already
        // without a window.
        m_Root = nullptr;
        if (m_Visible)
            old->ViewDidDisappear(false);
    }
    if (!controller)
        return;
    // A controller is the root of one window at a time; the other window lets it go first, with
    // its own disappearance calls if it is visible.
    if (controller->m_Window && controller->m_Window != this)
        controller->m_Window->SetRootViewController(nullptr);
    m_Root = controller;
    controller->m_Window = this;
    // A new root turns to the window's orientation when it can, else to the first it supports.
    unsigned supported = controller->SupportedInterfaceOrientations();
    // When none of the orientations tried is supported, the controller keeps the one it had.
    if (supported & HostOrientationMask(m_InterfaceOrientation))
        controller->m_InterfaceOrientation = m_InterfaceOrientation;
    else
        for (int o = kHostOrientationPortrait; o <= kHostOrientationLandscapeLeft; ++o)
            if (supported & HostOrientationMask(o))
            {
                controller->m_InterfaceOrientation = o;
                break;
            }
    if (m_Visible)
        controller->ViewWillAppear(false);
    if (HostView* view = controller->m_View)
    {
        // Sized before it is added, so the view already fills the window when ViewDidAppear runs.
        view->SetFrame(GetBounds());
        AddSubview(view);
    }
    if (m_Visible)
        controller->ViewDidAppear(false);
}

void HostWindow::MakeKeyAndVisible()
{
    // Done before the early return, so calling this on a visible window makes it the key window
    // again without repeating the appearance calls.
    s_KeyWindow = this;
    SetHidden(false);
    if (m_Visible)
        return;
    m_Visible = true;
    if (m_Root)
    {
        m_Root->ViewWillAppear(false);
        m_Root->ViewDidAppear(false);
    }
}

bool HostWindow::RotateToInterfaceOrientation(int orientation, double duration)
{
    if (orientation < kHostOrientationPortrait || orientation > kHostOrientationLandscapeLeft)
        return false;
    if (orientation == m_InterfaceOrientation)
        return true;
    // Refusal comes before any change or callback, so a false result leaves everything as it was.
    // Without a root, every orientation in range is accepted.
    if (m_Root && (!m_Root->ShouldAutorotate() ||
                   !(m_Root->SupportedInterfaceOrientations() & HostOrientationMask(orientation))))
        return false;
    int from = m_InterfaceOrientation;
    if (m_Root)
        m_Root->WillRotateToInterfaceOrientation(orientation, duration);
    m_InterfaceOrientation = orientation;
    if (HostOrientationIsLandscape(from) != HostOrientationIsLandscape(orientation))
    {
        HostRect b = GetBounds();
        // Only a switch between portrait and landscape swaps the sides. For 320 by 480 at (0, 0),
        // SetBounds resizes the subviews but keeps the centre, which moves the frame to (-80, 80);
        // SetFrame then puts it back at (0, 0), and since the size no longer changes, the subviews
        // are not resized twice.
        SetBounds(MakeHostRect(0, 0, b.size.height, b.size.width));
        SetFrame(MakeHostRect(0, 0, b.size.height, b.size.width));
    }
    if (m_Root)
    {
        // Set before the callback, so the controller already reports the new orientation there and
        // gets the old one as the argument.
        m_Root->m_InterfaceOrientation = orientation;
        m_Root->DidRotateFromInterfaceOrientation(from);
    }
    return true;
}

void HostWindow::DispatchTouch(const HostTouch& touch, const std::vector<HostTouch>& allTouches)
{
    HostView* view = nullptr;
    if (touch.phase == kHostTouchBegan)
    {
        // When nothing is hit, no entry is made, and the later phases of this touch are dropped.
        view = HitTest(touch.location);
        if (view)
            m_TouchViews[touch.id] = view;
    }
    else
    {
        auto it = m_TouchViews.find(touch.id);
        if (it != m_TouchViews.end())
            view = it->second;
        // Removed before the checks below, so the entry goes away even when the view no longer
        // receives the touch.
        if (touch.phase == kHostTouchEnded || touch.phase == kHostTouchCancelled)
            m_TouchViews.erase(touch.id);
    }
    // A view that left the window (or was destroyed) since the touch began no longer hears it; the search
    // compares pointers only, so a destroyed view is never touched.
    if (!view || !Holds(this, view))
        return;
    std::vector<HostTouch> changed{touch};
    // Only this copy carries the view; the touches in allTouches are passed on as the caller
    // filled them.
    changed[0].view = view;
    switch (touch.phase)
    {
    case kHostTouchBegan: view->TouchesBegan(changed, allTouches); break;
    case kHostTouchMoved:
    case kHostTouchStationary: view->TouchesMoved(changed, allTouches); break;
    case kHostTouchEnded: view->TouchesEnded(changed, allTouches); break;
    case kHostTouchCancelled: view->TouchesCancelled(changed, allTouches); break;
    }
}

HostView* HostWindow::GetTouchView(uint64_t touchId) const
{
    auto it = m_TouchViews.find(touchId);
    // Null for a touch that hit nothing, or one that has ended or been cancelled.
    return it == m_TouchViews.end() ? nullptr : it->second;
}
