#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
}

// Blurs the whole frame: a four-tap downsample to a quarter of the width and height, cone passes whose tap
// distance grows with each pass, and a stretch back over the destination. The screen capture switches it on
// for the captures it blurs.

namespace Game
{

class BlurEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BlurEffect)
public:
    BlurEffect() {}

    void Start();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    // Shared by every blur component, made from the shader of the first that needs it.
    OrrinEngine::Material* get_material();
    void FourTapCone(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest, int32_t iteration);
    void DownSample4x(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest);

    int32_t iterations = 3;
    float blurSpread = 0.6f;
    OrrinEngine::Shader* blurShader = nullptr;

    static inline OrrinEngine::Material* m_Material = nullptr;
};

}
