#pragma once

#include <cstdint>

// The fixed-function state of a draw without programs, condensed into the key of the generated programs; both
// devices' generators and caches use it.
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
        kHasNormals = 256,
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
    // The eye-space position is needed by lights that are not all directional, and by sphere and reflection
    // mapping.
    bool NeedsEyePosition() const;
};

// Orders of the vertex program, fragment program and whole-program caches: each compares what its stage reads.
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
