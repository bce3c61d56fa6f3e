#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
const std::string kPrePassFixtures = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/prepass";
const std::string kPrePassSmallScreen = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/shadows/Small.profile";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kPrePassTolerance = 1;
// Metal draws with the programs the data builder made from the OpenGL ES 3 ones, at their medium precision, while
// the OpenGL ES 3 device runs fragments at high precision. The lit scene is held to that device's picture: at most
// 1 pixel in 1,000 further apart than 2 (705 of 1,000,500 are: most by 3 or 4 in the lights' pools, and the box's
// right outline, a pixel every seventh row, by up to 70, where the two devices' rasterisers give an edge pixel to
// different sides). The forward-floor case holds to the same share (113 of 153,600).
constexpr int kPrePassMetalTolerance = 2;
constexpr int kPrePassMetalShare = 1000;
// The shadowed scenes have Metal pictures of their own, compared within 2 on every pixel: the spot light's caster
// bias is added to clip depth, which runs over [0, w] on Metal, so it pushes the casters twice as deep as on
// OpenGL ES and the floor at the box's foot stays lit where OpenGL ES shades it (40 pixels by up to 68).
constexpr bool kPrePassMetalOwnPicture = true;
// The device of a case: an OpenGL ES version, or Metal.
constexpr int kPrePassMetal = 0;

std::string PrePassDeviceOption(int version)
{
    return version == kPrePassMetal ? std::string("--metal") : "--gles " + std::to_string(version);
}

// The run drew on the device asked for, without a device error.
void ExpectPrePassDeviceRun(int version, const RunResult& run)
{
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    if (version != kPrePassMetal)
        return;
    EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("metal:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Metal: Error"), std::string::npos) << run.output;
}

// Each device against its own reference; Metal against its own or, by the share above, the OpenGL ES 3 one.
ImageComparison ComparePrePassPicture(const ImageRGBA8& picture, const std::string& name, int version,
                                      bool metalOwnPicture = false)
{
    if (version != kPrePassMetal)
        return CompareWithReference(picture, name + "-gles" + std::to_string(version), kPrePassTolerance);
    if (metalOwnPicture)
        return CompareWithReference(picture, name + "-metal", kPrePassMetalTolerance);
    ImageRGBA8 reference;
    ImageComparison result;
    if (!ReadPngRGBA8(std::string(GRUM_TEST_FIXTURES) + "/images/" + name + "-gles3.png", reference,
                      &result.message))
        return result;
    result = CompareImages(picture, reference, kPrePassMetalTolerance);
    result.matches = int64_t(result.differingPixels) * kPrePassMetalShare <= int64_t(picture.width) * picture.height;
    if (!result.matches)
    {
        const std::string actual = ImageTestOutputFolder() + "/" + name + "-metal-actual.png";
        WritePngRGBA8(actual, picture);
        result.message += "; see " + actual;
    }
    return result;
}

// The game's content with the first level replaced by a scene whose camera renders through the light pre-pass.
class PrePassImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", folder / "content", fs::copy_options::recursive);
        fs::copy_file(kPrePassFixtures + "/PrePassLevel.scene", folder / "content/Levels/FirstLevel.scene",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(kPrePassFixtures + "/PrePassGrey.asset", folder / "content/Materials/PrePassGrey.asset");
    }
    void UseLevel(const std::string& scene)
    {
        std::filesystem::copy_file(kPrePassFixtures + "/" + scene, folder / "content/Levels/FirstLevel.scene",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    RunResult Build()
    {
        return RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" + folder / "content" +
                          "'");
    }
    RunResult Play(const std::string& more)
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                          "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames 3 --data '" +
                          folder / "Data" + "' " + more);
    }
    ImageRGBA8 Picture(const std::string& file)
    {
        ImageRGBA8 picture;
        std::string error;
        EXPECT_TRUE(ReadPngRGBA8(file, picture, &error)) << error;
        return picture;
    }

    TempFolder folder;
};

// A floor, a sphere and a box lit by a directional, a point and a spot light through the light buffer; the
// capsule, whose shader has no pre-pass passes, is drawn by the forward loop afterwards.
TEST_P(PrePassImageTest, LitSceneThroughTheLightBuffer)
{
    const int version = GetParam();
    RunResult built = Build();
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string shot = folder / "prepass.png";
    RunResult run = Play(PrePassDeviceOption(version) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPrePassDeviceRun(version, run);
    EXPECT_EQ(run.output.find("Light pre-pass:"), std::string::npos) << run.output;
    // The spot light has no cookie of its own: it takes the built-in default one.
    EXPECT_EQ(run.output.find("could not be loaded"), std::string::npos) << run.output;
    const ImageComparison result = ComparePrePassPicture(Picture(shot), "prepass-level", version);
    EXPECT_TRUE(result.matches) << result.message;
}

// Shadowed lights of the pre-pass: the sun's map collected in screen space (and blurred where soft shadows are
// allowed), the spot light's depth map and the point light's distance cube, each read by the lighting pass.
TEST_P(PrePassImageTest, ShadowedLightsThroughTheLightBuffer)
{
    const int version = GetParam();
    UseLevel("PrePassShadowLevel.scene");
    RunResult built = Build();
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string shot = folder / "prepass-shadows.png";
    RunResult run = Play(PrePassDeviceOption(version) + " --device '" + kPrePassSmallScreen + "' --screenshot '" + shot +
                         "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPrePassDeviceRun(version, run);
    EXPECT_EQ(run.output.find("Light pre-pass:"), std::string::npos) << run.output;
    // The spot light has no cookie of its own: it takes the built-in default one.
    EXPECT_EQ(run.output.find("could not be loaded"), std::string::npos) << run.output;
    const ImageComparison result =
        ComparePrePassPicture(Picture(shot), "prepass-shadows", version, kPrePassMetalOwnPicture);
    EXPECT_TRUE(result.matches) << result.message;
}

// Objects drawn forward after the pre-pass read the sun's shadows collected in screen space at their screen
// position: with the floor drawn forward, Metal (which stores the camera's target with the projection inverted)
// puts the pillar's and the ball's shadows where OpenGL ES 3 does. Before, it read the collected shadows upside
// down, so they fell below the casters.
TEST_F(PrePassImageTest, ForwardObjectsReadTheCollectedShadowsTheWayUpTheyWereDrawn)
{
    UseLevel("PrePassShadowLevel.scene");
    const std::string material = "class: Material\n"
                                 "fields:\n"
                                 "  m_Shader: !ref Shaders/Lit.shader\n"
                                 "  m_SavedProperties:\n"
                                 "    m_Colors:\n"
                                 "      - first: {name: _Color}\n"
                                 "        second: {r: 0.8, g: 0.8, b: 0.8, a: 1}\n";
    ASSERT_TRUE(WriteBytesToFile(material.data(), int32_t(material.size()),
                                 folder / "content/Materials/PrePassForward.asset"));
    const std::string scene = folder / "content/Levels/FirstLevel.scene";
    std::string text;
    ASSERT_TRUE(ReadFileToString(text, scene));
    const std::string grey = "m_Materials: [!ref Materials/PrePassGrey.asset]";
    const size_t floor = text.find(grey); // the floor comes first
    ASSERT_NE(floor, std::string::npos);
    text.replace(floor, grey.size(), "m_Materials: [!ref Materials/PrePassForward.asset]");
    ASSERT_TRUE(WriteBytesToFile(text.data(), int32_t(text.size()), scene));
    RunResult built = Build();
    ASSERT_EQ(built.status, 0) << built.output;
    ImageRGBA8 pictures[2];
    for (const int version : {3, kPrePassMetal})
    {
        const std::string shot = folder / ("forward-floor-" + std::to_string(version) + ".png");
        RunResult run = Play(PrePassDeviceOption(version) + " --device '" + kPrePassSmallScreen + "' --screenshot '" +
                             shot + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectPrePassDeviceRun(version, run);
        pictures[version == kPrePassMetal ? 1 : 0] = Picture(shot);
    }
    const ImageComparison result = CompareImages(pictures[1], pictures[0], kPrePassMetalTolerance);
    EXPECT_LE(int64_t(result.differingPixels) * kPrePassMetalShare, int64_t(pictures[0].width) * pictures[0].height)
        << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassImageTest, testing::Values(3, 2, kPrePassMetal),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kPrePassMetal ? std::string("Metal")
                                                                : "GLES" + std::to_string(info.param);
                         });

// A quality level that allows hard shadows only (shadows 1) draws the soft sun and the soft spot light with the
// hard keywords and without the screen-space blur. The level is "Good" with only its shadows setting changed:
// with shadows 2 it draws the soft reference picture, with 1 a picture of its own that differs from it. (The
// shadow maps of soft lights stay bilinearly filtered at either setting, so the picture is not that of hard
// lights.)
// The cases with OpenGL ES 3 references only: on that device and on Metal.
class PrePassGles3ImageTest : public PrePassImageTest
{
};

TEST_P(PrePassGles3ImageTest, HardShadowsOnlyQualityDrawsSoftLightsHard)
{
    const int version = GetParam();
    UseLevel("PrePassShadowLevel.scene");
    auto draw = [&](int shadows) {
        const std::string settings =
            "class: QualitySettings\n"
            "fields:\n"
            "  m_CurrentQuality: 0\n"
            "  m_QualitySettings:\n"
            "    - {name: Good, pixelLightCount: 2, shadows: " +
            std::to_string(shadows) +
            ", shadowResolution: 1, shadowProjection: 1, shadowCascades: 2, shadowDistance: 40, blendWeights: 2,"
            " textureQuality: 0, anisotropicTextures: 1, antiAliasing: 0, softParticles: false, softVegetation: true,"
            " vSyncCount: 1, lodBias: 1, maximumLODLevel: 0, particleRaycastBudget: 256}\n";
        EXPECT_TRUE(WriteBytesToFile(settings.data(), int32_t(settings.size()),
                                     folder / "content/Settings/QualitySettings.asset"));
        RunResult built = Build();
        EXPECT_EQ(built.status, 0) << built.output;
        const std::string shot = folder / ("quality-" + std::to_string(shadows) + ".png");
        RunResult run = Play(PrePassDeviceOption(version) + " --device '" + kPrePassSmallScreen + "' --screenshot '" +
                             shot + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        ExpectPrePassDeviceRun(version, run);
        return Picture(shot);
    };
    const ImageRGBA8 softPicture = draw(2);
    const ImageComparison soft =
        ComparePrePassPicture(softPicture, "prepass-shadows", version, kPrePassMetalOwnPicture);
    EXPECT_TRUE(soft.matches) << "the level is not \"Good\": " << soft.message;
    const ImageRGBA8 hard = draw(1);
    const ImageComparison hardOnly =
        ComparePrePassPicture(hard, "prepass-shadows-hard-only", version, kPrePassMetalOwnPicture);
    EXPECT_TRUE(hardOnly.matches) << hardOnly.message;
    EXPECT_FALSE(CompareImages(hard, softPicture, kPrePassTolerance).matches);
}

// Without the built-in lighting shader the camera falls back to the forward path: it says so once, and the
// objects are still drawn (lit by the forward passes, so the picture differs from the pre-pass one).
TEST_P(PrePassGles3ImageTest, AMissingLightingShaderFallsBackToForwardWithALogLine)
{
    const int version = GetParam();
    const std::string manifest = folder / "content/Build.manifest";
    std::string text;
    ASSERT_TRUE(ReadFileToString(text, manifest));
    const std::string line = "    - BuiltinShaders/Internal-PrePassLighting.shader\n";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, line.size());
    ASSERT_TRUE(WriteBytesToFile(text.data(), int32_t(text.size()), manifest));
    RunResult built = Build();
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string shot = folder / "forward.png";
    RunResult run = Play(PrePassDeviceOption(version) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPrePassDeviceRun(version, run);
    const std::string message = "Light pre-pass: the shader \"Hidden/Internal-PrePassLighting\" is missing; drawing "
                                "with the forward path";
    const size_t first = run.output.find(message);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(message, first + 1), std::string::npos) << "logged more than once";
    const ImageRGBA8 picture = Picture(shot);
    EXPECT_FALSE(CompareWithReference(picture, "prepass-level-gles3", kPrePassTolerance).matches);
    // The floor below the middle is drawn, not left at the background colour.
    EXPECT_NE(picture.PixelFromTop(picture.width / 2, picture.height * 3 / 4), 0x33404DFFu);
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassGles3ImageTest, testing::Values(3, kPrePassMetal),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kPrePassMetal ? std::string("Metal") : std::string("GLES3");
                         });
} // namespace
