#pragma once

#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The immediate geometry commands: a primitive's vertices one attribute at a time between a begin and an end. Each
// writer beside its reader; the rows are in GfxCommandTable.h.

namespace GfxCommands
{

// A vertex's position, normal or texture coordinates on every unit: three floats.
inline void WriteImmediateXYZ(GfxDeviceClient& out, float x, float y, float z)
{
    const float v[3] = {x, y, z};
    out.Write(v);
}
template <void (GfxDevice::*Immediate)(float, float, float)>
void RunImmediateXYZ(GfxCommandReader& in)
{
    const float* v = in.Floats(3);
    (in.device.*Immediate)(v[0], v[1], v[2]);
    in.Release();
}

inline void WriteImmediateColor(GfxDeviceClient& out, float r, float g, float b, float a)
{
    const float v[4] = {r, g, b, a};
    out.Write(v);
}
inline void RunImmediateColor(GfxCommandReader& in)
{
    const float* v = in.Floats(4);
    in.device.ImmediateColor(v[0], v[1], v[2], v[3]);
    in.Release();
}

inline void WriteImmediateTexCoord(GfxDeviceClient& out, int unit, float x, float y, float z)
{
    out.Write(int32_t(unit));
    const float v[3] = {x, y, z};
    out.Write(v);
}
inline void RunImmediateTexCoord(GfxCommandReader& in)
{
    const int32_t unit = in.Value<int32_t>();
    const float* v = in.Floats(3);
    in.device.ImmediateTexCoord(unit, v[0], v[1], v[2]);
    in.Release();
}

inline void WriteImmediateBegin(GfxDeviceClient& out, GfxPrimitiveType type)
{
    out.Write(int32_t(type));
}
inline void RunImmediateBegin(GfxCommandReader& in)
{
    in.device.ImmediateBegin(GfxPrimitiveType(in.Value<int32_t>()));
}

inline void RunImmediateEnd(GfxCommandReader& in)
{
    in.device.ImmediateEnd();
    in.Release();
}
} // namespace GfxCommands
