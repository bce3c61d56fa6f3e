#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/CameraEffects/Blur.h"
#include "Game/CameraEffects/BlurEffect.h"
#include "Game/CameraEffects/FastBloom.h"
#include "Game/CameraEffects/MotionBlur.h"
#include "Game/CameraEffects/PostEffectsBase.h"
#include "Game/CameraEffects/PostEffectsHelpers.h"
#include "Game/CameraEffects/SinglePassImageEffects.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/ShaderTestSupport.h"

#include <string>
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
        draws.push_back({m_Pass, GetCurrentTargetWidth(), GetCurrentTargetHeight(), m_TapU});
        m_TapU = 0;
    }

    std::vector<PostEffectDraw> draws;

private:
    int m_Pass = -1;
    float m_TapU = 0;
    bool m_FirstTexCoord = false;
};

// Pass i of a test shader has stencil reference i; the copy shader's one pass has 9.
std::string PostEffectsPassShader(const std::string& name, int count, int firstRef = 0)
{
    std::string source = "Shader \"" + name + "\" { SubShader { ";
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
        ScriptGraphicsCaps& caps = GetScriptPlatformServices().graphics;
        caps.hasRenderToTexture = true;
        caps.npotRenderTextures = 2;
        caps.shaderLevel = 30;
        for (bool& format : caps.renderTextureFormats)
            format = true;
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
    for (const Case& c : {Case{"FastBloom", 6}, Case{"FastBlur", 5}, Case{"BlurEffectConeTap", 1}, Case{"ColorCorrectionEffect", 1},
                          Case{"GrayscaleEffect", 1}, Case{"SepiaToneEffect", 1}, Case{"TwirlEffect", 1},
                          Case{"VortexEffect", 1}, Case{"MotionBlurAccumulation", 1}})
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
