#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
class Texture;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Adapts the frame's contrast to its brightness over time, like an eye. The frame is reduced to one luminance
// texel on the GPU, the adapted value lives in a pair of 1 x 1 render textures used in turn, and nothing is read
// back to the CPU.

namespace Game
{

class ContrastStretchEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ContrastStretchEffect)
public:
    ContrastStretchEffect();

    void Start();
    void OnEnable();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    void CalculateAdaptation(OrrinEngine::Texture* curTexture);

    OrrinEngine::Material* get_materialLum();
    OrrinEngine::Material* get_materialReduce();
    OrrinEngine::Material* get_materialAdapt();
    OrrinEngine::Material* get_materialApply();

    float adaptationSpeed = 0.02f;
    float limitMinimum = 0.2f;
    float limitMaximum = 0.6f;
    ScriptRuntime::ArrayOf<OrrinEngine::RenderTexture*>* adaptRenderTex = nullptr;
    int32_t curAdaptIndex = 0;
    OrrinEngine::Shader* shaderLum = nullptr;
    OrrinEngine::Shader* shaderReduce = nullptr;
    OrrinEngine::Shader* shaderAdapt = nullptr;
    OrrinEngine::Shader* shaderApply = nullptr;

private:
    OrrinEngine::Material* m_materialLum = nullptr;
    OrrinEngine::Material* m_materialReduce = nullptr;
    OrrinEngine::Material* m_materialAdapt = nullptr;
    OrrinEngine::Material* m_materialApply = nullptr;
};

}
