#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/DataBuilder/DataBuild.h"

// The engine's classes as the player registers them, with the script runtime and the engine's script
// classes, once for the test process (as the data builder sets them up).
inline void RegisterPlayerClasses()
{
    InitializeDataBuildEngine();
}

// The whole file; empty when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
