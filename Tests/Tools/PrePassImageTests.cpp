#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Graphics/Image/PngRGBA8.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
const std::string kPrePassFixtures = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/prepass";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kPrePassTolerance = 1;

// The game's content with the first level replaced by a scene whose camera renders through the light pre-pass.
class PrePassImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        fs::copy(std::string(GRUM_SOURCE_DIR "/Content"), folder / "content", fs::copy_options::recursive);
        fs::copy_file(kPrePassFixtures + "/PrePassLevel.scene", folder / "content/Levels/FirstLevel.scene",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(kPrePassFixtures + "/PrePassGrey.asset", folder / "content/Materials/PrePassGrey.asset");
    }
    RunResult Build()
    {
        return RunCommand(kDataBuilderProgram + " --out '" + folder / "Data" + "' --content '" + folder / "content" +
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
    RunResult run = Play("--gles " + std::to_string(version) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Light pre-pass:"), std::string::npos) << run.output;
    const ImageComparison result =
        CompareWithReference(Picture(shot), "prepass-level-gles" + std::to_string(version), kPrePassTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassImageTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

// Without the built-in lighting shader the camera falls back to the forward path: it says so once, and the
// objects are still drawn (lit by the forward passes, so the picture differs from the pre-pass one).
TEST_F(PrePassImageTest, AMissingLightingShaderFallsBackToForwardWithALogLine)
{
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
    RunResult run = Play("--screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string message = "Light pre-pass: the shader \"Hidden/Internal-PrePassLighting\" is missing; drawing "
                                "with the forward path";
    const size_t first = run.output.find(message);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(message, first + 1), std::string::npos) << "logged more than once";
    const ImageRGBA8 picture = Picture(shot);
    const ImageComparison withPrePass = CompareWithReference(picture, "prepass-level-gles3", kPrePassTolerance);
    EXPECT_FALSE(withPrePass.matches);
    // The floor below the middle is drawn, not left at the background colour.
    EXPECT_NE(picture.PixelFromTop(picture.width / 2, picture.height * 3 / 4), 0x33404DFFu);
}
} // namespace
