#pragma once

#include "ScriptApi/Maths/Color.h"
#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Light;
class Material;
class SpriteRenderer;
}

// Tints its object: a widget, a sprite renderer, a renderer's own material or a light, else a widget below.

namespace UiToolkit
{

class UIWidget;

class TweenColor : public UITweener
{
    SCRIPT_CLASS(TweenColor)
public:
    TweenColor() {}

    OrrinEngine::Color get_value();
    void set_value(OrrinEngine::Color value);
    OrrinEngine::Color get_color() { return get_value(); }
    void set_color(OrrinEngine::Color value) { set_value(value); }

    void ColorOnUpdate(float factor, bool isFinished);
    void ColorSetStartToCurrentValue() { from = get_value(); }
    void ColorSetEndToCurrentValue() { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    // A duration of 0 or less applies the colour at once and leaves the tween disabled.
    static TweenColor* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Color color);

    OrrinEngine::Color from = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    OrrinEngine::Color to = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool mCached = false;
    UIWidget* mWidget = nullptr;
    OrrinEngine::Material* mMat = nullptr;
    OrrinEngine::Light* mLight = nullptr;
    OrrinEngine::SpriteRenderer* mSr = nullptr;

private:
    void Cache();
};

}
