#pragma once

#include <string>
#include <vector>

#include "Runtime/Camera/RenderLoop.h"

class Camera;
class GfxDevice;
struct CullResults;
struct PrePassOutputs;

constexpr int kRenderingPathVertexLit = 0;
constexpr int kRenderingPathForward = 1;
constexpr int kRenderingPathPrePass = 2;

// The camera's cull results as draw calls: one render object per visible renderer and material, split at
// queue 2500, drawn by the path's loop in the order opaque objects, skybox, opaque image filters,
// transparent objects. suppressQueueRenderables keeps the render-queue callbacks out.
void DoRenderLoop(RenderLoop& loop, int renderingPath, CullResults& results, bool suppressQueueRenderables);

// Draws a list's objects into the depth (unless skipDepth) and depth-normals textures the light pre-pass made,
// as the camera's depth texture mode asks; nothing without them.
void AddObjectsToCameraDepthTextures(Camera& camera, const PrePassOutputs& textures, const RenderObjectList& list,
                                     bool skipDepth, bool opaquePhase);

// Fills the loop's two lists from the visible nodes (the first part of DoRenderLoop).
void BuildRenderObjectLists(RenderLoop& loop, CullResults& results);

// The indices into the active lights of the lights touching one visible node; returns their count (0 and null
// without per-object lists).
int GetObjectLightIndices(const CullResults* results, const VisibleNode& node, const int32_t*& indices);

// Calls add(pass, options, first, multiPass) for every pass of the sub-shader that accepts(options) takes, in
// order: first for the first one taken, multiPass when two or more are.
template <class SubShaderT, class Accepts, class Add>
void ForEachAcceptedPass(const SubShaderT& sub, const Accepts& accepts, const Add& add)
{
    int taken = 0;
    for (size_t pass = 0; pass < sub.passes.size() && taken < 2; ++pass)
        taken += accepts(sub.passes[pass]->options) ? 1 : 0;
    bool first = true;
    for (size_t pass = 0; pass < sub.passes.size(); ++pass)
    {
        const uint32_t options = sub.passes[pass]->options;
        if (!accepts(options))
            continue;
        add(int(pass), options, first, taken >= 2);
        first = false;
    }
}

// The per-object built-ins before each draw: "orrin_Scale" = (0, 0, lodFade, inverseScale) and the
// "ENABLE_LOD_FADE" keyword (off only at exactly 0.999).
void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float inverseScale);

// Draws every visible node's materials (or a list's objects) with one shader, choosing its sub-shader by the
// value of the tag in each material's own shader; an empty tag takes the first sub-shader.
void RenderWithReplacementShader(CullResults& results, Shader& shader, const std::string& tagName);
void RenderObjectListWithReplacement(const RenderObjectList& list, Shader& shader, const std::string& tagName);

// One entry of a replacement-shader draw.
struct ReplacementRenderObject
{
    float sortDistance;
    int32_t subShaderIndex;
    Orrin::Material* material;
    const VisibleNode* visibleNode;
    Shader* shader;
    int32_t materialIndex;
    int16_t sortingLayer;
    int16_t sortingOrder;
    int16_t distanceSortingOrder;
};
// Sorted by sorting layer, sorting order and sub-shader, then near first, then by distance sorting order.
void SortReplacementRenderObjects(std::vector<ReplacementRenderObject>& list);
