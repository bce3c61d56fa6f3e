/*
 * Turns state changes into operands in the client's command stream and, on the worker, back into
 * calls on the real device. A writer and its reader must agree on the order and width of the
 * operands, since the stream is read back purely by position. State objects take two steps: a
 * create command sends a pointer to the client's record and the worker stores the real object
 * there, then set commands send the same pointer and look the object up when they run. Blend
 * state, material, colour and fog also have a recorded form, which must produce the same bytes
 * because one reader serves both forms.
 */
#pragma once

#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The fixed-function and render state commands: state objects, matrices, material, viewport and scissor, lights and
// fog. Each writer beside its reader; the rows are in GfxCommandTable.h. Booleans travel as 4-byte integers.

namespace GfxCommands
{
// This command has no operands, so no writer stands beside it and the reader goes straight to the
// device. DisableScissor and DisableFog work the same way.
inline void RunInvalidateState(GfxCommandReader& in)
{
    in.device.InvalidateState();
}

inline void WriteSetDeviceValue(GfxDeviceClient& out, int option)
{
    out.Write(int32_t(option));
}
inline void RunSetDeviceValue(GfxCommandReader& in)
{
    in.device.SetDeviceOption(in.Value<int32_t>());
}

inline void WriteClear(GfxDeviceClient& out, uint32_t flags, const float color[4], float depth, int stencil)
{
    // The four floats are copied into the block instead of travelling as a pointer, so the
    // caller's array need not outlive this call.
    out.Write(GfxClearBlock{flags, {color[0], color[1], color[2], color[3]}, depth, int32_t(stencil)});
}
inline void RunClear(GfxCommandReader& in)
{
    const GfxClearBlock block = in.Block<GfxClearBlock>();
    in.device.Clear(block.flags, block.color, block.depth, block.stencil);
    in.Release();
}

inline void WriteSetUserBackfaceMode(GfxDeviceClient& out, bool enable)
{
    // The conversion gives exactly 1 or 0, and the reader turns it back into a bool by testing for
    // nonzero.
    out.Write(int32_t(enable));
}
inline void RunSetUserBackfaceMode(GfxCommandReader& in)
{
    in.device.SetUserBackfaceMode(in.Value<int32_t>() != 0);
}

inline void WriteSetInvertProjectionMatrix(GfxDeviceClient& out, bool enable)
{
    out.Write(int32_t(enable));
}
inline void RunSetInvertProjectionMatrix(GfxCommandReader& in)
{
    in.device.SetInvertProjectionMatrix(in.Value<int32_t>() != 0);
}

// State objects: the worker fills in the real object of the client's record.

inline void WriteCreateBlendState(GfxDeviceClient& out, ClientBlendStateRecord* record)
{
    // Only the pointer travels. The record and its sourceState must stay alive until the worker
    // has run the command, and the same holds for the depth, stencil and raster records below.
    out.Write(record);
}
inline void RunCreateBlendState(GfxCommandReader& in)
{
    auto* record = in.Value<ClientBlendStateRecord*>();
    // No reply is sent, so the client cannot take real as filled in once it has written the
    // command. A set command later in the stream runs after this one and finds the object there.
    record->real = in.device.CreateBlendState(record->sourceState);
    in.Release();
}

inline void WriteCreateDepthState(GfxDeviceClient& out, ClientDepthStateRecord* record)
{
    out.Write(record);
}
inline void RunCreateDepthState(GfxCommandReader& in)
{
    auto* record = in.Value<ClientDepthStateRecord*>();
    record->real = in.device.CreateDepthState(record->sourceState);
    in.Release();
}

inline void WriteCreateStencilState(GfxDeviceClient& out, ClientStencilStateRecord* record)
{
    out.Write(record);
}
inline void RunCreateStencilState(GfxCommandReader& in)
{
    auto* record = in.Value<ClientStencilStateRecord*>();
    record->real = in.device.CreateStencilState(record->sourceState);
    in.Release();
}

inline void WriteCreateRasterState(GfxDeviceClient& out, ClientRasterStateRecord* record)
{
    out.Write(record);
}
inline void RunCreateRasterState(GfxCommandReader& in)
{
    auto* record = in.Value<ClientRasterStateRecord*>();
    record->real = in.device.CreateRasterState(record->sourceState);
    in.Release();
}

// A recorded alpha reference comes from a property: its value now, and a patch for the calls of the list.
inline void WriteSetBlendState(GfxDeviceClient& out, const ClientBlendStateRecord* record, float alphaRef)
{
    out.Write(record);
    out.Write(alphaRef);
}
inline void WriteSetBlendState(GfxDeviceClient& out, const ClientBlendStateRecord* record,
                               const Tintora::FloatRef& alphaRef, const Tintora::PropertySheet* props)
{
    // The reader takes one pointer and one float whichever overload wrote them, so the property's
    // value has to occupy the same four bytes as the plain alphaRef above.
    out.Write(record);
    out.WriteFloatRef(alphaRef, props);
}
inline void RunSetBlendState(GfxCommandReader& in)
{
    auto* record = in.Value<const ClientBlendStateRecord*>();
    const float alphaRef = in.Value<float>();
    // A null record is legal and reaches the device as a null state. The real object is looked up
    // here and not in the writer, because the client may write the command before the worker has
    // created it.
    in.device.SetBlendState(record ? record->real : nullptr, alphaRef);
}

inline void WriteSetDepthState(GfxDeviceClient& out, const ClientDepthStateRecord* record)
{
    out.Write(record);
}
inline void RunSetDepthState(GfxCommandReader& in)
{
    auto* record = in.Value<const ClientDepthStateRecord*>();
    in.device.SetDepthState(record ? record->real : nullptr);
}

inline void WriteSetStencilState(GfxDeviceClient& out, const ClientStencilStateRecord* record, int reference)
{
    out.Write(record);
    // The reference travels beside the record and is not part of it, so one stencil state can be
    // set with different references.
    out.Write(int32_t(reference));
}
inline void RunSetStencilState(GfxCommandReader& in)
{
    auto* record = in.Value<const ClientStencilStateRecord*>();
    const int32_t reference = in.Value<int32_t>();
    in.device.SetStencilState(record ? record->real : nullptr, reference);
}

inline void WriteSetRasterState(GfxDeviceClient& out, const ClientRasterStateRecord* record)
{
    out.Write(record);
}
inline void RunSetRasterState(GfxCommandReader& in)
{
    auto* record = in.Value<const ClientRasterStateRecord*>();
    in.device.SetRasterState(record ? record->real : nullptr);
}

inline void WriteSetSRGBWrite(GfxDeviceClient& out, bool enable)
{
    out.Write(int32_t(enable));
}
inline void RunSetSRGBWrite(GfxCommandReader& in)
{
    in.device.SetSRGBWrite(in.Value<int32_t>() != 0);
}

inline void WriteSetWireframe(GfxDeviceClient& out, bool enable)
{
    out.Write(int32_t(enable));
}
inline void RunSetWireframe(GfxCommandReader& in)
{
    in.device.SetWireframe(in.Value<int32_t>() != 0);
}

// Matrices.

inline void WriteSetWorldMatrix(GfxDeviceClient& out, const Matrix4x4f& matrix)
{
    // The whole matrix is copied into the stream, so the caller may change its own as soon as the
    // writer returns.
    out.Write(matrix);
}
inline void RunSetWorldMatrix(GfxCommandReader& in)
{
    in.device.SetWorldMatrix(in.Block<Matrix4x4f>());
}

inline void WriteSetViewMatrix(GfxDeviceClient& out, const Matrix4x4f& matrix)
{
    out.Write(matrix);
}
inline void RunSetViewMatrix(GfxCommandReader& in)
{
    in.device.SetViewMatrix(in.Block<Matrix4x4f>());
}

inline void WriteSetProjectionMatrix(GfxDeviceClient& out, const Matrix4x4f& matrix)
{
    out.Write(matrix);
}
inline void RunSetProjectionMatrix(GfxCommandReader& in)
{
    in.device.SetProjectionMatrix(in.Block<Matrix4x4f>());
}

inline void WriteSetPassValue(GfxDeviceClient& out, float value)
{
    out.Write(value);
}
inline void RunSetPassValue(GfxCommandReader& in)
{
    in.device.SetScaleParam(in.Value<float>());
}

inline void WriteSetNormalizationBackface(GfxDeviceClient& out, NormalizationMode mode, bool backface)
{
    out.Write(int32_t(mode));
    out.Write(int32_t(backface));
}
inline void RunSetNormalizationBackface(GfxCommandReader& in)
{
    // Mode and backface are both plain 32-bit words, so swapping the two reads would still
    // compile. They must stay in the order of the writer.
    const int32_t mode = in.Value<int32_t>();
    const int32_t backface = in.Value<int32_t>();
    in.device.SetNormalizationBackface(NormalizationMode(mode), backface != 0);
}

// Fixed-function lighting and material.

inline void WriteSetFixedFunctionLighting(GfxDeviceClient& out, bool on, bool separateSpecular, int colorMaterial)
{
    // Unlike the other booleans here, these two take one byte each. The two zeros fill up the
    // word, so that colorMaterial starts on the next one.
    out.Write(GfxLightingBlock{uint8_t(on), uint8_t(separateSpecular), {0, 0}, int32_t(colorMaterial)});
}
inline void RunSetFixedFunctionLighting(GfxCommandReader& in)
{
    const GfxLightingBlock block = in.Block<GfxLightingBlock>();
    in.device.SetFixedFunctionLighting(block.on != 0, block.separateSpecular != 0, block.colorMaterial);
}

// Recorded, the five values of the material come from properties, in the order of its fields.
inline void WriteSetMaterial(GfxDeviceClient& out, const GfxMaterialParams& material)
{
    out.Write(material);
}
inline void WriteSetMaterial(GfxDeviceClient& out, const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                             const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                             const Tintora::FloatRef& shininess, const Tintora::PropertySheet* props)
{
    // The reader takes these as one GfxMaterialParams, so nothing may come between them: four
    // colours of 16 bytes and one float of 4 make 68 bytes, with the shininess at offset 64.
    out.WriteColorRef(ambient, props);
    out.WriteColorRef(diffuse, props);
    out.WriteColorRef(specular, props);
    out.WriteColorRef(emission, props);
    out.WriteFloatRef(shininess, props);
}
inline void RunSetMaterial(GfxCommandReader& in)
{
    in.device.SetMaterial(in.Block<GfxMaterialParams>());
}

inline void WriteSetColor(GfxDeviceClient& out, const float color[4])
{
    // In spite of its [4] the parameter is a pointer and carries no length, so the size is spelled
    // out: four floats of 4 bytes, aligned to 4.
    out.WriteBytes(color, 16, 4);
}
inline void WriteSetColor(GfxDeviceClient& out, const Tintora::ColorRef& color, const Tintora::PropertySheet* props)
{
    out.WriteColorRef(color, props);
}
inline void RunSetColor(GfxCommandReader& in)
{
    in.device.SetColor(in.Floats(4));
}

// Viewport and scissor: x, y, width and height.

inline void WriteSetViewport(GfxDeviceClient& out, const int (&rect)[4])
{
    // The reference to an array keeps the length of four in the type, so Write sees the whole
    // rectangle and a bare pointer would not compile.
    out.Write(rect);
}
inline void RunSetViewport(GfxCommandReader& in)
{
    // The order is fixed by position alone: {0, 0, 640, 480} arrives with the width 640 in v[2]
    // and the height 480 in v[3].
    const int32_t* v = in.Ints(4);
    in.device.SetViewport(v[0], v[1], v[2], v[3]);
}

inline void WriteSetScissorRect(GfxDeviceClient& out, const int (&rect)[4])
{
    out.Write(rect);
}
inline void RunSetScissorRect(GfxCommandReader& in)
{
    const int32_t* v = in.Ints(4);
    in.device.SetScissorRect(v[0], v[1], v[2], v[3]);
}

inline void RunDisableScissor(GfxCommandReader& in)
{
    in.device.DisableScissor();
}

// Lights and fog.

inline void WriteDisableLights(GfxDeviceClient& out, int startLight)
{
    out.Write(int32_t(startLight));
}
inline void RunDisableLights(GfxCommandReader& in)
{
    in.device.DisableLights(in.Value<int32_t>());
}

inline void WriteSetLight(GfxDeviceClient& out, int light, const GfxVertexLight& data)
{
    out.Write(int32_t(light));
    out.Write(data);
}
inline void RunSetLight(GfxCommandReader& in)
{
    // The index is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated. With both reads inside the call, the light's data could be taken
    // from the stream before the index.
    const int32_t light = in.Value<int32_t>();
    in.device.SetLight(light, in.Block<GfxVertexLight>());
}

inline void WriteSetAmbient(GfxDeviceClient& out, const float ambient[4])
{
    // As in SetColor, the array arrives as a pointer, so its 16 bytes are given explicitly.
    out.WriteBytes(ambient, 16, 4);
}
inline void RunSetAmbient(GfxCommandReader& in)
{
    in.device.SetAmbient(in.Floats(4));
}

// Both forms return where the fog record starts in the stream, which a recording keeps. Recorded, the mode is
// fixed and the colour and the three distances come from properties, in the order of the record's fields.
inline uint32_t WriteEnableFog(GfxDeviceClient& out, const GfxFogParams& fog)
{
    // Taken before the write, this is the current size rounded up to a multiple of 4, where the
    // record's first word goes: a size of 13 gives 16, and a size of 16 stays 16.
    const uint32_t at = (out.GetCurrentStream().GetCurrentSize() + 3) & ~3u;
    out.Write(fog);
    return at;
}
inline uint32_t WriteEnableFog(GfxDeviceClient& out, int fogMode, const Tintora::FloatRef& start,
                               const Tintora::FloatRef& end, const Tintora::FloatRef& density,
                               const Tintora::ColorRef& color, const Tintora::PropertySheet* props)
{
    const uint32_t at = (out.GetCurrentStream().GetCurrentSize() + 3) & ~3u;
    out.Write(int32_t(fogMode));
    // The colour comes right after the mode although it is the last of the referenced values in
    // the parameter list. Counted from at, the colour lies at 4, start at 20, end at 24 and
    // density at 28, which makes 32 bytes for the reader to take as one GfxFogParams.
    out.WriteColorRef(color, props);
    out.WriteFloatRef(start, props);
    out.WriteFloatRef(end, props);
    out.WriteFloatRef(density, props);
    return at;
}
inline void RunEnableFog(GfxCommandReader& in)
{
    in.device.EnableFog(in.Block<GfxFogParams>());
}

inline void RunDisableFog(GfxCommandReader& in)
{
    in.device.DisableFog();
}
} // namespace GfxCommands
