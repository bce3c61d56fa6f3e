/*
 * Drives an object's local scale from the tween's factor and registers the class with the script
 * runtime. Each update blends the two end scales, writes the result through the cached transform,
 * then hands the object to the table helper.
 */
#include "UiToolkit/TweenScale.h"

#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Vector3;

OrrinEngine::Transform* TweenScale::get_cachedTransform()
{
    // The transform is looked up on first use and again whenever the cached one no longer exists.
    if (!Exists(mTrans))
        mTrans = get_transform().Get();
    return mTrans;
}

Vector3 TweenScale::get_value()
{
    return get_cachedTransform()->get_localScale();
}

void TweenScale::set_value(Vector3 value)
{
    get_cachedTransform()->set_localScale(value);
}

void TweenScale::ScaleOnUpdate(float factor, bool)
{
    // The factor is not clamped here: from 1 to 3, 0.25 gives 0.75 + 0.75 = 1.5, and 1.5 would
    // overshoot to 4.
    set_value(from * (1.0f - factor) + to * factor);
    // Comes after the scale is written, so a layout started here works from the new size.
    RepositionTable(get_gameObject().Get(), updateTable, mTable);
}

TweenScale* TweenScale::Begin(OrrinEngine::GameObject* go, float duration, Vector3 scale)
{
    return BeginTowards<TweenScale>(go, duration, scale);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenScale, UiToolkit::UITweener, "", "TweenScale", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenScale;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(updateTable);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_scale);
    SCRIPT_METHOD(set_scale);
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
    builder.Override<&Self::ScaleOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::ScaleSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::ScaleSetEndToCurrentValue>("SetEndToCurrentValue");
}
