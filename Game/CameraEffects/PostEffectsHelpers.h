#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class Camera;
class Material;
class Mesh;
class RenderTexture;
}

// Geometry and immediate-mode drawing for the post effects. Quads and Triangles cache meshes of one quad (or
// triangle) per texel of a grid, all collapsed to the texel's position and told apart by their texture
// coordinates, for shaders that expand them into sprites; each mesh stays below 65536 vertices and indices.

namespace Game
{

class Quads : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Quads)
public:
    Quads() {}

    static bool HasMeshes();
    static void Cleanup();
    static ScriptRuntime::ArrayOf<OrrinEngine::Mesh*>* GetMeshes(int32_t totalWidth, int32_t totalHeight);
    static OrrinEngine::Mesh* GetMesh(int32_t triCount, int32_t triOffset, int32_t totalWidth, int32_t totalHeight);

    static inline ScriptRuntime::ArrayOf<OrrinEngine::Mesh*>* meshes = nullptr;
    static inline int32_t currentQuads = 0;
    // The grid the cache was built for: grids of one texel count but other sides need meshes of their own.
    static inline int32_t s_QuadsWidth = 0;
    static inline int32_t s_QuadsHeight = 0;
};

class Triangles : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Triangles)
public:
    Triangles() {}

    static bool HasMeshes();
    static void Cleanup();
    static ScriptRuntime::ArrayOf<OrrinEngine::Mesh*>* GetMeshes(int32_t totalWidth, int32_t totalHeight);
    static OrrinEngine::Mesh* GetMesh(int32_t triCount, int32_t triOffset, int32_t totalWidth, int32_t totalHeight);

    static inline ScriptRuntime::ArrayOf<OrrinEngine::Mesh*>* meshes = nullptr;
    static inline int32_t currentTris = 0;
    static inline int32_t s_TrianglesWidth = 0;
    static inline int32_t s_TrianglesHeight = 0;
};

class PostEffectsHelper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PostEffectsHelper)
public:
    PostEffectsHelper() {}

    void Start() {}
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    static void DrawLowLevelQuad(float x1, float x2, float y1, float y2, OrrinEngine::RenderTexture* source,
                                 OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material);
    static void DrawLowLevelPlaneAlignedWithCamera(float dist, OrrinEngine::RenderTexture* source,
                                                   OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material,
                                                   OrrinEngine::Camera* cameraForProjectionMatrix);
    static void DrawBorder(OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material);
};

}
