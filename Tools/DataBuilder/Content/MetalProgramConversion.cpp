#include "Tools/DataBuilder/Content/MetalProgramConversion.h"

#include <glslang/Include/glslang_c_interface.h>
#include <glslang/Public/resource_limits_c.h>
#include <spirv_cross/spirv_cross_c.h>

#include <algorithm>
#include <cctype>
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
        // This binary only feeds the Metal writer, whose text is compiled and checked once written; the plain
        // generate call would also validate it and drop the verdict.
        glslang_spv_options_t options{};
        options.disable_optimizer = true;
        glslang_program_SPIRV_generate_with_options(program, input.stage, &options);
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

bool MetalProgramConversionIsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Every `word` that no word character precedes (and, with `wholeWord`, none follows), left to right: the fixed
// renames run on every stage, where a regular expression costs more than the rest of the renaming.
void MetalProgramConversionReplaceWord(std::string& text, const std::string& word, const std::string& with,
                                       bool wholeWord)
{
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    {
        if (at < from || (at > 0 && MetalProgramConversionIsWordChar(text[at - 1])))
            continue;
        const size_t end = at + word.size();
        if (wholeWord && end < text.size() && MetalProgramConversionIsWordChar(text[end]))
            continue;
        out.append(text, from, at - from);
        out += with;
        from = end;
    }
    if (from == 0)
        return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

// Every occurrence of `literal`, left to right.
void MetalProgramConversionReplaceText(std::string& text, const std::string& literal, const std::string& with)
{
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(literal, from); at != std::string::npos; at = text.find(literal, from))
    {
        out.append(text, from, at - from);
        out += with;
        from = at + literal.size();
    }
    if (from == 0)
        return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

// "struct NAME\n{" as "struct NAME {": the fog patches search the brace on the name's line.
void MetalProgramConversionJoinStructBraces(std::string& text)
{
    static const std::string kStruct = "struct ";
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(kStruct); at != std::string::npos; at = text.find(kStruct, at + 1))
    {
        if (at < from || (at > 0 && MetalProgramConversionIsWordChar(text[at - 1])))
            continue;
        size_t end = at + kStruct.size();
        while (end < text.size() && MetalProgramConversionIsWordChar(text[end]))
            ++end;
        if (end == at + kStruct.size() || text.compare(end, 2, "\n{") != 0)
            continue;
        out.append(text, from, end - from);
        out += " {";
        from = end + 2;
    }
    if (from == 0)
        return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

// From each `prefix` through the end of its line; where no newline follows, the text stays.
void MetalProgramConversionEraseLines(std::string& text, const std::string& prefix)
{
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
    {
        const size_t end = text.find('\n', at + prefix.size());
        if (end == std::string::npos)
            return;
        text.erase(at, end + 1 - at);
    }
}

// The writer's names become the ones the fog patches and the device search.
void MetalProgramConversionRename(std::string& metal)
{
    MetalProgramConversionReplaceText(metal, "_RESERVED_IDENTIFIER_FIXUP_gl_DefaultUniformBlock", "xlatMtlShaderUniform");
    MetalProgramConversionJoinStructBraces(metal);
    MetalProgramConversionReplaceWord(metal, "main0_out", "xlatMtlShaderOutput", true);
    MetalProgramConversionReplaceWord(metal, "main0_in", "xlatMtlShaderInput", true);
    MetalProgramConversionReplaceWord(metal, "main0(", "xlatMtlMain(", false);
    // "in" and "out" are reserved in GLSL, so these are only ever the writer's stage variables.
    MetalProgramConversionReplaceWord(metal, "in.", "_mtl_i.", false);
    MetalProgramConversionReplaceWord(metal, "in [[stage_in]]", "_mtl_i [[stage_in]]", false);
    MetalProgramConversionReplaceWord(metal, "out.", "_mtl_o.", false);
    MetalProgramConversionReplaceWord(metal, "out = {}", "_mtl_o = {}", false);
    MetalProgramConversionReplaceWord(metal, "return out;", "return _mtl_o;", false);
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
    MetalProgramConversionEraseLines(metal, "#pragma clang diagnostic");
    // Helpers are plain functions to the translator.
    MetalProgramConversionReplaceText(metal, "static inline __attribute__((always_inline))\n", "");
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

// `checked` holds the entry texts already compiled without fault (stage tag first); null: none kept.
bool MetalProgramConversionConvert(const std::string& gles3, bool vertexStage, MetalProgramStage& stage,
                                   std::string& error, std::set<std::string>* checked)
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
        std::string key = (entry.stage == MetalShaderStage::kVertex ? "v\n" : "f\n") + entry.glsl;
        if (checked != nullptr && checked->count(key) != 0)
            continue;
        std::vector<uint32_t> check;
        if (!CompileMetalGlslToSpirv(entry.stage, entry.glsl, check, reason))
        {
            error = "the Metal text does not compile: " + reason;
            return false;
        }
        if (checked != nullptr)
            checked->insert(std::move(key));
    }
    stage.text = (vertexStage ? "metal_vs\n" : "metal_fs\n") + written;
    stage.bindings = bindings;
    return true;
}
} // namespace

bool ConvertGles3ProgramToMetal(const std::string& gles3, bool vertexStage, MetalProgramStage& stage,
                                std::string& error)
{
    return MetalProgramConversionConvert(gles3, vertexStage, stage, error, nullptr);
}

bool MetalProgramConversions::Convert(const std::string& gles3, bool vertexStage, MetalProgramStage& stage,
                                      std::string& error)
{
    auto found = m_Stages[vertexStage].find(gles3);
    if (found == m_Stages[vertexStage].end())
    {
        Converted converted;
        converted.succeeded =
            MetalProgramConversionConvert(gles3, vertexStage, converted.stage, converted.error, &m_Checked);
        found = m_Stages[vertexStage].emplace(gles3, std::move(converted)).first;
    }
    if (!found->second.succeeded)
    {
        error = found->second.error;
        return false;
    }
    stage = found->second.stage;
    return true;
}
