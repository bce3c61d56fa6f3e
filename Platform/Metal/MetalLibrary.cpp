/*
 * Turns shader source into a library of functions that hold SPIR-V words. NewLibrary translates
 * the source to one GLSL text per entry, takes the words from the function cache or compiles them
 * with glslang, and keeps the functions by name for NewFunction to hand out. Each function also
 * records where its varyings' Location literals sit in its words, so that pipeline creation can
 * rewrite them without compiling again. The compiler's state belongs to the process, so compiles
 * run under one mutex.
 */
#include "Platform/Metal/MetalVulkanPipeline.h"

#include "Platform/Metal/MetalFunctionCache.h"

#include <glslang/Include/glslang_c_interface.h>
#include <glslang/Public/resource_limits_c.h>

#include <cstring>
#include <mutex>

namespace
{
// Guards the started flag and is held for a whole compile, so compiles from several threads run
// one after another.
std::mutex g_MetalLibraryCompilerMutex;
bool g_MetalLibraryCompilerStarted = false;

// "ERROR: 0:12: 'u_foo' : undeclared identifier" becomes "program_source:12: error: 'foo' : undeclared
// identifier"; the names lose the prefix the translation gave them.
std::string MetalLibraryMessages(const char* log)
{
    std::string out;
    const std::string text = log ? log : "";
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const char* kind = nullptr;
        if (line.rfind("ERROR: ", 0) == 0)
            kind = "error", line = line.substr(7);
        else if (line.rfind("WARNING: ", 0) == 0)
            kind = "warning", line = line.substr(9);
        else
            continue;
        // "0:LINE: message"
        const size_t colon = line.find(':');
        const size_t second = colon == std::string::npos ? colon : line.find(':', colon + 1);
        std::string where = "1";
        if (colon != std::string::npos && second != std::string::npos && line.compare(0, colon, "0") == 0)
        {
            where = line.substr(colon + 1, second - colon - 1);
            line = line.substr(second + 1);
        }
        if (line.find("compilation terminated") != std::string::npos ||
            line.find("compilation errors.  No code generated") != std::string::npos)
            continue;
        for (const char* prefix : {"'u_", " u_"})
            for (size_t p = line.find(prefix); p != std::string::npos; p = line.find(prefix, p + 1))
                line.erase(p + 1, 2);
        for (size_t p = line.find("'m_"); p != std::string::npos; p = line.find("'m_", p + 1))
            line.erase(p + 1, 1);
        while (!line.empty() && line[0] == ' ')
            line.erase(0, 1);
        out += "program_source:" + where + ": " + kind + ": " + line + "\n";
    }
    return out;
}

// Each varying's Location literal, found through the names the translation gave the variables.
std::vector<int> MetalLibraryLocationWords(const std::vector<uint32_t>& spirv, const MetalTranslatedEntry& entry)
{
    // One map leads from a variable's name to its SPIR-V id, the other from an id to the index of
    // its Location literal. Joining them after the walk means the order of names and decorations
    // in the module does not matter.
    std::map<std::string, uint32_t> ids;
    std::map<uint32_t, int> locationWord;
    // A SPIR-V module opens with five header words. Each instruction's first word then holds its
    // length in words in the high half and its opcode in the low half.
    for (size_t i = 5; i < spirv.size();)
    {
        const uint32_t count = spirv[i] >> 16;
        const uint32_t opcode = spirv[i] & 0xFFFF;
        // A length of zero would loop forever and one past the end would read outside the words,
        // so the walk stops with what it has found.
        if (count == 0 || i + count > spirv.size())
            break;
        if (opcode == 5 && count >= 3) // OpName
        {
            const char* name = reinterpret_cast<const char*>(&spirv[i + 2]);
            const size_t maxLength = (count - 2) * 4;
            ids[std::string(name, strnlen(name, maxLength))] = spirv[i + 1];
        }
        else if (opcode == 71 && count >= 4 && spirv[i + 2] == 30) // OpDecorate Location
            locationWord[spirv[i + 1]] = int(i + 3);
        i += count;
    }
    // One entry per varying, in the order of entry.varyings, because the pipeline indexes both
    // lists alike. An OpDecorate that starts at word 40 gives 43; -1 marks a variable whose name
    // or Location is not in the module.
    std::vector<int> words;
    for (const MetalShaderVarying& v : entry.varyings)
    {
        auto id = ids.find(v.variable);
        auto word = id == ids.end() ? locationWord.end() : locationWord.find(id->second);
        words.push_back(word == locationWord.end() ? -1 : word->second);
    }
    return words;
}
} // namespace

// On success the words are in spirv and messages may still hold warnings. If glslang cannot make a
// shader object, messages is left as it came in, so the caller has to cope with an empty text
// after a failure.
bool CompileMetalGlslToSpirv(MetalShaderStage stage, const std::string& glsl, std::vector<uint32_t>& spirv,
                             std::string& messages)
{
    std::lock_guard<std::mutex> lock(g_MetalLibraryCompilerMutex);
    // A failed start leaves the flag false, so the next compile tries again.
    if (!g_MetalLibraryCompilerStarted)
        g_MetalLibraryCompilerStarted = glslang_initialize_process() != 0;
    glslang_input_t input{};
    input.language = GLSLANG_SOURCE_GLSL;
    input.stage = stage == MetalShaderStage::kVertex ? GLSLANG_STAGE_VERTEX : GLSLANG_STAGE_FRAGMENT;
    input.client = GLSLANG_CLIENT_VULKAN;
    input.client_version = GLSLANG_TARGET_VULKAN_1_3;
    input.target_language = GLSLANG_TARGET_SPV;
    input.target_language_version = GLSLANG_TARGET_SPV_1_3;
    input.code = glsl.c_str();
    input.default_version = 450;
    input.default_profile = GLSLANG_NO_PROFILE;
    input.messages = GLSLANG_MSG_DEFAULT_BIT;
    input.resource = glslang_default_resource();
    glslang_shader_t* shader = glslang_shader_create(&input);
    bool ok = shader != nullptr && glslang_shader_preprocess(shader, &input) && glslang_shader_parse(shader, &input);
    if (shader)
        messages = MetalLibraryMessages(glslang_shader_get_info_log(shader));
    glslang_program_t* program = nullptr;
    if (ok)
    {
        program = glslang_program_create();
        glslang_program_add_shader(program, shader);
        ok = glslang_program_link(program, GLSLANG_MSG_SPV_RULES_BIT | GLSLANG_MSG_VULKAN_RULES_BIT) != 0;
        if (!ok)
            messages += MetalLibraryMessages(glslang_program_get_info_log(program));
    }
    if (ok)
    {
        glslang_program_SPIRV_generate(program, input.stage);
        spirv.resize(glslang_program_SPIRV_get_size(program));
        glslang_program_SPIRV_get(program, spirv.data());
        ok = !spirv.empty();
    }
    // The program goes before the shader linked into it, the order glslang asks for.
    if (program)
        glslang_program_delete(program);
    if (shader)
        glslang_shader_delete(shader);
    return ok;
}

VulkanMetalFunction::VulkanMetalFunction(MetalTranslatedEntry entry, std::vector<uint32_t> spirv)
    : m_Entry(std::move(entry)), m_Spirv(std::move(spirv))
{
    m_LocationWords = MetalLibraryLocationWords(m_Spirv, m_Entry);
}

std::vector<uint32_t> VulkanMetalFunction::GetVertexAttributeIndices() const
{
    std::vector<uint32_t> indices;
    if (m_Entry.stage == MetalShaderStage::kVertex)
        for (const MetalShaderAttribute& attribute : m_Entry.attributes)
            indices.push_back(uint32_t(attribute.index));
    return indices;
}

MetalFunction* VulkanMetalLibrary::NewFunction(const std::string& name)
{
    auto it = functions.find(name);
    if (it == functions.end())
        return nullptr;
    // The library keeps its own reference; this one is the caller's to release.
    it->second->Retain();
    return it->second.Get();
}

std::vector<std::string> VulkanMetalLibrary::GetFunctionNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, function] : functions)
        names.push_back(name);
    return names;
}

MetalLibrary* VulkanMetalDevice::NewLibrary(const std::string& source, MetalError* error)
{
    MetalTranslation translation = TranslateMetalShaderSource(source);
    if (!translation.Succeeded())
    {
        if (error)
            *error = {"Compilation failed", translation.FormatErrors()};
        return nullptr;
    }
    auto* library = new VulkanMetalLibrary;
    std::string warnings;
    const std::string cache = MetalFunctionCacheFolder();
    for (MetalTranslatedEntry& entry : translation.entries)
    {
        std::vector<uint32_t> spirv;
        std::string messages;
        const bool cached = LoadCachedMetalFunction(cache, entry.stage, entry.glsl, spirv, messages);
        if (!cached && !CompileMetalGlslToSpirv(entry.stage, entry.glsl, spirv, messages))
        {
            if (error)
                *error = {"Compilation failed", messages.empty() ? "program_source:1: error: the program does not compile\n"
                                                                 : messages};
            // Dropping the only reference also lets go of the functions made so far: a library is
            // returned whole or not at all.
            library->Release();
            return nullptr;
        }
        if (!cached)
            StoreCachedMetalFunction(cache, entry.stage, entry.glsl, spirv, messages);
        warnings += messages;
        // Copied first, as the entry is moved into the function below.
        const std::string name = entry.name;
        library->functions[name] = MetalRef<VulkanMetalFunction>::Adopt(
            new VulkanMetalFunction(std::move(entry), std::move(spirv)));
    }
    // A filled error does not mean failure here: the library is returned all the same, so callers
    // must test the pointer.
    if (error && !warnings.empty())
        *error = {"Compilation succeeded with warnings", warnings};
    return library;
}
