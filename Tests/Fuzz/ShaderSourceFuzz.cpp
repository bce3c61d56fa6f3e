// libFuzzer target for the shader source parser: the input is the text of a shader as data files carry it,
// parsed for one of the devices that filter sub-programs by platform string and for one that does not.
#include <cstddef>
#include <cstdint>

#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Tintora/ShaderTags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    for (int renderer : {8, 11})
    {
        ShaderErrors errors;
        Tintora::ParseShaderSource(text, size, renderer, errors);
    }
    // Every new name of an input stays registered; empty tables keep a long run's memory flat.
    CleanupFastPropertyNames();
    CleanupShaderTags();
    CleanupShaderKeywords();
    return 0;
}
