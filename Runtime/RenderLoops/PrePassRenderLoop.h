#pragma once

#include <cstdint>

#include "Runtime/Camera/RenderLoop.h"

struct ActiveLights;

// Stencil bits of the light pre-pass: the base pass marks every pixel it covers; the lighting stage tests them.
constexpr int kPrePassStencilCovered = 0x80;
constexpr int kPrePassStencilRealtimeOnly = 0x40;
constexpr int kPrePassStencilBeyondShadows = 0x20;
constexpr int kPrePassStencilLightVolume = 0x10;

// [0] the mask, [1 + layer] the stencil bit (0..3) of that layer or -1, [33] the number of layers in the mask.
struct LayerStencilTable
{
    int32_t values[34];
};

// The layers some light does not light get stencil bits 3, 2, 1, 0 in ascending order; further layers are
// counted but get none.
void BuildLayerStencilTable(LayerStencilTable& table, uint32_t mask);
// The excluded-layer mask of the registered lights: the layers one of them leaves unlit.
uint32_t PrePassExcludedLayers();

// The opaque order of the pre-pass: sorting layer, order, queue, lightmap, static batch, material, near first.
bool PrePassSortLess(const RenderObject& a, const RenderObject& b);

// The base pass's stencil reference of an object: covered, real-time only unless lightmapped or probe-lit,
// beyond the shadow distance, and the layer's exclusion bit.
int PrePassStencilReference(bool lightmapped, bool probeLit, bool inShadowRange, int layerBit);

struct PrePassOutputs
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* screenSpaceShadows = nullptr;
    bool depthBoundAlone = false;
};

// Draws the opaque objects through the light pre-pass; objects without a pre-pass sub-shader go to leftovers.
// False, with a log line and nothing drawn, when a built-in shader, light mesh or buffer it needs is missing:
// the caller then draws the objects forward.
bool RenderPrePassLoop(RenderLoop& loop, RenderObjectList& objects, RenderObjectList& leftovers,
                       PrePassOutputs& out, ActiveLights& activeLights, bool linear);
