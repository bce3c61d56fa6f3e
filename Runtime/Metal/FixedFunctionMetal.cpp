/*
 * Packs fixed-function render state into a key, writes Metal shader source from that key and
 * describes the constant buffers the source reads. BuildKey comes first; the Generate functions
 * then depend on the key alone, so equal keys give equal text. The fragment program is a chain of
 * texture units, each turning two combiner words into statements that update a running colour. Fog
 * and the alpha test follow the chain. InitFixedFunctionUniformsMetal needs no key, because the
 * constant structs have the same layout for every program.
 */
#include "Runtime/Metal/FixedFunctionMetal.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/TriangleStripifier.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// The key of a fixed-function draw, the fragment program of a key, and the constant structs both programs
// share. The struct text and the uniform descriptions come from the same rows, so they cannot disagree.

namespace
{
using FixedFunctionMetal::UniformRow;

// Expands to eight rows, light0 to light7, by joining adjacent string literals: kind "Diffuse"
// gives "light0Diffuse". The builtin identifiers of one kind must be consecutive, since each row
// adds its light number to the first.
#define FIXED_FUNCTION_METAL_LIGHT_ROWS(kind, builtin)                                                               \
    {"float4", "light0" kind, 16, builtin + 0}, {"float4", "light1" kind, 16, builtin + 1},                          \
        {"float4", "light2" kind, 16, builtin + 2}, {"float4", "light3" kind, 16, builtin + 3},                      \
        {"float4", "light4" kind, 16, builtin + 4}, {"float4", "light5" kind, 16, builtin + 5},                      \
        {"float4", "light6" kind, 16, builtin + 6}, {"float4", "light7" kind, 16, builtin + 7}

// The matrices come first, then the vectors: InitFixedFunctionUniformsMetal relies on that order.
constexpr UniformRow kFixedFunctionMetalVertexRows[] = {
    {"float4x4", "mvp", 64, kShaderInstanceMatGLStateMatrixMvp},
    {"float4x4", "mv", 64, kShaderInstanceMatGLStateMatrixModelview0},
    {"float4x4", "mv_invt", 64, kShaderInstanceMatGLStateMatrixInvtransModelview0},
    {"float4x4", "normalMatrix", 64, kShaderInstanceMatGlesNormalMatrix},
    {"float4x4", "matrix_texture0", 64, kShaderInstanceMatGLStateMatrixTexture0},
    {"float4x4", "matrix_texture1", 64, kShaderInstanceMatGLStateMatrixTexture1},
    {"float4x4", "matrix_texture2", 64, kShaderInstanceMatGLStateMatrixTexture2},
    {"float4x4", "matrix_texture3", 64, kShaderInstanceMatGLStateMatrixTexture3},
    {"float4x4", "matrix_texture4", 64, kShaderInstanceMatGLStateMatrixTexture4},
    {"float4x4", "matrix_texture5", 64, kShaderInstanceMatGLStateMatrixTexture5},
    {"float4x4", "matrix_texture6", 64, kShaderInstanceMatGLStateMatrixTexture6},
    {"float4x4", "matrix_texture7", 64, kShaderInstanceMatGLStateMatrixTexture7},
    {"float4", "fogColor", 16, kShaderVecGlesFogColor},
    {"float4", "fogParams", 16, kShaderVecGlesFogParams},
    {"float4", "lightmodel_ambient", 16, kShaderVecGLStateLightmodelAmbient},
    {"float4", "ff_color", 16, kShaderVecGlesFFColor},
    {"float4", "mat_ambient", 16, kShaderVecGlesFrontMaterialAmbient},
    {"float4", "mat_diffuse", 16, kShaderVecGlesFrontMaterialDiffuse},
    {"float4", "mat_specular", 16, kShaderVecGlesFrontMaterialSpecular},
    {"float4", "mat_shininess", 16, kShaderVecGlesFrontMaterialShininess},
    {"float4", "mat_emission", 16, kShaderVecGlesFrontMaterialEmission},
    FIXED_FUNCTION_METAL_LIGHT_ROWS("Diffuse", kShaderVecOrrinLightColor0),
    FIXED_FUNCTION_METAL_LIGHT_ROWS("Position", kShaderVecOrrinLightPosition0),
    FIXED_FUNCTION_METAL_LIGHT_ROWS("SpotDirection", kShaderVecOrrinSpotDirection0),
    FIXED_FUNCTION_METAL_LIGHT_ROWS("Atten", kShaderVecOrrinLightAtten0),
};
// Four transforms and eight texture matrices. Rows below this index are registered as matrices and
// the rest as vectors, so it has to change whenever a matrix row is added or removed.
constexpr int kFixedFunctionMetalVertexMatrixRows = 12;

// All eight units' constant colours: a combiner of units 4 to 7 that reads its constant names them too.
constexpr UniformRow kFixedFunctionMetalFragmentRows[] = {
    {"float4", "textureEnvColor0", 16, kShaderVecGlesTextureEnvColor0},
    {"float4", "textureEnvColor1", 16, kShaderVecGlesTextureEnvColor1},
    {"float4", "textureEnvColor2", 16, kShaderVecGlesTextureEnvColor2},
    {"float4", "textureEnvColor3", 16, kShaderVecGlesTextureEnvColor3},
    {"float4", "textureEnvColor4", 16, kShaderVecGlesTextureEnvColor4},
    {"float4", "textureEnvColor5", 16, kShaderVecGlesTextureEnvColor5},
    {"float4", "textureEnvColor6", 16, kShaderVecGlesTextureEnvColor6},
    {"float4", "textureEnvColor7", 16, kShaderVecGlesTextureEnvColor7},
    {"float4", "alphaTestReference", 16, kShaderVecGlesAlphaTestReference},
};

// Evaluated at compile time, so a change to a table that no longer matches the declared buffer
// size stops the build.
constexpr int FixedFunctionMetalRowBytes(const UniformRow* rows, int count)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += rows[i].size;
    return total;
}
// 12 matrices, 9 single vectors and 4 groups of 8 light rows make 53. In bytes that is 12 * 64 +
// 41 * 16 = 1424 for the vertex struct and 9 * 16 = 144 for the fragment struct.
static_assert(std::size(kFixedFunctionMetalVertexRows) == 53);
static_assert(FixedFunctionMetalRowBytes(kFixedFunctionMetalVertexRows, 53) == FixedFunctionMetal::kVertexUniformBytes);
static_assert(FixedFunctionMetalRowBytes(kFixedFunctionMetalFragmentRows, 9) ==
              FixedFunctionMetal::kFragmentUniformBytes);

// The text the fragment program compares alpha with, by alpha-test function: the inverse of the test, since the
// program discards when it holds.
const char* const kFixedFunctionMetalAlphaDiscard[] = {nullptr, nullptr, " >= ", " != ", " > ",
                                                       " <= ", " == ", " < ", nullptr};

// The shared decoder names the two-bit field of an argument its modifier and the six-bit one its source; the
// generated text reads them the other way round (source 0-3, operand modifier), as the combiner words mean them.
struct FixedFunctionMetalCombiner
{
    int operation;
    // 0 is the previous result, 1 the texture sample, 2 the unit's constant colour and 3 the
    // vertex colour.
    int sources[3];
    // 0 takes the colour, 1 the alpha, 2 one minus the colour and 3 one minus the alpha.
    int modifiers[3];
    int scale;
};

FixedFunctionMetalCombiner DecodeFixedFunctionMetalCombiner(uint32_t word)
{
    const TextureCombinerDecoded d = DecodeTextureCombiner(word, true);
    FixedFunctionMetalCombiner c{d.operation, {}, {}, d.scale};
    for (int i = 0; i < 3; ++i)
    {
        c.sources[i] = d.modifiers[i];
        c.modifiers[i] = d.sources[i];
    }
    // Without this bit the word has no third argument. Zeroing it turns it into the plain previous
    // result, so leftover bits cannot make the unit look as if it read its texture.
    if (!(word & 0x8000))
        c.sources[2] = c.modifiers[2] = 0;
    return c;
}

// Operations from 10 up are written as a constant by EmitCombinerStatement and need no sample.
// Otherwise all three sources count, even those the operation does not print, so a sample may be
// emitted and left unused.
bool FixedFunctionMetalReadsTexture(uint32_t word)
{
    const FixedFunctionMetalCombiner c = DecodeFixedFunctionMetalCombiner(word);
    if (c.operation >= 10)
        return false;
    return c.sources[0] == 1 || c.sources[1] == 1 || c.sources[2] == 1;
}

// Each unit is written inside its own braces, so the names texture and prev can be repeated from
// unit to unit.
void EmitFixedFunctionMetalFragmentUnit(std::ostream& out, const FixedFunctionKey& key, int j)
{
    out << "    {\n        /* Combiner " << j << " */\n";
    // The same test decides whether the coordinate is declared in the input struct, so a unit does
    // not sample with a coordinate that was never requested.
    if (FixedFunctionMetal::UnitSamplesTexture(key, j))
    {
        const bool cube = key.IsCube(j);
        // Mode 2 on a texture that is not a cube divides by w in the fragment program; unit 1 then
        // samples at mtl_i.texcoord1.xy / mtl_i.texcoord1.w. Cube textures take the xyz direction
        // undivided.
        const bool projective = !cube && key.texGenModes[j] == 2;
        if (projective)
            out << "\tfloat2 texCoord" << j << " = mtl_i.texcoord" << j << ".xy / mtl_i.texcoord" << j << ".w;\n";
        out << "\t\tfloat4 texture = tex" << j << ".sample(smp" << j << ", "
            << (projective ? "texCoord" : "mtl_i.texcoord") << j << "." << (cube ? "xyz" : "xy") << ");\n";
    }
    // prev is a copy made before color is assigned, so when colour and alpha have separate
    // statements the second still sees the previous unit's result. The void cast avoids an
    // unused-variable warning when no argument reads it.
    out << "\t\tfloat4 prev = " << (j == 0 ? "mtl_i.v_color" : "color") << ";\n"
        << "\t\t(void)prev;\n";
    // Equal words need a single four-component statement; otherwise target 1 writes rgb and target
    // 2 writes alpha.
    if (key.colorCombiners[j] == key.alphaCombiners[j])
        FixedFunctionMetal::EmitCombinerStatement(out, j, key.colorCombiners[j], 0);
    else
    {
        FixedFunctionMetal::EmitCombinerStatement(out, j, key.colorCombiners[j], 1);
        FixedFunctionMetal::EmitCombinerStatement(out, j, key.alphaCombiners[j], 2);
    }
    out << "    }\n";
}

void EmitFixedFunctionMetalHeader(std::ostream& out)
{
    out << "#include <metal_stdlib>\n"
        << "using namespace metal;\n";
}
} // namespace

namespace FixedFunctionMetal
{
// The table is static, so the returned pointer stays valid; count is overwritten with the number
// of rows.
const UniformRow* VertexUniformRows(int& count)
{
    count = int(std::size(kFixedFunctionMetalVertexRows));
    return kFixedFunctionMetalVertexRows;
}

const UniformRow* FragmentUniformRows(int& count)
{
    count = int(std::size(kFixedFunctionMetalFragmentRows));
    return kFixedFunctionMetalFragmentRows;
}

// Reduces the state to what affects the generated programs. Settings that make no difference are
// folded together so that equivalent states share a key: light data is ignored while lighting is
// off, for instance.
FixedFunctionKey BuildKey(const State& state)
{
    FixedFunctionKey key{};
    if (state.lighting)
    {
        key.flags |= FixedFunctionKey::kLighting;
        // At most 8 lights, because their types are packed into 32 bits at 4 bits each. Types 1
        // and 2 for the first two lights give 0x21.
        const int lights = std::clamp(state.lightCount, 0, 8);
        key.lightCount = uint8_t(lights);
        // Stays true when there are no lights, so the directional flag is also set for lighting
        // with a count of 0.
        bool allDirectional = true;
        for (int i = 0; i < lights; ++i)
        {
            key.lightTypes |= uint32_t(state.lightTypes[i] & 15) << (4 * i);
            allDirectional = allDirectional && state.lightTypes[i] == 1;
        }
        if (allDirectional)
            key.flags |= FixedFunctionKey::kAllLightsDirectional;
        if (state.separateSpecular)
            key.flags |= FixedFunctionKey::kSeparateSpecular;
        // Mode 1 takes emission from the vertex colour, mode 2 ambient and diffuse, and 0 neither.
        // Any other value is reported and sets no flag.
        if (state.colorMaterial == 1)
            key.flags |= FixedFunctionKey::kEmissionFromColor;
        else if (state.colorMaterial == 2)
            key.flags |= FixedFunctionKey::kAmbientDiffuseFromColor;
        else if (state.colorMaterial != 0)
            ErrorString("Unsupported color material mode");
    }
    // Clamped before the loop, since the per-unit arrays of the key are indexed up to this count.
    key.stageCount = uint8_t(std::clamp(state.unitCount, 0, int(FixedFunctionKey::kMaxStages)));
    for (int i = 0; i < key.stageCount; ++i)
    {
        const State::Unit& unit = state.units[i];
        if (unit.dimension == 4)
            key.cubeStages |= uint8_t(1u << i);
        key.colorCombiners[i] = unit.colorCombiner;
        key.alphaCombiners[i] = unit.alphaCombiner;
        key.texGenModes[i] = unit.texGen;
        // Two bits per unit: the low one for a matrix that has to be applied, which generated
        // coordinates also request, and the high one for projection. Unit 1 with both set
        // contributes 4 + 8 = 12.
        if (!unit.identityMatrix || unit.texGen != 0)
            key.textureMatrixModes |= 1u << (2 * i);
        if (unit.projected)
            key.textureMatrixModes |= 1u << (2 * i + 1);
    }
    // -1 and 0 both mean no fog here and must produce the same key.
    key.fogMode = int8_t(state.fogMode == -1 ? 0 : state.fogMode);
    // -1 and 8 become 0 because none of them emits a test.
    key.alphaTest = int8_t(state.alphaTest == -1 || state.alphaTest == 8 ? 0 : state.alphaTest);
    // This flag is inverted: it records that vertex colours are absent.
    if (!state.vertexColors)
        key.flags |= FixedFunctionKey::kNoVertexColor;
    if (state.normals)
        key.flags |= FixedFunctionKey::kHasNormals;
    return key;
}

bool UnitSamplesTexture(const FixedFunctionKey& key, int unit)
{
    // The range check comes first so that the combiner arrays are not read for units beyond the
    // stage count. Either word reading the texture is enough.
    return unit < key.stageCount && (FixedFunctionMetalReadsTexture(key.colorCombiners[unit]) ||
                                     FixedFunctionMetalReadsTexture(key.alphaCombiners[unit]));
}

// Writes one bracketed operand with its swizzle. target selects the width: 0 for all four
// channels, 1 for rgb, 2 for alpha. Source 1 with modifier 3 and target 1 gives "(float4(1.0) -
// texture).aaa".
void EmitCombinerArgument(std::ostream& out, int unit, int target, int modifier, int source)
{
    out << "(";
    if (modifier == 2 || modifier == 3)
        out << "float4(1.0) - ";
    switch (source)
    {
    case 0: out << "prev"; break;
    case 1: out << "texture"; break;
    case 2: out << "mtl_u.textureEnvColor" << unit; break;
    case 3: out << "mtl_i.v_color"; break;
    // An unknown source is logged and replaced by ones, so the expression remains complete.
    default:
        LogPrintf("Error: Unsupported combiner source %d\n", source);
        out << "float4(1.0)";
        break;
    }
    out << ")";
    if (modifier < 0 || modifier > 3)
        return;
    const bool alpha = modifier == 1 || modifier == 3;
    // Both tables end in ".a": for the alpha target, colour and alpha modifiers select the same
    // channel.
    static const char* const kColor[3] = {".rgba", ".rgb", ".a"};
    static const char* const kAlpha[3] = {".aaaa", ".aaa", ".a"};
    out << (alpha ? kAlpha[target] : kColor[target]);
}

// Writes one assignment to color or to part of it. Operation 1 on texture and prev with plain
// modifiers, scale 2 and target 1 gives "color.rgb = (texture).rgb * (prev).rgb * float(2.0);".
void EmitCombinerStatement(std::ostream& out, int unit, uint32_t combiner, int target)
{
    const FixedFunctionMetalCombiner c = DecodeFixedFunctionMetalCombiner(combiner);
    static const char* const kSuffix[3] = {"", ".rgb", ".a"};
    static const char* const kType[3] = {"float4", "float3", "float"};
    const char* type = kType[target];
    // Takes its own target because some operations need an operand of another width than the
    // result, such as the rgb inputs of a dot product.
    const auto arg = [&](int k, int argTarget) {
        EmitCombinerArgument(out, unit, argTarget, c.modifiers[k], c.sources[k]);
    };
    out << "        color" << kSuffix[target] << " = ";
    switch (c.operation)
    {
    case 0: arg(0, target); break;
    case 1: arg(0, target), out << " * ", arg(1, target); break;
    case 2: out << "(", arg(0, target), out << " + ", arg(1, target), out << ")"; break;
    case 3: out << "(", arg(0, target), out << " + ", arg(1, target), out << " - " << type << "(0.5))"; break;
    case 4: out << "(", arg(0, target), out << " - ", arg(1, target), out << ")"; break;
    // The third argument's alpha is the weight: 1 gives the first argument and 0 the second, hence
    // their swapped order inside mix.
    case 5: out << "mix(", arg(1, target), out << ", ", arg(0, target), out << ", ", arg(2, 2), out << ")"; break;
    // Subtracting 0.5 from both inputs and multiplying by 4 equals the dot product of 2a - 1 and
    // 2b - 1, which maps colours from 0..1 to -1..1. In the four-channel form alpha comes from the
    // first argument, whereas operation 7 puts the dot product in every channel.
    case 6:
        if (target == 0)
        {
            out << "float4(float3(4.0 * dot(", arg(0, 1), out << " - float3(0.5), ", arg(1, 1);
            out << " - float3(0.5))), ", arg(0, 2), out << ")";
        }
        else
            out << type << "(4.0* dot(", arg(0, 1), out << " - float3(0.5), ", arg(1, 1), out << " - float3(0.5)))";
        break;
    case 7: out << type << "(4.0 * dot(", arg(0, 1), out << " - float3(0.5), ", arg(1, 1), out << " - float3(0.5)))"; break;
    // The third argument is the multiplier and the second is the one added, or subtracted in
    // operation 9.
    case 8: out << "(", arg(0, target), out << " * ", arg(2, target), out << " + ", arg(1, target), out << ")"; break;
    case 9: out << "(", arg(0, target), out << " * ", arg(2, target), out << " - ", arg(1, target), out << ")"; break;
    default:
        ErrorString(FormatToString("Error: Unknown combiner operation %d\n", c.operation));
        out << type << "(1.0)";
        break;
    }
    // Applies to the whole result, which is why the sums and differences above are written in
    // brackets.
    if (c.scale != 1)
        out << " * float(" << c.scale << ".0)";
    out << ";\n";
}

// Writes the structs first, then the signature, then the body, in the order the Metal source needs
// its declarations. The input struct and the body must test the same key fields, or the body would
// name members that do not exist.
void EmitFixedFunctionFragmentProgram(std::ostream& out, const FixedFunctionKey& key)
{
    out << "struct ffpMtlFShaderInput\n"
        << "{\n"
        << "\tfloat4 v_color;\n";
    for (int j = 0; j < key.stageCount; ++j)
        if (UnitSamplesTexture(key, j))
            EmitTexCoordDeclaration(out, key, j);
    if (key.fogMode >= 1)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out << "};\n"
        << "struct ffpMtlFShaderOutput\n"
        << "{\n"
        << "\tfloat4 fragData0 [[color(0)]];\n"
        << "};\n"
        << "struct ffpMtlFShaderUniform\n"
        << "{\n";
    // Member order is the table's order, which is also the order in which
    // InitFixedFunctionUniformsMetal adds up its offsets.
    for (const UniformRow& row : kFixedFunctionMetalFragmentRows)
        out << "\t" << row.type << "\t" << row.member << ";\n";
    out << "};\n"
        << "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n"
        << "\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Every stage gets a texture and sampler argument, sampled or not, so slot numbers always
    // equal unit numbers.
    for (int j = 0; j < key.stageCount; ++j)
        out << "\t" << (key.IsCube(j) ? "texturecube<float>" : "texture2d<float>") << " tex" << j << " [[texture(" << j
            << ")]], sampler smp" << j << " [[sampler(" << j << ")]],\n";
    // The constant buffer comes last, so each texture line above can end in a comma whatever the
    // stage count.
    out << "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n"
        << ")\n"
        << "{\n"
        << "\tffpMtlFShaderOutput mtl_o;\n"
        << "    float4 color = mtl_i.v_color;\n";
    // Units must be emitted in ascending order, as each reads the colour left by the one before.
    for (int j = 0; j < key.stageCount; ++j)
        EmitFixedFunctionMetalFragmentUnit(out, key, j);
    // Fog is applied before the alpha test, so the test compares the alpha after fog.
    if (key.fogMode >= 1)
        out << "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // Only functions 2 to 7 have text in the discard table. Function 2 passes smaller alphas, so
    // it discards on " >= "; function 1 discards every fragment, and 0 emits nothing.
    if (key.alphaTest >= 2 && key.alphaTest <= 7)
        out << "    if(color.a" << kFixedFunctionMetalAlphaDiscard[key.alphaTest] << "mtl_u.alphaTestReference.a)\n"
            << "        discard_fragment();\n";
    else if (key.alphaTest == 1)
        out << "        discard_fragment();\n";
    out << "\tmtl_o.fragData0 = color;\n"
        << "\treturn mtl_o;\n"
        << "};\n";
}

// Both programs in one text with a single shared header; the two functions below each give one
// program with its own header.
std::string GenerateFixedFunctionSourceMetal(const FixedFunctionKey& key)
{
    std::ostringstream out;
    EmitFixedFunctionMetalHeader(out);
    out << "\n\n/* Vertex Program */\n\n";
    EmitFixedFunctionVertexProgram(out, key);
    out << "\n\n/* Fragment Shader */\n\n";
    EmitFixedFunctionFragmentProgram(out, key);
    return out.str();
}

std::string GenerateFixedFunctionVertexSourceMetal(const FixedFunctionKey& key)
{
    std::ostringstream out;
    EmitFixedFunctionMetalHeader(out);
    EmitFixedFunctionVertexProgram(out, key);
    return out.str();
}

std::string GenerateFixedFunctionFragmentSourceMetal(const FixedFunctionKey& key)
{
    std::ostringstream out;
    EmitFixedFunctionMetalHeader(out);
    EmitFixedFunctionFragmentProgram(out, key);
    return out.str();
}

// Replaces whatever both outputs held. Each parameter's offset is the sum of the row sizes before
// it, which matches the struct because float4x4 and float4 members follow one another without
// padding.
void InitFixedFunctionUniformsMetal(GpuProgramUniforms& vertex, GpuProgramUniforms& fragment)
{
    vertex = GpuProgramUniforms();
    const int vertexBuffer =
        vertex.AddConstantBuffer(FastPropertyName("ffpMtlVProgUniform").index, kVertexUniformBytes, 0);
    int offset = 0;
    for (int i = 0; i < int(std::size(kFixedFunctionMetalVertexRows)); ++i)
    {
        const UniformRow& row = kFixedFunctionMetalVertexRows[i];
        // The first vector, fogColor, is row 12 and so lands at 12 * 64 = 768, with fogParams at
        // 784.
        if (i < kFixedFunctionMetalVertexMatrixRows)
            vertex.AddMatrixParam(offset, 0, GetBuiltinInstanceMatrixName(row.builtin), 4, 4, vertexBuffer, nullptr);
        else
            vertex.AddVectorParam(offset, 0, 4, GetShaderBuiltinName(row.builtin), vertexBuffer, nullptr);
        offset += row.size;
    }
    vertex.MakeReady();

    fragment = GpuProgramUniforms();
    const int fragmentBuffer =
        fragment.AddConstantBuffer(FastPropertyName("ffpMtlFShaderUniform").index, kFragmentUniformBytes, 0);
    // The fragment constants live in a buffer of their own, so offsets start again at 0;
    // alphaTestReference, the last row, lands at 8 * 16 = 128.
    offset = 0;
    for (const UniformRow& row : kFixedFunctionMetalFragmentRows)
    {
        fragment.AddVectorParam(offset, 0, 4, GetShaderBuiltinName(row.builtin), fragmentBuffer, nullptr);
        offset += row.size;
    }
    fragment.MakeReady();
}
} // namespace FixedFunctionMetal
