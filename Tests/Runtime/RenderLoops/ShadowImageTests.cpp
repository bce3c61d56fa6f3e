#include <gtest/gtest.h>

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
namespace fs = std::filesystem;
const fs::path kShadowFixtures = fs::path(GRUM_TEST_FIXTURES) / "shadows";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kShadowTolerance = 1;

// The game's content with the shadow field as its level, built and played by grum on each OpenGL ES device.
class ShadowImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        const fs::path content = fs::path(folder.Path()) / "Content";
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        fs::copy_file(kShadowFixtures / "ShadowLevel.scene", content / "Levels" / "FirstLevel.scene",
                      fs::copy_options::overwrite_existing);
        RunResult built = RunCommand(kDataBuilderProgram + " --out '" + folder / "Data" + "' --content '" +
                                     content.string() + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }

    TempFolder folder;
};

// A sun with hard shadows over a field: the capsule, cube and sphere throw shadows away from the light, one
// split (the devices have no screen-space collection), the far tower fading out at the end of the range.
TEST_P(ShadowImageTest, OneSplitOfDirectionalShadows)
{
    const int version = GetParam();
    const std::string shot = folder / "shadows.png";
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' " + kGrumProgram + " --frames 10 --data '" + folder / "Data" + "' --device '" +
                               (kShadowFixtures / "Small.profile").string() + "' --gles " +
                               std::to_string(version) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result =
        CompareWithReference(picture, "shadows-one-split-gles" + std::to_string(version), kShadowTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, ShadowImageTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
