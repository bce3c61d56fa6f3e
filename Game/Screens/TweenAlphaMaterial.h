/*
 * Declares a tween that moves a material's alpha from `from` to `to` and can take either end from
 * the current alpha.
 */
#pragma once

#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Material;
}

// Fades the alpha of a material's main colour.

namespace Game
{

class TweenAlphaMaterial : public UiToolkit::UITweener
{
    SCRIPT_CLASS(TweenAlphaMaterial)
public:
    TweenAlphaMaterial() {}

    // 1 without a material.
    float get_value();
    void set_value(float value);
    void AlphaOnUpdate(float factor, bool isFinished);
    // Without a material this stores 1.
    void AlphaSetStartToCurrentValue() { from = get_value(); }
    void AlphaSetEndToCurrentValue() { to = get_value(); }
    static TweenAlphaMaterial* Begin(OrrinEngine::GameObject* go, float duration, float alpha);

    OrrinEngine::Material* m_Material = nullptr;
    // Both ends start at 1, so a tween left unconfigured writes full alpha.
    float from = 1.0f;
    float to = 1.0f;
};

}
