#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "Runtime/GLES/GlslUniforms.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Measured as for the harness scene: llvmpipe draws these exactly; softpipe rounds a few pixels by 1.
constexpr int kTolerance = 1;

std::vector<uint8_t> NoValues()
{
    return std::vector<uint8_t>(1, 0);
}

void ExpectReference(const ImageRGBA8& picture, const char* name)
{
    const ImageComparison result = CompareWithReference(picture, name, kTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// Each scene is drawn by both devices and compared with the same reference.
class GLES2DeviceImages : public GLES2DeviceTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};

std::string DeviceName(const testing::TestParamInfo<int>& info)
{
    return "GLES" + std::to_string(info.param);
}

TEST_P(GLES2DeviceImages, ClearFillsTheTargetWithExactlyTheColour)
{
    Clear(0.2f, 0.4f, 0.6f);
    const ImageRGBA8 picture = ReadBack();
    const uint8_t expected[4] = {51, 102, 153, 255};
    for (size_t i = 0; i < picture.pixels.size(); i += 4)
        ASSERT_EQ(std::memcmp(&picture.pixels[i], expected, 4), 0) << "pixel " << i / 4;
    ExpectReference(picture, "gles2-clear");
}

TEST_P(GLES2DeviceImages, VertexColouredTriangle)
{
    Program& p = MakeProgram(kColorProgram);
    ASSERT_TRUE(p.program->IsSupported());
    DrawTriangleScene(*device, *p.program, *p.params);
    EXPECT_EQ(device->GetFrameStats().GetCounters().drawCalls, 1);
    EXPECT_EQ(device->GetFrameStats().GetCounters().triangles, 1);
    ExpectReference(ReadBack(), "gles2-triangle");
}

// The mesh buffer keeps its own indices: quads are expanded from them at the draw, so a caller's index array
// that is overwritten and freed before the draw must not change what is drawn.
TEST_P(GLES2DeviceImages, IndicesAreTheBuffersOwnAfterTheUpdate)
{
    Program& p = MakeProgram(kColorProgram);
    ASSERT_TRUE(p.program->IsSupported());
    const std::vector<TestVertex> vertices = {{-1, -1, 0, 255, 255, 255, 255, 0, 0},
                                              {1, -1, 0, 255, 255, 255, 255, 0, 0},
                                              {1, 1, 0, 255, 255, 255, 255, 0, 0},
                                              {-1, 1, 0, 255, 255, 255, 255, 0, 0}};
    auto indices = std::make_unique<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2, 3});
    VBO* mesh = MakeTestMesh(*device, vertices, *indices);
    std::fill(indices->begin(), indices->end(), uint16_t(0));
    indices.reset();
    Clear(0, 0, 0);
    Bind(*p.program, *p.params, NoValues());
    mesh->DrawVBO(*p.params->GetChannelMap(), 0, 4, kPrimitiveQuads, 0, 4);
    const ImageRGBA8 picture = ReadBack();
    EXPECT_EQ(picture.PixelFromTop(32, 32), 0xFFFFFFFFu);
    EXPECT_EQ(picture.PixelFromTop(5, 60), 0xFFFFFFFFu);
    device->DeleteVBO(mesh);
}

TEST_P(GLES2DeviceImages, TexturedQuadWithATintUniform)
{
    Program& p = MakeProgram(kTexturedProgram);
    ASSERT_TRUE(p.program->IsSupported());
    GpuProgramUniforms& uniforms = *p.params->GetUniforms();
    ASSERT_EQ(uniforms.GetTextureParams().size(), 1u);
    ASSERT_EQ(uniforms.GetValueParams().size(), 1u);
    const TextureID texture = DrawTexturedQuadScene(*device, *p.program, *p.params);
    EXPECT_EQ(device->GetFrameStats().GetCounters().triangles, 2);
    ExpectReference(ReadBack(), "gles2-textured-quad");
    device->DeleteTexture(texture);
}

// Fog patched into a program and compiled by the driver: a quad whose depth runs from 0 on the left to 1 on the
// right, fogged towards blue.
class GLES2FogImages : public GLES2DeviceTest, public testing::WithParamInterface<std::tuple<int, int>>
{
protected:
    int DeviceVersion() const override { return std::get<0>(GetParam()); }
};

TEST_P(GLES2FogImages, FogVariantMatchesItsReference)
{
    const int mode = std::get<1>(GetParam());
    Program& p = MakeProgram(kColorProgram);
    GpuProgramParameters fogParams;
    GpuProgramUniforms& fogUniforms = fogParams.CreateUniforms();
    LogCapture log;
    ASSERT_EQ(device->PrepareFogVariant(p.program.get(), mode, fogUniforms, *p.params->GetChannelMap()), mode);
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_NE(p.program->GetProgram(mode), 0u);
    // Built once.
    EXPECT_EQ(device->PrepareFogVariant(p.program.get(), mode, fogUniforms, *p.params->GetChannelMap()), mode);

    DrawFogScene(*device, *p.program, *p.params, fogParams, mode);
    const ImageRGBA8 picture = ReadBack();
    ExpectReference(picture, FogSceneReference(mode));
    // Left edge unfogged yellow, right edge bluer than it.
    const uint8_t* left = &picture.pixels[(size_t(32) * 64 + 0) * 4];
    const uint8_t* right = &picture.pixels[(size_t(32) * 64 + 63) * 4];
    EXPECT_GT(left[0], 240);
    EXPECT_LT(right[0], left[0]);
    EXPECT_GT(right[2], left[2]);
}

INSTANTIATE_TEST_SUITE_P(Devices, GLES2DeviceImages, testing::Values(2, 3), DeviceName);
INSTANTIATE_TEST_SUITE_P(Modes, GLES2FogImages,
                         testing::Combine(testing::Values(2, 3),
                                          testing::Values(int(kFogLinear), int(kFogExp), int(kFogExp2))));
} // namespace
