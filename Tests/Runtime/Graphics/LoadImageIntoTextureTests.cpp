/*
 * Checks LoadImageIntoTexture, which decodes file bytes and replaces a texture's size, format and
 * pixels with the result. The tests make their own PNG and JPEG input by encoding flat pictures,
 * load it and then inspect the texture and the device's uploads. Input that cannot be decoded, or
 * no input at all, still loads: the texture then holds the error image.
 */
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace LoadImageTestsLocal
{

// One colour throughout keeps JPEG loss small enough for a tight tolerance. Pixels are written
// through GetRowPtr, so the row stride does not matter.
Image FlatPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    Image picture(width, height, TextureFormat::RGB24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = picture.GetRowPtr(y) + x * 3;
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    return picture;
}

class LoadImageIntoTextureTest : public TextureTest
{
};

// Each kind of input ends in the format of its decoder (or the error image), at the picture's size, and keeps
// the texture's mip-map choice; nothing of the texture's earlier format survives.
TEST_F(LoadImageIntoTextureTest, DecodedFormatAndSizeByInput)
{
    std::vector<uint8_t> png, jpeg;
    ASSERT_TRUE(EncodeImageToPNG(FlatPicture(6, 4, 10, 200, 30), png));
    ASSERT_TRUE(EncodeImageToJPEG(FlatPicture(16, 8, 10, 200, 30), jpeg, 90));
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // mipmap is how the texture starts out, hasMips what it must have after the load.
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* bytes;
        bool mipmap;
        int width, height;
        TextureFormat format;
        bool hasMips;
    };
    // The PNG is encoded from RGB24 yet must come out as ARGB32, while the JPEG and the error
    // image stay RGB24.
    const std::vector<Case> cases = {
        {"png", &png, true, 6, 4, TextureFormat::ARGB32, true},
        {"jpeg", &jpeg, false, 16, 8, TextureFormat::RGB24, false},
        {"garbage", &garbage, true, 8, 8, TextureFormat::RGB24, false},
        {"nothing", nullptr, false, 8, 8, TextureFormat::RGB24, false},
    };
    for (const Case& c : cases)
    {
        Texture2D* texture = Make<Texture2D>();
        // The 2 x 2 RGB565 start matches no expected size or format, so a load that changed
        // nothing would fail every case.
        ASSERT_TRUE(texture->InitTexture(2, 2, TextureFormat::RGB565, c.mipmap ? Texture2D::kMipmapMask : 0));
        const size_t uploads = device.uploads.size();
        // True is expected for garbage and null input too, so the result does not tell a caller
        // whether the picture was decoded.
        EXPECT_TRUE(LoadImageIntoTexture(*texture, c.bytes ? c.bytes->data() : nullptr, c.bytes ? c.bytes->size() : 0))
            << c.name;
        EXPECT_EQ(texture->GetDataWidth(), c.width) << c.name;
        EXPECT_EQ(texture->GetDataHeight(), c.height) << c.name;
        EXPECT_EQ(texture->GetTextureFormat(), c.format) << c.name;
        EXPECT_EQ(texture->HasMipMap(), c.hasMips) << c.name;
        EXPECT_GT(device.uploads.size(), uploads) << c.name;
    }
}

// The pixels arrive in place: the error image is the stand-in's own pixels, a decoded JPEG is near its colour.
TEST_F(LoadImageIntoTextureTest, PixelsOfErrorImageAndJPEG)
{
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(LoadImageIntoTexture(*texture, nullptr, 0));
    Image expected;
    CreateErrorImage(expected);
    ImageReference view;
    ASSERT_TRUE(texture->ExtractImage(view));
    // Compares row by row, 3 bytes per RGB24 pixel, so padding at row ends would not count.
    for (int y = 0; y < kErrorImageSize; ++y)
        EXPECT_EQ(0, std::memcmp(view.GetRowPtr(y), expected.GetRowPtr(y), kErrorImageSize * 3)) << "row " << y;

    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeImageToJPEG(FlatPicture(8, 8, 10, 200, 30), jpeg, 95));
    ASSERT_TRUE(LoadImageIntoTexture(*texture, jpeg.data(), jpeg.size()));
    // Extracted again, since the view above was taken before this load.
    ASSERT_TRUE(texture->ExtractImage(view));
    // Pixel (3, 3): row 3, byte 9. The tolerance of 6 allows for JPEG's lossy coding.
    const uint8_t* p = view.GetRowPtr(3) + 3 * 3;
    EXPECT_NEAR(p[0], 10, 6);
    EXPECT_NEAR(p[1], 200, 6);
    EXPECT_NEAR(p[2], 30, 6);
}

// Marked non-readable, the texture is uploaded and then drops its CPU copy.
TEST_F(LoadImageIntoTextureTest, MarkNonReadableDropsTheCopy)
{
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(FlatPicture(4, 4, 1, 2, 3), png));
    Texture2D* texture = Make<Texture2D>();
    // The last argument asks for the non-readable result.
    ASSERT_TRUE(LoadImageIntoTexture(*texture, png.data(), png.size(), false, true));
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_FALSE(device.uploads.empty());
}

} // namespace LoadImageTestsLocal
