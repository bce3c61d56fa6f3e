/*
 * Keeps a widget's rectangle, pivot, depth and colour consistent with its transform, anchors,
 * collider and panel. Size setters clamp to the minimum, then either store the size through
 * SetDimensions or, when anchored, move the anchors instead; the anchor pass goes the other way
 * and derives position and size from the anchors. Changes end in MarkAsChanged, Invalidate or the
 * mChanged flag. A widget joins a panel through CreatePanel, which works only once it has started
 * and is enabled and active, and is tried again on updates until a panel exists.
 */
#include "UiToolkit/UIWidget.h"

#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>
#include <string>

namespace UiToolkit
{

namespace
{
using OrrinEngine::Object;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// Names the run-time class of the widget, so the message points at the subclass that lacks the
// setter. Does not return.
[[noreturn]] void RaiseNoSetter(UIWidget* w, const char* what)
{
    const std::string message =
        ScriptRuntime::ToUtf8(AsObject(w)->GetType()->get_Name()) + " has no " + what + " setter";
    ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "NotImplementedException", message.c_str());
}

// A corner pivot counts for both of its sides; a centred one counts for none, which sends the size
// setters into their symmetric branch.
bool IsLeft(Pivot p)
{
    return p == Pivot::TopLeft || p == Pivot::Left || p == Pivot::BottomLeft;
}

bool IsRight(Pivot p)
{
    return p == Pivot::TopRight || p == Pivot::Right || p == Pivot::BottomRight;
}

bool IsBottom(Pivot p)
{
    return p == Pivot::BottomLeft || p == Pivot::Bottom || p == Pivot::BottomRight;
}

bool IsTop(Pivot p)
{
    return p == Pivot::TopLeft || p == Pivot::Top || p == Pivot::TopRight;
}

// Unlike Mathf::Lerp it extrapolates, so an anchor may lie beyond its target: from 0 to 100, a
// relative value of 1.2 gives 120.
float Unclamped(float a, float b, float t)
{
    return a * (1.0f - t) + b * t;
}

// Sides come in the order left, top, right, bottom, so x is taken from 0 and 2 and y from 3 and 1.
// With sides at 0 and 200, relative 0.5 and absolute 10 give 110. A target without sides counts as
// a single point, and the relative part is ignored.
float WidgetAnchorEdge(UIWidget* w, UIRect::AnchorPoint* anchor, OrrinEngine::Transform* parent, bool horizontal)
{
    if (ScriptRuntime::ArrayOf<Vector3>* sides = anchor->GetSides(parent))
    {
        const Vector3* s = sides->Data();
        return horizontal ? Unclamped(s[0].x, s[2].x, anchor->relative) + float(anchor->absolute)
                          : Unclamped(s[3].y, s[1].y, anchor->relative) + float(anchor->absolute);
    }
    const Vector3 pos = w->GetLocalPos(anchor, parent);
    return (horizontal ? pos.x : pos.y) + float(anchor->absolute);
}
}

// The four slots of mCorners are allocated once and refilled by WidgetGetSides.
UIWidget::UIWidget()
    : geometry(ScriptRuntime::New<UIGeometry>()), mCorners(ScriptRuntime::ArrayOf<Vector3>::New(4))
{
}

// The pivot is the local origin: a 100 by 40 widget with offset (0.5, 0.5) spans -50..50 and
// -20..20.
void UIWidget::LocalRect(float& x0, float& y0, float& x1, float& y1)
{
    const Vector2 offset = get_pivotOffset();
    x0 = -offset.x * float(mWidth);
    y0 = -offset.y * float(mHeight);
    x1 = x0 + float(mWidth);
    y1 = y0 + float(mHeight);
}

// Ignored when the width is derived from the height. An anchored widget is resized by moving its
// edges, since the anchors would otherwise restore the old width; the edge at the pivot stays
// where it is.
void UIWidget::set_width(int32_t value)
{
    const int32_t min = get_minWidth();
    if (value < min)
        value = min;
    if (mWidth == value || keepAspectRatio == AspectRatioSource::BasedOnHeight)
        return;
    if (!get_isAnchoredHorizontally())
    {
        SetDimensions(value, mHeight);
        return;
    }
    const bool left = Exists(leftAnchor->target);
    const bool right = Exists(rightAnchor->target);
    if (left && right)
    {
        if (IsLeft(mPivot))
            DORUMath::AdjustWidget(this, 0.0f, 0.0f, float(value - mWidth), 0.0f);
        else if (IsRight(mPivot))
            DORUMath::AdjustWidget(this, float(mWidth - value), 0.0f, 0.0f, 0.0f);
        else
        {
            // Makes the difference even so that both edges move by the same whole amount. Growing
            // from 100 to 105 moves each by 2 and gives 104; shrinking to 95 gives -6, so each
            // moves by 3 and the width becomes 94.
            int32_t diff = value - mWidth;
            diff = diff - (diff & 1);
            if (diff != 0)
                DORUMath::AdjustWidget(this, -float(diff) * 0.5f, 0.0f, float(diff) * 0.5f, 0.0f);
        }
    }
    else if (left)
        DORUMath::AdjustWidget(this, 0.0f, 0.0f, float(value - mWidth), 0.0f);
    else
        DORUMath::AdjustWidget(this, float(mWidth - value), 0.0f, 0.0f, 0.0f);
}

// The vertical counterpart of set_width: a bottom pivot moves the top edge, a top pivot the bottom
// edge, and a centred one both by half of an even difference.
void UIWidget::set_height(int32_t value)
{
    const int32_t min = get_minHeight();
    if (value < min)
        value = min;
    if (mHeight == value || keepAspectRatio == AspectRatioSource::BasedOnWidth)
        return;
    if (!get_isAnchoredVertically())
    {
        SetDimensions(mWidth, value);
        return;
    }
    const bool bottom = Exists(bottomAnchor->target);
    const bool top = Exists(topAnchor->target);
    if (bottom && top)
    {
        if (IsBottom(mPivot))
            DORUMath::AdjustWidget(this, 0.0f, 0.0f, 0.0f, float(value - mHeight));
        else if (IsTop(mPivot))
            DORUMath::AdjustWidget(this, 0.0f, float(mHeight - value), 0.0f, 0.0f);
        else
        {
            int32_t diff = value - mHeight;
            diff = diff - (diff & 1);
            if (diff != 0)
                DORUMath::AdjustWidget(this, 0.0f, -float(diff) * 0.5f, 0.0f, float(diff) * 0.5f);
        }
    }
    else if (bottom)
        DORUMath::AdjustWidget(this, 0.0f, 0.0f, 0.0f, float(value - mHeight));
    else
        DORUMath::AdjustWidget(this, 0.0f, float(mHeight - value), 0.0f, 0.0f);
}

Vector2 UIWidget::get_pivotOffset()
{
    return DORUMath::GetPivotOffset(mPivot);
}

// Leaves the transform alone, so the rectangle shifts around its position; set_pivot moves the
// transform to compensate.
void UIWidget::set_rawPivot(Pivot value)
{
    if (mPivot == value)
        return;
    mPivot = value;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

// Keeps the rectangle in place by moving the transform as far as corner 0 shifted. A 100 wide
// widget centred at x 0 that gets a left pivot has its corner go from -50 to 0, so the position
// moves to -50 and the span is still -50..50.
void UIWidget::set_pivot(Pivot value)
{
    if (mPivot == value)
        return;
    // The corner is copied as a value, so the second call cannot overwrite it.
    const Vector3 before = (*get_worldCorners())[0];
    mPivot = value;
    mChanged = true;
    const Vector3 after = (*get_worldCorners())[0];
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    Vector3 pos = t->get_position();
    // Setting the world position can disturb the local z under a rotated parent, so the old one is
    // saved here and put back below.
    const float z = t->get_localPosition().z;
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->set_position(pos);
    pos = t->get_localPosition();
    // Rounding to whole local units may shift the rectangle by up to half a unit.
    pos.x = float(OrrinEngine::Mathf::RoundToInt(pos.x));
    pos.y = float(OrrinEngine::Mathf::RoundToInt(pos.y));
    pos.z = z;
    t->set_localPosition(pos);
}

// The widget leaves the panel under its old depth and joins under the new one, so its depth never
// changes while it is listed. Outside play mode the panel is sorted and its draw calls rebuilt at
// once.
void UIWidget::set_depth(int32_t value)
{
    if (mDepth == value)
        return;
    if (Exists(panel))
        panel->RemoveWidget(this);
    mDepth = value;
    if (Exists(panel))
    {
        panel->AddWidget(this);
        if (!OrrinEngine::Application::get_isPlaying())
        {
            panel->SortWidgets();
            panel->RebuildAllDrawCalls();
        }
    }
}

// The panel's depth outweighs the widget's own as long as widget depths stay below 1000: depth 5
// in a panel of depth 2 gives 2005. If no panel can be had yet, the plain depth is returned.
int32_t UIWidget::get_raycastDepth()
{
    if (!Exists(panel))
        CreatePanel();
    return Exists(panel) ? mDepth + panel->get_depth() * 1000 : mDepth;
}

void UIWidget::set_color(OrrinEngine::Color value)
{
    if (!(mColor != value))
        return;
    // Compared before the colour is overwritten; Invalidate is told whether the alpha changed or
    // only the colour.
    const bool alphaChanged = mColor.a != value.a;
    mColor = value;
    Invalidate(alphaChanged);
}

void UIWidget::WidgetSetAlpha(float value)
{
    if (mColor.a == value)
        return;
    mColor.a = value;
    Invalidate(true);
}

void UIWidget::set_drawRegion(Vector4 value)
{
    if (!(mDrawRegion != value))
        return;
    mDrawRegion = value;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

// The draw call's delegate may hold callbacks of other widgets, so only this widget's old one is
// taken out and the new one combined in. Without the removal the old callback would still be
// called. A null value just removes.
void UIWidget::set_onRender(OnRenderCallback* value)
{
    if (System::Delegate::op_Equality(mOnRender, value))
        return;
    if (Exists(drawCall) && drawCall->onRender != nullptr && mOnRender != nullptr)
        drawCall->onRender = static_cast<OnRenderCallback*>(System::Delegate::Remove(drawCall->onRender, mOnRender));
    mOnRender = value;
    if (Exists(drawCall))
        drawCall->onRender = static_cast<OnRenderCallback*>(System::Delegate::Combine(drawCall->onRender, value));
}

// The 2D collider is looked up by class name, the other by type.
bool UIWidget::get_hasBoxCollider()
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();
    if (Exists(go->GetComponent<OrrinEngine::BoxCollider>().Get()))
        return true;
    return Exists(go->GetComponent(System::String::New("BoxCollider2D")));
}

// Stores both sizes first, then derives the dependent one. With BasedOnHeight and a ratio of 1.5,
// a request for 100 by 40 gives 60 by 40; with Free the ratio follows the size instead. No minimum
// is applied here; set_width and set_height clamp before they call it.
void UIWidget::SetDimensions(int32_t w, int32_t h)
{
    if (mWidth == w && mHeight == h)
        return;
    mWidth = w;
    mHeight = h;
    if (keepAspectRatio == AspectRatioSource::Free)
    {
        // A zero height would leave an infinite or undefined ratio behind; the old one stays instead.
        if (mHeight != 0)
            aspectRatio = float(mWidth) / float(mHeight);
    }
    else if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
        mWidth = OrrinEngine::Mathf::RoundToInt(float(mHeight) * aspectRatio);
    else if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio != 0.0f)
        mHeight = OrrinEngine::Mathf::RoundToInt(float(mWidth) / aspectRatio);
    mMoved = true;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

// Does nothing for an inactive widget.
void UIWidget::ResizeCollider()
{
    if (DORUTools::GetActive(this))
        DORUTools::UpdateWidgetCollider(get_cachedGameObject());
}

// Does nothing before the widget has started, while it is disabled or inactive, or when it already
// has a panel, so repeated calls are harmless. The result can be null, and callers check for that.
UIPanel* UIWidget::CreatePanel()
{
    if (mStarted && !Exists(panel) && get_enabled() && DORUTools::GetActive(get_cachedGameObject()))
    {
        panel = UIPanel::Find(get_cachedTransform(), true, get_cachedGameObject()->get_layer());
        if (Exists(panel))
        {
            mParentFound = false;
            panel->AddWidget(this);
            // Needs the panel to be set, because it compares the widget's layer with the panel's.
            CheckLayer();
            Invalidate(true);
        }
    }
    return panel;
}

// The draw call reference is dropped even without a panel, so a later set_onRender does not touch
// a draw call the widget has left.
void UIWidget::RemoveFromPanel()
{
    if (Exists(panel))
    {
        panel->RemoveWidget(this);
        panel = nullptr;
    }
    drawCall = nullptr;
}

// Moves the widget's own object to the panel's layer after a warning; the children's layers are
// not changed here.
void UIWidget::CheckLayer()
{
    if (!Exists(panel))
        return;
    const int32_t layer = panel->get_gameObject()->get_layer();
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();
    if (layer == go->get_layer())
        return;
    OrrinEngine::Debug::LogWarning(
        ScriptRuntime::Literal<"You can't place widgets on a layer different than the UIPanel that manages them.\n"
                               "If you want to move widgets to a different layer, parent them to a new panel "
                               "instead.">(),
        AsObject(this));
    go->set_layer(layer);
}

// Registers again only if the search from the new parent finds another panel. A widget without one
// is left to WidgetOnUpdate.
void UIWidget::WidgetParentHasChanged()
{
    UIRect::BaseParentHasChanged();
    if (!Exists(panel))
        return;
    UIPanel* p = UIPanel::Find(get_cachedTransform(), true, get_cachedGameObject()->get_layer());
    if (panel != p)
    {
        // Has to come first: CreatePanel does nothing while a panel is still set.
        RemoveFromPanel();
        CreatePanel();
    }
}

// Returns the midpoints of the left, top, right and bottom edges, the order the anchor code reads.
// They are world points, or local to relativeTo if that exists. The array is the widget's own and
// the next call overwrites it, so callers have to read it first.
ScriptRuntime::ArrayOf<Vector3>* UIWidget::WidgetGetSides(OrrinEngine::Transform* relativeTo)
{
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    Vector3* c = mCorners->Data();
    c[0] = t->TransformPoint(x0, cy, 0.0f);
    c[1] = t->TransformPoint(cx, y1, 0.0f);
    c[2] = t->TransformPoint(x1, cy, 0.0f);
    c[3] = t->TransformPoint(cx, y0, 0.0f);
    if (Exists(relativeTo))
        for (int32_t i = 0; i < 4; ++i)
            c[i] = relativeTo->InverseTransformPoint(c[i]);
    return mCorners;
}

// Takes the lower left corner and the size in the parent's space. The transform sits at the pivot,
// so its position is interpolated between the edges: x 10 and width 100 with a centred pivot give
// 60.
void UIWidget::WidgetSetRect(float x, float y, float width, float height)
{
    const Vector2 po = get_pivotOffset();
    const float fx = OrrinEngine::Mathf::Lerp(x, x + width, po.x);
    const float fy = OrrinEngine::Mathf::Lerp(y, y + height, po.y);
    int32_t finalWidth = int32_t(std::floor(width + 0.5f));
    int32_t finalHeight = int32_t(std::floor(height + 0.5f));
    // With a centred pivot an odd size would put the edges on half units, so it is rounded down to
    // even: 101 becomes 100.
    if (po.x == 0.5f)
        finalWidth = (finalWidth >> 1) << 1;
    if (po.y == 0.5f)
        finalHeight = (finalHeight >> 1) << 1;
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    Vector3 pos = t->get_localPosition();
    pos.x = std::floor(fx + 0.5f);
    pos.y = std::floor(fy + 0.5f);
    if (finalWidth < get_minWidth())
        finalWidth = get_minWidth();
    if (finalHeight < get_minHeight())
        finalHeight = get_minHeight();
    t->set_localPosition(pos);
    // On an anchored widget this also shifts the anchors, which are then set from the requested
    // rectangle below.
    set_width(finalWidth);
    set_height(finalHeight);
    if (!get_isAnchored())
        return;
    // The anchors have to take over the new edges, or the next anchor pass would pull the widget
    // back to its old place. They get the edges as requested, before rounding.
    OrrinEngine::Transform* parent = t->get_parent();
    if (Exists(leftAnchor->target))
        leftAnchor->SetHorizontal(parent, x);
    if (Exists(rightAnchor->target))
        rightAnchor->SetHorizontal(parent, x + width);
    if (Exists(bottomAnchor->target))
        bottomAnchor->SetVertical(parent, y);
    if (Exists(topAnchor->target))
        topAnchor->SetVertical(parent, y + height);
}

// Finds the four edges in the parent's space first, then derives position and size from them.
// Edges without a target stay where they are, so a widget anchored on one side stretches.
void UIWidget::WidgetOnAnchor()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    OrrinEngine::Transform* parent = t->get_parent();
    const Vector3 pos = t->get_localPosition();
    const Vector2 pvt = get_pivotOffset();
    float lt, rt, bt, tt;

    // With one common target its sides are fetched once for all four edges.
    if (leftAnchor->target == bottomAnchor->target && leftAnchor->target == rightAnchor->target &&
        leftAnchor->target == topAnchor->target)
    {
        if (ScriptRuntime::ArrayOf<Vector3>* sides = leftAnchor->GetSides(parent))
        {
            const Vector3* s = sides->Data();
            // With sides at 0 and 200, a left anchor of 0 plus 10 and a right one of 1 minus 10
            // give 10 and 190, so the width is 180 and a centred pivot lies at 100.
            lt = Unclamped(s[0].x, s[2].x, leftAnchor->relative) + float(leftAnchor->absolute);
            rt = Unclamped(s[0].x, s[2].x, rightAnchor->relative) + float(rightAnchor->absolute);
            bt = Unclamped(s[3].y, s[1].y, bottomAnchor->relative) + float(bottomAnchor->absolute);
            tt = Unclamped(s[3].y, s[1].y, topAnchor->relative) + float(topAnchor->absolute);
            mIsInFront = true;
        }
        else
        {
            // The target is a point here, so the edges differ only by their absolute offsets. With
            // hideIfOffScreen, a negative z marks the widget as not in front.
            const Vector3 lp = GetLocalPos(leftAnchor, parent);
            lt = lp.x + float(leftAnchor->absolute);
            rt = lp.x + float(rightAnchor->absolute);
            bt = lp.y + float(bottomAnchor->absolute);
            tt = lp.y + float(topAnchor->absolute);
            mIsInFront = !hideIfOffScreen || lp.z >= 0.0f;
        }
    }
    else
    {
        mIsInFront = true;
        // The fallback rebuilds the present edge: at x 50 with width 100 and a centred pivot the
        // edges are 0 and 100. If an anchor puts the left edge at 20, the width becomes 80 and x
        // becomes 60.
        lt = Exists(leftAnchor->target) ? WidgetAnchorEdge(this, leftAnchor, parent, true)
                                        : pos.x - pvt.x * float(mWidth);
        rt = Exists(rightAnchor->target) ? WidgetAnchorEdge(this, rightAnchor, parent, true)
                                         : pos.x - pvt.x * float(mWidth) + float(mWidth);
        bt = Exists(bottomAnchor->target) ? WidgetAnchorEdge(this, bottomAnchor, parent, false)
                                          : pos.y - pvt.y * float(mHeight);
        tt = Exists(topAnchor->target) ? WidgetAnchorEdge(this, topAnchor, parent, false)
                                       : pos.y - pvt.y * float(mHeight) + float(mHeight);
    }

    // Taken from the edges before the ratio and the minimum size are applied, so those corrections
    // grow or shrink the widget around its pivot.
    const Vector3 newPos(OrrinEngine::Mathf::Lerp(lt, rt, pvt.x), OrrinEngine::Mathf::Lerp(bt, tt, pvt.y), pos.z);
    int32_t w = int32_t(std::floor(rt - lt + 0.5f));
    int32_t h = int32_t(std::floor(tt - bt + 0.5f));
    // A ratio of 0 is skipped because the height is found by dividing by it.
    if (keepAspectRatio != AspectRatioSource::Free && aspectRatio != 0.0f)
    {
        if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
            w = OrrinEngine::Mathf::RoundToInt(float(h) * aspectRatio);
        else
            h = OrrinEngine::Mathf::RoundToInt(float(w) / aspectRatio);
    }
    if (w < get_minWidth())
        w = get_minWidth();
    if (h < get_minHeight())
        h = get_minHeight();
    // Compares the squared distance, so moves below about 0.03 units are taken as rounding noise
    // and do not cause a change on every pass.
    if (Vector3::SqrMagnitude(pos - newPos) > 0.001f)
    {
        t->set_localPosition(newPos);
        if (mIsInFront)
            mChanged = true;
    }
    if (mWidth != w || mHeight != h)
    {
        // Written directly, because set_width and set_height would move the very anchors this size
        // came from.
        mWidth = w;
        mHeight = h;
        // A widget that is not in front takes its new place and size but is not flagged for
        // redrawing.
        if (mIsInFront)
            mChanged = true;
        if (autoResizeBoxCollider)
            ResizeCollider();
    }
}

// Caches the object and the play mode for later use.
void UIWidget::BaseAwake()
{
    mGo = get_gameObject();
    mPlayMode = OrrinEngine::Application::get_isPlaying();
}

// Leaves any panel first so that the update at the end registers the widget afresh.
void UIWidget::WidgetOnInit()
{
    UIRect::BaseOnInit();
    RemoveFromPanel();
    mMoved = true;
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    // A 100 by 100 widget with a large scale is taken to carry its size in the scale; an unscaled
    // one has a magnitude of only about 1.73. The upgrade runs while the old scale can still be
    // read, and the scale is reset to 1 afterwards.
    if (mWidth == 100 && mHeight == 100 && t->get_localScale().get_magnitude() > 8.0f)
    {
        UpgradeFrom265();
        t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    }
    Update();
}

// Tries again on each update, since CreatePanel fails while the object is inactive or not started.
void UIWidget::WidgetOnUpdate()
{
    if (!Exists(panel))
        CreatePanel();
}

void UIWidget::WidgetOnDisable()
{
    // Leaves the panel before the base class handles the disabling.
    RemoveFromPanel();
    UIRect::BaseOnDisable();
}

// Marks the widget as changed on resuming; pausing needs nothing.
void UIWidget::OnApplicationPause(bool paused)
{
    if (!paused)
        MarkAsChanged();
}

// This and the following methods only dispatch, so an override in a subclass, script-side ones
// included, is reached from C++ calls too. The Base functions hold the default behaviour.
Vector2 UIWidget::get_localSize()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseLocalSize>(AsObject(this));
}

Vector4 UIWidget::get_drawingDimensions()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseDrawingDimensions>(AsObject(this));
}

OrrinEngine::Material* UIWidget::get_material()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseGetMaterial>(AsObject(this));
}

void UIWidget::set_material(OrrinEngine::Material* value)
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseSetMaterial>(AsObject(this), value);
}

OrrinEngine::Texture* UIWidget::get_mainTexture()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseGetMainTexture>(AsObject(this));
}

void UIWidget::set_mainTexture(OrrinEngine::Texture* value)
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseSetMainTexture>(AsObject(this), value);
}

OrrinEngine::Shader* UIWidget::get_shader()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseGetShader>(AsObject(this));
}

void UIWidget::set_shader(OrrinEngine::Shader* value)
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseSetShader>(AsObject(this), value);
}

void UIWidget::MarkAsChanged()
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseMarkAsChanged>(AsObject(this));
}

void UIWidget::UpgradeFrom265()
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseUpgradeFrom265>(AsObject(this));
}

void UIWidget::MakePixelPerfect()
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseMakePixelPerfect>(AsObject(this));
}

int32_t UIWidget::get_minWidth()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseMinWidth>(AsObject(this));
}

int32_t UIWidget::get_minHeight()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseMinHeight>(AsObject(this));
}

Vector4 UIWidget::get_border()
{
    return ScriptRuntime::CallVirtual<&UIWidget::BaseGetBorder>(AsObject(this));
}

void UIWidget::set_border(Vector4 value)
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseSetBorder>(AsObject(this), value);
}

void UIWidget::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<OrrinEngine::Color32>* cols)
{
    ScriptRuntime::CallVirtual<&UIWidget::BaseOnFill>(AsObject(this), verts, uvs, cols);
}

// The base widget stores no material, so setting one raises an exception unless a subclass
// overrides the setter; texture and shader behave alike.
void UIWidget::BaseSetMaterial(OrrinEngine::Material*)
{
    RaiseNoSetter(this, "material");
}

OrrinEngine::Texture* UIWidget::BaseGetMainTexture()
{
    // Goes through the virtual getter, so a subclass that overrides only the material gets the
    // matching texture and shader as well. Without a material the result is null.
    OrrinEngine::Material* mat = get_material();
    return Exists(mat) ? mat->get_mainTexture() : nullptr;
}

void UIWidget::BaseSetMainTexture(OrrinEngine::Texture*)
{
    RaiseNoSetter(this, "mainTexture");
}

OrrinEngine::Shader* UIWidget::BaseGetShader()
{
    OrrinEngine::Material* mat = get_material();
    return Exists(mat) ? mat->get_shader() : nullptr;
}

void UIWidget::BaseSetShader(OrrinEngine::Shader*)
{
    RaiseNoSetter(this, "shader");
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, Pivot, "", "Pivot", UiToolkit::GetScriptImage, GRUM_ENUM_Pivot)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AspectRatioSource, "", "AspectRatioSource", UiToolkit::GetScriptImage,
                         GRUM_ENUM_AspectRatioSource)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIWidget::OnDimensionsChanged, System::MulticastDelegate, "",
                          "OnDimensionsChanged", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the script-side delegate its Invoke signature, here without arguments or result.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::UIWidget::OnDimensionsChanged>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIWidget::OnPostFillCallback, System::MulticastDelegate, "", "OnPostFillCallback",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    using UiToolkit::BetterList;
    // Listeners receive the widget, an integer and the three vertex buffers.
    ScriptRuntime::DelegateOf<void(UiToolkit::UIWidget*, int32_t, BetterList<OrrinEngine::Vector3>*,
                                   BetterList<OrrinEngine::Vector2>*, BetterList<OrrinEngine::Color32>*)>::
        DefineInvoke<UiToolkit::UIWidget::OnPostFillCallback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIWidget::HitCheck, System::MulticastDelegate, "", "HitCheck",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Takes a point and answers whether it counts as a hit.
    ScriptRuntime::DelegateOf<bool(OrrinEngine::Vector3)>::DefineInvoke<UiToolkit::UIWidget::HitCheck>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIWidget, UiToolkit::UIRect, "", "UIWidget", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIWidget;
    // These fields are not public, so the attribute is what gets them saved with the object.
    SCRIPT_FIELD(mColor, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mPivot, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mWidth, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mHeight, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDepth, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(onChange, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(onPostFill, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mOnRender, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(autoResizeBoxCollider);
    SCRIPT_FIELD(hideIfOffScreen);
    SCRIPT_FIELD(keepAspectRatio);
    SCRIPT_FIELD(aspectRatio);
    SCRIPT_FIELD(hitCheck, kFieldPublic | kFieldNotSerialized);
    // The panel, geometry and draw call are run-time links and are not saved; the panel is found
    // again by CreatePanel after loading.
    SCRIPT_FIELD(panel, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(geometry, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(fillGeometry, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mPlayMode, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDrawRegion, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mLocalToPanel, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIsVisibleByAlpha, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIsVisibleByPanel, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIsInFront, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLastAlpha, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mMoved, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(drawCall, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mCorners, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mAlphaFrameID, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMatrixFrame, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mOldV0, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mOldV1, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(set_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_height);
    SCRIPT_METHOD(get_pivotOffset);
    SCRIPT_METHOD(get_rawPivot);
    SCRIPT_METHOD(set_rawPivot);
    SCRIPT_METHOD(get_pivot);
    SCRIPT_METHOD(set_pivot);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_raycastDepth);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(get_drawRegion);
    SCRIPT_METHOD(set_drawRegion);
    SCRIPT_METHOD(get_onRender);
    SCRIPT_METHOD(set_onRender);
    SCRIPT_METHOD(get_relativeSize);
    SCRIPT_METHOD(get_hasBoxCollider);
    SCRIPT_METHOD(SetDimensions);
    SCRIPT_METHOD(ResizeCollider);
    SCRIPT_METHOD(CreatePanel);
    SCRIPT_METHOD(RemoveFromPanel);
    SCRIPT_METHOD(CheckLayer);
    SCRIPT_METHOD(SetDirty);
    SCRIPT_METHOD(UpdateVisibility);
    SCRIPT_METHOD(UpdateFinalAlpha);
    SCRIPT_METHOD(CalculateCumulativeAlpha);
    SCRIPT_METHOD(get_isVisible);
    SCRIPT_METHOD(get_hasVertices);
    SCRIPT_METHOD(get_localCenter);
    SCRIPT_METHOD(get_worldCenter);
    // The cast picks one of the two overloads, which a bare member pointer could not do.
    builder.Method<static_cast<OrrinEngine::Bounds (Self::*)()>(&Self::CalculateBounds)>("CalculateBounds");
    builder.Method<static_cast<OrrinEngine::Bounds (Self::*)(OrrinEngine::Transform*)>(&Self::CalculateBounds)>(
        "CalculateBounds");
    SCRIPT_METHOD(UpdateTransform);
    SCRIPT_METHOD(UpdateGeometry);
    SCRIPT_METHOD(WriteToBuffers);
    SCRIPT_METHOD(FullCompareFunc);
    SCRIPT_METHOD(PanelCompareFunc);
    // Registered under the names of UIRect's virtual methods, so calls made through the base class
    // arrive at the Widget versions. The names have to match the base's exactly.
    builder.Override<&Self::WidgetGetAlpha>("get_alpha");
    builder.Override<&Self::WidgetSetAlpha>("set_alpha");
    builder.Override<&Self::WidgetCalculateFinalAlpha>("CalculateFinalAlpha");
    builder.Override<&Self::WidgetLocalCorners>("get_localCorners");
    builder.Override<&Self::WidgetWorldCorners>("get_worldCorners");
    builder.Override<&Self::WidgetInvalidate>("Invalidate");
    builder.Override<&Self::WidgetGetSides>("GetSides");
    builder.Override<&Self::WidgetOnInit>("OnInit", kMethodFamily);
    builder.Override<&Self::WidgetOnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Self::WidgetOnAnchor>("OnAnchor", kMethodFamily);
    builder.Override<&Self::WidgetSetRect>("SetRect");
    builder.Override<&Self::WidgetParentHasChanged>("ParentHasChanged");
    builder.Override<&Self::WidgetOnStart>("OnStart", kMethodFamily);
    builder.Override<&Self::WidgetOnUpdate>("OnUpdate", kMethodFamily);
    // These open new virtual methods with the Base functions as default bodies; subclasses
    // override them by these names, and the dispatching methods above call them.
    builder.Virtual<&Self::BaseLocalSize>("get_localSize");
    builder.Virtual<&Self::BaseDrawingDimensions>("get_drawingDimensions");
    builder.Virtual<&Self::BaseGetMaterial>("get_material");
    builder.Virtual<&Self::BaseSetMaterial>("set_material");
    builder.Virtual<&Self::BaseGetMainTexture>("get_mainTexture");
    builder.Virtual<&Self::BaseSetMainTexture>("set_mainTexture");
    builder.Virtual<&Self::BaseGetShader>("get_shader");
    builder.Virtual<&Self::BaseSetShader>("set_shader");
    builder.Virtual<&Self::BaseMarkAsChanged>("MarkAsChanged");
    builder.Virtual<&Self::BaseAwake>("Awake", kMethodFamily);
    builder.Virtual<&Self::BaseUpgradeFrom265>("UpgradeFrom265");
    builder.Virtual<&Self::BaseMakePixelPerfect>("MakePixelPerfect");
    builder.Virtual<&Self::BaseMinWidth>("get_minWidth");
    builder.Virtual<&Self::BaseMinHeight>("get_minHeight");
    builder.Virtual<&Self::BaseGetBorder>("get_border");
    builder.Virtual<&Self::BaseSetBorder>("set_border");
    builder.Virtual<&Self::BaseOnFill>("OnFill");
}
