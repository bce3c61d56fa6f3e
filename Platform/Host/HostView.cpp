/*
 * Maintains a tree of views that do not own each other and carries sizes, layout and points
 * through it. A superview pointer and its entry in the subview list are always changed together,
 * which the recursive walks rely on. Changing a size adjusts the subviews by their masks at once
 * and marks the view for layout, which runs later in LayoutIfNeeded, parents first. List order is
 * stacking order: the last subview is in front and is tried first in hit tests.
 */
#include "Platform/Host/HostView.h"

#include <algorithm>

HostView::HostView(const HostRect& frame) : m_Frame(frame), m_Bounds{{0, 0}, frame.size}
{
}

HostView::~HostView()
{
    RemoveFromSuperview();
    // Subviews outlive this view as detached roots; without this they would keep a pointer to
    // freed memory.
    for (HostView* child : m_Subviews)
        child->m_Superview = nullptr;
}

void HostView::SetFrame(const HostRect& frame)
{
    // Taken before the bounds are overwritten, as the subviews need the difference. A pure move
    // leaves them alone, and the origin of the bounds is kept.
    HostSize oldSize = m_Bounds.size;
    m_Frame = frame;
    m_Bounds.size = frame.size;
    if (oldSize.width != frame.size.width || oldSize.height != frame.size.height)
    {
        ResizeSubviews(oldSize);
        SetNeedsLayout();
    }
}

void HostView::SetBounds(const HostRect& bounds)
{
    HostSize oldSize = m_Bounds.size;
    m_Bounds = bounds;
    // The frame keeps its centre, as when a transformed view is resized through its bounds.
    float cx = m_Frame.origin.x + m_Frame.size.width / 2, cy = m_Frame.origin.y + m_Frame.size.height / 2;
    // With a frame of 100 by 50 at (0, 0) and new bounds of 50 by 100, the centre (50, 25) stays
    // and the origin becomes (25, -25).
    m_Frame.size = bounds.size;
    m_Frame.origin = {cx - bounds.size.width / 2, cy - bounds.size.height / 2};
    if (oldSize.width != bounds.size.width || oldSize.height != bounds.size.height)
    {
        ResizeSubviews(oldSize);
        SetNeedsLayout();
    }
}

void HostView::ResizeSubviews(HostSize oldSize)
{
    float dw = m_Bounds.size.width - oldSize.width, dh = m_Bounds.size.height - oldSize.height;
    for (HostView* child : m_Subviews)
    {
        unsigned mask = child->m_AutoresizingMask;
        if (!mask)
            continue;
        HostRect f = child->m_Frame;
        // A change is shared among the flexible parts along each axis, as the platform does.
        auto share = [](float delta, unsigned m, unsigned lead, unsigned size, unsigned trail, float& origin,
                        float& length) {
            int parts = ((m & lead) ? 1 : 0) + ((m & size) ? 1 : 0) + ((m & trail) ? 1 : 0);
            if (!parts)
                return;
            // With 30 points more and a flexible leading margin and size, each gets 15; with all
            // three parts flexible, each gets 10. The trailing margin's share is not stored
            // anywhere, it is simply the space left over.
            float each = delta / parts;
            if (m & lead)
                origin += each;
            if (m & size)
                length += each;
        };
        share(dw, mask, kHostAutoresizeFlexibleLeftMargin, kHostAutoresizeFlexibleWidth,
              kHostAutoresizeFlexibleRightMargin, f.origin.x, f.size.width);
        share(dh, mask, kHostAutoresizeFlexibleTopMargin, kHostAutoresizeFlexibleHeight,
              kHostAutoresizeFlexibleBottomMargin, f.origin.y, f.size.height);
        // Going through SetFrame carries the change on to the child's own subviews.
        child->SetFrame(f);
    }
}

void HostView::AddSubview(HostView* view)
{
    // Adding an ancestor would close a loop in the tree, and walks such as IsDescendantOf and
    // LayoutIfNeeded would never end.
    if (!view || view == this || IsDescendantOf(view))
        return;
    // Detaching first also covers a view that is already here: it moves to the front instead of
    // being listed twice.
    view->RemoveFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
    view->SetNeedsLayout();
}

void HostView::RemoveFromSuperview()
{
    if (!m_Superview)
        return;
    std::vector<HostView*>& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void HostView::BringSubviewToFront(HostView* view)
{
    auto it = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (it == m_Subviews.end())
        return;
    m_Subviews.erase(it);
    m_Subviews.push_back(view);
}

bool HostView::IsDescendantOf(const HostView* view) const
{
    // Starts at this view, so a view counts as its own descendant.
    for (const HostView* v = this; v; v = v->m_Superview)
        if (v == view)
            return true;
    return false;
}

HostWindow* HostView::GetWindow() const
{
    return m_Superview ? m_Superview->GetWindow() : nullptr;
}

void HostView::LayoutIfNeeded()
{
    if (m_NeedsLayout)
    {
        // Cleared before the call, so a SetNeedsLayout made during layout survives for the next
        // pass.
        m_NeedsLayout = false;
        LayoutSubviews();
    }
    // A copy: layout may add or remove subviews.
    std::vector<HostView*> children = m_Subviews;
    // A child taken out by the layout of an earlier one is skipped, and one added that way waits
    // for the next pass.
    for (HostView* child : children)
        if (child->m_Superview == this)
            child->LayoutIfNeeded();
}

HostPoint HostView::ConvertFromWindow(HostPoint point) const
{
    if (!m_Superview)
        return point; // the window itself, or a view outside any window
    HostPoint p = m_Superview->ConvertFromWindow(point);
    // Window point (120, 80) in a child of the window with frame origin (100, 50) and bounds
    // origin (0, 10) becomes (20, 40).
    return {p.x - m_Frame.origin.x + m_Bounds.origin.x, p.y - m_Frame.origin.y + m_Bounds.origin.y};
}

HostView* HostView::HitTest(HostPoint point)
{
    // Failing here rules out the whole subtree, so a subview cannot be hit where it sticks out of
    // its parent, nor under a hidden or disabled one.
    if (m_Hidden || !m_UserInteraction || !m_Bounds.Contains(point))
        return nullptr;
    for (auto it = m_Subviews.rbegin(); it != m_Subviews.rend(); ++it)
    {
        HostView* child = *it;
        HostPoint local = {point.x - child->m_Frame.origin.x + child->m_Bounds.origin.x,
                           point.y - child->m_Frame.origin.y + child->m_Bounds.origin.y};
        if (HostView* hit = child->HitTest(local))
            return hit;
    }
    return this;
}
