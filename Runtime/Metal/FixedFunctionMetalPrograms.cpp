#include "Runtime/Metal/FixedFunctionMetal.h"

#include <map>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Metal/GpuProgramMetal.h"

// The caches of generated programs. They live as long as the process: their programs are shared by every draw
// of their key and hold nothing of a device but compiled code.

namespace
{
using FixedFunctionMetalVertexCache = std::map<FixedFunctionKey, GpuProgramMetal*, FixedFunctionMetal::VertexKeyLess>;
using FixedFunctionMetalFragmentCache =
    std::map<FixedFunctionKey, GpuProgramMetal*, FixedFunctionMetal::FragmentKeyLess>;

FixedFunctionMetalVertexCache& FixedFunctionMetalVertexPrograms()
{
    static FixedFunctionMetalVertexCache* cache = new FixedFunctionMetalVertexCache;
    return *cache;
}

FixedFunctionMetalFragmentCache& FixedFunctionMetalFragmentPrograms()
{
    static FixedFunctionMetalFragmentCache* cache = new FixedFunctionMetalFragmentCache;
    return *cache;
}

constexpr const char* kFixedFunctionMetalVertexEntry = "ffpMtlVProgMain";
constexpr const char* kFixedFunctionMetalFragmentEntry = "ffpMtlFShaderMain";
} // namespace

namespace FixedFunctionMetal
{
GpuProgramUniforms& GetFixedFunctionUniformsMetal(int stage)
{
    static GpuProgramUniforms* descriptions = [] {
        GpuProgramUniforms* both = new GpuProgramUniforms[2];
        InitFixedFunctionUniformsMetal(both[0], both[1]);
        return both;
    }();
    return descriptions[stage == 1 ? 0 : 1];
}

Programs GetFixedFunctionProgramsMetal(const FixedFunctionKey& key)
{
    FixedFunctionMetalVertexCache& vertexCache = FixedFunctionMetalVertexPrograms();
    FixedFunctionMetalFragmentCache& fragmentCache = FixedFunctionMetalFragmentPrograms();
    auto vertex = vertexCache.find(key);
    auto fragment = fragmentCache.find(key);
    if (vertex == vertexCache.end() && fragment == fragmentCache.end())
    {
        GpuProgramMetal* vertexProgram = nullptr;
        GpuProgramMetal* fragmentProgram = nullptr;
        if (MetalLibrary* library = CompileMetalLibrary(GenerateFixedFunctionSourceMetal(key)))
        {
            vertexProgram = CreateGpuProgramMetalFromLibrary(1, *library, kFixedFunctionMetalVertexEntry);
            fragmentProgram = CreateGpuProgramMetalFromLibrary(2, *library, kFixedFunctionMetalFragmentEntry);
            library->Release();
        }
        vertex = vertexCache.emplace(key, vertexProgram).first;
        fragment = fragmentCache.emplace(key, fragmentProgram).first;
    }
    else if (fragment == fragmentCache.end())
        fragment = fragmentCache
                       .emplace(key, CreateGpuProgramMetalFromSource(2, GenerateFixedFunctionFragmentSourceMetal(key),
                                                                     kFixedFunctionMetalFragmentEntry))
                       .first;
    else if (vertex == vertexCache.end())
        vertex = vertexCache
                     .emplace(key, CreateGpuProgramMetalFromSource(1, GenerateFixedFunctionVertexSourceMetal(key),
                                                                   kFixedFunctionMetalVertexEntry))
                     .first;
    return {vertex->second, fragment->second};
}
} // namespace FixedFunctionMetal
