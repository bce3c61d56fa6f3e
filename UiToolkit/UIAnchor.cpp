/*
 * Places an object at a point of a rectangle and keeps an orthographic camera's size in step with
 * the screen. The anchor's Update picks the rectangle from its container or camera, chooses a
 * point by side, adds the offsets, converts the result to world space and moves the transform.
 * Start has to find the root and the camera before the first placement. A run-once anchor then
 * disables itself in play mode, and the resize event calls its Update directly.
 */
#include "UiToolkit/UIAnchor.h"

#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cmath>

namespace UiToolkit
{

using OrrinEngine::Vector3;

void UIAnchor::Awake()
{
    mTrans = get_transform().Get();
    mAnim = get_gameObject()->GetComponent<OrrinEngine::Animation>().Get();
    AddHandler(UICamera::onScreenResize,
               UICamera::OnScreenResize::FromMember<&UIAnchor::ScreenSizeChanged, UICamera::OnScreenResize>(AsObject(this)));
}

void UIAnchor::OnDestroy()
{
    // The event is static and can outlive this object. The handler is built from the same method
    // and object as in Awake, so that it matches the one added there.
    RemoveHandler(UICamera::onScreenResize,
                  UICamera::OnScreenResize::FromMember<&UIAnchor::ScreenSizeChanged, UICamera::OnScreenResize>(AsObject(this)));
}

void UIAnchor::ScreenSizeChanged()
{
    // The direct call works even though a run-once anchor has disabled itself. Anchors that stay
    // enabled pick up the new size in their own Update, and mStarted holds back events that arrive
    // before Start has run.
    if (mStarted && runOnlyOnce)
        Update();
}

void UIAnchor::Start()
{
    if (!Exists(container) && Exists(widgetContainer))
    {
        container = widgetContainer->get_gameObject().Get();
        widgetContainer = nullptr;
    }
    mRoot = DORUTools::FindInParents<UIRoot>(get_gameObject().Get());
    if (!Exists(uiCamera))
        uiCamera = DORUTools::FindCameraForLayer(get_gameObject()->get_layer());
    Update();
    mStarted = true;
}

void UIAnchor::Update()
{
    // Leaving here also skips the run-once disabling below, so the placement is put off until the
    // animation ends, not lost.
    if (Exists(mAnim) && mAnim->get_enabled() && mAnim->get_isPlaying())
        return;
    bool useCamera = false;
    UIWidget* cw = Exists(container) ? container->GetComponent<UIWidget>().Get() : nullptr;
    UIPanel* cp = Exists(container) ? container->GetComponent<UIPanel>().Get() : nullptr;
    float xMin;
    float yMin;
    float width;
    float height;
    if (Exists(cw))
    {
        const OrrinEngine::Bounds b = cw->CalculateBounds(container->get_transform()->get_parent());
        xMin = b.get_min().x;
        yMin = b.get_min().y;
        width = b.get_size().x;
        height = b.get_size().y;
    }
    else if (Exists(cp) && cp->get_clipping() != Clipping::None)
    {
        // The region holds its centre in x and y and its size in z and w: centre 100 with width
        // 300 starts at -50.
        const OrrinEngine::Vector4 cr = cp->get_finalClipRegion();
        xMin = cr.x - cr.z * 0.5f;
        yMin = cr.y - cr.w * 0.5f;
        width = cr.z;
        height = cr.w;
    }
    else if (Exists(cp))
    {
        const float sw = float(OrrinEngine::Screen::get_width());
        const float sh = float(OrrinEngine::Screen::get_height());
        // Screen pixels are scaled to the root's height and centred on zero. A 1920 by 1080 screen
        // with an active height of 720 gives a ratio of 1/3, so x runs from -640 to 640 and y from
        // -360 to 360.
        const float ratio = Exists(mRoot) ? float(mRoot->get_activeHeight()) / sh * 0.5f : 0.5f;
        xMin = -sw * ratio;
        yMin = -sh * ratio;
        width = -2.0f * xMin;
        height = -2.0f * yMin;
    }
    else if (Exists(container))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> ct = container->get_transform();
        OrrinEngine::Transform* parent = ct->get_parent();
        const OrrinEngine::Bounds b =
            DORUMath::CalculateRelativeWidgetBounds(Exists(parent) ? parent : ct.Get(), ct.Get(), false, true);
        xMin = b.get_min().x;
        yMin = b.get_min().y;
        width = b.get_size().x;
        height = b.get_size().y;
    }
    else if (Exists(uiCamera))
    {
        useCamera = true;
        const OrrinEngine::Rect r = uiCamera->get_pixelRect();
        xMin = r.get_xMin();
        yMin = r.get_yMin();
        width = r.get_xMax() - r.get_xMin();
        height = r.get_yMax() - r.get_yMin();
    }
    else
        return;
    mRect = OrrinEngine::Rect(xMin, yMin, width, height);
    const float xMax = xMin + width;
    const float yMax = yMin + height;
    const float cx = (xMin + xMax) * 0.5f;
    const float cy = (yMin + yMax) * 0.5f;
    Vector3 v(cx, cy, 0.0f);
    if (side != Side::Center)
    {
        if (side == Side::Right || side == Side::TopRight || side == Side::BottomRight)
            v.x = xMax;
        else if (side == Side::Top || side == Side::Bottom)
            v.x = cx;
        else
            v.x = xMin;
        if (side == Side::TopLeft || side == Side::Top || side == Side::TopRight)
            v.y = yMax;
        else if (side == Side::Left || side == Side::Right)
            v.y = cy;
        else
            v.y = yMin;
    }
    // The relative offset is a fraction of the rectangle's size, so 0.1 of a width of 1920 moves
    // the point by 192.
    v.x += pixelOffset.x + relativeOffset.x * width;
    v.y += pixelOffset.y + relativeOffset.y * height;
    if (useCamera)
    {
        if (uiCamera->get_orthographic())
        {
            v.x = std::round(v.x);
            v.y = std::round(v.y);
        }
        // The object's present depth from the camera is put in before converting back, so the
        // anchor moves across the view without coming nearer or going farther.
        v.z = uiCamera->WorldToScreenPoint(mTrans->get_position()).z;
        v = uiCamera->ScreenToWorldPoint(v);
    }
    else
    {
        v.x = std::round(v.x);
        v.y = std::round(v.y);
        // A panel's region is local to the panel, while bounds of plain content were measured
        // against the container's parent, so each needs a different transform to reach world
        // space.
        if (Exists(cp))
            v = cp->get_cachedTransform()->TransformPoint(v);
        else if (Exists(container) && Exists(container->get_transform()->get_parent()))
            v = container->get_transform()->get_parent()->TransformPoint(v);
        v.z = mTrans->get_position().z;
    }
    // The limit is a squared distance, so moves shorter than 0.00001 units are dropped and a
    // resting anchor does not write its transform every frame.
    if ((mTrans->get_position() - v).get_sqrMagnitude() >= 1e-10f)
        mTrans->set_position(v);
    // Outside play mode the anchor stays enabled.
    if (runOnlyOnce && OrrinEngine::Application::get_isPlaying())
        set_enabled(false);
}

void UIOrthoCamera::Start()
{
    mCam = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
    mTrans = get_transform().Get();
    mCam->set_orthographic(true);
}

void UIOrthoCamera::Update()
{
    const OrrinEngine::Rect r = mCam->get_rect();
    const float sh = float(OrrinEngine::Screen::get_height());
    // A full-height camera on a 1080 pixel screen at scale 1 gets size 540; one covering half the
    // height gets 270.
    const float size = (r.get_yMax() * sh - r.get_yMin() * sh) * 0.5f * mTrans->get_lossyScale().y;
    if (!OrrinEngine::Mathf::Approximately(mCam->get_orthographicSize(), size))
        mCam->set_orthographicSize(size);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AnchorSide, "", "UIAnchor/Side", UiToolkit::GetScriptImage, GRUM_ENUM_AnchorSide)

SCRIPT_DEFINE_CLASS(UiToolkit::UIAnchor, OrrinEngine::ScriptBehaviour, "", "UIAnchor", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(uiCamera);
    SCRIPT_FIELD(container);
    SCRIPT_FIELD(side);
    SCRIPT_FIELD(runOnlyOnce);
    SCRIPT_FIELD(relativeOffset);
    SCRIPT_FIELD(pixelOffset);
    SCRIPT_FIELD(widgetContainer);
    // Awake and Start find these references again, so they are not saved.
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAnim, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRect, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRoot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnDestroy, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(ScreenSizeChanged);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIOrthoCamera, OrrinEngine::ScriptBehaviour, "", "UIOrthoCamera", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mCam, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
}
