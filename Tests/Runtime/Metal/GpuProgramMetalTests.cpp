/*
 * Tests how Metal shader programs are built from text and how their constants reach a buffer. The
 * fixture registers the built-in names, then lends its device to the program code, so tests that
 * compile or link use the fixture while those that only edit text or write bytes do without it.
 * Program tests follow one path: a text with a header line becomes a program, the program hands
 * out one function per fog mode, and a vertex and fragment function are joined in a real pipeline.
 * Constant tests fill a buffer with a marker byte first, so a write outside its range shows up.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Metal/FixedFunctionMetal.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MetalTestDevice.h"

namespace
{
// Programs in the shape the data builder writes them.
const char* const kGpuProgramMetalVertexText = R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _Color;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.xlv_COLOR = _mtl_u._Color;
  return _mtl_o;
}
)";

// The input member xlv_COLOR has the same name and type as the vertex text's output. Renaming it
// in one text only would make the link checks fail.
const char* const kGpuProgramMetalFragmentText = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Tint;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_COLOR * _mtl_u._Tint);
  return _mtl_o;
}
)";

// Fixture for tests that compile on a device. The program code reads the device from a global
// setting, not from a parameter, so each test sets it before creating programs and clears it
// afterwards.
class GpuProgramMetalTest : public MetalDeviceTest
{
protected:
    void SetUp() override
    {
        // The built-in names must be known before the generated programs' descriptions register theirs.
        GetGfxDeviceModule().registerClasses();
        // The base class goes first because m_Device is read on the next line.
        MetalDeviceTest::SetUp();
        SetMetalProgramDevice(m_Device.Get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the global pointer is cleared while the base class still holds
        // the device, so program code cannot be left with a stale one.
        SetMetalProgramDevice(nullptr);
        MetalDeviceTest::TearDown();
    }

    // Whether the two functions make a pipeline: the vertex outputs meet the fragment inputs. The vertex reads a
    // position and `coordinates` float3 attributes after it.
    bool GpuProgramMetalLinks(MetalFunction* vertex, MetalFunction* fragment, std::string& error, int coordinates = 0)
    {
        // Vertex data sits in buffer 1 because the generated vertex function takes its uniforms at
        // buffer 0.
        MetalVertexDescriptor layout;
        layout.attributes[0] = {kMetalVertexFormatFloat4, 0, 1};
        // The position takes 16 bytes and each float3 another 12. With one coordinate, attribute 1
        // starts at byte 16 and the stride is 28; with none, the stride is 16.
        for (int i = 0; i < coordinates; ++i)
            layout.attributes[1 + i] = {kMetalVertexFormatFloat3, uint32_t(16 + 12 * i), 1};
        layout.layouts[1] = {uint32_t(16 + 12 * coordinates), kMetalVertexStepFunctionPerVertex, 1};
        MetalRenderPipelineDescriptor pd;
        pd.vertexFunction = vertex;
        pd.fragmentFunction = fragment;
        pd.vertexDescriptor = &layout;
        pd.colorAttachments[0].pixelFormat = kMetalPixelFormatRGBA8Unorm;
        MetalError failure;
        MetalRef<MetalRenderPipelineState> pipeline =
            MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(pd, &failure));
        // Assigned whether or not the pipeline was made, so a caller that reuses one string sees
        // the outcome of the last call only.
        error = failure.failureReason;
        return bool(pipeline);
    }
};

TEST_F(GpuProgramMetalTest, DataFileProgramsAndTheirFogVariantsCompileAndLink)
{
    // Must exist before the programs are created, because the checks at the end expect the whole
    // build, variants included, to print nothing.
    LogCapture log;
    std::unique_ptr<GpuProgramMetal> vertex(CreateGpuProgramMetal(kGpuProgramMetalVertexText));
    std::unique_ptr<GpuProgramMetal> fragment(CreateGpuProgramMetal(kGpuProgramMetalFragmentText));
    ASSERT_FALSE(vertex->IsFailed());
    ASSERT_FALSE(fragment->IsFailed());
    EXPECT_TRUE(vertex->IsSupported());
    EXPECT_EQ(vertex->GetKind(), kGpuProgramMetal);
    EXPECT_EQ(vertex->GetStage(), GpuProgramMetal::kStageVertex);
    EXPECT_EQ(fragment->GetProgramType(), 2);
    // The kept source is the complete input, with the metal_vs header line still in front.
    EXPECT_EQ(vertex->GetSourceText(), kGpuProgramMetalVertexText);
    // Variant 0 and below, and modes beyond the three, are the plain function.
    MetalFunction* plain = vertex->GetFunctionForVariant(0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(vertex->GetFunctionForVariant(-1), plain);
    EXPECT_EQ(plain->GetName(), "xlatMtlMain");
    std::string error;
    EXPECT_TRUE(GpuProgramMetalLinks(plain, fragment->GetFunctionForVariant(0), error)) << error;
    // Both stages are taken at the same mode. A fogged fragment reads fogVar, which only a fogged
    // vertex function writes, so mixing a plain vertex with a fogged fragment would not link.
    for (int mode = 1; mode <= 3; ++mode)
    {
        MetalFunction* v = vertex->GetFunctionForVariant(mode);
        MetalFunction* f = fragment->GetFunctionForVariant(mode);
        ASSERT_TRUE(v && f) << mode;
        EXPECT_NE(v, plain) << mode;
        EXPECT_EQ(vertex->GetFunctionForVariant(mode), v) << "built once";
        EXPECT_TRUE(GpuProgramMetalLinks(v, f, error)) << mode << ": " << error;
    }
    EXPECT_EQ(vertex->GetFailedVariants(), 0u);
    EXPECT_EQ(log.Console(), "");
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GpuProgramMetalTest, FailuresAreReportedAndFallBack)
{
    // A text that does not compile: the program is kept but marked, and the reason and the source are printed.
    {
        LogCapture log;
        // The body declares a vertex function, yet the stage is fragment: the header line decides,
        // and it is not metal_vs.
        std::unique_ptr<GpuProgramMetal> broken(CreateGpuProgramMetal("metal_xx\nvertex float4 f( { }\n"));
        EXPECT_EQ(broken->GetStage(), GpuProgramMetal::kStageFragment);
        EXPECT_TRUE(broken->IsFailed());
        EXPECT_FALSE(broken->IsSupported());
        // A failed program gives null even for the plain variant, so a caller has to test IsFailed
        // or the pointer before using it.
        EXPECT_EQ(broken->GetFunctionForVariant(0), nullptr);
        EXPECT_NE(log.Console().find("program_source:1:"), std::string::npos) << log.Console();
        EXPECT_NE(log.Console().find("vertex float4 f( { }"), std::string::npos) << log.Console();
    }
    // A missing entry point.
    {
        LogCapture log;
        // Drops the eight characters of metal_fs and the newline, since this entry point takes the
        // bare source and is told the program type, 2 for fragment. The source itself compiles, so
        // only the lookup of the name can fail, and then the result is null and not a marked
        // program.
        const std::string source = std::string(kGpuProgramMetalFragmentText).substr(9);
        EXPECT_EQ(CreateGpuProgramMetalFromSource(2, source, "elsewhere"), nullptr);
        EXPECT_NE(log.Console().find("Metal: Failed to get shader entry point 'elsewhere'\n"), std::string::npos)
            << log.Console();
    }
    // A vertex program without a clip position cannot be fogged: every variant is the plain one, tried once.
    std::string text = kGpuProgramMetalVertexText;
    // The 31 characters are the whole declaration, replaced with one that keeps the position
    // attribute. The function therefore still compiles and only the name gl_Position is lost.
    text.replace(text.find("float4 gl_Position [[position]]"), 31, "float4 gl_Posit [[position]]");
    // The uses in the body must be renamed as well, or the text would fail to compile and the test
    // would stop at IsFailed. The loop ends because the replacement no longer contains the
    // searched name.
    for (size_t at = text.find("_mtl_o.gl_Position"); at != std::string::npos; at = text.find("_mtl_o.gl_Position"))
        text.replace(at, 18, "_mtl_o.gl_Posit");
    std::unique_ptr<GpuProgramMetal> unfogged(CreateGpuProgramMetal(text));
    ASSERT_FALSE(unfogged->IsFailed());
    for (int mode = 1; mode <= 3; ++mode)
        EXPECT_EQ(unfogged->GetFunctionForVariant(mode), unfogged->GetFunctionForVariant(0));
    // One bit per failed mode: modes 1, 2 and 3 set 2 + 4 + 8 = 14, which is 0xE. Bit 0 stays
    // clear because the plain function was built.
    EXPECT_EQ(unfogged->GetFailedVariants(), 0xEu);
}

TEST(GpuProgramMetalFog, PatchesInsertTheFogTerms)
{
    std::string vertex = kGpuProgramMetalVertexText;
    ASSERT_TRUE(PatchMetalVertexFog(vertex, 3));
    // The fog struct must come before the function that names it. Its argument takes buffer 6,
    // which leaves the uniforms at 0 and the vertex data at 1 untouched.
    EXPECT_NE(vertex.find("struct metalFogStruct { float4 fogParams; };\nvertex xlatMtlShaderOutput xlatMtlMain ("
                          "xlatMtlShaderInput _mtl_i [[stage_in]], constant metalFogStruct& _mtl_fog [[buffer(6)]], "
                          "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])"),
              std::string::npos)
        << vertex;
    EXPECT_NE(vertex.find("  float4 xlv_COLOR;\n  half fogVar;\n};"), std::string::npos) << vertex;
    // The terms go in directly before the return, when gl_Position has its final value. They land
    // after the return's indentation, which is why the first inserted line is indented and the
    // return is not. Mode 3 squares the exponent: a _patchFog of 2 becomes 4 and gives a fogVar of
    // 1/16.
    EXPECT_NE(vertex.find("  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n  _patchFog = _patchFog "
                          "* _patchFog;\n  _mtl_o.fogVar = saturate (exp2(-_patchFog));\nreturn _mtl_o;"),
              std::string::npos)
        << vertex;
    // Another mode inserts no fog term but still patches the structs.
    vertex = kGpuProgramMetalVertexText;
    ASSERT_TRUE(PatchMetalVertexFog(vertex, 7));
    EXPECT_NE(vertex.find("  _mtl_o.xlv_COLOR = _mtl_u._Color;\n  return _mtl_o;"), std::string::npos);

    std::string fragment = kGpuProgramMetalFragmentText;
    ASSERT_TRUE(PatchMetalFragmentFog(fragment));
    EXPECT_NE(fragment.find("struct metalFogStruct { half4 fogColor; };\nfragment xlatMtlShaderOutput"),
              std::string::npos);
    EXPECT_NE(fragment.find("constant metalFogStruct& _mtl_fog [[buffer(1)]], constant xlatMtlShaderUniform&"),
              std::string::npos);
    // A fogVar of 1 keeps the fragment's colour and 0 gives the pure fog colour. Only rgb is
    // mixed, so alpha passes through unchanged.
    EXPECT_NE(fragment.find("  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                            "_mtl_i.fogVar);\nreturn _mtl_o;"),
              std::string::npos)
        << fragment;
    // A fragment text that writes no _glesFragData_0 is not patched.
    fragment = std::string(kGpuProgramMetalFragmentText);
    fragment.replace(fragment.find("half4 _glesFragData_0 [[color(0)]]"), 4, "float4");
    EXPECT_FALSE(PatchMetalFragmentFog(fragment));
    std::string empty;
    // An empty text has no function to patch, so the result is false even for a valid mode.
    EXPECT_FALSE(PatchMetalVertexFog(empty, 1));
}

TEST(GpuProgramMetalConstants, ValuesAreWrittenInTheirDataType)
{
    const float values[4] = {1.75f, -2.5f, 0.0f, 3.0f};
    uint8_t bytes[64];
    // Each call starts from a buffer full of 0xEE and writes at offset 8. A byte that still reads
    // 0xEE was not touched, which is how the checks just before and after a value detect a write
    // that is too long.
    const auto write = [&](int type, int count) {
        std::memset(bytes, 0xEE, sizeof bytes);
        WriteConstantValue(bytes, type, 8, values, count);
    };
    // Type 0 copies floats unchanged: 4 x 4 bytes fill 8 to 23, so byte 24 must keep its marker.
    write(0, 4);
    EXPECT_EQ(std::memcmp(bytes + 8, values, 16), 0);
    EXPECT_EQ(bytes[7], 0xEE);
    EXPECT_EQ(bytes[24], 0xEE);
    // Type 1 converts to integers by dropping the fraction towards zero, so -2.5 becomes -2 and
    // not -3.
    write(1, 3);
    int32_t ints[3];
    std::memcpy(ints, bytes + 8, 12);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], -2);
    EXPECT_EQ(ints[2], 0);
    // Bools take four bytes each, as the compiled programs read them.
    write(2, 3);
    uint32_t bools[3];
    std::memcpy(bools, bytes + 8, 12);
    EXPECT_EQ(bools[0], 1u);
    EXPECT_EQ(bools[1], 1u);
    EXPECT_EQ(bools[2], 0u);
    EXPECT_EQ(bytes[20], 0xEE);
    // Type 3 writes halves of two bytes. 1.75 has exponent bits 0x3C00 and a fraction of 0.75 x
    // 1024 = 0x300, giving 0x3F00.
    write(3, 4);
    uint16_t halves[4];
    std::memcpy(halves, bytes + 8, 8);
    EXPECT_EQ(halves[0], 0x3F00);
    EXPECT_EQ(halves[1], 0xC100);
    EXPECT_EQ(halves[3], 0x4200);
    EXPECT_EQ(bytes[16], 0xEE);
    // Type 4 writes 16-bit integers with the same truncation; two of them end at byte 12.
    write(4, 2);
    int16_t shorts[2];
    std::memcpy(shorts, bytes + 8, 4);
    EXPECT_EQ(shorts[0], 1);
    EXPECT_EQ(shorts[1], -2);
    EXPECT_EQ(bytes[12], 0xEE);

    struct Half
    {
        float value;
        uint16_t half;
    };
    // Covers the edges of the half range: both zeros keep their sign, 65504 is the largest finite
    // half, and larger magnitudes become infinity. Below the normal range values count in steps of
    // 2^-24, so 3 x 2^-16 is 768 steps, or 0x0300, and 1e-10 is less than one step and becomes
    // zero.
    const Half table[] = {
        {0.0f, 0x0000},       {-0.0f, 0x8000},   {1.0f, 0x3C00},    {0.1f, 0x2E66} /* truncated, not rounded */,
        {65504.0f, 0x7BFF},   {1e6f, 0x7C00},    {-1e6f, 0xFC00},   {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(3.0f, -16), 0x0300},         {1e-10f, 0x0000},  {std::numeric_limits<float>::infinity(), 0x7C00},
    };
    for (const Half& h : table)
    {
        uint16_t out = 0;
        FloatsToHalves(1, &h.value, &out);
        EXPECT_EQ(out, h.half) << h.value;
    }
    uint16_t nan = 0;
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    FloatsToHalves(1, &quiet, &nan);
    // NaN needs all exponent bits set and a nonzero fraction; a zero fraction would turn it into
    // infinity. The exact fraction bits are left open.
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x3FF, 0);
}

// The two caches share a program between keys that differ only in what the other stage reads, and a pair that
// is missing entirely comes from one library.
TEST_F(GpuProgramMetalTest, FixedFunctionCachesShareProgramsByStage)
{
    FixedFunctionMetal::State state;
    state.fogMode = 2;
    // The increment keeps unitCount in step with the filled entries.
    state.units[state.unitCount++] = {0x01010100u, 0x01010100u, 0, 2, true, false};
    const FixedFunctionKey key = FixedFunctionMetal::BuildKey(state);
    const FixedFunctionMetal::Programs first = FixedFunctionMetal::FindFixedFunctionProgramsMetal(key);
    ASSERT_TRUE(first.vertex && first.fragment);
    EXPECT_EQ(first.vertex->GetStage(), GpuProgramMetal::kStageVertex);
    EXPECT_EQ(first.fragment->GetFunctionForVariant(0)->GetName(), "ffpMtlFShaderMain");
    // Asking a fixed-function program for a fog variant gives the plain function, since its fog
    // mode is already in the state the key was built from.
    EXPECT_EQ(first.vertex->GetFunctionForVariant(2), first.vertex->GetFunctionForVariant(0));
    const FixedFunctionMetal::Programs again = FixedFunctionMetal::FindFixedFunctionProgramsMetal(key);
    EXPECT_EQ(again.vertex, first.vertex);
    EXPECT_EQ(again.fragment, first.fragment);

    // Alpha test concerns the fragment stage only, so the vertex program must be the very same
    // object while the fragment program is a new one.
    state.alphaTest = 5;
    const FixedFunctionMetal::Programs tested =
        FixedFunctionMetal::FindFixedFunctionProgramsMetal(FixedFunctionMetal::BuildKey(state));
    EXPECT_EQ(tested.vertex, first.vertex);
    ASSERT_TRUE(tested.fragment);
    EXPECT_NE(tested.fragment, first.fragment);
    // The alpha test stays on from the step above, so the fragment program is compared with tested
    // and not with first.
    state.lighting = true;
    const FixedFunctionMetal::Programs lit =
        FixedFunctionMetal::FindFixedFunctionProgramsMetal(FixedFunctionMetal::BuildKey(state));
    ASSERT_TRUE(lit.vertex);
    EXPECT_NE(lit.vertex, first.vertex);
    EXPECT_EQ(lit.fragment, tested.fragment);
    std::string error;
    // The last argument adds one float3 attribute after the position, for the single texture unit
    // in the state.
    EXPECT_TRUE(GpuProgramMetalLinks(lit.vertex->GetFunctionForVariant(0), lit.fragment->GetFunctionForVariant(0),
                                     error, 1))
        << error;
    // Compares addresses: repeated calls must return the same uniforms object, not an equal copy.
    EXPECT_EQ(&FixedFunctionMetal::GetFixedFunctionUniformsMetal(1), &FixedFunctionMetal::GetFixedFunctionUniformsMetal(1));
    EXPECT_EQ(FixedFunctionMetal::GetFixedFunctionUniformsMetal(2).GetConstantBuffers().at(0).size, 144);
}
} // namespace

namespace
{
// The pending material properties write matrices as floats or, for any other type, halves; vectors of a type
// without its own writer become truncated 32-bit integers.
TEST(GpuProgramMetalConstants, PendingPropertiesWriteMatricesAsFloatsOrHalvesAndOtherVectorsAsIntegers)
{
    // Halves hold these values exactly, so no rounding blurs the comparison: 15.5 is 1.9375 x 8,
    // which is 0x4BC0.
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i) + 0.5f;
    uint8_t bytes[80];
    // All three types write the same 16 halves, 32 bytes from offset 4, so byte 36 must be
    // untouched. Type 0 below needs 64 bytes and ends at 68.
    for (const int type : {1, 2, 3})
    {
        std::memset(bytes, 0xEE, sizeof bytes);
        WriteMatrixConstantMetal(bytes, type, 4, matrix);
        uint16_t halves[16];
        std::memcpy(halves, bytes + 4, 32);
        EXPECT_EQ(halves[0], 0x3800) << type;
        EXPECT_EQ(halves[15], 0x4BC0) << type;
        EXPECT_EQ(bytes[36], 0xEE) << type;
    }
    std::memset(bytes, 0xEE, sizeof bytes);
    WriteMatrixConstantMetal(bytes, 0, 4, matrix);
    EXPECT_EQ(std::memcmp(bytes + 4, matrix, 64), 0);
    EXPECT_EQ(bytes[68], 0xEE);

    const float vector[4] = {0.5f, 2.75f, -1.5f, 7.0f};
    std::memset(bytes, 0xEE, sizeof bytes);
    // Type 2 here truncates, so 0.5 becomes 0. WriteConstantValue treats the same type as a bool
    // and would write 1.
    WriteVectorConstantMetal(bytes, 2, 0, vector, 3);
    int32_t ints[3];
    std::memcpy(ints, bytes, 12);
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(ints[1], 2);
    EXPECT_EQ(ints[2], -1);
    EXPECT_EQ(bytes[12], 0xEE);
    std::memset(bytes, 0xEE, sizeof bytes);
    WriteVectorConstantMetal(bytes, 3, 0, vector, 2);
    uint16_t halves[2];
    std::memcpy(halves, bytes, 4);
    EXPECT_EQ(halves[0], 0x3800);
    EXPECT_EQ(halves[1], 0x4180);
    EXPECT_EQ(bytes[4], 0xEE);
}

// The constant buffer of a program gets its values from the value stream in the stream's order, or from the
// built-in table by each parameter's index; half matrices take 32 bytes, bools four bytes a component.
TEST(GpuProgramMetalConstants, ConstantBuffersFillFromTheStreamOrTheBuiltinTable)
{
    GpuProgramUniforms uniforms;
    const int buffer = uniforms.AddConstantBuffer(FastPropertyName("GpuProgramMetalTestBuffer").index, 128, 0);
    // The parameters occupy bytes 0-15, 16-23, 32-63 and 64-127. The hole from 24 to 31 belongs to
    // none of them and must survive the copy.
    uniforms.AddVectorParam(0, 0, 4, "_GpuProgramMetalColor", buffer, nullptr);
    uniforms.AddVectorParam(16, 2, 2, "_GpuProgramMetalFlags", buffer, nullptr);
    uniforms.AddMatrixParam(32, 3, "_GpuProgramMetalHalfMatrix", 4, 4, buffer, nullptr);
    uniforms.AddMatrixParam(64, 0, "_GpuProgramMetalMatrix", 4, 4, buffer, nullptr);
    uniforms.MakeReady();

    std::vector<uint8_t> stream;
    const auto put = [&](const void* data, size_t size) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        stream.insert(stream.end(), bytes, bytes + size);
    };
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    // The stream is built by walking the list after MakeReady, not in the order of the Add calls,
    // because the copy reads values in the list's own order.
    for (const GpuProgramValueParam& param : uniforms.GetConstantBuffers()[0].valueParams)
    {
        // A vector takes four floats in the stream whatever its size. The 9s fill the two
        // components the flags parameter lacks and must not reach the buffer.
        if (param.rows == 1)
        {
            const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
            const float flags[4] = {1.0f, 0.0f, 9.0f, 9.0f};
            put(param.location == 0 ? color : flags, 16);
        }
        else
        {
            // A matrix is preceded by its element count and is sent as 16 floats even if the
            // buffer wants halves, so each takes 68 bytes of the stream.
            const int32_t count = 16;
            put(&count, 4);
            put(matrix, 64);
        }
    }
    // Stands for data that follows the constants. The copy must stop in front of it and return its
    // address, so the next reader can carry on from there.
    const uint32_t textureMark = 0xABCD;
    put(&textureMark, 4);
    uint8_t slot[160];
    std::memset(slot, 0xEE, sizeof slot);
    const uint8_t* rest = CopyConstantBufferValues(slot, uniforms, nullptr, stream.data());
    EXPECT_EQ(rest, stream.data() + stream.size() - 4);
    float color[4];
    std::memcpy(color, slot, 16);
    EXPECT_EQ(color[2], 0.75f);
    uint32_t flags[2];
    std::memcpy(flags, slot + 16, 8);
    EXPECT_EQ(flags[0], 1u);
    EXPECT_EQ(flags[1], 0u);
    EXPECT_EQ(slot[24], 0xEE);
    uint16_t halves[16];
    std::memcpy(halves, slot + 32, 32);
    EXPECT_EQ(halves[1], 0x3C00);
    EXPECT_EQ(halves[15], 0x4B80);
    EXPECT_EQ(std::memcmp(slot + 64, matrix, 64), 0);
    EXPECT_EQ(slot[128], 0xEE);

    // Built-ins: the fog colour from the vector table, the view matrix from the matrix table after it. The
    // module entry makes the built-in names known.
    GetGfxDeviceModule().registerClasses();
    GpuProgramUniforms builtins;
    const int builtinBuffer = builtins.AddConstantBuffer(FastPropertyName("GpuProgramMetalTestBuiltins").index, 80, 0);
    builtins.AddVectorParam(0, 0, 4, "_glesFogColor", builtinBuffer, nullptr);
    builtins.AddMatrixParam(16, 0, "orrin_MatrixV", 4, 4, builtinBuffer, nullptr);
    builtins.MakeReady();
    // The table holds 118 vectors of 16 bytes and then 15 matrices of 64, 712 floats in all. Each
    // float stores its own index, so a copied value tells where it was read: matrix n starts at
    // 472 + 16n.
    std::vector<float> table((118 * 16 + 15 * 64) / 4);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = float(i);
    std::memset(slot, 0, sizeof slot);
    CopyConstantBufferValues(slot, builtins, reinterpret_cast<const uint8_t*>(table.data()), nullptr);
    float fog[4], view[16];
    std::memcpy(fog, slot, 16);
    std::memcpy(view, slot + 16, 64);
    EXPECT_EQ(fog[0], float(kShaderVecGlesFogColor * 4));
    EXPECT_EQ(view[0], float(118 * 4 + kShaderMatOrrinMatrixV * 16));
    EXPECT_EQ(view[15], float(118 * 4 + kShaderMatOrrinMatrixV * 16 + 15));
}
} // namespace
