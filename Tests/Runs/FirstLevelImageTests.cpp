#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/SuiteBuiltData.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kFirstLevelTolerance = 1;

// The first level as the player draws it after 135 frames (loaded, in the main menu), on each OpenGL ES device.
// The tests play one build of the data, each with preferences, saves and caches of its own.
class FirstLevelImageTest : public testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite() { s_Data.Build(); }
    static void TearDownTestSuite() { s_Data.Remove(); }
    void SetUp() override
    {
        if (!s_Data.Programs())
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        ASSERT_EQ(s_Data.Built().status, 0) << s_Data.Built().output;
    }
    static std::string Data() { return s_Data.Data(); }
    RunResult Play(const std::string& more)
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                          "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames 135 --data '" +
                          Data() + "' " + (more.find("--screenshot") != std::string::npos ? "--draw-ahead 2 " : "") +
                          more);
    }

    static SuiteBuiltData s_Data;
    TempFolder folder;
};
SuiteBuiltData FirstLevelImageTest::s_Data;

// The camera tagged "MainCamera" draws the track, the hero and the coin, lit by the level's directional light
// and ambient light, over its background colour.
TEST_P(FirstLevelImageTest, DrawnLitFromItsCamera)
{
    const int version = GetParam();
    const std::string shot = folder / "first-level.png";
    RunResult run = Play("--gles " + std::to_string(version) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result =
        CompareWithReference(picture, "first-level-gles" + std::to_string(version), kFirstLevelTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstLevelImageTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

// Without a GL device the first level still plays through the render loop (the null device records the draws).
TEST_F(FirstLevelImageTest, PlaysOnTheNullDevice)
{
    RunResult run = Play("--null-gfx");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("grum: 135 frames"), std::string::npos) << run.output;
}

// With --metal the first level plays on the Metal device, its shaders' passes drawn by the Metal programs the
// data builder made from their OpenGL ES 3 ones, and looks as it does on OpenGL ES 3 (within 2 per channel on
// 99% of the pixels: the two devices round colours apart, and the Metal programs write a half-precision colour):
// against the OpenGL ES 3 reference, which that device's run is held to. The frames are drawn, presented and read
// back through the Metal layer.
TEST_F(FirstLevelImageTest, PlaysOnTheMetalDevice)
{
    const std::string shot = folder / "metal.png";
    RunResult run = Play("--metal --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("grum: 135 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("gave no drawable"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Failed to get shader entry point"), std::string::npos) << run.output;
    ImageRGBA8 metalPicture, glesPicture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, metalPicture, &error)) << error;
    ASSERT_TRUE(ReadPngRGBA8(std::string(GRUM_TEST_FIXTURES) + "/images/first-level-gles3.png", glesPicture, &error))
        << error;
    const ImageComparison result = CompareDevicePictures(metalPicture, glesPicture);
    EXPECT_TRUE(result.matches) << result.message;
}

// Without a Vulkan driver --metal says why and plays on OpenGL ES.
TEST_F(FirstLevelImageTest, MetalFallsBackToOpenGLESWithoutADriver)
{
    RunResult run = RunCommand("VK_ICD_FILENAMES=/nonexistent.json VK_DRIVER_FILES=/nonexistent.json XDG_CONFIG_HOME='" +
                     folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" + "' XDG_CACHE_HOME='" +
                     folder / "cache" + "' " + kGrumProgram + " --frames 3 --metal --data '" + Data() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Metal device could not be created"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("using OpenGL ES"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Graphics: OpenGL ES 3 device"), std::string::npos) << run.output;
}

// The device of a fog case: an OpenGL ES version, or Metal.
constexpr int kFirstLevelFogMetal = 0;

std::string FirstLevelFogDeviceOption(int version)
{
    return version == kFirstLevelFogMetal ? "--metal" : "--gles " + std::to_string(version);
}

std::string FirstLevelFogDeviceName(int version)
{
    return version == kFirstLevelFogMetal ? "metal" : "gles" + std::to_string(version);
}

// The first level under the render settings' fog, in each mode on each device: the fog's colour is the sky's,
// so the track fades into the background with distance. Each shaded pass draws through its program's fog
// variant (before, the variants were never built and the passes drew nothing but an error). On Metal the
// camera's fast bloom runs as on OpenGL ES and glows around the far pickups as there (added upside down, its glow
// once came out mirrored beside the hero's shoes). Near the hero the Metal picture differs from the OpenGL ES 3 one
// only on 12 pixels of the shoes' top rows, where the shoes and the legs cut into each other (the leg is drawn there
// on Metal, the shoe on OpenGL ES); with the texts at highp the OpenGL ES 3 picture stays the same there.
class FirstLevelFogImageTest : public testing::TestWithParam<std::tuple<int, int>>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    }

    TempFolder folder;
};

TEST_P(FirstLevelFogImageTest, TheTrackFadesIntoTheSky)
{
    namespace fs = std::filesystem;
    const auto [version, mode] = GetParam();
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", folder / "content", fs::copy_options::recursive);
    std::string text = ReadWholeFile(folder / "content/Levels/FirstLevel.scene");
    const std::string ambient = "fields: {m_AmbientLight: {r: 0.3, g: 0.34, b: 0.42, a: 1}";
    const size_t at = text.find(ambient);
    ASSERT_NE(at, std::string::npos) << "the first level's render settings changed";
    text.insert(at + ambient.size(), ", m_Fog: true, m_FogMode: " + std::to_string(mode) +
                                         ", m_FogColor: {r: 0.45, g: 0.68, b: 0.9, a: 1}, m_LinearFogStart: 4"
                                         ", m_LinearFogEnd: 50, m_FogDensity: 0.035");
    // The zones' effects manager sets the render fog to its zone's linear fog: without it the level's own fog shows.
    const size_t effects = text.find("  - name: Effects Manager\n");
    const size_t next = text.find("\n  - name: ", effects + 1);
    ASSERT_NE(effects, std::string::npos) << "the first level's effects manager moved";
    text.erase(effects, next + 1 - effects);
    folder.Write("content/Levels/FirstLevel.scene", text);
    RunResult built = RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" +
                                 folder / "content" + "'");
    ASSERT_EQ(built.status, 0) << built.output;

    const std::string shot = folder / "fog.png";
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram +
                               " --frames 135 --data '" + folder / "Data" + "' --device '" + GRUM_TEST_FIXTURES +
                               "/shadows/Small.profile' " + FirstLevelFogDeviceOption(version) + " --draw-ahead 2 --screenshot '" +
                               shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("failed to patch fog"), std::string::npos) << run.output;
    if (version == kFirstLevelFogMetal)
    {
        EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
    }
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    static const char* const kModes[] = {"", "linear", "exp", "exp2"};
    const ImageComparison result = CompareWithReference(
        picture, std::string("first-level-fog-") + kModes[mode] + "-" + FirstLevelFogDeviceName(version),
        kFirstLevelTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

std::string FirstLevelFogCaseName(const testing::TestParamInfo<std::tuple<int, int>>& info)
{
    static const char* const kModes[] = {"", "Linear", "Exp", "Exp2"};
    const int version = std::get<0>(info.param);
    return std::string(kModes[std::get<1>(info.param)]) +
           (version == kFirstLevelFogMetal ? std::string("Metal") : "GLES" + std::to_string(version));
}

// On Metal the fog reads clip depth in [0, w], so its pictures are references of their own.
INSTANTIATE_TEST_SUITE_P(DevicesAndModes, FirstLevelFogImageTest,
                         testing::Combine(testing::Values(3, 2, kFirstLevelFogMetal), testing::Values(1, 2, 3)),
                         FirstLevelFogCaseName);
} // namespace
