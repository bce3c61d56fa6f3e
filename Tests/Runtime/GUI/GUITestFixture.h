/*
 * Shared setup for GUI drawing tests that run without a real graphics device. The fixture starts
 * the shader environment, builds the GUI material from the shader source in the content folder and
 * installs it for the drawing code. Draws then pass through a recording dynamic buffer, whose
 * vertices, colours and view matrix the tests read back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Runtime/Shaders/GUITextureMesh.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextureTestDevice.h"

// The null device with a dynamic buffer that also lists the colour of the first vertex of every draw.
class GUITestDevice : public TextureTestDevice
{
public:
    class RecordingVBO : public NullDynamicVBO
    {
    public:
        explicit RecordingVBO(NullGfxDevice& device) : NullDynamicVBO(device) {}
        // Needs a chunk with at least one vertex in the GUITextureVertex layout, because the first
        // one is copied out unchecked.
        void DrawChunk(const VertexChannelMap& channels) override
        {
            GUITextureVertex first;
            std::memcpy(&first, GetVertices(), sizeof(first));
            drawnColors.push_back(first.color);
            lastView = GetGfxDevice().GetViewMatrix();
            // The base class must still run, as it does the null device's own handling of the
            // draw.
            NullDynamicVBO::DrawChunk(channels);
        }
        // Grows by one entry per DrawChunk call and is not cleared here, while lastView holds just
        // the latest matrix.
        std::vector<ColorRGBA32> drawnColors;
        Matrix4x4f lastView;
    };

    DynamicVBO& GetDynamicVBO() override { return m_Recording; }
    RecordingVBO& Recording() { return m_Recording; }

private:
    // Keeps a link to its owning device, which is why it is built from *this.
    RecordingVBO m_Recording{*this};
};

inline std::string BuiltinShaderSource(const char* name)
{
    std::string path = GRUM_SOURCE_DIR "/Content/BuiltinShaders/";
    path += name;
    return ReadWholeFile(path);
}

// GUI drawing on the null device, which keeps what the last dynamic-buffer draw held: the content's GUI texture
// shader with its material in place of the built-in resources.
class GUIDrawingTest : public testing::Test, protected ShaderTestEnvironment
{
protected:
    // Start comes first, and drawn data must be kept before a test draws, or DrawnVertices would
    // have nothing to return.
    void SetUp() override
    {
        Start();
        log.Clear();
        vbo().SetKeepDrawnData(true);
        guiShader = MakeShader(BuiltinShaderSource("Internal-GUITexture.shader"));
        guiMaterial = MakeMaterial(guiShader);
        SetGUITextureMaterialForTests(guiMaterial);
    }
    void TearDown() override
    {
        // The override is global, so it is cleared before Stop and does not leak into later tests.
        SetGUITextureMaterialForTests(nullptr);
        Stop();
    }

    GUITestDevice::RecordingVBO& vbo() { return device.Recording(); }
    std::vector<GUITextureVertex> DrawnVertices()
    {
        const std::vector<uint8_t>& bytes = vbo().GetLastDrawnVertices();
        // Whole vertices are counted by division: 96 bytes at 24 each would give 4.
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
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(texture->InitTexture(width, height, TextureFormat::RGBA32));
        return texture;
    }

    GUITestDevice device;
    LogCapture log;
    Shader* guiShader = nullptr;
    Orrin::Material* guiMaterial = nullptr;
};
