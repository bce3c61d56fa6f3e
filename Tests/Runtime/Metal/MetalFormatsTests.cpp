/*
 * Checks the mapping between engine texture formats and Metal pixel formats, first as plain tables
 * and then against a device. The table test needs no device and compares numbers in both
 * directions. The device test confirms that the layer supports the render-texture formats the
 * tables give, and follows the choice made for an upload: use the format directly, decompress it
 * to RGBA32, or refuse it with an invalid pixel format.
 */
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Metal/MetalFormats.h"
#include "Tests/Support/MetalTestDevice.h"

namespace
{
TEST(MetalFormats, TextureFormatsMapWithTheirSRGBAndConvertedForms)
{
    // A format without an sRGB form repeats its linear number, and 0 means there is no Metal
    // format. The converted column is the layout the data must have before upload: RGB24 becomes
    // RGBA32, while an unmapped format such as DXT1 stays as it is.
    const struct
    {
        int32_t format;
        uint32_t linear, srgb;
        int32_t converted;
    } rows[] = {
        {TextureFormat::Alpha8, 1, 1, TextureFormat::Alpha8},
        {TextureFormat::ARGB4444, 42, 42, TextureFormat::RGBA4444},
        {TextureFormat::RGB24, 70, 71, TextureFormat::RGBA32},
        {TextureFormat::ARGB32, 70, 71, TextureFormat::RGBA32},
        {TextureFormat::RGBA32, 70, 71, TextureFormat::RGBA32},
        {TextureFormat::BGRA32, 80, 81, TextureFormat::BGRA32},
        {TextureFormat::RGBAHalf, 115, 115, TextureFormat::RGBAHalf},
        {TextureFormat::PVRTC_RGBA4, 166, 167, TextureFormat::PVRTC_RGBA4},
        {TextureFormat::EAC_RG_SIGNED, 176, 176, TextureFormat::EAC_RG_SIGNED},
        {TextureFormat::ETC2_RGBA8, 178, 179, TextureFormat::ETC2_RGBA8},
        {TextureFormat::DXT1, 0, 0, TextureFormat::DXT1},
        {TextureFormat::ASTC_RGB_4x4, 0, 0, TextureFormat::ASTC_RGB_4x4},
    };
    for (const auto& row : rows)
    {
        TextureFormat converted;
        EXPECT_EQ(TextureFormatToMetal(row.format, false, &converted), row.linear) << row.format;
        EXPECT_EQ(int32_t(converted), row.converted) << row.format;
        // The converted format is optional, so null is passed where only the number matters.
        EXPECT_EQ(TextureFormatToMetal(row.format, true, nullptr), row.srgb) << row.format;
    }
    EXPECT_EQ(RenderTextureFormatToMetal(7, true), 71u);
    EXPECT_EQ(RenderTextureFormatToMetal(16, true), 11u);
    EXPECT_EQ(RenderTextureFormatToMetal(1, false), 0u);
    EXPECT_EQ(RenderTextureFormatToMetal(21, false), 0u);
    EXPECT_EQ(DepthFormatToMetal(1), 252u);
    EXPECT_EQ(DepthFormatToMetal(0), 0u);
    // Code 1 has a depth format but no stencil format, so a zero here is a normal answer.
    EXPECT_EQ(StencilFormatToMetal(1), 0u);
    EXPECT_EQ(StencilFormatToMetal(2), 253u);
    EXPECT_EQ(int32_t(MetalPixelFormatToTextureFormat(115)), TextureFormat::RGBAHalf);
    // 71 is the sRGB form of 70, and the way back drops that distinction.
    EXPECT_EQ(int32_t(MetalPixelFormatToTextureFormat(71)), TextureFormat::RGBA32);
    EXPECT_EQ(int32_t(MetalPixelFormatToTextureFormat(81)), TextureFormat::BGRA32);
}

using MetalFormatsDeviceTest = MetalDeviceTest;

// Every render-texture format the tables name can be made by the layer; compressed formats it cannot sample are
// decompressed, or refused when nothing decodes them.
TEST_F(MetalFormatsDeviceTest, TheLayerMakesWhatTheTablesNameOrTheUploadDecodes)
{
    // Stops before 21, which the table test shows to be unmapped. Formats that map to 0 are
    // skipped.
    for (int format = 0; format < 21; ++format)
        for (bool srgb : {false, true})
        {
            if (const uint32_t pixelFormat = RenderTextureFormatToMetal(format, srgb))
            {
                EXPECT_TRUE(m_Device->SupportsPixelFormat(MetalPixelFormat(pixelFormat))) << format << " " << srgb;
            }
        }
    // ARGB32 only needs its channels reordered, so the data format changes without decompression.
    const MetalUploadFormat plain = ResolveMetalUploadFormat(*m_Device, TextureFormat::ARGB32, true);
    EXPECT_EQ(plain.pixelFormat, kMetalPixelFormatRGBA8Unorm_sRGB);
    EXPECT_EQ(int32_t(plain.dataFormat), TextureFormat::RGBA32);
    EXPECT_FALSE(plain.decompress);
    // Decoding keeps the sRGB request: the pixel format is the sRGB form of RGBA8.
    const MetalUploadFormat etc = ResolveMetalUploadFormat(*m_Device, TextureFormat::ETC2_RGB, true);
    EXPECT_EQ(etc.pixelFormat, kMetalPixelFormatRGBA8Unorm_sRGB);
    EXPECT_EQ(int32_t(etc.dataFormat), TextureFormat::RGBA32);
    EXPECT_TRUE(etc.decompress);
    EXPECT_TRUE(ResolveMetalUploadFormat(*m_Device, TextureFormat::PVRTC_RGB2, false).decompress);
    // With no decoder the pixel format is invalid, which a caller must check before creating a
    // texture.
    EXPECT_EQ(ResolveMetalUploadFormat(*m_Device, TextureFormat::EAC_R, false).pixelFormat, kMetalPixelFormatInvalid);
    EXPECT_EQ(ResolveMetalUploadFormat(*m_Device, TextureFormat::DXT5, false).pixelFormat, kMetalPixelFormatInvalid);
}
} // namespace
