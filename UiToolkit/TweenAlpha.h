#pragma once

#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Material;
class SpriteRenderer;
}

// Fades its object: a rectangle, a sprite renderer or a renderer's own material, else a rectangle below.

namespace UiToolkit
{

class UIRect;

class TweenAlpha : public UITweener
{
    SCRIPT_CLASS(TweenAlpha)
public:
    TweenAlpha() {}

    // 1 without a target.
    float get_value();
    void set_value(float value);
    float get_alpha() { return get_value(); }
    void set_alpha(float value) { set_value(value); }

    void AlphaOnUpdate(float factor, bool isFinished);
    void AlphaSetStartToCurrentValue() { from = get_value(); }
    void AlphaSetEndToCurrentValue() { to = get_value(); }

    // A duration of 0 or less applies the alpha at once and leaves the tween disabled.
    static TweenAlpha* Begin(OrrinEngine::GameObject* go, float duration, float alpha);

    float from = 1.0f;
    float to = 1.0f;
    bool mCached = false;
    UIRect* mRect = nullptr;
    OrrinEngine::Material* mMat = nullptr;
    OrrinEngine::SpriteRenderer* mSr = nullptr;

private:
    void Cache();
};

}
