#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Runtime/GfxDevice/FixedFunctionKey.h"

class GfxDeviceMetal;
class GpuProgramMetal;
class GpuProgramUniforms;
struct VertexChannelMap;

// The generated programs of draws without GPU programs: the device's fixed-function state reduced to a key,
// Metal text for it (vertex and fragment apart, each cached by the fields its stage reads), and the two
// constant-buffer descriptions every generated program shares.
namespace FixedFunctionMetal
{
// The fixed-function state a key is built from (the device's, gathered by the draw setup).
struct State
{
    struct Unit
    {
        uint32_t colorCombiner = 0;
        uint32_t alphaCombiner = 0;
        int texGen = 0;
        int dimension = 0;
        bool identityMatrix = true;
        bool projected = false;
    };
    bool lighting = false;
    bool separateSpecular = false;
    int colorMaterial = 0;
    int lightCount = 0;
    int lightTypes[8] = {};
    int unitCount = 0;
    Unit units[8];
    int fogMode = 0;
    int alphaTest = 0;
    bool vertexColors = true;
    bool normals = false;
};

// One member of a generated program's constant struct.
struct UniformRow
{
    const char* type;
    const char* member;
    int size;
    int builtin; // built-in matrix index (per draw) for float4x4 rows, built-in vector index otherwise
};
// The 53 rows of "ffpMtlVProgUniform" (1424 bytes) and the 9 of "ffpMtlFShaderUniform" (144 bytes).
const UniformRow* VertexUniformRows(int& count);
const UniformRow* FragmentUniformRows(int& count);
constexpr int kVertexUniformBytes = 1424;
constexpr int kFragmentUniformBytes = 144;

FixedFunctionKey BuildKey(const State& state);
// The key of the device's fixed-function state for a draw of these channel assignments.
FixedFunctionKey BuildFixedFunctionKeyMetal(const GfxDeviceMetal& device, const VertexChannelMap& channels);
// The program caches' orders: the vertex program's fields (all but the alpha test) and the fragment program's
// (no lighting, no texture matrices).
using VertexKeyLess = FixedFunctionProgramKeyLess;
using FragmentKeyLess = FixedFunctionStageKeyLess;
bool UnitSamplesTexture(const FixedFunctionKey& key, int unit);

// The texture-coordinate member of a unit, alike in the vertex output and the fragment input.
void EmitTexCoordDeclaration(std::ostream& out, const FixedFunctionKey& key, int unit);
void EmitFixedFunctionVertexProgram(std::ostream& out, const FixedFunctionKey& key);
void EmitFixedFunctionFragmentProgram(std::ostream& out, const FixedFunctionKey& key);
// target 0 all four channels, 1 rgb, 2 alpha.
void EmitCombinerStatement(std::ostream& out, int unit, uint32_t combiner, int target);
void EmitCombinerArgument(std::ostream& out, int unit, int target, int modifier, int source);

std::string GenerateFixedFunctionSourceMetal(const FixedFunctionKey& key);
std::string GenerateFixedFunctionVertexSourceMetal(const FixedFunctionKey& key);
std::string GenerateFixedFunctionFragmentSourceMetal(const FixedFunctionKey& key);

void InitFixedFunctionUniformsMetal(GpuProgramUniforms& vertex, GpuProgramUniforms& fragment);
// The descriptions every generated program of the stage (1 vertex, 2 fragment) uses, made on first use.
GpuProgramUniforms& GetFixedFunctionUniformsMetal(int stage);

// The generated pair of a key from the process's two program caches; what is missing is generated and compiled
// (both from one library when both are), and a program that fails stays null for its key.
struct Programs
{
    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
};
Programs FindFixedFunctionProgramsMetal(const FixedFunctionKey& key);
// Makes the generated pair of the device's state the programs of the next draw, with the shared descriptions;
// false when a program of the pair could not be made (the draw is then left out).
bool GetFixedFunctionProgramsMetal(GfxDeviceMetal& device, const VertexChannelMap& channels);
} // namespace FixedFunctionMetal
