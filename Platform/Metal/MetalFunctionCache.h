#pragma once

#include "Platform/Metal/MetalShaderTranslator.h"

#include <cstdint>
#include <string>
#include <vector>

// What the compiler made of a translated function, kept on disk as a system's shader cache keeps compiled
// functions across launches: compiling is most of what a library costs, and the same sources come back every
// start. The folder is $GRUM_METAL_FUNCTION_CACHE when set (empty: no cache), else "metal-functions" in the cache
// folder. An entry holds its whole source and is used only for that exact source; a damaged one is compiled again.
std::string MetalFunctionCacheFolder();
bool LoadCachedMetalFunction(const std::string& folder, MetalShaderStage stage, const std::string& glsl,
                             std::vector<uint32_t>& spirv, std::string& messages);
void StoreCachedMetalFunction(const std::string& folder, MetalShaderStage stage, const std::string& glsl,
                              const std::vector<uint32_t>& spirv, const std::string& messages);
