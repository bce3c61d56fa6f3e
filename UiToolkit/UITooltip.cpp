/*
 * Shows one shared tooltip near the mouse and fades it in and out. The static calls act on
 * mInstance and do nothing without one. SetText fills the label, sizes the background, places the
 * tooltip on screen and sets mTarget to 1; Update then moves mCurrent towards mTarget and derives
 * alpha, position and scale from it. The tooltip hides itself once the hovered object is no longer
 * the one it was opened for. Start, Update, SetAlpha and SetText dispatch through script virtuals,
 * with the Base methods as the default bodies.
 */
#include "UiToolkit/UITooltip.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>

namespace UiToolkit
{

using OrrinEngine::Mathf;
using OrrinEngine::Vector3;

// Visibility is judged by the target and not by the current alpha: a tooltip fading out already
// counts as hidden, and one just starting to appear counts as visible.
bool UITooltip::get_isVisible()
{
    return Exists(mInstance) && mInstance->mTarget == 1.0f;
}

void UITooltip::ShowText(System::String* tooltipText)
{
    if (Exists(mInstance))
        mInstance->SetText(tooltipText);
}

void UITooltip::Hide()
{
    if (!Exists(mInstance))
        return;
    // Only the goal changes here; the fade itself happens in the following updates.
    mInstance->mHover = nullptr;
    mInstance->mTarget = 0.0f;
}

void UITooltip::OnDestroy()
{
    // Only the registered instance clears the pointer, so destroying another tooltip leaves the
    // current one in use.
    if (mInstance == this)
        mInstance = nullptr;
}

void UITooltip::Start()
{
    ScriptRuntime::CallVirtual<&UITooltip::BaseStart>(AsObject(this));
}

void UITooltip::Update()
{
    ScriptRuntime::CallVirtual<&UITooltip::BaseUpdate>(AsObject(this));
}

void UITooltip::SetAlpha(float val)
{
    ScriptRuntime::CallVirtual<&UITooltip::BaseSetAlpha>(AsObject(this), val);
}

void UITooltip::SetText(System::String* tooltipText)
{
    ScriptRuntime::CallVirtual<&UITooltip::BaseSetText>(AsObject(this), tooltipText);
}

void UITooltip::BaseStart()
{
    mTrans = get_transform().Get();
    // The widgets are collected once, so one added later does not take part in the fade. This has
    // to come before SetAlpha(0), which does nothing while the array is null.
    mWidgets = reinterpret_cast<ScriptRuntime::ArrayOf<UIWidget*>*>(
        get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIWidget>(), false));
    mPos = mTrans->get_localPosition();
    if (!Exists(uiCamera))
        uiCamera = DORUTools::FindCameraForLayer(get_gameObject()->get_layer());
    SetAlpha(0.0f);
}

void UITooltip::BaseUpdate()
{
    // mHover was taken when the text was set. As soon as the pointer is over something else, the
    // tooltip starts to fade without waiting for a call to Hide.
    if (!SameObject(mHover, UICamera::hoveredObject))
    {
        mHover = nullptr;
        mTarget = 0.0f;
    }
    if (mCurrent == mTarget)
        return;
    mCurrent = Mathf::Lerp(mCurrent, mTarget, RealTime::get_deltaTime() * appearSpeed);
    // Each step covers only a part of the remaining distance and may never quite arrive. Snapping
    // within 0.001 lets the equality test above end the work on later frames.
    if (std::fabs(mCurrent - mTarget) < 0.001f)
        mCurrent = mTarget;
    // Squaring makes the fade start slowly: halfway through, at 0.5, the alpha is 0.25.
    SetAlpha(mCurrent * mCurrent);
    if (!scalingTransitions)
        return;
    // The shift cancels the scaling so that the tooltip grows around its centre, although its
    // origin is the top left corner. At width 200 and mCurrent 0 the scale is 1.5 and x is 50 to
    // the left, so the centre is at -50 + 150 = 100, the same as at full size.
    const Vector3 offset(mSize.x * 0.25f, -mSize.y * 0.25f, mSize.z * 0.25f);
    mTrans->set_localPosition(Vector3::Lerp(mPos - offset, mPos, mCurrent));
    const float s = 1.5f - 0.5f * mCurrent;
    mTrans->set_localScale(Vector3(s, s, s));
}

void UITooltip::BaseSetAlpha(float val)
{
    if (!mWidgets)
        return;
    for (UIWidget* w : *mWidgets)
    {
        // Only the alpha is replaced and the tint is kept; any alpha a widget had of its own is
        // overwritten.
        OrrinEngine::Color c = w->get_color();
        c.a = val;
        w->set_color(c);
    }
}

void UITooltip::BaseSetText(System::String* tooltipText)
{
    // An empty text is a request to hide, so callers need no separate call for it.
    if (!Exists(text) || IsEmpty(tooltipText))
    {
        mHover = nullptr;
        mTarget = 0.0f;
        return;
    }
    mTarget = 1.0f;
    mHover = UICamera::hoveredObject;
    text->set_text(tooltipText);
    mPos = OrrinEngine::Input::get_mousePosition();
    ScriptRuntime::Ref<OrrinEngine::Transform> textTrans = text->get_transform();
    const Vector3 offset = textTrans->get_localPosition();
    const Vector3 scale = textTrans->get_localScale();
    // The printed size has to be read after set_text, since it depends on the new text. It is then
    // scaled from the label's units to the tooltip's.
    const OrrinEngine::Vector2 printed = text->get_printedSize();
    mSize = Vector3(printed.x * scale.x, printed.y * scale.y, 0.0f);
    if (Exists(background))
    {
        // The label's inset from the corner, less the border, is repeated on the far side.
        const OrrinEngine::Vector4 b = background->get_border();
        // With an inset of 10 and borders of 4 on both sides, this adds 8 + 6 * 2 = 20, which is
        // 10 on each side of the text. The y offset is negated because the label lies below the
        // corner.
        mSize.x += b.x + b.z + (offset.x - b.x) * 2.0f;
        mSize.y += b.y + b.w + (-offset.y - b.y) * 2.0f;
        background->set_width(Mathf::RoundToInt(mSize.x));
        background->set_height(Mathf::RoundToInt(mSize.y));
    }
    const float screenW = float(OrrinEngine::Screen::get_width());
    const float screenH = float(OrrinEngine::Screen::get_height());
    if (Exists(uiCamera))
    {
        // The mouse position turns from pixels into fractions of the screen, clamped to 0..1 so
        // that a pointer outside the window still gives a point on it.
        mPos.x = Mathf::Clamp01(mPos.x / screenW);
        mPos.y = Mathf::Clamp01(mPos.y / screenH);
        // The ratio is the number of screen pixels per local unit. With an orthographic size of 1,
        // a parent scale of 1/540 and a 1080 pixel high screen, activeSize is 540 and the ratio is
        // 1.
        const float activeSize = uiCamera->get_orthographicSize() / mTrans->get_parent()->get_lossyScale().y;
        const float ratio = screenH * 0.5f / activeSize;
        const float maxX = ratio * mSize.x / screenW;
        const float maxY = ratio * mSize.y / screenH;
        // The tooltip extends right and down from mPos, so x is limited from above and y from
        // below. A 192 pixel wide tooltip on a 1920 wide screen has maxX = 0.1, and x stops at
        // 0.9.
        mPos.x = std::min(mPos.x, 1.0f - maxX);
        mPos.y = std::max(mPos.y, maxY);
        mTrans->set_position(uiCamera->ViewportToWorldPoint(mPos));
        // From here mPos is a local position, the resting place that BaseUpdate moves towards. It
        // is rounded to whole units before being applied.
        mPos = mTrans->get_localPosition();
        mPos.x = std::round(mPos.x);
        mPos.y = std::round(mPos.y);
        mTrans->set_localPosition(mPos);
        return;
    }
    // Without a camera the same two limits are applied directly in pixels.
    if (mPos.x + mSize.x > screenW)
        mPos.x = screenW - mSize.x;
    if (mPos.y - mSize.y < 0.0f)
        mPos.y = mSize.y;
    // Moves the origin from the screen's corner to its centre, so on a 1920 wide screen x = 960
    // becomes 0.
    mPos.x -= screenW * 0.5f;
    mPos.y -= screenH * 0.5f;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UITooltip, OrrinEngine::ScriptBehaviour, "", "UITooltip", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UITooltip;
    builder.StaticField<&Self::mInstance>("mInstance", kFieldPrivate);
    SCRIPT_FIELD(uiCamera);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(background);
    SCRIPT_FIELD(appearSpeed);
    SCRIPT_FIELD(scalingTransitions);
    SCRIPT_FIELD(mHover, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTarget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCurrent, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSize, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mWidgets, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_isVisible);
    SCRIPT_METHOD(ShowText);
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Hide);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnDestroy, kMethodPrivate);
    // These names are what the plain Start, Update, SetAlpha and SetText dispatch to, so a script
    // subclass that overrides one is also reached from the calls made inside this class.
    builder.Virtual<&Self::BaseStart>("Start", kMethodFamily);
    builder.Virtual<&Self::BaseUpdate>("Update", kMethodFamily);
    builder.Virtual<&Self::BaseSetAlpha>("SetAlpha", kMethodFamily);
    builder.Virtual<&Self::BaseSetText>("SetText", kMethodFamily);
}
