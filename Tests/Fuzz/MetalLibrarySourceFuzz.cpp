// libFuzzer target for the Metal layer's library compiler: the input is the source text of a library (the
// engine's generated programs and the data files' "metal_vs" and "metal_fs" texts), translated, and each entry
// point that translates is compiled to SPIR-V.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Metal/MetalVulkanPipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    const MetalTranslation translation = TranslateMetalShaderSource(source);
    if (!translation.Succeeded())
        return 0;
    for (const MetalTranslatedEntry& entry : translation.entries)
    {
        std::vector<uint32_t> spirv;
        std::string messages;
        CompileMetalGlslToSpirv(entry.stage, entry.glsl, spirv, messages);
    }
    return 0;
}
