/*
 * Turns a slider into a bar whose length is a share of the track, so the value covers only the
 * stretch the bar's centre can travel. ScrollBarLocalToValue maps a point on the foreground to a
 * value, and ScrollBarForceUpdate maps the value back to the drawn part; both take half of mSize
 * off each end and must stay in step. Without a foreground both fall back to the base slider. The
 * class table at the end binds the overrides by name.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIScrollBar.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

using OrrinEngine::Mathf;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

void UIScrollBar::set_barSize(float value)
{
    const float val = Mathf::Clamp01(value);
    if (mSize == val)
        return;
    mSize = val;
    mIsDirty = true;
    // An inactive bar keeps the new size and the dirty flag but tells no listener.
    if (!DORUTools::GetActive(this))
        return;
    NotifyChange(false);
    ForceUpdate();
}

void UIScrollBar::ScrollBarUpgrade()
{
    // Runs once: a second pass would overwrite the current value with the old mScroll.
    if (mDir == Direction::Upgraded)
        return;
    mValue = mScroll;
    if (mDir == Direction::Horizontal)
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    else
        mFill = mInverted ? FillDirection::BottomToTop : FillDirection::TopToBottom;
    mDir = Direction::Upgraded;
}

void UIScrollBar::ScrollBarOnStart()
{
    SliderOnStart();
    if (Exists(mFG) && !SameObject(mFG->get_gameObject().Get(), get_gameObject().Get()) &&
        HasAnyCollider(mFG->get_gameObject().Get()))
    {
        HookPressAndDrag(mFG->get_gameObject().Get(), true);
        mFG->autoResizeBoxCollider = true;
    }
}

float UIScrollBar::ScrollBarLocalToValue(OrrinEngine::Vector2 localPos)
{
    if (!Exists(mFG))
        return BaseLocalToValue(localPos);
    // With size 0.2 and corners at 0 and 100, lo is 10 and hi 90, so a point at 30 gives 20 / 80 =
    // 0.25. Points beyond lo or hi give results outside 0 to 1.
    const float h = Mathf::Clamp01(mSize) * 0.5f;
    ScriptRuntime::ArrayOf<Vector3>* c = mFG->get_localCorners();
    float lo;
    float hi;
    float p;
    if (get_isHorizontal())
    {
        lo = Mathf::Lerp((*c)[0].x, (*c)[2].x, h);
        hi = Mathf::Lerp((*c)[0].x, (*c)[2].x, 1.0f - h);
        p = localPos.x;
    }
    else
    {
        lo = Mathf::Lerp((*c)[0].y, (*c)[1].y, h);
        hi = Mathf::Lerp((*c)[3].y, (*c)[2].y, 1.0f - h);
        p = localPos.y;
    }
    const float diff = hi - lo;
    // A bar that fills the track has no room to travel, so the value stays.
    if (diff == 0.0f)
        return get_value();
    return get_isInverted() ? (hi - p) / diff : (p - lo) / diff;
}

void UIScrollBar::ScrollBarForceUpdate()
{
    if (!Exists(mFG))
    {
        BaseForceUpdate();
        return;
    }
    mIsDirty = false;
    const float h = Mathf::Clamp01(mSize) * 0.5f;
    // Size 0.2 at value 1 puts the centre at 0.9 and draws 0.8 to 1; inverted, it draws 0 to 0.2.
    const float pos = Mathf::Lerp(h, 1.0f - h, get_value());
    const float a = pos - h;
    const float b = pos + h;
    if (get_isHorizontal())
        mFG->set_drawRegion(get_isInverted() ? Vector4(1.0f - b, 0.0f, 1.0f - a, 1.0f) : Vector4(a, 0.0f, b, 1.0f));
    else
        mFG->set_drawRegion(get_isInverted() ? Vector4(0.0f, 1.0f - b, 1.0f, 1.0f - a) : Vector4(0.0f, a, 1.0f, b));
    if (Exists(thumb))
    {
        // The thumb sits at the middle of the drawn part, so the region has to be set first.
        const Vector4 d = mFG->get_drawingDimensions();
        const Vector3 v = mFG->get_cachedTransform()->TransformPoint(
            Vector3(Mathf::Lerp(d.x, d.z, 0.5f), Mathf::Lerp(d.y, d.w, 0.5f), 0.0f));
        SetThumbPosition(v);
    }
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, ScrollBarDirection, "", "UIScrollBar/Direction", UiToolkit::GetScriptImage,
                         GRUM_ENUM_ScrollBarDirection)

SCRIPT_DEFINE_CLASS(UiToolkit::UIScrollBar, UiToolkit::UISlider, "", "UIScrollBar", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIScrollBar;
    SCRIPT_FIELD(mSize, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mScroll, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDir, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_scrollValue);
    SCRIPT_METHOD(set_scrollValue);
    SCRIPT_METHOD(get_barSize);
    SCRIPT_METHOD(set_barSize);
    builder.Override<&Self::ScrollBarUpgrade>("Upgrade", kMethodFamily);
    builder.Override<&Self::ScrollBarOnStart>("OnStart", kMethodFamily);
    builder.Override<&Self::ScrollBarLocalToValue>("LocalToValue", kMethodFamily);
    builder.Override<&Self::ScrollBarForceUpdate>("ForceUpdate");
}
