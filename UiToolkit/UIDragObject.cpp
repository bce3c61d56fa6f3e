/*
 * Moves a target transform with the pointer across a plane that is fixed when the press begins.
 * OnPress claims one touch, stops leftover motion and measures the bounds. OnDrag turns pointer
 * rays into world offsets, moves the target and builds up mMomentum. LateUpdate folds wheel input
 * from mScroll into mMomentum and, once the touch is released, spends it as glide. Movement goes
 * through Move, and mBounds must describe the target's current place before Constrain is called.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIDragObject.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cmath>

namespace UiToolkit
{

using OrrinEngine::Vector3;

void UIDragObject::OnEnable()
{
    // A nonzero scrollWheelFactor is converted to scrollMomentum once and then zeroed, so a later
    // enable does not overwrite scrollMomentum. With scale (1, 1, 0) and a factor of 2 the result
    // is (2, 2, 0).
    if (scrollWheelFactor != 0.0f)
    {
        scrollMomentum = scale * scrollWheelFactor;
        scrollWheelFactor = 0.0f;
    }
    if (OrrinEngine::Application::get_isPlaying() && !Exists(contentRect) && Exists(target))
    {
        UIWidget* w = target->get_gameObject()->GetComponent<UIWidget>().Get();
        if (Exists(w))
            contentRect = w;
    }
    mTargetPos = Exists(target) ? target->get_position() : Vector3();
}

// The search is given the target's parent, not the target. When it finds nothing,
// restrictWithinPanel is switched off for good, which keeps later code from measuring or
// constraining against a null panel.
void UIDragObject::FindPanel()
{
    panelRegion = Exists(target) ? UIPanel::Find(target->get_parent()) : nullptr;
    if (!Exists(panelRegion))
        restrictWithinPanel = false;
}

// Measures the content in the panel's local space. panelRegion must exist, so callers test
// restrictWithinPanel after FindPanel has had its chance to clear it.
void UIDragObject::UpdateBounds()
{
    ScriptRuntime::Ref<UIPanel> panel(panelRegion);
    if (Exists(contentRect))
    {
        const OrrinEngine::Matrix4x4 toLocal = panel->get_cachedTransform()->get_worldToLocalMatrix();
        ScriptRuntime::ArrayOf<Vector3>* corners = contentRect->get_worldCorners();
        // Starting from a zero-size box at the first corner keeps the panel's origin out of the
        // result unless the content really covers it.
        mBounds = OrrinEngine::Bounds(toLocal.MultiplyPoint3x4((*corners)[0]), Vector3());
        for (int32_t i = 1; i < 4; ++i)
            mBounds.Encapsulate(toLocal.MultiplyPoint3x4((*corners)[i]));
    }
    else
        mBounds = DORUMath::CalculateRelativeWidgetBounds(panel->get_cachedTransform(), target);
}

// Snaps the target to whole local units, with halves rounded away from zero (10.5 becomes 11), and
// drops pending momentum and wheel input.
void UIDragObject::CancelMovement()
{
    if (Exists(target))
    {
        const Vector3 p = target->get_localPosition();
        target->set_localPosition(Vector3(std::round(p.x), std::round(p.y), std::round(p.z)));
        // Read back after the rounding, so the next Move starts from the snapped place and not
        // from the old fraction.
        mTargetPos = target->get_position();
    }
    else
        mTargetPos = Vector3();
    mMomentum = Vector3();
    mScroll = Vector3();
}

// Needs an existing target, which its callers have already checked.
void UIDragObject::CancelSpring()
{
    ScriptRuntime::Ref<SpringPosition> sp = target->get_gameObject()->GetComponent<SpringPosition>();
    if (Exists(sp.Get()))
        sp->set_enabled(false);
}

bool UIDragObject::Constrain(bool immediate)
{
    return ScriptRuntime::Ref<UIPanel>(panelRegion)->ConstrainTargetToBounds(target, mBounds, immediate);
}

void UIDragObject::OnPress(bool pressed)
{
    if (!get_enabled() || !DORUTools::GetActive(get_gameObject().Get()) || !Exists(target))
        return;
    if (pressed)
    {
        // A second press while one is held is ignored, so the first touch keeps the drag.
        if (mPressed)
            return;
        mTouchID = UICamera::currentTouchID;
        mPressed = true;
        mStarted = false;
        // Rounding can shift the target, so this has to come before the bounds are measured.
        CancelMovement();
        if (restrictWithinPanel && !Exists(panelRegion))
            FindPanel();
        // Tested again because FindPanel may just have cleared the flag.
        if (restrictWithinPanel)
            UpdateBounds();
        CancelSpring();
        const OrrinEngine::Quaternion rot = Exists(panelRegion)
                                                ? panelRegion->get_cachedTransform()->get_rotation()
                                                : ScriptRuntime::Ref<OrrinEngine::Camera>(UICamera::currentCamera)
                                                      ->get_transform()
                                                      ->get_rotation();
        // The drag plane faces along the negative Z axis of the panel, or of the camera when there
        // is no panel, and passes through the pressed point. It stays fixed for the whole drag.
        mPlane = OrrinEngine::Plane(rot * Vector3(0.0f, 0.0f, -1.0f), UICamera::lastWorldPosition);
        return;
    }
    if (!mPressed || mTouchID != UICamera::currentTouchID)
        return;
    mPressed = false;
    // Going past the edge is allowed during a drag with this effect, so the spring back begins on
    // release. The momentum is cancelled so that it does not push against the spring.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring &&
        ScriptRuntime::Ref<UIPanel>(panelRegion)->ConstrainTargetToBounds(target, mBounds, false))
        CancelMovement();
}

// The delta argument is ignored. Movement comes from where the pointer ray meets the plane, so the
// target follows the pointer at any depth or tilt.
void UIDragObject::OnDrag(OrrinEngine::Vector2)
{
    if (!mPressed || mTouchID != UICamera::currentTouchID || !get_enabled() ||
        !DORUTools::GetActive(get_gameObject().Get()) || !Exists(target))
        return;
    ScriptRuntime::Ref<UICamera::MouseOrTouch> touch(UICamera::currentTouch);
    touch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    const OrrinEngine::Ray ray = ScriptRuntime::Ref<OrrinEngine::Camera>(UICamera::currentCamera)
                                     ->ScreenPointToRay(Vector3(touch->pos.x, touch->pos.y, 0.0f));
    float dist = 0.0f;
    // A miss leaves mLastPos alone, so the next hit covers the whole gap.
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 hit = ray.GetPoint(dist);
    Vector3 offset = hit - mLastPos;
    mLastPos = hit;
    // mLastPos may still hold a point from an earlier drag. The first hit therefore counts as no
    // movement, which avoids a jump.
    if (!mStarted)
    {
        mStarted = true;
        offset = Vector3();
    }
    // The scale applies along the target's own axes, so the offset is turned into its space and
    // back. A scale of (1, 0, 0) permits sliding along the target's X axis alone.
    if (offset.x != 0.0f || offset.y != 0.0f)
        offset = target->TransformDirection(Vector3::Scale(target->InverseTransformDirection(offset), scale));
    // The blend adds 0.67 * 0.01 * momentumAmount of the offset. With the default 35, an offset of
    // 10 adds about 2.35.
    if (dragEffect != DragEffect::None)
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    const Vector3 before = target->get_localPosition();
    Move(offset);
    if (restrictWithinPanel)
    {
        // Shifts the bounds by the distance really moved, after Move has adjusted it, which saves
        // measuring them again on each drag event.
        mBounds.set_center(mBounds.get_center() + (target->get_localPosition() - before));
        if (dragEffect != DragEffect::MomentumAndSpring && Constrain(true))
            CancelMovement();
    }
}

// With a panel, mTargetPos gathers the raw deltas and the adjusted local position is not read back
// into it. Small steps therefore add up instead of being lost at each call.
void UIDragObject::Move(Vector3 worldDelta)
{
    if (!Exists(panelRegion))
    {
        target->set_position(target->get_position() + worldDelta);
        return;
    }
    mTargetPos = mTargetPos + worldDelta;
    target->set_position(mTargetPos);
    target->set_localPosition(RoundXY(target->get_localPosition()));
    ScriptRuntime::Ref<UIScrollView> sv = panelRegion->get_gameObject()->GetComponent<UIScrollView>();
    if (Exists(sv.Get()))
        sv->UpdateScrollbars(true);
}

void UIDragObject::OnScroll(float delta)
{
    // The sign is negative here and LateUpdate subtracts mScroll, so a positive delta pushes along
    // scrollMomentum. With (2, 2, 0) and a delta of 1, mScroll drops by 0.1 in x and y.
    if (get_enabled() && DORUTools::GetActive(get_gameObject().Get()))
        mScroll = mScroll - scrollMomentum * (delta * 0.05f);
}

void UIDragObject::LateUpdate()
{
    if (!Exists(target))
        return;
    const float dt = RealTime::get_deltaTime();
    mMomentum = mMomentum - mScroll;
    // The wheel input fades over several frames, so one turn feeds the momentum gradually.
    mScroll = DORUMath::SpringLerp(mScroll, Vector3(), 20.0f, dt);
    if (mMomentum.get_magnitude() < 0.0001f)
        return;
    // While held, the momentum decays without moving the target, so a pause before release weakens
    // the throw.
    if (mPressed)
    {
        DORUMath::SpringDampen(mMomentum, 9.0f, dt);
        return;
    }
    if (!Exists(panelRegion))
        FindPanel();
    Move(DORUMath::SpringDampen(mMomentum, 9.0f, dt));
    if (restrictWithinPanel && Exists(panelRegion))
    {
        // Move has shifted the target without touching mBounds, so they are measured again before
        // constraining.
        UpdateBounds();
        // With no drag effect the target is corrected at once, otherwise by a spring. When no
        // correction is needed, a spring left from an earlier frame is switched off.
        if (Constrain(dragEffect == DragEffect::None))
            CancelMovement();
        else
            CancelSpring();
    }
    DORUMath::SpringDampen(mMomentum, 9.0f, dt);
    if (mMomentum.get_magnitude() < 0.0001f)
        CancelMovement();
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, DragObjectEffect, "", "UIDragObject/DragEffect", UiToolkit::GetScriptImage,
                         GRUM_ENUM_DragObjectEffect)

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragObject, OrrinEngine::ScriptBehaviour, "", "UIDragObject",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(panelRegion);
    SCRIPT_FIELD(scrollMomentum);
    SCRIPT_FIELD(restrictWithinPanel);
    SCRIPT_FIELD(contentRect);
    SCRIPT_FIELD(dragEffect);
    SCRIPT_FIELD(momentumAmount);
    // Serialized although not public, so the values are saved with the object. The m-prefixed
    // fields below are runtime state and are not.
    SCRIPT_FIELD(scale, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(scrollWheelFactor, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mPlane, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTargetPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMomentum, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mScroll, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mBounds, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTouchID, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPressed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_dragMovement);
    SCRIPT_METHOD(set_dragMovement);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnDrag, kMethodPrivate);
    SCRIPT_METHOD(OnScroll, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
}
