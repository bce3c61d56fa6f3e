/*
 * Measures, moves and resizes widgets. The bounds functions gather corners into a running minimum
 * and maximum; the relative ones end in a recursive walk that shares its matrix, both extremes and
 * a found flag by reference. Resizing turns the drag of a handle into shifts of the four edges,
 * from which the edge function derives a new pivot position and size. Moves and resizes use
 * whole-pixel steps, and anchors that have a target are adjusted after the position is set.
 */
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Widget bounds, moving by whole pixels and edge-by-edge resizing.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

// Converts each corner before comparing, because a rotated rectangle has other extremes in the
// target space than in the world. The extremes are only ever widened, so calls for several widgets
// add up.
void Widen(ScriptRuntime::ArrayOf<Vector3>* corners, const OrrinEngine::Matrix4x4& toLocal, Vector3& vMin,
           Vector3& vMax)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        const Vector3 v = toLocal.MultiplyPoint3x4((*corners)[i]);
        vMax = Vector3::Max(v, vMax);
        vMin = Vector3::Min(v, vMin);
    }
}

OrrinEngine::Bounds Empty()
{
    return OrrinEngine::Bounds(Vector3(), Vector3());
}

OrrinEngine::Bounds Spanning(Vector3 vMin, Vector3 vMax)
{
    // Starts as a point at the minimum and grows to the maximum. Growing from an empty box instead
    // would pull the origin into the result.
    OrrinEngine::Bounds b(vMin, Vector3());
    b.Encapsulate(vMax);
    return b;
}

// The extremes start reversed, minimum at +kBig and maximum at -kBig, so that the first corner
// replaces both.
constexpr float kBig = std::numeric_limits<float>::max();

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int32_t HalfUp(float value)
{
    return int32_t(std::floor(value + 0.5f));
}
}

OrrinEngine::Bounds DORUMath::CalculateAbsoluteWidgetBounds(OrrinEngine::Transform* trans)
{
    if (!Exists(trans))
        return Empty();
    auto* widgets = static_cast<ScriptRuntime::ArrayOf<UIWidget*>*>(
        trans->get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIWidget>(), false));
    // Without widgets the box has no size but sits at the transform, whereas a missing transform
    // gives one at the origin.
    if (widgets == nullptr || widgets->get_Length() == 0)
        return OrrinEngine::Bounds(trans->get_position(), Vector3());
    Vector3 vMin(kBig, kBig, kBig);
    Vector3 vMax(-kBig, -kBig, -kBig);
    for (int32_t i = 0, imax = widgets->get_Length(); i < imax; ++i)
    {
        UIWidget* w = (*widgets)[i];
        // The search leaves out inactive objects but still returns disabled components on active
        // ones.
        if (!w->get_enabled())
            continue;
        ScriptRuntime::ArrayOf<Vector3>* corners = w->get_worldCorners();
        for (int32_t j = 0; j < 4; ++j)
        {
            vMax = Vector3::Max((*corners)[j], vMax);
            vMin = Vector3::Min((*corners)[j], vMin);
        }
    }
    return Spanning(vMin, vMax);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans)
{
    return CalculateRelativeWidgetBounds(trans, trans, false, true);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans, bool considerInactive)
{
    return CalculateRelativeWidgetBounds(trans, trans, considerInactive, true);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                            OrrinEngine::Transform* content)
{
    return CalculateRelativeWidgetBounds(relativeTo, content, false, true);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                            OrrinEngine::Transform* content, bool considerInactive,
                                                            bool considerParents)
{
    if (!Exists(content) || !Exists(relativeTo))
        return Empty();
    bool isSet = false;
    // Taken once and shared by the whole walk, so every corner ends up in the space of relativeTo,
    // however deep its widget lies.
    OrrinEngine::Matrix4x4 toLocal = relativeTo->get_worldToLocalMatrix();
    Vector3 vMin(kBig, kBig, kBig);
    Vector3 vMax(-kBig, -kBig, -kBig);
    CalculateRelativeWidgetBounds(content, considerInactive, true, toLocal, vMin, vMax, isSet, considerParents);
    // The flag is needed because the extremes are still reversed when the walk finds nothing.
    return isSet ? Spanning(vMin, vMax) : Empty();
}

// Visits the content and then its children, depth first. An early return drops the whole branch
// below, while isSet and the extremes keep what other branches found.
void DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* content, bool considerInactive, bool isRoot,
                                             OrrinEngine::Matrix4x4& toLocal, Vector3& vMin, Vector3& vMax,
                                             bool& isSet, bool considerParents)
{
    if (!Exists(content))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(content);
    // Tested before the children, so an inactive object hides its descendants as well.
    if (!considerInactive && !DORUTools::GetActive(trans->get_gameObject().Get()))
        return;
    // A panel on the starting object is ignored, so measuring a panel's own content gives the
    // content and not its clipping region.
    UIPanel* panel = isRoot ? nullptr : trans->GetComponent<UIPanel>().Get();
    if (Exists(panel) && !panel->get_enabled())
        return;
    if (Exists(panel) && panel->get_clipping() != Clipping::None)
    {
        Widen(panel->get_worldCorners(), toLocal, vMin, vMax);
        isSet = true;
        return;
    }
    UIWidget* w = trans->GetComponent<UIWidget>().Get();
    if (Exists(w) && w->get_enabled())
    {
        Widen(w->get_worldCorners(), toLocal, vMin, vMax);
        isSet = true;
        // With considerParents false, an enabled widget on the starting object stands alone and
        // its children are not measured. The recursion below passes true, so this choice does not
        // reach deeper levels.
        if (!considerParents)
            return;
    }
    for (int32_t i = 0, imax = trans->get_childCount(); i < imax; ++i)
        CalculateRelativeWidgetBounds(trans->GetChild(i), considerInactive, false, toLocal, vMin, vMax, isSet, true);
}

// Rounds first and then uses the same whole steps for the position and the anchor offsets, so the
// two cannot drift apart by a fraction.
void DORUMath::MoveRect(UIRect* rect, float x, float y)
{
    const int32_t ix = HalfUp(x);
    const int32_t iy = HalfUp(y);
    ScriptRuntime::Ref<OrrinEngine::Transform> t(rect->get_cachedTransform());
    t->set_localPosition(t->get_localPosition() + Vector3(float(ix), float(iy), 0.0f));
    int32_t anchored = 0;
    // Each side is tested separately, as a rectangle may be anchored on some sides only.
    // Horizontal sides take the x step, vertical ones the y step.
    if (Exists(rect->leftAnchor->target))
    {
        ++anchored;
        rect->leftAnchor->absolute += ix;
    }
    if (Exists(rect->rightAnchor->target))
    {
        ++anchored;
        rect->rightAnchor->absolute += ix;
    }
    if (Exists(rect->bottomAnchor->target))
    {
        ++anchored;
        rect->bottomAnchor->absolute += iy;
    }
    if (Exists(rect->topAnchor->target))
    {
        ++anchored;
        rect->topAnchor->absolute += iy;
    }
    // Runs after all offsets have changed, so the update sees no half-moved rectangle.
    if (anchored != 0)
        rect->UpdateAnchors();
}

void DORUMath::ResizeWidget(UIWidget* w, Pivot pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                            int32_t maxWidth, int32_t maxHeight)
{
    if (pivot == Pivot::Center)
    {
        // For the centre handle x and y are the wanted width and height, not a drag distance.
        const int32_t diffX = OrrinEngine::Mathf::RoundToInt(x - float(w->get_width()));
        const int32_t diffY = OrrinEngine::Mathf::RoundToInt(y - float(w->get_height()));
        // A difference of one cannot be split between two edges, as its half rounds down to zero.
        if ((diffX == 0 || diffX == 1) && (diffY == 0 || diffY == 1))
            return;
        // Opposite edges move by the same amount, which keeps the centre in place. From a width of
        // 100 to a wanted 111 the difference is 11, each edge moves by 5 and the width becomes
        // 110.
        const int32_t hx = diffX >> 1;
        const int32_t hy = diffY >> 1;
        AdjustWidget(w, float(-hx), float(-hy), float(hx), float(hy), minWidth, minHeight);
        return;
    }
    ScriptRuntime::Ref<OrrinEngine::Transform> t(w->get_cachedTransform());
    // Turns the drag from the parent's axes into the widget's own. For a widget rotated by 90
    // degrees, a drag of (10, 0) becomes (0, -10), so it moves a horizontal edge.
    const Vector3 v = Quaternion::Inverse(t->get_localRotation()) * Vector3(x, y, 0.0f);
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    switch (pivot)
    {
    case Pivot::TopLeft:
        left = v.x;
        top = v.y;
        break;
    case Pivot::Top:
        top = v.y;
        break;
    case Pivot::TopRight:
        right = v.x;
        top = v.y;
        break;
    case Pivot::Left:
        left = v.x;
        break;
    case Pivot::Right:
        right = v.x;
        break;
    case Pivot::BottomLeft:
        left = v.x;
        bottom = v.y;
        break;
    case Pivot::Bottom:
        bottom = v.y;
        break;
    case Pivot::BottomRight:
        right = v.x;
        bottom = v.y;
        break;
    default:
        break;
    }
    AdjustWidget(w, left, bottom, right, top, minWidth, minHeight, maxWidth, maxHeight);
}

// Edge shifts are in the widget's own axes, positive to the right and up: a left of 10 narrows the
// widget, a right of 10 widens it. The steps are rounding, moving the pivot, limiting the size,
// correcting the pivot for the limit, and then writing position, size and anchors.
void DORUMath::AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight)
{
    const Vector2 piv = GetPivotOffset(w->mPivot);
    ScriptRuntime::Ref<OrrinEngine::Transform> t(w->get_cachedTransform());
    const Quaternion rot = t->get_localRotation();

    int32_t iLeft = HalfUp(left);
    int32_t iBottom = HalfUp(bottom);
    int32_t iRight = HalfUp(right);
    int32_t iTop = HalfUp(top);
    // A centred pivot moves both edges by half the change, so the change must be even.
    if (piv.x == 0.5f && (iLeft == 0 || iRight == 0))
    {
        // Clears the lowest bit, which rounds down to an even number: 5 becomes 4 and -5 becomes
        // -6.
        iLeft = (iLeft >> 1) << 1;
        iRight = (iRight >> 1) << 1;
    }
    if (piv.y == 0.5f && (iBottom == 0 || iTop == 0))
    {
        iBottom = (iBottom >> 1) << 1;
        iTop = (iTop >> 1) << 1;
    }

    // The local position is in the parent's axes, so the shifts are rotated before they can be
    // added to it.
    const Vector3 rotatedTL = rot * Vector3(float(iLeft), float(iTop), 0.0f);
    const Vector3 rotatedTR = rot * Vector3(float(iRight), float(iTop), 0.0f);
    const Vector3 rotatedBL = rot * Vector3(float(iLeft), float(iBottom), 0.0f);
    const Vector3 rotatedBR = rot * Vector3(float(iRight), float(iBottom), 0.0f);
    const Vector3 rotatedL = rot * Vector3(float(iLeft), 0.0f, 0.0f);
    const Vector3 rotatedR = rot * Vector3(float(iRight), 0.0f, 0.0f);
    const Vector3 rotatedT = rot * Vector3(0.0f, float(iTop), 0.0f);
    const Vector3 rotatedB = rot * Vector3(0.0f, float(iBottom), 0.0f);

    // How far the pivot travels. On an edge it follows that edge; in the middle it moves by the
    // mean of both, so a left shift of 10 alone moves a centred pivot by 5. The exact comparisons
    // work because GetPivotOffset yields just 0, 0.5 and 1.
    Vector3 offset;
    if (piv.x == 0.0f && piv.y == 1.0f)
        offset = rotatedTL;
    else if (piv.x == 1.0f && piv.y == 0.0f)
        offset = rotatedBR;
    else if (piv.x == 0.0f && piv.y == 0.0f)
        offset = rotatedBL;
    else if (piv.x == 1.0f && piv.y == 1.0f)
        offset = rotatedTR;
    else if (piv.x == 0.0f && piv.y == 0.5f)
        offset = rotatedL + (rotatedT + rotatedB) * 0.5f;
    else if (piv.x == 1.0f && piv.y == 0.5f)
        offset = rotatedR + (rotatedT + rotatedB) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 1.0f)
        offset = rotatedT + (rotatedL + rotatedR) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 0.0f)
        offset = rotatedB + (rotatedL + rotatedR) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 0.5f)
        offset = (rotatedL + rotatedR + rotatedT + rotatedB) * 0.5f;
    // A widget tilted out of its plane would otherwise gain depth from this shift.
    offset.z = 0.0f;

    // The widget's own minimum wins over a smaller one from the caller.
    const int32_t minx = std::max(minWidth, w->get_minWidth());
    const int32_t miny = std::max(minHeight, w->get_minHeight());
    int32_t finalWidth = w->get_width() + iRight - iLeft;
    int32_t finalHeight = w->get_height() + iTop - iBottom;

    Vector3 constraint;
    // The minimum is tested first, so it prevails if it exceeds the maximum.
    const int32_t limitX = finalWidth < minx ? minx : (finalWidth > maxWidth ? maxWidth : finalWidth);
    if (limitX != finalWidth)
    {
        const float d = float(limitX - finalWidth);
        // Takes back the part of the shift that the limit refused, so the opposite edge stays put.
        // With the pivot at the left, a width of 100, a left shift of 99 and a minimum of 2, d is
        // 1: the pivot moves by 98, not 99, and the right edge stays at 100.
        if (iLeft != 0)
            constraint.x -= OrrinEngine::Mathf::Lerp(d, 0.0f, piv.x);
        else
            constraint.x += OrrinEngine::Mathf::Lerp(0.0f, d, piv.x);
        finalWidth = limitX;
    }
    const int32_t limitY = finalHeight < miny ? miny : (finalHeight > maxHeight ? maxHeight : finalHeight);
    if (limitY != finalHeight)
    {
        const float d = float(limitY - finalHeight);
        // The same correction vertically, with the bottom edge in the role of the left one.
        if (iBottom != 0)
            constraint.y -= OrrinEngine::Mathf::Lerp(d, 0.0f, piv.y);
        else
            constraint.y += OrrinEngine::Mathf::Lerp(0.0f, d, piv.y);
        finalHeight = limitY;
    }

    // The constraint is still in the widget's axes and is rotated here; the offset already was.
    const Vector3 pos = t->get_localPosition() + offset + rot * constraint;
    t->set_localPosition(pos);
    // A centred pivot needs an even size for both edges to fall on whole pixels, so 101 becomes
    // 100. A limit can bring an odd size back even after the shifts were made even.
    if (piv.x == 0.5f)
        finalWidth = (finalWidth >> 1) << 1;
    if (piv.y == 0.5f)
        finalHeight = (finalHeight >> 1) << 1;
    w->SetDimensions(finalWidth, finalHeight);

    if (!w->get_isAnchored())
        return;
    OrrinEngine::Transform* parent = t->get_parent();
    // The left and bottom edges follow from the pivot and the final, evened size. A centred pivot
    // at 50 with a width of 100 puts the left edge at 0 and the right one at 100.
    const float x = pos.x - piv.x * float(finalWidth);
    const float y = pos.y - piv.y * float(finalHeight);
    // Sides without a target are skipped, since a widget counts as anchored even if just some
    // sides have one.
    if (Exists(w->leftAnchor->target))
        w->leftAnchor->SetHorizontal(parent, x);
    if (Exists(w->rightAnchor->target))
        w->rightAnchor->SetHorizontal(parent, x + float(finalWidth));
    if (Exists(w->bottomAnchor->target))
        w->bottomAnchor->SetVertical(parent, y);
    if (Exists(w->topAnchor->target))
        w->topAnchor->SetVertical(parent, y + float(finalHeight));
}

}
