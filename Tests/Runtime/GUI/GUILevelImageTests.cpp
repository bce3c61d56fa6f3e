#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
const std::string kGUIGrum = std::string(GRUM_BUILD_DIR) + "/grum";
const std::string kGUIDataBuilder = std::string(GRUM_BUILD_DIR) + "/Tools/DataBuilder/DataBuilder";
const std::string kGUIFixtures = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/gui";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kGUILevelTolerance = 1;

// The game's content with the first level replaced by a scene of screen-space GUI elements, built into data and
// played by grum: the elements come from their text sources and are drawn by the camera's GUI layer.
class GUILevelImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGUIGrum) || !FileExists(kGUIDataBuilder))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", folder / "content", fs::copy_options::recursive);
        fs::copy_file(kGUIFixtures + "/GUILevel.scene", folder / "content/Levels/FirstLevel.scene",
                      fs::copy_options::overwrite_existing);
        fs::create_directories(folder / "content/GUI");
        fs::copy_file(kGUIFixtures + "/Frame.png", folder / "content/GUI/Frame.png");
        fs::copy_file(kGUIFixtures + "/Frame.png.import", folder / "content/GUI/Frame.png.import");
        RunResult built = RunCommand(kGUIDataBuilder + " --out '" + folder / "Data" + "' --content '" +
                                     folder / "content" + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }

    TempFolder folder;
};

TEST_P(GUILevelImageTest, ElementsDrawnByTheGUILayer)
{
    const std::string shot = folder / "shot.png";
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGUIGrum + " --frames 3 --gles " +
                               std::to_string(GetParam()) + " --device '" + kGUIFixtures + "/Phone.profile' --data '" +
                               folder / "Data" + "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Couldn't load default font"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result =
        CompareWithReference(picture, "gui-level-gles" + std::to_string(GetParam()), kGUILevelTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GUILevelImageTest, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
