#pragma once

#include <string>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Tests/Support/GUIFrameTexture.h"
#include "Tests/Support/ShaderImageTest.h"

// Textured rectangles drawn with the content's GUI texture shader in GUI space (y down), on the device of a
// device test (ShaderImageTest.h).
template <typename DeviceTest>
class GUITextureScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        Shader* shader = this->MakeShader(ContentSource("BuiltinShaders/Internal-GUITexture.shader"));
        ASSERT_TRUE(shader->IsSupported());
        SetGUITextureMaterialForTests(this->MakeMaterial(shader));
        Matrix4x4f projection;
        projection.SetOrtho(0, 64, 64, 0, -1, 1);
        this->device->SetProjectionMatrix(projection);
    }
    void TearDown() override
    {
        SetGUITextureMaterialForTests(nullptr);
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // Top row: the checker whole at half-intensity colour (drawn as it is), and its upper-right quarter through a
    // source rect, tinted green at half alpha (the shader doubles the colour). Below: the frame stretched plain,
    // and nine-sliced with 4-texel borders whose corners and edges keep their 4-pixel size however wide the
    // rectangle ("gui-texture-gles3").
    ImageRGBA8 DrawPlainAndNineSlicedScene()
    {
        Texture2D* checker = this->MakeChecker();
        Texture2D* frame = MakeGUIFrameTexture();
        this->Own(frame);
        EXPECT_EQ(frame->GetDataWidth(), 16);
        this->Clear(0.1f, 0.1f, 0.3f);
        const ColorRGBA32 neutral(128, 128, 128, 128);
        DrawGUITexture(Rectf(4, 4, 24, 24), checker, neutral, nullptr);
        DrawGUITexture(Rectf(36, 4, 24, 24), checker, Rectf(0.5f, 0.5f, 0.5f, 0.5f), 0, 0, 0, 0,
                       ColorRGBA32(0, 128, 0, 64), nullptr);
        DrawGUITexture(Rectf(4, 32, 24, 28), frame, neutral, nullptr);
        DrawGUITexture(Rectf(32, 32, 28, 28), frame, 4, 4, 4, 4, neutral, nullptr);
        return this->ReadBack();
    }
};
