#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
}

// A soft glow around the bright parts of the frame: a tinted quarter-size copy, blurred by cone passes, added
// over the unchanged frame. All glow passes run at a quarter of the width and height.

namespace Game
{

class GlowEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GlowEffect)
public:
    GlowEffect() {}

    void Start();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    void FourTapCone(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest, int32_t iteration);
    void DownSample4x(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest);
    void BlitGlow(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest);

    OrrinEngine::Material* get_compositeMaterial();
    OrrinEngine::Material* get_blurMaterial();
    OrrinEngine::Material* get_downsampleMaterial();

    float glowIntensity = 1.5f;
    int32_t blurIterations = 3;
    float blurSpread = 0.7f;
    OrrinEngine::Color glowTint = OrrinEngine::Color(1, 1, 1, 0);
    OrrinEngine::Shader* compositeShader = nullptr;
    OrrinEngine::Shader* blurShader = nullptr;
    OrrinEngine::Shader* downsampleShader = nullptr;

private:
    OrrinEngine::Material* m_CompositeMaterial = nullptr;
    OrrinEngine::Material* m_BlurMaterial = nullptr;
    OrrinEngine::Material* m_DownsampleMaterial = nullptr;
};

}
