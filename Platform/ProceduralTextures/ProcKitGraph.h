#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"

// The kit's graph as the linker and the evaluator hold it, and its two stored forms: the assembly ("PKA1":
// inputs and outputs) and the linked binary ("PKL1", with its own byte count: inputs with their constants,
// outputs, and the reshaped outputs that were linked).
namespace prockit
{
struct GraphInput
{
    uint32_t uid = 0;
    uint32_t componentCount = 1;
    float defaultValue[4] = {};
    std::string name;
    bool constant = false;
    int32_t constantValue[4] = {};
};

struct GraphOutput
{
    uint32_t uid = 0;
    uint32_t log2Width = 0;
    uint32_t log2Height = 0;
    uint32_t generator = 0;
    ProcKitParam params[3] = {};
};

struct LinkedOutput
{
    uint32_t uid = 0;
    int32_t pixelFormat = 0;
    int32_t mipLevels = 0;
    ProcKitChannelLayout layout = {};
};

struct Graph
{
    std::vector<GraphInput> inputs;
    std::vector<GraphOutput> outputs;
    std::vector<LinkedOutput> linked;

    const GraphInput* FindInput(uint32_t uid) const;
    const GraphOutput* FindOutput(uint32_t uid) const;
    bool UsesUID(uint32_t uid) const;
};

constexpr uint32_t kGeneratorCount = 4;

void WriteAssembly(const Graph& graph, std::vector<uint8_t>& out);
void WriteLinked(const Graph& graph, std::vector<uint8_t>& out);
// False for anything damaged: bad magic or size, counts past the data, repeated or zero UIDs, parameters naming
// inputs the graph lacks, unknown generators, sizes past the largest, sources that are not outputs.
// The pixel formats an output can be reshaped into.
bool IsKitPixelFormat(int32_t pixelFormat);

bool ReadAssembly(const uint8_t* data, uint32_t byteCount, Graph& graph);
// byteCount 0 takes the size from the binary's own header.
bool ReadLinked(const uint8_t* data, uint32_t byteCount, Graph& graph);
} // namespace prockit
