#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/RenderLoop.h"

struct ActiveLights;
struct VertexLitLightList;
class BaseRenderer;
class Shader;
namespace Orrin
{
class Material;
}

// One pass of one render object in the vertex-lit loop's draw order. Key bits: 0-7 the pass index, 16 the
// object's first drawn pass, 17 the object draws two or more passes.
struct VertexLitPassEntry
{
    int32_t objectIndex;
    uint32_t key;
};

constexpr uint32_t kVertexLitKeyFirstPass = 1u << 16;
constexpr uint32_t kVertexLitKeyMultiPass = 1u << 17;

// What consecutive passes must share to share one set-up of lights, lightmap and pass.
struct VertexLitBatchState
{
    int rendererType = -1;
    int transformType = -1;
    float inverseScale = 0;
    float lodFade = 0;
    const Orrin::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int pass = -1;
    const VertexLitLightList* lights = nullptr;
    int lightmapIndex = -1;
    float lightmapST[4] = {};
    uint32_t customPropertiesHash = 0;
};

// Whether a pass of this light mode draws in the vertex-lit path; a pass whose requirement mask asks for more
// than softVegetation provides never does.
bool ShouldDrawVertexLitPass(uint32_t softVegetation, uint32_t requirementMask, int lightMode, bool hasLightmap,
                             bool rgbmLightmaps);
bool VertexLitBatchStatesEqual(const VertexLitBatchState& a, const VertexLitBatchState& b);
// Opaque groups state changes (first passes, lightmap, batch, material, pass) before distance, near first;
// transparent sorts far first.
void SortVertexLitPasses(std::vector<VertexLitPassEntry>& entries, const RenderObjectList& objects, bool opaque);

// Draws one render-object list in the vertex-lit path: per object the accepted passes of its vertex-lit
// sub-shader with fixed-function vertex lights and lightmaps, through the draw batcher, calling the camera
// registry's render-queue callbacks between queues. clearFirst clears the camera before the first draw.
void RenderVertexLitLoop(RenderLoop& loop, RenderObjectList& objects, bool opaque, ActiveLights& activeLights,
                         bool linear, bool clearFirst);
