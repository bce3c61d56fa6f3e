/*
 * Fades whichever target `Cache` finds on the first read or write of the value. `get_value` and
 * `set_value` then try the rectangle, the sprite renderer and the material in that order, and the
 * tween's update and start/end captures go through these two. `mCached` guards the search, so it
 * runs once even when nothing was found.
 */
#include "UiToolkit/TweenAlpha.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "UiToolkit/UIRect.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Color;

void TweenAlpha::Cache()
{
    // Once per instance: a target added later is not seen.
    mCached = true;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();
    mRect = go->GetComponent<UIRect>().Get();
    mSr = go->GetComponent<OrrinEngine::SpriteRenderer>().Get();
    // Both may be set on one object; the rectangle then wins in the getter and the setter.
    if (Exists(mRect) || Exists(mSr))
        return;
    auto* ren = reinterpret_cast<OrrinEngine::Renderer*>(get_renderer());
    if (Exists(ren))
        mMat = reinterpret_cast<OrrinEngine::Material*>(ren->get_material());
    // Reached without a renderer or with one that has no material: the search then widens to the
    // children.
    if (!Exists(mMat))
        mRect = reinterpret_cast<UIRect*>(go->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UIRect>()));
}

float TweenAlpha::get_value()
{
    if (!mCached)
        Cache();
    if (Exists(mRect))
        return mRect->get_alpha();
    if (Exists(mSr))
        return mSr->get_color().a;
    if (Exists(mMat))
        return mMat->get_color().a;
    return 1.0f;
}

void TweenAlpha::set_value(float value)
{
    if (!mCached)
        Cache();
    if (Exists(mRect))
        mRect->set_alpha(value);
    else if (Exists(mSr))
    {
        // Reads the colour first so that red, green and blue stay as they are and only the alpha
        // changes.
        Color c = mSr->get_color();
        c.a = value;
        mSr->set_color(c);
    }
    else if (Exists(mMat))
    {
        Color c = mMat->get_color();
        c.a = value;
        mMat->set_color(c);
    }
}

void TweenAlpha::AlphaOnUpdate(float factor, bool)
{
    // Fading from 1 to 0, a factor of 0.25 gives an alpha of 0.75.
    set_value(OrrinEngine::Mathf::Lerp(from, to, factor));
}

TweenAlpha* TweenAlpha::Begin(OrrinEngine::GameObject* go, float duration, float alpha)
{
    return BeginTowards<TweenAlpha>(go, duration, alpha);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenAlpha, UiToolkit::UITweener, "", "TweenAlpha", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenAlpha;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRect, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMat, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSr, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_alpha);
    SCRIPT_METHOD(set_alpha);
    SCRIPT_METHOD(Begin);
    // Registered under the base tweener's method name, so the differently named C++ method takes
    // the place of its `OnUpdate`.
    builder.Override<&Self::AlphaOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::AlphaSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::AlphaSetEndToCurrentValue>("SetEndToCurrentValue");
}
