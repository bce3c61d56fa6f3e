#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MetalTestDevice.h"

// The OpenGL ES devices' image scenes drawn through the Metal device with programs of its own language, compared
// with the same references.
namespace
{
constexpr int kTolerance = 2;

const char* const kColorVertex = R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.xlv_COLOR = _mtl_i._glesColor;
  return _mtl_o;
}
)";

const char* const kColorFragment = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Unused;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_COLOR);
  return _mtl_o;
}
)";

const char* const kTexturedVertex = R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  return _mtl_o;
}
)";

const char* const kTexturedFragment = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Tint;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _MainTex [[texture(0)]], sampler _mtlsmp_MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_MainTex.sample(_mtlsmp_MainTex, _mtl_i.xlv_TEXCOORD0) * _mtl_u._Tint);
  return _mtl_o;
}
)";

struct MetalSceneVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

class GfxDeviceMetalImages : public MetalDeviceTest
{
protected:
    struct Stage
    {
        std::unique_ptr<GpuProgramMetal> program;
        GpuProgramParameters params;
    };

    void SetUp() override
    {
        GetGfxDeviceModule().registerClasses();
        MetalDeviceTest::SetUp();
        ResetGraphicsCaps();
        LogCapture log;
        m_Gfx.reset(CreateGfxDeviceMetal(m_Device.Get(), 64, 64));
        ASSERT_TRUE(m_Gfx);
        m_Target = m_Gfx->CreateRenderColorSurface(TextureID(), 64, 64, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
        m_Gfx->SetRenderTarget(m_Target, nullptr, 0, 0);
        m_Gfx->SetProjectionMatrix(Matrix4x4f::identity);
        m_Gfx->SetViewMatrix(Matrix4x4f::identity);
        m_Gfx->SetRasterState(m_Gfx->CreateRasterState(RasterStateDesc{kCullOff, 0, 0.0f}));
    }
    void TearDown() override
    {
        m_Gfx->DestroyRenderSurface(m_Target);
        m_Stages.clear();
        m_Gfx.reset();
        ResetGraphicsCaps();
        MetalDeviceTest::TearDown();
    }

    Stage& MakeStage(const char* text, int constantBytes, const char* vector)
    {
        auto stage = std::make_unique<Stage>();
        stage->program.reset(CreateGpuProgramMetal(text));
        EXPECT_FALSE(stage->program->IsFailed()) << text;
        GpuProgramUniforms& u = stage->params.CreateUniforms();
        const int buffer = u.AddConstantBuffer(FastPropertyName((std::string(text, 8) + "Constants").c_str()).index,
                                               constantBytes, 0);
        if (std::strncmp(text, "metal_vs", 8) == 0)
            u.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, buffer, nullptr);
        if (vector != nullptr)
            u.AddVectorParam(0, 0, 4, vector, buffer, nullptr);
        u.MakeReady();
        m_Stages.push_back(std::move(stage));
        return *m_Stages.back();
    }

    void Bind(Stage& vertex, Stage& fragment, const std::vector<uint8_t>& fragmentValues)
    {
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* buffers[kShaderTypeCount] = {};
        programs[kShaderVertex] = vertex.program.get();
        programs[kShaderFragment] = fragment.program.get();
        params[kShaderVertex] = &vertex.params;
        params[kShaderFragment] = &fragment.params;
        buffers[kShaderFragment] = fragmentValues.empty() ? nullptr : fragmentValues.data();
        m_Gfx->SetShaders(programs, params, buffers);
    }

    VBO* Mesh(const std::vector<MetalSceneVertex>& vertices, const std::vector<uint16_t>& indices)
    {
        VBO* vbo = m_Gfx->CreateVBO();
        VertexBufferData data;
        data.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        data.channels[kVertexChannelColor] = {0, 12, kChannelFormatColor, 4};
        data.channels[kVertexChannelTexCoord0] = {0, 16, kChannelFormatFloat, 2};
        data.streams[0].channelMask = 1u | 4u | 8u;
        data.streams[0].stride = sizeof(MetalSceneVertex);
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.bufferSize = uint32_t(vertices.size() * sizeof(MetalSceneVertex));
        data.vertexCount = uint32_t(vertices.size());
        vbo->UpdateVertexData(data);
        vbo->UpdateIndexData(indices.data(), int(indices.size()));
        return vbo;
    }

    void Clear(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        m_Gfx->Clear(kGfxClearAll, color, 1.0f, 0);
    }

    // The target as RGBA rows, top first (the layer's rows run from the top).
    ImageRGBA8 ReadBack()
    {
        std::vector<uint8_t> pixels;
        TextureFormat format;
        EXPECT_TRUE(m_Gfx->ReadPixels(*MetalSurfaceFromHandle(m_Target), 0, 0, 64, 64, pixels, format));
        EXPECT_EQ(format, TextureFormat::BGRA32);
        ImageRGBA8 picture;
        picture.Resize(64, 64, ImageRGBA8::kTopDown);
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        {
            picture.pixels[i] = pixels[i + 2];
            picture.pixels[i + 1] = pixels[i + 1];
            picture.pixels[i + 2] = pixels[i];
            picture.pixels[i + 3] = pixels[i + 3];
        }
        return picture;
    }

    void ExpectReference(const ImageRGBA8& picture, const char* name)
    {
        const ImageComparison result = CompareWithReference(picture, name, kTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    std::unique_ptr<GfxDeviceMetal> m_Gfx;
    RenderSurfaceHandle m_Target = nullptr;
    std::vector<std::unique_ptr<Stage>> m_Stages;
};

TEST_F(GfxDeviceMetalImages, ClearFillsTheTargetWithExactlyTheColour)
{
    Clear(0.2f, 0.4f, 0.6f);
    const ImageRGBA8 picture = ReadBack();
    EXPECT_EQ(picture.PixelFromTop(0, 0), 0x336699FFu);
    EXPECT_EQ(picture.PixelFromTop(63, 63), 0x336699FFu);
    ExpectReference(picture, "gles2-clear");
}

TEST_F(GfxDeviceMetalImages, VertexColouredTriangle)
{
    Stage& vertex = MakeStage(kColorVertex, 64, nullptr);
    Stage& fragment = MakeStage(kColorFragment, 16, "_MetalSceneUnused");
    VBO* mesh = Mesh({{-0.8f, -0.8f, 0, 255, 0, 0, 255, 0, 0},
                      {0.8f, -0.8f, 0, 0, 255, 0, 255, 0, 0},
                      {0.0f, 0.8f, 0, 0, 0, 255, 255, 0, 0}},
                     {0, 1, 2});
    Clear(0.1f, 0.1f, 0.1f);
    Bind(vertex, fragment, {});
    VertexChannelMap channels;
    channels.Bind(kVertexChannelVertex, kShaderInputVertex);
    channels.Bind(kVertexChannelColor, kShaderInputColor);
    mesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().drawCalls, 1);
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().triangles, 1);
    ExpectReference(ReadBack(), "gles2-triangle");
    m_Gfx->DeleteVBO(mesh);
}

TEST_F(GfxDeviceMetalImages, TexturedQuadWithATint)
{
    Stage& vertex = MakeStage(kTexturedVertex, 64, nullptr);
    Stage& fragment = MakeStage(kTexturedFragment, 16, "_Tint");
    fragment.params.GetUniforms()->AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
    fragment.params.GetUniforms()->MakeReady();
    std::vector<uint8_t> texels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool red = (x + y) % 2 == 0;
            texels.insert(texels.end(), {255, uint8_t(red ? 0 : 255), uint8_t(red ? 0 : 255), 255});
        }
    const TextureID texture = m_Gfx->CreateTextureID();
    m_Gfx->UploadTexture2D(texture, kTexDim2D, texels.data(), int(texels.size()), 4, 4, TextureFormat::RGBA32, 1, 0,
                           0, 0, 0);
    m_Gfx->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, 0);
    VBO* mesh = Mesh({{-0.75f, -0.75f, 0, 255, 255, 255, 255, 0, 0},
                      {0.75f, -0.75f, 0, 255, 255, 255, 255, 1, 0},
                      {0.75f, 0.75f, 0, 255, 255, 255, 255, 1, 1},
                      {-0.75f, 0.75f, 0, 255, 255, 255, 255, 0, 1}},
                     {0, 1, 2, 3});
    // The value block: the tint (16 bytes), then the texture binding (80 bytes).
    std::vector<uint8_t> values(16 + sizeof(TexEnvBindingRecord));
    const float tint[4] = {1.0f, 1.0f, 0.5f, 1.0f};
    std::memcpy(values.data(), tint, sizeof tint);
    TexEnvBindingRecord binding;
    binding.textureID = texture.m_ID;
    binding.flags = uint16_t(kTexDim2D | 0x100);
    std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
    std::memcpy(values.data() + 16, &binding, sizeof binding);
    Clear(0, 0, 0);
    Bind(vertex, fragment, values);
    VertexChannelMap channels;
    channels.Bind(kVertexChannelVertex, kShaderInputVertex);
    channels.Bind(kVertexChannelTexCoord0, kShaderInputTexCoord0);
    mesh->DrawVBO(channels, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().triangles, 2);
    ExpectReference(ReadBack(), "gles2-textured-quad");
    m_Gfx->DeleteTexture(texture);
    m_Gfx->DeleteVBO(mesh);
}
} // namespace
