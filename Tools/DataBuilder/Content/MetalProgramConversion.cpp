#include "Tools/DataBuilder/Content/MetalProgramConversion.h"

#include <glslang/Include/glslang_c_interface.h>
#include <glslang/Public/resource_limits_c.h>
#include <spirv_cross/spirv_cross_c.h>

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

bool MetalProgramConversionToMetal(const std::vector<uint32_t>& spirv, std::string& metal, std::string& error)
{
    spvc_context context = nullptr;
    if (spvc_context_create(&context) != SPVC_SUCCESS)
    {
        error = "the Metal writer could not be started";
        return false;
    }
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    const char* out = nullptr;
    const bool ok = spvc_context_parse_spirv(context, spirv.data(), spirv.size(), &ir) == SPVC_SUCCESS &&
                    spvc_context_create_compiler(context, SPVC_BACKEND_MSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                                 &compiler) == SPVC_SUCCESS &&
                    spvc_compiler_compile(compiler, &out) == SPVC_SUCCESS;
    if (ok)
        metal = out;
    else
        error = spvc_context_get_last_error_string(context);
    spvc_context_destroy(context);
    return ok;
}

void MetalProgramConversionReplace(std::string& text, const std::string& pattern, const std::string& with)
{
    text = std::regex_replace(text, std::regex(pattern), with);
}

// The writer's names become the ones the fog patches and the device search.
void MetalProgramConversionRename(std::string& metal)
{
    MetalProgramConversionReplace(metal, "_RESERVED_IDENTIFIER_FIXUP_gl_DefaultUniformBlock", "xlatMtlShaderUniform");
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
    if (std::regex_search(metal, match, std::regex("xlatMtlShaderUniform& (\\w+) \\[\\[buffer\\(")))
        MetalProgramConversionReplace(metal, "\\b" + match[1].str() + "\\b", "_mtl_u");
    if (std::regex_search(metal, match, std::regex("float4 (\\w+) \\[\\[color\\(0\\)\\]\\]")))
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
    // Helpers are plain functions to the translator.
    MetalProgramConversionReplace(metal, "static inline __attribute__\\(\\(always_inline\\)\\)\n", "");
}
} // namespace

bool ConvertGles3ProgramToMetal(const std::string& gles3, bool vertexStage, std::string& metal, std::string& error)
{
    std::lock_guard<std::mutex> lock(g_MetalProgramConversionMutex);
    if (!g_MetalProgramConversionStarted)
        g_MetalProgramConversionStarted = glslang_initialize_process() != 0;
    std::vector<uint32_t> spirv;
    std::string written;
    std::string reason;
    if (!MetalProgramConversionToSpirv(MetalProgramConversionStageText(gles3, vertexStage), vertexStage, spirv,
                                       reason))
    {
        error = "the OpenGL ES 3 text does not compile: " + reason;
        return false;
    }
    if (!MetalProgramConversionToMetal(spirv, written, reason))
    {
        error = "no Metal text could be written: " + reason;
        return false;
    }
    MetalProgramConversionRename(written);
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
    metal = (vertexStage ? "metal_vs\n" : "metal_fs\n") + written;
    return true;
}
