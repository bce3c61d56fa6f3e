#pragma once

#include "Game/CameraEffects/FastBloom.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"

// What the bloom benchmarks of both devices share: the bloom on a camera object of its own, render textures made
// beforehand, and the bloom's four blits at its defaults issued directly.

// A new script behaviour of class T on the game object.
template <class T>
T* AddBenchEffect(Orrin::GameObject* eye)
{
    auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(eye, ScriptBehaviour::kClassID));
    behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
    return reinterpret_cast<T*>(behaviour->GetInstance());
}

// A camera object for the effects.
inline Orrin::GameObject* MakeBenchCamera()
{
    Orrin::GameObject* eye = CreateGameObjectWithTransform("Camera", true);
    AddComponentToGameObject(eye, ::Camera::kClassID);
    return eye;
}

inline OrrinEngine::RenderTexture* MakeBenchRenderTexture(int width, int height)
{
    auto* texture = ScriptRuntime::New<OrrinEngine::RenderTexture>(width, height, 0);
    texture->Create();
    return texture;
}

// The bloom's textures at its defaults: three work textures a quarter of the source's size, the last one the
// material's "_Bloom".
struct BenchBloomWork
{
    OrrinEngine::RenderTexture* work[3] = {};

    BenchBloomWork(OrrinEngine::RenderTexture* source, OrrinEngine::Material* material)
    {
        for (OrrinEngine::RenderTexture*& texture : work)
            texture = MakeBenchRenderTexture(source->get_width() / 4, source->get_height() / 4);
        material->SetTexture(ScriptRuntime::Literal<"_Bloom">(), work[2]);
    }
    // The bright-pass downsample, one blur iteration of two passes and the final pass, as the bloom issues them.
    void Blit(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination,
              OrrinEngine::Material* material) const
    {
        OrrinEngine::Graphics::Blit(source, work[0], material, 1);
        OrrinEngine::Graphics::Blit(work[0], work[1], material, 2);
        OrrinEngine::Graphics::Blit(work[1], work[2], material, 3);
        OrrinEngine::Graphics::Blit(source, destination, material, 0);
    }
};
