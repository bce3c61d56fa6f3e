/*
 * Checks the shared built-in textures: when they are created, which shader slots they are bound to
 * and what their pixels hold. They live in global state behind InitBuiltinTextures and
 * ResetBuiltinTextures, so the fixture resets them around every test. Where device capabilities
 * matter, a test sets them first, then runs the init and reads the results through getters, slots
 * or the test device's upload list.
 */
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
class BuiltinTexturesTest : public TextureTest
{
protected:
    // The reset runs while the base fixture is up: after its SetUp here, before its TearDown
    // below.
    void SetUp() override
    {
        TextureTest::SetUp();
        ResetBuiltinTextures();
    }
    void TearDown() override
    {
        ResetBuiltinTextures();
        TextureTest::TearDown();
    }
    // Assumes tightly packed rows and checks no bounds. Pixel (1023, 0) of an Alpha8 texture is at
    // byte (0 * width + 1023) * 1 = 1023.
    static const uint8_t* Pixel(Texture2D* texture, int x, int y)
    {
        return texture->GetRawImageData(0) + (y * texture->GetDataWidth() + x) * GetBytesPerPixel(texture->GetTextureFormat());
    }
};

// Compares just the bytes listed in expected, so a short list leaves the rest of the pixel
// untested.
void ExpectBytes(const uint8_t* pixel, std::vector<int> expected)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(pixel[i], expected[i]) << i;
}
} // namespace

TEST_F(BuiltinTexturesTest, CreatesOnceAndBindsTheSlots)
{
    InitBuiltinTextures();
    // Baseline after the first init; the second init must add no upload to it.
    const size_t uploads = device.uploads.size();
    ASSERT_NE(Texture2D::GetWhiteTexture(), nullptr);
    EXPECT_EQ(GetBuiltinTextureSlot(kShaderVecWhiteTexelSize).texture, Texture2D::GetWhiteTexture()->GetTextureID());
    EXPECT_EQ(GetBuiltinTextureSlot(kShaderVecOrrinLightmapTexelSize).texture, GetBlackTextureID());
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecGrayscaleRampTexelSize).z, 256.0f);
    InitBuiltinTextures();
    EXPECT_EQ(device.uploads.size(), uploads);
    EXPECT_EQ(Texture2D::GetWhiteTexture()->GetHideFlags(), kHideAndDontSave);
}

TEST_F(BuiltinTexturesTest, DefaultTexturesPerDimension)
{
    InitBuiltinTextures();
    EXPECT_EQ(GetDefaultTextureIDForDimension(0).m_ID, 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(1).m_ID, 0);
    EXPECT_NE(GetDefaultTextureIDForDimension(2).m_ID, 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(5), GetDefaultTextureIDForDimension(2));
    // Dimension 3 and the dither mask slot stay 0 because this test does not turn on
    // has3DTextures; VolumesWithDeviceSupport covers the other case.
    EXPECT_EQ(GetDefaultTextureIDForDimension(3).m_ID, 0);
    EXPECT_NE(GetDefaultTextureIDForDimension(4).m_ID, 0);
    EXPECT_EQ(GetBuiltinTextureSlot(kShaderVecDitherMaskLODTexelSize).texture.m_ID, 0);
}

TEST_F(BuiltinTexturesTest, PixelsOfTheFills)
{
    // Must precede the init, which picks the attenuation format: Alpha8 without Raw16 support,
    // Raw16 with it.
    GetGraphicsCaps().supportsTextureFormat[TextureFormat::Raw16] = false;
    InitBuiltinTextures();
    ExpectBytes(Pixel(Texture2D::GetWhiteTexture(), 1, 1), {255, 255, 255, 255});
    ExpectBytes(Pixel(GetBuiltinRedTexture(), 0, 0), {255, 0, 0, 0});
    ExpectBytes(Pixel(GetBuiltinBumpTexture(), 3, 2), {127, 127, 255, 127});
    // Each ramp byte equals x, so column 200 reads 200 in all four bytes, on any row.
    ExpectBytes(Pixel(GetBuiltinGrayscaleRampTexture(), 200, 1), {200, 200, 200, 200});
    EXPECT_EQ(*Pixel(GetBuiltinHaloTexture(), 0, 32), 0);
    EXPECT_EQ(*Pixel(GetBuiltinHaloTexture(), 32, 32), 255);
    Texture2D* attenuation = GetBuiltinAttenuationTexture();
    EXPECT_EQ(attenuation->GetTextureFormat(), TextureFormat::Alpha8);
    EXPECT_EQ(*Pixel(attenuation, 0, 0), 255);
    EXPECT_EQ(*Pixel(attenuation, 1023, 0), 0);
    EXPECT_EQ(GetBuiltinHaloTexture()->GetWrapMode(), kTexWrapClamp);
}

// The random rotations come from the record's own generator, so every start gives the same texture.
TEST_F(BuiltinTexturesTest, RandomRotationIsTheSameEveryStart)
{
    InitBuiltinTextures();
    // Copies all 16 * 16 * 4 = 1024 bytes, since the texture is reset before the comparison.
    std::vector<uint8_t> first(GetBuiltinRandomRotationTexture()->GetRawImageData(0),
                               GetBuiltinRandomRotationTexture()->GetRawImageData(0) + 16 * 16 * 4);
    ResetBuiltinTextures();
    InitBuiltinTextures();
    std::vector<uint8_t> second(GetBuiltinRandomRotationTexture()->GetRawImageData(0),
                                GetBuiltinRandomRotationTexture()->GetRawImageData(0) + 16 * 16 * 4);
    EXPECT_EQ(first, second);
    // Bytes 400 to 403 are pixel 100, at (4, 6). A constant fill would pass the equality above but
    // fails here.
    EXPECT_NE(std::vector<uint8_t>(first.begin(), first.begin() + 4), std::vector<uint8_t>(first.begin() + 400, first.begin() + 404));
}

TEST_F(BuiltinTexturesTest, VolumesWithDeviceSupport)
{
    GetGraphicsCaps().has3DTextures = true;
    GetGraphicsCaps().supportsTextureFormat[TextureFormat::Raw16] = true;
    InitBuiltinTextures();
    EXPECT_NE(GetDefaultTextureIDForDimension(3).m_ID, 0);
    Texture3D* mask = static_cast<Texture3D*>(GetBuiltinDitherMaskTexture());
    ASSERT_NE(mask, nullptr);
    // Counts the 255 bytes among the 16 texels of slice z; slice 7 starts at byte 112.
    auto setInSlice = [&](int z) {
        int count = 0;
        for (int i = 0; i < 16; ++i)
            count += mask->GetImageData()[z * 16 + i] == 255 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(setInSlice(0), 0);
    EXPECT_EQ(setInSlice(15), 16);
    // The counts fit z * 16 / 15 rounded to nearest: 7.47 gives 7 and 8.53 gives 9, so no slice
    // between them has 8.
    EXPECT_EQ(setInSlice(7), 7);
    EXPECT_EQ(setInSlice(8), 9);
    EXPECT_EQ(mask->GetFilterMode(), kTexFilterNearest);
    Texture2D* attenuation = GetBuiltinAttenuationTexture();
    EXPECT_EQ(attenuation->GetTextureFormat(), TextureFormat::Raw16);
    const uint16_t* ramp = reinterpret_cast<const uint16_t*>(attenuation->GetRawImageData(0));
    EXPECT_EQ(ramp[0], 65535);
    // The 16-bit ramp may end slightly above zero, unlike the Alpha8 one, which must reach exactly
    // 0.
    EXPECT_LT(ramp[1023], 16);
}
