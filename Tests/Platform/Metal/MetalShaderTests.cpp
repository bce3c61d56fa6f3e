#include "Platform/Metal/MetalShaderTranslator.h"
#include "Tests/Support/MetalTestDevice.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
class MetalShaderTest : public MetalDeviceTest
{
protected:
    // A pipeline of a library's two functions drawing into RGBA8; null, with the reason as a failure, if any
    // step fails.
    MetalRef<MetalRenderPipelineState> NewPipeline(const char* source, const char* vertex, const char* fragment)
    {
        MetalError error;
        MetalRef<MetalLibrary> library = MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(source, &error));
        if (!library)
        {
            ADD_FAILURE() << error.failureReason;
            return MetalRef<MetalRenderPipelineState>();
        }
        MetalRef<MetalFunction> vs = MetalRef<MetalFunction>::Adopt(library->NewFunction(vertex));
        MetalRef<MetalFunction> fs = MetalRef<MetalFunction>::Adopt(library->NewFunction(fragment));
        MetalRenderPipelineDescriptor pd;
        pd.vertexFunction = vs.Get();
        pd.fragmentFunction = fs.Get();
        pd.colorAttachments[0].pixelFormat = kMetalPixelFormatRGBA8Unorm;
        MetalRef<MetalRenderPipelineState> pipeline =
            MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(pd, &error));
        if (!pipeline)
            ADD_FAILURE() << error.failureReason;
        return pipeline;
    }
};

// A full-target triangle pair whose colour the fragment function makes from its uniforms; the vertex output
// declares its members in another order than the fragment input reads them.
const char* const kMetalShaderTestSource = R"(#include <metal_stdlib>
using namespace metal;
struct VertexIn
{
    float2 pos [[attribute(0)]];
    float4 tint [[attribute(1)]];
};
struct VertexOut
{
    float4 tint;
    float4 position [[position]];
    float2 uv;
};
struct FragmentIn
{
    float2 uv;
    float4 tint;
};
struct Globals
{
    float3 offset;
    float scale;
    half4 halves;
    bool flag;
    float4x4 matrix;
    half4x4 halfMatrix;
};
struct FragmentOut
{
    half4 color [[color(0)]];
};
float4 shade(float4 c, float s);
vertex VertexOut vmain(VertexIn in [[stage_in]], constant Globals& g [[buffer(0)]])
{
    VertexOut out = {};
    out.position = g.matrix * float4(in.pos, 0.0, 1.0);
    out.uv = in.pos * 0.5 + 0.5;
    out.tint = in.tint;
    return out;
};
fragment FragmentOut fmain(FragmentIn in [[stage_in]], constant Globals& g [[buffer(0)]],
                           texture2d<float> tex [[texture(1)]], sampler smp [[sampler(1)]])
{
    FragmentOut out;
    float4 texel = tex.sample(smp, in.uv);
    float red = g.flag ? saturate(g.offset.z * g.scale) : 0.0h;
    out.color = half4(shade(float4(red, float(g.halves.y), float(g.halfMatrix[1][2]), 1.0), 1.0f) * texel);
    if (in.tint.a < 0.5)
        discard_fragment();
    return out;
};
float4 shade(float4 c, float s)
{
    (void)s;
    return c;
}
)";

uint16_t MetalShaderTestHalf(float value)
{
    // Exact for the values used here (powers of two and simple fractions).
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000;
    const int exponent = int((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = (bits >> 13) & 0x3FF;
    if (value == 0)
        return uint16_t(sign);
    return uint16_t(sign | (uint32_t(exponent) << 10) | mantissa);
}

// The text compiles, draws through a pipeline that matches varyings by name, keeps the Metal struct layout
// (float3 16 bytes, half 2, bool 4, half matrices 32 bytes) and puts clip space y up at the top of the target.
TEST_F(MetalShaderTest, ALibraryDrawsWithMetalLayoutAndClipSpace)
{
    MetalError error;
    MetalRef<MetalLibrary> library =
        MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(kMetalShaderTestSource, &error));
    ASSERT_TRUE(library) << error.failureReason;
    MetalRef<MetalFunction> vertex = MetalRef<MetalFunction>::Adopt(library->NewFunction("vmain"));
    MetalRef<MetalFunction> fragment = MetalRef<MetalFunction>::Adopt(library->NewFunction("fmain"));
    ASSERT_TRUE(vertex && fragment);
    EXPECT_EQ(library->NewFunction("missing"), nullptr);
    EXPECT_EQ(vertex->GetFunctionType(), kMetalFunctionTypeVertex);

    MetalVertexDescriptor layout;
    layout.attributes[0] = {kMetalVertexFormatFloat2, 0, 1};
    layout.attributes[1] = {kMetalVertexFormatUChar4Normalized, 8, 1};
    layout.layouts[1] = {12, kMetalVertexStepFunctionPerVertex, 1};
    MetalRenderPipelineDescriptor pd;
    pd.vertexFunction = vertex.Get();
    pd.fragmentFunction = fragment.Get();
    pd.vertexDescriptor = &layout;
    pd.colorAttachments[0].pixelFormat = kMetalPixelFormatRGBA8Unorm;
    MetalRef<MetalRenderPipelineState> pipeline =
        MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(pd, &error));
    ASSERT_TRUE(pipeline) << error.failureReason;

    // Two triangles over the top half of clip space (y from 0 to 1).
    struct Vertex
    {
        float x, y;
        uint8_t rgba[4];
    };
    const Vertex vertices[6] = {{-1, 0, {255, 255, 255, 255}}, {1, 0, {255, 255, 255, 255}},
                                {-1, 1, {255, 255, 255, 255}}, {1, 0, {255, 255, 255, 255}},
                                {1, 1, {255, 255, 255, 255}},  {-1, 1, {255, 255, 255, 255}}};
    MetalRef<MetalBuffer> vb = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(vertices, sizeof vertices));
    uint8_t globals[256] = {};
    const float offset[3] = {0, 0, 0.5f}, scale = 1.5f, identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // float3 takes 16 bytes, so scale follows at 16; half4 aligns to 8, bool takes 4, float4x4 aligns to 16.
    std::memcpy(globals + 0, offset, 12);
    std::memcpy(globals + 16, &scale, 4);
    const uint16_t halves[4] = {0, MetalShaderTestHalf(0.25f), 0, 0};
    std::memcpy(globals + 24, halves, 8);
    const uint32_t flag = 1;
    std::memcpy(globals + 32, &flag, 4);
    std::memcpy(globals + 48, identity, 64);
    // halfMatrix[1][2]: column 1 (8 bytes a column) row 2.
    const uint16_t element = MetalShaderTestHalf(0.5f);
    std::memcpy(globals + 112 + 8 + 4, &element, 2);
    MetalRef<MetalBuffer> ub = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(globals, sizeof globals));

    MetalRef<MetalTexture> white = NewTexture(kMetalPixelFormatRGBA8Unorm, 1, 1);
    const uint32_t whitePixel = 0xFFFFFFFFu;
    white->ReplaceRegion({{0, 0, 0}, {1, 1, 1}}, 0, 0, &whitePixel, 0, 0);
    MetalRef<MetalSamplerState> sampler =
        MetalRef<MetalSamplerState>::Adopt(m_Device->NewSamplerState(MetalSamplerDescriptor()));
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, 8, 8);

    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRef<MetalRenderCommandEncoder> encoder = NewClearingEncoder(*buffer, *target);
    encoder->SetRenderPipelineState(pipeline.Get());
    encoder->SetVertexBuffer(vb.Get(), 0, 1);
    encoder->SetVertexBuffer(ub.Get(), 0, 0);
    encoder->SetFragmentBuffer(ub.Get(), 0, 0);
    encoder->SetFragmentTexture(white.Get(), 1);
    encoder->SetFragmentSamplerState(sampler.Get(), 1);
    // The triangles wind counter-clockwise on the target as in clip space: culled unless that is the front.
    encoder->SetCullMode(kMetalCullModeBack);
    encoder->DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, 6);
    encoder->SetFrontFacingWinding(kMetalWindingCounterClockwise);
    encoder->DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, 6);
    encoder->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();

    const std::vector<uint32_t> pixels = ReadPixels(*target);
    // Red 0.75 (0.5 x 1.5), green 0.25 from the half, blue 0.5 from the half matrix: the top rows only.
    const uint32_t drawn = pixels[0];
    EXPECT_NEAR(double(drawn & 0xFF), 191.0, 1.0);
    EXPECT_NEAR(double((drawn >> 8) & 0xFF), 64.0, 1.0);
    EXPECT_NEAR(double((drawn >> 16) & 0xFF), 128.0, 1.0);
    EXPECT_EQ(drawn >> 24, 0xFFu);
    EXPECT_EQ(pixels[3 * 8], drawn);
    EXPECT_EQ(pixels[4 * 8], 0u);
    EXPECT_EQ(pixels[7 * 8 + 7], 0u);
}

// Text outside the subset is refused with its line, column and reason, and so is GLSL the compiler rejects
// (worded against the Metal text's line); nothing crashes.
TEST_F(MetalShaderTest, ErrorsNameTheLineAndTheReason)
{
    const struct
    {
        const char* source;
        const char* message;
    } cases[] = {
        {"struct A { float4 x; };\nvertex B f()\n{\n}\n", "program_source:2:8: error: unknown type name 'B'"},
        {"#define X 1\n", "program_source:1:1: error: preprocessor directive '#define' is not supported"},
        {"struct A { float4 x; ;\n", "program_source:1:10: error: '{' is not closed"},
        {"template<typename T> T f(T x) { return x; }\n", "program_source:1:1: error: 'template' is not supported"},
        {"float4 f(float4 x) { return x; }\n", "program_source:1:1: error: the source has no vertex or fragment function"},
        {"struct O { float4 p [[position]]; };\nvertex O f()\n{\n    O o;\n    o.p = float4(missing);\n    return o;\n}\n",
         "program_source:5: error: 'missing' : undeclared identifier"},
        {"struct O { float4 c [[color(0)]]; };\nfragment O f(texture2d<float> t [[texture(0)]], sampler s "
         "[[sampler(0)]])\n{\n    O o;\n    o.c = t.read(s);\n    return o;\n}\n",
         "the texture method 'read' is not supported"},
        {"struct O { float4 c [[color(0)]]; };\nfragment O f(constant float4* p [[buffer(0)]])\n{\n    O o;\n    return o;\n}\n",
         "buffers must be 'constant T&'"},
        {"\"text\"", "string and character literals are not supported"},
        {"vertex float4 f() { return float4(0); }", "returns an unsupported type"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        MetalError error;
        MetalRef<MetalLibrary> library = MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(c.source, &error));
        EXPECT_FALSE(library);
        EXPECT_EQ(error.description, "Compilation failed");
        EXPECT_NE(error.failureReason.find(c.message), std::string::npos) << error.failureReason;
    }
}

// A pipeline whose fragment function reads a varying the vertex function does not write, or whose vertex
// layout lacks an attribute the function reads, is refused with the name.
TEST_F(MetalShaderTest, PipelinesRefuseUnmatchedInputs)
{
    const char* source = R"(struct I { float4 p [[attribute(0)]]; float4 c [[attribute(3)]]; };
struct V { float4 p [[position]]; float4 c; };
struct F { float4 c; float4 extra; };
struct O { float4 color [[color(0)]]; };
vertex V vs(I i [[stage_in]]) { V v; v.p = i.p; v.c = i.c; return v; }
fragment O fs(F f [[stage_in]]) { O o; o.color = f.c + f.extra; return o; }
fragment O fs2(V f [[stage_in]]) { O o; o.color = f.c; return o; }
)";
    MetalError error;
    MetalRef<MetalLibrary> library = MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(source, &error));
    ASSERT_TRUE(library) << error.failureReason;
    MetalRef<MetalFunction> vs = MetalRef<MetalFunction>::Adopt(library->NewFunction("vs"));
    MetalRef<MetalFunction> fs = MetalRef<MetalFunction>::Adopt(library->NewFunction("fs"));
    MetalRef<MetalFunction> fs2 = MetalRef<MetalFunction>::Adopt(library->NewFunction("fs2"));
    MetalVertexDescriptor layout;
    layout.attributes[0] = {kMetalVertexFormatFloat4, 0, 1};
    layout.layouts[1] = {16, kMetalVertexStepFunctionPerVertex, 1};
    MetalRenderPipelineDescriptor pd;
    pd.vertexFunction = vs.Get();
    pd.fragmentFunction = fs.Get();
    pd.vertexDescriptor = &layout;
    pd.colorAttachments[0].pixelFormat = kMetalPixelFormatRGBA8Unorm;
    EXPECT_EQ(m_Device->NewRenderPipelineState(pd, &error), nullptr);
    EXPECT_NE(error.failureReason.find("vertex attribute 3 ('c')"), std::string::npos) << error.failureReason;
    // A constant attribute (stride 0 at the default buffer) serves it.
    layout.attributes[3] = {kMetalVertexFormatFloat4, 0, 5};
    layout.layouts[5] = {16, kMetalVertexStepFunctionConstant, 0};
    EXPECT_EQ(m_Device->NewRenderPipelineState(pd, &error), nullptr);
    EXPECT_NE(error.failureReason.find("'extra'"), std::string::npos) << error.failureReason;
    pd.fragmentFunction = fs2.Get();
    MetalRef<MetalRenderPipelineState> pipeline =
        MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(pd, &error));
    EXPECT_TRUE(pipeline) << error.failureReason;
}

// Vector comparisons give bool vectors (with a vector and a scalar too), == and != on vectors compare each
// component, scalar comparisons chain by precedence, and helpers take thread references, const or written.
TEST_F(MetalShaderTest, ComparisonsFollowMetalRules)
{
    const char* source = R"(#include <metal_stdlib>
using namespace metal;
struct V { float4 p [[position]]; };
struct G { float4 a; float4 b; };
struct O { half4 c [[color(0)]]; };
vertex V vs(uint id [[vertex_id]])
{
    V v;
    v.p = float4(float2((id << 1) & 2, id & 2) * 2.0 - 1.0, 0.0, 1.0);
    return v;
}
float4 pick(thread const float4& a, thread const float4& b, thread float4& smaller)
{
    smaller = select(a, b, b < a);
    return float4(a >= b);
}
fragment O fs(constant G& g [[buffer(0)]])
{
    O o;
    float4 m;
    float4 ge = pick(g.a, g.b, m);
    bool4 same = g.a == g.b;
    int count = 0;
    for (int i = 0; i < 4; ++i)
        count += g.a[i] != g.b[i] ? 1 : 0;
    float chained = (g.a.x < g.b.x) == (g.a.y < g.b.y) ? 0.0 : 0.25;
    chained += g.a.x < g.b.x == g.a.z <= g.b.z ? 0.0 : 1.0;
    o.c = half4(float4(dot(m, float4(0.25)), dot(ge, float4(0.25)),
                       float(count) * 0.25 + (any(same) && !all(same) ? 0.125 : 0.0),
                       chained + dot(float4(g.a > 0.4), float4(0.125))));
    return o;
}
)";
    MetalRef<MetalRenderPipelineState> pipeline = NewPipeline(source, "vs", "fs");
    ASSERT_TRUE(pipeline);
    const float globals[8] = {0.25f, 0.75f, 0.5f, 1.0f, 0.5f, 0.25f, 0.5f, 0.0f};
    MetalRef<MetalBuffer> ub = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(globals, sizeof globals));
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4);
    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRef<MetalRenderCommandEncoder> encoder = NewClearingEncoder(*buffer, *target);
    encoder->SetRenderPipelineState(pipeline.Get());
    encoder->SetFragmentBuffer(ub.Get(), 0, 0);
    encoder->DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, 3);
    encoder->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();
    const uint32_t drawn = ReadPixels(*target)[5];
    // The smaller of each pair (0.25, 0.25, 0.5, 0) averages 0.25; a >= b in three components; three differ
    // and one is the same; the chains give 0.25 and 0, and a > 0.4 holds three times.
    EXPECT_NEAR(double(drawn & 0xFF), 64.0, 1.0);
    EXPECT_NEAR(double((drawn >> 8) & 0xFF), 191.0, 1.0);
    EXPECT_NEAR(double((drawn >> 16) & 0xFF), 223.0, 1.0);
    EXPECT_NEAR(double(drawn >> 24), 159.0, 1.0);

    // A chain of comparisons too long to nest is refused, not handed on.
    std::string chain = "struct O { float4 c [[color(0)]]; };\nfragment O f()\n{\n    O o;\n    bool b = 1";
    for (int i = 0; i < 200; ++i)
        chain += " < 1";
    chain += ";\n    o.c = float4(b);\n    return o;\n}\n";
    const MetalTranslation refused = TranslateMetalShaderSource(chain);
    EXPECT_NE(refused.FormatErrors().find("program_source:5:"), std::string::npos) << refused.FormatErrors();
    EXPECT_NE(refused.FormatErrors().find("the comparisons nest too deeply"), std::string::npos);
}

// Moving a constant buffer's offset, alone or through SetVertexBufferOffset, is what the next draw reads, also
// after another pipeline; an offset past the end or off four bytes reads zeroes.
TEST_F(MetalShaderTest, DrawsReadTheirBuffersAtTheOffsetGiven)
{
    const char* source = R"(struct V { float4 p [[position]]; };
struct O { float4 c [[color(0)]]; };
vertex V vs(uint id [[vertex_id]], constant float4& shift [[buffer(1)]])
{
    V v;
    v.p = float4(float2((id << 1) & 2, id & 2) * 2.0 - 1.0, 0.0, 1.0) + shift;
    return v;
}
fragment O fs(constant float4& a [[buffer(0)]], constant float4& b [[buffer(3)]])
{
    O o;
    o.c = a + b;
    return o;
}
)";
    MetalRef<MetalRenderPipelineState> pipelines[2] = {NewPipeline(source, "vs", "fs"), NewPipeline(source, "vs", "fs")};
    ASSERT_TRUE(pipelines[0] && pipelines[1]);
    // Red, green, the alpha, no shift, a shift off the target, blue: 16 bytes each.
    const float values[24] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 1, 0};
    MetalRef<MetalBuffer> constants = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(values, sizeof values));
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, 6, 1);
    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRef<MetalRenderCommandEncoder> encoder = NewClearingEncoder(*buffer, *target);
    encoder->SetRenderPipelineState(pipelines[0].Get());
    encoder->SetFragmentBuffer(constants.Get(), 32, 3);
    encoder->SetVertexBuffer(constants.Get(), 48, 1);
    const size_t colours[5] = {0, 16, sizeof values, 2, 80};
    for (uint32_t column = 0; column < 6; ++column)
    {
        encoder->SetScissorRect({column, 0, 1, 1});
        if (column == 4)
            encoder->SetRenderPipelineState(pipelines[1].Get());
        if (column < 5)
            encoder->SetFragmentBuffer(constants.Get(), colours[column], 0);
        else
            encoder->SetVertexBufferOffset(64, 1);
        encoder->DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, 3);
    }
    encoder->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();
    const std::vector<uint32_t> pixels = ReadPixels(*target);
    const uint32_t expected[6] = {0xFF0000FFu, 0xFF00FF00u, 0xFF000000u, 0xFF000000u, 0xFFFF0000u, 0u};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(pixels[size_t(column)], expected[column]) << "column " << column;
}

// Two triangles over the target, their shared edge along the diagonal; the fragment function takes the screen
// derivative of a value it works out from its constant buffer, as a lighting pass does before it picks a
// texture's mip level from the coordinates it made.
const char* const kMetalDerivativeSource = R"(#include <metal_stdlib>
using namespace metal;
struct V { float4 p [[position]]; };
struct G { float4 scale; };
struct O { float4 c [[color(0)]]; };
vertex V vs(uint id [[vertex_id]])
{
    const float2 corners[6] = {float2(-1, -1), float2(1, -1), float2(-1, 1), float2(1, -1), float2(1, 1), float2(-1, 1)};
    V v;
    v.p = float4(corners[id], 0.0, 1.0);
    return v;
}
fragment O fs(V in [[stage_in]], constant G& g [[buffer(0)]])
{
    O o;
    float x = in.p.x * g.scale.x;
    o.c = float4(fwidth(x), abs(dfdy(in.p.y * g.scale.y)), g.scale.z, 1.0);
    return o;
}
)";

// Every pixel, those whose quads the triangles' shared edge cuts included, sees the constants it was given
// in its neighbours too: the derivatives are the scales, not the jump to a neighbour that read zeroes.
TEST_F(MetalShaderTest, ValuesFromConstantsHaveTheirDerivativesAlongTriangleEdges)
{
    MetalRef<MetalRenderPipelineState> pipeline = NewPipeline(kMetalDerivativeSource, "vs", "fs");
    ASSERT_TRUE(pipeline);

    const float scales[4] = {0.25f, 0.5f, 0.75f, 0.0f};
    MetalRef<MetalBuffer> constants = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(scales, sizeof scales));
    constexpr uint32_t kSize = 16;
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, kSize, kSize);
    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRef<MetalRenderCommandEncoder> encoder = NewClearingEncoder(*buffer, *target);
    encoder->SetRenderPipelineState(pipeline.Get());
    encoder->SetFragmentBuffer(constants.Get(), 0, 0);
    encoder->DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, 6);
    encoder->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();

    const std::vector<uint32_t> pixels = ReadPixels(*target);
    ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
    int wrong = 0;
    std::string first;
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x)
        {
            const uint32_t p = pixels[y * kSize + x];
            const int r = int(p & 0xFF), g = int((p >> 8) & 0xFF), b = int((p >> 16) & 0xFF);
            if (std::abs(r - 64) > 1 || std::abs(g - 128) > 1 || std::abs(b - 191) > 1)
            {
                if (wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(r) + " " +
                            std::to_string(g) + " " + std::to_string(b);
            }
        }
    EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
}

// The translation keeps each entry's resources with their Metal indices and bindings.
TEST(MetalShaderTranslation, EntriesCarryTheirResources)
{
    const MetalTranslation t = TranslateMetalShaderSource(kMetalShaderTestSource);
    ASSERT_TRUE(t.Succeeded()) << t.FormatErrors();
    ASSERT_EQ(t.entries.size(), 2u);
    const MetalTranslatedEntry& fragment = t.entries[1];
    EXPECT_EQ(fragment.name, "fmain");
    ASSERT_EQ(fragment.resources.size(), 3u);
    EXPECT_EQ(fragment.resources[0].kind, MetalShaderResourceKind::kBuffer);
    EXPECT_EQ(fragment.resources[0].size, 144u);
    EXPECT_EQ(fragment.resources[1].binding, MetalShaderBinding(MetalShaderStage::kFragment,
                                                                MetalShaderResourceKind::kTexture, 1));
    EXPECT_EQ(t.entries[0].attributes.size(), 2u);
    ASSERT_EQ(t.entries[0].varyings.size(), 2u);
    EXPECT_EQ(t.entries[0].varyings[0].name, "tint");
    EXPECT_EQ(fragment.varyings[0].name, "uv");
}
} // namespace
