/*
 * Draws a fixed set of small scenes on the Metal device and compares what is read back with stored
 * reference pictures. The fixture compiles the shader texts into stages, describes each stage's
 * constants and textures, and pairs the stages into programs that the scenes take by reference. A
 * table gives each scene its draw function, its reference and its triangle count, and one
 * parameterised test runs the table: draw, check the log and the counter, read back, compare. The
 * stages own the programs, so they have to outlive the scenes that point at them.
 */
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Metal/MetalModule.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MetalSceneDevice.h"

// The OpenGL ES devices' image scenes (DeviceImageScenes.h) drawn through the Metal device with programs of its
// own language, compared with the same references. Fog is the exception: the device patches it into the programs
// and computes it on clip depth in [0, w], where the OpenGL ES devices have [-w, w], so the fogged scenes have
// references drawn by this device ("-metal").
namespace
{
// Passed to each reference comparison in this file; the clear test also checks two corner pixels
// for exact equality, which this allowance would not catch.
constexpr int kTolerance = 2;

// The first eight characters are more than a header for the compiler: MakeStage uses them to name
// the constant buffer and to decide whether the stage gets the matrix. Attributes 0 and 1 are
// position and colour, the two channels m_ColorChannels binds.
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

// The uniform block is declared but not read. It still takes one float4, so its stage is made with
// 16 constant bytes and a vector that has a name of its own.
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

// The tint is the single float4 at offset 0 of the constants, and texture and sampler both sit at
// index 0, the place SetUp gives _MainTex.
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

// The textured fragment stage without its tint: it copies its texture.
std::string CopyFragmentText()
{
    std::string text = kTexturedFragment;
    // Fifteen is the length of the searched text, from the blank before the star to the end of
    // _Tint, so the closing bracket and semicolon stay. If the shader text changes and the search
    // finds nothing, erase throws std::out_of_range.
    text.erase(text.find(" * _mtl_u._Tint"), 15);
    return text;
}

// The device over a 64x64 target, with the scenes' programs as Metal stages.
class GfxDeviceMetalImages : public MetalSceneDeviceTest
{
protected:
    // A compiled program with the description of its parameters. SceneProgram keeps raw pointers
    // to both members, so a Stage must stay at one address while a scene can use it.
    struct Stage
    {
        std::unique_ptr<GpuProgramMetal> program;
        GpuProgramParameters params;
    };

    void SetUp() override
    {
        MetalSceneDeviceTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the stages would be built with a set-up that did not finish.
        if (HasFatalFailure())
            return;
        m_ColorChannels.Bind(kVertexChannelVertex, kShaderInputVertex);
        m_ColorChannels.Bind(kVertexChannelColor, kShaderInputColor);
        // 64 bytes hold one 4x4 matrix of floats (16 x 4), and the fragment stages' 16 bytes hold
        // one float4.
        Stage& colorVertex = MakeStage(kColorVertex, 64, nullptr);
        // As the shader system hands them over: immediate draws read the bind lines' map from here.
        colorVertex.params.CreateChannelMap() = m_ColorChannels;
        m_Color = Program(colorVertex, MakeStage(kColorFragment, 16, "_MetalSceneUnused"), m_ColorChannels);
        Stage& texturedFragment = MakeStage(kTexturedFragment, 16, "_Tint");
        texturedFragment.params.GetUniforms()->AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
        // MakeStage has already made the parameters ready once; the texture is added after that,
        // so they are made ready again.
        texturedFragment.params.GetUniforms()->MakeReady();
        m_TexturedChannels.Bind(kVertexChannelVertex, kShaderInputVertex);
        m_TexturedChannels.Bind(kVertexChannelTexCoord0, kShaderInputTexCoord0);
        Stage& texturedVertex = MakeStage(kTexturedVertex, 64, nullptr);
        m_Textured = Program(texturedVertex, texturedFragment, m_TexturedChannels);
        const std::string copyText = CopyFragmentText();
        Stage& copyFragment = MakeStage(copyText.c_str(), 16, "_MetalSceneUnused");
        copyFragment.params.GetUniforms()->AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
        copyFragment.params.GetUniforms()->MakeReady();
        // The vertex stage is shared with m_Textured: both programs point at the same Stage, and
        // the difference lies in the fragment stage alone.
        m_Copy = Program(texturedVertex, copyFragment, m_TexturedChannels);
    }
    void TearDown() override
    {
        // The programs are destroyed before the base fixture tears down what they were made with.
        // After this the pointers in m_Color, m_Textured and m_Copy lead nowhere.
        m_Stages.clear();
        MetalSceneDeviceTest::TearDown();
    }

    // Compiles a text and describes its one constant buffer, whose members both start at offset 0:
    // the matrix for a vertex text, the named vector if one is given. The returned reference stays
    // valid until TearDown clears m_Stages.
    Stage& MakeStage(const char* text, int constantBytes, const char* vector)
    {
        auto stage = std::make_unique<Stage>();
        stage->program.reset(CreateGpuProgramMetal(text));
        EXPECT_FALSE(stage->program->IsFailed()) << text;
        GpuProgramUniforms& u = stage->params.CreateUniforms();
        // Appended, not `std::string(text, 8) + "Constants"`: g++ 12 takes that sum's move for a copy past the
        // temporary's inline buffer (a false -Warray-bounds inside the standard headers).
        std::string constants(text, 8);
        constants += "Constants";
        // The name differs by stage, "metal_vsConstants" or "metal_fsConstants", so the two
        // buffers of a program do not share a property name.
        const int buffer = u.AddConstantBuffer(FastPropertyName(constants.c_str()).index, constantBytes, 0);
        if (std::strncmp(text, "metal_vs", 8) == 0)
            u.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, buffer, nullptr);
        if (vector != nullptr)
            u.AddVectorParam(0, 0, 4, vector, buffer, nullptr);
        u.MakeReady();
        m_Stages.push_back(std::move(stage));
        // The vector holds pointers, so when it grows the Stage objects stay where they are and
        // references returned earlier remain good.
        return *m_Stages.back();
    }

    // The stages bound in their own slots; the scene's values go to the fragment stage.
    static SceneProgram Program(Stage& vertex, Stage& fragment, const VertexChannelMap& channels)
    {
        // Copies nothing but addresses: the stages and the channel map must outlive the result,
        // which is why the maps are fixture members and not locals of SetUp.
        SceneProgram program;
        program.programs[kShaderVertex] = vertex.program.get();
        program.programs[kShaderFragment] = fragment.program.get();
        program.params[kShaderVertex] = &vertex.params;
        program.params[kShaderFragment] = &fragment.params;
        program.valueStage = kShaderFragment;
        program.channels = &channels;
        return program;
    }

    void ExpectReference(const ImageRGBA8& picture, const char* name)
    {
        const ImageComparison result = CompareWithReference(picture, name, kTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    // Sole owner of the compiled stages; the three SceneProgram members below borrow from it.
    std::vector<std::unique_ptr<Stage>> m_Stages;
    VertexChannelMap m_ColorChannels, m_TexturedChannels;
    SceneProgram m_Color, m_Textured, m_Copy;
};

TEST_F(GfxDeviceMetalImages, ClearFillsTheTargetWithExactlyTheColour)
{
    ClearScene(*device, 0.2f, 0.4f, 0.6f);
    const ImageRGBA8 picture = ReadBack();
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, that is 0x33, 0x66 and 0x99, with red in the
    // highest byte and a full alpha in the lowest.
    EXPECT_EQ(picture.PixelFromTop(0, 0), 0x336699FFu);
    EXPECT_EQ(picture.PixelFromTop(63, 63), 0x336699FFu);
    ExpectReference(picture, "gles2-clear");
}

// The engine's slot reaches the current Metal device's placeholder; with no device current it answers false.
TEST_F(GfxDeviceMetalImages, TheModuleSetsThePlaceholderOnTheCurrentDevice)
{
    // The placeholder call works between registerClasses and cleanup; the last expectation shows
    // it answering false once cleanup has run.
    GetMetalModule().registerClasses();
    const TextureID texture = device->CreateTextureID();
    EXPECT_TRUE(SetPlaceholderTexture(texture));
    auto* placeholder = reinterpret_cast<MetalTexture*>(device->GetNativeTextureID(texture));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetWidth(), 4u);
    SetGfxDevice(nullptr);
    EXPECT_FALSE(SetPlaceholderTexture(device->CreateTextureID()));
    // The device is made current again before cleanup, so the false answer after it comes from the
    // module and not from a missing device.
    SetGfxDevice(device.get());
    GetMetalModule().cleanup();
    EXPECT_FALSE(SetPlaceholderTexture(texture));
    device->DeleteTexture(texture);
}

// What a scene may draw with, held by reference: the object is good for the duration of one draw
// call and is not meant to be stored.
struct MetalScenePrograms
{
    const SceneProgram& color;
    const SceneProgram& textured;
    const SceneProgram& copy;
    RenderSurfaceHandle screen;
};

// The render-texture scenes' targets on the Metal device: a 32x32 render texture with depth, over the test's
// target as the screen. `draw` draws with them; they are destroyed after.
template <typename Draw>
void WithRenderTextureTargets(GfxDeviceMetal& device, const MetalScenePrograms& programs, Draw draw)
{
    // The colour surface is made on a texture id so that it can be sampled later, while the depth
    // surface gets an empty id. The meshes and surfaces live until `draw` returns, so `draw` must
    // not keep `targets`.
    RenderTextureSceneTargets targets;
    targets.texture = device.CreateTextureID();
    targets.color = device.CreateRenderColorSurface(targets.texture, 32, 32, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    targets.depth = device.CreateRenderDepthSurface(TextureID(), 32, 32, 1, kTexDim2D, 2, 0);
    targets.screenColor = programs.screen;
    targets.triangle = MakeTriangleSceneMesh(device);
    targets.quad = MakeQuadSceneMesh(device);
    draw(targets);
    device.DeleteVBO(targets.triangle);
    device.DeleteVBO(targets.quad);
    device.DestroyRenderSurface(targets.color);
    device.DestroyRenderSurface(targets.depth);
    device.DeleteTexture(targets.texture);
}

// Each scene by name: what it draws (returning a texture to delete, if any), its reference and the triangles it
// sends.
struct MetalSceneCase
{
    const char* name;
    const char* reference;
    // A plain function pointer: the table's lambdas capture nothing and take what they need as
    // arguments.
    TextureID (*draw)(GfxDeviceMetal& device, const MetalScenePrograms& programs);
    int triangles;
};

// Triangle and the two immediate rows share one reference, so three ways of sending the geometry
// must give the same picture, and the triangle count tells the doubled batch from the single one.
// In the last row, 10 is five triangles for each of its two frames.
const MetalSceneCase kMetalScenes[] = {
    {"Triangle", "gles2-triangle",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         DrawTriangleScene(d, p.color);
         return TextureID();
     },
     1},
    {"TexturedQuad", "gles2-textured-quad",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         return DrawTexturedQuadScene(d, p.textured);
     },
     2},
    {"FogLinear", "gles2-fog-linear-metal",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         DrawFogScene(d, p.color, kFogLinear);
         return TextureID();
     },
     2},
    {"FogExp", "gles2-fog-exp-metal",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         DrawFogScene(d, p.color, kFogExp);
         return TextureID();
     },
     2},
    {"FogExp2", "gles2-fog-exp2-metal",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         DrawFogScene(d, p.color, kFogExp2);
         return TextureID();
     },
     2},
    // Three vertices, then the triangle twice over.
    {"ImmediateTriangle", "gles2-triangle",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         BindSceneProgram(d, p.color, ZeroSceneValues(p.color));
         DrawImmediateTriangleScene(d, 1);
         return TextureID();
     },
     1},
    {"ImmediateTriangleTwice", "gles2-triangle",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         BindSceneProgram(d, p.color, ZeroSceneValues(p.color));
         DrawImmediateTriangleScene(d, 2);
         return TextureID();
     },
     2},
    {"FixedFunctionTextured", "gles2-ff-textured",
     [](GfxDeviceMetal& d, const MetalScenePrograms&) { return DrawFixedFunctionTexturedScene(d); }, 2},
    {"FixedFunctionLit", "gles2-ff-lit",
     [](GfxDeviceMetal& d, const MetalScenePrograms&) {
         DrawFixedFunctionLitScene(d);
         return TextureID();
     },
     2},
    {"FixedFunctionFog", "gles2-ff-fog-metal",
     [](GfxDeviceMetal& d, const MetalScenePrograms&) { return DrawFixedFunctionFogScene(d); }, 2},
    {"RenderTexture", "gles2-render-texture",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         WithRenderTextureTargets(d, p, [&](const RenderTextureSceneTargets& targets) {
             DrawRenderTextureScene(d, p.color, p.copy, targets);
         });
         return TextureID();
     },
     3},
    // Without a context to lose, the frame of every kind of object is drawn twice on the same objects.
    {"EveryObjectFrameTwice", "gles2-context-restore",
     [](GfxDeviceMetal& d, const MetalScenePrograms& p) {
         // Returned to the test, which deletes it after the read back, while the render targets
         // are already gone by then.
         const TextureID checker = d.CreateTextureID();
         UploadContextCheckerScene(d, checker);
         WithRenderTextureTargets(d, p, [&](const RenderTextureSceneTargets& targets) {
             DrawEveryObjectFrameScene(d, p.color, p.copy, targets, checker);
             DrawEveryObjectFrameScene(d, p.color, p.copy, targets, checker);
         });
         return checker;
     },
     10},
};

// GoogleTest finds this by argument lookup and prints the scene's name in place of the raw bytes
// of the struct.
void PrintTo(const MetalSceneCase& scene, std::ostream* out)
{
    *out << scene.name;
}

class GfxDeviceMetalSceneImages : public GfxDeviceMetalImages, public testing::WithParamInterface<MetalSceneCase>
{
};

TEST_P(GfxDeviceMetalSceneImages, MatchesItsReference)
{
    const MetalSceneCase& scene = GetParam();
    LogCapture log;
    // The temporary MetalScenePrograms lives to the end of this statement, which covers the whole
    // draw.
    const TextureID texture = scene.draw(*device, MetalScenePrograms{m_Color, m_Textured, m_Copy, target});
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Compared as a total, not as a difference: nothing else may draw on this device before the
    // scene does.
    EXPECT_EQ(device->GetFrameStats().GetCounters().triangles, scene.triangles);
    ExpectReference(ReadBack(), scene.reference);
    // Id 0 is how a scene says that it leaves no texture behind.
    if (texture.m_ID != 0)
        device->DeleteTexture(texture);
}

// The scene names become test names, so each has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Scenes, GfxDeviceMetalSceneImages, testing::ValuesIn(kMetalScenes),
                         [](const testing::TestParamInfo<MetalSceneCase>& info) { return info.param.name; });
} // namespace
