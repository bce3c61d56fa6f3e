/*
 * Moves clipped content under touches, the wheel and scroll bars by shifting its transform and the
 * panel's clip offset in opposite directions, so the visible window stays put while the content
 * slides. Press and Drag turn touches into moves and momentum, Scroll stores wheel input, and
 * LateUpdate spends both until the view rests. OnScrollBar and UpdatePosition go from bar values
 * to a position through SetDragAmount. The bounds are cached in mBounds while mCalculatedBounds is
 * set, so a change of content needs that flag cleared. mIgnoreCallbacks keeps bar updates from
 * moving the content again.
 */
#include "UiToolkit/UIScrollView.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollBar.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cmath>

namespace UiToolkit
{

UIScrollView::ScrollViewList* UIScrollView::GetList()
{
    if (!list)
        list = ScriptRuntime::New<ScrollViewList>();
    return list;
}

bool UIScrollView::get_canMoveHorizontally()
{
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::get_canMoveVertically()
{
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

void UIScrollView::set_currentMomentum(OrrinEngine::Vector3 value)
{
    mMomentum = value;
    // LateUpdate skips a view at rest, so without this flag the new momentum would move nothing
    // there.
    mShouldMove = true;
}

OrrinEngine::Bounds UIScrollView::get_bounds()
{
    // This and the wrappers below call through the script runtime's virtual slots, so an override
    // in a derived class is reached; the Base methods hold the default bodies.
    return ScriptRuntime::CallVirtual<&UIScrollView::BaseGetBounds>(reinterpret_cast<System::Object*>(this));
}

bool UIScrollView::get_shouldMoveHorizontally()
{
    return ScriptRuntime::CallVirtual<&UIScrollView::BaseShouldMoveHorizontally>(
        reinterpret_cast<System::Object*>(this));
}

bool UIScrollView::get_shouldMoveVertically()
{
    return ScriptRuntime::CallVirtual<&UIScrollView::BaseShouldMoveVertically>(
        reinterpret_cast<System::Object*>(this));
}

bool UIScrollView::get_shouldMove()
{
    return ScriptRuntime::CallVirtual<&UIScrollView::BaseShouldMove>(reinterpret_cast<System::Object*>(this));
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds)
{
    ScriptRuntime::CallVirtual<&UIScrollView::BaseUpdateScrollbars>(reinterpret_cast<System::Object*>(this),
                                                                     recalculateBounds);
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars)
{
    ScriptRuntime::CallVirtual<&UIScrollView::BaseSetDragAmount>(reinterpret_cast<System::Object*>(this), x, y,
                                                                  updateScrollbars);
}

void UIScrollView::MoveRelative(OrrinEngine::Vector3 relative)
{
    ScriptRuntime::CallVirtual<&UIScrollView::BaseMoveRelative>(reinterpret_cast<System::Object*>(this), relative);
}

OrrinEngine::Bounds UIScrollView::BaseGetBounds()
{
    if (!mCalculatedBounds)
    {
        // The bounds are measured in the view's own space, so moving the view leaves the cache
        // valid, while adding or resizing widgets does not.
        mCalculatedBounds = true;
        mTrans = get_transform();
        mBounds = DORUMath::CalculateRelativeWidgetBounds(mTrans.Get(), mTrans.Get());
    }
    return mBounds;
}

namespace
{
// The content, with the soft borders of a soft clip, is wider than the view by at least half a unit.
bool ScrollContentExceedsView(UIPanel* panel, float contentSize, float softness, float viewSize)
{
    // The soft border counts on both sides: content of 100 with softness 4 takes 108, which
    // exceeds a view of 105.
    if (ScriptRuntime::Ref<UIPanel>(panel)->get_clipping() == Clipping::SoftClip)
        contentSize += softness * 2.0f;
    return OrrinEngine::Mathf::RoundToInt(contentSize - viewSize) > 0;
}
}

bool UIScrollView::BaseShouldMoveHorizontally()
{
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    return ScrollContentExceedsView(mPanel, get_bounds().get_size().x, panel->get_clipSoftness().x, panel->get_width());
}

bool UIScrollView::BaseShouldMoveVertically()
{
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    return ScrollContentExceedsView(mPanel, get_bounds().get_size().y, panel->get_clipSoftness().y,
                                    panel->get_height());
}

bool UIScrollView::BaseShouldMove()
{
    if (!disableDragIfFits)
        return true;
    if (!OrrinEngine::Object::op_Implicit(mPanel))
        mPanel = get_gameObject()->GetComponent<UIPanel>().Get();
    // The region holds its centre in x and y and its full size in z and w. With centre 0 and width
    // 200, content from -100 to 150 passes the right edge at 100 and may move.
    const OrrinEngine::Vector4 clip = ScriptRuntime::Ref<UIPanel>(mPanel)->get_finalClipRegion();
    const OrrinEngine::Bounds b = get_bounds();
    // A region of no size stands for the whole screen, not half of it.
    const float hx = clip.z == 0.0f ? float(OrrinEngine::Screen::get_width()) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? float(OrrinEngine::Screen::get_height()) : clip.w * 0.5f;
    if (get_canMoveHorizontally() && (b.get_min().x < clip.x - hx || b.get_max().x > clip.x + hx))
        return true;
    return get_canMoveVertically() && (b.get_min().y < clip.y - hy || b.get_max().y > clip.y + hy);
}

bool UIScrollView::RestrictWithinBounds(bool instant)
{
    return RestrictWithinBounds(instant, true, true);
}

// Finds the shift that brings the content back inside the panel and applies it on the given axes,
// through a spring or at once. Returns true when a correction was started or made, false without a
// panel or when the shift is negligible.
bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical)
{
    if (!OrrinEngine::Object::op_Implicit(mPanel))
        return false;
    OrrinEngine::Vector3 min = get_bounds().get_min();
    OrrinEngine::Vector3 max = get_bounds().get_max();
    if (horizontal)
    {
        min.x -= m_BoundsOverAllowance;
        max.x += m_BoundsOverAllowance;
    }
    if (vertical)
    {
        min.y -= m_BoundsOverAllowance;
        max.y += m_BoundsOverAllowance;
    }
    OrrinEngine::Vector3 constraint = ScriptRuntime::Ref<UIPanel>(mPanel)->CalculateConstrainOffset(min, max);
    if (!horizontal)
        constraint.x = 0.0f;
    if (!vertical)
        constraint.y = 0.0f;
    // The limit is on the squared length, so shifts up to about 0.32 units are left alone and do
    // not count as corrections.
    if (constraint.get_sqrMagnitude() <= 0.1f)
        return false;
    if (!instant && dragEffect == DragEffect::MomentumAndSpring)
    {
        // Glides back to a whole-unit position.
        OrrinEngine::Vector3 pos = mTrans->get_localPosition() + constraint;
        pos.x = float(OrrinEngine::Mathf::RoundToInt(pos.x));
        pos.y = float(OrrinEngine::Mathf::RoundToInt(pos.y));
        SpringPanel* sp = SpringPanel::Begin(mPanel->get_gameObject().Get(), pos, 13.0f);
        ScriptRuntime::Ref<SpringPanel>(sp)->strength = 8.0f;
        return true;
    }
    MoveRelative(constraint);
    // Only the corrected axes lose their momentum, so a glide along the other axis goes on.
    if (std::abs(constraint.x) > 0.01f)
        mMomentum.x = 0.0f;
    if (std::abs(constraint.y) > 0.01f)
        mMomentum.y = 0.0f;
    if (std::abs(constraint.z) > 0.01f)
        mMomentum.z = 0.0f;
    mScroll = 0.0f;
    return true;
}

void UIScrollView::BaseUpdateScrollbars(bool recalculateBounds)
{
    if (!Exists(mPanel))
        return;
    if (!Exists(horizontalScrollBar) && !Exists(verticalScrollBar))
    {
        if (recalculateBounds)
            mCalculatedBounds = false;
        return;
    }
    if (recalculateBounds)
    {
        // The cache has to go first, as get_shouldMove may read the bounds.
        mCalculatedBounds = false;
        mShouldMove = get_shouldMove();
    }
    const OrrinEngine::Bounds b = get_bounds();
    const OrrinEngine::Vector3 bmin = b.get_min();
    const OrrinEngine::Vector3 bmax = b.get_max();
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    const OrrinEngine::Vector4 clip = panel->get_finalClipRegion();
    const bool soft = panel->get_clipping() == Clipping::SoftClip;
    // The even part of the region, less the soft border.
    auto halfView = [&](float size, float softness) {
        // A size of 201 becomes 200, which gives a half of 100, or 90 with a soft border of 10.
        int32_t n = OrrinEngine::Mathf::RoundToInt(size);
        if ((n & 1) != 0)
            --n;
        return float(n) * 0.5f - (soft ? softness : 0.0f);
    };
    if (Exists(horizontalScrollBar) && bmax.x > bmin.x)
    {
        const float half = halfView(clip.z, panel->get_clipSoftness().x);
        // The two gaps are the lengths of content hidden before and after the view. Content from
        // -100 to 300 in a view from -100 to 100 gives 0 and 200.
        UpdateScrollbars(horizontalScrollBar, clip.x - half - bmin.x, bmax.x - (clip.x + half), bmax.x - bmin.x,
                         half * 2.0f, false);
    }
    if (Exists(verticalScrollBar) && bmax.y > bmin.y)
    {
        const float half = halfView(clip.w, panel->get_clipSoftness().y);
        // Here the first gap lies at the bottom, so the bar is inverted and its value 0 stands for
        // the top.
        UpdateScrollbars(verticalScrollBar, clip.y - half - bmin.y, bmax.y - (clip.y + half), bmax.y - bmin.y,
                         half * 2.0f, true);
    }
}

// Turns the hidden lengths into the bar's value and size. With gaps 0 and 200, content 400 and
// view 200, a is 0 and b 0.5, so the value is 0 (1 when inverted) and the bar covers half its
// track.
void UIScrollView::UpdateScrollbars(UIProgressBar* slider, float contentMin, float contentMax, float contentSize,
                                    float viewSize, bool inverted)
{
    ScriptRuntime::Ref<UIProgressBar> bar(slider);
    // Setting the value or size can run OnScrollBar through the bar's change delegates, and that
    // would move the content in turn. The flag ends up false here even if the caller had set it.
    mIgnoreCallbacks = true;
    float a;
    float b;
    if (viewSize < contentSize)
    {
        a = OrrinEngine::Mathf::Clamp01(contentMin / contentSize);
        b = OrrinEngine::Mathf::Clamp01(contentMax / contentSize);
    }
    else
    {
        // Content smaller than the view gives negative gaps; with the sign turned, a and b measure
        // the empty space beside it.
        a = OrrinEngine::Mathf::Clamp01(-contentMin / contentSize);
        b = OrrinEngine::Mathf::Clamp01(-contentMax / contentSize);
    }
    const float p = a + b;
    // With next to nothing hidden the quotient means little, so the bar goes to a fixed end.
    if (inverted)
        bar->set_value(p > 0.001f ? 1.0f - a / p : 0.0f);
    else
        bar->set_value(p > 0.001f ? a / p : 1.0f);
    // The gaps are fractions of the content already: dividing them again would leave a nearly full bar.
    if (auto* sb = ScriptRuntime::As<UIScrollBar>(AsObject(slider)))
        sb->set_barSize(1.0f - p);
    mIgnoreCallbacks = false;
}

// Subscribes OnScrollBar to each existing bar and sets the bar's first alpha; FadeScrollbars takes
// over from there unless the bars are always shown.
void UIScrollView::CheckScrollbars()
{
    auto hook = [this](UIProgressBar* bar, bool visible) {
        if (!Exists(bar))
            return;
        EventDelegate::Add(bar->onChange,
                           EventDelegate::Callback::FromMember<&UIScrollView::OnScrollBar, EventDelegate::Callback>(
                               AsObject(this)));
        bar->set_alpha(showScrollBars == ShowCondition::Always || visible ? 1.0f : 0.0f);
    };
    if (Exists(horizontalScrollBar))
        hook(horizontalScrollBar, get_shouldMoveHorizontally());
    if (Exists(verticalScrollBar))
        hook(verticalScrollBar, get_shouldMoveVertically());
}

void UIScrollView::OnScrollBar()
{
    if (mIgnoreCallbacks)
        return;
    mIgnoreCallbacks = true;
    // A missing bar counts as 0, the left or top end; SetDragAmount ignores it on an axis that may
    // not move.
    const float x = Exists(horizontalScrollBar) ? horizontalScrollBar->get_value() : 0.0f;
    const float y = Exists(verticalScrollBar) ? verticalScrollBar->get_value() : 0.0f;
    SetDragAmount(x, y, false);
    mIgnoreCallbacks = false;
}

// Places the view at fractions of its travel, x from the left and y from the top. Without
// updateScrollbars it moves the transform and the clip offset together; with it, only the clip
// offset is set and the bars are refreshed.
void UIScrollView::BaseSetDragAmount(float x, float y, bool updateScrollbars)
{
    if (!OrrinEngine::Object::op_Implicit(mPanel))
        mPanel = get_gameObject()->GetComponent<UIPanel>().Get();
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    DisableSpring();
    const OrrinEngine::Bounds b = get_bounds();
    // Content that is flat on one axis stops the placement on both.
    if (b.get_min().x == b.get_max().x || b.get_min().y == b.get_max().y)
        return;
    const OrrinEngine::Vector4 clip = panel->get_finalClipRegion();
    float cx = clip.x;
    float cy = clip.y;
    // These are the farthest centres the view may take. Content from 0 to 400 and a width of 200
    // give 100 and 300, so x = 0.5 puts the centre at 200.
    float left = b.get_min().x + clip.z * 0.5f;
    float right = b.get_max().x - clip.z * 0.5f;
    float bottom = b.get_min().y + clip.w * 0.5f;
    float top = b.get_max().y - clip.w * 0.5f;
    if (panel->get_clipping() == Clipping::SoftClip)
    {
        const OrrinEngine::Vector2 soft = panel->get_clipSoftness();
        left -= soft.x;
        right += soft.x;
        bottom -= soft.y;
        top += soft.y;
    }
    const float ox = OrrinEngine::Mathf::Lerp(left, right, x);
    const float oy = OrrinEngine::Mathf::Lerp(top, bottom, y);
    if (!updateScrollbars)
    {
        // The transform moves by the reverse of the change in clip centre: from 100 to 200 the
        // content shifts by -100 and the window stays where it was.
        OrrinEngine::Vector3 pos = mTrans->get_localPosition();
        if (get_canMoveHorizontally())
            pos.x += clip.x - ox;
        if (get_canMoveVertically())
            pos.y += clip.y - oy;
        mTrans->set_localPosition(pos);
    }
    if (get_canMoveHorizontally())
        cx = ox;
    if (get_canMoveVertically())
        cy = oy;
    const OrrinEngine::Vector4 base = panel->get_baseClipRegion();
    panel->set_clipOffset(OrrinEngine::Vector2(cx - base.x, cy - base.y));
    // The bounds are measured anew only while no touch holds the drag, -10 being the id for none.
    if (updateScrollbars)
        UpdateScrollbars(mDragID == -10);
}

void UIScrollView::ResetPosition()
{
    if (!get_enabled() || !GetActiveInHierarchy(get_gameObject().Get()))
        return;
    mCalculatedBounds = false;
    const OrrinEngine::Vector2 pv = DORUMath::GetPivotOffset(contentPivot);
    // The pivot's y runs upwards while SetDragAmount counts y from the top, hence 1 - pv.y: an
    // offset of (0, 1) becomes (0, 0), the top left. The first call moves the content; the second
    // leaves the transform alone and brings the bars up to date.
    SetDragAmount(pv.x, 1.0f - pv.y, false);
    SetDragAmount(pv.x, 1.0f - pv.y, true);
}

// Fits changed content to the bar values: the fresh bounds are placed at the old values first,
// then the bars get their new size. An axis without a bar takes its place from contentPivot.
void UIScrollView::UpdatePosition()
{
    if (mIgnoreCallbacks || (!Exists(horizontalScrollBar) && !Exists(verticalScrollBar)))
        return;
    mIgnoreCallbacks = true;
    mCalculatedBounds = false;
    const OrrinEngine::Vector2 pv = DORUMath::GetPivotOffset(contentPivot);
    const float x = Exists(horizontalScrollBar) ? horizontalScrollBar->get_value() : pv.x;
    const float y = Exists(verticalScrollBar) ? verticalScrollBar->get_value() : 1.0f - pv.y;
    SetDragAmount(x, y, false);
    UpdateScrollbars(true);
    mIgnoreCallbacks = false;
}

// Shifts the transform and takes the same amount from the clip offset, so the window keeps its
// place. Needs mTrans and mPanel to be set. The cached bounds stay valid, so the bars are
// refreshed without measuring.
void UIScrollView::BaseMoveRelative(OrrinEngine::Vector3 relative)
{
    mTrans->set_localPosition(mTrans->get_localPosition() + relative);
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    const OrrinEngine::Vector2 co = panel->get_clipOffset();
    panel->set_clipOffset(OrrinEngine::Vector2(co.x - relative.x, co.y - relative.y));
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(OrrinEngine::Vector3 absolute)
{
    // Subtracting the converted origin cancels the transform's position, so a world distance does
    // not pick up an offset.
    const OrrinEngine::Vector3 a = mTrans->InverseTransformPoint(absolute);
    const OrrinEngine::Vector3 b = mTrans->InverseTransformPoint(OrrinEngine::Vector3());
    MoveRelative(a - b);
}

// A spring left running would keep pulling towards its old target and work against a drag, wheel
// turn or placement.
void UIScrollView::DisableSpring()
{
    ScriptRuntime::Ref<SpringPanel> sp = get_gameObject()->GetComponent<SpringPanel>();
    if (OrrinEngine::Object::op_Implicit(sp.Get()))
        sp->set_enabled(false);
}

// Starts or ends a touch on the view. A press stops what is moving and records where the drag
// begins; a release hands over to centring or to the bounds check, with the momentum left for
// LateUpdate.
void UIScrollView::Press(bool pressed)
{
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        return;
    if (smoothDragStart && pressed)
    {
        mDragStarted = false;
        mDragStartOffset = OrrinEngine::Vector2();
    }
    if (!get_enabled() || !DORUTools::GetActive(get_gameObject().Get()))
        return;
    // Only the touch that owns the drag releases it; another finger lifting leaves the id alone.
    if (!pressed && mDragID == UICamera::currentTouchID)
        mDragID = -10;
    mCalculatedBounds = false;
    mShouldMove = get_shouldMove();
    if (!mShouldMove)
        return;
    mPressed = pressed;
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    if (pressed)
    {
        mMomentum = OrrinEngine::Vector3();
        mScroll = 0.0f;
        DisableSpring();
        mLastPos = UICamera::lastWorldPosition;
        // Drag meets this plane with the touch's ray. It passes through the pressed point and
        // faces along the view's own z axis, so a rotated view is dragged within its own surface.
        mPlane = OrrinEngine::Plane(mTrans->get_rotation() * OrrinEngine::Vector3(0.0f, 0.0f, -1.0f), mLastPos);
        // Dragging starts on whole units.
        const OrrinEngine::Vector2 co = panel->get_clipOffset();
        panel->set_clipOffset(OrrinEngine::Vector2(std::round(co.x), std::round(co.y)));
        mTrans->set_localPosition(RoundXY(mTrans->get_localPosition()));
        if (!smoothDragStart)
        {
            mDragStarted = true;
            mDragStartOffset = OrrinEngine::Vector2();
            if (onDragStarted)
                onDragStarted->Invoke();
        }
        return;
    }
    if (Exists(centerOnChild))
    {
        // Centring takes over the release, so the bounds check and onDragFinished are skipped.
        centerOnChild->Recenter();
        return;
    }
    if (restrictWithinPanel && panel->get_clipping() != Clipping::None)
        RestrictWithinBounds(dragEffect == DragEffect::None, get_canMoveHorizontally(), get_canMoveVertically());
    if (mDragStarted && onDragFinished)
        onDragFinished->Invoke();
    if (!mShouldMove && onStoppedMoving)
        onStoppedMoving->Invoke();
}

OrrinEngine::Vector3 UIScrollView::AllowedAxes(OrrinEngine::Vector3 offset)
{
    switch (movement)
    {
    case Movement::Horizontal:
        return OrrinEngine::Vector3(offset.x, 0.0f, 0.0f);
    case Movement::Vertical:
        return OrrinEngine::Vector3(0.0f, offset.y, 0.0f);
    case Movement::Unrestricted:
        return OrrinEngine::Vector3(offset.x, offset.y, 0.0f);
    case Movement::Custom:
        break;
    }
    // Custom scales each axis: (10, 4) with a customMovement of (1, 0.5) becomes (10, 2).
    return OrrinEngine::Vector3(offset.x * customMovement.x, offset.y * customMovement.y, 0.0f);
}

// Follows the touch: it casts the screen point onto the plane from Press, limits the step to the
// allowed axes, adds to the momentum and moves the content. mLastPos holds the last hit, so each
// call handles only the step since then.
void UIScrollView::Drag()
{
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        return;
    if (!get_enabled() || !DORUTools::GetActive(get_gameObject().Get()) || !mShouldMove)
        return;
    if (mDragID == -10)
        mDragID = UICamera::currentTouchID;
    ScriptRuntime::Ref<UICamera::MouseOrTouch> touch(UICamera::currentTouch);
    touch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    if (smoothDragStart && !mDragStarted)
    {
        mDragStarted = true;
        // The distance already covered is taken off later positions, so the content does not jump:
        // a first drag at 112 with a delta of 12 counts as 100.
        mDragStartOffset = touch->totalDelta;
        if (onDragStarted)
            onDragStarted->Invoke();
    }
    const OrrinEngine::Vector2 at = smoothDragStart ? touch->pos - mDragStartOffset : touch->pos;
    const OrrinEngine::Ray ray =
        ScriptRuntime::Ref<OrrinEngine::Camera>(UICamera::currentCamera)->ScreenPointToRay(OrrinEngine::Vector3(at.x, at.y, 0.0f));
    float dist = 0.0f;
    if (!mPlane.Raycast(ray, dist))
        return;
    const OrrinEngine::Vector3 hit = ray.GetPoint(dist);
    OrrinEngine::Vector3 offset = hit - mLastPos;
    mLastPos = hit;
    // The axes are limited in the view's own space and the step is turned back to world space, so
    // a rotated view slides along its own axes.
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f)
        offset = mTrans->TransformDirection(AllowedAxes(mTrans->InverseTransformDirection(offset)));
    // The blend amounts to adding 0.67 of the scaled step: with momentumAmount 35 and a step of
    // 10, 10 * 0.35 * 0.67 adds about 2.35 a call.
    if (dragEffect == DragEffect::None)
        mMomentum = OrrinEngine::Vector3();
    else
        mMomentum = OrrinEngine::Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    ScriptRuntime::Ref<UIPanel> panel(mPanel);
    if (iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring)
    {
        const OrrinEngine::Bounds b = get_bounds();
        // Past the edge the content follows the finger at half speed.
        if (panel->CalculateConstrainOffset(b.get_min(), b.get_max()).get_magnitude() > 1.0f)
        {
            MoveAbsolute(offset * 0.5f);
            mMomentum = mMomentum * 0.5f;
        }
        else
            MoveAbsolute(offset);
    }
    else
        MoveAbsolute(offset);
    // MomentumAndSpring may be dragged past the edge and is pulled back after release; the other
    // effects are held inside at every step.
    if (restrictWithinPanel && panel->get_clipping() != Clipping::None && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true, get_canMoveHorizontally(), get_canMoveVertically());
}

// Moves the bars' alpha towards shown or hidden. Under WhenDragging both fade out once no touch
// holds the view and the momentum is at most 0.01.
void UIScrollView::FadeScrollbars(float dt)
{
    bool vertical = false;
    bool horizontal = false;
    if (showScrollBars != ShowCondition::WhenDragging || mDragID != -10 || mMomentum.get_magnitude() > 0.01f)
    {
        vertical = get_shouldMoveVertically();
        horizontal = get_shouldMoveHorizontally();
    }
    auto fade = [dt](UIProgressBar* bar, bool visible) {
        if (!Exists(bar))
            return;
        const float alpha = bar->get_alpha();
        // Fading in from 0 takes a sixth of a second, fading out from 1 a third.
        const float next = OrrinEngine::Mathf::Clamp01(alpha + (visible ? dt * 6.0f : -dt * 3.0f));
        if (alpha != next)
            bar->set_alpha(next);
    };
    fade(verticalScrollBar, vertical);
    fade(horizontalScrollBar, horizontal);
}

void UIScrollView::Scroll(float delta)
{
    if (!get_enabled() || !GetActiveInHierarchy(get_gameObject().Get()) || scrollWheelFactor == 0.0f)
        return;
    DisableSpring();
    mShouldMove = mShouldMove || get_shouldMove();
    // A turn in the other direction drops what is left of the old one, so it need not be worked
    // off first; turns in the same direction add up until LateUpdate uses them.
    if (OrrinEngine::Mathf::Sign(mScroll) != OrrinEngine::Mathf::Sign(delta))
        mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

void UIScrollView::LateUpdate()
{
    if (!OrrinEngine::Application::get_isPlaying())
        return;
    const float dt = RealTime::get_deltaTime();
    // This stands before the mShouldMove check so that the bars can still fade on a view at rest.
    if (showScrollBars != ShowCondition::Always && (Exists(verticalScrollBar) || Exists(horizontalScrollBar)))
        FadeScrollbars(dt);
    if (!mShouldMove)
        return;
    if (mPressed)
    {
        // A held touch decays the momentum at a fixed rate, whatever the dampening after release.
        mScroll = 0.0f;
        // The returned step is dropped because Drag moves the content; only the decay of mMomentum
        // matters, so a finger held still before release throws the content less far.
        DORUMath::SpringDampen(mMomentum, 9.0f, dt);
        return;
    }
    if (mMomentum.get_magnitude() > 0.0001f || mScroll != 0.0f)
    {
        const float s = mScroll * 0.05f;
        OrrinEngine::Vector3 wheel;
        if (movement == Movement::Horizontal)
            wheel = OrrinEngine::Vector3(s, 0.0f, 0.0f);
        else if (movement == Movement::Vertical)
            wheel = OrrinEngine::Vector3(0.0f, s, 0.0f);
        else if (movement == Movement::Unrestricted)
            wheel = OrrinEngine::Vector3(s, s, 0.0f);
        else
            wheel = OrrinEngine::Vector3(s * customMovement.x, s * customMovement.y, 0.0f);
        // A positive scroll takes momentum away: mScroll 2 on an unrotated horizontal view takes
        // 0.1 off x.
        mMomentum = mMomentum - mTrans->TransformDirection(wheel);
        mScroll = DORUMath::SpringLerp(mScroll, 0.0f, 20.0f, dt);
        // The spring only halves its way down to the smallest float and never reaches 0, so the glide would
        // never end.
        if (std::abs(mScroll) < 0.0001f)
            mScroll = 0.0f;
        // SpringDampen gives this frame's step and also shrinks mMomentum, which brings the glide
        // to its end.
        MoveAbsolute(DORUMath::SpringDampen(mMomentum, dampenStrength, dt));
        if (restrictWithinPanel && ScriptRuntime::Ref<UIPanel>(mPanel)->get_clipping() != Clipping::None)
        {
            if (Exists(centerOnChild) && centerOnChild->get_enabled() &&
                DORUTools::GetActive(centerOnChild->get_gameObject().Get()))
            {
                // With a page threshold the glide is cut short here; without one the view is
                // centred again on each gliding frame.
                if (centerOnChild->nextPageThreshold != 0.0f)
                {
                    mMomentum = OrrinEngine::Vector3();
                    mScroll = 0.0f;
                }
                else
                    centerOnChild->Recenter();
            }
            else
                RestrictWithinBounds(false, get_canMoveHorizontally(), get_canMoveVertically());
        }
        if (onMomentumMove)
            onMomentumMove->Invoke();
        return;
    }
    mScroll = 0.0f;
    mMomentum = OrrinEngine::Vector3();
    // An enabled spring still moves the view, so mShouldMove stays set until it is done, and
    // onStoppedMoving waits for the real rest.
    ScriptRuntime::Ref<SpringPanel> sp = get_gameObject()->GetComponent<SpringPanel>();
    if (OrrinEngine::Object::op_Implicit(sp.Get()) && sp->get_enabled())
        return;
    mShouldMove = false;
    if (onStoppedMoving)
        onStoppedMoving->Invoke();
}

void UIScrollView::Awake()
{
    mTrans = get_transform();
    mPanel = get_gameObject()->GetComponent<UIPanel>().Get();
    // The bounds checks skip a panel without clipping, so it gets the mode that constrains the
    // content without cutting it.
    if (OrrinEngine::Object::op_Implicit(mPanel) && mPanel->get_clipping() == Clipping::None)
        mPanel->set_clipping(Clipping::ConstrainButDontClip);
    // A scale setting is turned into a movement and then zeroed so it is not converted again: (1,
    // 0) becomes Horizontal, (0.5, 1) becomes Custom with those factors.
    if (movement != Movement::Custom && scale.get_sqrMagnitude() > 0.001f)
    {
        if (scale.x == 1.0f && scale.y == 0.0f)
            movement = Movement::Horizontal;
        else if (scale.x == 0.0f && scale.y == 1.0f)
            movement = Movement::Vertical;
        else if (scale.x == 1.0f && scale.y == 1.0f)
            movement = Movement::Unrestricted;
        else
        {
            movement = Movement::Custom;
            customMovement = OrrinEngine::Vector2(scale.x, scale.y);
        }
        scale = OrrinEngine::Vector3();
    }
    // relativePositionOnReset counts y from the top, so it is flipped for the pivot: (0, 1)
    // becomes (0, 0), the bottom left. A contentPivot other than TopLeft takes precedence.
    if (contentPivot == Pivot::TopLeft && (relativePositionOnReset.x != 0.0f || relativePositionOnReset.y != 0.0f))
    {
        contentPivot =
            DORUMath::GetPivot(OrrinEngine::Vector2(relativePositionOnReset.x, 1.0f - relativePositionOnReset.y));
        relativePositionOnReset = OrrinEngine::Vector2();
    }
}

void UIScrollView::OnEnable()
{
    ScriptRuntime::Ref<ScrollViewList>(GetList())->Add(this);
    // On the first enable Start has not run yet and will hook the bars itself; later enables do it
    // here.
    if (mStarted && OrrinEngine::Application::get_isPlaying())
        CheckScrollbars();
}

void UIScrollView::Start()
{
    mStarted = true;
    if (OrrinEngine::Application::get_isPlaying())
        CheckScrollbars();
}

void UIScrollView::OnDisable()
{
    ScriptRuntime::Ref<ScrollViewList>(GetList())->Remove(this);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, ScrollMovement, "", "ScrollMovement", UiToolkit::GetScriptImage,
                         GRUM_ENUM_ScrollMovement)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, ScrollDragEffect, "", "ScrollDragEffect", UiToolkit::GetScriptImage,
                         GRUM_ENUM_ScrollDragEffect)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, ScrollShowCondition, "", "ScrollShowCondition", UiToolkit::GetScriptImage,
                         GRUM_ENUM_ScrollShowCondition)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIScrollView::OnDragNotification, System::MulticastDelegate, "",
                          "OnDragNotification", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::UIScrollView::OnDragNotification>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIScrollView, OrrinEngine::ScriptBehaviour, "", "UIScrollView",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIScrollView;
    builder.StaticField<&Self::list>("list");
    SCRIPT_FIELD(movement);
    builder.Field<&Self::m_BoundsOverAllowance>("mBoundsOverAllowance", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(dragEffect);
    SCRIPT_FIELD(restrictWithinPanel);
    SCRIPT_FIELD(disableDragIfFits);
    SCRIPT_FIELD(smoothDragStart);
    SCRIPT_FIELD(iOSDragEmulation);
    SCRIPT_FIELD(scrollWheelFactor);
    SCRIPT_FIELD(momentumAmount);
    SCRIPT_FIELD(dampenStrength);
    SCRIPT_FIELD(horizontalScrollBar);
    SCRIPT_FIELD(verticalScrollBar);
    SCRIPT_FIELD(showScrollBars);
    SCRIPT_FIELD(customMovement);
    SCRIPT_FIELD(contentPivot);
    SCRIPT_FIELD(onDragStarted);
    SCRIPT_FIELD(onDragFinished);
    SCRIPT_FIELD(onMomentumMove);
    SCRIPT_FIELD(onStoppedMoving);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(relativePositionOnReset);
    // The fields from here to centerOnChild are set at run time and kept out of serialization.
    SCRIPT_FIELD(mTrans, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPanel, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPlane, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLastPos, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPressed, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mMomentum, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mScroll, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mBounds, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mCalculatedBounds, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mShouldMove, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIgnoreCallbacks, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDragID, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDragStartOffset, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDragStarted, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(centerOnChild, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(get_panel);
    SCRIPT_METHOD(get_isDragging);
    SCRIPT_METHOD(get_canMoveHorizontally);
    SCRIPT_METHOD(get_canMoveVertically);
    SCRIPT_METHOD(get_currentMomentum);
    SCRIPT_METHOD(set_currentMomentum);
    // The Base bodies take the public names here; the wrappers of those names call through these
    // slots, which a derived class can override.
    builder.Virtual<&Self::BaseGetBounds>("get_bounds");
    builder.Virtual<&Self::BaseShouldMoveHorizontally>("get_shouldMoveHorizontally");
    builder.Virtual<&Self::BaseShouldMoveVertically>("get_shouldMoveVertically");
    builder.Virtual<&Self::BaseShouldMove>("get_shouldMove");
    builder.Virtual<&Self::BaseUpdateScrollbars>("UpdateScrollbars");
    builder.Virtual<&Self::BaseSetDragAmount>("SetDragAmount");
    builder.Virtual<&Self::BaseMoveRelative>("MoveRelative");
    builder.Method<static_cast<bool (Self::*)(bool)>(&Self::RestrictWithinBounds)>("RestrictWithinBounds");
    builder.Method<static_cast<bool (Self::*)(bool, bool, bool)>(&Self::RestrictWithinBounds)>("RestrictWithinBounds");
    SCRIPT_METHOD(DisableSpring);
    SCRIPT_METHOD(InvalidateBounds);
    SCRIPT_METHOD(ResetPosition);
    SCRIPT_METHOD(UpdatePosition);
    SCRIPT_METHOD(MoveAbsolute);
    SCRIPT_METHOD(Press);
    SCRIPT_METHOD(Drag);
    SCRIPT_METHOD(Scroll);
    builder.Method<static_cast<void (Self::*)(UiToolkit::UIProgressBar*, float, float, float, float, bool)>(
        &Self::UpdateScrollbars)>("UpdateScrollbars", kMethodFamily);
    SCRIPT_METHOD(CheckScrollbars);
    SCRIPT_METHOD(OnScrollBar);
}
