// libFuzzer target for the procedural texture kit's readers: the first byte picks the assembly (even) or the
// linked binary (odd), and for an assembly the outputs' pixel format (bit 1: compressed), the rest is the data.
// Refusal is the expected answer to damage; a crash is a finding.
// Invariant: an accepted assembly links, and its outputs compute with every level the size promises in the
// format they were linked for.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Platform/ProceduralTextures/ProcKitGraph.h"
#include "Platform/ProceduralTextures/PVRTCCompressor.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckImage(void*, uint32_t, const ProcKitImage& image)
{
    Check(image.width >= 1 && image.height >= 1 && image.mipCount >= 1);
    const bool compressed = image.pixelFormat == kProcKitPixelFormatPVRTC4;
    Check(compressed || image.pixelFormat == kProcKitPixelFormatRGBA8);
    size_t expected = 0;
    for (int level = 0; level < image.mipCount; ++level)
    {
        const uint32_t width = uint32_t(std::max(1, image.width >> level));
        const uint32_t height = uint32_t(std::max(1, image.height >> level));
        expected += compressed ? prockit::PVRTC4ImageSize(width, height) : size_t(width) * height * 4;
    }
    Check(image.byteCount == expected);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    ProcKitEngineContext* engine = nullptr;
    ProcKitEngineContextInit(&engine);
    // A byte count of 0 tells the kit to take the size from the binary's header; the input always has its size.
    if ((data[0] & 1) != 0 && size > 1)
    {
        ProcKitHandle* handle = nullptr;
        if (ProcKitHandleInit(&handle, engine, data + 1, uint32_t(size - 1), nullptr) == 0)
        {
            // Small outputs only: a valid binary may ask for 2048 x 2048.
            prockit::Graph graph;
            Check(prockit::ReadLinked(data + 1, uint32_t(size - 1), graph));
            bool small = true;
            for (const prockit::GraphOutput& output : graph.outputs)
                small = small && output.log2Width + output.log2Height <= 10;
            for (const prockit::GraphInput& input : graph.inputs)
                small = small && input.name != "$outputsize";
            if (small)
                Check(ProcKitHandleCompute(handle, &CheckImage, nullptr) == 0);
            ProcKitHandleRelease(handle);
        }
        ProcKitEngineContextRelease(engine);
        return 0;
    }
    ProcKitLinkerContext* context = nullptr;
    ProcKitLinkerHandle* linker = nullptr;
    ProcKitLinkerContextInit(&context, kProcKitLinkerAPIVersion, kProcKitLinkerPlatform);
    ProcKitLinkerHandleInit(&linker, context);
    if (ProcKitLinkerHandlePushAssemblyMemory(linker, data + 1, uint32_t(size - 1)) == 0)
    {
        prockit::Graph graph;
        Check(prockit::ReadAssembly(data + 1, uint32_t(size - 1), graph));
        const int format = (data[0] & 2) != 0 ? kProcKitPixelFormatPVRTC4 : kProcKitPixelFormatRGBA8;
        Check(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectStart, 0) == 0);
        for (const prockit::GraphOutput& output : graph.outputs)
        {
            ProcKitChannelLayout layout = {};
            for (int c = 0; c < 4; ++c)
                layout.entries[c] = {output.uid, c, 0.0f, 1.0f};
            uint32_t reshaped = 0;
            Check(ProcKitLinkerHandleSetOutputFormat(linker, &reshaped, format, 1,
                                                     kProcKitLayoutWithLevels, layout) == 0);
            Check(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, output.uid) == 0);
        }
        const void* linked = nullptr;
        uint32_t linkedSize = 0;
        if (!graph.outputs.empty())
        {
            Check(ProcKitLinkerHandleLink(linker, &linked, &linkedSize) == 0);
            ProcKitHandle* handle = nullptr;
            Check(ProcKitHandleInit(&handle, engine, linked, linkedSize, nullptr) == 0);
            ProcKitHandleRelease(handle);
        }
    }
    ProcKitLinkerHandleRelease(linker);
    ProcKitLinkerContextRelease(context);
    ProcKitEngineContextRelease(engine);
    return 0;
}
