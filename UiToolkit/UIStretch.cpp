/*
 * Turns a reference rectangle into a size and writes it to the first target found: sprite, widget,
 * panel clip region, or else the local scale. Awake caches the possible targets and subscribes to
 * screen resizes, and Start finds the container, camera and root before running the first Update.
 * Update asks ReferenceRect for the rectangle, converts camera pixels to root units where needed,
 * applies the style and subtracts the border padding. With runOnlyOnce the component then switches
 * itself off while playing, and later resizes reach Update through ScreenSizeChanged.
 */
#include "UiToolkit/UIStretch.h"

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
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

using OrrinEngine::Mathf;
using OrrinEngine::Vector3;

namespace
{
// Flattens the bounds to their x and y extent; depth plays no part in stretching.
OrrinEngine::Rect BoundsRect(const OrrinEngine::Bounds& b)
{
    return OrrinEngine::Rect(b.get_min().x, b.get_min().y, b.get_size().x, b.get_size().y);
}
}

void UIStretch::Awake()
{
    mAnim = get_gameObject()->GetComponent<OrrinEngine::Animation>().Get();
    mRect = OrrinEngine::Rect();
    mTrans = get_transform().Get();
    mWidget = get_gameObject()->GetComponent<UIWidget>().Get();
    mSprite = get_gameObject()->GetComponent<UISprite>().Get();
    mPanel = get_gameObject()->GetComponent<UIPanel>().Get();
    AddHandler(UICamera::onScreenResize,
               UICamera::OnScreenResize::FromMember<&UIStretch::ScreenSizeChanged, UICamera::OnScreenResize>(AsObject(this)));
}

// Must name the same member and object as the subscription in Awake, since the handler is found
// again by that pair.
void UIStretch::OnDestroy()
{
    RemoveHandler(UICamera::onScreenResize,
                  UICamera::OnScreenResize::FromMember<&UIStretch::ScreenSizeChanged, UICamera::OnScreenResize>(AsObject(this)));
}

void UIStretch::ScreenSizeChanged()
{
    // Before Start the root and camera may not be resolved yet, so a resize is ignored until then.
    // Without runOnlyOnce the per-frame Update picks up the new size by itself.
    if (mStarted && runOnlyOnce)
        Update();
}

void UIStretch::Start()
{
    // Moves a widget reference over to the container field, which is the one ReferenceRect reads.
    // A container that is already set wins.
    if (!Exists(container) && Exists(widgetContainer))
    {
        container = widgetContainer->get_gameObject().Get();
        widgetContainer = nullptr;
    }
    if (!Exists(uiCamera))
        uiCamera = DORUTools::FindCameraForLayer(get_gameObject()->get_layer());
    mRoot = DORUTools::FindInParents<UIRoot>(get_gameObject().Get());
    Update();
    mStarted = true;
}

// The first match wins: container widget, clipped container panel, unclipped container panel, any
// other container, then the camera. On false mRect keeps its previous value.
bool UIStretch::ReferenceRect(float& adjustment)
{
    adjustment = 1.0f;
    UIWidget* wc = Exists(container) ? container->GetComponent<UIWidget>().Get() : nullptr;
    UIPanel* pc = Exists(container) ? container->GetComponent<UIPanel>().Get() : nullptr;
    OrrinEngine::Transform* parent = mTrans->get_parent();
    if (Exists(wc))
        mRect = BoundsRect(wc->CalculateBounds(parent));
    else if (Exists(pc) && pc->get_clipping() != Clipping::None)
    {
        // The clip region holds its centre in x and y and its size in z and w, so a centre of 10
        // and a width of 200 give a left edge of -90.
        const OrrinEngine::Vector4 cr = pc->get_finalClipRegion();
        mRect = OrrinEngine::Rect(cr.x - cr.z * 0.5f, cr.y - cr.w * 0.5f, cr.z, cr.w);
    }
    else if (Exists(pc))
    {
        const float sw = float(OrrinEngine::Screen::get_width());
        const float sh = float(OrrinEngine::Screen::get_height());
        // Half the root units per screen pixel. With an active height of 720 on a 2560 by 1440
        // screen r is 0.25, which gives a rectangle of 1280 by 720 centred on the origin.
        const float r = Exists(mRoot) ? float(mRoot->get_activeHeight()) / sh * 0.5f : 0.5f;
        mRect = OrrinEngine::Rect(-sw * r, -sh * r, sw * r * 2.0f, sh * r * 2.0f);
    }
    else if (Exists(container))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> ct = container->get_transform();
        mRect = BoundsRect(Exists(parent) ? DORUMath::CalculateRelativeWidgetBounds(parent, ct.Get())
                                          : DORUMath::CalculateRelativeWidgetBounds(ct.Get()));
    }
    else if (Exists(uiCamera))
    {
        mRect = uiCamera->get_pixelRect();
        // This rectangle is still in screen pixels; a value other than 1 tells Update to convert
        // it.
        if (Exists(mRoot))
            adjustment = mRoot->get_pixelSizeAdjustment();
    }
    else
        return false;
    return true;
}

void UIStretch::Update()
{
    // Returning here also skips the switch-off at the end, so a one-time stretch waits for the
    // animation to finish.
    if (Exists(mAnim) && mAnim->get_isPlaying())
        return;
    if (style == Style::None)
        return;
    float adjustment;
    if (!ReferenceRect(adjustment))
        return;
    float w = mRect.get_width();
    float h = mRect.get_height();
    // The adjustment differs from 1 only when ReferenceRect found a root, so mRoot can be used
    // here. A 2560 by 1440 camera with an active height of 720 gives a scale of 0.5 and a size of
    // 1280 by 720.
    if (adjustment != 1.0f && h > 1.0f)
    {
        const float scale = float(mRoot->get_activeHeight()) / h;
        w *= scale;
        h *= scale;
    }

    // Starts from the current size, so that a style driving one axis leaves the other at its
    // present value.
    Vector3 s = Exists(mWidget) ? Vector3(float(mWidget->get_width()), float(mWidget->get_height()), 0.0f)
                                : mTrans->get_localScale();
    if (style == Style::Both)
    {
        s.x = relativeSize.x * w;
        s.y = relativeSize.y * h;
    }
    else if (style == Style::BasedOnHeight)
    {
        // Both axes follow the height, so the result does not change when only the width of the
        // reference does.
        s.x = relativeSize.x * h;
        s.y = relativeSize.y * h;
    }
    else if (style == Style::FillKeepingRatio || style == Style::FitInternalKeepingRatio)
    {
        const float screenRatio = w / h;
        const float imageRatio = initialSize.x / initialSize.y;
        // Filling covers the rectangle and may overflow it, while fitting stays inside. For a 100
        // by 100 image in 1280 by 720 the ratios are 1 and 1.78: filling goes by width and gives
        // 1280 by 1280, fitting goes by height and gives 720 by 720.
        const bool byWidth = style == Style::FillKeepingRatio ? imageRatio < screenRatio : imageRatio > screenRatio;
        if (byWidth)
        {
            s.x = w;
            s.y = initialSize.y * w / initialSize.x;
        }
        else
        {
            s.x = initialSize.x * h / initialSize.y;
            s.y = h;
        }
    }
    else if (style == Style::Horizontal)
        s.x = relativeSize.x * w;
    else if (style == Style::Vertical)
        s.y = relativeSize.y * h;

    const bool affectsX = style != Style::Vertical;
    const bool affectsY = style != Style::Horizontal;
    if (Exists(mSprite))
    {
        UIAtlas* atlas = mSprite->get_atlas();
        // Padding on a sprite is scaled by the atlas pixel size: a padding of 10 at a pixel size
        // of 0.5 takes off 5 units.
        const float m = Exists(atlas) ? atlas->get_pixelSize() : 1.0f;
        if (affectsX)
            mSprite->set_width(Mathf::RoundToInt(s.x - borderPadding.x * m));
        if (affectsY)
            mSprite->set_height(Mathf::RoundToInt(s.y - borderPadding.y * m));
        // The size now lives in the width and height, so the scale goes back to one; otherwise the
        // stretch would count twice.
        s = Vector3(1.0f, 1.0f, 1.0f);
    }
    else if (Exists(mWidget))
    {
        if (affectsX)
            mWidget->set_width(Mathf::RoundToInt(s.x - borderPadding.x));
        if (affectsY)
            mWidget->set_height(Mathf::RoundToInt(s.y - borderPadding.y));
        s = Vector3(1.0f, 1.0f, 1.0f);
    }
    else if (Exists(mPanel))
    {
        // Only the size in z and w changes; the centre of the region stays where it was.
        OrrinEngine::Vector4 cr = mPanel->get_baseClipRegion();
        if (affectsX)
            cr.z = s.x - borderPadding.x;
        if (affectsY)
            cr.w = s.y - borderPadding.y;
        mPanel->set_baseClipRegion(cr);
        s = Vector3(1.0f, 1.0f, 1.0f);
    }
    else
    {
        if (affectsX)
            s.x -= borderPadding.x;
        if (affectsY)
            s.y -= borderPadding.y;
    }
    if (mTrans->get_localScale() != s)
        mTrans->set_localScale(s);
    // Outside play mode the component stays enabled, so it keeps following changes made while
    // editing.
    if (runOnlyOnce && OrrinEngine::Application::get_isPlaying())
        set_enabled(false);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, StretchStyle, "", "UIStretch/Style", UiToolkit::GetScriptImage,
                         GRUM_ENUM_StretchStyle)

SCRIPT_DEFINE_CLASS(UiToolkit::UIStretch, OrrinEngine::ScriptBehaviour, "", "UIStretch", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(uiCamera);
    SCRIPT_FIELD(container);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(runOnlyOnce);
    SCRIPT_FIELD(relativeSize);
    SCRIPT_FIELD(initialSize);
    SCRIPT_FIELD(borderPadding);
    SCRIPT_FIELD(widgetContainer);
    // From here on the fields are working state that Awake, Start and Update fill in, so they are
    // kept out of the saved data.
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mWidget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPanel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRoot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAnim, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRect, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnDestroy, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(ScreenSizeChanged);
}
