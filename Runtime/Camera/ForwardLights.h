#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

class BaseRenderer;
class GfxDevice;
class Light;
struct ActiveLight;
struct ActiveLights;

// How one drawn object's lights are split for the forward and vertex-lit loops: per-pixel lights in additive
// passes, up to four vertex lights in the base pass, and the rest folded into a spherical-harmonics term with
// the ambient light. Blocks are appended to a byte buffer the render loop owns, one per drawn object.

struct LightImportance
{
    int32_t index;     // into ActiveLights::lights
    float importance;
};

// The header of one object's choice; the light pointers (additive ones first, then the vertex lights) follow it
// directly in the buffer.
struct ForwardLightsBlock
{
    float sh[27];                     // 9 RGB coefficients, coefficient-major
    const ActiveLight* mainLight;     // the directional light of the base pass, or null
    int32_t addLightCount;
    int32_t vertexLightCount;
    float lastAddLightBlend;          // its remainder goes to the first vertex light
    float lastVertexLightBlend;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
    // Header and pointers: where the next block in the buffer starts.
    size_t GetSize() const { return sizeof(ForwardLightsBlock) + sizeof(void*) * size_t(addLightCount + vertexLightCount); }
};

// A count followed by that many ActiveLight pointers.
struct VertexLitLightList
{
    int32_t count;
    int32_t padding;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
    size_t GetSize() const { return sizeof(VertexLitLightList) + sizeof(void*) * size_t(count); }
};

using LightBlockBuffer = std::vector<uint8_t>;

// Highest importance first; the result replaces out's contents.
void SortLightsByImportance(std::vector<LightImportance>& out, const int32_t* lightIndices, int count,
                            const ActiveLights& lights, const Vector3f& objectCenter);

// Appends a VertexLitLightList of the first lights by importance (at most 8 and the device's light count);
// returns its offset in the buffer.
size_t BuildVertexLitLightList(LightBlockBuffer& buffer, const int32_t* lightIndices, int count,
                               const ActiveLights& lights, BaseRenderer& object);

// Appends the object's ForwardLightsBlock; returns its offset in the buffer. The ambient colour is the render
// settings' one, already in the active colour space.
size_t BuildForwardLightsBlock(LightBlockBuffer& buffer, const int32_t* lightIndices, int count,
                               const ActiveLights& lights, BaseRenderer& object, bool objectLightmapped,
                               bool dualLightmaps, bool vertexLitPass, int pixelLightLimit, bool additivePassesOff,
                               const ColorRGBAf& ambient);

inline const ForwardLightsBlock& GetForwardLightsBlock(const LightBlockBuffer& buffer, size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(buffer.data() + offset);
}
inline const VertexLitLightList& GetVertexLitLightList(const LightBlockBuffer& buffer, size_t offset)
{
    return *reinterpret_cast<const VertexLitLightList*>(buffer.data() + offset);
}

// Adds the light, scaled by weight, to the 27 floats of sh as seen from the object.
void AddLightToSH(BaseRenderer& object, const Light& light, float* sh, float weight);

// Before the base pass: SH constants, the four vertex lights and the main light.
void SetupForwardBaseLights(const ForwardLightsBlock& block);
// Loads nine RGB spherical-harmonics coefficients (coefficient-major) into the device's built-ins.
void SetSHConstants(const float sh[27]);
// Before one additive pass, with the light's share (1 unless it is cross-faded).
void SetupForwardAddLight(Light& light, float fade);
// Fixed-function vertex lights; the device's remaining lights are switched off.
void SetupVertexLights(int count, const ActiveLight* const* lights);

// The light's screen rectangle (viewport units) as the device scissor.
void SetLightScissorRect(const Rectf& screenRect, const Rectf& viewportPixels, bool targetIsTexture,
                         GfxDevice& device);
void RestoreScissor(bool wasEnabled, const int savedRect[4], GfxDevice& device);

// Registers the "VERTEXLIGHT_ON" keyword; the camera module calls it once at start-up.
void InitializeForwardLights();
