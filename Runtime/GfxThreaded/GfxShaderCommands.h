#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The shading commands: texture combiners, material properties, programs and their values, and the built-in
// values the engine writes on the client's thread. Each writer beside its reader; the rows are in
// GfxCommandTable.h.

namespace GfxCommands
{
// The record, then the count and two flag bytes padded to a word (the device interface here has no flags: both
// are 0).
inline void WriteCreateTextureCombiners(GfxDeviceClient& out, ClientCombinersRecord* record, int count)
{
    out.Write(record);
    out.Write(GfxCombinersBlock{int32_t(count), 0, 0, {0, 0}});
}
inline void RunCreateTextureCombiners(GfxCommandReader& in)
{
    auto* record = in.Value<ClientCombinersRecord*>();
    const int32_t count = in.Block<GfxCombinersBlock>().count;
    record->real = in.device.CreateTextureCombiners(count, record->texEnvs, nullptr);
}

// The worker deletes the record after the real combiners.
inline void WriteDeleteTextureCombiners(GfxDeviceClient& out, ClientCombinersRecord* record)
{
    out.Write(record);
}
inline void RunDeleteTextureCombiners(GfxCommandReader& in)
{
    auto* record = in.Value<ClientCombinersRecord*>();
    if (record->real != nullptr)
        in.device.DeleteTextureCombiners(record->real);
    delete record;
}

// The record's count of units (at most 32), then that many resolved bindings and colours.
// Returns where the bindings start in the stream (a recording patches them and the colours after them).
inline uint32_t WriteSetTextureCombiners(GfxDeviceClient& out, ClientCombinersRecord* record, int units,
                                         const TexEnvBindingRecord* bindings, const float (*colors)[4])
{
    out.Write(record);
    const uint32_t at = (out.GetCurrentStream().GetCurrentSize() + 3) & ~3u;
    out.WriteBytes(bindings, uint32_t(sizeof(TexEnvBindingRecord) * size_t(units)), 4);
    out.WriteBytes(colors, uint32_t(16 * units), 4);
    return at;
}
inline void RunSetTextureCombiners(GfxCommandReader& in)
{
    auto* record = in.Value<ClientCombinersRecord*>();
    const int units = std::clamp(record->count, 0, 32);
    const auto* bindings =
        static_cast<const TexEnvBindingRecord*>(in.Bytes(uint32_t(sizeof(TexEnvBindingRecord) * units), 4));
    const auto* colors = static_cast<const float(*)[4]>(in.Bytes(uint32_t(16 * units), 4));
    if (record->real != nullptr)
        in.device.SetupTextureCombinerUnits(record->real, bindings, colors);
}

// The count, whether texture dimensions follow, then the values, the names and the dimensions.
inline void WriteSetMaterialProperties(GfxDeviceClient& out, const Vector4f* values, const int32_t* names, size_t count,
                                       const int32_t* textureDims)
{
    out.Write(int32_t(count));
    out.Write(int32_t(textureDims != nullptr ? 1 : 0));
    out.WriteBytes(values, uint32_t(16 * count), 4);
    out.WriteBytes(names, uint32_t(4 * count), 4);
    if (textureDims != nullptr)
        out.WriteBytes(textureDims, uint32_t(4 * count), 4);
}
inline void RunSetMaterialProperties(GfxCommandReader& in)
{
    const int32_t count = in.Value<int32_t>();
    const int32_t hasDims = in.Value<int32_t>();
    const auto* values = static_cast<const Vector4f*>(in.Bytes(16 * uint32_t(count), 4));
    const auto* names = static_cast<const int32_t*>(in.Bytes(4 * uint32_t(count), 4));
    const auto* dims = hasDims ? static_cast<const int32_t*>(in.Bytes(4 * uint32_t(count), 4)) : nullptr;
    in.device.SetMaterialProperties(count ? values : nullptr, count ? names : nullptr, size_t(count),
                                    count ? dims : nullptr);
}

// Compiling happens where the GL context is: the client waits for the program.
inline void WriteCreateGpuProgram(GfxDeviceClient& out, const char* source, GpuProgramParameters& output,
                                  GpuProgram** result)
{
    out.Write(GfxCreateProgramBlock{source, &output, result});
}
inline void RunCreateGpuProgram(GfxCommandReader& in)
{
    const GfxCreateProgramBlock b = in.Block<GfxCreateProgramBlock>();
    *b.result = in.device.CreateGpuProgram(std::string(b.source).c_str(), *b.output);
    in.Reply();
    in.Release();
}

// The block, then each stage's value block of the size the block gives, unpadded.
// offsets receives where each stage's values start in the stream (a recording patches them there).
inline void WriteSetShaders(GfxDeviceClient& out, const GfxShadersBlock& block,
                            const uint8_t* const paramsBuffer[kShaderTypeCount], uint32_t offsets[kShaderTypeCount])
{
    out.Write(block);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (block.sizes[stage] > 0)
        {
            offsets[stage] = out.GetCurrentStream().GetCurrentSize();
            out.WriteBytes(paramsBuffer[stage], uint32_t(block.sizes[stage]), 1);
        }
}
inline void RunSetShaders(GfxCommandReader& in)
{
    const GfxShadersBlock block = in.Block<GfxShadersBlock>();
    const uint8_t* buffers[kShaderTypeCount] = {};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (block.sizes[stage] > 0)
            buffers[stage] = static_cast<const uint8_t*>(in.Bytes(uint32_t(block.sizes[stage]), 1));
    in.device.SetShaders(block.programs, block.params, buffers);
}

inline void WritePrepareFogVariant(GfxDeviceClient& out, GpuProgram* program, int fogMode, GpuProgramUniforms& uniforms,
                                   VertexChannelMap& channels, int32_t* result)
{
    out.Write(GfxPrepareFogBlock{program, &uniforms, &channels, int32_t(fogMode), result});
}
inline void RunPrepareFogVariant(GfxCommandReader& in)
{
    const GfxPrepareFogBlock b = in.Block<GfxPrepareFogBlock>();
    *b.result = in.device.PrepareFogVariant(b.program, b.fogMode, *b.uniforms, *b.channels);
    in.Reply();
}

inline void WriteDestroySubProgram(GfxDeviceClient& out, Tintora::SubProgram* subprogram)
{
    out.Write(subprogram);
}
inline void RunDestroySubProgram(GfxCommandReader& in)
{
    in.device.DestroySubProgram(in.Value<Tintora::SubProgram*>());
}

inline void WriteSetProgramValue(GfxDeviceClient& out, int nameID, int size)
{
    out.Write(int32_t(nameID));
    out.Write(int32_t(size));
}
inline void RunSetProgramValue(GfxCommandReader& in)
{
    const int32_t name = in.Value<int32_t>();
    const int32_t size = in.Value<int32_t>();
    in.device.RegisterUniformBuffer(name, size);
}

// The count of changed 16-byte slots of the built-in value table, then each slot's index and its 16 bytes.
inline void WriteSyncBuiltins(GfxDeviceClient& out, int32_t count, const int32_t* slots, const uint8_t* table)
{
    out.Write(count);
    for (int32_t i = 0; i < count; ++i)
    {
        out.Write(slots[i]);
        out.WriteBytes(table + size_t(slots[i]) * 16, 16, 4);
    }
}
inline void RunSyncBuiltins(GfxCommandReader& in)
{
    const int32_t count = in.Value<int32_t>();
    auto* table = reinterpret_cast<uint8_t*>(&in.device.GetBuiltinParamValues());
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t slot = in.Value<int32_t>();
        const void* value = in.Bytes(16, 4);
        if (slot >= 0 && size_t(slot) < BuiltinShaderParamValues::kValueSlots)
            std::memcpy(table + size_t(slot) * 16, value, 16);
    }
}
} // namespace GfxCommands
