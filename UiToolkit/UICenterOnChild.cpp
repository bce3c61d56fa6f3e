/*
 * Keeps a scroll view settled on one child of this object. Recenter does the choosing: it finds
 * the view on first use, joins the drag-finished callbacks, picks the active child nearest to
 * where the contents are gliding, and may let PageFrom swap that for a neighbour. The private
 * CenterOn then turns the choice into a panel position, starts a SpringPanel toward it and tells
 * onCenter. mScrollView and mCenteredObject carry the state between calls.
 */
#include "UiToolkit/UICenterOnChild.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWrapContent.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cmath>
#include <limits>

namespace UiToolkit
{

using OrrinEngine::Vector3;

namespace
{
Vector3 PanelCenter(UIPanel* panel)
{
    ScriptRuntime::ArrayOf<Vector3>* corners = panel->get_worldCorners();
    return ((*corners)[2] + (*corners)[0]) * 0.5f;
}
}

// mScrollView is filled in by Recenter, so an enable before that does nothing here. A later one
// restores the link that OnDisable took away and picks a child afresh.
void UICenterOnChild::OnEnable()
{
    if (!Exists(mScrollView))
        return;
    mScrollView->centerOnChild = this;
    Recenter();
}

void UICenterOnChild::OnDisable()
{
    if (Exists(mScrollView))
        mScrollView->centerOnChild = nullptr;
}

void UICenterOnChild::OnValidate()
{
    nextPageThreshold = std::abs(nextPageThreshold);
}

// OnDisable leaves the drag handlers joined, so a disabled component still gets this call and has
// to ignore it.
void UICenterOnChild::OnDragFinished()
{
    if (get_enabled())
        Recenter();
}

void UICenterOnChild::Recenter()
{
    if (!Exists(mScrollView))
    {
        mScrollView = DORUTools::FindInParents<UIScrollView>(get_gameObject().Get());
        if (!Exists(mScrollView))
        {
            OrrinEngine::Debug::LogWarning(
                AsObject(System::String::New("UICenterOnChild requires UIScrollView on a parent object in order to work")),
                AsObject(this));
            set_enabled(false);
            return;
        }
        mScrollView->centerOnChild = this;
        using Finished = UIScrollView::OnDragNotification;
        // Handlers are added only in this branch, which is skipped while a live view is held;
        // adding them on each Recenter would make one drag call OnDragFinished several times.
        AddHandler(mScrollView->onDragFinished, Finished::FromMember<&UICenterOnChild::OnDragFinished, Finished>(AsObject(this)));
        using BarFinished = UIProgressBar::OnDragFinished;
        if (Exists(mScrollView->horizontalScrollBar))
            AddHandler(mScrollView->horizontalScrollBar->onDragFinished,
                       BarFinished::FromMember<&UICenterOnChild::OnDragFinished, BarFinished>(AsObject(this)));
        if (Exists(mScrollView->verticalScrollBar))
            AddHandler(mScrollView->verticalScrollBar->onDragFinished,
                       BarFinished::FromMember<&UICenterOnChild::OnDragFinished, BarFinished>(AsObject(this)));
    }
    UIPanel* panel = mScrollView->get_panel();
    if (!Exists(panel))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> trans = get_transform();
    if (trans->get_childCount() == 0)
        return;
    const Vector3 panelCenter = PanelCenter(panel);
    Vector3 travel = mScrollView->get_currentMomentum() * mScrollView->momentumAmount;
    const Vector3 moveDelta = DORUMath::SpringDampen(travel, 9.0f, 2.0f);
    // Contents gliding right bring a child from the left to the centre, so the point to measure
    // from shifts against the glide: a moveDelta of (200, 0, 0) puts it 2 units left of the
    // panel's centre.
    const Vector3 pickingPoint = panelCenter - moveDelta * 0.01f;
    float minDist = std::numeric_limits<float>::max();
    OrrinEngine::Transform* closest = nullptr;
    int32_t index = 0;
    int32_t activeIndex = 0;
    for (int32_t i = 0, ii = 0; i < trans->get_childCount(); ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> t = trans->GetChild(i);
        // Inactive children are left out of activeIndex but not of index. With the second of three
        // children inactive, the third has index 2 and activeIndex 1.
        if (!t->get_gameObject()->get_activeInHierarchy())
            continue;
        const float d = (t->get_position() - pickingPoint).get_sqrMagnitude();
        if (d < minDist)
        {
            minDist = d;
            closest = t.Get();
            index = i;
            activeIndex = ii;
        }
        ++ii;
    }
    // Paging applies only while the nearest child is still the centred one; a drag that already
    // reached another child settles there. PageFrom reads currentTouch, so it must not be null
    // here.
    if (nextPageThreshold > 0.0f && UICamera::currentTouch && Exists(mCenteredObject) &&
        SameObject(mCenteredObject->get_transform().Get(), trans->GetChild(index)))
        closest = PageFrom(closest, index, activeIndex);
    CenterOn(closest, panelCenter);
}

OrrinEngine::Transform* UICenterOnChild::PageFrom(OrrinEngine::Transform* closest, int32_t, int32_t activeIndex)
{
    const OrrinEngine::Vector2 total = UICamera::currentTouch->totalDelta;
    const Vector3 d = get_transform()->get_rotation() * Vector3(total.x, total.y, 0.0f);
    float delta;
    if (mScrollView->movement == ScrollMovement::Horizontal)
        delta = d.x;
    else if (mScrollView->movement == ScrollMovement::Vertical)
        delta = d.y;
    else
        delta = d.get_magnitude();
    if (std::abs(delta) <= nextPageThreshold)
        return closest;
    ScriptRuntime::Ref<UIGrid> grid = get_gameObject()->GetComponent<UIGrid>();
    if (!Exists(grid.Get()) || grid->sorting == GridSorting::None)
    {
        OrrinEngine::Debug::LogWarning(
            AsObject(System::String::New("Next Page Threshold requires a sorted UIGrid in order to work properly")),
            AsObject(this));
        return closest;
    }
    ScriptRuntime::Ref<UIGrid::TransformList> list = grid->GetChildList();
    const int32_t count = list->get_Count();
    const bool wraps = Exists(get_gameObject()->GetComponent<UIWrapContent>().Get());
    if (count == 0)
        return closest;
    // Dragging right uncovers what lies to the left, hence the previous item: with a threshold of
    // 40, a delta of 60 at activeIndex 2 gives item 1. At either end the choice stays on the end
    // item, or goes round to the other end when a UIWrapContent is present.
    if (delta > nextPageThreshold)
    {
        if (activeIndex > 0)
            return list->get_Item(activeIndex - 1);
        return wraps ? list->get_Item(count - 1) : list->get_Item(0);
    }
    if (activeIndex < count - 1)
        return list->get_Item(activeIndex + 1);
    return wraps ? list->get_Item(0) : list->get_Item(count - 1);
}

void UICenterOnChild::CenterOn(OrrinEngine::Transform* target, Vector3 panelCenter)
{
    UIPanel* panel = Exists(mScrollView) ? mScrollView->get_panel() : nullptr;
    if (Exists(target) && Exists(panel))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> panelTrans = panel->get_cachedTransform();
        mCenteredObject = target->get_gameObject().Get();
        // Both points are taken into the panel's space before subtracting. A target 120 right of
        // the centre gives offset.x 120, and the panel springs 120 to the left to bring it in.
        Vector3 offset = panelTrans->InverseTransformPoint(target->get_position()) -
                         panelTrans->InverseTransformPoint(panelCenter);
        // A zero offset keeps the panel's present coordinate on an axis that cannot scroll.
        if (!mScrollView->get_canMoveHorizontally())
            offset.x = 0.0f;
        if (!mScrollView->get_canMoveVertically())
            offset.y = 0.0f;
        offset.z = 0.0f;
        ScriptRuntime::Ref<SpringPanel> sp =
            SpringPanel::Begin(panel->get_cachedGameObject(), panelTrans->get_localPosition() - offset, springStrength);
        sp->onFinished = onFinished;
    }
    else
        mCenteredObject = nullptr;
    // Listeners hear of the choice as the spring starts, not when it arrives, and get null when
    // there was no target or panel.
    if (onCenter)
        onCenter->Invoke(mCenteredObject);
}

// Without a view or panel this does nothing: onCenter stays silent and the last centred object is
// kept.
void UICenterOnChild::CenterOn(OrrinEngine::Transform* target)
{
    if (Exists(mScrollView) && Exists(mScrollView->get_panel()))
        CenterOn(target, PanelCenter(mScrollView->get_panel()));
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UICenterOnChild::OnCenterCallback, System::MulticastDelegate, "",
                          "UICenterOnChild/OnCenterCallback", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(OrrinEngine::GameObject*)>::DefineInvoke<UiToolkit::UICenterOnChild::OnCenterCallback>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UICenterOnChild, OrrinEngine::ScriptBehaviour, "", "UICenterOnChild",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UICenterOnChild;
    SCRIPT_FIELD(springStrength);
    SCRIPT_FIELD(nextPageThreshold);
    SCRIPT_FIELD(onFinished, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(onCenter, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mScrollView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCenteredObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_centeredObject);
    SCRIPT_METHOD(Recenter);
    // The cast picks the public overload, as &Self::CenterOn alone would be ambiguous.
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Transform*)>(&Self::CenterOn)>("CenterOn");
    SCRIPT_METHOD(OnDragFinished, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(OnValidate, kMethodPrivate);
}
