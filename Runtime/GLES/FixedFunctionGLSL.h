#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The fixed-function state of a draw without programs, condensed into the key of the generated shaders.
struct FixedFunctionKey
{
    enum Flags : uint16_t
    {
        kLighting = 1,
        kSeparateSpecular = 2,
        kAllLightsDirectional = 4,
        kPoints = 8,
        kNoVertexColor = 16,
        kAmbientDiffuseFromColor = 32,
        kEmissionFromColor = 64,
    };
    static constexpr int kMaxStages = 8;

    uint32_t colorCombiners[kMaxStages];
    uint32_t alphaCombiners[kMaxStages];
    int32_t texGenModes[kMaxStages];
    uint32_t lightTypes;
    uint32_t textureMatrixModes;
    uint16_t flags;
    uint8_t cubeStages;
    uint8_t stageCount;
    uint8_t lightCount;
    int8_t fogMode;
    int8_t alphaTest;

    bool Transforms(int stage) const { return (textureMatrixModes >> (2 * stage)) & 1; }
    bool Projects(int stage) const { return (textureMatrixModes >> (2 * stage + 1)) & 1; }
    bool IsCube(int stage) const { return (cubeStages >> stage) & 1; }
    int LightType(int light) const { return int((lightTypes >> (4 * light)) & 15); }
};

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

// Orders of the vertex shader, fragment shader and program caches: each compares what its stage reads.
struct FixedFunctionProgramKeyLess
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const;
};
struct FixedFunctionStageKeyLess
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const;
};
struct FixedFunctionFullKeyLess
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const;
};

// GLSL ES text for the key; version 200 or 300.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionKey& key, int version);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKey& key, int version);
// One combiner statement of a stage: channel 0 the whole colour, 1 rgb, 2 alpha.
void EmitCombinerStatement(std::ostream& out, int stage, uint32_t descriptor, int channel);
