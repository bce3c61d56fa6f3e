#pragma once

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
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/GUIFrameTexture.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/ShaderTestSupport.h"

// Script code drawing textures with Graphics.DrawTexture, in GUI space (y down) that the script loads with
// GL.LoadProjectionMatrix, on the device of a fixture (OpenedGLES2Device, or another opened device with Clear,
// ReadBack and ShaderSource), the built-in GUI texture shaders made for that device.
template <typename OpenedDevice>
class DrawTextureScenes : public BehaviourFrameTest, protected ShaderTestEnvironment
{
protected:
    // The device the pictures are drawn on.
    virtual std::unique_ptr<OpenedDevice> NewDevice() = 0;

    void SetUp() override
    {
        SetUpWithImages({});
        RegisterTestClasses<Texture2D>();
        RegisterGraphicsBindings();
        RegisterGLBindings();
        m_Device = NewDevice();
        m_Device->Open();
        if (HasFatalFailure())
            return;
        m_Opened = true;
        OpenedDevice* opened = m_Device.get();
        sourceFilter = [opened](const std::string& source) { return opened->ShaderSource(source); };
        Start(ContentSource("BuiltinShaders/Internal-ErrorShader.shader"));
        Shader* shader = MakeShader(ContentSource("BuiltinShaders/Internal-GUITexture.shader"));
        ASSERT_TRUE(shader->IsSupported());
        SetGUITextureMaterialForTests(MakeMaterial(shader));
    }
    void TearDown() override
    {
        if (m_Opened)
        {
            SetGUITextureMaterialForTests(nullptr);
            Stop();
            sourceFilter = nullptr;
            m_Device->Close();
        }
        m_Device.reset();
        BehaviourFrameTest::TearDown();
    }

    // Top: the checker whole at the neutral colour, and beside it the frame through the blit material (no
    // blending, the colour as it is) tinted green. Middle: the frame nine-sliced 56 pixels wide with 4-pixel
    // borders, whose corners keep their size. Bottom: the frame with only a left and a top border, stretched to the
    // right and downwards, at half alpha over the background ("gui-drawtexture-gles3").
    ImageRGBA8 DrawTextureFromScriptScene()
    {
        namespace SE = OrrinEngine;
        SE::Texture* checker = Wrap<SE::Texture>(MakeChecker());
        SE::Texture* frame = Wrap<SE::Texture>(MakeFrame());
        Shader* blitShader = MakeShader(ContentSource("BuiltinShaders/Internal-GUITextureBlit.shader"));
        EXPECT_TRUE(blitShader->IsSupported());
        SE::Material* blit = Wrap<SE::Material>(MakeMaterial(blitShader));
        m_Device->Clear(0.1f, 0.1f, 0.3f);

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

        return m_Device->ReadBack();
    }

private:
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

    std::unique_ptr<OpenedDevice> m_Device;
    bool m_Opened = false;
};
