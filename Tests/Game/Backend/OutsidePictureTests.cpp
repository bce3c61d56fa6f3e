/*
 * Builds minimal PNG and JPEG headers byte by byte and feeds them, with damaged and foreign input,
 * to the header reader. No pixel data is needed, because the size is read from the header alone.
 */
#include "Game/Backend/Online/OutsidePicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Downloaded pictures are read as untrusted: only PNG and JPEG headers naming a size within bounds pass to the
// decoder, so a huge or foreign download never becomes a texture.

namespace OutsidePictureTestsLocal
{

using Game::OutsidePicture;

// Signature, header chunk length 13, chunk type, then both sizes with the high byte first, so 64
// becomes 0, 0, 0, 64.
std::vector<uint8_t> OutsidePng(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(value >> shift));
    // These five bytes complete the 13 announced: 4 for width, 4 for height, 5 here.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    return bytes;
}

std::vector<uint8_t> OutsideJpeg(uint16_t width, uint16_t height)
{
    // Start of image, an application segment, then a baseline frame header.
    std::vector<uint8_t> bytes = {0xff, 0xd8, 0xff, 0xe0, 0, 4, 'J', 'F', 0xff, 0xc0, 0, 11, 8};
    // JPEG stores the height before the width, the reverse of PNG.
    bytes.insert(bytes.end(), {uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), 3});
    return bytes;
}

TEST(OutsidePictureTest, HeadersWithinBounds)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
        int32_t width, height;
    };
    const std::vector<uint8_t> cut = [] {
        std::vector<uint8_t> png = OutsidePng(64, 64);
        // Twenty bytes end right after the width (8 + 4 + 4 + 4), so the height is missing.
        png.resize(20);
        return png;
    }();
    const Case cases[] = {
        {"png", OutsidePng(64, 32), true, 64, 32},
        {"png at the bound", OutsidePng(2048, 2048), true, 2048, 2048},
        {"png too wide", OutsidePng(2049, 10), false, 0, 0},
        {"png of no height", OutsidePng(10, 0), false, 0, 0},
        {"png of a huge height", OutsidePng(10, 0xffffffffu), false, 0, 0},
        {"cut png", cut, false, 0, 0},
        {"jpeg", OutsideJpeg(640, 480), true, 640, 480},
        {"jpeg too tall", OutsideJpeg(10, 4000), false, 0, 0},
        {"text", std::vector<uint8_t>{'<', 'h', 't', 'm', 'l', '>'}, false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Reset for each case, since a rejected header must leave both at 0.
        int32_t width = 0, height = 0;
        EXPECT_EQ(OutsidePicture::ReadHeader(c.bytes.data(), c.bytes.size(), width, height), c.accepted) << c.what;
        EXPECT_EQ(width, c.width) << c.what;
        EXPECT_EQ(height, c.height) << c.what;
    }
}

}
