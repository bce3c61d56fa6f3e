#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/GrumLevelRun.h"
#include "Tests/Support/ImageTest.h"

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kTerrainLabImageTolerance = 1;
// The device of a play: an OpenGL ES version, or Metal, which draws with the programs the data builder made from
// the OpenGL ES 3 ones and is held within 2 of their pictures.
constexpr int kTerrainLabMetal = 0;
constexpr int kTerrainLabMetalTolerance = 2;

// The reference of a picture of the lab on the device, and the tolerance it is held to.
std::string TerrainLabReference(const char* name, int gles)
{
    return std::string(name) + "-gles" + std::to_string(gles == kTerrainLabMetal ? 3 : gles);
}
int TerrainLabTolerance(int gles)
{
    return gles == kTerrainLabMetal ? kTerrainLabMetalTolerance : kTerrainLabImageTolerance;
}

bool TerrainLabSameColour(const uint8_t* a, const uint8_t* b)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(int(a[channel]) - int(b[channel])) > 2)
            return false;
    return true;
}

// The game's content with a level of the developer's terrain lab (Content/Developer/TerrainLab) as its first
// level, built and played by the real data builder and player.
class TerrainLabTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!GrumLevelRun::ProgramsBuilt())
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    }
    void Build(const char* level = "TerrainLab.scene") { run.PrepareContent(std::string("Developer/TerrainLab/") + level); }
    // The built level played for 3 frames on the device, its picture read; no device or shader errors.
    void Play(int gles, ImageRGBA8& picture, std::string* output = nullptr)
    {
        const std::string shot = run.folder / "shot.png";
        const std::string profile = GRUM_TEST_FIXTURES "/gui/Phone.profile";
        const RunResult played =
            gles == kTerrainLabMetal ? run.Run(3, "--metal --device '" + profile + "' --screenshot '" + shot + "'")
                                     : run.Play(3, gles, profile, shot);
        ASSERT_EQ(played.status, 0) << played.output;
        if (gles == kTerrainLabMetal)
        {
            EXPECT_NE(played.output.find("Graphics: Metal device on"), std::string::npos) << played.output;
            EXPECT_EQ(played.output.find("metal:"), std::string::npos) << played.output;
        }
        EXPECT_EQ(played.output.find("OpenGLES error"), std::string::npos) << played.output;
        EXPECT_EQ(played.output.find("Unable to find shaders used for the terrain engine"), std::string::npos)
            << played.output;
        EXPECT_EQ(played.output.find("couldn't be instanced"), std::string::npos) << played.output;
        EXPECT_EQ(played.output.find("Cannot add tree instance"), std::string::npos) << played.output;
        if (output != nullptr)
            *output = played.output;
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    }

    GrumLevelRun run;
};

// Two neighbouring terrains under one camera looking along their seam: the splats (grass on the hills, sand in
// the valley, dirt and rock on the slopes), the ball in the valley, and no gap between the terrains, whose edge
// patches meet at the same detail; the same on both OpenGL ES devices and on Metal.
TEST_F(TerrainLabTest, DrawnByGrumWithoutSeam)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    for (int gles : {3, 2, kTerrainLabMetal})
    {
        SCOPED_TRACE(gles);
        ImageRGBA8 picture;
        ASSERT_NO_FATAL_FAILURE(Play(gles, picture));
        ASSERT_EQ(picture.rowOrder, ImageRGBA8::kTopDown);

        // The seam runs down the middle columns from the far edge to the bottom; the sky is the clear colour.
        const uint8_t* sky = &picture.pixels[0];
        for (uint32_t x = picture.width / 2 - 1; x <= picture.width / 2 + 1; ++x)
        {
            uint32_t y = 0;
            while (y < picture.height && TerrainLabSameColour(&picture.pixels[(y * picture.width + x) * 4], sky))
                ++y;
            EXPECT_LT(y, picture.height / 2) << "column " << x;
            for (; y < picture.height; ++y)
                EXPECT_FALSE(TerrainLabSameColour(&picture.pixels[(y * picture.width + x) * 4], sky))
                    << "clear colour through the seam at " << x << ", " << y;
        }
        const ImageComparison result =
            CompareWithReference(picture, TerrainLabReference("terrain-lab", gles), TerrainLabTolerance(gles));
        EXPECT_TRUE(result.matches) << result.message;
    }
}

// The lab's terrains with 2,000 trees in groves, grass before the camera and rocks: the near trees drawn as
// their meshes, the far ones as billboards from the imposter atlas, covering about a tenth of the picture; the
// same on both OpenGL ES devices. The level's wind zone leans the meshes with the wind and carries its smoke
// plume off sideways (a bend lost on the way to the shader leaves the grove upright). A planter's clearing,
// tree and mound, out of sight, leave the picture as it was.
TEST_F(TerrainLabTest, VegetationDrawnByGrum)
{
    ASSERT_NO_FATAL_FAILURE(Build("VegetationLab.scene"));
    for (int gles : {3, 2, kTerrainLabMetal})
    {
        SCOPED_TRACE(gles);
        ImageRGBA8 picture;
        std::string output;
        ASSERT_NO_FATAL_FAILURE(Play(gles, picture, &output));
        // The east terrain's planter clears a corner out of sight and plants a fir there.
        EXPECT_NE(output.find("[TreePlanter] cleared a radius of 0.04 around (0.95, 0.05), planted prototype 1 at "
                              "(0.95, 0.05)"),
                  std::string::npos)
            << output;
        // Then raises the clearing by a delayed height edit: applying it seats the fir on the new ground.
        float mound = 0, before = 0, after = 0, ground = 0;
        const size_t raised = output.find("[TreePlanter] raised the clearing by ");
        ASSERT_NE(raised, std::string::npos) << output;
        ASSERT_EQ(std::sscanf(output.c_str() + raised,
                              "[TreePlanter] raised the clearing by %f: the planted tree went from %f to %f, on "
                              "ground at %f",
                              &mound, &before, &after, &ground),
                  4);
        EXPECT_EQ(mound, 2.0f);
        // The fir stands off the mound's top sample, where the cosine bump is a little lower than its peak.
        EXPECT_GT(after, before + 0.9f * mound);
        EXPECT_LT(after, before + mound + 0.01f);
        EXPECT_EQ(after, ground);
        // The imposter atlas has mip maps on Metal only, so the far trees' billboards are read from its smaller
        // levels there, lighter and smoother than the OpenGL ES devices' speckled full-size reads: 1,942 pixels
        // beyond 2 of the OpenGL ES 3 picture, by up to 209. With the mip maps off it was 115 pixels by up to 116,
        // cut-out edges, within the two-device rule. Metal has a reference of its own.
        const ImageComparison result =
            CompareWithReference(picture, gles == kTerrainLabMetal ? "terrain-vegetation-metal"
                                                                   : TerrainLabReference("terrain-vegetation", gles),
                                 TerrainLabTolerance(gles));
        EXPECT_TRUE(result.matches) << result.message;
    }
}
} // namespace
