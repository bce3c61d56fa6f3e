/*
 * Runs a drag-and-drop item from press to drop, along with the containers that receive it and the
 * root that holds it meanwhile. A press records the touch; a drag, or a long hold noticed by
 * BaseUpdate, leads to StartDragging, which lifts the item itself or hands the touch to a clone.
 * The end of the drag passes through StopDragging to the release, which settles the parent. mTouch
 * ties these steps to one finger, and BaseStart must come first, since the drag steps use mTrans
 * unchecked.
 */
#include "UiToolkit/UIDragDropItem.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIDragDropContainer.h"
#include "UiToolkit/UIDragDropRoot.h"
#include "UiToolkit/UIDragScrollView.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIRect.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

namespace UiToolkit
{

using OrrinEngine::Vector3;

namespace
{
// The widgets below the object find their panel again.
void MarkParentAsChanged(OrrinEngine::GameObject* go)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIRect*>> rects = static_cast<ScriptRuntime::ArrayOf<UIRect*>*>(
        go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIRect>(), false));
    for (int32_t i = 0; i < rects->get_Length(); ++i)
        (*rects)[i]->ParentHasChanged();
}

void SetLocalZ(OrrinEngine::Transform* t, float z)
{
    Vector3 pos = t->get_localPosition();
    pos.z = z;
    t->set_localPosition(pos);
}
}

// The plain names dispatch to whatever override a script class supplies, while the Base methods
// hold the default behaviour. Calling a Base method directly skips an override.
void UIDragDropItem::Start() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseStart>(AsObject(this)); }
void UIDragDropItem::OnPress(bool p) { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnPress>(AsObject(this), p); }
void UIDragDropItem::Update() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseUpdate>(AsObject(this)); }
void UIDragDropItem::OnDragStart() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDragStart>(AsObject(this)); }
void UIDragDropItem::StartDragging() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseStartDragging>(AsObject(this)); }
void UIDragDropItem::OnDrag(OrrinEngine::Vector2 d) { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDrag>(AsObject(this), d); }
void UIDragDropItem::OnDragEnd() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDragEnd>(AsObject(this)); }
void UIDragDropItem::OnDragDropStart() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDragDropStart>(AsObject(this)); }
void UIDragDropItem::OnDragDropMove(OrrinEngine::Vector2 d)
{
    ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDragDropMove>(AsObject(this), d);
}
void UIDragDropItem::OnDragDropRelease(GameObject* s)
{
    ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDragDropRelease>(AsObject(this), s);
}
void UIDragDropItem::OnDragDropEnd() { ScriptRuntime::CallVirtual<&UIDragDropItem::BaseOnDragDropEnd>(AsObject(this)); }

void UIDragDropItem::BaseStart()
{
    ScriptRuntime::Ref<GameObject> go = get_gameObject();
    mTrans = get_transform().Get();
    mCollider = go->GetComponent<OrrinEngine::Collider>().Get();
    mCollider2D = go->GetComponent<OrrinEngine::Collider2D>().Get();
    mButton = go->GetComponent<UIButton>().Get();
    mDragScrollView = go->GetComponent<UIDragScrollView>().Get();
}

void UIDragDropItem::BaseOnPress(bool isPressed)
{
    if (!interactable)
        return;
    if (isPressed)
    {
        mTouch = UICamera::currentTouch;
        // A deadline rather than a start time: a press at 10.0 with a delay of 1.0 stores 11.0,
        // and BaseUpdate starts the drag on the first update after that.
        mDragStartTime = RealTime::get_time() + pressAndHoldDelay;
        mPressed = true;
    }
    else
    {
        mPressed = false;
        mTouch = nullptr;
    }
}

void UIDragDropItem::BaseUpdate()
{
    if (restriction == Restriction::PressAndHold && mPressed && !mDragging && mDragStartTime < RealTime::get_time())
        StartDragging();
}

void UIDragDropItem::BaseOnDragStart()
{
    if (!interactable || !get_enabled() || mTouch != UICamera::currentTouch)
        return;
    if (restriction != Restriction::None)
    {
        const OrrinEngine::Vector2 delta = mTouch->totalDelta;
        // The larger component decides: a delta of (30, 10) passes Horizontal and fails Vertical,
        // while a tie such as (20, 20) passes both.
        if (restriction == Restriction::Horizontal && std::abs(delta.x) < std::abs(delta.y))
            return;
        if (restriction == Restriction::Vertical && std::abs(delta.x) > std::abs(delta.y))
            return;
        if (restriction == Restriction::PressAndHold)
            return;
    }
    StartDragging();
}

void UIDragDropItem::BaseStartDragging()
{
    if (!interactable || mDragging)
        return;
    if (!cloneOnDrag)
    {
        mDragging = true;
        OnDragDropStart();
        return;
    }
    // The original's mDragging stays false, so clearing mPressed is what keeps BaseUpdate from
    // making another clone.
    mPressed = false;
    ScriptRuntime::Ref<OrrinEngine::Transform> parent = mTrans->get_parent();
    ScriptRuntime::Ref<GameObject> clone =
        static_cast<GameObject*>(OrrinEngine::Object::Instantiate(get_gameObject().Get()));
    ScriptRuntime::Ref<OrrinEngine::Transform> ct = clone->get_transform();
    // The local values copied below are relative to the parent, so the parent has to be set first.
    ct->set_parent(parent.Get());
    clone->set_layer(get_gameObject()->get_layer());
    ct->set_localPosition(mTrans->get_localPosition());
    ct->set_localRotation(mTrans->get_localRotation());
    ct->set_localScale(mTrans->get_localScale());
    ScriptRuntime::Ref<UIButtonColor> bc = clone->GetComponent<UIButtonColor>();
    if (Exists(bc.Get()))
        bc->set_defaultColor(get_gameObject()->GetComponent<UIButtonColor>()->get_defaultColor());
    // Moves the touch's record of the pressed object over to the clone, so the rest of the gesture
    // belongs to it; a touch that pressed something else is left alone.
    if (mTouch && SameObject(mTouch->pressed, get_gameObject().Get()))
    {
        mTouch->current = clone.Get();
        mTouch->pressed = clone.Get();
        mTouch->dragged = clone.Get();
        mTouch->last = clone.Get();
    }
    ScriptRuntime::Ref<UIDragDropItem> item = clone->GetComponent<UIDragDropItem>();
    // The clone had no press of its own, so it gets the touch and both flags by hand. Start has to
    // precede OnDragDropStart, whose default body uses the mTrans that Start caches.
    item->mTouch = mTouch;
    item->mPressed = true;
    item->mDragging = true;
    item->Start();
    item->OnDragDropStart();
    if (!UICamera::currentTouch)
        UICamera::currentTouch = mTouch;
    // With mTouch null the original no longer matches the current touch, so its drag handlers
    // ignore the rest of the gesture. The clone and currentTouch must have taken the touch by now.
    mTouch = nullptr;
    // The item that was pressed looks released.
    UICamera::Notify(get_gameObject().Get(), "OnPress", ScriptRuntime::Box(false));
    UICamera::Notify(get_gameObject().Get(), "OnHover", ScriptRuntime::Box(false));
}

// mRoot was found when the drag began. With a pixelSizeAdjustment of 1.5, a delta of (10, 4) moves
// the item by (15, 6).
void UIDragDropItem::BaseOnDrag(OrrinEngine::Vector2 delta)
{
    if (!interactable || !mDragging || !get_enabled() || mTouch != UICamera::currentTouch)
        return;
    // An item outside any UI root moves by the finger's pixels.
    OnDragDropMove(Exists(mRoot) ? delta * mRoot->get_pixelSizeAdjustment() : delta);
}

void UIDragDropItem::BaseOnDragEnd()
{
    if (!interactable || !get_enabled() || mTouch != UICamera::currentTouch)
        return;
    StopDragging(UICamera::hoveredObject);
}

void UIDragDropItem::StopDragging(GameObject* go)
{
    if (!mDragging)
        return;
    // Cleared before the callback, so a call to StopDragging from inside an override returns at
    // once.
    mDragging = false;
    OnDragDropRelease(go);
}

// Only the first of the three that exists is switched. The same order serves both directions, so
// the release turns back on what the start turned off.
void UIDragDropItem::SetCatchesTouches(bool on)
{
    if (Exists(mButton))
        mButton->set_isEnabled(on);
    else if (Exists(mCollider))
        mCollider->set_enabled(on);
    else if (Exists(mCollider2D))
        mCollider2D->set_enabled(on);
}

void UIDragDropItem::RepositionLayouts()
{
    if (Exists(mTable))
        mTable->set_repositionNow(true);
    if (Exists(mGrid))
        mGrid->set_repositionNow(true);
}

void UIDragDropItem::BaseOnDragDropStart()
{
    if (Exists(mDragScrollView))
        mDragScrollView->set_enabled(false);
    // The item stays under the finger, so it must stop catching touches for the surface beneath it
    // to be found at release.
    SetCatchesTouches(false);
    // The root and layouts are looked up from the old parent, before the move to the drag root
    // takes the item out from under them.
    mParent = mTrans->get_parent();
    mRoot = DORUTools::FindInParents<UIRoot>(mParent);
    mGrid = DORUTools::FindInParents<UIGrid>(mParent);
    mTable = DORUTools::FindInParents<UITable>(mParent);
    if (Exists(UIDragDropRoot::root))
        mTrans->set_parent(UIDragDropRoot::root);
    SetLocalZ(mTrans, 0.0f);
    // A running tween or spring would go on writing the position and fight the finger.
    ScriptRuntime::Ref<TweenPosition> tp = get_gameObject()->GetComponent<TweenPosition>();
    if (Exists(tp.Get()))
        tp->set_enabled(false);
    ScriptRuntime::Ref<SpringPosition> sp = get_gameObject()->GetComponent<SpringPosition>();
    if (Exists(sp.Get()))
        sp->set_enabled(false);
    MarkParentAsChanged(get_gameObject().Get());
    // mGrid and mTable still belong to the old parent here, so its layout can close the gap the
    // item left.
    RepositionLayouts();
}

void UIDragDropItem::BaseOnDragDropMove(OrrinEngine::Vector2 delta)
{
    mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(delta.x, delta.y, 0.0f));
}

void UIDragDropItem::BaseOnDragDropRelease(GameObject* surface)
{
    // A clone ends here whatever it was dropped on, and OnDragDropEnd is not called for it; an
    // override that wants the drop has to act before calling the base.
    if (cloneOnDrag)
    {
        DORUTools::Destroy(get_gameObject().Get());
        return;
    }
    SetCatchesTouches(true);
    // surface may be null, as when StopDragging is called with no object; the item then goes back
    // to mParent, as it does when no container is found.
    UIDragDropContainer* container = Exists(surface) ? DORUTools::FindInParents<UIDragDropContainer>(surface) : nullptr;
    if (Exists(container))
    {
        mTrans->set_parent(Exists(container->reparentTarget) ? container->reparentTarget : container->get_transform().Get());
        SetLocalZ(mTrans, 0.0f);
    }
    else
        mTrans->set_parent(mParent);
    // Looked up again so that the layout refreshed below is the one now holding the item; the old
    // parent's was refreshed at the start of the drag.
    mParent = mTrans->get_parent();
    mGrid = DORUTools::FindInParents<UIGrid>(mParent);
    mTable = DORUTools::FindInParents<UITable>(mParent);
    // Back on at the end of the frame, so the release itself does not scroll.
    if (Exists(mDragScrollView))
        StartCoroutine(EnableDragScrollView().GetEnumerator());
    MarkParentAsChanged(get_gameObject().Get());
    RepositionLayouts();
    OnDragDropEnd();
}

ScriptRuntime::Enumerator UIDragDropItem::EnableDragScrollView()
{
    co_yield ScriptRuntime::New<OrrinEngine::WaitForEndOfFrame>();
    // The scroll view may have been destroyed during the wait, so it is tested again.
    if (Exists(mDragScrollView))
        mDragScrollView->set_enabled(true);
}

void UIDragDropContainer::Start()
{
    ScriptRuntime::CallVirtual<&UIDragDropContainer::BaseStart>(AsObject(this));
}

void UIDragDropContainer::BaseStart()
{
    // An assigned target is kept; otherwise dropped items go under the container itself.
    if (!Exists(reparentTarget))
        reparentTarget = get_transform().Get();
}

void UIDragDropRoot::OnEnable()
{
    // root is shared by all items, and the component enabled last takes it over.
    root = get_transform().Get();
}

void UIDragDropRoot::OnDisable()
{
    // If B was enabled after A, disabling A leaves B in place.
    if (SameObject(root, get_transform().Get()))
        root = nullptr;
}

}

// Built from the same entry list as the C++ enum, so names and numbers agree.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, DragDropRestriction, "", "UIDragDropItem/Restriction", UiToolkit::GetScriptImage,
                         GRUM_ENUM_DragDropRestriction)

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragDropItem, OrrinEngine::ScriptBehaviour, "", "UIDragDropItem",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIDragDropItem;
    SCRIPT_FIELD(restriction);
    SCRIPT_FIELD(cloneOnDrag);
    SCRIPT_FIELD(pressAndHoldDelay);
    SCRIPT_FIELD(interactable);
    SCRIPT_FIELD(mTrans, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mParent, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mCollider, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mCollider2D, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mButton, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mRoot, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mGrid, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mTable, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDragStartTime, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDragScrollView, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPressed, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDragging, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mTouch, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(StopDragging);
    SCRIPT_METHOD(EnableDragScrollView, kMethodFamily);
    // Each Base body is registered under the plain name, so a script class overrides the plain
    // name and its base call lands in the Base method.
    builder.Virtual<&Self::BaseStart>("Start", kMethodFamily);
    builder.Virtual<&Self::BaseOnPress>("OnPress", kMethodFamily);
    builder.Virtual<&Self::BaseUpdate>("Update", kMethodFamily);
    builder.Virtual<&Self::BaseOnDragStart>("OnDragStart", kMethodFamily);
    builder.Virtual<&Self::BaseStartDragging>("StartDragging", kMethodFamily);
    builder.Virtual<&Self::BaseOnDrag>("OnDrag", kMethodFamily);
    builder.Virtual<&Self::BaseOnDragEnd>("OnDragEnd", kMethodFamily);
    builder.Virtual<&Self::BaseOnDragDropStart>("OnDragDropStart", kMethodFamily);
    builder.Virtual<&Self::BaseOnDragDropMove>("OnDragDropMove", kMethodFamily);
    builder.Virtual<&Self::BaseOnDragDropRelease>("OnDragDropRelease", kMethodFamily);
    builder.Virtual<&Self::BaseOnDragDropEnd>("OnDragDropEnd", kMethodFamily);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragDropContainer, OrrinEngine::ScriptBehaviour, "", "UIDragDropContainer",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIDragDropContainer;
    SCRIPT_FIELD(reparentTarget);
    builder.Virtual<&Self::BaseStart>("Start", kMethodFamily);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragDropRoot, OrrinEngine::ScriptBehaviour, "", "UIDragDropRoot",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIDragDropRoot;
    builder.StaticField<&Self::root>("root");
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
}
