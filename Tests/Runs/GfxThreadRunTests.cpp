#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/EffectsLabRun.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/SuiteBuiltData.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// The first level through the threaded device: 120 frames recorded on the main thread and drawn by the render
// worker give, pixel for pixel, the picture the device draws directly, and the same simulation, on each OpenGL
// ES device and on Metal. The devices share one build of the data, and play on a screen of a quarter of the
// default's pixels: the render worker draws every frame it is sent, and a stray command shows at any size.
class GfxThreadRunTest : public testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite()
    {
        s_Data.Build();
        if (s_Data.Programs())
            s_Data.Folder().Write("small.profile", "screenWidth = 375\nscreenHeight = 667\nscale = 1\n");
    }
    static void TearDownTestSuite() { s_Data.Remove(); }
    void SetUp() override
    {
        if (!s_Data.Programs())
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        ASSERT_EQ(s_Data.Built().status, 0) << s_Data.Built().output;
    }
    // Each run has folders of its own, so the second does not start from the first one's preferences.
    RunResult Play(const std::string& name, const std::string& more)
    {
        const std::string home = folder / name;
        return RunCommand("XDG_CONFIG_HOME='" + home + "/config' XDG_DATA_HOME='" + home + "/saves' XDG_CACHE_HOME='" +
                          home + "/cache' " + kGrumProgram + " --frames 120 --state-hash --data '" + s_Data.Data() +
                          "' --device '" + s_Data.Folder() / "small.profile" + "' " + Device() + " --screenshot '" + home +
                          ".png' " + more);
    }
    static std::string Device()
    {
        return GetParam() == kEffectsLabMetal ? "--metal" : "--gles " + std::to_string(GetParam());
    }
    static std::string StateHashOf(const std::string& output)
    {
        std::smatch match;
        return std::regex_search(output, match, std::regex("grum: state hash ([0-9a-f]+)")) ? match[1].str()
                                                                                             : std::string();
    }

    static SuiteBuiltData s_Data;
    TempFolder folder;
};
SuiteBuiltData GfxThreadRunTest::s_Data;

std::string DeviceCaseName(const testing::TestParamInfo<int>& info)
{
    return info.param == kEffectsLabMetal ? std::string("Metal") : "GLES" + std::to_string(info.param);
}

TEST_P(GfxThreadRunTest, SamePictureAndStateAsTheDirectDevice)
{
    // Drawn directly, only the last frames are rasterised; the render worker draws every frame it is sent.
    const RunResult direct = Play("direct", "--draw-ahead 2");
    ASSERT_EQ(direct.status, 0) << direct.output;
    const RunResult threaded = Play("threaded", "--gfx-thread");
    ASSERT_EQ(threaded.status, 0) << threaded.output;
    EXPECT_NE(threaded.output.find("creating device client; threaded=1"), std::string::npos) << threaded.output;
    EXPECT_EQ(threaded.output.find("OpenGLES error"), std::string::npos) << threaded.output;
    EXPECT_EQ(threaded.output.find("Gfx command not handled"), std::string::npos) << threaded.output;
    if (GetParam() == kEffectsLabMetal)
    {
        EXPECT_NE(threaded.output.find("Graphics: Metal device on"), std::string::npos) << threaded.output;
    }
    // The level's dynamic batches went through the stream: begin, meshes, end and their statistics.
    for (const char* command : {"10052", "10053", "10055", "10056"})
        EXPECT_TRUE(std::regex_search(threaded.output, std::regex(std::string("render worker ran .*\\b") + command +
                                                                  " x [1-9]")))
            << command << "\n" << threaded.output;
    const std::string hash = StateHashOf(direct.output);
    ASSERT_FALSE(hash.empty()) << direct.output;
    EXPECT_EQ(StateHashOf(threaded.output), hash);
    ImageRGBA8 directPicture, threadedPicture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(folder / "direct.png", directPicture, &error)) << error;
    ASSERT_TRUE(ReadPngRGBA8(folder / "threaded.png", threadedPicture, &error)) << error;
    const ImageComparison result = CompareImages(threadedPicture, directPicture, 0);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, GfxThreadRunTest, testing::Values(3, 2, kEffectsLabMetal),
                         DeviceCaseName);

// The effects lab through the threaded device: its render textures, depth textures, grabs and the effects' passes
// drawn by the render worker give, pixel for pixel, the pictures drawn directly, on Metal as on OpenGL ES. One
// suite per device, so that CTest runs them side by side.
void ExpectTheLabAsDrawnDirectly(int version, const char* camera)
{
    if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
        GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    // One build of the lab serves both plays.
    TempFolder folder;
    ImageRGBA8 direct, threaded;
    std::string failure, output;
    ASSERT_TRUE(EffectsLabPictures::Build(folder, camera, false, failure)) << failure;
    ASSERT_TRUE(EffectsLabPictures::Play(folder, "direct", version, direct, failure)) << failure;
    ASSERT_TRUE(EffectsLabPictures::Play(folder, "threaded", version, threaded, failure, "--gfx-thread", &output))
        << failure;
    EXPECT_NE(output.find("creating device client; threaded=1"), std::string::npos) << output;
    EXPECT_EQ(output.find("Gfx command not handled"), std::string::npos) << output;
    const ImageComparison result = CompareImages(threaded, direct, 0);
    EXPECT_TRUE(result.matches) << (*camera != 0 ? camera : "the plain lab") << ": " << result.message;
}

std::string LabCaseName(const testing::TestParamInfo<const char*>& info)
{
    return *info.param != 0 ? info.param : "Plain";
}

class GfxThreadLabGLES3Test : public testing::TestWithParam<const char*>
{
};
TEST_P(GfxThreadLabGLES3Test, SamePictureAsTheDirectDevice)
{
    ExpectTheLabAsDrawnDirectly(3, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Effects, GfxThreadLabGLES3Test,
                         testing::Values("", "Bloom", "SSAO", "MotionBlur", "DepthOfField34", "GlobalFog"),
                         LabCaseName);

class GfxThreadLabGLES2Test : public GfxThreadLabGLES3Test
{
};
TEST_P(GfxThreadLabGLES2Test, SamePictureAsTheDirectDevice)
{
    ExpectTheLabAsDrawnDirectly(2, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Effects, GfxThreadLabGLES2Test, testing::Values("", "Glow"), LabCaseName);

class GfxThreadLabMetalTest : public GfxThreadLabGLES3Test
{
};
TEST_P(GfxThreadLabMetalTest, SamePictureAsTheDirectDevice)
{
    ExpectTheLabAsDrawnDirectly(kEffectsLabMetal, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Effects, GfxThreadLabMetalTest, testing::Values("", "Bloom", "SSAO", "MotionBlur"), LabCaseName);

// The lab drawn at a quarter of its screen's pixels (grum --render-size) is scaled up to the screen at present by
// the engine's copy: the threaded device, where the copy is recorded on the main thread before the present is
// queued, gives the direct device's picture pixel for pixel, and that picture is the reference's (bilinear, the
// right way up on Metal, no part of the screen left out).
class GfxThreadLowerResLabTest : public testing::TestWithParam<int>
{
};
TEST_P(GfxThreadLowerResLabTest, ScaledUpAsDrawnDirectly)
{
    if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
        GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    const int version = GetParam();
    TempFolder folder;
    ImageRGBA8 direct, threaded;
    std::string failure, output;
    ASSERT_TRUE(EffectsLabPictures::Build(folder, "", false, failure)) << failure;
    ASSERT_TRUE(EffectsLabPictures::Play(folder, "direct", version, direct, failure, "--render-size 240x160", &output))
        << failure;
    EXPECT_NE(output.find("Requesting Resolution: 240x160"), std::string::npos) << output;
    ASSERT_TRUE(EffectsLabPictures::Play(folder, "threaded", version, threaded, failure,
                                         "--render-size 240x160 --gfx-thread", &output))
        << failure;
    EXPECT_NE(output.find("creating device client; threaded=1"), std::string::npos) << output;
    EXPECT_EQ(output.find("Gfx command not handled"), std::string::npos) << output;
    ASSERT_EQ(direct.width, 480u);
    ASSERT_EQ(direct.height, 320u);
    const ImageComparison same = CompareImages(threaded, direct, 0);
    EXPECT_TRUE(same.matches) << same.message;
    // Both OpenGL ES devices draw it alike; Metal within 2, as its other scenes.
    const ImageComparison result =
        CompareWithReference(direct, "lab-lower-resolution", version == kEffectsLabMetal ? 2 : 1);
    EXPECT_TRUE(result.matches) << result.message;
}
INSTANTIATE_TEST_SUITE_P(Devices, GfxThreadLowerResLabTest, testing::Values(3, 2, kEffectsLabMetal),
                         DeviceCaseName);
} // namespace
