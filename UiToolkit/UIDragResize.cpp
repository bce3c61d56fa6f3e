/*
 * Turns a pointer drag into a new widget size. OnDragStart records the widget's plane, the grabbed
 * point, the position and the size, and OnDrag measures the pointer's total travel from that
 * record and passes it to ResizeWidget.
 */
#include "UiToolkit/UIDragResize.h"

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Vector3;

void UIDragResize::OnDragStart()
{
    if (!Exists(target))
        return;
    ScriptRuntime::ArrayOf<Vector3>* corners = target->get_worldCorners();
    mPlane = OrrinEngine::Plane((*corners)[0], (*corners)[1], (*corners)[3]);
    const OrrinEngine::Ray ray = UICamera::get_currentRay();
    float dist = 0.0f;
    // On a miss nothing is recorded and mDragging is not set.
    if (!mPlane.Raycast(ray, dist))
        return;
    mRayPos = ray.GetPoint(dist);
    mLocalPos = target->get_cachedTransform()->get_localPosition();
    mWidth = target->get_width();
    mHeight = target->get_height();
    mDragging = true;
}

void UIDragResize::OnDrag(OrrinEngine::Vector2)
{
    if (!mDragging || !Exists(target))
        return;
    const OrrinEngine::Ray ray = UICamera::get_currentRay();
    float dist = 0.0f;
    if (!mPlane.Raycast(ray, dist))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> t = target->get_cachedTransform();
    // Position and size go back to their start values before the transform is read, otherwise the
    // travel of earlier steps would be counted twice.
    t->set_localPosition(mLocalPos);
    target->set_width(mWidth);
    target->set_height(mHeight);
    // Moving the transform in world space and reading its local position lets the hierarchy
    // convert the travel into the parent's space.
    t->set_position(t->get_position() + (ray.GetPoint(dist) - mRayPos));
    // Undoes the widget's own rotation. For a widget turned 90 degrees about Z, a parent-space
    // travel of (0, 10) becomes (10, 0), a change in width.
    const Vector3 localDelta =
        OrrinEngine::Quaternion::Inverse(t->get_localRotation()) * (t->get_localPosition() - mLocalPos);
    // The move was just for measuring, so it is undone before the resize.
    t->set_localPosition(mLocalPos);
    DORUMath::ResizeWidget(target, pivot, localDelta.x, localDelta.y, minWidth, minHeight, maxWidth, maxHeight);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragResize, OrrinEngine::ScriptBehaviour, "", "UIDragResize",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(minWidth);
    SCRIPT_FIELD(minHeight);
    SCRIPT_FIELD(maxWidth);
    SCRIPT_FIELD(maxHeight);
    SCRIPT_FIELD(mPlane, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRayPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLocalPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mWidth, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mHeight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDragging, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnDragStart, kMethodPrivate);
    SCRIPT_METHOD(OnDrag, kMethodPrivate);
    SCRIPT_METHOD(OnDragEnd, kMethodPrivate);
}
