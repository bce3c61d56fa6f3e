/*
 * Keeps a panel's clip rectangle and answers questions about it for drawing, anchoring and
 * scrolling. The rectangle is mClipRange, with its centre in x and y and its size in z and w,
 * moved by mClipOffset in the panel's local space; with no clipping the screen or the anchor
 * camera stands in for it. Setters store the new value, set mResized and reset mMatrixFrame, and
 * the visibility tests call UpdateTransformMatrix before they read worldToLocal, mMin and mMax.
 * Anchoring works edges back into a clip range and passes it through set_baseClipRegion, while
 * constraining compares content bounds with the final region and moves the target, at once or by a
 * spring.
 */
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>

// The geometric side of the panel: the clip region, the area it covers, culling, corners and sides for
// anchoring, the anchored clip region, the inherited alpha and constraining.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Object;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// ConstrainButDontClip is left out on purpose: it has a rectangle to constrain to, but adds
// nothing to get_clipCount.
bool Clips(Clipping mode)
{
    return mode == Clipping::SoftClip || mode == Clipping::TextureMask;
}

// An anchored edge: between the target's sides when it has them, else at the target's position.
float ClipAnchorEdge(UIRect* self, UIRect::AnchorPoint* anchor, OrrinEngine::Transform* parent, bool horizontal)
{
    if (ScriptRuntime::ArrayOf<Vector3>* sides = anchor->GetSides(parent))
    {
        // Sides run left, top, right, bottom, so x is taken from 0 and 2 and y from 3 and 1. With
        // left 0, right 200, relative 0.25 and absolute 10 the edge is 60.
        const Vector3* s = sides->Data();
        return horizontal ? DORUMath::Lerp(s[0].x, s[2].x, anchor->relative) + float(anchor->absolute)
                          : DORUMath::Lerp(s[3].y, s[1].y, anchor->relative) + float(anchor->absolute);
    }
    const Vector3 pos = self->GetLocalPos(anchor, parent);
    return (horizontal ? pos.x : pos.y) + float(anchor->absolute);
}
}

ScriptRuntime::ArrayOf<Vector3>* UIPanel::Corners()
{
    // Allocated on first use and then reused by both corner methods, so a later call overwrites
    // the corners an earlier one returned. Copy them if they must last.
    if (mCorners == nullptr)
        mCorners = ScriptRuntime::ArrayOf<Vector3>::New(4);
    return mCorners;
}

void UIPanel::set_clipping(Clipping value)
{
    if (mClipping == value)
        return;
    mResized = true;
    mClipping = value;
    mMatrixFrame = -1;
}

void UIPanel::MarkCullTime()
{
    // From zero the mark is just 0.001; after that each call moves it to 0.15 seconds past the
    // present, so a call at 10.0 stores 10.15.
    mCullTime = mCullTime == 0.0f ? 0.001f : RealTime::get_time() + 0.15f;
}

void UIPanel::set_clipOffset(Vector2 value)
{
    // Both axes must be within 0.001 for the call to be dropped; this keeps float noise from
    // invalidating the whole panel subtree.
    if (std::fabs(mClipOffset.x - value.x) <= 0.001f && std::fabs(mClipOffset.y - value.y) <= 0.001f)
        return;
    mClipOffset = value;
    // The new offset is already stored here, so child panels and onClipMove listeners work from
    // the current value.
    InvalidateClipping();
    if (onClipMove != nullptr)
        onClipMove->Invoke(this);
}

void UIPanel::set_clipTexture(OrrinEngine::Texture2D* value)
{
    if (mClipTexture != value)
        mClipTexture = value;
}

void UIPanel::set_baseClipRegion(Vector4 value)
{
    if (std::fabs(mClipRange.x - value.x) <= 0.001f && std::fabs(mClipRange.y - value.y) <= 0.001f &&
        std::fabs(mClipRange.z - value.z) <= 0.001f && std::fabs(mClipRange.w - value.w) <= 0.001f)
        return;
    // Unlike an offset change, this marks only this panel and does not go down to child panels.
    mResized = true;
    MarkCullTime();
    mClipRange = value;
    mMatrixFrame = -1;
    // The scroll view is told after mClipRange is stored, since it may read the region back, and
    // before the onClipMove listeners run.
    ScriptRuntime::Ref<UIScrollView> sv = get_cachedGameObject()->GetComponent<UIScrollView>();
    if (Exists(sv.Get()))
        sv->UpdatePosition();
    if (onClipMove != nullptr)
        onClipMove->Invoke(this);
}

Vector4 UIPanel::get_finalClipRegion()
{
    const Vector2 size = GetViewSize();
    // The offset counts only when a clip mode is set. Otherwise the region is centred on zero and
    // as large as the screen.
    if (mClipping != Clipping::None)
        return Vector4(mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y);
    return Vector4(0.0f, 0.0f, size.x, size.y);
}

void UIPanel::set_clipSoftness(Vector2 value)
{
    if (mClipSoftness != value)
        mClipSoftness = value;
}

int32_t UIPanel::get_clipCount()
{
    int32_t count = 0;
    // Starts with this panel itself and climbs to the root, so nested clipping panels add up: a
    // soft clip inside a texture mask gives 2.
    for (UIPanel* p = this; Exists(p); p = p->mParentPanel)
        if (Clips(p->mClipping))
            ++count;
    return count;
}

Vector3 UIPanel::get_drawCallOffset()
{
    OrrinEngine::Camera* cam = get_anchorCamera();
    // The shift applies only to an orthographic camera, where a pixel has the same size at every
    // depth.
    if (!mHalfPixelOffset || !Exists(cam) || !cam->get_orthographic())
        return Vector3(0.0f, 0.0f, 0.0f);
    const Vector2 size = GetWindowSize();
    UIRoot* rt = get_root();
    const float ps = Exists(rt) ? rt->get_pixelSizeAdjustment() : 1.0f;
    // With an adjustment of 1, a window height of 1000 and an orthographic size of 1 this is
    // 0.001, giving an offset of (-0.001, 0.001, 0).
    const float mod = (ps / size.y) / cam->get_orthographicSize();
    return Vector3(-mod, mod, 0.0f);
}

Vector2 UIPanel::GetViewSize()
{
    // Every mode but None uses the clip size, ConstrainButDontClip included.
    if (mClipping != Clipping::None)
        return Vector2(mClipRange.z, mClipRange.w);
    return DORUTools::get_screenSize();
}

Vector2 UIPanel::GetWindowSize()
{
    Vector2 size = DORUTools::get_screenSize();
    UIRoot* rt = get_root();
    // The screen size is turned into root units: a height of 1536 with an adjustment of 0.5
    // becomes 768. Without a root it stays in pixels.
    if (Exists(rt))
        size = size * rt->GetPixelSizeAdjustment(OrrinEngine::Mathf::RoundToInt(size.y));
    return size;
}

void UIPanel::InvalidateClipping()
{
    mResized = true;
    mMatrixFrame = -1;
    MarkCullTime();
    BetterList<UIPanel*>* panels = get_list();
    for (int32_t i = 0, imax = panels->size; i < imax; ++i)
    {
        UIPanel* p = (*panels)[i];
        // Only direct children are called, and each call then finds its own children in the same
        // list. Leaving out this panel keeps the recursion from calling itself.
        if (p != this && p->get_parentPanel() == this)
            p->InvalidateClipping();
    }
}

bool UIPanel::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    // Must come first, as the lines below depend on worldToLocal and the final test on mMin and
    // mMax.
    UpdateTransformMatrix();
    a = worldToLocal.MultiplyPoint3x4(a);
    b = worldToLocal.MultiplyPoint3x4(b);
    c = worldToLocal.MultiplyPoint3x4(c);
    d = worldToLocal.MultiplyPoint3x4(d);
    if (mTemp == nullptr)
        mTemp = ScriptRuntime::ArrayOf<float>::New(4);
    float* temp = mTemp->Data();
    temp[0] = a.x;
    temp[1] = b.x;
    temp[2] = c.x;
    temp[3] = d.x;
    // The scratch array is used for x and then again for y, so both x limits must be taken before
    // it is refilled.
    const float minX = *std::min_element(temp, temp + 4);
    const float maxX = *std::max_element(temp, temp + 4);
    temp[0] = a.y;
    temp[1] = b.y;
    temp[2] = c.y;
    temp[3] = d.y;
    const float minY = *std::min_element(temp, temp + 4);
    const float maxY = *std::max_element(temp, temp + 4);
    // Compares bounding boxes, so a rotated quad may count as visible when only its box overlaps.
    // Touching edges count too: with mMax.x at 100, a box from 100 to 150 is visible.
    return !(maxX < mMin.x || maxY < mMin.y || minX > mMax.x || minY > mMax.y);
}

bool UIPanel::IsVisible(Vector3 worldPos)
{
    // Unlike the four-corner overload, the point test also treats a panel that is almost fully
    // transparent as hiding everything.
    if (mAlpha < 0.001f)
        return false;
    if (mClipping == Clipping::None || mClipping == Clipping::ConstrainButDontClip)
        return true;
    UpdateTransformMatrix();
    const Vector3 pos = worldToLocal.MultiplyPoint3x4(worldPos);
    return !(pos.x < mMin.x || pos.y < mMin.y || pos.x > mMax.x || pos.y > mMax.y);
}

bool UIPanel::IsVisible(UIWidget* w)
{
    ScriptRuntime::ArrayOf<Vector3>* corners = nullptr;
    for (UIPanel* p = this; Exists(p); p = p->mParentPanel)
    {
        // Panels that do not cut their content are skipped, unless the widget asks to be hidden
        // off screen; then each ancestor's bounds count.
        if ((p->mClipping == Clipping::None || p->mClipping == Clipping::ConstrainButDontClip) && !w->hideIfOffScreen)
            continue;
        // Fetched at the first panel that needs them and kept for the rest of the climb, so an
        // unclipped chain never asks for them.
        if (corners == nullptr)
            corners = w->get_worldCorners();
        const Vector3* c = corners->Data();
        if (!p->IsVisible(c[0], c[1], c[2], c[3]))
            return false;
    }
    return true;
}

bool UIPanel::Affects(UIWidget* w)
{
    if (!Exists(w))
        return false;
    UIPanel* expected = w->panel;
    if (!Exists(expected))
        return false;
    for (UIPanel* p = this; Exists(p); p = p->mParentPanel)
    {
        if (p == expected)
            return true;
        // Tested after the match, so the widget's panel is still found when it is the one without
        // cumulative clipping; the climb just does not go past it.
        if (!p->get_hasCumulativeClipping())
            return false;
    }
    return false;
}

float UIPanel::PanelCalculateFinalAlpha(int32_t frameID)
{
    // Worked out once for each frame number and then served from finalAlpha, so a change to mAlpha
    // later in the same frame waits for the next number. A parent at 0.5 and mAlpha at 0.8 give
    // 0.4.
    if (mAlphaFrameID != frameID)
    {
        mAlphaFrameID = frameID;
        UIRect* pt = get_parent();
        finalAlpha = Exists(pt) ? pt->CalculateFinalAlpha(frameID) * mAlpha : mAlpha;
    }
    return finalAlpha;
}

ScriptRuntime::ArrayOf<Vector3>* UIPanel::PanelLocalCorners()
{
    if (mClipping == Clipping::None)
    {
        ScriptRuntime::ArrayOf<Vector3>* corners = get_worldCorners();
        ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
        // Converted in place: the array handed out by get_worldCorners holds local positions after
        // this.
        for (int32_t i = 0; i < 4; ++i)
            (*corners)[i] = t->InverseTransformPoint((*corners)[i]);
        return corners;
    }
    // The range holds a centre, so half the size is taken off to reach the lower left. Offset 10,
    // centre 0 and width 100 give x from -40 to 60. Corners run bottom left, top left, top right,
    // bottom right.
    const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
    const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
    const float x1 = x0 + mClipRange.z;
    const float y1 = y0 + mClipRange.w;
    ScriptRuntime::ArrayOf<Vector3>* corners = Corners();
    (*corners)[0] = Vector3(x0, y0, 0.0f);
    (*corners)[1] = Vector3(x0, y1, 0.0f);
    (*corners)[2] = Vector3(x1, y1, 0.0f);
    (*corners)[3] = Vector3(x1, y0, 0.0f);
    return corners;
}

ScriptRuntime::ArrayOf<Vector3>* UIPanel::PanelWorldCorners()
{
    if (mClipping != Clipping::None)
    {
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z;
        const float y1 = y0 + mClipRange.w;
        ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
        ScriptRuntime::ArrayOf<Vector3>* corners = Corners();
        (*corners)[0] = t->TransformPoint(x0, y0, 0.0f);
        (*corners)[1] = t->TransformPoint(x0, y1, 0.0f);
        (*corners)[2] = t->TransformPoint(x1, y1, 0.0f);
        (*corners)[3] = t->TransformPoint(x1, y0, 0.0f);
        return corners;
    }
    // An unclipped panel with an anchor camera covers that camera's view, and neither the clip
    // range nor anchorOffset plays a part.
    if (OrrinEngine::Camera* cam = get_anchorCamera(); Exists(cam))
        return DORUTools::GetWorldCorners(cam, get_cameraRayDistance());
    const Vector2 size = GetViewSize();
    const float x0 = -0.5f * size.x;
    const float y0 = -0.5f * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    ScriptRuntime::ArrayOf<Vector3>* corners = Corners();
    (*corners)[0] = Vector3(x0, y0, 0.0f);
    (*corners)[1] = Vector3(x0, y1, 0.0f);
    (*corners)[2] = Vector3(x1, y1, 0.0f);
    (*corners)[3] = Vector3(x1, y0, 0.0f);
    // The fallback rectangle is centred on the world origin; anchorOffset moves it to the panel's
    // position without applying rotation or scale.
    if (anchorOffset)
    {
        const Vector3 pos = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_position();
        for (int32_t i = 0; i < 4; ++i)
            (*corners)[i] = (*corners)[i] + pos;
    }
    return corners;
}

ScriptRuntime::ArrayOf<Vector3>* UIPanel::PanelGetSides(OrrinEngine::Transform* relativeTo)
{
    if (mClipping != Clipping::None)
    {
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z;
        const float y1 = y0 + mClipRange.w;
        // Sides are edge midpoints in the order left, top, right, bottom, the order that the
        // anchor code indexes.
        const float hx = (x0 + x1) * 0.5f;
        const float hy = (y0 + y1) * 0.5f;
        ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
        if (mSides == nullptr)
            mSides = ScriptRuntime::ArrayOf<Vector3>::New(4);
        (*mSides)[0] = t->TransformPoint(x0, hy, 0.0f);
        (*mSides)[1] = t->TransformPoint(hx, y1, 0.0f);
        (*mSides)[2] = t->TransformPoint(x1, hy, 0.0f);
        (*mSides)[3] = t->TransformPoint(hx, y0, 0.0f);
        // The points are in world space up to here and stay so when no relative transform is
        // given.
        if (Exists(relativeTo))
            for (int32_t i = 0; i < 4; ++i)
                (*mSides)[i] = relativeTo->InverseTransformPoint((*mSides)[i]);
        return mSides;
    }
    OrrinEngine::Camera* cam = get_anchorCamera();
    // A camera alone is not enough: without anchorOffset the base class supplies the sides.
    if (Exists(cam) && anchorOffset)
    {
        ScriptRuntime::ArrayOf<Vector3>* sides = DORUTools::GetSides(cam, get_cameraRayDistance());
        const Vector3 pos = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_position();
        for (int32_t i = 0; i < 4; ++i)
            (*sides)[i] = (*sides)[i] + pos;
        if (Exists(relativeTo))
            for (int32_t i = 0; i < 4; ++i)
                (*sides)[i] = relativeTo->InverseTransformPoint((*sides)[i]);
        return sides;
    }
    return UIRect::BaseGetSides(relativeTo);
}

void UIPanel::PanelSetRect(float x, float y, float width, float height)
{
    int32_t w = int32_t(RoundHalfUp(width));
    int32_t h = int32_t(RoundHalfUp(height));
    // Clearing the lowest bit makes the size even, so half of it is whole and the edges stay on
    // whole units around a rounded centre. 101.4 becomes 100, and 1 becomes 0 and is then raised
    // to 2.
    w = std::max(w & ~1, 2);
    h = std::max(h & ~1, 2);
    set_baseClipRegion(Vector4(RoundHalfUp(x), RoundHalfUp(y), float(w), float(h)));
    if (!get_isAnchored())
        return;
    OrrinEngine::Transform* parent = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_parent();
    if (Exists(leftAnchor->target))
        leftAnchor->SetHorizontal(parent, x);
    if (Exists(rightAnchor->target))
        rightAnchor->SetHorizontal(parent, x + width);
    if (Exists(bottomAnchor->target))
        bottomAnchor->SetVertical(parent, y);
    if (Exists(topAnchor->target))
        topAnchor->SetVertical(parent, y + height);
}

void UIPanel::PanelOnAnchor()
{
    // With no clipping there is no rectangle for the anchors to drive.
    if (mClipping == Clipping::None)
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(get_cachedTransform());
    OrrinEngine::Transform* parent = trans->get_parent();
    const Vector2 size = GetViewSize();
    const Vector3 offset = trans->get_localPosition();

    float lt, rt, bt, tt;
    // When all four anchors share a target its sides are fetched once rather than for each edge.
    if (leftAnchor->target == bottomAnchor->target && leftAnchor->target == rightAnchor->target &&
        leftAnchor->target == topAnchor->target)
    {
        if (ScriptRuntime::ArrayOf<Vector3>* sides = leftAnchor->GetSides(parent))
        {
            const Vector3* s = sides->Data();
            lt = DORUMath::Lerp(s[0].x, s[2].x, leftAnchor->relative) + float(leftAnchor->absolute);
            rt = DORUMath::Lerp(s[0].x, s[2].x, rightAnchor->relative) + float(rightAnchor->absolute);
            bt = DORUMath::Lerp(s[3].y, s[1].y, bottomAnchor->relative) + float(bottomAnchor->absolute);
            tt = DORUMath::Lerp(s[3].y, s[1].y, topAnchor->relative) + float(topAnchor->absolute);
        }
        else
        {
            // A target without sides is a single point, so the size comes from the absolute values
            // alone: -50 on the left and 50 on the right make a width of 100.
            const Vector3 p = GetLocalPos(leftAnchor, parent);
            lt = p.x + float(leftAnchor->absolute);
            rt = p.x + float(rightAnchor->absolute);
            bt = p.y + float(bottomAnchor->absolute);
            tt = p.y + float(topAnchor->absolute);
        }
    }
    else
    {
        lt = Exists(leftAnchor->target) ? ClipAnchorEdge(this, leftAnchor, parent, true) : mClipRange.x - 0.5f * size.x;
        rt = Exists(rightAnchor->target) ? ClipAnchorEdge(this, rightAnchor, parent, true)
                                         : mClipRange.x + 0.5f * size.x;
        bt = Exists(bottomAnchor->target) ? ClipAnchorEdge(this, bottomAnchor, parent, false)
                                          : mClipRange.y - 0.5f * size.y;
        tt = Exists(topAnchor->target) ? ClipAnchorEdge(this, topAnchor, parent, false) : mClipRange.y + 0.5f * size.y;
    }
    // Anchored edges are in the parent's space, while mClipRange leaves out the panel's position
    // and clip offset. Edges at 50 and 250 with the panel at 100 and no offset become -50 and 150,
    // so centre 50 and width 200.
    lt -= offset.x + mClipOffset.x;
    rt -= offset.x + mClipOffset.x;
    bt -= offset.y + mClipOffset.y;
    tt -= offset.y + mClipOffset.y;

    const float newX = OrrinEngine::Mathf::Lerp(lt, rt, 0.5f);
    const float newY = OrrinEngine::Mathf::Lerp(bt, tt, 0.5f);
    // The size never falls below 2 or below the softness, even when the edges cross: a width of 5
    // with a softness of 10 becomes 10.
    const float w = std::max(rt - lt, std::max(2.0f, mClipSoftness.x));
    const float h = std::max(tt - bt, std::max(2.0f, mClipSoftness.y));
    set_baseClipRegion(Vector4(newX, newY, w, h));
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max)
{
    // Goes through the runtime's virtual dispatch, so an override in a derived class is used in
    // place of the base version.
    return ScriptRuntime::CallVirtual<&UIPanel::BaseCalculateConstrainOffset>(reinterpret_cast<System::Object*>(this),
                                                                               min, max);
}

Vector3 UIPanel::BaseCalculateConstrainOffset(Vector2 min, Vector2 max)
{
    const Vector4 r = get_finalClipRegion();
    const float offsetX = r.z * 0.5f;
    const float offsetY = r.w * 0.5f;
    Vector2 areaMin(r.x - offsetX, r.y - offsetY);
    Vector2 areaMax(r.x + offsetX, r.y + offsetY);
    // The soft border is taken off each side so that content stops before the fade. A width of 200
    // around 0 with a softness of 10 leaves -90 to 90.
    if (softBorderPadding && mClipping == Clipping::SoftClip)
    {
        areaMin.x += mClipSoftness.x;
        areaMin.y += mClipSoftness.y;
        areaMax.x -= mClipSoftness.x;
        areaMax.y -= mClipSoftness.y;
    }
    const Vector2 offset = DORUMath::ConstrainRect(min, max, areaMin, areaMax);
    return Vector3(offset.x, offset.y, 0.0f);
}

bool UIPanel::ConstrainTargetToBounds(OrrinEngine::Transform* target, OrrinEngine::Bounds& targetBounds,
                                      bool immediate)
{
    Vector3 min = targetBounds.get_min();
    Vector3 max = targetBounds.get_max();
    float ps = 1.0f;
    // Only the unclipped region is measured in screen pixels, so only then are the bounds divided
    // by the adjustment. The result is multiplied back: with 0.5, an edge at 100 is compared as
    // 200 and an offset of 20 becomes 10.
    if (mClipping == Clipping::None)
        if (UIRoot* rt = get_root(); Exists(rt))
            ps = rt->get_pixelSizeAdjustment();
    if (ps != 1.0f)
    {
        min = min / ps;
        max = max / ps;
    }
    const Vector3 offset = CalculateConstrainOffset(Vector2(min.x, min.y), Vector2(max.x, max.y)) * ps;
    // Written as a negated comparison so that a NaN offset also counts as nothing to do.
    if (!(offset.get_sqrMagnitude() > 0.0f))
        return false;
    ScriptRuntime::Ref<OrrinEngine::Transform> t(target);
    if (immediate)
    {
        t->set_localPosition(t->get_localPosition() + offset);
        // The caller's bounds move along with the target, so they can be used again without
        // measuring.
        targetBounds.set_center(targetBounds.get_center() + offset);
        // A spring still running from an earlier call could pull the target away from the place
        // just set.
        ScriptRuntime::Ref<SpringPosition> spring = t->get_gameObject()->GetComponent<SpringPosition>();
        if (Exists(spring.Get()))
            spring->set_enabled(false);
        return true;
    }
    // Here true means that a correction has begun: the target arrives later and targetBounds is
    // left unchanged.
    ScriptRuntime::Ref<SpringPosition> spring =
        SpringPosition::Begin(t->get_gameObject().Get(), t->get_localPosition() + offset, 13.0f);
    spring->ignoreTimeScale = true;
    spring->worldSpace = false;
    return true;
}

bool UIPanel::ConstrainTargetToBounds(OrrinEngine::Transform* target, bool immediate)
{
    // Measured relative to this panel, the space its clip region is in; the moved bounds are
    // dropped on return.
    OrrinEngine::Bounds bounds = DORUMath::CalculateRelativeWidgetBounds(get_cachedTransform(), target);
    return ConstrainTargetToBounds(target, bounds, immediate);
}

}
