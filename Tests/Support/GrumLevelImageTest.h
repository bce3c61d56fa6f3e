#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

// The game's content with the first level replaced by a fixture scene, built into data and played by grum for
// three frames on a 240 x 180 phone with the OpenGL ES version of the parameter (2 or 3) or on Metal
// (kGrumLevelMetal); the screenshot is compared with a reference. Skipped when grum or the data builder is not built.
constexpr int kGrumLevelMetal = 0;
// Metal draws with the programs the data builder made from the OpenGL ES 3 ones and is held within 2 per channel
// of the OpenGL ES 3 picture, as the device's other scenes are.
constexpr int kGrumLevelMetalTolerance = 2;

class GrumLevelImageTest : public testing::TestWithParam<int>
{
protected:
    // Copies the content, puts `scene` in place of the first level and each extra (source, path inside the
    // content) beside it or over the file of that path, and builds the data (a developer build with `developer`).
    void BuildLevel(const std::string& scene, const std::vector<std::pair<std::string, std::string>>& extras = {},
                    bool developer = false)
    {
        if (!FileExists(Grum()) || !FileExists(DataBuilder()))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", folder / "content", fs::copy_options::recursive);
        fs::copy_file(scene, folder / "content/Levels/FirstLevel.scene", fs::copy_options::overwrite_existing);
        for (const auto& [source, target] : extras)
        {
            const fs::path to = fs::path(folder / "content") / target;
            fs::create_directories(to.parent_path());
            fs::copy_file(source, to, fs::copy_options::overwrite_existing);
        }
        // g++ 12 takes the sum's moves for copies past a temporary's inline buffer (a false positive of its bounds
        // checks inside the standard headers): silenced for this statement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        RunResult built = RunCommand(DataBuilder() + " --out '" + folder / "Data" + "' --content '" + folder / "content" +
                                     "'" + (developer ? " --developer" : ""));
#pragma GCC diagnostic pop
        ASSERT_EQ(built.status, 0) << built.output;
    }

    // Plays the level and compares the shot with "<reference>-gles<version>" (Metal with "<reference>-gles3", or
    // with "<reference>-metal" when it has a picture of its own); the run must show no device error and find the
    // default font.
    void ExpectShotMatches(const std::string& reference, int tolerance, bool metalPictureOfItsOwn = false)
    {
        const bool metal = GetParam() == kGrumLevelMetal;
        const std::string shot = folder / "shot.png";
        const std::string device = metal ? "--metal" : "--gles " + std::to_string(GetParam());
        RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                                   "' XDG_CACHE_HOME='" + folder / "cache" + "' " + Grum() + " --frames 3 " + device +
                                   " --device '" + GRUM_SOURCE_DIR +
                                   "/Tests/Fixtures/gui/Phone.profile' --data '" + folder / "Data" +
                                   "' --screenshot '" + shot + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Couldn't load default font"), std::string::npos) << run.output;
        if (metal)
        {
            EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("metal:"), std::string::npos) << run.output;
        }
        ImageRGBA8 picture;
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
        const std::string name = !metal                ? reference + "-gles" + std::to_string(GetParam())
                                 : metalPictureOfItsOwn ? reference + "-metal"
                                                        : reference + "-gles3";
        const ImageComparison result = CompareWithReference(picture, name, metal ? kGrumLevelMetalTolerance : tolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    // Literals joined by the compiler, as `std::string(...) + "/grum"` meets the same false warning.
    static std::string Grum() { return GRUM_BUILD_DIR "/grum"; }
    static std::string DataBuilder() { return GRUM_BUILD_DIR "/Tools/DataBuilder/DataBuilder"; }

    TempFolder folder;
};

inline std::string GrumLevelImageTestName(const testing::TestParamInfo<int>& info)
{
    return info.param == kGrumLevelMetal ? std::string("Metal") : "GLES" + std::to_string(info.param);
}
