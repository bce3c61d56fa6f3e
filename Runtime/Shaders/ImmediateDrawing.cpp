/*
 * Performs draws and clears at once on the graphics device, outside the render loops. Mesh draws
 * set the transforms, pick the vertex buffer that fits the shader's channels, draw one or all
 * submeshes and put the matrices back. Clears use the device where its clear can be confined to
 * the viewport or the viewport fills the target, and otherwise draw a quad. The remaining
 * functions apply shader state, resolving property references immediately or handing them over
 * unresolved while the device is recording.
 */
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Shaders/ImmediateDrawing.h"

#include <algorithm>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Shaders/ComputeBuffer.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// One pass for each combination of the three low clear flag bits.
constexpr int kClearShaderPassCount = 8;
// The transform types the two entry points draw their matrices with.
constexpr int kDrawMeshNowTransformType = 1;
constexpr int kDrawMeshNowAtTransformType = 0;

void DrawMeshNowImpl(const VertexChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                     int transformType)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    RenderingCameraView view;
    // A mesh is drawn from the current camera's view, whatever view was set before; without a
    // current camera the device's view stays. This must come before the world matrix, which
    // setting the view resets.
    if (GetCurrentCameraView(view))
        device.SetViewMatrix(view.worldToCamera);
    device.SetWorldMatrixAndType(matrix, transformType);
    // -1 stands for all submeshes and is handled here, before the clamping in DrawMeshVBO could
    // turn it into the last one.
    if (subMeshIndex == -1)
    {
        for (uint32_t i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshSubset(channels, mesh, int(i));
    }
    else
        DrawMeshSubset(channels, mesh, subMeshIndex);
    // Again the view before the world matrix, or the restored world matrix would be lost.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}
} // namespace

void DrawMeshVBO(VBO& vbo, const Mesh& mesh, const VertexChannelMap& channels, int subMeshIndex)
{
    const uint32_t count = mesh.GetSubMeshCount();
    if (count == 0)
        return;
    // Out-of-range indices fall back to the last submesh: index 7 of 3 draws submesh 2. A negative
    // index turns into a huge unsigned one and clamps the same way. The early return for no
    // submeshes keeps count - 1 from wrapping.
    const SubMesh& sub = mesh.GetSubMesh(std::min(uint32_t(subMeshIndex), count - 1));
    vbo.DrawVBO(channels, sub.firstByte, sub.indexCount, GfxPrimitiveType(sub.topology), sub.firstVertex,
                sub.vertexCount);
}

void DrawMeshSubset(const VertexChannelMap& channels, Mesh& mesh, int subMeshIndex)
{
    // A mesh that yields no buffer for these channels draws nothing, silently.
    if (VBO* vbo = mesh.GetSharedVBO(channels.sourceMap))
        DrawMeshVBO(*vbo, mesh, channels, subMeshIndex);
}

void DrawMeshNow(const VertexChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
    DrawMeshNowImpl(channels, mesh, matrix, subMeshIndex, kDrawMeshNowTransformType);
}

void DrawMeshNowAt(const VertexChannelMap& channels, Mesh& mesh, const Vector3f& position,
                   const Quaternionf& rotation, int subMeshIndex)
{
    Matrix4x4f matrix;
    // The rotation is written first and the position added after it; the result has no scale.
    QuaternionToMatrix(rotation, matrix);
    matrix.SetPosition(position);
    DrawMeshNowImpl(channels, mesh, matrix, subMeshIndex, kDrawMeshNowAtTransformType);
}

void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBuffer* buffer, uint32_t argumentOffset)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasComputeShaders || !caps.hasIndirectDraw)
    {
        ErrorString("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    // A handle of 0 means the buffer has no device object to read arguments from.
    if (buffer == nullptr || buffer->GetBufferHandle() == 0)
    {
        ErrorString("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawProceduralIndirect(topology, buffer->GetBufferHandle(), argumentOffset);
    GfxDeviceStats::Counters& counters = device.GetFrameStats().GetCounters();
    // The real counts sit in the argument buffer and are not known here, so the statistics count
    // one of each per call.
    ++counters.drawCalls;
    ++counters.triangles;
    ++counters.trianglesSent;
    ++counters.vertices;
}

void ClearRenderTarget(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GfxDevice& device = GetGfxDevice();
    int viewport[4] = {};
    device.GetViewport(viewport);
    const int width = device.GetCurrentTargetWidth();
    const int height = device.GetCurrentTargetHeight();
    // A device whose clear ignores the viewport may still use it when the viewport is the full
    // target. A 400 by 300 viewport on an 800 by 600 target takes the quad instead, so pixels
    // outside it are kept.
    if (GetGraphicsCaps().clearHonoursViewport ||
        (viewport[0] == 0 && viewport[1] == 0 && viewport[2] == width && viewport[3] == height))
        device.Clear(clearFlags, color, depth, stencil);
    else
        ClearWithQuad(clearFlags, color);
}

void ClearWithQuad(uint32_t clearFlags, const float color[4])
{
    Shader* shader = Shader::GetClearShader();
    Tintora::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // Checked before any device state changes, so an unusable shader leaves the device as it was.
    // The exact pass count also makes the index below valid.
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0 ||
        runtime->GetActiveSubShader().passes.size() != size_t(kClearShaderPassCount))
        return;
    GfxDevice& device = GetGfxDevice();
    // The mask keeps the index within 0 to 7, one of the eight passes.
    runtime->GetActiveSubShader().passes[clearFlags & 7]->ApplyPass(0, *Tintora::GetGlobalProperties(), shader);

    const bool wireframe = device.GetWireframe();
    // In wireframe the quad would colour just its edges.
    device.SetWireframe(false);
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedProjection = device.GetProjectionMatrix();
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    device.SetProjectionMatrix(ortho);
    // This resets the world matrix too, so the corners below are used as given.
    device.SetViewMatrix(Matrix4x4f::identity);

    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(color[0], color[1], color[2], color[3]);
    // The corners span the projection's unit square, and z of -100 puts them on its far plane, so
    // the quad carries the farthest depth.
    device.ImmediateVertex(0.0f, 0.0f, -100.0f);
    device.ImmediateVertex(0.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 0.0f, -100.0f);
    device.ImmediateEnd();

    device.SetWireframe(wireframe);
    // The view first: setting it resets the world matrix.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
    device.SetProjectionMatrix(savedProjection);
}

void SetBlendStateFromProperties(const DeviceBlendState* state, const Tintora::FloatRef& alphaRef,
                                 const Tintora::PropertySheet& props)
{
    GfxDevice& device = GetGfxDevice();
    // While recording, the reference and the sheet's address are handed over instead of a value;
    // otherwise the reference is resolved against the sheet now. The three functions below follow
    // the same split.
    if (device.IsRecording())
        device.RecordSetBlendState(state, alphaRef, &props);
    else
        device.SetBlendState(state, Tintora::ResolveFloat(alphaRef, props));
}

void SetMaterialFromProperties(const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                               const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                               const Tintora::FloatRef& shininess, const Tintora::PropertySheet& props)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
    {
        device.RecordSetMaterial(ambient, diffuse, specular, emission, shininess, &props);
        return;
    }
    // Filled completely before the single device call: four colours and the shininess.
    GfxMaterialParams material;
    Tintora::ResolveColor(ambient, props, material.ambient);
    Tintora::ResolveColor(diffuse, props, material.diffuse);
    Tintora::ResolveColor(specular, props, material.specular);
    Tintora::ResolveColor(emission, props, material.emissive);
    material.shininess = Tintora::ResolveFloat(shininess, props);
    device.SetMaterial(material);
}

void SetColorFromProperties(const Tintora::ColorRef& color, const Tintora::PropertySheet& props)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
    {
        device.RecordSetColor(color, &props);
        return;
    }
    float resolved[4];
    Tintora::ResolveColor(color, props, resolved);
    device.SetColor(resolved);
}

void SetFogFromProperties(int fogMode, const Tintora::FloatRef& start, const Tintora::FloatRef& end,
                          const Tintora::FloatRef& density, const Tintora::ColorRef& color,
                          const Tintora::PropertySheet& props)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
    {
        device.RecordEnableFog(fogMode, start, end, density, color, &props);
        return;
    }
    GfxFogParams fog;
    // The mode is a plain number from the caller; the other fog values are looked up in the sheet.
    fog.mode = fogMode;
    Tintora::ResolveColor(color, props, fog.color);
    fog.start = Tintora::ResolveFloat(start, props);
    fog.end = Tintora::ResolveFloat(end, props);
    fog.density = Tintora::ResolveFloat(density, props);
    device.EnableFog(fog);
}
