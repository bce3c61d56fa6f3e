#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Tintora/ParserProperty.h"
#include "Runtime/Tintora/ShaderErrors.h"

// The parse tree of one shader source: plain records that own everything below them. The grammar fills it,
// the runtime shader builder reads it, and it is destroyed when the build is over.
namespace Tintora
{
// A render-state setting: the literal value, or, when property is not -1, the material property to read it
// from each time the state is resolved. Keyword settings hold their codes, switches 1 and 0. Plain data (the
// parser's value stack holds it), so it has no default values of its own.
struct ParserValue
{
    float value;
    int property;
};

constexpr ParserValue LiteralValue(float value)
{
    return {value, -1};
}

// A colour whose components may each name a property, or whose property names the whole colour.
struct ParserColor
{
    ParserValue components[4];
    int property;
};

constexpr ParserColor LiteralColor(float r, float g, float b, float a)
{
    return {{LiteralValue(r), LiteralValue(g), LiteralValue(b), LiteralValue(a)}, -1};
}

// Tag-name id to tag-value id (GetShaderTagID).
using ParserTagMap = std::map<int, int>;

// Inserts only the keys the target does not hold yet.
void MergeTags(ParserTagMap& into, const ParserTagMap& from);

// Shader input targets 0-28 of the source's channel words: 1 vertex, 2 color, 3 normal, 4 texcoord, 5-12
// texcoord0-7, 13-28 attr0-15. Sources are ShaderChannelFromName codes 0-5, -1 for an unknown name.
constexpr int kShaderChannelTargetCount = 29;

struct ParserChannels
{
    // Reset: every source -1, both masks 0.
    ParserChannels();

    int sources[kShaderChannelTargetCount];
    // Bit t: target t is bound. Bit s: source s is used.
    uint32_t targetMask;
    uint32_t sourceMask;
};

void ResetChannelBindings(ParserChannels& channels);

// "VERTEX" 0, "NORMAL" 1, "COLOR" 2, "TEXCOORD" 3, "TEXCOORD1" 4, "TANGENT" 5 in any letter case, else -1.
int ShaderChannelFromName(const std::string& name);
// False, with "Invalid channel binding (%d to %d)" at line 0, for a pair the fixed-function inputs cannot take.
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors);
void BindChannel(ParserChannels& channels, int source, int target, bool validate, ShaderErrors* errors);
// Adds the bindings of from, which override those of into for the targets from binds.
void MergeChannelBindings(ParserChannels& into, const ParserChannels& from);

// Combiner word: bits 24-31 scale (1, 2, 4), 16-23 source A, 8-15 operation, 0-7 source B. Sources: previous
// 0, texture 1, constant 2, primary 3; +4 the source's alpha, +8 one minus the source.
struct ParserTextureStage
{
    int texture = -1;
    int matrix = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    ParserColor constantColor = LiteralColor(0, 0, 0, 0);
    bool hasConstantColor = false;
};

// The stencil fields of one face set.
struct ParserStencilOps
{
    ParserValue pass = LiteralValue(0);
    ParserValue fail = LiteralValue(0);
    ParserValue zFail = LiteralValue(0);
    ParserValue comp = LiteralValue(8);
};

enum StencilFaceSet
{
    kStencilGeneral = 0,
    kStencilFront = 1,
    kStencilBack = 2,
};

// The render state of a block. Nested blocks start from a copy of the enclosing one; a parse starts from these
// defaults with the fog values bound to the device's built-in fog parameters.
struct ParserShaderState
{
    std::string name;
    ParserValue zTest = LiteralValue(4);
    ParserValue zWrite = LiteralValue(1);
    ParserValue alphaTestFunc = LiteralValue(0);
    ParserValue alphaTestRef = LiteralValue(0);
    ParserValue shininess = LiteralValue(0);
    ParserValue cull = LiteralValue(2);
    ParserValue offsetFactor = LiteralValue(0);
    ParserValue offsetUnits = LiteralValue(0);
    bool lighting = false;
    ParserValue alphaToMask = LiteralValue(0);
    ParserValue srcBlend = LiteralValue(1);
    ParserValue dstBlend = LiteralValue(0);
    ParserValue srcBlendAlpha = LiteralValue(1);
    ParserValue dstBlendAlpha = LiteralValue(0);
    ParserValue blendOp = LiteralValue(0);
    ParserValue blendOpAlpha = LiteralValue(0);
    ParserValue colorMask = LiteralValue(15);
    ParserColor color = LiteralColor(0, 0, 0, 1);
    ParserColor diffuse = LiteralColor(0, 0, 0, 1);
    ParserColor ambient = LiteralColor(0, 0, 0, 1);
    ParserColor specular = LiteralColor(0, 0, 0, 1);
    ParserColor emission = LiteralColor(0, 0, 0, 1);
    bool separateSpecular = false;
    ParserStencilOps stencil[3];
    ParserValue stencilReadMask = LiteralValue(255);
    ParserValue stencilWriteMask = LiteralValue(255);
    ParserValue stencilRef = LiteralValue(0);
    ParserValue fogStart = LiteralValue(0);
    ParserValue fogEnd = LiteralValue(0);
    ParserValue fogDensity = LiteralValue(0);
    ParserColor fogColor = LiteralColor(0, 0, 0, 0);
    // -1 global, 0 off, 1 linear, 2 exp, 3 exp2.
    int fogMode = -1;
    int gpuProgramId = -1;
    // 0 none, 1 emission, 2 ambient and diffuse.
    int colorMaterial = 0;
    ParserChannels channels;
    ParserTagMap tags;
    int lod = 0;
};

struct ParserValueParam
{
    std::string name;
    // 0 float, 1 int, 2 bool, 3 half, 4 short.
    int type;
    int index;
    // Components of a value, rows of a matrix.
    int count;
};

struct ParserTextureParam
{
    std::string name;
    int unit;
    int sampler;
    int dimension;
};

struct ParserBufferParam
{
    std::string name;
    int index;
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserValueParam> matrixParams;
    std::vector<ParserValueParam> valueParams;
    int size;
};

// One variant of a GPU program: its text, channel bindings, keywords and uniforms.
struct ParserSubProgram
{
    ParserSubProgram();

    std::string text;
    ParserChannels channels;
    uint64_t keywordMask = 0;
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserValueParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferParam> bufferParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferParam> constantBufferBindings;
};

// Value and matrix parameters go into the last constant buffer when there is one.
void AddValueParam(ParserSubProgram& program, int type, int index, int dimension, const std::string& name);
void AddMatrixParam(ParserSubProgram& program, int type, int index, const std::string& name, int rows);
void AddTextureParam(ParserSubProgram& program, int unit, const std::string& name, int dimension, int sampler);
void AddBufferParam(ParserSubProgram& program, int index, const std::string& name);
void AddConstantBuffer(ParserSubProgram& program, const std::string& name, int size);
void AddConstantBufferBinding(ParserSubProgram& program, const std::string& name, int index);
// The mask becomes the bits of the names' keyword indices (registering new names); a name past the table's
// 64 entries sets nothing.
void SetKeywords(ParserSubProgram& program, const std::vector<std::string>& names);

// The variants of one program type, in source order.
struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

enum ParserPassKind
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

// Program slots of a pass: 1 vertex "vp", 2 fragment "fp", 3 geometry "gp", 4 hull "hp", 5 domain "dp";
// slot 0 is never filled.
constexpr int kParserProgramSlots = 6;

// The builder tells the kinds apart by kind.
struct ParserBasePass
{
    explicit ParserBasePass(int kind_) : kind(kind_) {}
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int kind;
};

struct ParserPass : ParserBasePass
{
    // Copies the state block current at the pass's closing brace.
    explicit ParserPass(const ParserShaderState& state_) : ParserBasePass(kParserPassNormal), state(state_) {}

    ParserShaderState state;
    std::vector<ParserTextureStage> textureStages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlots];
};

struct ParserUsePass : ParserBasePass
{
    explicit ParserUsePass(const std::string& name_) : ParserBasePass(kParserPassUse), name(name_) {}

    // "shader/pass" as written; split by the builder.
    std::string name;
};

struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string name;
    // Empty: the default grab texture.
    std::string textureName;
    ParserTagMap tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParserTagMap tags;
    int lod = 0;
};

struct ParserShader
{
    ParserPropertyList properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    // (dependency name, shader name) in source order.
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};
} // namespace Tintora
