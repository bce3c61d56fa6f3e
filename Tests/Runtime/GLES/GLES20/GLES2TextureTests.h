#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <vector>

#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"

// Reads textures back through GL: a 2D level by drawing it texel for texel into the target, a cube face by
// attaching it to a framebuffer.
class GLES2TextureTest : public GLES2DeviceTest
{
protected:
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Copy = &MakeProgram(kCopyProgramText);
        ASSERT_TRUE(m_Copy->program->IsSupported());
        MakeMeshes();
    }
    virtual void MakeMeshes()
    {
        m_Quad = MakeQuadSceneMesh(*device);
    }
    static constexpr const char* kCopyProgramText = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
varying highp vec2 uv;
void main()
{
  uv = _glesMultiTexCoord0.xy;
  gl_Position = _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 uv;
void main()
{
  gl_FragColor = texture2D(_MainTex, uv);
}
#endif
)";
    void TearDown() override
    {
        if (m_Quad != nullptr)
            device->DeleteVBO(m_Quad);
        GLES2DeviceTest::TearDown();
    }

    // Draws level `level` of a square 2D texture of `size` texels texel for texel with its lower-left corner at
    // (x, y) of the current target.
    void DrawLevel(TextureID texture, int size, int level, int x, int y)
    {
        const int side = std::max(size >> level, 1);
        device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, level > 0, 0);
        std::vector<uint8_t> values(size_t(m_Copy->params->GetUniforms()->GetValueSize()));
        TexEnvBindingRecord binding;
        binding.textureID = texture.m_ID;
        binding.flags = uint16_t(kTexDim2D | 0x100);
        std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
        std::memcpy(values.data(), &binding, sizeof binding);
        device->SetViewport(x, y, side, side);
        Bind(*m_Copy->program, *m_Copy->params, values);
        m_Quad->DrawVBO(*m_Copy->params->GetChannelMap(), 0, 6, kPrimitiveTriangles, 0, 4);
        device->SetViewport(0, 0, 64, 64);
    }

    // Level `level` of a square 2D texture of `size` texels, as RGBA32 rows, row 0 first.
    std::vector<uint8_t> ReadLevel(TextureID texture, int size, int level)
    {
        const int side = std::max(size >> level, 1);
        const float black[4] = {0, 0, 0, 0};
        device->SetViewport(0, 0, 64, 64);
        device->Clear(kGfxClearAll, black, 1.0f, 0);
        DrawLevel(texture, size, level, 0, 0);
        std::vector<uint8_t> pixels(size_t(side) * side * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Level 0 of one face of a cube texture, as RGBA32 rows.
    std::vector<uint8_t> ReadCubeFace(TextureID texture, int size, int face)
    {
        GLint saved = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                               device->LookupTextureName(texture), 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        std::vector<uint8_t> pixels(size_t(size) * size * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    Program* m_Copy = nullptr;
    VBO* m_Quad = nullptr;
};

// Largest channel difference of two RGBA32 buffers, over the channels of the mask (bit 0 red ... bit 3 alpha).
inline int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int mask = 15)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (mask & (1 << (i % 4)))
            largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}
