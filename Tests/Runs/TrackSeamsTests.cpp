#include "Tests/Runs/TrackSeams.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Image/PngRGBA8.h"

#include <gtest/gtest.h>

#include <string>

// The seam finder the track pictures are checked with: silent on a clean track, and it finds a crack of background
// colour or a dark mark across the board, however thin.

namespace
{
ImageRGBA8 TrackChainPicture()
{
    ImageRGBA8 picture;
    std::string error;
    EXPECT_TRUE(ReadPngRGBA8(GRUM_TEST_FIXTURES "/images/track-chain-gles3.png", picture, &error))
        << error;
    return picture;
}

// Paints rows [y, y + thickness) of the board (its grey run in row y) in the colour.
void PaintAcrossTheBoard(ImageRGBA8& picture, uint32_t y, uint32_t thickness, const uint8_t* colour)
{
    uint32_t left = picture.width, right = 0;
    for (uint32_t x = 0; x < picture.width; ++x)
    {
        const uint8_t* p = picture.RowFromTop(y) + x * 4;
        const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        if (spread < 25)
        {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_LT(left, right) << "no board in row " << y;
    for (uint32_t row = y; row < y + thickness; ++row)
        for (uint32_t x = left; x <= right; ++x)
            std::copy(colour, colour + 4, const_cast<uint8_t*>(picture.RowFromTop(row)) + x * 4);
}
} // namespace

TEST(TrackSeamsTest, CleanTrackHasNoSeam)
{
    const ImageRGBA8 picture = TrackChainPicture();
    ASSERT_GT(picture.width, 0u);
    EXPECT_EQ(FindSeamAcrossTrack(picture), -1);
}

// A crack of the background's colour one row high, and a dark mark three rows high, across the near board.
TEST(TrackSeamsTest, LinesAcrossTheBoardAreFound)
{
    const ImageRGBA8 clean = TrackChainPicture();
    ASSERT_GT(clean.width, 0u);
    const uint8_t* background = clean.RowFromTop(0);
    const uint8_t dark[4] = {55, 54, 52, 255};
    struct Case
    {
        const uint8_t* colour;
        uint32_t thickness;
    };
    for (Case c : {Case{background, 1}, Case{dark, 3}})
    {
        ImageRGBA8 picture = clean;
        const uint32_t y = picture.height * 5 / 8;
        PaintAcrossTheBoard(picture, y, c.thickness, c.colour);
        EXPECT_EQ(FindSeamAcrossTrack(picture), int(y)) << c.thickness;
    }
}
