#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/GrumLevelRun.h"
#include "Tests/Support/ImageTest.h"

namespace
{
// The game's content with the developer's human lab (Content/Developer/HumanLab) as its first level, built once
// by the real data builder and played by grum: a humanoid runner striding by its clip's motion and a generic cart moved
// through its root-motion bone, and above them a blob whose clip drives its skinned mesh's blend shapes.
class HumanLabTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!GrumLevelRun::ProgramsBuilt())
            return;
        s_Run = new GrumLevelRun();
        s_Run->PrepareContent("Developer/HumanLab/HumanLab.scene");
        s_Prepared = !testing::Test::HasFailure();
    }
    static void TearDownTestSuite()
    {
        delete s_Run;
        s_Run = nullptr;
    }
    void SetUp() override
    {
        if (s_Run == nullptr)
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        ASSERT_TRUE(s_Prepared);
    }
    static std::string Play(int frames, const std::string& options)
    {
        const RunResult run = s_Run->Run(frames, options);
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    static std::string HashAfter(int frames, int workers)
    {
        const std::string output = Play(frames, "--null-gfx --state-hash --workers " + std::to_string(workers));
        std::smatch match;
        EXPECT_TRUE(std::regex_search(output, match, std::regex(R"(grum: state hash ([0-9a-f]{32})\n)"))) << output;
        return match.size() > 1 ? std::string(match[1]) : std::string();
    }
    // The lab drawn after a quarter of a second and after one, played once for the tests that look at both.
    static const std::pair<std::string, std::string>& EarlyAndLateShots()
    {
        static std::pair<std::string, std::string> shots;
        if (shots.first.empty())
        {
            shots = {s_Run->folder / "humanlab-early.png", s_Run->folder / "humanlab-late.png"};
            Play(15, "--draw-ahead 2 --screenshot '" + shots.first + "'");
            Play(60, "--draw-ahead 2 --screenshot '" + shots.second + "'");
        }
        return shots;
    }
    // Where the lab's two colours (the runner's and the cart's sand, the runner's blue left side) sit in a frame:
    // the mean column of their pixels and how many there are.
    static void FigureColumns(const std::string& shot, double& sandColumn, int& sand, double& blueColumn, int& blue)
    {
        ImageRGBA8 picture;
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
        double sandSum = 0, blueSum = 0;
        sand = blue = 0;
        // The sky fills the corner; its blue is not the runner's.
        const uint8_t* sky = &picture.pixels[0];
        const auto isSky = [sky](const uint8_t* p) {
            return std::abs(p[0] - sky[0]) < 8 && std::abs(p[1] - sky[1]) < 8 && std::abs(p[2] - sky[2]) < 8;
        };
        for (uint32_t y = 0; y < picture.height; ++y)
            for (uint32_t x = 0; x < picture.width; ++x)
            {
                const uint8_t* p = &picture.pixels[(size_t(y) * picture.width + x) * 4];
                if (isSky(p))
                    continue;
                if (p[0] > p[2] + 40 && p[1] > p[2] + 10)
                {
                    sandSum += x;
                    ++sand;
                }
                else if (p[2] > p[0] + 60 && p[2] > p[1] + 30 && p[0] < 120)
                {
                    blueSum += x;
                    ++blue;
                }
            }
        sandColumn = sand > 0 ? sandSum / sand : 0;
        blueColumn = blue > 0 ? blueSum / blue : 0;
    }

    static GrumLevelRun* s_Run;
    static bool s_Prepared;
};

GrumLevelRun* HumanLabTest::s_Run = nullptr;
bool HumanLabTest::s_Prepared = false;

// The humanoid's retarget, IK and write-back and the cart's root motion come out the same on any number of job
// workers, and the level loads without an avatar or clip complaint.
TEST_F(HumanLabTest, SameStateOnAnyNumberOfWorkers)
{
    const std::string output = Play(30, "--null-gfx");
    EXPECT_EQ(output.find("The avatar"), std::string::npos) << output;
    EXPECT_EQ(output.find("could not be prepared for the animator"), std::string::npos) << output;
    const std::string none = HashAfter(120, 0);
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(HashAfter(120, 1), none);
    EXPECT_EQ(HashAfter(120, 4), none);
    EXPECT_NE(HashAfter(60, 4), none);
}

// The runner strides forward, to the right of the picture (the camera looks across from its right side): after
// one second the figure's pixels sit well right of where they were after a quarter of one.
TEST_F(HumanLabTest, TheRunnerAndTheCartMoveForward)
{
    const auto& [early, late] = EarlyAndLateShots();
    double sandEarly = 0, blueEarly = 0, sandLate = 0, blueLate = 0;
    int sandCount = 0, blueCount = 0;
    ASSERT_NO_FATAL_FAILURE(FigureColumns(early, sandEarly, sandCount, blueEarly, blueCount));
    EXPECT_GT(sandCount, 500);
    EXPECT_GT(blueCount, 200);
    ASSERT_NO_FATAL_FAILURE(FigureColumns(late, sandLate, sandCount, blueLate, blueCount));
    EXPECT_GT(blueCount, 200);
    EXPECT_GT(blueLate - blueEarly, 60.0);
    EXPECT_GT(sandLate - sandEarly, 60.0);
}

// A corner of a shot around a blob, top row first: the swelling blob's by default.
ImageRGBA8 BlobCorner(const std::string& shot, uint32_t kLeft = 256, uint32_t kTop = 96)
{
    constexpr uint32_t kWidth = 192, kHeight = 328;
    ImageRGBA8 picture, corner;
    std::string error;
    EXPECT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    if (picture.width < kLeft + kWidth || picture.height < kTop + kHeight)
        return corner;
    corner.Resize(kWidth, kHeight, ImageRGBA8::kTopDown);
    for (uint32_t y = 0; y < kHeight; ++y)
        std::copy_n(picture.RowFromTop(kTop + y) + kLeft * 4, kWidth * 4, &corner.pixels[size_t(y) * kWidth * 4]);
    return corner;
}

// The highest row of the blob's green, and the mean column of the green in it.
void BlobTop(const ImageRGBA8& corner, int& row, double& column)
{
    row = -1;
    column = 0;
    for (uint32_t y = 0; y < corner.height && row < 0; ++y)
    {
        int count = 0;
        for (uint32_t x = 0; x < corner.width; ++x)
        {
            const uint8_t* p = corner.RowFromTop(y) + x * 4;
            if (p[1] > p[0] + 40 && p[1] > p[2] + 40)
            {
                column += x;
                ++count;
            }
        }
        if (count > 0)
        {
            row = int(y);
            column /= count;
        }
    }
}

// The blob's clip raises its ball (one frame of full weight 100) and leans it (frames of full weights 50 and 100)
// through the animator's bindings of the renderer's blend-shape weights, applied before its two bones skin it: the
// ball stands higher and further left after one second than after a quarter of one, and both pictures are as
// recorded (same rasteriser, tolerance 1: Tests/Fixtures/images/README.txt).
TEST_F(HumanLabTest, TheBlobsClipSwellsItsBlendShapes)
{
    const auto& [early, late] = EarlyAndLateShots();
    const ImageRGBA8 before = BlobCorner(early), after = BlobCorner(late);
    ASSERT_FALSE(before.pixels.empty());
    ASSERT_FALSE(after.pixels.empty());
    int rowBefore = 0, rowAfter = 0;
    double columnBefore = 0, columnAfter = 0;
    BlobTop(before, rowBefore, columnBefore);
    BlobTop(after, rowAfter, columnAfter);
    ASSERT_GE(rowBefore, 0);
    ASSERT_GE(rowAfter, 0);
    EXPECT_GT(rowBefore - rowAfter, 40);
    EXPECT_GT(columnBefore - columnAfter, 30.0);
    for (const auto& [picture, name] : {std::pair(&before, "humanlab-blob-early"), std::pair(&after, "humanlab-blob-late")})
    {
        const ImageComparison result = CompareWithReference(*picture, name, 1);
        EXPECT_TRUE(result.matches) << result.message;
    }
}

// The nodding blob's Animator has no transforms: its renderer, given no bones, binds its mesh's bones to the
// avatar's skeleton by their path hashes and skins from the evaluated pose, so the top is tipped forward half way
// through a nod (a quarter of a second) and upright after a whole one; both pictures are as recorded.
TEST_F(HumanLabTest, TheNoddingBlobSkinsFromItsAnimatorsSkeleton)
{
    const auto& [early, late] = EarlyAndLateShots();
    const ImageRGBA8 tipped = BlobCorner(early, 548, 110), upright = BlobCorner(late, 548, 110);
    ASSERT_FALSE(tipped.pixels.empty());
    ASSERT_FALSE(upright.pixels.empty());
    // Drawn at all: some of its green in each.
    for (const ImageRGBA8* picture : {&tipped, &upright})
    {
        int row = 0;
        double column = 0;
        BlobTop(*picture, row, column);
        EXPECT_GE(row, 0);
    }
    EXPECT_FALSE(CompareImages(tipped, upright, 1).matches);
    for (const auto& [picture, name] : {std::pair(&tipped, "humanlab-nod-early"), std::pair(&upright, "humanlab-nod-late")})
    {
        const ImageComparison result = CompareWithReference(*picture, name, 1);
        EXPECT_TRUE(result.matches) << result.message;
    }
}

} // namespace
