/*
 * Tints the one target that `Cache` settles on at the first read or write of the value. The search
 * stops at the first match, so at most one of the target pointers is set and the order of the
 * checks in `get_value` and `set_value` does not matter. Updates and start/end captures go through
 * those two methods.
 */
#include "UiToolkit/TweenColor.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Light.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Color;

void TweenColor::Cache()
{
    // Once per instance: a target added later is not seen.
    mCached = true;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();
    mWidget = go->GetComponent<UIWidget>().Get();
    if (Exists(mWidget))
        return;
    mSr = go->GetComponent<OrrinEngine::SpriteRenderer>().Get();
    if (Exists(mSr))
        return;
    auto* ren = reinterpret_cast<OrrinEngine::Renderer*>(get_renderer());
    // A renderer ends the search even if it has no material; the light and the children are then
    // not tried.
    if (Exists(ren))
    {
        mMat = reinterpret_cast<OrrinEngine::Material*>(ren->get_material());
        return;
    }
    mLight = reinterpret_cast<OrrinEngine::Light*>(get_light());
    // Last resort, for an object that has no target of its own: a widget among its children.
    if (!Exists(mLight))
        mWidget = reinterpret_cast<UIWidget*>(go->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UIWidget>()));
}

Color TweenColor::get_value()
{
    if (!mCached)
        Cache();
    if (Exists(mWidget))
        return mWidget->get_color();
    if (Exists(mMat))
        return mMat->get_color();
    if (Exists(mSr))
        return mSr->get_color();
    if (Exists(mLight))
        return mLight->get_color();
    // Opaque black stands for "no target", so capturing the start or end then stores black.
    return Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void TweenColor::set_value(Color value)
{
    if (!mCached)
        Cache();
    if (Exists(mWidget))
        mWidget->set_color(value);
    else if (Exists(mMat))
        mMat->set_color(value);
    else if (Exists(mSr))
        mSr->set_color(value);
    else if (Exists(mLight))
    {
        mLight->set_color(value);
        // A light that is nearly black is switched off: a colour of (0.003, 0.003, 0.003) sums to
        // 0.009 and disables it, while (0.01, 0.01, 0) sums to 0.02 and enables it. Alpha does not
        // count. The flag is rewritten with every colour, so an outside change to it lasts only
        // until the next write.
        mLight->set_enabled(value.r + value.g + value.b > 0.01f);
    }
}

void TweenColor::ColorOnUpdate(float factor, bool)
{
    set_value(Color::Lerp(from, to, factor));
}

TweenColor* TweenColor::Begin(OrrinEngine::GameObject* go, float duration, Color color)
{
    return BeginTowards<TweenColor>(go, duration, color);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenColor, UiToolkit::UITweener, "", "TweenColor", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenColor;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    // The search result stays out of the serialized data, unlike the two end colours.
    SCRIPT_FIELD(mCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mWidget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMat, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSr, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
    builder.Override<&Self::ColorOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::ColorSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::ColorSetEndToCurrentValue>("SetEndToCurrentValue");
}
