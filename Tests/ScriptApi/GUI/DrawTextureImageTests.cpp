#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderer/GraphicsBindings.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/GLBindings.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/GUIFrameTexture.h"
#include "Tests/Support/ShaderTestSupport.h"

// Script code drawing textures with Graphics.DrawTexture through the GL devices, in GUI space (y down) that the
// script loads with GL.LoadProjectionMatrix.

namespace SE = OrrinEngine;

namespace
{
// Measured: llvmpipe draws these the same on both devices, to the bit; softpipe within 1 per channel.
constexpr int kDrawTextureTolerance = 1;

std::string BuiltinShaderSource(const char* name)
{
    std::string path = GRUM_SOURCE_DIR "/Content/BuiltinShaders/";
    path += name;
    return ReadWholeFile(path);
}

class DrawTextureImages : public CoreApiTest, protected ShaderTestEnvironment, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTestClasses<Texture2D>();
        RegisterGraphicsBindings();
        RegisterGLBindings();
        m_GL = std::make_unique<OpenedGLES2Device>(GetParam());
        m_GL->Open();
        if (HasFatalFailure())
            return;
        m_Opened = true;
        Start(BuiltinShaderSource("Internal-ErrorShader.shader"));
        Shader* shader = MakeShader(BuiltinShaderSource("Internal-GUITexture.shader"));
        ASSERT_TRUE(shader->IsSupported());
        SetGUITextureMaterialForTests(MakeMaterial(shader));
    }
    void TearDown() override
    {
        if (m_Opened)
        {
            SetGUITextureMaterialForTests(nullptr);
            Stop();
            m_GL->Close();
        }
        m_GL.reset();
        CoreApiTest::TearDown();
    }

    Texture2D* MakeFrame()
    {
        Texture2D* texture = MakeGUIFrameTexture();
        Own(texture);
        EXPECT_EQ(texture->GetDataWidth(), 16);
        return texture;
    }

    template <class Script, class Native>
    static Script* Wrap(Native* object)
    {
        return reinterpret_cast<Script*>(GetOrCreateScriptingWrapper(object));
    }

    std::unique_ptr<OpenedGLES2Device> m_GL;
    bool m_Opened = false;
};
} // namespace

// Top: the checker whole at the neutral colour, and beside it the frame through the blit material (no blending,
// the colour as it is) tinted green. Middle: the frame nine-sliced 56 pixels wide with 4-pixel borders, whose
// corners keep their size. Bottom: the frame with only a left and a top border, stretched to the right and
// downwards, at half alpha over the background.
TEST_P(DrawTextureImages, DrawTextureFromScript)
{
    LogCapture log;
    SE::Texture* checker = Wrap<SE::Texture>(MakeChecker());
    SE::Texture* frame = Wrap<SE::Texture>(MakeFrame());
    Shader* blitShader = MakeShader(BuiltinShaderSource("Internal-GUITextureBlit.shader"));
    ASSERT_TRUE(blitShader->IsSupported());
    SE::Material* blit = Wrap<SE::Material>(MakeMaterial(blitShader));
    m_GL->Clear(0.1f, 0.1f, 0.3f);

    SE::GL::LoadProjectionMatrix(SE::Matrix4x4::Ortho(0, 64, 64, 0, -1, 1));
    SE::GL::LoadIdentity();
    SE::InternalDrawTextureArguments arguments;
    arguments.sourceRect = SE::Rect(0, 0, 1, 1);
    arguments.color = SE::Color32(128, 128, 128, 128);

    arguments.screenRect = SE::Rect(4, 4, 20, 20);
    arguments.texture = checker;
    SE::Graphics::DrawTexture(arguments);

    arguments.screenRect = SE::Rect(32, 4, 28, 20);
    arguments.texture = frame;
    arguments.mat = blit;
    arguments.color = SE::Color32(0, 255, 0, 255);
    SE::Graphics::DrawTexture(arguments);

    arguments.screenRect = SE::Rect(4, 28, 56, 14);
    arguments.mat = nullptr;
    arguments.color = SE::Color32(128, 128, 128, 128);
    arguments.leftBorder = arguments.rightBorder = arguments.topBorder = arguments.bottomBorder = 4;
    SE::Graphics::DrawTexture(arguments);

    arguments.screenRect = SE::Rect(4, 46, 56, 14);
    arguments.rightBorder = arguments.bottomBorder = 0;
    arguments.color = SE::Color32(128, 128, 128, 64);
    SE::Graphics::DrawTexture(arguments);

    const ImageRGBA8 picture = m_GL->ReadBack();
    const ImageComparison result = CompareWithReference(picture, "gui-drawtexture-gles" + std::to_string(GetParam()),
                                                        kDrawTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, DrawTextureImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
