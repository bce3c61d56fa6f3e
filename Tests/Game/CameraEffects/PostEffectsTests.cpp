#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/CameraEffects/BlurEffect.h"
#include "Game/CameraEffects/FastBloom.h"
#include "Game/CameraEffects/PostEffectsBase.h"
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
    EXPECT_EQ(Passes(), std::vector<int>{9});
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
