#pragma once

#include <vector>

#include "Runtime/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Math/Vector4.h"

class Mesh;

// One call of the pre-pass: the loop, its opaque list (sorted in place) and the drawing order through it.
struct PrePassContext
{
    RenderLoop* loop = nullptr;
    RenderObjectList* objects = nullptr;
    DrawBatcher batcher;
    std::vector<int> order;
};

// Min x, y, z, max x, y, z of the shadow receivers; starts empty.
struct PrePassReceiverBounds
{
    float values[6];
};

// The engine's own materials and the light meshes, made on first use and kept for the program's life.
struct PrePassStatics
{
    int lightingMaterial = 0;
    int collectMaterial = 0;
    int combineMaterial = 0;
    int icosahedron = 0;
    int icosphere = 0;
    int pyramid = 0;
};
PrePassStatics& GetPrePassStatics();
Orrin::Material* GetPrePassLightingMaterial();
Orrin::Material* GetPrePassCollectMaterial();
Orrin::Material* GetPrePassCombineMaterial();
// "icosahedron.fbx", "icosphere.fbx", "pyramid.fbx", fetched again when the held one no longer resolves.
Mesh* GetPrePassIcosahedron();
Mesh* GetPrePassIcosphere();
Mesh* GetPrePassPyramid();

// The light buffer of every visible light; returns the main light's screen-space shadows, or null.
RenderTexture* RenderPrePassLighting(PrePassContext& context, ActiveLights& activeLights, RenderTexture& target,
                                     uint32_t depthTextureID, RenderTexture& normalsBuffer, RenderTexture*& lightBuffer,
                                     const Vector4f& shadowFade, const LayerStencilTable& table,
                                     PrePassReceiverBounds& receiverBounds);

// The light's lightmapping-dependent pass count and the first pass's reference addition.
void PrePassLightPasses(int lightmappingMode, int lightmapsMode, int& passCount, int& firstAddition);
// The stencil bits of the layers the light's culling mask leaves out.
int PrePassLayerExclusion(uint32_t cullingMask, const LayerStencilTable& table);
