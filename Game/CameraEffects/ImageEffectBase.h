#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
}

// The base of the single-shader image effects: one shader from scene data and a hidden material made from it on
// first use; an effect that cannot run on the device switches itself off at Start.

namespace Game
{

class ImageEffectBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ImageEffectBase)
public:
    ImageEffectBase() {}

    void Start() { ScriptRuntime::CallVirtual<&ImageEffectBase::BaseStart>(this); }
    void OnDisable() { ScriptRuntime::CallVirtual<&ImageEffectBase::BaseOnDisable>(this); }
    void BaseStart();
    void BaseOnDisable();

    OrrinEngine::Material* get_material();
    // Without a shader that can run, copies the frame into the target and answers true: an effect called
    // before Start switched it off, or after its reference was emptied, never leaves the target unwritten.
    bool PassedFrameOn(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    OrrinEngine::Shader* shader = nullptr;

private:
    OrrinEngine::Material* m_Material = nullptr;
};

// Blit helpers of the image effects, and the rotation pass the twirl and vortex effects share.
class ImageEffects : public System::Object
{
    SCRIPT_CLASS(ImageEffects)
public:
    static void Blit(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest);
    static void BlitWithMaterial(OrrinEngine::Material* material, OrrinEngine::RenderTexture* source,
                                 OrrinEngine::RenderTexture* destination);
    // Angle in degrees; centre and radius in texture coordinates.
    static void RenderDistortion(OrrinEngine::Material* material, OrrinEngine::RenderTexture* source,
                                 OrrinEngine::RenderTexture* destination, float angle, OrrinEngine::Vector2 center,
                                 OrrinEngine::Vector2 radius);

    // The effects' own materials: made hidden from the shader on first use (a destroyed one counts as none),
    // destroyed when the effect is switched off.
    static OrrinEngine::Material* MakeMaterial(OrrinEngine::Material*& material, OrrinEngine::Shader* shader);
    static void DestroyMaterial(OrrinEngine::Material*& material);
    static bool IsSupported(OrrinEngine::Shader* shader);
};

}
