#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

// The composed avatar texture of a developer run, saved by the avatar texture probe after each outfit and face
// change: a change shows in its own part of the UV layout and nowhere else.

namespace
{

struct Region
{
    double x, y, width, height; // texture coordinates, origin bottom-left
};

// The layout's regions as the rig's source gives them.
std::map<std::string, Region> ReadRegions()
{
    std::ifstream in(std::string(GRUM_SOURCE_DIR) + "/Content/Characters/Body/Rig.txt");
    std::map<std::string, Region> regions;
    const std::regex entry(R"(^\s+(\w+): \{x: ([0-9.]+), y: ([0-9.]+), width: ([0-9.]+), height: ([0-9.]+)\})");
    bool inRegions = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("regions:", 0) == 0)
            inRegions = true;
        std::smatch match;
        if (inRegions && std::regex_search(line, match, entry))
            regions[match[1]] = {std::stod(match[2]), std::stod(match[3]), std::stod(match[4]), std::stod(match[5])};
    }
    return regions;
}

// How many pixels inside the region (two pixels in from its edges, where filtering blends neighbours) differ by
// more than the tolerance in a channel.
int ChangedPixels(const ImageRGBA8& a, const ImageRGBA8& b, const Region& region)
{
    const int x0 = int(std::lround(region.x * a.width)) + 2, x1 = int(std::lround((region.x + region.width) * a.width)) - 2;
    // Texture y counts up from the bottom row; the picture's rows count from the top.
    const int top = int(std::lround((1.0 - region.y - region.height) * a.height)) + 2;
    const int bottom = int(std::lround((1.0 - region.y) * a.height)) - 2;
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint32_t p = a.PixelFromTop(x, y), q = b.PixelFromTop(x, y);
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 2)
                {
                    ++changed;
                    break;
                }
        }
    return changed;
}

TEST(AvatarTextureRun, EachChangeShowsInItsOwnRegionOnly)
{
    if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
        GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    TempFolder folder;
    RunResult built = RunCommand(kDataBuilderCommand + " --developer --out " + (folder / "Data"));
    ASSERT_EQ(built.status, 0) << built.output;
    // The composed texture does not follow the screen, which is drawn small; the input quits once the last
    // picture is saved, well within the frame bound.
    folder.Write("small.profile", "screenWidth = 375\nscreenHeight = 667\nscale = 1\n");
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram +
                               " --frames 360 --data '" + folder / "Data" + "' --device '" + folder / "small.profile" +
                               "' --input '" + GRUM_SOURCE_DIR + "/Tests/Fixtures/runs/avatar-texture.input'");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::map<std::string, Region> regions = ReadRegions();
    ASSERT_EQ(regions.size(), 8u);
    // Each step and the region it changes: every clothing slot in turn, then the eyes and mouth, which lie in the
    // face skin.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"00-outfit", ""},       {"01-Hat", "Hat"},        {"02-Torso", "Torso"},
        {"03-Legs", "Legs"},     {"04-Feet", "Feet"},      {"05-Accessory", "Accessory"},
        {"06-eyes", "FaceSkin"}, {"07-mouth", "FaceSkin"}, {"08-blink", "FaceSkin"}};
    std::vector<ImageRGBA8> pictures(steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
    {
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(folder / ("saves/grum/AvatarTexture/" + steps[i].first + ".png"), pictures[i], &error))
            << steps[i].first << ": " << error << "\n" << run.output;
        ASSERT_EQ(pictures[i].width, pictures[0].width);
        ASSERT_EQ(pictures[i].height, pictures[0].height);
    }
    for (size_t i = 1; i < steps.size(); ++i)
        for (const auto& [name, region] : regions)
        {
            if (name == "Skin")
                continue;
            const int changed = ChangedPixels(pictures[i - 1], pictures[i], region);
            if (name == steps[i].second)
                EXPECT_GT(changed, 0) << steps[i].first << " leaves " << name << " as it was";
            else
                EXPECT_EQ(changed, 0) << steps[i].first << " changes " << name;
        }
    // The plain corner of the face skin is away from the eyes and mouth.
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(ChangedPixels(pictures[i - 1], pictures[i], regions.at("Skin")), 0) << steps[i].first;
}

}
