/*
 * Declares five small image effects on a common base that supplies the material. Each class adds
 * its own settings as public fields and an OnRenderImage that sends them to the shader, so tuning
 * an effect means changing fields and not code.
 */
#pragma once

#include "Game/CameraEffects/ImageEffectBase.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
// A declaration is enough here, since the header only holds pointers to textures.
class Texture;
}

// Image effects that pass the frame once through the base's material: colour correction and grey scale through
// a ramp texture, sepia, and the twirl and vortex distortions about a centre.

namespace Game
{

class ColorCorrectionEffect : public ImageEffectBase
{
    SCRIPT_CLASS(ColorCorrectionEffect)
public:
    ColorCorrectionEffect() {}
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    // Declared as the general Texture type, so a render texture can serve as the ramp as well as
    // an image.
    OrrinEngine::Texture* textureRamp = nullptr;
};

class GrayscaleEffect : public ImageEffectBase
{
    SCRIPT_CLASS(GrayscaleEffect)
public:
    GrayscaleEffect() {}
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    OrrinEngine::Texture* textureRamp = nullptr;
    // Zero leaves the ramp lookup without an added offset.
    float rampOffset = 0;
};

class SepiaToneEffect : public ImageEffectBase
{
    SCRIPT_CLASS(SepiaToneEffect)
public:
    SepiaToneEffect() {}
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
};

class TwirlEffect : public ImageEffectBase
{
    SCRIPT_CLASS(TwirlEffect)
public:
    TwirlEffect() {}
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    // Twirl starts with a smaller radius than vortex, 0.3 against 0.4; their default angle and
    // centre are equal.
    OrrinEngine::Vector2 radius = OrrinEngine::Vector2(0.3f, 0.3f);
    float angle = 50;
    OrrinEngine::Vector2 center = OrrinEngine::Vector2(0.5f, 0.5f);
};

class VortexEffect : public ImageEffectBase
{
    SCRIPT_CLASS(VortexEffect)
public:
    VortexEffect() {}
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    OrrinEngine::Vector2 radius = OrrinEngine::Vector2(0.4f, 0.4f);
    float angle = 50;
    OrrinEngine::Vector2 center = OrrinEngine::Vector2(0.5f, 0.5f);
};

}
