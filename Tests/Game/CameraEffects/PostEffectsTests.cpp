#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/CameraEffects/AmbientObscurance.h"
#include "Game/CameraEffects/AntialiasingAsPostEffect.h"
#include "Game/CameraEffects/Bloom.h"
#include "Game/CameraEffects/BloomAndLensFlares.h"
#include "Game/CameraEffects/Blur.h"
#include "Game/CameraEffects/BlurEffect.h"
#include "Game/CameraEffects/CameraMotionBlur.h"
#include "Game/CameraEffects/ColorCorrectionCurves.h"
#include "Game/CameraEffects/ColorCorrectionLut.h"
#include "Game/CameraEffects/ContrastEnhance.h"
#include "Game/CameraEffects/ContrastStretchEffect.h"
#include "Game/CameraEffects/Crease.h"
#include "Game/CameraEffects/DepthOfField34.h"
#include "Game/CameraEffects/DepthOfFieldScatter.h"
#include "Game/CameraEffects/EdgeDetectEffectNormals.h"
#include "Game/CameraEffects/FastBloom.h"
#include "Game/CameraEffects/Fisheye.h"
#include "Game/CameraEffects/GlobalFog.h"
#include "Game/CameraEffects/GlowEffect.h"
#include "Game/CameraEffects/ImageEffectBase.h"
#include "Game/CameraEffects/MotionBlur.h"
#include "Game/CameraEffects/NoiseAndGrain.h"
#include "Game/CameraEffects/NoiseEffect.h"
#include "Game/CameraEffects/PostEffectsBase.h"
#include "Game/CameraEffects/PostEffectsHelpers.h"
#include "Game/CameraEffects/SSAOEffect.h"
#include "Game/CameraEffects/ScreenOverlay.h"
#include "Game/CameraEffects/SinglePassImageEffects.h"
#include "Game/CameraEffects/SunShafts.h"
#include "Game/CameraEffects/TiltShiftHdr.h"
#include "Game/CameraEffects/Tonemapping.h"
#include "Game/CameraEffects/Vignetting.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/CanvasScaler.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasLayout/GridLayoutGroup.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/ComputeBuffer.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/RenderTextureCaps.h"
#include "Tests/Support/ShaderTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace OE = OrrinEngine;

namespace
{
// One draw of an effect: the pass (the test shaders' stencil reference), the size of the target drawn into
// and the first vertex's first texture coordinate in texels of the source (the multi-tap blits' first tap).
struct PostEffectDraw
{
    int pass;
    int width, height;
    float tapX;
    // The texture the pass read (unit 0) and the one it drew into.
    int source = 0, target = 0;
    // The target's contents were discarded since it was last drawn into.
    bool ontoDiscarded = false;
};

class PostEffectsTestDevice : public RenderTargetTestDevice
{
public:
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override
    {
        RenderTargetTestDevice::SetStencilState(state, stencilRef);
        m_Pass = stencilRef;
    }
    void ImmediateBegin(GfxPrimitiveType type) override
    {
        RenderTargetTestDevice::ImmediateBegin(type);
        m_FirstTexCoord = true;
    }
    void ImmediateTexCoord(int unit, float x, float y, float z) override
    {
        RenderTargetTestDevice::ImmediateTexCoord(unit, x, y, z);
        if (unit == 0 && m_FirstTexCoord)
            m_TapU = x;
        if (unit == 0)
            m_FirstTexCoord = false;
    }
    void ImmediateEnd() override
    {
        RenderTargetTestDevice::ImmediateEnd();
        RenderSurfaceHandle color = GetActiveRenderColorSurface(0);
        const int target = Record(color)->texture.m_ID;
        const int source = sourceProbe ? sourceProbe(m_Pass) : 0;
        size_t& seen = m_DiscardsSeenAtLastDraw[color];
        const bool ontoDiscarded =
            std::find(discarded.begin() + std::ptrdiff_t(seen), discarded.end(), color) != discarded.end();
        seen = discarded.size();
        draws.push_back(
            {m_Pass, GetCurrentTargetWidth(), GetCurrentTargetHeight(), m_TapU, source, target, ontoDiscarded});
        m_TapU = 0;
    }

    std::vector<PostEffectDraw> draws;
    // The texture a draw of the pass read, by its id, when a test can tell.
    std::function<int(int pass)> sourceProbe;

private:
    int m_Pass = -1;
    float m_TapU = 0;
    bool m_FirstTexCoord = false;
    // Per target, how many discards there were when it was last drawn into.
    std::map<RenderSurfaceHandle, size_t> m_DiscardsSeenAtLastDraw;
};

// Pass i of a test shader has stencil reference i; the copy shader's one pass has 9.
std::string PostEffectsPassShader(const std::string& name, int count, int firstRef = 0,
                                  const std::string& properties = "")
{
    std::string source = "Shader \"" + name + "\" { ";
    if (!properties.empty())
        source += "Properties { " + properties + " } ";
    source += "SubShader { ";
    for (int i = 0; i < count; ++i)
        source += ProgramPass("Stencil { Ref " + std::to_string(firstRef + i) + " ReadMask " +
                              std::to_string(count * 16 + firstRef + i + 1) + " }");
    return source + " } }";
}

// Effects on a camera's object, drawn into render textures of a null device that records each draw.
class PostEffectsTest : public GameSceneTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_SavedCaps = GetScriptPlatformServices().graphics;
        GrantRenderTextureCaps(GetScriptPlatformServices().graphics);
        ShaderTestEnvironment::Start();
        GetGraphicsCaps().maxRenderTextureSize = 2048;
        InitRenderBufferManager();
        MakeShader(PostEffectsPassShader("Hidden/BlitCopy", 1, 9));
        bloomShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/FastBloom", 6)));
        blurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Blur", 1)));
        eye = NewObject("Camera");
        AddComponentToGameObject(eye, ::Camera::kClassID);
    }
    void TearDown() override
    {
        {
            LogCapture quiet;
            ::RenderTexture::SetActive(nullptr);
            DestroyObjectImmediately(eye);
        }
        GameSceneTest::TearDown();
        CleanupRenderBufferManager();
        ShaderTestEnvironment::Stop();
        GetScriptPlatformServices().graphics = m_SavedCaps;
    }

    static OE::Shader* ScriptShader(Shader* shader)
    {
        return reinterpret_cast<OE::Shader*>(GetOrCreateScriptingWrapper(shader));
    }
    template <class T>
    T* AddEffect()
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(eye, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return InstanceOf<T>(behaviour);
    }
    static ScriptBehaviour* Native(OE::ScriptBehaviour* effect)
    {
        return ScriptingObjectToNative<ScriptBehaviour>(reinterpret_cast<ScriptingObjectPtr>(effect));
    }
    std::vector<int> Passes() const
    {
        std::vector<int> passes;
        for (const PostEffectDraw& draw : device.draws)
            passes.push_back(draw.pass);
        return passes;
    }
    size_t Taken() const { return GetRenderBufferManager().GetTakenCount(); }

    PostEffectsTestDevice device;
    OE::Shader* bloomShader = nullptr;
    OE::Shader* blurShader = nullptr;
    Orrin::GameObject* eye = nullptr;
    ScriptGraphicsCaps m_SavedCaps;
};

// The bloom's passes and work sizes: the bright-pass downsample, two blur passes per iteration (the Sgx pair at
// Sgx), the final pass into the destination; "_Parameter".x grows by one per iteration, and every temporary goes
// back the same frame.
TEST_F(PostEffectsTest, FastBloomPassesAndSizes)
{
    struct Case
    {
        Game::FastBloom::Resolution resolution;
        Game::FastBloom::BlurType type;
        int iterations;
        int width, height;
        int workWidth, workHeight;
        std::vector<int> passes;
        float parameterX;
    };
    using R = Game::FastBloom::Resolution;
    using B = Game::FastBloom::BlurType;
    const Case cases[] = {
        {R::Low, B::Standard, 1, 1136, 640, 284, 160, {1, 2, 3, 0}, 0.5f},
        {R::Low, B::Standard, 3, 1136, 640, 284, 160, {1, 2, 3, 2, 3, 2, 3, 0}, 2.5f},
        {R::High, B::Standard, 1, 1135, 641, 567, 320, {1, 2, 3, 0}, 1.0f},
        {R::Low, B::Sgx, 2, 640, 480, 160, 120, {1, 4, 5, 4, 5, 0}, 1.5f},
        {R::Low, B::Standard, 0, 640, 480, 160, 120, {1, 0}, 0.5f},
    };
    Game::FastBloom* bloom = AddEffect<Game::FastBloom>();
    bloom->fastBloomShader = bloomShader;
    Step();
    ASSERT_TRUE(bloom->get_enabled());
    for (const Case& c : cases)
    {
        bloom->resolution = c.resolution;
        bloom->blurType = c.type;
        bloom->blurIterations = c.iterations;
        auto* source = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        auto* destination = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        device.draws.clear();
        bloom->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes) << c.iterations;
        ASSERT_EQ(device.draws.size(), c.passes.size());
        for (size_t i = 0; i + 1 < device.draws.size(); ++i)
        {
            EXPECT_EQ(device.draws[i].width, c.workWidth);
            EXPECT_EQ(device.draws[i].height, c.workHeight);
        }
        EXPECT_EQ(device.draws.back().width, c.width);
        const OE::Vector4 parameter = bloom->fastBloomMaterial->GetVector(System::String::New("_Parameter"));
        EXPECT_FLOAT_EQ(parameter.x, c.parameterX);
        EXPECT_EQ(parameter.y, 0);
        EXPECT_FLOAT_EQ(parameter.z, 0.25f);
        EXPECT_FLOAT_EQ(parameter.w, 0.75f);
        EXPECT_EQ(Taken(), 0u);
    }

    // The same material every frame; disabling destroys it, enabling makes a new one at the next frame.
    OE::Material* material = bloom->fastBloomMaterial;
    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 64, 0);
    bloom->OnRenderImage(source, nullptr);
    EXPECT_EQ(bloom->fastBloomMaterial, material);
    bloom->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(material));
    bloom->set_enabled(true);
    bloom->OnRenderImage(source, nullptr);
    EXPECT_TRUE(OE::Object::op_Implicit(bloom->fastBloomMaterial));
    EXPECT_NE(bloom->fastBloomMaterial, material);
}

// An empty shader reference disables the effect with the missing-shader message, and the frame is copied into
// the target instead of being left unwritten.
TEST_F(PostEffectsTest, FastBloomWithoutShaderCopiesTheFrame)
{
    Game::FastBloom* bloom = AddEffect<Game::FastBloom>();
    LogCapture log;
    Step();
    EXPECT_FALSE(bloom->get_enabled());
    EXPECT_TRUE(log.ContainsPart("Missing shader in "));
    auto* source = ScriptRuntime::New<OE::RenderTexture>(128, 64, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(128, 64, 0);
    device.draws.clear();
    bloom->OnRenderImage(source, destination);
    // One draw: the engine's copy into the target.
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws.back().width, 128);
    EXPECT_EQ(Taken(), 0u);

    // Without image effects the device check fails the same way, with the effect's report.
    GetScriptPlatformServices().graphics.hasRenderToTexture = false;
    bloom->fastBloomShader = bloomShader;
    bloom->set_enabled(true);
    device.draws.clear();
    bloom->OnRenderImage(source, destination);
    EXPECT_FALSE(bloom->get_enabled());
    EXPECT_TRUE(log.ContainsPart("has been disabled as it's not supported on the current platform."));
}

// The blur of a 640 x 480 frame: one four-tap downsample to 160 x 120 at one pixel, the cone passes at 0.5, 1.1
// and 1.7 pixels of the small image, each into a temporary of its own, and the stretch back.
TEST_F(PostEffectsTest, BlurDownsamplesThenConeTaps)
{
    Game::BlurEffect* blur = AddEffect<Game::BlurEffect>();
    blur->blurShader = blurShader;
    Step();
    ASSERT_TRUE(blur->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    device.draws.clear();
    blur->OnRenderImage(source, destination);
    ASSERT_EQ(device.draws.size(), 5u);
    const float taps[] = {-1.0f, -0.5f, -1.1f, -1.7f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(device.draws[i].width, 160);
        EXPECT_EQ(device.draws[i].height, 120);
        // The first tap is (-d, -d) in pixels of the source the pass reads.
        const float sourceWidth = i == 0 ? 640.0f : 160.0f;
        EXPECT_NEAR(device.draws[i].tapX * sourceWidth, taps[i], 1e-3f) << i;
    }
    EXPECT_EQ(device.draws[4].width, 640);
    EXPECT_EQ(Taken(), 0u);

    // Two blurs share one material: disabling one destroys it, the other makes a new one from its own shader.
    OE::Material* shared = blur->get_material();
    Game::BlurEffect* other = AddEffect<Game::BlurEffect>();
    other->blurShader = bloomShader;
    blur->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(shared));
    EXPECT_EQ(OE::Object::op_Equality(other->get_material()->get_shader(), bloomShader), true);
}

// The post-effect base: a material of the shader is reused, one of another shader replaced (and kept); the
// depth check adds the depth bit to the camera's mode and keeps the others; the HDR check fails without half
// floats; the border is one texel wide strips, drawn once per pass.
TEST_F(PostEffectsTest, PostEffectsBaseChecksAndBorder)
{
    Game::FastBloom* effect = AddEffect<Game::FastBloom>();
    effect->fastBloomShader = bloomShader;
    Step();
    OE::Material* made = effect->CheckShaderAndCreateMaterial(bloomShader, nullptr);
    ASSERT_TRUE(OE::Object::op_Implicit(made));
    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(bloomShader, made), made);
    OE::Material* other = effect->CreateMaterial(blurShader, made);
    EXPECT_NE(other, made);
    EXPECT_TRUE(OE::Object::op_Implicit(made));

    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    camera->set_depthTextureMode(OE::DepthTextureMode::DepthNormals);
    EXPECT_TRUE(effect->CheckSupport(true));
    EXPECT_EQ(int(camera->get_depthTextureMode()), 3);

    GetScriptPlatformServices().graphics.renderTextureFormats[2] = false;
    EXPECT_TRUE(effect->CheckSupport(false, false));
    EXPECT_FALSE(effect->CheckSupport(false, true));
    EXPECT_FALSE(effect->get_enabled());

    auto* target = ScriptRuntime::New<OE::RenderTexture>(256, 128, 0);
    OE::Material* twoPasses = effect->CreateMaterial(
        ScriptShader(MakeShader(PostEffectsPassShader("Test/TwoPasses", 2))), nullptr);
    device.draws.clear();
    effect->DrawBorder(target, twoPasses);
    EXPECT_EQ(Passes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(device.draws[0].width, 256);
}
}

namespace
{
// The sprite caches: quad 5 of a 4 x 3 grid at its texel, big grids split below 65536 vertices, a grid of the
// same texel count but other sides rebuilt (the old meshes destroyed), and a destroyed mesh rebuilding all.
TEST_F(PostEffectsTest, SpriteMeshCaches)
{
    using Game::Quads;
    using Game::Triangles;
    auto* grid = Quads::GetMeshes(4, 3);
    ASSERT_EQ(grid->get_Length(), 1);
    OE::Mesh* mesh = (*grid)[0];
    ASSERT_EQ(mesh->get_vertexCount(), 48);
    const OE::Vector3 corner = (*mesh->get_vertices())[20];
    EXPECT_NEAR(corner.x, -0.5f, 1e-5f);
    EXPECT_NEAR(corner.y, -0.33333f, 1e-4f);
    EXPECT_EQ(corner.z, 1);
    EXPECT_NEAR((*mesh->get_uv2())[21].y, 0.33333f, 1e-4f);
    EXPECT_EQ((*mesh->get_uv())[23], OE::Vector2(1, 1));
    EXPECT_EQ((*mesh->get_triangles())[35], 23);
    EXPECT_EQ(Quads::GetMeshes(4, 3), grid);

    auto* other = Quads::GetMeshes(6, 2);
    EXPECT_NE(other, grid);
    EXPECT_FALSE(OE::Object::op_Implicit(mesh));
    EXPECT_NEAR((*(*other)[0]->get_vertices())[4].x, 2.0f / 6 - 1, 1e-5f);

    auto* big = Quads::GetMeshes(200, 200);
    ASSERT_EQ(big->get_Length(), 4);
    const int quads[] = {10833, 10833, 10833, 7501};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*big)[i]->get_vertexCount(), 4 * quads[i]) << i;
    OE::Object::DestroyImmediate((*big)[2]);
    EXPECT_FALSE(Quads::HasMeshes());
    auto* rebuilt = Quads::GetMeshes(200, 200);
    EXPECT_TRUE(Quads::HasMeshes());
    EXPECT_NE(rebuilt, big);
    EXPECT_FALSE(OE::Object::op_Implicit((*big)[0]));
    Quads::Cleanup();
    Quads::Cleanup();
    EXPECT_EQ(Quads::meshes, nullptr);
    EXPECT_EQ(Quads::currentQuads, 40000);

    auto* tris = Triangles::GetMeshes(200, 200);
    ASSERT_EQ(tris->get_Length(), 2);
    EXPECT_EQ((*tris)[0]->get_vertexCount(), 3 * 21666);
    EXPECT_EQ((*tris)[1]->get_vertexCount(), 3 * 18334);
    Triangles::Cleanup();
    EXPECT_EQ(Quads::GetMeshes(0, 5)->get_Length(), 0);
    Quads::Cleanup();
}
}

namespace
{
// The effect shaders of the content parse with the passes the effects use.
TEST_F(PostEffectsTest, ContentShadersHaveTheirPasses)
{
    struct Case
    {
        const char* path;
        int passes;
    };
    const Case cases[] = {
        {"FastBloom", 6}, {"FastBlur", 5}, {"BlurEffectConeTap", 1}, {"ColorCorrectionEffect", 1},
        {"GrayscaleEffect", 1}, {"SepiaToneEffect", 1}, {"TwirlEffect", 1}, {"VortexEffect", 1},
        {"MotionBlurAccumulation", 1}, {"GlowDownsample", 1}, {"GlowConeTap", 1}, {"GlowCompositor", 1},
        {"ContrastStretchLuminance", 1}, {"ContrastStretchReduction", 1}, {"ContrastStretchAdaptation", 1},
        {"ContrastStretchApply", 1}, {"NoiseAndGrainRGB", 1}, {"NoiseAndGrainYUV", 1}, {"VignettingShader", 1},
        {"SeparableBlur", 1}, {"ChromaticAberration", 3}, {"ScreenOverlayBlend", 5}, {"TiltShiftHdrLensBlur", 7},
        {"Tonemapper", 11}, {"SunShaftsComposite", 5}, {"SimpleClear", 1}, {"BlendForBloom", 11},
        {"BrightPassFilter2", 2}, {"BlurAndFlares", 5}, {"LensFlareCreate", 1}, {"BrightPassFilterForBloom", 1},
        {"VignetteShaderForBloom", 1}, {"BlendOneOne", 1}, {"HollywoodFlares", 4}, {"SSAOShader", 5},
        {"GlobalFog", 4}, {"ColorCorrection3DLut", 2}, {"ContrastComposite", 1}, {"ConvertDepth", 1},
        {"CreaseApply", 1}, {"EdgeDetectNormals", 5}, {"FisheyeShader", 1}, {"AmbientObscurance", 5},
        {"FXAA3Console", 1}, {"FXAA2", 1}, {"FXAAPreset2", 1}, {"FXAAPreset3", 1}, {"NFAA", 2}, {"SSAA", 1}, {"DLAA", 3},
        {"NoiseAndGrain", 3}, {"ColorCorrectionCurvesSimple", 1}, {"ColorCorrectionCurves", 1},
        {"ColorCorrectionSelective", 1}, {"DepthOfField34", 12}, {"DepthOfField34Blur", 5}, {"DepthOfField34Bokeh", 1},
        {"CameraMotionBlur", 8}, {"CameraMotionBlurClear", 1}, {"DepthOfFieldScatter", 22},
    };
    for (const Case& c : cases)
    {
        Shader* shader = MakeShader(ContentSource((std::string("Shaders/Effects/") + c.path + ".shader").c_str()));
        EXPECT_EQ(MakeMaterial(shader)->GetPassCount(), c.passes) << c.path;
    }
}

// The single-pass effects draw the frame once through their material, with the ramp (none is fine), its offset,
// or the distortion's centre, radii and angle in radians.
TEST_F(PostEffectsTest, SinglePassEffectsSetTheirPropertiesAndBlitOnce)
{
    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    Game::GrayscaleEffect* grey = AddEffect<Game::GrayscaleEffect>();
    grey->shader = blurShader;
    grey->rampOffset = 0.25f;
    Game::TwirlEffect* twirl = AddEffect<Game::TwirlEffect>();
    twirl->shader = blurShader;
    Game::SepiaToneEffect* sepia = AddEffect<Game::SepiaToneEffect>();
    Step();
    EXPECT_FALSE(sepia->get_enabled());
    EXPECT_TRUE(grey->get_enabled());

    device.draws.clear();
    grey->OnRenderImage(source, destination);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].width, 64);
    EXPECT_EQ(grey->get_material()->GetTexture(System::String::New("_RampTex")), nullptr);
    EXPECT_EQ(grey->get_material()->GetFloat(System::String::New("_RampOffset")), 0.25f);

    twirl->OnRenderImage(source, destination);
    const OE::Vector4 centerRadius = twirl->get_material()->GetVector(System::String::New("_CenterRadius"));
    EXPECT_EQ(centerRadius, OE::Vector4(0.5f, 0.5f, 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(twirl->get_material()->GetFloat(System::String::New("_Angle")), 50 * 0.017453292f);

    // Disabling destroys the material; the next use makes a new one.
    OE::Material* made = grey->get_material();
    grey->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(made));
    EXPECT_TRUE(OE::Object::op_Implicit(grey->get_material()));
}
}

namespace
{
// The optimized blur's work sizes, passes and "_Parameter": the downsample, two passes per iteration (the Sgx
// pair at SgxGauss), then the plain copy into the destination (through the engine's copy material, which
// earlier tests may have left without its shader).
TEST_F(PostEffectsTest, OptimizedBlurPassesAndSizes)
{
    struct Case
    {
        int downsample;
        Game::Blur::BlurType type;
        int iterations;
        int workWidth, workHeight;
        std::vector<int> passes;
        OE::Vector4 last;
    };
    using B = Game::Blur::BlurType;
    const Case cases[] = {
        {0, B::StandardGauss, 2, 1024, 768, {0, 1, 2, 1, 2}, {4, -4, 0, 0}},
        {2, B::StandardGauss, 1, 256, 192, {0, 1, 2}, {0.75f, -0.75f, 0, 0}},
        {1, B::SgxGauss, 2, 512, 384, {0, 3, 4, 3, 4}, {2.5f, -2.5f, 0, 0}},
        {1, B::StandardGauss, 0, 512, 384, {0}, {1.5f, -1.5f, 0, 0}},
    };
    Game::Blur* blur = AddEffect<Game::Blur>();
    blur->blurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/FastBlur", 5)));
    Step();
    ASSERT_TRUE(blur->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    for (const Case& c : cases)
    {
        blur->downsample = c.downsample;
        blur->blurType = c.type;
        blur->blurIterations = c.iterations;
        device.draws.clear();
        blur->OnRenderImage(source, destination);
        // The passes of the blur's material, then the copy into the destination.
        std::vector<int> passes = Passes();
        ASSERT_EQ(passes.size(), c.passes.size() + 1);
        passes.pop_back();
        EXPECT_EQ(passes, c.passes) << c.downsample;
        for (size_t i = 0; i + 1 < device.draws.size(); ++i)
            EXPECT_EQ(device.draws[i].width * 1000 + device.draws[i].height, c.workWidth * 1000 + c.workHeight);
        EXPECT_EQ(device.draws.back().width, 1024);
        EXPECT_EQ(blur->blurMaterial->GetVector(System::String::New("_Parameter")), c.last) << c.downsample;
        EXPECT_EQ(Taken(), 0u);
    }
}
}

namespace
{
// The motion blur keeps its buffer between frames and restarts it from the frame when the size changes; the weight
// of the past is held to 0.92 at most, and 0 shows the current frame alone.
TEST_F(PostEffectsTest, MotionBlurAccumulates)
{
    Game::MotionBlur* blur = AddEffect<Game::MotionBlur>();
    blur->shader = blurShader;
    Step();
    ASSERT_TRUE(blur->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    struct Case
    {
        int width;
        float amount;
        size_t draws;
        float stored;
    };
    for (const Case& c : {Case{64, 1.0f, 3, 0.92f}, Case{64, 0.0f, 2, 0.0f}, Case{32, 0.5f, 3, 0.5f}})
    {
        if (c.width != source->get_width())
            source = ScriptRuntime::New<OE::RenderTexture>(c.width, 16, 0);
        blur->blurAmount = c.amount;
        device.draws.clear();
        blur->OnRenderImage(source, destination);
        EXPECT_EQ(device.draws.size(), c.draws) << c.amount;
        EXPECT_FLOAT_EQ(blur->blurAmount, c.stored);
        EXPECT_FLOAT_EQ(blur->get_material()->GetFloat(System::String::New("_AccumOrig")), 1 - c.stored);
        EXPECT_EQ(device.draws[c.draws - 2].width, c.width);
    }
    blur->extraBlur = true;
    device.draws.clear();
    blur->OnRenderImage(source, destination);
    ASSERT_EQ(device.draws.size(), 4u);
    EXPECT_EQ(device.draws[0].width, 8);
    EXPECT_EQ(Taken(), 0u);
}
}

namespace
{
// The glow: a quarter-size tinted copy, cone passes at 0.5 + i x spread pixels, the plain copy of the frame,
// then the composite over it. The intensity, iterations and spread are held to their ranges and stored back;
// the intensity drives the blur's alpha (0.25 up to 1.25) and the composite's (up to 1).
TEST_F(PostEffectsTest, GlowClampsAndComposites)
{
    Game::GlowEffect* glow = AddEffect<Game::GlowEffect>();
    glow->downsampleShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/GlowDownsample", 1, 0)));
    glow->blurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/GlowBlur", 1, 1)));
    glow->compositeShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/GlowComposite", 1, 2)));
    glow->glowTint = OE::Color(0.5f, 1, 1, 0.8f);
    Step();
    ASSERT_TRUE(glow->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    struct Case
    {
        float intensity;
        int iterations;
        float spread;
        float storedIntensity;
        int storedIterations;
        float storedSpread;
        float blurAlpha, compositeAlpha;
        std::vector<int> passes; // without the plain copy
    };
    const Case cases[] = {
        {15, 3, 0.7f, 10, 3, 0.7f, 1.25f, 1, {0, 1, 1, 1, 2}},
        {0.5f, 1, 2, 0.5f, 1, 1, 0.25f, 0.5f, {0, 1, 2}},
        {1.5f, -2, 0.1f, 1.5f, 0, 0.5f, 0.375f, 1, {0, 2}},
    };
    for (const Case& c : cases)
    {
        glow->glowIntensity = c.intensity;
        glow->blurIterations = c.iterations;
        glow->blurSpread = c.spread;
        device.draws.clear();
        glow->OnRenderImage(source, destination);
        // The plain copy of the frame comes just before the composite.
        std::vector<int> passes = Passes();
        ASSERT_GE(passes.size(), 2u);
        passes.erase(passes.end() - 2);
        EXPECT_EQ(passes, c.passes) << c.intensity;
        EXPECT_EQ(device.draws[device.draws.size() - 2].width, 640);
        EXPECT_EQ(glow->glowIntensity, c.storedIntensity);
        EXPECT_EQ(glow->blurIterations, c.storedIterations);
        EXPECT_EQ(glow->blurSpread, c.storedSpread);
        EXPECT_FLOAT_EQ(glow->get_blurMaterial()->get_color().a, c.blurAlpha);
        EXPECT_FLOAT_EQ(glow->get_compositeMaterial()->get_color().a, c.compositeAlpha);
        EXPECT_EQ(glow->get_downsampleMaterial()->get_color(), OE::Color(0.5f, 1, 1, 0.2f));
        for (size_t i = 0; i + 2 < device.draws.size(); ++i)
            EXPECT_EQ(device.draws[i].width * 1000 + device.draws[i].height, 160 * 1000 + 120);
        // The cone passes' first tap is (off, off) in pixels of the quarter image.
        for (int i = 0; i < c.storedIterations; ++i)
            EXPECT_NEAR(device.draws[1 + i].tapX * 160, 0.5f + float(i) * c.storedSpread, 1e-3f);
        EXPECT_EQ(device.draws.back().width, 640);
        EXPECT_EQ(Taken(), 0u);
    }

    // Disabling destroys the three materials; without its downsample shader the glow says so and stops.
    OE::Material* blurMaterial = glow->get_blurMaterial();
    glow->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(blurMaterial));
    Game::GlowEffect* bare = AddEffect<Game::GlowEffect>();
    LogCapture log;
    Step();
    EXPECT_FALSE(bare->get_enabled());
    EXPECT_TRUE(log.ContainsPart("No downsample shader assigned! Disabling glow."));
}

// The contrast stretch: the luminance pass, halvings down to 1 x 1 (never below 1 on a side), one adaptation
// step into the other of the two 1 x 1 textures, and the stretched frame through the one just written.
TEST_F(PostEffectsTest, ContrastStretchReducesAndAdapts)
{
    Game::ContrastStretchEffect* stretch = AddEffect<Game::ContrastStretchEffect>();
    stretch->shaderLum = ScriptShader(MakeShader(PostEffectsPassShader("Test/Lum", 1, 0)));
    stretch->shaderReduce = ScriptShader(MakeShader(PostEffectsPassShader("Test/Reduce", 1, 1)));
    stretch->shaderAdapt = ScriptShader(MakeShader(PostEffectsPassShader("Test/Adapt", 1, 2)));
    stretch->shaderApply =
        ScriptShader(MakeShader(PostEffectsPassShader("Test/Apply", 1, 3, "_AdaptTex (\"A\", 2D) = \"white\" {}")));
    Step();
    ASSERT_TRUE(stretch->get_enabled());
    OE::RenderTexture* first = (*stretch->adaptRenderTex)[0];
    OE::RenderTexture* second = (*stretch->adaptRenderTex)[1];
    ASSERT_TRUE(OE::Object::op_Implicit(first));
    EXPECT_EQ(first->get_width() * 10 + first->get_height(), 11);
    struct Case
    {
        int width, height;
        std::vector<std::pair<int, int>> reductions;
    };
    const Case cases[] = {
        {480, 320, {{240, 160}, {120, 80}, {60, 40}, {30, 20}, {15, 10}, {7, 5}, {3, 2}, {1, 1}}},
        {5, 1, {{2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        auto* source = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        auto* destination = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        device.draws.clear();
        stretch->OnRenderImage(source, destination);
        index = 1 - index;
        ASSERT_EQ(device.draws.size(), c.reductions.size() + 3) << c.width;
        EXPECT_EQ(device.draws[0].pass, 0);
        EXPECT_EQ(device.draws[0].width, c.width);
        for (size_t i = 0; i < c.reductions.size(); ++i)
        {
            EXPECT_EQ(device.draws[1 + i].pass, 1);
            EXPECT_EQ(device.draws[1 + i].width, c.reductions[i].first) << i;
            EXPECT_EQ(device.draws[1 + i].height, c.reductions[i].second) << i;
        }
        const PostEffectDraw& adapt = device.draws[device.draws.size() - 2];
        EXPECT_EQ(adapt.pass, 2);
        EXPECT_EQ(adapt.width * 10 + adapt.height, 11);
        EXPECT_EQ(device.draws.back().pass, 3);
        EXPECT_EQ(device.draws.back().width, c.width);
        EXPECT_EQ(stretch->curAdaptIndex, index);
        EXPECT_EQ(stretch->get_materialApply()->GetTexture(System::String::New("_AdaptTex")),
                  index == 0 ? static_cast<OE::Texture*>(first) : static_cast<OE::Texture*>(second));
        EXPECT_EQ(Taken(), 0u);
    }

    // The step is frame-rate independent: speed 0.02 over a 30th of a second moves 0.02 of the way; a still
    // frame still moves 0.01, and speed 1 jumps all the way.
    struct Lerp
    {
        float speed;
        double frameTime;
        float lerp;
    };
    auto* source = ScriptRuntime::New<OE::RenderTexture>(4, 4, 0);
    for (const Lerp& l : {Lerp{0.02f, 1.0 / 30, 0.02f}, Lerp{0.02f, 0.0, 0.01f}, Lerp{1.0f, 0.1, 1.0f}})
    {
        stretch->adaptationSpeed = l.speed;
        Step(1, l.frameTime);
        stretch->OnRenderImage(source, nullptr);
        const OE::Vector4 params = stretch->get_materialAdapt()->GetVector(System::String::New("_AdaptParams"));
        EXPECT_NEAR(params.x, l.lerp, 1e-4f) << l.frameTime;
        EXPECT_EQ(OE::Vector4(0, params.y, params.z, params.w), OE::Vector4(0, 0.2f, 0.6f, 0));
    }

    // Disabling loses the adaptation; enabling starts again from new textures.
    stretch->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(first));
    EXPECT_EQ((*stretch->adaptRenderTex)[0], nullptr);
    stretch->set_enabled(true);
    EXPECT_TRUE(OE::Object::op_Implicit((*stretch->adaptRenderTex)[1]));
}

// The noise: monochrome takes the RGB material; coloured noise the YUV one, or the RGB one for good where the YUV
// shader cannot run (no YUV material is made then). The clamps are stored back, the tiling follows the screen
// over the texture's size over the grain size, and the scratches wait at most 2 / scratchFPS seconds.
TEST_F(PostEffectsTest, NoiseTakesItsMaterialAndScales)
{
    GetScreenManager().SetScreenSize(640.0f, 480.0f);
    OE::Shader* rgb = ScriptShader(MakeShader(
        PostEffectsPassShader("Test/NoiseRGB", 1, 0, "_GrainTex (\"G\", 2D) = \"grey\" {}")));
    OE::Shader* yuv = ScriptShader(MakeShader(PostEffectsPassShader("Test/NoiseYUV", 1, 1)));
    OE::Shader* unsupported = nullptr;
    {
        LogCapture quiet;
        unsupported = ScriptShader(MakeShader("Shader \"Test/NoYUV\" { SubShader { Pass { Name \"P\" } } }", false));
    }
    ASSERT_FALSE(unsupported->get_isSupported());
    auto* grain = ScriptRuntime::New<OE::RenderTexture>(64, 64, 0);
    auto* scratch = ScriptRuntime::New<OE::RenderTexture>(256, 128, 0);
    Game::NoiseEffect* colour = AddEffect<Game::NoiseEffect>();
    colour->shaderRGB = rgb;
    colour->shaderYUV = yuv;
    colour->monochrome = false;
    Game::NoiseEffect* fallback = AddEffect<Game::NoiseEffect>();
    fallback->shaderRGB = rgb;
    fallback->shaderYUV = unsupported;
    fallback->monochrome = false;
    fallback->grainTexture = grain;
    fallback->scratchTexture = scratch;
    fallback->grainSize = 0;
    fallback->scratchFPS = 0;
    fallback->grainIntensityMax = 7;
    fallback->scratchJitter = -1;
    Game::NoiseEffect* missing = AddEffect<Game::NoiseEffect>();
    missing->shaderRGB = rgb;
    LogCapture log;
    Step();
    EXPECT_TRUE(log.ContainsPart("Noise shaders are not set up! Disabling noise effect."));
    EXPECT_FALSE(missing->get_enabled());
    ASSERT_TRUE(colour->get_enabled());
    ASSERT_TRUE(fallback->get_enabled());

    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    device.draws.clear();
    colour->OnRenderImage(source, destination);
    colour->monochrome = true;
    colour->OnRenderImage(source, destination);
    fallback->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(OE::Object::op_Implicit(fallback->m_MaterialYUV));

    EXPECT_FLOAT_EQ(fallback->grainSize, 0.1f);
    EXPECT_EQ(fallback->scratchFPS, 1.0f);
    EXPECT_EQ(fallback->grainIntensityMax, 5.0f);
    EXPECT_EQ(fallback->scratchJitter, 0.0f);
    OE::Material* material = fallback->get_material();
    const OE::Vector4 grainScale = material->GetVector(System::String::New("_GrainOffsetScale"));
    EXPECT_NEAR(grainScale.z, 100.0f, 1e-3f);
    EXPECT_NEAR(grainScale.w, 75.0f, 1e-3f);
    EXPECT_GE(grainScale.x, 0.0f);
    EXPECT_LE(grainScale.x, 1.0f);
    const OE::Vector4 scratchScale = material->GetVector(System::String::New("_ScratchOffsetScale"));
    EXPECT_EQ(OE::Vector2(scratchScale.z, scratchScale.w), OE::Vector2(2.5f, 3.75f));
    EXPECT_LE(fallback->scratchTimeLeft, 2.0f);
    const OE::Vector4 intensity = material->GetVector(System::String::New("_Intensity"));
    EXPECT_GE(intensity.x, 0.1f);
    EXPECT_LE(intensity.x, 5.0f);
    EXPECT_GE(intensity.y, 0.05f);
    EXPECT_LE(intensity.y, 0.25f);
    EXPECT_EQ(material->GetTexture(System::String::New("_GrainTex")), grain);

    // Without its grain texture the noise is stretched over the screen once; disabling destroys the materials.
    colour->OnRenderImage(source, destination);
    EXPECT_EQ(colour->get_material()->GetVector(System::String::New("_GrainOffsetScale")).z, 0.5f);
    OE::Material* made = colour->get_material();
    colour->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(made));
}
}

namespace
{
// The vignette: no prepass without intensity and blur (the clamped source goes straight through the
// aberration); a full-size vignette pass; with blur, a half-size downsample and two rounds of the separable
// blur whose offsets are 1/512ths of the spread (across divided by the aspect). The aberration pass is 1, or
// 2 for the advanced mode.
TEST_F(PostEffectsTest, VignettingPrepassAndAberration)
{
    Game::Vignetting* vignette = AddEffect<Game::Vignetting>();
    vignette->vignetteShader = ScriptShader(
        MakeShader(PostEffectsPassShader("Test/Vignette", 1, 0, "_VignetteTex (\"V\", 2D) = \"white\" {}")));
    vignette->separableBlurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Separable", 1, 5)));
    vignette->chromAberrationShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Aberration", 3, 1)));
    Step();
    ASSERT_TRUE(vignette->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    using M = Game::Vignetting::AberrationMode;
    struct Case
    {
        float intensity, blur, luminance;
        M mode;
        std::vector<int> passes;
        float luminanceSent;
    };
    const Case cases[] = {
        {0, 0, 0.25f, M::Simple, {2}, 4},
        {0.375f, 0, 0, M::Simple, {0, 2}, 1.0f / 1.17549435e-38f},
        {0.375f, 0.5f, -1, M::Advanced, {1, 5, 5, 5, 5, 0, 3}, 1.0f / 1.17549435e-38f},
    };
    for (const Case& c : cases)
    {
        vignette->intensity = c.intensity;
        vignette->blur = c.blur;
        vignette->luminanceDependency = c.luminance;
        vignette->mode = c.mode;
        source->set_wrapMode(OE::TextureWrapMode::Repeat);
        device.draws.clear();
        vignette->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes) << c.blur;
        EXPECT_EQ(Taken(), 0u);
        EXPECT_FLOAT_EQ(vignette->chromAberrationMaterial->GetFloat(System::String::New("_Luminance")),
                        c.luminanceSent);
        EXPECT_EQ(vignette->chromAberrationMaterial->GetVector(System::String::New("_BlurDistance")),
                  OE::Vector4(-2.5f, 2.5f, 0, 0));
        EXPECT_EQ(device.draws.back().width, 1024);
        // Only the source itself is clamped; after a prepass the temporary is.
        ::RenderTexture* native = ScriptingObjectToNative<::RenderTexture>(reinterpret_cast<ScriptingObjectPtr>(source));
        EXPECT_EQ(native->GetWrapMode(), c.passes.size() == 1 ? kTexWrapClamp : kTexWrapRepeat);
    }
    EXPECT_EQ(vignette->vignetteMaterial->GetTexture(System::String::New("_VignetteTex")) != nullptr, true);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(device.draws[i].width * 1000 + device.draws[i].height, 512 * 1000 + 384) << i;
    const OE::Vector4 across = vignette->separableBlurMaterial->GetVector(System::String::New("offsets"));
    EXPECT_NEAR(across.x, 0.00109863f, 1e-7f);
    EXPECT_EQ(across.y, 0);

    vignette->blur = 0;
    vignette->OnRenderImage(source, destination);
    EXPECT_EQ(vignette->vignetteMaterial->GetTexture(System::String::New("_VignetteTex")), nullptr);
}

// The overlay draws with the pass of its blend mode, a missing texture sent as none; the tilt shift draws
// 2 x quality (+1 for the iris) straight into the target, or into a smaller temporary composited by pass 6.
TEST_F(PostEffectsTest, ScreenOverlayAndTiltShiftPasses)
{
    Game::ScreenOverlay* overlay = AddEffect<Game::ScreenOverlay>();
    overlay->overlayShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Overlay", 5)));
    Game::TiltShiftHdr* tilt = AddEffect<Game::TiltShiftHdr>();
    tilt->tiltShiftShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/TiltShift", 7)));
    Step();
    ASSERT_TRUE(overlay->get_enabled());
    ASSERT_TRUE(tilt->get_enabled());
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    EXPECT_EQ(int(camera->get_depthTextureMode()) & 1, 1);
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    using O = Game::ScreenOverlay::OverlayBlendMode;
    for (O mode : {O::Additive, O::AlphaBlend, O::Overlay})
    {
        overlay->blendMode = mode;
        device.draws.clear();
        overlay->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), std::vector<int>{int(mode)});
    }
    EXPECT_EQ(overlay->overlayMaterial->GetTexture(System::String::New("_Overlay")), nullptr);
    EXPECT_EQ(overlay->overlayMaterial->GetVector(System::String::New("_UV_Transform")), OE::Vector4(1, 0, 0, 1));

    using T = Game::TiltShiftHdr::TiltShiftMode;
    using Q = Game::TiltShiftHdr::TiltShiftQuality;
    struct Case
    {
        T mode;
        Q quality;
        int downsample;
        float maxBlur;
        std::vector<int> passes;
        int firstWidth, firstHeight;
        float blurSent;
    };
    const Case cases[] = {
        {T::TiltShiftMode, Q::Normal, 0, 5, {2}, 1024, 768, 5},
        {T::IrisMode, Q::High, 1, -3, {5, 6}, 512, 384, 0},
        {T::IrisMode, Q::Preview, 0, 1, {1}, 1024, 768, 1},
    };
    for (const Case& c : cases)
    {
        tilt->mode = c.mode;
        tilt->quality = c.quality;
        tilt->downsample = c.downsample;
        tilt->maxBlurSize = c.maxBlur;
        device.draws.clear();
        tilt->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes);
        EXPECT_EQ(device.draws[0].width * 1000 + device.draws[0].height, c.firstWidth * 1000 + c.firstHeight);
        EXPECT_EQ(device.draws.back().width, 1024);
        EXPECT_EQ(tilt->tiltShiftMaterial->GetFloat(System::String::New("_BlurSize")), c.blurSent);
        EXPECT_EQ(Taken(), 0u);
    }
}
}

namespace
{
// Every effect left without its shaders passes the frame on: one plain copy into the target, nothing held.
TEST_F(PostEffectsTest, EffectsWithoutShadersCopyTheFrame)
{
    auto* source = ScriptRuntime::New<OE::RenderTexture>(96, 64, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(96, 64, 0);
    LogCapture quiet;
    auto check = [&](auto* effect, const char* name) {
        SCOPED_TRACE(name);
        Step();
        device.draws.clear();
        effect->OnRenderImage(source, destination);
        ASSERT_EQ(device.draws.size(), 1u) << name;
        EXPECT_EQ(device.draws[0].width * 1000 + device.draws[0].height, 96 * 1000 + 64) << name;
        EXPECT_EQ(Taken(), 0u) << name;
    };
    check(AddEffect<Game::FastBloom>(), "FastBloom");
    check(AddEffect<Game::Blur>(), "Blur");
    check(AddEffect<Game::BlurEffect>(), "BlurEffect");
    check(AddEffect<Game::MotionBlur>(), "MotionBlur");
    check(AddEffect<Game::ColorCorrectionEffect>(), "ColorCorrectionEffect");
    check(AddEffect<Game::GrayscaleEffect>(), "GrayscaleEffect");
    check(AddEffect<Game::SepiaToneEffect>(), "SepiaToneEffect");
    check(AddEffect<Game::TwirlEffect>(), "TwirlEffect");
    check(AddEffect<Game::VortexEffect>(), "VortexEffect");
    check(AddEffect<Game::GlowEffect>(), "GlowEffect");
    check(AddEffect<Game::ContrastStretchEffect>(), "ContrastStretchEffect");
    check(AddEffect<Game::NoiseEffect>(), "NoiseEffect");
    check(AddEffect<Game::Vignetting>(), "Vignetting");
    check(AddEffect<Game::ScreenOverlay>(), "ScreenOverlay");
    check(AddEffect<Game::TiltShiftHdr>(), "TiltShiftHdr");
    check(AddEffect<Game::Tonemapping>(), "Tonemapping");
    check(AddEffect<Game::SunShafts>(), "SunShafts");
    check(AddEffect<Game::Bloom>(), "Bloom");
    check(AddEffect<Game::BloomAndLensFlares>(), "BloomAndLensFlares");
    check(AddEffect<Game::SSAOEffect>(), "SSAOEffect");
    check(AddEffect<Game::GlobalFog>(), "GlobalFog");
    check(AddEffect<Game::ColorCorrectionLut>(), "ColorCorrectionLut");
    check(AddEffect<Game::ContrastEnhance>(), "ContrastEnhance");
    check(AddEffect<Game::Crease>(), "Crease");
    check(AddEffect<Game::EdgeDetectEffectNormals>(), "EdgeDetectEffectNormals");
    check(AddEffect<Game::Fisheye>(), "Fisheye");
    check(AddEffect<Game::AmbientObscurance>(), "AmbientObscurance");
    check(AddEffect<Game::AntialiasingAsPostEffect>(), "AntialiasingAsPostEffect");
    check(AddEffect<Game::NoiseAndGrain>(), "NoiseAndGrain");
}
}

namespace
{
// The tonemapper: each fixed operator one pass at the exposure (held to 0.001 at least, half of it for the
// optimized fit); the user curve baked from the default ramp when empty; the adaptive operators measure through
// a chain halving down to 1 x 1 and write the persistent texel with pass 3 when it is new, then adapt with 2.
TEST_F(PostEffectsTest, TonemappingOperatorsAndAdaptiveChain)
{
    Game::Tonemapping* tonemap = AddEffect<Game::Tonemapping>();
    tonemap->tonemapper = ScriptShader(MakeShader(PostEffectsPassShader(
        "Test/Tonemapper", 11, 0, "_Curve (\"C\", 2D) = \"white\" {} _SmallTex (\"S\", 2D) = \"grey\" {}")));
    Step();
    ASSERT_TRUE(tonemap->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(320, 240, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(320, 240, 0);
    using T = Game::Tonemapping::TonemapperType;
    struct Fixed
    {
        T type;
        float exposure;
        int pass;
        float sent;
    };
    for (const Fixed& f : {Fixed{T::SimpleReinhard, 0, 6, 0.001f}, Fixed{T::Hable, 2, 5, 2},
                           Fixed{T::Photographic, 1.5f, 8, 1.5f}, Fixed{T::OptimizedHejiDawson, 1.5f, 7, 0.75f}})
    {
        tonemap->type = f.type;
        tonemap->exposureAdjustment = f.exposure;
        device.draws.clear();
        tonemap->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), std::vector<int>{f.pass});
        EXPECT_FLOAT_EQ(tonemap->tonemapMaterial->GetFloat(System::String::New("_ExposureAdjustment")), f.sent);
    }
    EXPECT_FLOAT_EQ(tonemap->exposureAdjustment, 1.5f);
    EXPECT_EQ(tonemap->rt, nullptr);

    tonemap->type = T::UserCurve;
    device.draws.clear();
    tonemap->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), std::vector<int>{4});
    ASSERT_NE(tonemap->remapCurve, nullptr);
    EXPECT_EQ(tonemap->remapCurve->get_length(), 2);
    EXPECT_EQ(tonemap->tonemapMaterial->GetFloat(System::String::New("_RangeScale")), 0.5f);
    EXPECT_EQ(tonemap->tonemapMaterial->GetTexture(System::String::New("_Curve")),
              static_cast<OE::Texture*>(tonemap->curveTex));
    EXPECT_NEAR((*tonemap->curveTex->GetPixels())[255].r, 1.0f, 0.01f);
    EXPECT_NEAR((*tonemap->curveTex->GetPixels())[0].r, 0.0f, 0.01f);

    // The square copy, the chain 8, 4, 2, 1, the texel, the frame. Plain copies carry no pass of their own, so
    // only the material's draws are compared (-1 stands for the texel's 3 or 2).
    struct Adaptive
    {
        T type;
        std::vector<int> passes; // of draws 1 to 6
        std::vector<bool> own;
    };
    const Adaptive adaptive[] = {
        {T::AdaptiveReinhard, {1, 0, 0, 0, -1, 0}, {true, false, false, false, true, true}},
        {T::AdaptiveReinhardAutoWhite, {1, 9, 9, 9, -1, 10}, {true, true, true, true, true, true}},
    };
    tonemap->adaptiveTextureSize = Game::Tonemapping::AdaptiveTexSize::Square16;
    for (const Adaptive& a : adaptive)
    {
        tonemap->type = a.type;
        for (int frame = 0; frame < 2; ++frame)
        {
            device.draws.clear();
            tonemap->OnRenderImage(source, destination);
            std::vector<int> widths;
            for (const PostEffectDraw& draw : device.draws)
                widths.push_back(draw.width);
            EXPECT_EQ(widths, (std::vector<int>{16, 8, 4, 2, 1, 1, 320}));
            const bool fresh = a.type == T::AdaptiveReinhard && frame == 0;
            for (size_t i = 0; i < 6 && i + 1 < device.draws.size(); ++i)
            {
                if (!a.own[i])
                    continue;
                EXPECT_EQ(device.draws[i + 1].pass, a.passes[i] == -1 ? (fresh ? 3 : 2) : a.passes[i])
                    << int(a.type) << " frame " << frame << " draw " << i + 1;
            }
            EXPECT_EQ(Taken(), 0u);
        }
    }
    ASSERT_TRUE(OE::Object::op_Implicit(tonemap->rt));
    EXPECT_EQ(tonemap->rtFormat, OE::RenderTextureFormat::RGHalf);
    EXPECT_EQ(tonemap->tonemapMaterial->GetTexture(System::String::New("_SmallTex")),
              static_cast<OE::Texture*>(tonemap->rt));

    // Disabling destroys the texel, the material and the curve; without half floats the effect copies the frame.
    OE::RenderTexture* texel = tonemap->rt;
    tonemap->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(texel));
    EXPECT_EQ(tonemap->curveTex, nullptr);
    GetScriptPlatformServices().graphics.renderTextureFormats[2] = false;
    tonemap->set_enabled(true);
    LogCapture log;
    device.draws.clear();
    tonemap->OnRenderImage(source, destination);
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_FALSE(tonemap->get_enabled());
}
}

namespace
{
// The sun shafts: the sky mask (from the depth texture, or from the skybox drawn alone into one full-size
// texture), its border cleared, two radial passes per iteration (held to 1..4) at growing radii, and the blend;
// a sun behind the camera throws black shafts, no sun puts them at the screen centre.
TEST_F(PostEffectsTest, SunShaftsMaskRadialPassesAndBlend)
{
    Game::SunShafts* shafts = AddEffect<Game::SunShafts>();
    shafts->sunShaftsShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/SunShafts", 5)));
    shafts->simpleClearShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/SimpleClear", 1, 5)));
    OE::Transform* sun = AddChild("Sun", nullptr);
    Step();
    ASSERT_TRUE(shafts->get_enabled());
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    camera->set_depthTextureMode(OE::DepthTextureMode::None);
    using R = Game::SunShafts::SunShaftsResolution;
    using B = Game::SunShafts::ShaftsScreenBlendMode;
    struct Case
    {
        R resolution;
        int iterations, stored;
        bool depth;
        bool withSun;
        float sunZ;
        B blend;
        std::vector<int> passes;
        int maskWidth, maskHeight;
        float sunColour;
    };
    const Case cases[] = {
        {R::Normal, 2, 2, true, false, 0, B::Screen, {2, 5, 1, 1, 1, 1, 0}, 480, 320, 1.15f},
        {R::Low, 7, 4, true, true, 10, B::Add, {2, 5, 1, 1, 1, 1, 1, 1, 1, 1, 4}, 240, 160, 1.15f},
        {R::High, 0, 1, false, true, -10, B::Screen, {3, 5, 1, 1, 0}, 960, 640, 0},
    };
    auto* source = ScriptRuntime::New<OE::RenderTexture>(960, 640, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(960, 640, 0);
    for (const Case& c : cases)
    {
        shafts->resolution = c.resolution;
        shafts->radialBlurIterations = c.iterations;
        shafts->useDepthTexture = c.depth;
        shafts->sunTransform = c.withSun ? sun : nullptr;
        shafts->screenBlendMode = c.blend;
        sun->set_position(OE::Vector3(0, 0, c.sunZ));
        device.draws.clear();
        shafts->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes) << c.iterations;
        EXPECT_EQ(shafts->radialBlurIterations, c.stored);
        EXPECT_EQ(device.draws[0].width * 1000 + device.draws[0].height, c.maskWidth * 1000 + c.maskHeight);
        EXPECT_EQ(device.draws.back().width, 960);
        const OE::Vector4 colour = shafts->sunShaftsMaterial->GetVector(System::String::New("_SunColor"));
        EXPECT_FLOAT_EQ(colour.x, c.sunColour);
        EXPECT_FLOAT_EQ(colour.w, c.sunColour);
        const OE::Vector4 at = shafts->sunShaftsMaterial->GetVector(System::String::New("_SunPosition"));
        EXPECT_EQ(at.w, 0.75f);
        if (!c.withSun)
        {
            EXPECT_EQ(at, OE::Vector4(0.5f, 0.5f, 0, 0.75f));
        }
        EXPECT_EQ(Taken(), 0u);
    }
    // Only the depth cases asked the camera for its depth texture.
    EXPECT_EQ(int(camera->get_depthTextureMode()), 1);
    camera->set_depthTextureMode(OE::DepthTextureMode::None);
    shafts->OnRenderImage(source, destination);
    EXPECT_EQ(int(camera->get_depthTextureMode()), 0);
    // The last radius set is the one after the last pass: 2.5 x (2 x 0 + 2) x 6 / 768 for one iteration.
    EXPECT_FLOAT_EQ(shafts->sunShaftsMaterial->GetVector(System::String::New("_BlurRadius4")).x, 2.5f * 12 / 768);
}
}

namespace
{
// The blooms' test materials: the pass of each draw tells the material (screen blend 0-10, bright pass 20-21,
// blur and flares 30-34, ghosts 40; the older bloom's own materials 50 and up).
class BloomTest : public PostEffectsTest
{
protected:
    OE::Shader* PassShader(const char* name, int count, int first)
    {
        return ScriptShader(MakeShader(PostEffectsPassShader(name, count, first)));
    }
    Game::Bloom* MakeBloom()
    {
        Game::Bloom* bloom = AddEffect<Game::Bloom>();
        bloom->screenBlendShader = PassShader("Test/ScreenBlend", 11, 0);
        bloom->brightPassFilterShader = PassShader("Test/BrightPass", 2, 20);
        bloom->blurAndFlaresShader = ScriptShader(MakeShader(
            PostEffectsPassShader("Test/BlurAndFlares", 5, 30, "_MainTex (\"M\", 2D) = \"white\" {}")));
        bloom->lensFlareShader = PassShader("Test/LensFlare", 1, 40);
        return bloom;
    }
    // The passes of the frame's material draws, plain copies (which draw with the engine's copy) left out.
    std::vector<int> MaterialPasses(const std::vector<size_t>& plainCopies) const
    {
        std::vector<int> passes;
        for (size_t i = 0; i < device.draws.size(); ++i)
            if (std::find(plainCopies.begin(), plainCopies.end(), i) == plainCopies.end())
                passes.push_back(device.draws[i].pass);
        return passes;
    }
};

TEST_F(BloomTest, PassesPerQualityAndFlareStyle)
{
    Game::Bloom* bloom = MakeBloom();
    Step();
    ASSERT_TRUE(bloom->get_enabled());
    // What the streaks' first pass reads: the blit hands its source to the material as "_MainTex".
    device.sourceProbe = [bloom](int pass) {
        if (pass != 32)
            return 0;
        OE::Texture* read = bloom->blurAndFlaresMaterial->GetTexture(System::String::New("_MainTex"));
        return read ? ScriptingObjectToNative<::Texture>(reinterpret_cast<ScriptingObjectPtr>(read))->GetTextureID().m_ID
                    : 0;
    };
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    using Q = Game::Bloom::BloomQuality;
    using F = Game::Bloom::LensFlareStyle;
    struct Case
    {
        Q quality;
        float flares;
        F style;
        std::vector<size_t> plainCopies;
        std::vector<int> passes;
    };
    const Case cases[] = {
        // No flare pass at intensity 0; the steps accumulated into the quarter texture (the first by a clear and
        // a copy), composed through a half-size copy.
        {Q::High, 0, F::Anamorphic, {6, 11}, {2, 2, 6, 21, 34, 34, 34, 34, 10, 6, 1}},
        // Cheap: a plain first downsample, no accumulation; the last blur step is composed straight.
        {Q::Cheap, 0, F::Anamorphic, {0}, {6, 21, 34, 34, 34, 34, 1}},
        {Q::High, 1, F::Anamorphic, {6, 21},
         {2, 2, 6, 21, 34, 34, 34, 34, 10, 6, 32, 33, 31, 31, 31, 34, 34, 34, 34, 9, 1}},
        {Q::High, 1, F::Ghosting, {6, 15}, {2, 2, 6, 21, 34, 34, 34, 34, 10, 6, 20, 34, 34, 40, 1}},
        {Q::Cheap, 1, F::Combined, {0, 16}, {6, 21, 34, 34, 34, 34, 32, 33, 31, 31, 31, 34, 34, 34, 34, 40, 9, 1}},
    };
    for (const Case& c : cases)
    {
        bloom->quality = c.quality;
        bloom->lensflareIntensity = c.flares;
        bloom->lensflareMode = c.style;
        device.draws.clear();
        bloom->OnRenderImage(source, destination);
        EXPECT_EQ(MaterialPasses(c.plainCopies), c.passes) << int(c.quality) << " " << c.flares << " " << int(c.style);
        EXPECT_EQ(device.draws.back().width, 1024);
        EXPECT_EQ(Taken(), 0u);
        // The first streak pass reads the bright image this frame drew (the bloom's second quarter texture),
        // not a pooled texture nothing was drawn into.
        for (size_t i = 0; i < device.draws.size(); ++i)
        {
            if (device.draws[i].pass != 32)
                continue;
            bool drawnBefore = false;
            for (size_t j = 0; j < i; ++j)
                drawnBefore = drawnBefore || device.draws[j].target == device.draws[i].source;
            EXPECT_TRUE(drawnBefore) << "the streak pass read a texture not drawn this frame";
            EXPECT_EQ(device.draws[i].source, device.draws[c.quality == Q::High ? 10 : 6].target);
        }
    }
    device.sourceProbe = nullptr;
    EXPECT_EQ(bloom->bloomBlurIterations, 2);

    // The vertical spread grows by a quarter per step (2.5, 3.125, 3.75 over 512); across it is divided by the
    // aspect 4 / 3; 0 and 12 steps are held to 1 and 10.
    struct Spread
    {
        int iterations, stored;
        float lastAcross;
    };
    bloom->quality = Q::Cheap;
    bloom->lensflareIntensity = 0;
    for (const Spread& s : {Spread{1, 1, 2.5f}, Spread{2, 2, 3.125f}, Spread{3, 3, 3.75f}, Spread{0, 1, 2.5f},
                            Spread{12, 10, 2.5f * (1 + 9 * 0.25f)}})
    {
        bloom->bloomBlurIterations = s.iterations;
        bloom->OnRenderImage(source, destination);
        EXPECT_EQ(bloom->bloomBlurIterations, s.stored);
        const OE::Vector4 offsets = bloom->blurAndFlaresMaterial->GetVector(System::String::New("_Offsets"));
        EXPECT_NEAR(offsets.x, s.lastAcross / (1024.0f / 768.0f) / 512.0f, 1e-7f) << s.iterations;
    }
}

// HDR: Auto follows a half-float source on a camera drawing in HDR (this one does not), On asks for it; neither
// without half-float render textures. HDR blends additively.
TEST_F(BloomTest, HdrChoice)
{
    Game::Bloom* bloom = MakeBloom();
    Step();
    using H = Game::Bloom::HDRBloomMode;
    struct Case
    {
        H mode;
        bool halfSource;
        bool halfFloats;
        bool hdr;
    };
    const Case cases[] = {
        {H::Auto, false, true, false}, {H::Auto, true, true, false}, {H::On, false, true, true},
        {H::On, false, false, false},  {H::Auto, true, false, false}, {H::Off, true, true, false},
    };
    bloom->screenBlendMode = Game::Bloom::BloomScreenBlendMode::Screen;
    for (const Case& c : cases)
    {
        GetScriptPlatformServices().graphics.renderTextureFormats[2] = c.halfFloats;
        bloom->hdr = c.mode;
        auto* source = ScriptRuntime::New<OE::RenderTexture>(
            256, 256, 0, c.halfSource ? OE::RenderTextureFormat::ARGBHalf : OE::RenderTextureFormat::Default);
        device.draws.clear();
        bloom->OnRenderImage(source, nullptr);
        EXPECT_EQ(bloom->doHdr, c.hdr) << int(c.mode) << c.halfSource << c.halfFloats;
        EXPECT_EQ(device.draws.back().pass, c.hdr ? 1 : 0);
    }
}

// The older bloom: seven materials, the separable blur's spread growing by half per step, no upper limit on the
// steps, flares only when asked; the bright pass stretches above its threshold unless in HDR, and a threshold of
// 1 no longer makes the stretch infinite.
TEST_F(BloomTest, OlderBloomPassesAndThresholds)
{
    Game::BloomAndLensFlares* bloom = AddEffect<Game::BloomAndLensFlares>();
    bloom->screenBlendShader = PassShader("Test/ScreenBlend", 11, 0);
    bloom->lensFlareShader = PassShader("Test/LensFlare", 1, 40);
    bloom->vignetteShader = PassShader("Test/Vignette", 1, 50);
    bloom->separableBlurShader = PassShader("Test/Separable", 1, 51);
    bloom->addBrightStuffOneOneShader = PassShader("Test/AddOneOne", 1, 52);
    bloom->hollywoodFlaresShader = PassShader("Test/Hollywood", 4, 60);
    bloom->brightPassFilterShader = PassShader("Test/BrightPassForBloom", 1, 53);
    Step();
    ASSERT_TRUE(bloom->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    using F = Game::BloomAndLensFlares::LensflareStyle34;
    struct Case
    {
        bool flares;
        F style;
        int iterations, stored;
        std::vector<int> passes;
    };
    const Case cases[] = {
        {false, F::Anamorphic, 2, 2, {2, 2, 53, 51, 51, 51, 51, 1}},
        {false, F::Anamorphic, 12, 12, {}},
        {false, F::Anamorphic, -3, 1, {2, 2, 53, 51, 51, 1}},
        {true, F::Ghosting, 1, 1, {2, 2, 53, 51, 51, 53, 50, 40, 1}},
        {true, F::Anamorphic, 1, 1, {2, 2, 53, 51, 51, 62, 63, 61, 61, 61, 51, 51, 51, 51, 52, 1}},
        {true, F::Combined, 1, 1, {2, 2, 53, 51, 51, 62, 63, 61, 61, 61, 51, 51, 51, 51, 50, 40, 52, 1}},
    };
    for (const Case& c : cases)
    {
        bloom->lensflares = c.flares;
        bloom->lensflareMode = c.style;
        bloom->bloomBlurIterations = c.iterations;
        device.draws.clear();
        bloom->OnRenderImage(source, destination);
        EXPECT_EQ(bloom->bloomBlurIterations, c.stored);
        if (!c.passes.empty())
        {
            EXPECT_EQ(Passes(), c.passes) << c.flares << " " << int(c.style);
        }
        EXPECT_EQ(device.draws.back().width, 1024);
        for (size_t i = 0; i + 1 < device.draws.size(); ++i)
            EXPECT_LE(device.draws[i].width, 512);
        // The flares (pass 40) and the streaks (52) are added onto what their target holds, never onto
        // discarded contents.
        for (const PostEffectDraw& draw : device.draws)
        {
            const bool blended = draw.pass == 40 || draw.pass == 52;
            EXPECT_FALSE(blended && draw.ontoDiscarded) << "pass " << draw.pass << ", style " << int(c.style);
        }
        EXPECT_EQ(Taken(), 0u);
    }

    struct Threshold
    {
        bool hdr;
        float bloom, flare;
        float bloomScale, flareScale;
    };
    bloom->lensflares = true;
    bloom->lensflareMode = F::Anamorphic;
    bloom->bloomBlurIterations = 1;
    for (const Threshold& t : {Threshold{false, 0.5f, 0.3f, 2.0f, 1.0f / 0.7f}, Threshold{true, 0.5f, 0.3f, 1.0f, 1.0f / 0.7f},
                               Threshold{false, 1.0f, 1.0f, 1000.0f, 1000.0f}})
    {
        bloom->hdr = t.hdr ? Game::BloomAndLensFlares::HDRBloomMode::On : Game::BloomAndLensFlares::HDRBloomMode::Off;
        bloom->bloomThreshhold = t.bloom;
        bloom->lensflareThreshhold = t.flare;
        bloom->OnRenderImage(source, destination);
        // The last bright pass of the frame is the bloom's (the streaks have their own threshold).
        const OE::Vector4 bright = bloom->brightPassFilterMaterial->GetVector(System::String::New("threshhold"));
        EXPECT_EQ(bright.x, t.bloom);
        EXPECT_NEAR(bright.y, t.bloomScale, t.bloomScale * 1e-4f);
        const OE::Vector4 streak = bloom->hollywoodFlaresMaterial->GetVector(System::String::New("_Threshhold"));
        EXPECT_TRUE(std::isfinite(streak.y));
        EXPECT_NEAR(streak.y, t.flareScale, t.flareScale * 1e-4f);
    }
}
}

namespace
{
// The ambient occlusion: the term at 1 / downsampling of the size (held to 1..6) with the pass of its sample
// count, then two blur passes at full size unless the blur is 0, then the composite; the far plane's corner from
// the camera; a shader without exactly five passes switches the effect off at Start.
TEST_F(PostEffectsTest, SsaoPassesSizesAndFarCorner)
{
    OE::Shader* five = ScriptShader(MakeShader(PostEffectsPassShader("Test/SSAO", 5)));
    Game::SSAOEffect* ssao = AddEffect<Game::SSAOEffect>();
    ssao->m_SSAOShader = five;
    Step();
    ASSERT_TRUE(ssao->get_enabled());
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    EXPECT_EQ(int(camera->get_depthTextureMode()) & 2, 2);
    camera->set_fieldOfView(60);
    camera->set_farClipPlane(100);
    camera->set_aspect(1.5f);
    auto* source = ScriptRuntime::New<OE::RenderTexture>(600, 400, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(600, 400, 0);
    using S = Game::SSAOEffect::SSAOSamples;
    struct Case
    {
        int downsampling, stored;
        int blur;
        S samples;
        std::vector<int> passes;
        int aoWidth;
    };
    const Case cases[] = {
        {2, 2, 2, S::Medium, {1, 3, 3, 4}, 300},
        {0, 1, 0, S::Low, {0, 4}, 600},
        {10, 6, 9, S::High, {2, 3, 3, 4}, 100},
    };
    for (const Case& c : cases)
    {
        ssao->m_Downsampling = c.downsampling;
        ssao->m_Blur = c.blur;
        ssao->m_SampleCount = c.samples;
        device.draws.clear();
        ssao->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes) << c.downsampling;
        EXPECT_EQ(ssao->m_Downsampling, c.stored);
        EXPECT_LE(ssao->m_Blur, 4);
        EXPECT_EQ(device.draws[0].width, c.aoWidth);
        for (size_t i = 1; i < device.draws.size(); ++i)
            EXPECT_EQ(device.draws[i].width, 600);
        EXPECT_EQ(Taken(), 0u);
    }
    const OE::Vector4 corner = ssao->m_SSAOMaterial->GetVector(System::String::New("_FarCorner"));
    EXPECT_NEAR(corner.x, 86.6f, 0.05f);
    EXPECT_NEAR(corner.y, 57.7f, 0.05f);
    EXPECT_EQ(OE::Vector2(corner.z, corner.w), OE::Vector2(100, 0));
    EXPECT_EQ(ssao->m_SSAOMaterial->GetVector(System::String::New("_NoiseScale")), OE::Vector4(100, 66, 0, 0));

    // Four or six passes: not this effect's shader.
    for (int count : {4, 6})
    {
        Game::SSAOEffect* other = AddEffect<Game::SSAOEffect>();
        other->m_SSAOShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/SSAO" + std::to_string(count), count)));
        Step();
        EXPECT_FALSE(other->get_enabled()) << count;
    }
    OE::Material* made = ssao->m_SSAOMaterial;
    ssao->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(made));
}
}

namespace
{
// The global fog: the distance to the far plane's corners from the camera's clip distances, field of view and
// aspect (1544.94 for 0.3, 1000, 60 degrees and 16 / 9, less the start distance of 200); the pass of the fog mode, drawn as one quad; a start distance or height scale of 0
// no longer sends an infinite reciprocal.
TEST_F(PostEffectsTest, GlobalFogCornersAndPasses)
{
    Game::GlobalFog* fog = AddEffect<Game::GlobalFog>();
    fog->fogShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/GlobalFog", 4)));
    Step();
    ASSERT_TRUE(fog->get_enabled());
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    camera->set_nearClipPlane(0.3f);
    camera->set_farClipPlane(1000);
    camera->set_fieldOfView(60);
    camera->set_aspect(16.0f / 9.0f);
    auto* source = ScriptRuntime::New<OE::RenderTexture>(320, 180, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(320, 180, 0);
    using M = Game::GlobalFog::FogMode;
    for (M mode : {M::AbsoluteYAndDistance, M::Distance, M::RelativeYAndDistance})
    {
        fog->fogMode = mode;
        device.draws.clear();
        fog->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), std::vector<int>{int(mode)});
        EXPECT_EQ(device.draws[0].width, 320);
    }
    EXPECT_FLOAT_EQ(fog->CAMERA_ASPECT_RATIO, 16.0f / 9.0f);
    const OE::Vector4 start = fog->fogMaterial->GetVector(System::String::New("_StartDistance"));
    EXPECT_FLOAT_EQ(start.x, 0.005f);
    EXPECT_NEAR(start.y, 1344.94f, 0.05f);
    EXPECT_FLOAT_EQ(fog->fogMaterial->GetFloat(System::String::New("_GlobalDensity")), 0.01f);

    fog->startDistance = 0;
    fog->heightScale = 0;
    fog->OnRenderImage(source, destination);
    EXPECT_TRUE(std::isfinite(fog->fogMaterial->GetVector(System::String::New("_StartDistance")).x));
    EXPECT_TRUE(std::isfinite(fog->fogMaterial->GetVector(System::String::New("_Y")).y));
}
}

namespace
{
// The lookup table: the identity made on demand (texel 1807 = (1, 0, 7 / 15)), "_Scale" and "_Offset" mapping 0
// and 1 onto the first and last texel centres; strips of dim-squared by dim accepted (the slices side by side,
// rows flipped), others refused with the warning; without volume textures the frame is copied.
TEST_F(PostEffectsTest, ColorCorrectionLutTablesAndPasses)
{
    GetScriptPlatformServices().graphics.has3DTextures = true;
    Game::ColorCorrectionLut* lut = AddEffect<Game::ColorCorrectionLut>();
    lut->shader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Lut", 2)));
    Step();
    ASSERT_TRUE(lut->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    device.draws.clear();
    lut->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), std::vector<int>{0});
    ASSERT_TRUE(OE::Object::op_Implicit(lut->converted3DLut));
    EXPECT_EQ(lut->converted3DLut->get_width(), 16);
    EXPECT_FLOAT_EQ(lut->material->GetFloat(System::String::New("_Scale")), 0.9375f);
    EXPECT_FLOAT_EQ(lut->material->GetFloat(System::String::New("_Offset")), 0.03125f);
    // The volume's texels as the engine keeps them: four bytes each, alpha first.
    auto texel = [](OE::Texture3D* volume, int index) {
        const uint8_t* data =
            ScriptingObjectToNative<::Texture3D>(reinterpret_cast<ScriptingObjectPtr>(volume))->GetImageData();
        return std::vector<int>{data[index * 4], data[index * 4 + 1], data[index * 4 + 2], data[index * 4 + 3]};
    };
    EXPECT_EQ(texel(lut->converted3DLut, 1807), (std::vector<int>{255, 255, 0, 119}));

    // A 16 x 4 strip: volume texel (1, 0, 2) is the strip's column 9 of row 3 (index 57).
    auto* strip = ScriptRuntime::New<OE::Texture2D>(16, 4, OE::TextureFormat::ARGB32, false);
    auto* pixels = ScriptRuntime::ArrayOf<OE::Color>::New(64);
    for (int i = 0; i < 64; ++i)
        (*pixels)[i] = OE::Color(float(i) / 255.0f, 0, 0, 1);
    strip->SetPixels(pixels);
    strip->Apply();
    lut->Convert(strip, System::String::New("Textures/Strip.png"));
    ASSERT_EQ(lut->converted3DLut->get_width(), 4);
    EXPECT_EQ(texel(lut->converted3DLut, 1 + 0 * 4 + 2 * 16)[1], 57);
    EXPECT_EQ(lut->basedOnTempTex->ToUtf8(), "Textures/Strip.png");
    lut->OnRenderImage(source, destination);
    EXPECT_FLOAT_EQ(lut->material->GetFloat(System::String::New("_Scale")), 0.75f);

    struct Shape
    {
        int width, height;
        bool valid;
    };
    for (const Shape& s : {Shape{256, 16, true}, Shape{1024, 32, true}, Shape{256, 15, false}, Shape{289, 17, true}})
    {
        auto* candidate = ScriptRuntime::New<OE::Texture2D>(s.width, s.height, OE::TextureFormat::ARGB32, false);
        EXPECT_EQ(lut->ValidDimensions(candidate), s.valid) << s.width << " x " << s.height;
    }
    LogCapture log;
    lut->Convert(ScriptRuntime::New<OE::Texture2D>(256, 15, OE::TextureFormat::ARGB32, false),
                 System::String::New("Textures/Bad.png"));
    EXPECT_TRUE(log.ContainsPart("cannot be used as a 3D LUT."));
    EXPECT_EQ(lut->basedOnTempTex->get_Length(), 0);
    lut->basedOnTempTex = System::String::New("kept");
    lut->Convert(nullptr, System::String::New("Textures/None.png"));
    EXPECT_TRUE(log.ContainsPart("Couldn't color correct with 3D LUT texture. Image Effect will be disabled."));
    EXPECT_EQ(lut->basedOnTempTex->ToUtf8(), "kept");

    GetScriptPlatformServices().graphics.has3DTextures = false;
    device.draws.clear();
    lut->OnRenderImage(source, destination);
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_TRUE(log.ContainsPart("has been disabled as it's not supported on the current platform."));
    OE::Texture3D* table = lut->converted3DLut;
    lut->OnDestroy();
    EXPECT_FALSE(OE::Object::op_Implicit(table));
    EXPECT_EQ(lut->converted3DLut, nullptr);
}
}

namespace
{
// The four small effects: the unsharp mask's halvings and blur offsets (1023 x 767 through 511 x 383 and
// 255 x 191), the crease's blur count and horizontal step, the edge detector's pass and camera flags (a flag once
// added stays), and the fisheye's strengths over a 4:3 frame.
TEST_F(PostEffectsTest, ContrastCreaseEdgesAndFisheye)
{
    Game::ContrastEnhance* contrast = AddEffect<Game::ContrastEnhance>();
    contrast->separableBlurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Separable", 1, 1)));
    contrast->contrastCompositeShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Composite", 1, 2)));
    Game::Crease* crease = AddEffect<Game::Crease>();
    crease->blurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/CreaseBlur", 1, 3)));
    crease->depthFetchShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/DepthFetch", 1, 4)));
    crease->creaseApplyShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/CreaseApply", 1, 5)));
    Game::EdgeDetectEffectNormals* edges = AddEffect<Game::EdgeDetectEffectNormals>();
    edges->edgeDetectShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Edges", 5, 10)));
    Game::Fisheye* fisheye = AddEffect<Game::Fisheye>();
    fisheye->fishEyeShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Fisheye", 1, 6)));
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    camera->set_depthTextureMode(OE::DepthTextureMode::None);
    Step();
    ASSERT_TRUE(contrast->get_enabled());
    ASSERT_TRUE(edges->get_enabled());

    auto* odd = ScriptRuntime::New<OE::RenderTexture>(1023, 767, 0);
    auto* target = ScriptRuntime::New<OE::RenderTexture>(1023, 767, 0);
    device.draws.clear();
    contrast->OnRenderImage(odd, target);
    ASSERT_EQ(device.draws.size(), 5u);
    const int sizes[][2] = {{511, 383}, {255, 191}, {255, 191}, {255, 191}, {1023, 767}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(device.draws[i].width * 1000 + device.draws[i].height, sizes[i][0] * 1000 + sizes[i][1]) << i;
    EXPECT_EQ(device.draws[2].pass, 1);
    EXPECT_EQ(device.draws[4].pass, 2);
    EXPECT_EQ(contrast->separableBlurMaterial->GetVector(System::String::New("offsets")), OE::Vector4(1.0f / 255, 0, 0, 0));
    EXPECT_EQ(Taken(), 0u);

    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    for (int softness : {0, 3})
    {
        crease->softness = softness;
        device.draws.clear();
        crease->OnRenderImage(source, destination);
        std::vector<int> passes = Passes();
        EXPECT_EQ(std::count(passes.begin(), passes.end(), 3), 2 * softness);
        EXPECT_EQ(passes.front(), 4);
        EXPECT_EQ(passes.back(), 5);
        EXPECT_EQ(Taken(), 0u);
    }
    EXPECT_FLOAT_EQ(crease->blurMaterial->GetVector(System::String::New("offsets")).x, 0.0014648437f);

    // The defaults: pass 3 with the depth texture; switching to a depth-and-normals detector adds that flag too.
    EXPECT_EQ(int(camera->get_depthTextureMode()), 1);
    device.draws.clear();
    edges->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), std::vector<int>{13});
    EXPECT_EQ(edges->edgeDetectMaterial->GetVector(System::String::New("_Sensitivity")), OE::Vector4(1, 1, 1, 1));
    edges->mode = Game::EdgeDetectEffectNormals::EdgeDetectMode::TriangleDepthNormals;
    device.draws.clear();
    edges->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), std::vector<int>{10});
    EXPECT_EQ(int(camera->get_depthTextureMode()), 3);

    fisheye->OnRenderImage(source, destination);
    const OE::Vector4 strength = fisheye->fisheyeMaterial->GetVector(System::String::New("intensity"));
    EXPECT_FLOAT_EQ(strength.x, 0.010416667f);
    EXPECT_FLOAT_EQ(strength.y, 0.0078125f);
    EXPECT_FLOAT_EQ(strength.z, 0.010416667f);
    EXPECT_FLOAT_EQ(strength.w, 0.0078125f);
}
}

namespace
{
// The ambient obscurance: the term at the source size shifted by the reduction (brought back by pass 4), two blur
// passes per iteration, the composite; the projection's info from the screen's size, and the radius squared.
TEST_F(PostEffectsTest, AmbientObscurancePassesAndProjection)
{
    GetScreenManager().SetScreenSize(640.0f, 480.0f);
    Game::AmbientObscurance* ao = AddEffect<Game::AmbientObscurance>();
    ao->aoShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/AO", 5)));
    Step();
    ASSERT_TRUE(ao->get_enabled());
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    struct Case
    {
        int width, height, downsample, iterations;
        std::vector<int> passes;
        int aoWidth, aoHeight;
    };
    const Case cases[] = {
        {1024, 768, 0, 1, {0, 1, 1, 2}, 1024, 768},
        {1024, 768, 1, 2, {0, 4, 1, 1, 1, 1, 2}, 512, 384},
        {1023, 767, 1, 0, {0, 4, 2}, 511, 383},
    };
    for (const Case& c : cases)
    {
        auto* source = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        auto* destination = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        ao->downsample = c.downsample;
        ao->blurIterations = c.iterations;
        device.draws.clear();
        ao->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes) << c.width << " " << c.downsample;
        EXPECT_EQ(device.draws[0].width * 10000 + device.draws[0].height, c.aoWidth * 10000 + c.aoHeight);
        for (size_t i = 1; i < device.draws.size(); ++i)
            EXPECT_EQ(device.draws[i].width, c.width);
        EXPECT_EQ(Taken(), 0u);
    }
    ao->radius = 0.5f;
    auto* source = ScriptRuntime::New<OE::RenderTexture>(320, 240, 0);
    ao->OnRenderImage(source, nullptr);
    EXPECT_EQ(ao->aoMaterial->GetFloat(System::String::New("_Radius2")), 0.25f);
    const OE::Matrix4x4 p = camera->get_projectionMatrix();
    const OE::Vector4 info = ao->aoMaterial->GetVector(System::String::New("_ProjInfo"));
    EXPECT_FLOAT_EQ(info.x, -2.0f / (640.0f * p.m00));
    EXPECT_FLOAT_EQ(info.y, -2.0f / (480.0f * p.m11));
    EXPECT_FLOAT_EQ(info.z, 1.0f / p.m00);
    EXPECT_FLOAT_EQ(info.w, 1.0f / p.m11);
    OE::Material* made = ao->aoMaterial;
    ao->set_enabled(false);
    EXPECT_FALSE(OE::Object::op_Implicit(made));
    EXPECT_EQ(ao->aoMaterial, nullptr);
}
}

namespace
{
// The antialiasing: the active method's material, its properties and passes (DLAA through one temporary, NFAA's
// normals on pass 1), the anisotropy FXAA1PresetA sets about its blit, a plain copy for a method without its
// shader or outside the table; no SSAA shader switches the effect off as an unsupported one does.
TEST_F(PostEffectsTest, AntialiasingMethodsAndPasses)
{
    Game::AntialiasingAsPostEffect* aa = AddEffect<Game::AntialiasingAsPostEffect>();
    aa->shaderFXAAIII = ScriptShader(MakeShader(PostEffectsPassShader("Test/FXAA3", 1, 1)));
    aa->shaderFXAAPreset2 = ScriptShader(MakeShader(PostEffectsPassShader("Test/FXAAP2", 1, 2)));
    aa->shaderFXAAPreset3 = ScriptShader(MakeShader(PostEffectsPassShader("Test/FXAAP3", 1, 3)));
    aa->ssaaShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/SSAA", 1, 5)));
    aa->dlaaShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/DLAA", 3, 10)));
    aa->nfaaShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/NFAA", 2, 20)));
    LogCapture log;
    Step();
    ASSERT_TRUE(aa->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(128, 96, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(128, 96, 0);
    ::RenderTexture* native = ScriptingObjectToNative<::RenderTexture>(reinterpret_cast<ScriptingObjectPtr>(source));
    using M = Game::AntialiasingAsPostEffect::AAMode;
    struct Case
    {
        M mode;
        bool sharp, normals;
        std::vector<int> passes;
    };
    const Case cases[] = {
        {M::FXAA3Console, false, false, {1}}, {M::FXAA1PresetB, false, false, {3}}, {M::SSAA, false, false, {5}},
        {M::DLAA, false, false, {10, 11}},    {M::DLAA, true, false, {10, 12}},     {M::NFAA, false, true, {21}},
    };
    for (const Case& c : cases)
    {
        aa->mode = c.mode;
        aa->dlaaSharp = c.sharp;
        aa->showGeneratedNormals = c.normals;
        device.draws.clear();
        aa->OnRenderImage(source, destination);
        EXPECT_EQ(Passes(), c.passes) << int(c.mode);
        EXPECT_EQ(device.draws.back().width, 128);
        EXPECT_EQ(Taken(), 0u);
    }
    EXPECT_EQ(aa->materialFXAAIII->GetFloat(System::String::New("_EdgeThresholdMin")), 0.05f);
    EXPECT_EQ(aa->materialFXAAIII->GetFloat(System::String::New("_EdgeThreshold")), 0.2f);
    EXPECT_EQ(aa->materialFXAAIII->GetFloat(System::String::New("_EdgeSharpness")), 4.0f);
    EXPECT_EQ(aa->CurrentAAMaterial(), aa->nfaa);

    // The preset's anisotropy is 4 while it draws and 0 after, whatever it was.
    aa->mode = M::FXAA1PresetA;
    native->SetAnisoLevel(7);
    int duringBlit = -1;
    device.sourceProbe = [&](int) {
        duringBlit = native->GetAnisoLevel();
        return 0;
    };
    aa->OnRenderImage(source, destination);
    device.sourceProbe = nullptr;
    EXPECT_EQ(duringBlit, 4);
    EXPECT_EQ(native->GetAnisoLevel(), 0);

    // FXAA2 has no shader, 7 is no method: plain copies, and the effect stays on.
    for (int mode : {0, 7})
    {
        aa->mode = M(mode);
        device.draws.clear();
        aa->OnRenderImage(source, destination);
        EXPECT_EQ(device.draws.size(), 1u) << mode;
        EXPECT_TRUE(aa->get_enabled());
    }
    aa->ssaaShader = nullptr;
    device.draws.clear();
    aa->OnRenderImage(source, destination);
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_FALSE(aa->get_enabled());
    EXPECT_TRUE(log.ContainsPart("has been disabled as it's not supported on the current platform."));
}
}

namespace
{
// The filmic grain: a grid of 64-pixel quads (16 columns of 13 on 1024 x 768) straight into the target through
// pass 0, or into a small texture (10 x 7 at softness 0.99) through pass 2 and mixed in through pass 1; its
// properties; the compute-class shader is never made without compute support; no noise texture copies the frame.
TEST_F(PostEffectsTest, NoiseAndGrainGridAndSoftness)
{
    Game::NoiseAndGrain* grain = AddEffect<Game::NoiseAndGrain>();
    grain->noiseShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Grain", 3)));
    grain->dx11NoiseShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/GrainCompute", 5, 10)));
    grain->noiseTexture = ScriptRuntime::New<OE::Texture2D>(64, 64, OE::TextureFormat::ARGB32, false);
    grain->dx11Grain = true;
    Step();
    ASSERT_TRUE(grain->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    int vertices = 0;
    device.sourceProbe = [&](int) {
        vertices = int(device.GetImmediateVertices().size() / 3);
        return 0;
    };
    device.draws.clear();
    grain->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), std::vector<int>{0});
    EXPECT_EQ(vertices, 16 * 13 * 4);
    EXPECT_EQ(device.draws[0].width, 1024);
    EXPECT_EQ(grain->dx11NoiseMaterial, nullptr);
    EXPECT_EQ(grain->noiseMaterial->GetVector(System::String::New("_NoiseAmount")), OE::Vector4(0.125f, 0.25f, 0.25f, 0));
    const OE::Vector4 midGrey = grain->noiseMaterial->GetVector(System::String::New("_MidGrey"));
    EXPECT_FLOAT_EQ(midGrey.y, 1.25f);
    EXPECT_FLOAT_EQ(midGrey.z, -5.0f);

    grain->softness = 1.5f;
    grain->monochrome = true;
    grain->intensities = OE::Vector3(0.2f, 0.3f, 0.4f);
    device.draws.clear();
    grain->OnRenderImage(source, destination);
    device.sourceProbe = nullptr;
    EXPECT_EQ(grain->softness, 0.99f);
    EXPECT_EQ(Passes(), (std::vector<int>{2, 1}));
    EXPECT_EQ(device.draws[0].width * 100 + device.draws[0].height, 10 * 100 + 7);
    EXPECT_EQ(Taken(), 0u);
    EXPECT_EQ(grain->noiseMaterial->GetVector(System::String::New("_NoisePerChannel")), OE::Vector4(1, 1, 1, 0));
    EXPECT_EQ(grain->noiseMaterial->GetVector(System::String::New("_NoiseTilingPerChannel")), OE::Vector4(64, 64, 64, 0));

    grain->noiseTexture = nullptr;
    LogCapture log;
    device.draws.clear();
    grain->OnRenderImage(source, destination);
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_TRUE(log.ContainsPart("Noise & Grain effect failing as noise texture is not assigned. please assign."));
    EXPECT_TRUE(grain->get_enabled());
}
}

namespace
{
// The channel curves: a linear curve bakes texel x as x / 255 in its row, one reaching 1.4 is held to 1; one draw
// through the plain material, the depth material (asking for the depth texture) with depth correction, and the
// selective step through a temporary after either; a missing colour curve bakes nothing; a material the frame needs
// without its shader copies the frame.
TEST_F(PostEffectsTest, ColorCorrectionCurvesBakeAndDraw)
{
    using OE::AnimationCurve;
    auto line = [](float end) {
        auto* keys = AnimationCurve::KeyArray::New(2);
        (*keys)[0] = OE::Keyframe(0, 0, end, end);
        (*keys)[1] = OE::Keyframe(1, end, end, end);
        return ScriptRuntime::New<AnimationCurve>(keys);
    };
    Game::ColorCorrectionCurves* curves = AddEffect<Game::ColorCorrectionCurves>();
    curves->simpleColorCorrectionCurvesShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Curves", 1, 70)));
    curves->colorCorrectionCurvesShader = ScriptShader(
        MakeShader(PostEffectsPassShader("Test/CurvesDepth", 1, 71, "_ZCurve (\"Z\", 2D) = \"white\" {}")));
    curves->colorCorrectionSelectiveShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Selective", 1, 72)));
    curves->redChannel = line(1);
    curves->greenChannel = line(1.4f);
    curves->blueChannel = line(0.5f);
    curves->zCurve = line(1);
    curves->depthRedChannel = line(0.5f);
    curves->depthGreenChannel = line(1);
    curves->depthBlueChannel = line(1);
    Step();
    ASSERT_TRUE(curves->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(64, 32, 0);
    device.draws.clear();
    curves->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), std::vector<int>{70});
    EXPECT_FALSE(curves->updateTexturesOnStartup);
    ASSERT_EQ(curves->rgbChannelTex->get_width() * 10 + curves->rgbChannelTex->get_height(), 2564);
    EXPECT_EQ(curves->zCurveTex->get_height(), 1);
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OE::Color>> rgb(curves->rgbChannelTex->GetPixels());
    for (int x : {0, 1, 77, 128, 200, 254, 255})
    {
        const float linear = float(x) / 255.0f;
        EXPECT_NEAR((*rgb)[x].r, linear, 0.5f / 255) << x;
        EXPECT_NEAR((*rgb)[x].b, linear, 0.5f / 255) << x;
        EXPECT_FLOAT_EQ((*rgb)[x].a, 1.0f);
        EXPECT_NEAR((*rgb)[256 + x].g, std::min(1.4f * linear, 1.0f), 0.5f / 255) << x;
        EXPECT_NEAR((*rgb)[512 + x].r, 0.5f * linear, 0.51f / 255) << x;
    }
    EXPECT_FLOAT_EQ((*rgb)[256 + 255].g, 1.0f);
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OE::Color>> depthSet(curves->rgbDepthChannelTex->GetPixels());
    EXPECT_NEAR((*depthSet)[200].r, 100.0f / 255, 0.51f / 255);
    EXPECT_NEAR((*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OE::Color>>(curves->zCurveTex->GetPixels()))[100].r,
                100.0f / 255, 0.51f / 255);

    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    EXPECT_EQ(int(camera->get_depthTextureMode()) & int(OE::DepthTextureMode::Depth), 0);
    curves->useDepthCorrection = true;
    curves->selectiveCc = true;
    device.draws.clear();
    curves->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), (std::vector<int>{71, 72}));
    EXPECT_NE(device.draws[0].target, device.draws[1].target);
    EXPECT_EQ(Taken(), 0u);
    EXPECT_NE(int(camera->get_depthTextureMode()) & int(OE::DepthTextureMode::Depth), 0);
    EXPECT_EQ(curves->ccDepthMaterial->GetTexture(System::String::New("_ZCurve")),
              static_cast<OE::Texture*>(curves->zCurveTex));

    // Without a blue curve a new bake leaves the textures as they were.
    curves->blueChannel = nullptr;
    curves->redChannel = line(0);
    curves->UpdateTextures();
    EXPECT_NEAR((*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OE::Color>>(curves->rgbChannelTex->GetPixels()))[200].r,
                200.0f / 255, 0.5f / 255);

    LogCapture log;
    curves->colorCorrectionSelectiveShader = nullptr;
    curves->CheckResources();
    device.draws.clear();
    curves->OnRenderImage(source, destination);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_LT(device.draws[0].pass, 70) << "the engine's copy";
    EXPECT_EQ(Taken(), 0u);
}
}

namespace
{
// The depth of field: the frame rewritten through a temporary (never drawn into itself), the medium and low work
// sizes per resolution, two, four or six blur passes per blur, the foreground passes only beyond the near plane,
// the bokeh textures and passes, a missing bokeh shader switching the sprites off, and the focus curves.
class DepthOfField34Test : public PostEffectsTest
{
protected:
    Game::DepthOfField34* MakeDof()
    {
        Game::DepthOfField34* dof = AddEffect<Game::DepthOfField34>();
        dof->dofShader = ScriptShader(
            MakeShader(PostEffectsPassShader("Test/Dof", 12, 40, "_MainTex (\"Base\", 2D) = \"white\" {}")));
        dof->dofBlurShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/DofBlur", 5, 20)));
        Step();
        camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
        camera->set_nearClipPlane(0.3f);
        camera->set_farClipPlane(100);
        return dof;
    }
    static int Id(OE::Texture* texture)
    {
        return texture ? ScriptingObjectToNative<::Texture>(reinterpret_cast<ScriptingObjectPtr>(texture))
                             ->GetTextureID()
                             .m_ID
                       : 0;
    }
    // The draws of one pass as width x height.
    std::vector<int> Sizes(int pass) const
    {
        std::vector<int> sizes;
        for (const PostEffectDraw& draw : device.draws)
            if (draw.pass == pass)
                sizes.push_back(draw.width * 10000 + draw.height);
        return sizes;
    }
    OE::Camera* camera = nullptr;
};

TEST_F(DepthOfField34Test, PassesSizesAndTheRewrittenFrame)
{
    Game::DepthOfField34* dof = MakeDof();
    ASSERT_TRUE(dof->get_enabled());
    EXPECT_NE(int(camera->get_depthTextureMode()) & int(OE::DepthTextureMode::Depth), 0);
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    device.sourceProbe = [dof](int pass) {
        return pass == 43 ? Id(dof->dofMaterial->GetTexture(System::String::New("_MainTex"))) : 0;
    };
    dof->smoothness = 0.05f;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    // Pass 3 into a temporary, copied back into the frame (the copy's pass is the engine's).
    std::vector<int> drawn = Passes();
    ASSERT_EQ(drawn.size(), 12u);
    drawn[1] = 9;
    EXPECT_EQ(drawn, (std::vector<int>{43, 9, 46, 24, 24, 46, 20, 20, 20, 20, 23, 40}));
    EXPECT_EQ(device.draws[0].source, Id(source));
    EXPECT_NE(device.draws[0].target, Id(source));
    EXPECT_EQ(device.draws[1].target, Id(source));
    EXPECT_EQ(Sizes(46), (std::vector<int>{5120384, 2560192}));
    EXPECT_EQ(Sizes(23), std::vector<int>{5120384});
    EXPECT_EQ(device.draws.back().target, Id(destination));
    EXPECT_FLOAT_EQ(dof->smoothness, 0.1f);
    EXPECT_EQ(Taken(), 0u);

    using B = Game::DofBlurriness;
    using R = Game::DofResolution;
    struct Case
    {
        R resolution;
        B bluriness;
        int width, height;
        std::vector<int> downsamples;
        size_t lowBlurs;
    };
    const Case cases[] = {
        {R::High, B::Low, 1023, 767, {10230767, 5110383}, 2},
        {R::Medium, B::VeryHigh, 1023, 767, {5110383, 5110383}, 6},
        {R::Low, B::High, 801, 601, {4000300, 2000150}, 4},
    };
    for (const Case& c : cases)
    {
        dof->resolution = c.resolution;
        dof->bluriness = c.bluriness;
        auto* odd = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        device.draws.clear();
        dof->OnRenderImage(odd, destination);
        EXPECT_EQ(Sizes(46), c.downsamples) << int(c.resolution);
        EXPECT_EQ(Sizes(20).size(), c.lowBlurs) << int(c.resolution);
        EXPECT_EQ(Taken(), 0u);
    }

    // The foreground only beyond the near plane; the debug views in place of the composites.
    dof->resolution = R::Low;
    dof->quality = Game::Dof34QualitySetting::BackgroundAndForeground;
    dof->focalPoint = 0.3f;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_TRUE(Sizes(45).empty());
    EXPECT_EQ(dof->foregroundTexture, nullptr);
    dof->focalPoint = 5;
    dof->visualize = true;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    const std::vector<int> passes = Passes();
    EXPECT_EQ(std::count(passes.begin(), passes.end(), 45), 1);
    EXPECT_EQ(std::count(passes.begin(), passes.end(), 42), 1);
    EXPECT_EQ(passes.back(), 41);
    EXPECT_EQ(std::count(passes.begin(), passes.end(), 40), 0);
    EXPECT_EQ(Sizes(21).size(), 4u);
    EXPECT_EQ(Taken(), 0u);
}

TEST_F(DepthOfField34Test, BokehAndFocus)
{
    Game::DepthOfField34* dof = MakeDof();
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1024, 768, 0);
    // No bokeh shader: the sprites go for good, the rest runs.
    dof->bokeh = true;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_FALSE(dof->bokehSupport);
    EXPECT_FALSE(dof->bokeh);
    EXPECT_TRUE(Sizes(51).empty());
    EXPECT_EQ(Passes().back(), 40);

    dof->bokehShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Bokeh", 1, 30)));
    dof->bokehTexture = ScriptRuntime::New<OE::Texture2D>(16, 16, OE::TextureFormat::ARGB32, false);
    dof->bokeh = true;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_TRUE(dof->bokeh);
    EXPECT_EQ(Sizes(51), std::vector<int>{2560192});
    EXPECT_EQ(Sizes(48), std::vector<int>{5120384});
    ASSERT_TRUE(OE::Object::op_Implicit(dof->bokehSource));
    EXPECT_EQ(dof->bokehSource->get_format(), OE::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(dof->bokehSource->get_width() * 10000 + dof->bokehSource->get_height(), 2560192);
    EXPECT_TRUE(OE::Object::op_Implicit(dof->bokehMaterial));
    EXPECT_EQ(Taken(), 0u);
    // Sprites for the foreground only, and no foreground pass: the bokeh textures are still taken, none drawn.
    dof->bokehDestination = Game::BokehDestination::Foreground;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_TRUE(Sizes(51).empty());
    EXPECT_TRUE(OE::Object::op_Implicit(dof->bokehSource2));

    // The curves: simple mode from the focal point, the other from its own settings.
    dof->bokeh = false;
    dof->focalPoint = 10.3f;
    dof->smoothness = 0.5f;
    dof->focalSize = 9.97f;
    dof->OnRenderImage(source, destination);
    const float f = 10.0f / 99.7f;
    OE::Vector4 curve = dof->dofMaterial->GetVector(System::String::New("_CurveParams"));
    EXPECT_NEAR(curve.x, 1.0f / (f * 0.5f), 1e-3f);
    EXPECT_NEAR(curve.y, curve.x, 1e-6f);
    EXPECT_NEAR(curve.z, 0.05f, 1e-6f);
    EXPECT_NEAR(curve.w, f, 1e-5f);
    dof->simpleTweakMode = false;
    dof->focalZDistance = 20.3f;
    dof->focalZStartCurve = 3;
    dof->focalZEndCurve = 4;
    dof->OnRenderImage(source, destination);
    curve = dof->dofMaterial->GetVector(System::String::New("_CurveParams"));
    EXPECT_EQ(curve.x, 3.0f);
    EXPECT_EQ(curve.y, 4.0f);
    EXPECT_NEAR(curve.w, 20.0f / 99.7f, 1e-5f);
    EXPECT_EQ(Taken(), 0u);
}
}

namespace
{
// The camera motion blur: the velocity buffer, tile and radius sizes (R the velocity width over the tile count,
// 7 for 1001 pixels), the clamps of the largest velocity per filter, the passes of each filter (the compute-class
// one falling back to the standard reconstruction), the camera-motion direction, the snapshot on activation and
// in preview mode, and the hidden camera found or made once and destroyed with the effect.
class CameraMotionBlurTest : public PostEffectsTest
{
protected:
    Game::CameraMotionBlur* MakeBlur()
    {
        Game::CameraMotionBlur* blur = AddEffect<Game::CameraMotionBlur>();
        blur->shader = ScriptShader(MakeShader(PostEffectsPassShader("Test/MotionBlur", 8, 60)));
        Step();
        return blur;
    }
    float Property(Game::CameraMotionBlur* blur, const char* name)
    {
        return blur->motionBlurMaterial->GetFloat(System::String::New(name));
    }
    int Size(int pass) const
    {
        for (const PostEffectDraw& draw : device.draws)
            if (draw.pass == pass)
                return draw.width * 10000 + draw.height;
        return 0;
    }
};

TEST_F(CameraMotionBlurTest, SizesClampsAndPasses)
{
    Game::CameraMotionBlur* blur = MakeBlur();
    ASSERT_TRUE(blur->get_enabled());
    using F = Game::MotionBlurFilter;
    struct Case
    {
        F filter;
        int width, height, downsample;
        float maxVelocity;
        int velocity, tiles, radius;
        float maxAfter;
        std::vector<int> passes;
    };
    const Case cases[] = {
        {F::Reconstruction, 1024, 768, 1, 8, 10240768, 1280096, 8, 8, {60, 62, 63, 64}},
        {F::Reconstruction, 1001, 768, 1, 8, 10010768, 1260096, 7, 8, {60, 62, 63, 64}},
        {F::ReconstructionDisc, 1000, 750, 3, 8, 3340250, 420032, 7, 8, {60, 62, 63, 67}},
        {F::Reconstruction, 1024, 768, 1, 1.5f, 10240768, 5120384, 2, 2, {60, 62, 63, 64}},
        {F::Reconstruction, 1024, 768, 1, 25, 10240768, 1030077, 9, 10, {60, 62, 63, 64}},
        {F::ReconstructionDX11, 1024, 768, 1, 25, 10240768, 1030077, 9, 10, {60, 62, 63, 64}},
        {F::LocalBlur, 1024, 768, 1, 25, 10240768, 0, 24, 25, {60, 65}},
        {F::LocalBlur, 1024, 768, 1, 9.7f, 10240768, 0, 8, 9.7f, {60, 65}},
        {F::CameraMotion, 1024, 768, 1, 25, 0, 0, 24, 25, {66}},
    };
    for (const Case& c : cases)
    {
        blur->filterType = c.filter;
        blur->maxVelocity = c.maxVelocity;
        blur->velocityDownsample = c.downsample;
        auto* source = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        auto* destination = ScriptRuntime::New<OE::RenderTexture>(c.width, c.height, 0);
        device.draws.clear();
        blur->OnRenderImage(source, destination);
        const std::string at = std::to_string(int(c.filter)) + " at " + std::to_string(c.width);
        EXPECT_EQ(Passes(), c.passes) << at;
        EXPECT_EQ(Size(60), c.velocity) << at;
        EXPECT_EQ(Size(62), c.tiles) << at;
        EXPECT_EQ(Property(blur, "_MaxVelocity"), float(c.radius)) << at;
        EXPECT_EQ(Property(blur, "_MaxRadiusOrKInPaper"), float(c.radius)) << at;
        EXPECT_EQ(blur->maxVelocity, c.maxAfter) << at;
        EXPECT_EQ(Taken(), 0u) << at;
    }
    EXPECT_EQ(blur->dx11MotionBlurMaterial, nullptr);

    auto* source = ScriptRuntime::New<OE::RenderTexture>(64, 48, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(64, 48, 0);
    blur->filterType = F::Reconstruction;
    blur->softZDistance = 0;
    blur->OnRenderImage(source, destination);
    EXPECT_FLOAT_EQ(Property(blur, "_SoftZDistance"), 0.00025f);
    blur->showVelocity = true;
    device.draws.clear();
    blur->OnRenderImage(source, destination);
    EXPECT_EQ(Passes(), (std::vector<int>{60, 61}));
}

TEST_F(CameraMotionBlurTest, SnapshotsDirectionAndHiddenCamera)
{
    Game::CameraMotionBlur* blur = MakeBlur();
    auto* source = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    auto* transform = reinterpret_cast<OE::Transform*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Transform>()));
    // Start left previous = current and wasActive off: the first frame snapshots again, so it has no blur.
    transform->set_position(OE::Vector3(0, 0, -3));
    EXPECT_FALSE(blur->wasActive);
    blur->OnRenderImage(source, destination);
    EXPECT_TRUE(blur->wasActive);
    EXPECT_EQ(blur->prevViewProjMat, blur->currentViewProjMat);
    EXPECT_EQ(blur->prevFramePos, OE::Vector3(0, 0, -3));

    // The camera turned 6 degrees about its up axis: the yaw goes across (y), none into z while level.
    transform->set_rotation(OE::Quaternion::Euler(0, 6, 0));
    blur->filterType = Game::MotionBlurFilter::CameraMotion;
    blur->prevFrameCount = -1;
    auto* camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
    camera->set_fieldOfView(60);
    blur->OnRenderImage(source, destination);
    OE::Vector4 packed = blur->motionBlurMaterial->GetVector(System::String::New("_BlurDirectionPacked"));
    EXPECT_NEAR(packed.y, 6.0f / 60.0f * 640 * 0.75f, 0.05f);
    EXPECT_NEAR(packed.z, 0.0f, 1e-3f);
    EXPECT_EQ(packed.w, 0.0f);

    // Preview: a synthetic previous frame, and no snapshot.
    blur->preview = true;
    blur->previewScale = OE::Vector3(3, 0, 0);
    const OE::Vector3 forward = blur->prevFrameForward;
    const int count = blur->prevFrameCount;
    transform->set_rotation(OE::Quaternion::Euler(0, 30, 0));
    blur->OnRenderImage(source, destination);
    EXPECT_EQ(blur->prevFrameForward, forward);
    EXPECT_EQ(blur->prevFrameCount, count);
    packed = blur->motionBlurMaterial->GetVector(System::String::New("_BlurDirectionPacked"));
    EXPECT_EQ(packed.y, 3.0f * 0.5f * 60.0f);
    EXPECT_NE(blur->prevViewProjMat, blur->currentViewProjMat);
    EXPECT_EQ(Taken(), 0u);

    // The hidden camera: made once under its name, a disabled copy that clears nothing; gone with the effect.
    OE::Camera* hidden = blur->GetTmpCam();
    ASSERT_TRUE(OE::Object::op_Implicit(hidden));
    EXPECT_EQ(blur->tmpCam->get_name()->ToUtf8(), "_Camera_MotionBlurTmpCam");
    EXPECT_FALSE(hidden->get_enabled());
    EXPECT_EQ(hidden->get_clearFlags(), OE::CameraClearFlags::Nothing);
    EXPECT_EQ(blur->GetTmpCam(), hidden);
    OE::GameObject* made = blur->tmpCam;
    blur->OnDisable();
    EXPECT_FALSE(OE::Object::op_Implicit(made));
    EXPECT_EQ(blur->motionBlurMaterial, nullptr);
}
}

namespace
{
// The lens blur: its clamps, the circle of confusion written through a temporary (never drawn into itself), the
// passes per sample count and resolution, the foreground spread, the focal depth from an object or a distance,
// and the compute-class scatter path, taken only with compute support, whose append buffer starts each frame anew.
class DepthOfFieldScatterTest : public PostEffectsTest
{
protected:
    Game::DepthOfFieldScatter* MakeDof()
    {
        Game::DepthOfFieldScatter* dof = AddEffect<Game::DepthOfFieldScatter>();
        dof->dofHdrShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/Scatter", 22, 100)));
        Step();
        camera = reinterpret_cast<OE::Camera*>(GetOrCreateScriptingWrapper(eye->QueryComponent<::Camera>()));
        camera->set_nearClipPlane(0.3f);
        camera->set_farClipPlane(100);
        return dof;
    }
    // The passes drawn, the engine's copies (whose pass is the engine's own) shown as -1.
    std::vector<int> Drawn() const
    {
        std::vector<int> passes = Passes();
        for (int& pass : passes)
            if (pass < 100)
                pass = -1;
        return passes;
    }
    OE::Vector4 Offsets(Game::DepthOfFieldScatter* dof)
    {
        return dof->dofHdrMaterial->GetVector(System::String::New("_Offsets"));
    }
    OE::Camera* camera = nullptr;
};

TEST_F(DepthOfFieldScatterTest, ClampsPassesAndFocus)
{
    Game::DepthOfFieldScatter* dof = MakeDof();
    ASSERT_TRUE(dof->get_enabled());
    auto* source = ScriptRuntime::New<OE::RenderTexture>(1023, 767, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(1023, 767, 0);
    dof->aperture = -3;
    dof->maxBlurSize = 0.05f;
    dof->focalSize = 5;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_EQ(dof->aperture, 0.0f);
    EXPECT_FLOAT_EQ(dof->maxBlurSize, 0.1f);
    EXPECT_FLOAT_EQ(dof->internalBlurWidth, 0.1f);
    EXPECT_EQ(dof->focalSize, 2.0f);
    EXPECT_EQ(Drawn(), (std::vector<int>{100, -1, 106, 117, 118}));
    EXPECT_NE(device.draws[0].target, device.draws[1].target);
    EXPECT_EQ(device.draws[2].width * 10000 + device.draws[2].height, 5110383);
    EXPECT_EQ(Taken(), 0u);

    using C = Game::DepthOfFieldScatter::BlurSampleCount;
    struct Case
    {
        C count;
        bool high;
        std::vector<int> passes;
    };
    const Case cases[] = {
        {C::Low, false, {100, -1, 106, 111, 112}},
        {C::Medium, false, {100, -1, 106, 117, 112}},
        {C::High, true, {100, -1, 117}},
    };
    dof->maxBlurSize = 2;
    for (const Case& c : cases)
    {
        dof->blurSampleCount = c.count;
        dof->highResolution = c.high;
        device.draws.clear();
        dof->OnRenderImage(source, destination);
        EXPECT_EQ(Drawn(), c.passes) << int(c.count);
    }
    EXPECT_EQ(Offsets(dof), OE::Vector4(0, 4, 0.025f, 4));
    EXPECT_EQ(device.draws.back().target, device.draws[2].target);

    // The foreground spread: the half-size mask, blurred both ways, merged while the circle is written.
    dof->highResolution = false;
    dof->nearBlur = true;
    dof->foregroundOverlap = 1.5f;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_EQ(Drawn(), (std::vector<int>{104, 102, 102, 113, -1, 106, 117, 118}));
    EXPECT_EQ(Taken(), 0u);

    // The visualisation comes first.
    dof->visualizeFocus = true;
    dof->blurType = Game::DepthOfFieldScatter::BlurType::DX11;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    EXPECT_EQ(Drawn().back(), 116);

    // The focal plane at a distance divides by the depth range, from an object by the far distance alone.
    dof->visualizeFocus = false;
    dof->focalLength = 10.3f;
    dof->OnRenderImage(source, destination);
    EXPECT_NEAR(dof->focalDistance01, 10.0f / 99.7f, 1e-5f);
    Orrin::GameObject* target = NewObject("Focus");
    auto* focus = reinterpret_cast<OE::Transform*>(GetOrCreateScriptingWrapper(target->QueryComponent<::Transform>()));
    focus->set_position(OE::Vector3(0, 0, 20));
    dof->focalTransform = focus;
    dof->OnRenderImage(source, destination);
    EXPECT_NEAR(dof->focalDistance01, 0.2f, 1e-5f);
    EXPECT_EQ(dof->cbPoints, nullptr);
    EXPECT_EQ(dof->dx11bokehMaterial, nullptr);
    dof->OnDisable();
    EXPECT_EQ(dof->dofHdrMaterial, nullptr);
}

TEST_F(DepthOfFieldScatterTest, ScatterPathWithComputeSupport)
{
    ScriptGraphicsCaps& caps = GetScriptPlatformServices().graphics;
    caps.shaderLevel = 50;
    caps.hasComputeShaders = true;
    Game::DepthOfFieldScatter* dof = MakeDof();
    dof->dx11BokehShader = ScriptShader(MakeShader(PostEffectsPassShader("Test/ScatterBokeh", 3, 130)));
    dof->blurType = Game::DepthOfFieldScatter::BlurType::DX11;
    auto* source = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    auto* destination = ScriptRuntime::New<OE::RenderTexture>(640, 480, 0);
    // The null device draws nothing indirectly, and says so.
    LogCapture quiet;
    device.draws.clear();
    dof->OnRenderImage(source, destination);
    ASSERT_TRUE(OE::Object::op_Implicit(dof->dx11bokehMaterial));
    EXPECT_EQ(Drawn(), (std::vector<int>{100, -1, 106, 115, 119, 119, 130, 105, 105, 109}));
    ASSERT_NE(dof->cbPoints, nullptr);
    OE::ComputeBuffer* first = dof->cbPoints;
    OE::ComputeBuffer* args = dof->cbDrawArgs;
    EXPECT_EQ(Taken(), 0u);
    dof->OnRenderImage(source, destination);
    EXPECT_NE(dof->cbPoints, first);
    EXPECT_EQ(first->m_Ptr, nullptr);
    EXPECT_EQ(dof->cbDrawArgs, args);
    dof->OnDisable();
    EXPECT_EQ(dof->cbPoints, nullptr);
    EXPECT_EQ(dof->cbDrawArgs, nullptr);
}

// Effects and layout components carry their component-menu entries (and the scaler its editor help) as class
// metadata, made with the registered arguments.
TEST_F(PostEffectsTest, ComponentsCarryTheirMenuEntries)
{
    auto menuOf = [](ScriptingClassPtr klass) -> std::pair<std::string, int>
    {
        klass->EnsureReady(); // the class's attributes are made with the rest of its definition
        auto* made = ScriptRuntime::CreateAttributes(klass->attributes, ScriptRuntime::ClassOf<OE::AddComponentMenu>());
        if (made->get_Length() != 1)
            return {"", -1};
        auto* menu = ScriptRuntime::Cast<OE::AddComponentMenu>((*made)[0]);
        return {ScriptRuntime::ToUtf8(menu->m_AddComponentMenu), menu->m_Ordering};
    };
    EXPECT_EQ(menuOf(ScriptRuntime::ClassOf<Game::Blur>()),
              std::make_pair(std::string("Image Effects/Blur/Blur (Optimized)"), 0));
    EXPECT_EQ(menuOf(ScriptRuntime::ClassOf<Game::ColorCorrectionLut>()),
              std::make_pair(std::string("Image Effects/Color Adjustments/Color Correction (3D Lookup Texture)"), 0));
    EXPECT_EQ(menuOf(ScriptRuntime::ClassOf<OE::UI::GridLayoutGroup>()),
              std::make_pair(std::string("Layout/Grid Layout Group"), 152));
    EXPECT_EQ(menuOf(ScriptRuntime::ClassOf<Game::ImageEffectBase>()), std::make_pair(std::string(), 0));
    // A layout group sits once on a rect transform, a canvas scaler on a canvas; both run in edit mode.
    using OE::AttributeHelperEngine;
    System::Type* grid = ScriptRuntime::TypeObjectOf<OE::UI::GridLayoutGroup>();
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(grid),
              ScriptRuntime::TypeObjectOf<OE::UI::LayoutGroup>());
    auto needs = [](System::Type* type, System::Type* required) {
        auto* list = AttributeHelperEngine::GetRequiredComponents(type);
        return list != nullptr && std::find(list->Data(), list->Data() + list->get_Length(), required) !=
                                      list->Data() + list->get_Length();
    };
    EXPECT_TRUE(needs(grid, ScriptRuntime::TypeObjectOf<OE::RectTransform>()));
    System::Type* scaler = ScriptRuntime::TypeObjectOf<OE::UI::CanvasScaler>();
    EXPECT_TRUE(needs(scaler, ScriptRuntime::TypeObjectOf<OE::Canvas>()));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(grid));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(scaler));
    ScriptingFieldPtr factor =
        ScriptingClassGetFieldFromName(ScriptRuntime::ClassOf<OE::UI::CanvasScaler>(), "m_ScaleFactor");
    auto* tips = ScriptRuntime::CreateAttributes(factor->attributes, ScriptRuntime::ClassOf<OE::TooltipAttribute>());
    ASSERT_EQ(tips->get_Length(), 1);
    EXPECT_EQ(ScriptRuntime::ToUtf8(ScriptRuntime::Cast<OE::TooltipAttribute>((*tips)[0])->tooltip),
              "Scales all UI elements in the Canvas by this factor.");

    // The older blits name their replacements.
    auto obsoleteText = [](const char* method) -> std::string
    {
        ScriptingClassPtr klass = ScriptRuntime::ClassOf<Game::ImageEffects>();
        klass->EnsureReady();
        for (const ScriptRuntime::MethodInfo* info : klass->methods)
            if (std::string(info->name) == method)
            {
                using System::ObsoleteAttribute;
                auto* made =
                    ScriptRuntime::CreateAttributes(info->attributes, ScriptRuntime::ClassOf<ObsoleteAttribute>());
                if (made->get_Length() != 1)
                    return std::string();
                return ScriptRuntime::ToUtf8(ScriptRuntime::Cast<ObsoleteAttribute>((*made)[0])->m_Message);
            }
        return "no such method";
    };
    EXPECT_EQ(obsoleteText("Blit"), "Use Graphics.Blit(source,dest) instead");
    EXPECT_EQ(obsoleteText("BlitWithMaterial"), "Use Graphics.Blit(source, destination, material) instead");
    EXPECT_EQ(obsoleteText("RenderDistortion"), "");
}
}
