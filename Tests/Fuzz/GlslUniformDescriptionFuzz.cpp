// libFuzzer target for the description of a program's uniforms that the program cache keeps beside each binary:
// any bytes decode or are refused without fault, and a decoded list registers into a description that holds
// no more parameters than the list named.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GLES/GlslUniforms.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::SilenceLogging();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<GlslActiveUniform> list;
    if (!DecodeGlslUniforms(bytes, list))
        return 0;
    FuzzSupport::Check(EncodeGlslUniforms(list) == bytes);
    size_t elements = 0;
    for (const GlslActiveUniform& uniform : list)
        elements += std::max<size_t>(1, uniform.elementLocations.size());
    GpuProgramUniforms uniforms;
    RegisterGlslUniforms(list, uniforms, nullptr, true);
    uniforms.MakeReadyIfNeeded();
    FuzzSupport::Check(uniforms.GetValueParams().size() + uniforms.GetTextureParams().size() <= elements);
    CleanupFastPropertyNames();
    return 0;
}
