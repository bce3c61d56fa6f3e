#include "Tools/DataBuilder/Content/MetalProgramConversion.h"

#include <glslang/Include/glslang_c_interface.h>
#include <glslang/Public/resource_limits_c.h>
#include <spirv_cross/spirv_cross_c.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <regex>
#include <vector>

#include "Platform/Metal/MetalShaderTranslator.h"
#include "Platform/Metal/MetalVulkanPipeline.h"

namespace
{
std::mutex g_MetalProgramConversionMutex;
bool g_MetalProgramConversionStarted = false;

// Our ES 3 programs are written in the ES 2 style (attribute, varying, texture2D, gl_FragColor) or, for a few,
// as "#version 300 es" text. Both become ES 3.1 text for one stage; ES 2 names are mapped by the preprocessor.
std::string MetalProgramConversionStageText(const std::string& gles3, bool vertexStage)
{
    std::string body = gles3;
    bool modern = false;
    const size_t version = body.find("#version 300 es");
    if (version != std::string::npos)
    {
        modern = true;
        body.replace(version, 15, "");
    }
    std::string text = "#version 310 es\n";
    text += vertexStage ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    if (!modern)
    {
        text += "#define texture2D texture\n#define textureCube texture\n#define texture2DProj textureProj\n"
                "#define texture2DLod textureLod\n#define textureCubeLod textureLod\n#define texture3D texture\n";
        text += vertexStage ? "#define attribute in\n#define varying out\n"
                            : "#define varying in\n#define gl_FragColor _glesFragData_0\n"
                              "layout(location = 0) out mediump vec4 _glesFragData_0;\n";
    }
    // Keep the program's own line numbers in messages.
    text += "#line 1\n";
    if (vertexStage)
    {
        // Nothing feeds these, so they read the default attribute value, as on OpenGL ES (immediate draws
        // feed the coordinates of units 2 and 3 too).
        static const std::regex unbound(
            "\\b(?:attribute|in)\\s+(?:(?:highp|mediump|lowp)\\s+)?(\\w+)\\s+(_glesMultiTexCoord[4-7])\\s*;");
        body = std::regex_replace(body, unbound, "const $1 $2 = $1(vec4(0.0, 0.0, 0.0, 1.0));");
    }
    return text + body;
}

bool MetalProgramConversionToSpirv(const std::string& text, bool vertexStage, std::vector<uint32_t>& spirv,
                                   std::string& error)
{
    glslang_input_t input{};
    input.language = GLSLANG_SOURCE_GLSL;
    input.stage = vertexStage ? GLSLANG_STAGE_VERTEX : GLSLANG_STAGE_FRAGMENT;
    input.client = GLSLANG_CLIENT_VULKAN;
    input.client_version = GLSLANG_TARGET_VULKAN_1_0;
    input.target_language = GLSLANG_TARGET_SPV;
    input.target_language_version = GLSLANG_TARGET_SPV_1_0;
    input.code = text.c_str();
    input.default_version = 310;
    input.default_profile = GLSLANG_ES_PROFILE;
    input.messages = GLSLANG_MSG_DEFAULT_BIT;
    input.resource = glslang_default_resource();
    glslang_shader_t* shader = glslang_shader_create(&input);
    if (!shader)
    {
        error = "the GLSL compiler could not be started";
        return false;
    }
    // Loose uniforms go to one default block (the Metal uniform struct); locations and bindings are assigned.
    glslang_shader_set_options(shader, GLSLANG_SHADER_AUTO_MAP_BINDINGS | GLSLANG_SHADER_AUTO_MAP_LOCATIONS |
                                           GLSLANG_SHADER_VULKAN_RULES_RELAXED);
    bool ok = glslang_shader_preprocess(shader, &input) && glslang_shader_parse(shader, &input);
    if (!ok)
        error = glslang_shader_get_info_log(shader);
    glslang_program_t* program = nullptr;
    if (ok)
    {
        program = glslang_program_create();
        glslang_program_add_shader(program, shader);
        ok = glslang_program_link(program, GLSLANG_MSG_SPV_RULES_BIT | GLSLANG_MSG_VULKAN_RULES_BIT) &&
             glslang_program_map_io(program);
        if (!ok)
            error = glslang_program_get_info_log(program);
    }
    if (ok)
    {
        glslang_program_SPIRV_generate(program, input.stage);
        spirv.resize(glslang_program_SPIRV_get_size(program));
        glslang_program_SPIRV_get(program, spirv.data());
        ok = !spirv.empty();
        if (!ok)
            error = "no SPIR-V was generated";
    }
    if (program)
        glslang_program_delete(program);
    glslang_shader_delete(shader);
    return ok;
}

struct MetalProgramConversionInput
{
    const char* name;
    int input;          // the shader input it feeds; 0 for the tangent, which takes the first free coordinate
    const char* source; // the vertex channel
};

// The attributes of our programs and the inputs they feed, as the OpenGL ES device binds them.
const MetalProgramConversionInput kMetalProgramConversionInputs[] = {
    {"_glesVertex", 1, "vertex"},
    {"_glesColor", 2, "color"},
    {"_glesNormal", 3, "normal"},
    {"_glesMultiTexCoord0", 5, "texcoord"},
    {"_glesMultiTexCoord1", 6, "texcoord1"},
    // No vertex channel: only immediate draws feed these (no bind line).
    {"_glesMultiTexCoord2", 7, ""},
    {"_glesMultiTexCoord3", 8, ""},
    {"_glesTANGENT", 0, "tangent"},
};

// Added to the inputs no vertex channel feeds, so they sort after the bound ones.
constexpr int kMetalProgramConversionUnfed = 100;

const char* const kMetalProgramConversionInputWords[] = {
    "",          "Vertex",    "Color",     "Normal",    "",          "TexCoord0", "TexCoord1",
    "TexCoord2", "TexCoord3", "TexCoord4", "TexCoord5", "TexCoord6", "TexCoord7"};

spvc_type MetalProgramConversionType(spvc_compiler compiler, spvc_type_id id)
{
    return spvc_compiler_get_type_handle(compiler, id);
}

// Each vertex input gets the attribute slot the device's vertex layout gives it: the bound inputs in input
// order, numbered from 0, then the coordinates only immediate draws feed (they follow units 0 and 1 there).
bool MetalProgramConversionBindInputs(spvc_compiler compiler, spvc_resources resources, std::string& bindings,
                                      std::string& error)
{
    const spvc_reflected_resource* list = nullptr;
    size_t count = 0;
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, &list, &count);
    std::vector<std::pair<int, size_t>> inputs; // (input, resource)
    uint32_t taken = 0;
    size_t tangent = count;
    for (size_t i = 0; i < count; ++i)
    {
        const std::string name = list[i].name;
        const MetalProgramConversionInput* found = nullptr;
        for (const MetalProgramConversionInput& row : kMetalProgramConversionInputs)
            if (name == row.name)
                found = &row;
        if (found == nullptr)
        {
            error = "the vertex input '" + name + "' has no vertex channel";
            return false;
        }
        if (found->input == 0)
            tangent = i;
        else if (*found->source == '\0')
            inputs.push_back({kMetalProgramConversionUnfed + found->input, i});
        else
        {
            inputs.push_back({found->input, i});
            taken |= 1u << found->input;
        }
    }
    if (tangent < count)
    {
        int input = 7;
        while (input <= 11 && (taken >> input) & 1u)
            ++input;
        if (input > 11)
        {
            error = "no texture coordinate input is free for the tangent";
            return false;
        }
        inputs.push_back({input, tangent});
    }
    std::sort(inputs.begin(), inputs.end());
    for (size_t slot = 0; slot < inputs.size(); ++slot)
    {
        const spvc_reflected_resource& resource = list[inputs[slot].second];
        spvc_compiler_set_decoration(compiler, resource.id, SpvDecorationLocation, unsigned(slot));
        const char* source = "";
        for (const MetalProgramConversionInput& row : kMetalProgramConversionInputs)
            if (std::strcmp(resource.name, row.name) == 0)
                source = row.source;
        if (inputs[slot].first < kMetalProgramConversionUnfed)
            bindings += std::string("Bind \"") + source + "\" " +
                        kMetalProgramConversionInputWords[inputs[slot].first] + "\n";
    }
    return true;
}

// The bind line of one value of the uniform block, or false for a value the device cannot write.
bool MetalProgramConversionValueLine(spvc_type type, const std::string& name, unsigned offset, std::string& line,
                                     std::string& error)
{
    const std::string at = std::to_string(offset) + " [" + name + "]";
    if (spvc_type_get_num_array_dimensions(type) != 0)
    {
        error = "the uniform array '" + name + "' cannot be bound";
        return false;
    }
    const unsigned columns = spvc_type_get_columns(type);
    const unsigned size = spvc_type_get_vector_size(type);
    const spvc_basetype base = spvc_type_get_basetype(type);
    if (base != SPVC_BASETYPE_FP32 && base != SPVC_BASETYPE_INT32 && base != SPVC_BASETYPE_UINT32)
    {
        error = "the uniform '" + name + "' is of a type the device does not write";
        return false;
    }
    if (columns > 1)
    {
        // The device writes whole 4x4 matrices.
        if (columns != 4 || size != 4 || base != SPVC_BASETYPE_FP32)
        {
            error = "the uniform '" + name + "' is a matrix other than a 4x4 of floats";
            return false;
        }
        line = "Matrix " + at + "\n";
        return true;
    }
    if (base == SPVC_BASETYPE_FP32)
        line = size == 1 ? "Float " + at + "\n" : "Vector " + at + " " + std::to_string(size) + "\n";
    else
        line = size == 1 ? "ScalarInt " + at + "\n" : "VectorInt " + at + " " + std::to_string(size) + "\n";
    return true;
}

// The uniform block as the device's constant buffer at buffer index 0, each value at its offset.
bool MetalProgramConversionBindUniforms(spvc_compiler compiler, spvc_resources resources, std::string& bindings,
                                        std::string& error)
{
    const spvc_reflected_resource* list = nullptr;
    size_t count = 0;
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &list, &count);
    if (count == 0)
        return true;
    if (count > 1)
    {
        error = "the program has more than one uniform block";
        return false;
    }
    const unsigned index = spvc_compiler_msl_get_automatic_resource_binding(compiler, list[0].id);
    // A block the stage never reads is not written out; the stage gets the unread block below.
    if (index == ~0u)
        return true;
    if (index != 0)
    {
        error = "the uniform block is not at buffer index 0";
        return false;
    }
    const spvc_type block = MetalProgramConversionType(compiler, list[0].base_type_id);
    size_t size = 0;
    spvc_compiler_get_declared_struct_size(compiler, block, &size);
    // Metal rounds the struct up to its 16-byte alignment.
    std::string lines = "ConstBuffer \"$Globals\" " + std::to_string((size + 15) & ~size_t(15)) + "\n";
    for (unsigned i = 0; i < spvc_type_get_num_member_types(block); ++i)
    {
        unsigned offset = 0;
        spvc_compiler_type_struct_member_offset(compiler, block, i, &offset);
        const char* name = spvc_compiler_get_member_name(compiler, list[0].base_type_id, i);
        std::string line;
        if (!MetalProgramConversionValueLine(MetalProgramConversionType(compiler, spvc_type_get_member_type(block, i)),
                                             name != nullptr ? name : "", offset, line, error))
            return false;
        lines += line;
    }
    bindings += lines + "BindCB \"$Globals\" 0\n";
    return true;
}

// Each texture with the slot its sampler shares, which is where the device binds the pair.
bool MetalProgramConversionBindTextures(spvc_compiler compiler, spvc_resources resources, std::string& bindings,
                                        std::string& error)
{
    const spvc_reflected_resource* list = nullptr;
    size_t count = 0;
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, &list, &count);
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned slot = spvc_compiler_msl_get_automatic_resource_binding(compiler, list[i].id);
        const unsigned sampler = spvc_compiler_msl_get_automatic_resource_binding_secondary(compiler, list[i].id);
        if (slot != sampler && sampler != ~0u)
        {
            error = std::string("the texture '") + list[i].name + "' and its sampler are at different slots";
            return false;
        }
        const char* dimension = nullptr;
        switch (spvc_type_get_image_dimension(MetalProgramConversionType(compiler, list[i].type_id)))
        {
        case SpvDim2D:
            dimension = "2D";
            break;
        case SpvDim3D:
            dimension = "3D";
            break;
        case SpvDimCube:
            dimension = "CUBE";
            break;
        default:
            error = std::string("the texture '") + list[i].name + "' is of a kind the device does not bind";
            return false;
        }
        bindings += "SetTexture " + std::to_string(slot) + " [" + list[i].name + "] " + dimension + " " +
                    std::to_string(slot) + "\n";
    }
    return true;
}

bool MetalProgramConversionToMetal(const std::vector<uint32_t>& spirv, bool vertexStage, std::string& metal,
                                   std::string& bindings, std::string& error)
{
    spvc_context context = nullptr;
    if (spvc_context_create(&context) != SPVC_SUCCESS)
    {
        error = "the Metal writer could not be started";
        return false;
    }
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    spvc_resources resources = nullptr;
    const char* out = nullptr;
    bool ok = spvc_context_parse_spirv(context, spirv.data(), spirv.size(), &ir) == SPVC_SUCCESS &&
              spvc_context_create_compiler(context, SPVC_BACKEND_MSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                           &compiler) == SPVC_SUCCESS &&
              spvc_compiler_create_shader_resources(compiler, &resources) == SPVC_SUCCESS;
    if (!ok)
        error = spvc_context_get_last_error_string(context);
    std::string inputs;
    if (ok && vertexStage)
        ok = MetalProgramConversionBindInputs(compiler, resources, inputs, error);
    if (ok)
    {
        ok = spvc_compiler_compile(compiler, &out) == SPVC_SUCCESS;
        if (!ok)
            error = spvc_context_get_last_error_string(context);
    }
    // Slots are known only once the text is written.
    std::string values;
    if (ok)
        ok = MetalProgramConversionBindUniforms(compiler, resources, values, error) &&
             MetalProgramConversionBindTextures(compiler, resources, values, error);
    if (ok)
    {
        metal = out;
        bindings = inputs + values;
    }
    spvc_context_destroy(context);
    return ok;
}

// Patterns are compiled once (the conversion runs under its lock): building a regex costs more than using it.
const std::regex& MetalProgramConversionPattern(const std::string& pattern)
{
    static std::map<std::string, std::regex> compiled;
    auto found = compiled.find(pattern);
    if (found == compiled.end())
        found = compiled.emplace(pattern, std::regex(pattern)).first;
    return found->second;
}

void MetalProgramConversionReplace(std::string& text, const std::string& pattern, const std::string& with)
{
    text = std::regex_replace(text, MetalProgramConversionPattern(pattern), with);
}

// The writer's names become the ones the fog patches and the device search.
void MetalProgramConversionRename(std::string& metal)
{
    MetalProgramConversionReplace(metal, "_RESERVED_IDENTIFIER_FIXUP_gl_DefaultUniformBlock", "xlatMtlShaderUniform");
    // The fog patches search "struct xlatMtlShaderOutput {", with the brace on the name's line.
    MetalProgramConversionReplace(metal, "\\bstruct (\\w+)\n\\{", "struct $1 {");
    MetalProgramConversionReplace(metal, "\\bmain0_out\\b", "xlatMtlShaderOutput");
    MetalProgramConversionReplace(metal, "\\bmain0_in\\b", "xlatMtlShaderInput");
    MetalProgramConversionReplace(metal, "\\bmain0\\(", "xlatMtlMain(");
    // "in" and "out" are reserved in GLSL, so these are only ever the writer's stage variables.
    MetalProgramConversionReplace(metal, "\\bin\\.", "_mtl_i.");
    MetalProgramConversionReplace(metal, "\\bin \\[\\[stage_in\\]\\]", "_mtl_i [[stage_in]]");
    MetalProgramConversionReplace(metal, "\\bout\\.", "_mtl_o.");
    MetalProgramConversionReplace(metal, "\\bout = \\{\\}", "_mtl_o = {}");
    MetalProgramConversionReplace(metal, "\\breturn out;", "return _mtl_o;");
    std::smatch match;
    if (std::regex_search(metal, match, MetalProgramConversionPattern("xlatMtlShaderUniform& (\\w+) \\[\\[buffer\\(")))
        MetalProgramConversionReplace(metal, "\\b" + match[1].str() + "\\b", "_mtl_u");
    if (std::regex_search(metal, match, MetalProgramConversionPattern("float4 (\\w+) \\[\\[color\\(0\\)\\]\\]")))
    {
        const std::string name = match[1].str();
        MetalProgramConversionReplace(metal, "float4 " + name + " \\[\\[color\\(0\\)\\]\\]",
                                      "half4 _glesFragData_0 [[color(0)]]");
        const std::regex whole("_mtl_o\\." + name + " = (.*);");
        const std::regex any("_mtl_o\\." + name + "\\b");
        const auto count = [&metal](const std::regex& r) {
            return std::distance(std::sregex_iterator(metal.begin(), metal.end(), r), std::sregex_iterator());
        };
        if (count(whole) == count(any))
            metal = std::regex_replace(metal, whole, "_mtl_o._glesFragData_0 = half4($1);");
        else
        {
            // The program reads its colour back or writes part of it: it works on a float4 of its own, stored
            // as the half4 output when it returns.
            metal = std::regex_replace(metal, any, "_mtl_fragColor");
            MetalProgramConversionReplace(metal, "(xlatMtlShaderOutput _mtl_o = \\{\\};\n)",
                                          "$1    float4 _mtl_fragColor = {};\n");
            MetalProgramConversionReplace(metal, "\\breturn _mtl_o;",
                                          "_mtl_o._glesFragData_0 = half4(_mtl_fragColor);\n    return _mtl_o;");
        }
    }
    // The writer's warning pragmas quote their names; the device needs none of them.
    MetalProgramConversionReplace(metal, "#pragma clang diagnostic[^\n]*\n", "");
    // Helpers are plain functions to the translator.
    MetalProgramConversionReplace(metal, "static inline __attribute__\\(\\(always_inline\\)\\)\n", "");
}
// The fog patches add their buffer beside the uniform block's parameter, so a stage without uniforms gets a block
// of 16 bytes that nothing reads or writes.
bool MetalProgramConversionAddUniforms(std::string& metal, std::string& bindings)
{
    if (metal.find("constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]") != std::string::npos)
        return true;
    // A block the stage does not read may still be declared: the unread block takes its place.
    const size_t declared = metal.find("struct xlatMtlShaderUniform {");
    if (declared != std::string::npos)
    {
        const size_t end = metal.find("};\n", declared);
        if (end == std::string::npos)
            return false;
        metal.erase(declared, end + 3 - declared);
    }
    const size_t entry = metal.find(" xlatMtlShaderOutput xlatMtlMain(");
    const size_t line = entry == std::string::npos ? entry : metal.rfind('\n', entry);
    if (line == std::string::npos)
        return false;
    size_t close = metal.find('(', entry);
    for (int depth = 0; close < metal.size(); ++close)
    {
        depth += metal[close] == '(' ? 1 : metal[close] == ')' ? -1 : 0;
        if (depth == 0)
            break;
    }
    if (close >= metal.size())
        return false;
    const bool none = metal[metal.find_last_not_of(" \n", close - 1)] == '(';
    metal.insert(close, std::string(none ? "" : ", ") + "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]");
    metal.insert(line + 1, "struct xlatMtlShaderUniform {\n    float4 xlatMtlUnused;\n};\n\n");
    bindings += "ConstBuffer \"$Globals\" 16\nBindCB \"$Globals\" 0\n";
    return true;
}
} // namespace

bool ConvertGles3ProgramToMetal(const std::string& gles3, bool vertexStage, MetalProgramStage& stage,
                                std::string& error)
{
    std::lock_guard<std::mutex> lock(g_MetalProgramConversionMutex);
    if (!g_MetalProgramConversionStarted)
        g_MetalProgramConversionStarted = glslang_initialize_process() != 0;
    std::vector<uint32_t> spirv;
    std::string written, bindings, reason;
    if (!MetalProgramConversionToSpirv(MetalProgramConversionStageText(gles3, vertexStage), vertexStage, spirv, reason))
    {
        error = "the OpenGL ES 3 text does not compile: " + reason;
        return false;
    }
    if (!MetalProgramConversionToMetal(spirv, vertexStage, written, bindings, reason))
    {
        error = "no Metal text could be written: " + reason;
        return false;
    }
    MetalProgramConversionRename(written);
    if (!MetalProgramConversionAddUniforms(written, bindings))
    {
        error = "the Metal text has no entry point xlatMtlMain";
        return false;
    }
    if (written.find('"') != std::string::npos)
    {
        error = "the Metal text holds a double quote, which a shader source cannot carry";
        return false;
    }
    const MetalTranslation translation = TranslateMetalShaderSource(written);
    if (!translation.Succeeded())
    {
        error = "the Metal text is outside what the device reads: " + translation.FormatErrors();
        return false;
    }
    for (const MetalTranslatedEntry& entry : translation.entries)
    {
        std::vector<uint32_t> check;
        if (!CompileMetalGlslToSpirv(entry.stage, entry.glsl, check, reason))
        {
            error = "the Metal text does not compile: " + reason;
            return false;
        }
    }
    stage.text = (vertexStage ? "metal_vs\n" : "metal_fs\n") + written;
    stage.bindings = bindings;
    return true;
}
