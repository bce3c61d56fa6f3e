// 10,000 draws of one mesh, each with its own world matrix, through the Metal device (constants in its ring,
// cached pipeline, bindings filtered), against the same draws made by hand on the Metal layer (one pipeline,
// the matrix written into shared memory and bound at its offset, the draw). Each case ends by committing the
// command buffer and waiting for it, and is timed from its second frame. The device should stay within 1.5x of
// the hand-made draws.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "Platform/Metal/MetalCommands.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Benchmarks/BenchSmoke.h"

namespace
{
// Each case sets up a triangle, shaders and a small target once, then defines a drawFrame lambda
// that records all the draws into one command buffer, commits it and blocks until it has
// completed. Both use the same shader text, vertices and matrices, so the comparison is about the
// work of issuing a draw. One goes through device state, mesh and shader parameters, the other
// writes constants and encoder calls directly. An untimed call of drawFrame precedes each timed
// loop.
constexpr int kDraws = 10000;

// The first line is a tag and not Metal source. The device case passes the whole text, while the
// hand-made case skips the tag by its length, so changing the tag means changing that offset too.
const char* const kVertexText = R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
)";

const char* const kFragmentText = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Tint;
};
fragment xlatMtlShaderOutput xlatMtlMain (constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_mtl_u._Tint);
  return _mtl_o;
}
)";

// The triangle spans only 0.001 in clip space, which keeps the GPU's share of the work small.
const float kTriangle[9] = {0, 0, 0, 0.001f, 0, 0, 0, 0.001f, 0};
const uint16_t kIndices[3] = {0, 1, 2};

Matrix4x4f MetalDrawWorld(int i)
{
    Matrix4x4f m = Matrix4x4f::identity;
    m[12] = float(i % 100) * 0.001f;
    m[13] = float(i / 100) * 0.001f;
    return m;
}

MetalRef<MetalDevice> MakeMetalDrawDevice()
{
    // The benchmark library may call a case several times, and both cases come through here. The
    // static's initializer registers the classes on the first call only.
    static bool registered = [] {
        GetGfxDeviceModule().registerClasses();
        return true;
    }();
    (void)registered;
    return MetalRef<MetalDevice>::Adopt(MetalDevice::Create(MetalDeviceOptions()));
}

void BM_MetalDeviceDraws(benchmark::State& state)
{
    MetalRef<MetalDevice> metal = MakeMetalDrawDevice();
    if (!metal)
    {
        state.SkipWithError("no Metal device");
        return;
    }
    // Locals are destroyed in reverse order, so the programs go before the device and the device
    // before the Metal object it was made from.
    std::unique_ptr<GfxDeviceMetal> device(CreateGfxDeviceMetal(metal.Get(), 1, 1));
    std::unique_ptr<GpuProgramMetal> vertex(CreateGpuProgramMetal(kVertexText));
    std::unique_ptr<GpuProgramMetal> fragment(CreateGpuProgramMetal(kFragmentText));
    GpuProgramParameters vertexParams, fragmentParams;
    GpuProgramUniforms& vu = vertexParams.CreateUniforms();
    // 64 bytes hold one 4x4 float matrix. The returned index ties the parameter added next to this
    // buffer.
    const int vb = vu.AddConstantBuffer(FastPropertyName("MetalDrawBenchVertex").index, 64, 0);
    vu.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, vb, nullptr);
    vu.MakeReady();
    GpuProgramUniforms& fu = fragmentParams.CreateUniforms();
    const int fb = fu.AddConstantBuffer(FastPropertyName("MetalDrawBenchFragment").index, 16, 0);
    // The shader reads its float4 by position in the buffer, so this name need not match the field
    // _Tint.
    fu.AddVectorParam(0, 0, 4, "_MetalDrawBenchTint", fb, nullptr);
    fu.MakeReady();

    RenderSurfaceHandle target =
        device->CreateRenderColorSurface(TextureID(), 1, 1, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    VBO* mesh = device->CreateVBO();
    VertexBufferData data;
    data.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.streams[0].channelMask = 1;
    // Three floats of four bytes, with no padding between vertices.
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<const uint8_t*>(kTriangle);
    data.bufferSize = sizeof kTriangle;
    data.vertexCount = 3;
    mesh->UpdateVertexData(data);
    mesh->UpdateIndexData(kIndices, 3);
    VertexChannelMap channels;
    channels.Bind(kVertexChannelVertex, kShaderInputVertex);
    // With identity projection and view, the combined matrix equals the world matrix, which is
    // what the hand-made case copies straight into its buffer.
    device->SetProjectionMatrix(Matrix4x4f::identity);
    device->SetViewMatrix(Matrix4x4f::identity);

    // Indexed by shader stage. The stages not set below stay null.
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* buffers[kShaderTypeCount] = {};
    programs[kShaderVertex] = vertex.get();
    programs[kShaderFragment] = fragment.get();
    params[kShaderVertex] = &vertexParams;
    params[kShaderFragment] = &fragmentParams;
    // Loops and item counts use this value and not kDraws, so the rate stays right if BenchCount
    // returns another number.
    const int draws = BenchCount(kDraws);
    uint32_t frame = 1;
    const auto drawFrame = [&] {
        device->StartFrame(frame);
        device->SetRenderTarget(target, nullptr, 0, 0);
        device->SetShaders(programs, params, buffers);
        for (int i = 0; i < draws; ++i)
        {
            device->SetWorldMatrix(MetalDrawWorld(i));
            mesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);
        }
        MetalRef<MetalCommandBuffer> commands = MetalTakeCommandBuffer(*device);
        commands->Commit();
        commands->WaitUntilCompleted();
        // Reported after the wait, with the same number StartFrame received; the increment then
        // prepares the next frame.
        MetalFrameCompleted(*device, frame++);
        // Metal bindings don't carry over to a new encoder, so state remembered from this frame
        // must not filter out the next frame's bindings.
        device->InvalidateState();
    };
    // The device makes its pipeline and constant buffers at the first draws, as the hand-made case does before
    // its loop: both are timed from their second frame.
    drawFrame();
    for (auto _ : state)
        drawFrame();
    state.SetItemsProcessed(state.iterations() * draws);
    // Both objects came from the device and are given back while it still exists.
    device->DeleteVBO(mesh);
    device->DestroyRenderSurface(target);
}
// The thread sleeps while the GPU works, which CPU time would miss, so wall time is measured.
BENCHMARK(BM_MetalDeviceDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MetalDrawsByHand(benchmark::State& state)
{
    MetalRef<MetalDevice> metal = MakeMetalDrawDevice();
    if (!metal)
    {
        state.SkipWithError("no Metal device");
        return;
    }
    MetalError error;
    // Nine characters are the tag metal_vs and its line break. The fragment tag has the same
    // length.
    MetalRef<MetalLibrary> vertexLibrary =
        MetalRef<MetalLibrary>::Adopt(metal->NewLibrary(kVertexText + 9, &error));
    MetalRef<MetalLibrary> fragmentLibrary =
        MetalRef<MetalLibrary>::Adopt(metal->NewLibrary(kFragmentText + 9, &error));
    if (!vertexLibrary || !fragmentLibrary)
    {
        state.SkipWithError(error.failureReason.c_str());
        return;
    }
    MetalRef<MetalFunction> vertex = MetalRef<MetalFunction>::Adopt(vertexLibrary->NewFunction("xlatMtlMain"));
    MetalRef<MetalFunction> fragment = MetalRef<MetalFunction>::Adopt(fragmentLibrary->NewFunction("xlatMtlMain"));
    MetalVertexDescriptor layout;
    // The shader's constants occupy buffer index 0, so vertices go to index 1, here, in the layout
    // and in SetVertexBuffer. The attribute is a float4 fed by three floats; Metal fills w with 1,
    // which lets the matrix translation apply.
    layout.attributes[0] = {kMetalVertexFormatFloat3, 0, 1};
    layout.layouts[1] = {12, kMetalVertexStepFunctionPerVertex, 1};
    MetalRenderPipelineDescriptor pd;
    pd.vertexFunction = vertex.Get();
    pd.fragmentFunction = fragment.Get();
    pd.vertexDescriptor = &layout;
    // Must equal the target texture's format, as Metal requires of a pipeline and its render pass.
    pd.colorAttachments[0].pixelFormat = kMetalPixelFormatBGRA8Unorm;
    MetalRef<MetalRenderPipelineState> pipeline =
        MetalRef<MetalRenderPipelineState>::Adopt(metal->NewRenderPipelineState(pd, &error));
    MetalTextureDescriptor td;
    td.pixelFormat = kMetalPixelFormatBGRA8Unorm;
    MetalRef<MetalTexture> target = MetalRef<MetalTexture>::Adopt(metal->NewTexture(td));
    MetalRef<MetalBuffer> vertices = MetalRef<MetalBuffer>::Adopt(metal->NewBuffer(kTriangle, sizeof kTriangle));
    MetalRef<MetalBuffer> indices = MetalRef<MetalBuffer>::Adopt(metal->NewBuffer(kIndices, sizeof kIndices));
    const int draws = BenchCount(kDraws);
    // One 64-byte-aligned slot per draw: the matrix, and the tint after it.
    MetalRef<MetalBuffer> constants = MetalRef<MetalBuffer>::Adopt(metal->NewBuffer(size_t(draws) * 128));
    MetalRef<MetalCommandQueue> queue = MetalRef<MetalCommandQueue>::Adopt(metal->NewCommandQueue());
    // A Metal command buffer can be committed once, so each frame takes a new one from the queue.
    const auto drawFrame = [&] {
        MetalRef<MetalCommandBuffer> commands = MetalRef<MetalCommandBuffer>::Adopt(queue->NewCommandBuffer());
        MetalRenderPassDescriptor pass;
        pass.colorAttachments[0].texture = target.Get();
        pass.colorAttachments[0].loadAction = kMetalLoadActionLoad;
        pass.colorAttachments[0].storeAction = kMetalStoreActionStore;
        MetalRef<MetalRenderCommandEncoder> encoder =
            MetalRef<MetalRenderCommandEncoder>::Adopt(commands->NewRenderCommandEncoder(pass));
        encoder->SetRenderPipelineState(pipeline.Get());
        encoder->SetVertexBuffer(vertices.Get(), 0, 1);
        uint8_t* slots = static_cast<uint8_t*>(constants->Contents());
        for (int i = 0; i < draws; ++i)
        {
            const Matrix4x4f world = MetalDrawWorld(i);
            // The GPU reads the slots after the commit, when the whole loop has run. With one
            // shared slot, all draws would see the last matrix. Draw 2 has its matrix at byte 256
            // and its fragment binding at 320.
            std::memcpy(slots + size_t(i) * 128, world.GetPtr(), 64);
            encoder->SetVertexBuffer(constants.Get(), size_t(i) * 128, 0);
            encoder->SetFragmentBuffer(constants.Get(), size_t(i) * 128 + 64, 0);
            encoder->DrawIndexedPrimitives(kMetalPrimitiveTypeTriangle, 3, kMetalIndexTypeUInt16, indices.Get(), 0);
        }
        // Metal requires the encoder to be ended before its command buffer is committed.
        encoder->EndEncoding();
        commands->Commit();
        // Also keeps the next frame from overwriting slots that the GPU is still reading.
        commands->WaitUntilCompleted();
    };
    drawFrame();
    for (auto _ : state)
        drawFrame();
    state.SetItemsProcessed(state.iterations() * draws);
}
BENCHMARK(BM_MetalDrawsByHand)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
