#pragma once

#include "Platform/Host/HostGeometry.h"

#include <cstdint>
#include <vector>

class GLDrawable;
class HostView;
class HostWindow;

enum HostTouchPhase
{
    kHostTouchBegan = 0,
    kHostTouchMoved = 1,
    kHostTouchStationary = 2,
    kHostTouchEnded = 3,
    kHostTouchCancelled = 4,
};

// One finger. Locations are in the coordinates of the window (points, origin top-left).
struct HostTouch
{
    uint64_t id = 0;
    HostTouchPhase phase = kHostTouchBegan;
    HostPoint location;
    HostPoint previousLocation;
    int tapCount = 1;
    double timestamp = 0;
    // The view the touch began in, once the window has dispatched it; null before.
    const HostView* view = nullptr;
};

// Autoresizing bits: how a view follows a change of its superview's size.
enum HostAutoresizing
{
    kHostAutoresizeFlexibleLeftMargin = 1,
    kHostAutoresizeFlexibleWidth = 2,
    kHostAutoresizeFlexibleRightMargin = 4,
    kHostAutoresizeFlexibleTopMargin = 8,
    kHostAutoresizeFlexibleHeight = 16,
    kHostAutoresizeFlexibleBottomMargin = 32,
};

// A view as a plain record with a hierarchy. The hierarchy does not own views: whoever makes a view keeps it
// and a destroyed view leaves its superview and lets its subviews go.
class HostView
{
public:
    explicit HostView(const HostRect& frame = HostRect());
    virtual ~HostView();
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    const HostRect& GetFrame() const { return m_Frame; }
    // Moves and resizes; the bounds take the new size, subviews follow by their autoresizing masks.
    void SetFrame(const HostRect& frame);
    const HostRect& GetBounds() const { return m_Bounds; }
    void SetBounds(const HostRect& bounds);
    const HostAffineTransform& GetTransform() const { return m_Transform; }
    void SetTransform(const HostAffineTransform& transform) { m_Transform = transform; }

    float GetContentScaleFactor() const { return m_ContentScale; }
    void SetContentScaleFactor(float scale) { m_ContentScale = scale > 0 ? scale : 1; }
    unsigned GetAutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(unsigned mask) { m_AutoresizingMask = mask; }
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouch = enabled; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool exclusive) { m_ExclusiveTouch = exclusive; }
    bool IsUserInteractionEnabled() const { return m_UserInteraction; }
    void SetUserInteractionEnabled(bool enabled) { m_UserInteraction = enabled; }

    // The drawable behind the view, for views that are rendered into; not owned.
    GLDrawable* GetLayer() const { return m_Layer; }
    void SetLayer(GLDrawable* layer) { m_Layer = layer; }

    // Adds on top (moving the view from a previous superview); a view cannot contain itself.
    void AddSubview(HostView* view);
    void RemoveFromSuperview();
    void BringSubviewToFront(HostView* view);
    HostView* GetSuperview() const { return m_Superview; }
    const std::vector<HostView*>& GetSubviews() const { return m_Subviews; }
    bool IsDescendantOf(const HostView* view) const;
    virtual HostWindow* GetWindow() const;

    void SetNeedsLayout() { m_NeedsLayout = true; }
    bool NeedsLayout() const { return m_NeedsLayout; }
    // Lays this view out when it needs it, then its subviews.
    void LayoutIfNeeded();

    // A point in window coordinates in this view's coordinates (frame origins only; transforms are not applied).
    HostPoint ConvertFromWindow(HostPoint point) const;
    // The deepest visible, interactive view under the point (in this view's coordinates), or null.
    HostView* HitTest(HostPoint point);

    // Touch handlers: the touches of this view that changed, and every touch of the event.
    virtual void TouchesBegan(const std::vector<HostTouch>&, const std::vector<HostTouch>&) {}
    virtual void TouchesMoved(const std::vector<HostTouch>&, const std::vector<HostTouch>&) {}
    virtual void TouchesEnded(const std::vector<HostTouch>&, const std::vector<HostTouch>&) {}
    virtual void TouchesCancelled(const std::vector<HostTouch>&, const std::vector<HostTouch>&) {}

protected:
    virtual void LayoutSubviews() {}

private:
    void ResizeSubviews(HostSize oldSize);

    HostRect m_Frame;
    HostRect m_Bounds;
    HostAffineTransform m_Transform;
    float m_ContentScale = 1;
    unsigned m_AutoresizingMask = 0;
    bool m_Hidden = false;
    bool m_Opaque = true;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_UserInteraction = true;
    bool m_NeedsLayout = true;
    GLDrawable* m_Layer = nullptr;
    HostView* m_Superview = nullptr;
    std::vector<HostView*> m_Subviews;
};
