#pragma once

#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ComputeBuffer;
struct DeviceBlendState;
class Mesh;
class VBO;
class Matrix4x4f;
struct Quaternionf;
struct Vector3f;
struct VertexChannelMap;

// Drawing and clearing right away on the device, outside the renderer lists, with the pass applied last.

// The submesh index is clamped to the last submesh (negative ones too); a mesh without submeshes draws nothing.
void DrawMeshVBO(VBO& vbo, const Mesh& mesh, const VertexChannelMap& channels, int subMeshIndex);
void DrawMeshSubset(const VertexChannelMap& channels, Mesh& mesh, int subMeshIndex);
// Submesh -1 draws every submesh. The device's view (the current camera's while one renders) and world matrices
// are restored afterwards.
void DrawMeshNow(const VertexChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);
void DrawMeshNowAt(const VertexChannelMap& channels, Mesh& mesh, const Vector3f& position,
                   const Quaternionf& rotation, int subMeshIndex);
// Logged and skipped where the device has no indirect drawing (every device here).
void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBuffer* buffer, uint32_t argumentOffset);

// Clear flags of GfxDevice::Clear: 1 colour, 2 depth, 4 stencil. The device clears the whole target, so a
// viewport covering part of it is cleared with a quad instead, which leaves depth and stencil values aside.
void ClearRenderTarget(uint32_t clearFlags, const float color[4], float depth, int stencil);
// Needs the built-in clear shader with its eight passes, one per combination of the flags; draws nothing without.
void ClearWithQuad(uint32_t clearFlags, const float color[4]);

namespace Tintora
{
class PropertySheet;
struct ColorRef;
struct FloatRef;
} // namespace Tintora

// A pass's fixed-function state on the device. While the device records a display list the values go to its
// recording variant unresolved, with the sheet; otherwise each literal or property value is resolved from the
// sheet and the direct variant gets the results.
void SetBlendStateFromProperties(const DeviceBlendState* state, const Tintora::FloatRef& alphaRef,
                                 const Tintora::PropertySheet& props);
void SetMaterialFromProperties(const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                               const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                               const Tintora::FloatRef& shininess, const Tintora::PropertySheet& props);
void SetColorFromProperties(const Tintora::ColorRef& color, const Tintora::PropertySheet& props);
// Fog mode and the start, end and density values, then the colour; the mode is used as given.
void SetFogFromProperties(int fogMode, const Tintora::FloatRef& start, const Tintora::FloatRef& end,
                          const Tintora::FloatRef& density, const Tintora::ColorRef& color,
                          const Tintora::PropertySheet& props);
