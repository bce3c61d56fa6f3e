#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Runtime/GfxDevice/FixedFunctionKey.h"

// What the key is built from: the device's fixed-function state of the coming draw.
struct FixedFunctionState
{
    struct Unit
    {
        uint32_t colorCombiner;
        uint32_t alphaCombiner;
        int texGen;
        int dimension;
        bool identityMatrix;
        bool projectedMatrix;
    };
    bool lighting = false;
    bool separateSpecular = false;
    int colorMaterial = 0;
    int lightCount = 0;
    int lightTypes[8] = {};
    bool vertexHasColor = true;
    int primitive = 0;
    int stageCount = 0;
    Unit units[FixedFunctionKey::kMaxStages] = {};
    int alphaTestFunc = -1;
    bool alphaTestInDriver = false;
    int fogMode = 0;
};

void BuildFixedFunctionKey(const FixedFunctionState& state, FixedFunctionKey& key);

struct FastPropertyName;
// The names of the two uniform blocks the vertex text puts its matrices in on devices with uniform buffers.
const FastPropertyName& FixedFunctionTransformBlockName();
const FastPropertyName& FixedFunctionUVTransformBlockName();

// GLSL ES text for the key; version 200 or 300.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionKey& key, int version);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKey& key, int version);
// One combiner statement of a stage: channel 0 the whole colour, 1 rgb, 2 alpha.
void EmitCombinerStatement(std::ostream& out, int stage, uint32_t descriptor, int channel);
