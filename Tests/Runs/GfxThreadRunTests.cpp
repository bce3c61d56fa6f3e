#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// The first level through the threaded device: 120 frames recorded on the main thread and drawn by the render
// worker give, pixel for pixel, the picture the device draws directly, and the same simulation, on each OpenGL
// ES device.
class GfxThreadRunTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        RunResult built = RunCommand(kDataBuilderCommand + " --out " + (folder / "Data"));
        ASSERT_EQ(built.status, 0) << built.output;
    }
    // Each run has folders of its own, so the second does not start from the first one's preferences.
    RunResult Play(const std::string& name, const std::string& more)
    {
        const std::string home = folder / name;
        return RunCommand("XDG_CONFIG_HOME='" + home + "/config' XDG_DATA_HOME='" + home + "/saves' XDG_CACHE_HOME='" +
                          home + "/cache' " + kGrumProgram + " --frames 120 --state-hash --data '" + folder / "Data" +
                          "' --gles " + std::to_string(GetParam()) + " --screenshot '" + home + ".png' " + more);
    }
    static std::string StateHashOf(const std::string& output)
    {
        std::smatch match;
        return std::regex_search(output, match, std::regex("grum: state hash ([0-9a-f]+)")) ? match[1].str()
                                                                                             : std::string();
    }

    TempFolder folder;
};

TEST_P(GfxThreadRunTest, SamePictureAndStateAsTheDirectDevice)
{
    const RunResult direct = Play("direct", "");
    ASSERT_EQ(direct.status, 0) << direct.output;
    const RunResult threaded = Play("threaded", "--gfx-thread");
    ASSERT_EQ(threaded.status, 0) << threaded.output;
    EXPECT_NE(threaded.output.find("creating device client; threaded=1"), std::string::npos) << threaded.output;
    EXPECT_EQ(threaded.output.find("OpenGLES error"), std::string::npos) << threaded.output;
    EXPECT_EQ(threaded.output.find("Gfx command not handled"), std::string::npos) << threaded.output;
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

INSTANTIATE_TEST_SUITE_P(Devices, GfxThreadRunTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
