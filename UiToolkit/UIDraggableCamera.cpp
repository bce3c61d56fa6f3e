/*
 * Pans a camera over a widget area and relays input to it. UIDragCamera sits on widgets and
 * forwards presses, drags and wheel turns to a UIDraggableCamera, which moves during Drag and
 * glides on in Update. Press and Update measure mBounds, and ConstrainToBounds compares them with
 * the visible area, so they must be fresh before it is called. Momentum is in the camera's
 * direction of travel, opposite to the finger.
 */
#include "UiToolkit/UIDraggableCamera.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIDragCamera.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

void UIDraggableCamera::Start()
{
    mCam = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
    mTrans = get_transform().Get();
    mRoot = DORUTools::FindInParents<UIRoot>(get_gameObject().Get());
    // The bounds cannot be measured without this root, so the component reports the problem and
    // turns itself off.
    if (!Exists(rootForBounds))
    {
        OrrinEngine::Debug::LogError(
            AsObject(System::String::Concat(DORUTools::GetHierarchy(get_gameObject().Get()),
                                            System::String::New(" needs the 'Root For Bounds' parameter to be set"))),
            AsObject(this));
        set_enabled(false);
    }
}

void UIDraggableCamera::DisableSpring()
{
    ScriptRuntime::Ref<SpringPosition> sp = get_gameObject()->GetComponent<SpringPosition>();
    if (Exists(sp.Get()))
        sp->set_enabled(false);
}

// Works from the last measured mBounds and does not refresh them. A root with no children gives a
// zero offset, so the camera is left unconstrained.
Vector3 UIDraggableCamera::CalculateConstrainOffset()
{
    if (!Exists(rootForBounds) || rootForBounds->get_childCount() == 0)
        return Vector3();
    ScriptRuntime::Ref<OrrinEngine::Camera> cam(mCam);
    const OrrinEngine::Rect rect = cam->get_rect();
    const float w = float(OrrinEngine::Screen::get_width());
    const float h = float(OrrinEngine::Screen::get_height());
    // The camera rect is a fraction of the screen, so it is scaled to pixels first. An xMax of 0.5
    // on a screen 1920 wide gives 960.
    const Vector3 bottomLeft = cam->ScreenToWorldPoint(Vector3(rect.get_xMin() * w, rect.get_yMin() * h, 0.0f));
    const Vector3 topRight = cam->ScreenToWorldPoint(Vector3(rect.get_xMax() * w, rect.get_yMax() * h, 0.0f));
    const Vector2 offset = DORUMath::ConstrainRect(Vector2(mBounds.get_min().x, mBounds.get_min().y),
                                                   Vector2(mBounds.get_max().x, mBounds.get_max().y),
                                                   Vector2(bottomLeft.x, bottomLeft.y), Vector2(topRight.x, topRight.y));
    return Vector3(offset.x, offset.y, 0.0f);
}

// Returns true when a correction was needed, whether it was applied at once or handed to a spring.
// Callers use this to drop momentum or to stop an old spring.
bool UIDraggableCamera::ConstrainToBounds(bool immediate)
{
    if (!Exists(mTrans) || !Exists(rootForBounds))
        return false;
    const Vector3 offset = CalculateConstrainOffset();
    if (offset.get_sqrMagnitude() <= 0.0f)
        return false;
    // The offset describes how the widgets would have to move, so the camera moves the opposite
    // way.
    if (immediate)
        mTrans->set_position(mTrans->get_position() - offset);
    else
    {
        ScriptRuntime::Ref<SpringPosition> sp =
            SpringPosition::Begin(get_gameObject().Get(), mTrans->get_position() - offset, 13.0f);
        // The spring's goal is a world position, and it should keep running when the time scale is
        // zero.
        sp->worldSpace = true;
        sp->ignoreTimeScale = true;
    }
    return true;
}

void UIDraggableCamera::Press(bool isPressed)
{
    // Reset before the root check, so that each press gets a fresh drag start.
    if (isPressed)
        mDragStarted = false;
    if (!Exists(rootForBounds))
        return;
    mPressed = isPressed;
    if (isPressed)
    {
        // Measured once per press; the drag steps that follow reuse this result.
        mBounds = DORUMath::CalculateAbsoluteWidgetBounds(rootForBounds);
        mMomentum = Vector2();
        mScroll = 0.0f;
        DisableSpring();
    }
    else if (dragEffect == UIDragObject::DragEffect::MomentumAndSpring)
        ConstrainToBounds(false);
}

void UIDraggableCamera::Drag(Vector2 delta)
{
    // The first drag event of a press moves nothing.
    if (smoothDragStart && !mDragStarted)
    {
        mDragStarted = true;
        return;
    }
    ScriptRuntime::Ref<UICamera::MouseOrTouch>(UICamera::currentTouch)->clickNotification =
        UICamera::ClickNotification::BasedOnDelta;
    // Converts screen pixels to the root's units, so the content keeps pace with the finger at any
    // resolution.
    if (Exists(mRoot))
        delta = delta * mRoot->get_pixelSizeAdjustment();
    // Negated because the camera has to move against the finger for the content to follow it. A
    // delta of (10, 0) with scale (1, 1) moves the camera by -10 in x.
    const Vector2 offset(delta.x * -scale.x, delta.y * -scale.y);
    mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(offset.x, offset.y, 0.0f));
    // With the default momentumAmount of 35, about 0.23 of each offset is added to the momentum.
    mMomentum = Vector2::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    // With the spring effect the view may be pulled past the edge until release. The other effects
    // correct it at once and lose their momentum.
    if (dragEffect != UIDragObject::DragEffect::MomentumAndSpring && ConstrainToBounds(true))
    {
        mMomentum = Vector2();
        mScroll = 0.0f;
    }
}

void UIDraggableCamera::Scroll(float delta)
{
    if (!get_enabled() || !DORUTools::GetActive(get_gameObject().Get()))
        return;
    // Turning the wheel the other way drops what is left of the old direction, so the view
    // reverses without delay.
    if (OrrinEngine::Mathf::Sign(mScroll) != OrrinEngine::Mathf::Sign(delta))
        mScroll = 0.0f;
    // The factor defaults to 0, so the wheel has no effect until it is set.
    mScroll += delta * scrollWheelFactor;
}

void UIDraggableCamera::Update()
{
    const float dt = RealTime::get_deltaTime();
    // While held, the finger alone moves the camera: springs are stopped and wheel input is
    // discarded.
    if (mPressed)
    {
        DisableSpring();
        mScroll = 0.0f;
    }
    else
    {
        mMomentum = mMomentum + scale * (mScroll * 20.0f);
        mScroll = DORUMath::SpringLerp(mScroll, 0.0f, 20.0f, dt);
        if (mMomentum.get_magnitude() > 0.01f)
        {
            // The returned step is applied to the camera, while the call also reduces mMomentum
            // itself.
            const Vector2 step = DORUMath::SpringDampen(mMomentum, 9.0f, dt);
            mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(step.x, step.y, 0.0f));
            // Measured again each gliding frame, because the widgets may have changed since the
            // press.
            mBounds = DORUMath::CalculateAbsoluteWidgetBounds(rootForBounds);
            // No correction means the view is inside again, so a spring still running from before
            // is stopped.
            if (!ConstrainToBounds(dragEffect == UIDragObject::DragEffect::None))
                DisableSpring();
            return;
        }
        mScroll = 0.0f;
    }
    // Reached while held or nearly at rest, since the gliding path has already damped and
    // returned. A pause before release therefore weakens the throw.
    DORUMath::SpringDampen(mMomentum, 9.0f, dt);
}

// A camera assigned by hand is kept; otherwise the parents are searched.
void UIDragCamera::Awake()
{
    if (!Exists(draggableCamera))
        draggableCamera = DORUTools::FindInParents<UIDraggableCamera>(get_gameObject().Get());
}

// Checked for each event, so disabling the component or losing the camera stops the forwarding at
// once.
bool UIDragCamera::Forwards()
{
    return get_enabled() && DORUTools::GetActive(get_gameObject().Get()) && Exists(draggableCamera);
}

void UIDragCamera::OnPress(bool isPressed)
{
    if (Forwards())
        draggableCamera->Press(isPressed);
}

void UIDragCamera::OnDrag(Vector2 delta)
{
    if (Forwards())
        draggableCamera->Drag(delta);
}

void UIDragCamera::OnScroll(float delta)
{
    if (Forwards())
        draggableCamera->Scroll(delta);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDraggableCamera, OrrinEngine::ScriptBehaviour, "", "UIDraggableCamera",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(rootForBounds);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(scrollWheelFactor);
    SCRIPT_FIELD(dragEffect);
    SCRIPT_FIELD(smoothDragStart);
    SCRIPT_FIELD(momentumAmount);
    // Working state found or measured at run time, so it is not saved.
    SCRIPT_FIELD(mCam, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPressed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMomentum, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mBounds, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mScroll, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRoot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDragStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_currentMomentum);
    SCRIPT_METHOD(set_currentMomentum);
    SCRIPT_METHOD(Press);
    SCRIPT_METHOD(Drag);
    SCRIPT_METHOD(Scroll);
    SCRIPT_METHOD(CalculateConstrainOffset);
    SCRIPT_METHOD(ConstrainToBounds);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragCamera, OrrinEngine::ScriptBehaviour, "", "UIDragCamera", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(draggableCamera);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnDrag, kMethodPrivate);
    SCRIPT_METHOD(OnScroll, kMethodPrivate);
}
