#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tests/Support/TempFolder.h"
#include "Runtime/GUI/GUITextureDrawing.h"
#include "Runtime/GUI/GUITextureMeshPrivate.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// GUI drawing on the null device, which keeps what the last dynamic-buffer draw held: the content's GUI texture
// shader with its material in place of the built-in resources.
class GUIDrawingTest : public testing::Test, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        Start();
        log.Clear();
        vbo().SetKeepDrawnData(true);
        guiShader = MakeShader(ReadWholeFile(std::string(GRUM_SOURCE_DIR) +
                                             "/Content/BuiltinShaders/Internal-GUITexture.shader"));
        guiMaterial = MakeMaterial(guiShader);
        SetGUITextureMaterialForTests(guiMaterial);
    }
    void TearDown() override
    {
        SetGUITextureMaterialForTests(nullptr);
        Stop();
    }

    NullDynamicVBO& vbo() { return static_cast<NullDynamicVBO&>(device.GetDynamicVBO()); }
    std::vector<GUITextureVertex> DrawnVertices()
    {
        const std::vector<uint8_t>& bytes = vbo().GetLastDrawnVertices();
        std::vector<GUITextureVertex> vertices(bytes.size() / sizeof(GUITextureVertex));
        if (!vertices.empty())
            std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(GUITextureVertex));
        return vertices;
    }
    int CountDraws() const { return device.CountCalls(NullGfxCall::Draw); }

    Texture2D* MakeTexture(int width, int height)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Own(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, TextureFormat::RGBA32));
        return texture;
    }

    TextureTestDevice device;
    LogCapture log;
    Shader* guiShader = nullptr;
    Orrin::Material* guiMaterial = nullptr;
};
