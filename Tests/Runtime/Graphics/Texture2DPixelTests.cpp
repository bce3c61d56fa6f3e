/*
 * Exercises the script-facing pixel calls of a texture: setting and getting pixels, sampling,
 * reading back from the screen, PNG encoding and resizing. The fixture supplies the textures, a
 * log that the tests search for exact error texts, and a fake device that records readbacks
 * instead of drawing. Refusals are therefore checked twice where it matters, by the message and by
 * the absence of a readback. Device capabilities, the active render texture and the frame state
 * are set on shared objects, so each is put in place before the call that depends on it.
 */
#include <cstring>

#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
using PixelAccessTest = TextureTest;

// A failed initialization is recorded but the texture is still returned, so the calling test
// carries on.
Texture2D* Sized(Texture2D* texture, int width, int height, TextureFormat format, int flags = 0)
{
    EXPECT_TRUE(texture->InitTexture(width, height, format, flags));
    return texture;
}
} // namespace

// With one image only index 0 is valid; index 1 must be reported, not written.
TEST_F(PixelAccessTest, ImageIndexMustExist)
{
    Texture2D* texture = Sized(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    texture->SetPixel(1, 0, 0, ColorRGBAf(1, 0, 0, 1));
    EXPECT_TRUE(log.Contains("SetPixel called on an undefined image (valid values are 0 - 0"));
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(texture->GetRawImageData(0)[0], 255);
    EXPECT_EQ(texture->GetRawImageData(0)[1], 0);
}

// Zero-sized rectangles touch nothing and report nothing; a mip level is one of the CPU copy's.
TEST_F(PixelAccessTest, RectanglesAndMipLevels)
{
    GetGraphicsCaps().npotSupport = kNPOTNone;
    // Without non-power-of-two support the device side grows to 8x8 while the CPU copy stays 6x6,
    // which makes their level counts differ.
    Texture2D* texture = Sized(Make<Texture2D>(), 6, 6, TextureFormat::RGBA32, Texture2D::kMipmapMask);
    EXPECT_TRUE(texture->GetPixels(0, 0, 0, 4, 0, nullptr, 0));
    texture->SetPixels(0, 0, 4, 0, 0, nullptr, 0, 0);
    EXPECT_TRUE(log.All().empty());
    // The CPU copy of 6x6 has 3 levels; the 8x8 device chain has 4.
    ASSERT_EQ(texture->CountMipmaps(), 4);
    ColorRGBAf one(1, 1, 1, 1);
    // Level 3 exists on the device (8, 4, 2, 1) but not in the CPU copy (6, 3, 1), so it must be
    // refused.
    texture->SetPixels(0, 0, 1, 1, 1, &one, 3, 0);
    EXPECT_TRUE(log.Contains("Invalid mip level"));
    // Channels of exactly 0 or 1 survive the trip through 8-bit storage, which allows exact
    // comparison below.
    ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}};
    texture->SetPixels(1, 1, 2, 2, 4, colors, 0, 0);
    ColorRGBAf back[4];
    ASSERT_TRUE(texture->GetPixels(1, 1, 2, 2, 0, back, 0));
    EXPECT_EQ(back[1], colors[1]);
    EXPECT_EQ(back[3], colors[3]);
}

TEST_F(PixelAccessTest, UnreadableTextureSamplesWhite)
{
    Texture2D* texture = Sized(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    // The second argument gives up the CPU copy, so sampling has nothing to read and falls back to
    // white.
    texture->Apply(false, true);
    EXPECT_EQ(texture->GetPixelBilinear(0, 0.5f, 0.5f), ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.ContainsPart("is not readable, the texture memory can not be accessed from scripts"));
}

// The rectangle is clipped at the source origin first and then at the texture.
TEST_F(PixelAccessTest, ReadPixelsClipsTheRectangle)
{
    Texture2D* texture = Sized(Make<Texture2D>(), 256, 256, TextureFormat::ARGB32);
    // Only whether a render texture is active matters here.
    RenderTexture* target = reinterpret_cast<RenderTexture*>(&device);
    device.SetActiveRenderTexture(target);
    // Clipping at the origin drops 20 columns, 300 to 280, and the texture then limits that to
    // 256. In the opposite order the width would end at 236.
    texture->ReadPixels(0, -20, 10, 300, 300, 0, 0, false, false);
    device.SetActiveRenderTexture(nullptr);
    ASSERT_EQ(device.readbacks.size(), 1u);
    const TextureTestDevice::Readback& r = device.readbacks[0];
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(r.width, 256);
    EXPECT_EQ(r.height, 256);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(PixelAccessTest, ReadPixelsRefusals)
{
    Texture2D* rgba = Sized(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    rgba->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(log.Contains("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
    Texture2D* rgb = Sized(Make<Texture2D>(), 4, 4, TextureFormat::RGB24);
    // Four columns starting at destination column 4 would end at 8 in a texture 4 wide.
    rgb->ReadPixels(0, 0, 0, 4, 4, 4, 0, false, false);
    EXPECT_TRUE(log.Contains("Trying to read pixels out of bounds"));
    rgb->ReadPixels(0, 0, 0, -1, 4, 0, 0, false, false);
    EXPECT_TRUE(log.Contains("Negative read pixels rectangle width|height"));
    EXPECT_TRUE(device.readbacks.empty());
    // Reading the back buffer outside a frame is done all the same, and reported by a device that draws; the
    // null device draws no frame to be outside of.
    rgb->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_FALSE(log.ContainsPart("while not inside drawing frame"));
    device.SetRenderer(kGfxRendererOpenGLES30);
    rgb->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(log.ContainsPart("while not inside drawing frame"));
    // Both back buffer reads reached the device, the reported one included.
    EXPECT_EQ(device.readbacks.size(), 2u);
}

// The read rows land flipped when the device renders upside down.
TEST_F(PixelAccessTest, ReadPixelsFlipsRows)
{
    device.screen = Image(2, 2, TextureFormat::RGBA32);
    // Rows run from the bottom up: 1 and 2 are the bottom row, 3 and 4 the top.
    const uint8_t screen[16] = {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255};
    std::memcpy(device.screen.GetImageData(), screen, 16);
    Texture2D* texture = Sized(Make<Texture2D>(), 2, 2, TextureFormat::ARGB32);
    device.SetInsideFrame(true);
    texture->ReadPixels(0, 0, 0, 2, 2, 0, 0, true, false);
    device.SetInsideFrame(false);
    // ARGB32: alpha first; row 0 now holds the screen's top row.
    const uint8_t* pixels = texture->GetRawImageData(0);
    EXPECT_EQ(pixels[1], 3);
    // Two pixels of four bytes make a row, so byte 8 starts row 1 and the added 1 skips alpha.
    EXPECT_EQ(pixels[8 + 1], 1);
}

TEST_F(PixelAccessTest, EncodeToPNGRoundTrips)
{
    Texture2D* dxt = Sized(Make<Texture2D>(), 4, 4, TextureFormat::DXT5);
    std::vector<uint8_t> png;
    EXPECT_FALSE(dxt->EncodeToPNG(png));
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));

    Texture2D* texture = Sized(Make<Texture2D>(), 3, 2, TextureFormat::RGBA32);
    // The values end at 230, so none wraps and all 24 bytes differ; a swapped channel or row would
    // show.
    for (int i = 0; i < 24; ++i)
        texture->GetRawImageData(0)[i] = uint8_t(i * 10);
    ASSERT_TRUE(texture->EncodeToPNG(png));
    Image decoded;
    ImageDecodeToImage target(decoded);
    ASSERT_TRUE(DecodePNGImage(png.data(), png.size(), target, nullptr, false));
    ColorRGBA32 back[6];
    // The view lays RGBA32 over the array, 12 bytes to a row of 3 pixels, so the blit converts
    // whatever format the decoder chose.
    ImageReference view(3, 2, 12, TextureFormat::RGBA32, back);
    view.BlitImage(decoded, kBlitCopy);
    EXPECT_EQ(0, std::memcmp(back, texture->GetRawImageData(0), 24));
}

TEST_F(PixelAccessTest, GetPixels32UsesTheFormatsMinimumSize)
{
    Texture2D* pvrtc = Sized(Make<Texture2D>(), 4, 4, TextureFormat::PVRTC_RGB4);
    // PVRTC at 4 bits has a minimum of 8x8 pixels, so a 4x4 texture needs room for 64 colours, not
    // 16.
    std::vector<ColorRGBA32> out(64);
    EXPECT_TRUE(pvrtc->GetPixels32(0, out.data()));
    Texture2D* rgba = Sized(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    // Byte 5 is the green channel of pixel 1, at four bytes a pixel.
    rgba->GetRawImageData(0)[5] = 77;
    std::vector<ColorRGBA32> plain(16);
    EXPECT_TRUE(rgba->GetPixels32(0, plain.data()));
    EXPECT_EQ(plain[1].g, 77);
}

TEST_F(PixelAccessTest, ResizeKeepsNoPixels)
{
    Texture2D* texture = Sized(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    EXPECT_FALSE(texture->Resize(8, 8, TextureFormat::ETC_RGB4, false));
    EXPECT_TRUE(log.Contains("Can't resize to a compressed texture format"));
    ASSERT_TRUE(texture->Resize(64, 64, TextureFormat::RGBA32, false));
    EXPECT_EQ(texture->GetDataWidth(), 64);
    // The last byte of the new size holds the fill value of fresh pixel memory.
    EXPECT_EQ(texture->GetRawImageData(0)[64 * 64 * 4 - 1], 0xCD);
}
