/*
 * Turns fixed-function render state into GLSL ES shader text. BuildFixedFunctionKey packs the
 * state that shapes the text into a key, and two generators write the vertex and the fragment
 * shader from that key and a language version. Lighting, texture coordinates and the fog factor
 * are worked out per vertex; texture combiners, fog blending and the alpha test run per fragment.
 * Both shaders of a pair must come from the same key and version, since each declares the varyings
 * by itself and they have to agree in name and type.
 */
#include "Runtime/GLES/FixedFunctionGLSL.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <tuple>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr const char* kMVP = "glstate_matrix_mvp";
constexpr const char* kMV = "glstate_matrix_modelview0";
constexpr const char* kIT = "glstate_matrix_invtrans_modelview0";

std::string TextureMatrix(int stage)
{
    return "glstate_matrix_texture" + std::to_string(stage);
}

// Sphere mapping, mode 1, is what uses this matrix, in EmitGLSLVertexTexCoords; declaration and
// use must go by the same mode.
bool NeedsInverseTranspose(const FixedFunctionKey& key)
{
    for (int i = 0; i < key.stageCount; ++i)
        if (key.texGenModes[i] == 1)
            return true;
    return false;
}

// Every stage whose coordinates the text transforms by its texture matrix, cube stages included: the matrix is
// declared for exactly these.
bool UsesTextureMatrix(const FixedFunctionKey& key, int stage)
{
    const int mode = key.texGenModes[stage];
    return key.Transforms(stage) || key.IsCube(stage) || mode == 1 || mode == 2;
}

// Writes one operand. Channel 0 is all four components, 1 the colour and 2 the alpha; modifier 1
// replicates alpha, 2 subtracts the value from one and 3 does both. Channel 1 with modifier 3 and
// source 1 gives "(vec4(1.0) - texture).aaa". The brackets make the suffix apply to the whole
// difference.
void EmitCombinerOperand(std::ostream& out, int stage, int channel, int modifier, int source)
{
    out << "(";
    if (modifier == 2 || modifier == 3)
        out << "vec4(1.0) - ";
    switch (source)
    {
    case 0: out << "prev"; break;
    case 1: out << "texture"; break;
    case 2: out << "_glesTextureEnvColor" << stage; break;
    case 3: out << "v_color"; break;
    default:
        LogPrintf("Error: Unsupported combiner source %d\n", source);
        out << "vec4(1.0)";
        break;
    }
    out << ")";
    static const char* const kColor[3] = {".rgba", ".rgb", ".a"};
    static const char* const kAlpha[3] = {".aaaa", ".aaa", ".a"};
    if (modifier == 0 || modifier == 2)
        out << kColor[channel];
    else if (modifier == 1 || modifier == 3)
        out << kAlpha[channel];
}
} // namespace

void BuildFixedFunctionKey(const FixedFunctionState& state, FixedFunctionKey& key)
{
    // A fixed byte pattern comes first, so the fields of unused stages and lights are equal in
    // keys of equal state. Fields filled bit by bit with OR are then zeroed, as they must start
    // empty.
    std::memset(&key, 0xFF, sizeof key);
    std::memset(key.texGenModes, 0, sizeof key.texGenModes);
    key.cubeStages = 0;
    key.textureMatrixModes = 0;

    key.flags = state.lighting ? FixedFunctionKey::kLighting : 0;
    if (state.lighting)
    {
        const int lights = std::clamp(state.lightCount, 0, 8);
        key.lightCount = uint8_t(lights);
        bool allDirectional = true;
        for (int i = 0; i < lights; ++i)
        {
            // Each light has four bits, so eight fit in 32: for light 2 of type 1, bits 8 to 11
            // are cleared and then hold 1. Unused lights keep 15.
            key.lightTypes = (key.lightTypes & ~(15u << (4 * i))) | (uint32_t(state.lightTypes[i] & 15) << (4 * i));
            allDirectional = allDirectional && state.lightTypes[i] == 1;
        }
        if (allDirectional)
            key.flags |= FixedFunctionKey::kAllLightsDirectional;
        if (state.separateSpecular)
            key.flags |= FixedFunctionKey::kSeparateSpecular;
        if (state.colorMaterial == 1)
            key.flags |= FixedFunctionKey::kEmissionFromColor;
        else if (state.colorMaterial == 2)
            key.flags |= FixedFunctionKey::kAmbientDiffuseFromColor;
        else if (state.colorMaterial != 0)
            ErrorString("Unsupported color material mode");
    }
    else
        key.lightCount = 0;
    if (!state.vertexHasColor)
        key.flags |= FixedFunctionKey::kNoVertexColor;

    key.stageCount = uint8_t(std::clamp(state.stageCount, 0, int(FixedFunctionKey::kMaxStages)));
    for (int i = 0; i < key.stageCount; ++i)
    {
        const FixedFunctionState::Unit& unit = state.units[i];
        if (unit.dimension == 4)
            key.cubeStages |= uint8_t(1u << i);
        key.colorCombiners[i] = unit.colorCombiner;
        key.alphaCombiners[i] = unit.alphaCombiner;
        key.texGenModes[i] = unit.texGen;
        // Two bits a stage: the low one for a transform, the high one for a projection. Stage 1
        // with a projected matrix that is not identity sets bits 2 and 3. Generated coordinates
        // set the low bit even with an identity matrix.
        if (!unit.identityMatrix || unit.texGen > 0)
            key.textureMatrixModes |= 1u << (2 * i);
        if (unit.projectedMatrix)
            key.textureMatrixModes |= 1u << (2 * i + 1);
    }
    key.fogMode = int8_t(state.fogMode == -1 ? 0 : state.fogMode);
    const int8_t alpha = int8_t(state.alphaTestFunc);
    // Zero means the shader makes no test: the driver makes it, or the function is -1, 0 or 8, for
    // which no discard is written. Such states share one key value.
    key.alphaTest = (state.alphaTestInDriver || alpha == -1 || alpha == 0 || alpha == 8) ? 0 : alpha;
    if (state.primitive == 5)
        key.flags |= FixedFunctionKey::kPoints;
}

const FastPropertyName& FixedFunctionTransformBlockName()
{
    static const FastPropertyName s_Name("_ffTransform");
    return s_Name;
}

const FastPropertyName& FixedFunctionUVTransformBlockName()
{
    static const FastPropertyName s_Name("_ffUVTransform");
    return s_Name;
}

namespace
{
// The vertex stage's uniforms, attributes and varyings; "in" and "out" from GLSL ES 3.00 on.
void EmitGLSLVertexDeclarations(std::ostream& out, const FixedFunctionKey& key, int version)
{
    const bool modern = version >= 300;
    const char* A = modern ? "in " : "attribute ";
    const char* V = modern ? "out " : "varying ";
    // With uniform buffers the matrices live in two blocks, so a draw updates them with one buffer write each.
    const bool blocks = GetGraphicsCaps().hasUniformBuffers;
    const char* U = blocks ? " " : "uniform ";
    // The version directive has to be the first thing in the shader, ahead of the declarations.
    if (modern)
        out << "#version " << version << " es\n";
    if (blocks)
        out << "uniform " << FixedFunctionTransformBlockName().GetName() << " {\n";
    out << "    " << U << "highp mat4 " << kMVP << ";\n";
    if (key.NeedsEyePosition())
        out << "    " << U << "highp mat4 " << kMV << ";\n";
    if (NeedsInverseTranspose(key))
        out << "    " << U << "highp mat4 " << kIT << ";\n";
    if (blocks)
        out << "};\n";
    out << A << "highp vec4 _glesVertex;\n" << A << "mediump vec3 _glesNormal;\n";
    // Without a colour in the vertices one uniform colour stands in for the attribute; main makes
    // vertexColor from either.
    if (key.flags & FixedFunctionKey::kNoVertexColor)
        out << "uniform lowp vec4 _glesFFColor;\n";
    else
        out << A << "lowp vec4 _glesColor;\n";
    out << V << "lowp vec4 v_color;\n";
    if (key.fogMode > 0)
        out << "uniform highp vec4 _glesFogParams;\n"
            << "uniform lowp vec4 _glesFogColor;\n"
            << V << "lowp vec4 _glesFogColorPreMul;\n"
            << V << "lowp vec4 _glesFogVar;\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        out << A << (key.Transforms(i) ? "highp" : "mediump") << " vec4 _glesMultiTexCoord" << i << ";\n";
        // The type follows the stage: a direction for cubes, four components for object
        // coordinates because the fragment shader divides them by w, two otherwise. The fragment
        // shader repeats these tests and must be changed with them.
        if (key.IsCube(i))
            out << V << "highp vec3 v_texCoord" << i << ";\n";
        else if (key.texGenModes[i] == 2)
            out << V << "highp vec4 v_texGenObjCoord" << i << ";\n";
        else
            out << V << "mediump vec2 v_texCoord" << i << ";\n";
    }
    bool anyTextureMatrix = false;
    for (int i = 0; i < key.stageCount; ++i)
        anyTextureMatrix = anyTextureMatrix || UsesTextureMatrix(key, i);
    // Returning here avoids a uniform block without members, which GLSL does not allow.
    if (!anyTextureMatrix)
        return;
    if (blocks)
        out << "uniform " << FixedFunctionUVTransformBlockName().GetName() << " {\n";
    for (int i = 0; i < key.stageCount; ++i)
        if (UsesTextureMatrix(key, i))
            out << U << "highp mat4 " << TextureMatrix(i) << ";\n";
    if (blocks)
        out << "};\n";
}

// Where the material's diffuse colour comes from: the vertex colour, or the material.
const char* GLSLVertexDiffuse(const FixedFunctionKey& key)
{
    return (key.flags & FixedFunctionKey::kAmbientDiffuseFromColor) ? "vertexColor" : "_glesFrontMaterial.diffuse";
}

// The light's uniforms and one function per kind of light, before main.
void EmitGLSLLightFunctions(std::ostream& out, const FixedFunctionKey& key)
{
    out << "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n    vec3 spotDirection;\n"
        << "    vec4 atten;\n};\n";
    out << "uniform vec4 glstate_lightmodel_ambient;\n";
    // Four lights are declared whatever the count; EmitGLSLVertexLighting stops at four to match.
    for (int light = 0; light < 4; ++light)
        out << "uniform vec4 orrin_LightColor" << light << ";\n"
            << "uniform vec4 orrin_LightPosition" << light << ";\n"
            << "uniform vec4 orrin_SpotDirection" << light << ";\n"
            << "uniform vec4 orrin_LightAtten" << light << ";\n";
    out << "uniform mat3 _glesNormalMatrix;\n";
    // Handles both kinds of position: with from.w at 1, a target with w of 1 gives the difference
    // of the points and one with w of 0 gives its xyz as a direction.
    out << "\nvec3 direction(vec4 from, vec4 to)\n{\n    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
    out << "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
           "vertexColor)\n{\n"
        << "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
        << "    vec3 color = NdotL * " << GLSLVertexDiffuse(key) << ".rgb * light.diffuse.rgb;\n";
    // The half vector takes a fixed view direction along z, so the highlight needs no eye
    // position. It is skipped for surfaces turned away from the light.
    if (key.flags & FixedFunctionKey::kSeparateSpecular)
        out << "    if (NdotL > 0.0)\n    {\n"
            << "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
            << "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
            << "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb "
               "* light.diffuse.rgb;\n"
            << "    }\n";
    out << "    return color;\n}\n";
    // The position is used as the direction without normalizing, so its length scales the
    // brightness.
    out << "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n{\n"
        << "    vec3 dirToLight = light.position.xyz;\n"
        << "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
    // Shared by point and spot lights. With atten.z at 0.25 and a squared distance of 4 the factor
    // is 1 / (1 + 1) = 0.5.
    const char* attenuation = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                              "    float distSqr = dot(dirToLight, dirToLight);\n"
                              "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                              "    dirToLight *= inversesqrt(distSqr);\n";
    out << "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
           "vertexColor)\n{\n"
        << attenuation
        << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
    // atten.x is the cosine where the cone ends and atten.y the slope up from it: with 0.5 and 4,
    // a rho of 0.625 gives 0.5, and 0.75 or more gives 1. spotDirection has to point towards the
    // light, as dirToLight does.
    out << "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
           "vertexColor)\n{\n"
        << attenuation << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
        << "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
        << "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
        << "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
           "1.0);\n}\n";
}

// The lighting model's and the material's uniforms, and the lights' functions when there are lights.
void EmitGLSLLightingDeclarations(std::ostream& out, const FixedFunctionKey& key)
{
    out << "struct LightModelParameters {\n    vec4 ambient;\n};\n"
        << "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n"
        << "    vec4 specular;\n    float shininess;\n};\n"
        << "uniform LightModelParameters _glesLightModel;\n"
        << "uniform MaterialParameters _glesFrontMaterial;\n";
    // The light functions read the material, so they follow its declaration.
    if (key.lightCount > 0)
        EmitGLSLLightFunctions(out, key);
}

// Each stage's coordinates in main: cube reflections, sphere maps, object-space coordinates, transformed
// (and projected) or passed through.
void EmitGLSLVertexTexCoords(std::ostream& out, const FixedFunctionKey& key)
{
    // Cube stages are tested first, so of the modes only 4 changes their text. Sphere mapping
    // turns the reflection into a position on the map: a reflection of (0, 0, 1) becomes (0, 0,
    // 2), m is 0.25 and the coordinate before the texture matrix is (0.5, 0.5), the middle.
    for (int i = 0; i < key.stageCount; ++i)
    {
        const std::string T = TextureMatrix(i);
        const int mode = key.texGenModes[i];
        if (key.IsCube(i))
        {
            out << "    v_texCoord" << i << " = vec3(" << T << " * _glesMultiTexCoord" << i << ");\n";
            // The transformed coordinate serves as the normal here. The braces keep n local, so
            // several stages can each declare it.
            if (mode == 4)
                out << "{\n    vec3 n = v_texCoord" << i << ".xyz;\n"
                    << "    v_texCoord" << i << " = reflect(eyePosition.xyz * eyePosition.w, n);\n}\n";
        }
        else if (mode == 1)
            out << "{\n    vec3 n = vec3(" << kIT << " * _glesMultiTexCoord" << i << ");\n"
                << "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n"
                << "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
                << "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n"
                << "    v_texCoord" << i << " = vec2(" << T << " * vec4(texCoord, 0,0));\n}\n";
        else if (mode == 2)
            out << "    v_texGenObjCoord" << i << " = (" << T << " * _glesMultiTexCoord" << i << ").xyzw;\n";
        else if (key.Transforms(i))
        {
            out << "    vec4 tmpTexCoord" << i << " = (" << T << " * _glesMultiTexCoord" << i << ").xyzw;\n";
            // This divides per vertex, unlike mode 2, whose w goes on to the fragment shader.
            if (key.Projects(i))
                out << "    v_texCoord" << i << " = tmpTexCoord" << i << ".xy / tmpTexCoord" << i << ".w;\n";
            else
                out << "    v_texCoord" << i << " = tmpTexCoord" << i << ".xy;\n";
        }
        else
            out << "    v_texCoord" << i << " = _glesMultiTexCoord" << i << ".xy;\n";
    }
}

// The fog factor of the vertex by mode (3 squared exponential, 2 exponential, 1 linear) and the fog colour
// premultiplied by it.
void EmitGLSLVertexFog(std::ostream& out, const FixedFunctionKey& key)
{
    // Alpha of the factor is forced to 1, which makes the premultiplied fog colour's alpha 0, so
    // the fragment keeps its own alpha when the two are combined.
    const char* f1 = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    const char* f2 = "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    // Distance is gl_Position.z, so main must have written gl_Position before. In linear mode, a z
    // of 5 with _glesFogParams.z at -0.1 and .w at 1 gives 0.5. Mode 0 writes nothing.
    if (key.fogMode == 3)
        out << "    float _patchFog = _glesFogParams.x * gl_Position.z;\n    _patchFog = _patchFog * _patchFog;\n"
            << f1 << f2;
    else if (key.fogMode == 2)
        out << "    float _patchFog = _glesFogParams.y * gl_Position.z;\n" << f1 << f2;
    else if (key.fogMode == 1)
        out << "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
               "_glesFogVar.a = 1.0;\n"
            << f2;
}

// The vertex colour in main: emission and ambient, then each of the first four lights by its kind.
void EmitGLSLVertexLighting(std::ostream& out, const FixedFunctionKey& key)
{
    out << "    vec3 color        = "
        << ((key.flags & FixedFunctionKey::kEmissionFromColor) ? "vertexColor" : "_glesFrontMaterial.emission")
        << ".rgb + "
        << ((key.flags & FixedFunctionKey::kAmbientDiffuseFromColor) ? "vertexColor" : "_glesFrontMaterial.ambient")
        << ".rgb * _glesLightModel.ambient.rgb;\n";
    if (key.lightCount > 0)
    {
        out << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
        // Lights past the fourth are in the key but add nothing, as no uniforms are declared for
        // them.
        for (int i = 0; i < std::min(int(key.lightCount), 4); ++i)
        {
            out << "    LightSourceParameters light" << i << ";\n"
                << "    light" << i << ".diffuse = orrin_LightColor" << i << ";\n"
                << "    light" << i << ".position = orrin_LightPosition" << i << ";\n"
                << "    light" << i << ".spotDirection = orrin_SpotDirection" << i << ".xyz;\n"
                << "    light" << i << ".atten = orrin_LightAtten" << i << ";\n";
            // Type 0 is a spot light and 1 a directional one; other values fall to a point light.
            const int type = key.LightType(i);
            if (type == 0)
                out << "    color += computeSpotLight(light" << i << ", eyePosition, eyeNormal, vertexColor);\n";
            else if (type == 1)
                out << "    color += computeDirLight(light" << i << ", eyeNormal, vertexColor);\n";
            else
                out << "    color += computePointLight(light" << i << ", eyePosition, eyeNormal, vertexColor);\n";
        }
    }
    // Lights do not touch alpha: it comes from the diffuse source alone.
    out << "    float alpha = " << GLSLVertexDiffuse(key) << ".a;\n    v_color = vec4(color, alpha);\n";
}
} // namespace

// Writes the declarations and then main. Order in main matters: fog reads gl_Position, and the
// coordinates and lighting read eyePosition and vertexColor, so these come first. NeedsEyePosition
// guards both the matrix's declaration and its use.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionKey& key, int version)
{
    std::ostringstream out;
    const bool lighting = (key.flags & FixedFunctionKey::kLighting) != 0;
    EmitGLSLVertexDeclarations(out, key, version);
    if (lighting)
        EmitGLSLLightingDeclarations(out, key);

    out << "\nvoid main()\n{\n    gl_Position = " << kMVP << " * _glesVertex;\n";
    // When points are drawn, their size is undefined in GLSL ES unless the shader writes it.
    if (key.flags & FixedFunctionKey::kPoints)
        out << "    gl_PointSize = 1.0;\n";
    out << ((key.flags & FixedFunctionKey::kNoVertexColor) ? "    vec4 vertexColor = _glesFFColor;\n"
                                                           : "    vec4 vertexColor = _glesColor;\n");
    if (key.NeedsEyePosition())
        out << "    highp vec4 eyePosition  = " << kMV << " * _glesVertex;\n";
    EmitGLSLVertexTexCoords(out, key);
    EmitGLSLVertexFog(out, key);
    if (lighting)
        EmitGLSLVertexLighting(out, key);
    else
        out << "    v_color = vertexColor;\n";
    out << "}\n";
    return out.str();
}

// Decodes one packed combiner and writes its assignment. From the low end, eight bits each:
// operand B (two of source, six of modifier), the operation, operand A in the same layout, and the
// scale. 0x01010100 on channel 0 has scale 1, texture as A, operation 1 and prev as B, giving
// "color = (texture).rgba * (prev).rgba;".
void EmitCombinerStatement(std::ostream& out, int stage, uint32_t d, int channel)
{
    const int sourceB = int(d & 3), modifierB = int((d >> 2) & 63);
    const int sourceA = int((d >> 16) & 3), modifierA = int((d >> 18) & 63);
    const int scale = int(d >> 24);
    int operation = int((d >> 8) & 0xFF);
    int sourceC = 0, modifierC = 0;
    // With bit 15 set the operation byte describes a third operand instead: selector in bits 13
    // and 14, source in 8 and 9. A byte of 0x81 has selector 0, source 1 and modifier 1, so B and
    // A are mixed by the texture's alpha.
    if (d & 0x8000)
    {
        const int selector = int((d >> 13) & 3);
        if (selector == 2)
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
        operation = selector == 1 ? 8 : selector == 3 ? 9 : 5;
        sourceC = int((d >> 8) & 3);
        modifierC = 1 + ((d & 0x800) ? 2 : 0) + ((d & 0x1000) ? 4 : 0);
    }
    else
        sourceC = modifierC = operation & ~1;
    // Dot products are written for all four components at once, so a call for alpha alone writes
    // nothing.
    if (operation == 6 || operation == 7)
    {
        if (channel == 2)
            return;
        channel = 0;
    }
    static const char* const kSuffix[3] = {"", ".rgb", ".a"};
    static const char* const kType[3] = {"vec4", "vec3", "float"};
    const char* T = kType[channel];
    auto a = [&](int ch) { EmitCombinerOperand(out, stage, ch, modifierA, sourceA); };
    auto b = [&](int ch) { EmitCombinerOperand(out, stage, ch, modifierB, sourceB); };
    auto c = [&](int ch) { EmitCombinerOperand(out, stage, ch, modifierC, sourceC); };
    out << "        color" << kSuffix[channel] << " = ";
    switch (operation)
    {
    case 0: a(channel); break;
    case 1: a(channel), out << " * ", b(channel); break;
    case 2: out << "(", a(channel), out << " + ", b(channel), out << ")"; break;
    case 3: out << "(", a(channel), out << " + ", b(channel), out << " - " << T << "(0.5))"; break;
    case 4: out << "(", a(channel), out << " - ", b(channel), out << ")"; break;
    case 5: out << "mix(", b(channel), out << ", ", a(channel), out << ", ", c(2), out << ")"; break;
    // Subtracting 0.5 and multiplying by 4 treats the operands as vectors packed into 0 to 1: two
    // of (0.5, 0.5, 1.0) give 4 * 0.25 = 1. Operation 6 keeps operand A's alpha, while 7 spreads
    // the product to all components.
    case 6:
        out << T << "(vec3(4.0 * dot(", a(1), out << " - vec3(0.5), ", b(1), out << " - vec3(0.5))), ", a(2), out << ")";
        break;
    case 7: out << T << "(4.0 * dot(", a(1), out << " - vec3(0.5), ", b(1), out << " - vec3(0.5)))"; break;
    case 8: out << "(", a(channel), out << " * ", c(channel), out << " + ", b(channel), out << ")"; break;
    case 9: out << "(", a(channel), out << " * ", c(channel), out << " - ", b(channel), out << ")"; break;
    default:
        ErrorString(FormatToString("Error: Unsupported combiner operation %d\n", operation));
        out << T << "(1.0)";
        break;
    }
    // The sums and differences above are bracketed so that the scale applies to the whole.
    if (scale != 1)
        out << " * float(" << scale << ".0)";
    out << ";\n";
}

// Stages run in order, each reading the result of the one before through prev; with no stages the
// vertex colour goes on to fog and the alpha test as it is.
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKey& key, int version)
{
    std::ostringstream out;
    const bool modern = version >= 300;
    const char* V = modern ? "in " : "varying ";
    // GLSL ES 3.00 has no gl_FragColor, so an output is declared under a name of its own.
    const char* O = modern ? "_glesFragColor" : "gl_FragColor";
    const bool alphaTest = key.alphaTest != 0 && key.alphaTest != 8;
    const int n = key.stageCount;
    if (modern)
        out << "#version " << version << " es\n";
    out << V << "lowp vec4 v_color;\n";
    if (alphaTest)
        out << "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
        out << V << "lowp vec4 _glesFogColorPreMul;\n" << V << "lowp vec4 _glesFogVar;\n";
    for (int i = 0; i < n; ++i)
    {
        if (key.IsCube(i))
            out << V << "highp vec3 v_texCoord" << i << ";\n"
                << "uniform samplerCube u_sampler" << i << ";\n";
        else
            out << V << (key.texGenModes[i] == 2 ? "highp vec4 v_texGenObjCoord" : "mediump vec2 v_texCoord") << i
                << ";\n"
                << "uniform sampler2D u_sampler" << i << ";\n";
        out << "uniform lowp vec4 _glesTextureEnvColor" << i << ";\n";
    }
    if (modern)
        out << "out lowp vec4 _glesFragColor;\n";
    out << "\nvoid main()\n{\n    lowp vec4 color = v_color;\n";
    // Object coordinates are divided per fragment. The local takes the usual varying's name, so
    // the lookup below is the same text for both kinds.
    for (int i = 0; i < n; ++i)
        if (!key.IsCube(i) && key.texGenModes[i] == 2)
            out << "\thighp vec2 v_texCoord" << i << " = v_texGenObjCoord" << i << ".xy / v_texGenObjCoord" << i
                << ".w;\n";
    for (int i = 0; i < n; ++i)
    {
        const char* lookup = modern ? "texture" : key.IsCube(i) ? "textureCube" : "texture2D";
        // The braces give each stage its own texture and prev. From GLSL ES 3.00 on the variable
        // hides the function texture, but only after its initializer, so the lookup still reaches
        // the function.
        out << "    {\n        /* Combiner " << i << " */\n"
            << "        lowp vec4 texture = " << lookup << "(u_sampler" << i << ", v_texCoord" << i << ");\n"
            << "        lowp vec4 prev = " << (i == 0 ? "v_color" : "color") << ";\n";
        // Equal combiners need one statement. Separate ones both read prev, a copy taken before,
        // so the alpha statement is not affected by the colour just written.
        if (key.colorCombiners[i] == key.alphaCombiners[i])
            EmitCombinerStatement(out, i, key.colorCombiners[i], 0);
        else
        {
            EmitCombinerStatement(out, i, key.colorCombiners[i], 1);
            EmitCombinerStatement(out, i, key.alphaCombiners[i], 2);
        }
        out << "    }\n";
    }
    // A factor of 0.25 gives a quarter of the colour plus the fog colour already scaled by 0.75 in
    // the vertex shader.
    if (key.fogMode > 0)
        out << "    " << O << " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        out << "    " << O << " = color;\n";
    if (alphaTest)
    {
        // Holds the comparison under which a fragment fails, as discard needs the opposite of the
        // test: function 5 passes greater values, so with a reference of 0.5 an alpha of 0.5 is
        // dropped and 0.6 stays. Function 1 drops every fragment and needs no comparison.
        static const char* const kOpposite[8] = {"", "", ">=", "!=", ">", "<=", "==", "<"};
        if (key.alphaTest == 1)
            out << "        discard;\n";
        else if (key.alphaTest >= 2 && key.alphaTest <= 7)
            out << "    if (color.a " << kOpposite[key.alphaTest] << "_glesAlphaTestReference)\n        discard;\n";
    }
    out << "}\n";
    return out.str();
}
