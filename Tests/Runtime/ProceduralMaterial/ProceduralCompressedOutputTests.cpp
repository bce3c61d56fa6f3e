#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormat.h"
#include "Tests/Runtime/ProceduralMaterial/ProceduralTestFixture.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/GLTextureReadback.h"

namespace
{
struct KitOutput
{
    std::vector<uint8_t> bytes;
    int width = 0, height = 0, mips = 0;
};

void KeepKitOutput(void* user, uint32_t, const ProcKitImage& image)
{
    auto& out = *static_cast<KitOutput*>(user);
    out.bytes.assign(image.pixels, image.pixels + image.byteCount);
    out.width = image.width;
    out.height = image.height;
    out.mips = image.mipCount;
}

// Links output 1 of a one-output assembly straight into the pixel format and computes its whole chain.
KitOutput ComputeKitOutput(const ProcKitAssemblyOutput& output, int pixelFormat)
{
    std::vector<uint8_t> assembly(ProcKitWriteAssembly(nullptr, 0, &output, 1, nullptr, 0));
    ProcKitWriteAssembly(nullptr, 0, &output, 1, assembly.data(), uint32_t(assembly.size()));
    ProcKitEngineContext* engine = nullptr;
    ProcKitLinkerContext* context = nullptr;
    ProcKitLinkerHandle* linker = nullptr;
    ProcKitHandle* handle = nullptr;
    KitOutput out;
    ProcKitChannelLayout layout = {};
    for (int c = 0; c < 4; ++c)
        layout.entries[c] = {output.uid, c, 0.0f, 1.0f};
    uint32_t reshaped = 0;
    const void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(ProcKitEngineContextInit(&engine), 0);
    EXPECT_EQ(ProcKitLinkerContextInit(&context, kProcKitLinkerAPIVersion, kProcKitLinkerPlatform), 0);
    EXPECT_EQ(ProcKitLinkerHandleInit(&linker, context), 0);
    EXPECT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    EXPECT_EQ(ProcKitLinkerHandleSetOutputFormat(linker, &reshaped, pixelFormat, 0, kProcKitLayoutWithLevels, layout),
              0);
    EXPECT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectStart, 0), 0);
    EXPECT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, output.uid), 0);
    EXPECT_EQ(ProcKitLinkerHandleLink(linker, &data, &size), 0);
    const std::vector<uint8_t> linked(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    EXPECT_EQ(ProcKitHandleInit(&handle, engine, linked.data(), uint32_t(linked.size()), nullptr), 0);
    if (handle != nullptr)
    {
        EXPECT_EQ(ProcKitHandleCompute(handle, &KeepKitOutput, &out), 0);
        ProcKitHandleRelease(handle);
    }
    ProcKitLinkerHandleRelease(linker);
    ProcKitLinkerContextRelease(context);
    ProcKitEngineContextRelease(engine);
    return out;
}

double PSNR(const uint8_t* a, const uint8_t* b, size_t pixels)
{
    double squared = 0;
    for (size_t i = 0; i < pixels * 4; ++i)
        squared += (double(a[i]) - double(b[i])) * (double(a[i]) - double(b[i]));
    const double mse = squared / double(pixels * 4);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}
} // namespace

// The compressed outputs must look like the uncompressed ones once decoded (a compressor that mixed up the word
// order, the colour bits or the modulation would fall far below), with every level of the chain where the
// texture code expects it.
TEST(ProceduralCompressedOutput, DecodesCloseToTheUncompressedOutput)
{
    // Thresholds a little under what the compressor reaches (35, 27, 24 and 36 dB): the fine noise has cells of
    // three pixels and the checker hard edges, which no 4 by 4 word of two colours follows exactly.
    struct Case
    {
        const char* name;
        ProcKitAssemblyOutput output;
        double levelZeroPSNR;
    } cases[] = {
        {"value noise", {1, 6, 6, 2, {{0, {7, 0, 0, 0}}, {0, {8, 0, 0, 0}}, {0, {0, 0, 0, 0}}}}, 33.0},
        {"fine value noise", {1, 7, 5, 2, {{0, {3, 0, 0, 0}}, {0, {40, 0, 0, 0}}, {0, {0.5f, 0, 0, 0}}}}, 25.0},
        {"checker", {1, 6, 6, 1, {{0, {0.9f, 0.2f, 0.1f, 1}}, {0, {0.1f, 0.3f, 0.8f, 1}}, {0, {4, 0, 0, 0}}}}, 22.0},
        {"translucent", {1, 5, 5, 0, {{0, {0.2f, 0.6f, 0.9f, 0.5f}}, {}, {}}}, 34.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KitOutput plain = ComputeKitOutput(c.output, kProcKitPixelFormatRGBA8);
        const KitOutput packed = ComputeKitOutput(c.output, kProcKitPixelFormatPVRTC4);
        ASSERT_EQ(packed.width, plain.width);
        ASSERT_EQ(packed.height, plain.height);
        ASSERT_EQ(packed.mips, plain.mips);
        ASSERT_EQ(packed.bytes.size(),
                  size_t(CalculateMipChainSize(packed.width, packed.height, TextureFormat::PVRTC_RGBA4, packed.mips)));
        size_t plainAt = 0, packedAt = 0;
        for (int level = 0; level < packed.mips; ++level)
        {
            const int w = std::max(1, packed.width >> level), h = std::max(1, packed.height >> level);
            std::vector<uint8_t> decoded(size_t(w) * size_t(h) * 4);
            ASSERT_TRUE(DecompressNativeTextureFormat(TextureFormat::PVRTC_RGBA4, w, h, &packed.bytes[packedAt],
                                                      packed.bytes.size() - packedAt, w, h, decoded.data()));
            const double psnr = PSNR(decoded.data(), &plain.bytes[plainAt], size_t(w) * size_t(h));
            // Levels of a few pixels blend words that wrap around the whole level: looser there.
            EXPECT_GE(psnr, level == 0 ? c.levelZeroPSNR : 20.0) << "level " << level;
            plainAt += size_t(w) * size_t(h) * 4;
            packedAt += size_t(TextureFormat::CalculateImageSize(w, h, TextureFormat::PVRTC_RGBA4));
        }
    }
}

namespace
{
// Outputs 10 (the tint, green) and 11 (a checker of red and green, two cells a side) at 32 by 32 pixels.
class ProceduralCompressedTest : public ProceduralTest
{
protected:
    ProceduralMaterial* MakeCompressedMaterial(int32_t outputFormat)
    {
        ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingGenerate, 0, nullptr, outputFormat);
        material->GetInputs()[1].value.scalar[0] = 5.0f;
        material->GetInputs()[1].value.scalar[1] = 5.0f;
        return material;
    }
};
} // namespace

// Output formats 0 and 2 are generated as PVRTC with alpha and without, and reach the device as such with the
// whole chain (a kit that answered four-byte pixels under a compressed format would be read past its end).
TEST_F(ProceduralCompressedTest, CompressedOutputsReachTheDeviceCompressed)
{
    for (const auto& [outputFormat, textureFormat] :
         {std::pair{0, TextureFormat::PVRTC_RGBA4}, std::pair{2, TextureFormat::PVRTC_RGB4}})
    {
        SCOPED_TRACE(outputFormat);
        ProceduralMaterial* material = MakeCompressedMaterial(outputFormat);
        queue->WaitUntilDone(nullptr);
        ASSERT_FALSE(material->IsBroken()) << log.Console();
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            EXPECT_EQ(texture->GetTextureFormat(), textureFormat);
            EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentGenerated);
            const TextureTestDevice::Upload* upload = device.LastUploadOf(texture->GetTextureID());
            ASSERT_NE(upload, nullptr);
            EXPECT_EQ(upload->format, textureFormat);
            EXPECT_EQ(upload->width, 32);
            EXPECT_EQ(upload->mipCount, 6);
            EXPECT_EQ(upload->data.size(), size_t(CalculateMipChainSize(32, 32, textureFormat, 6)));
        }
    }
}

// Neither OpenGL ES device here samples PVRTC: each says so and decodes the generated output on upload, so the
// texture shows the checker's colours rather than nothing.
TEST_F(ProceduralCompressedTest, DevicesWithoutPVRTCDecodeTheOutputOnUpload)
{
    for (int version : {2, 3})
    {
        SCOPED_TRACE(version);
        OpenedGLES2Device gl(version);
        gl.Open();
        ASSERT_FALSE(GetGraphicsCaps().supportsTextureFormat[int(TextureFormat::PVRTC_RGBA4)]);
        log.Clear();
        ProceduralMaterial* material = MakeCompressedMaterial(0);
        queue->WaitUntilDone(nullptr);
        const char* notice = version == 2 ? "WARNING: PVRTC texture format is not supported, decompressing texture"
                                          : "WARNING: PVRTC compressed texture format not supported, decompressing!";
        EXPECT_NE(log.Console().find(notice), std::string::npos) << log.Console();
        ProceduralTexture* checker = material->GetResolvedTextures()[1];
        ASSERT_EQ(checker->GetContentState(), ProceduralTexture::kContentGenerated);
        const std::vector<uint8_t> texels =
            ReadTexture(unsigned(GetGfxDevice().GetNativeTextureID(checker->GetTextureID())), 32, 32);
        // Cell centres: red where x and y fall in the same half, the tint elsewhere.
        for (const auto& [x, y] : {std::pair{8, 8}, std::pair{24, 8}, std::pair{8, 24}, std::pair{24, 24}})
        {
            const uint8_t* texel = &texels[size_t(y * 32 + x) * 4];
            const bool red = (x < 16) == (y < 16);
            EXPECT_NEAR(texel[0], red ? 255 : 0, 12) << x << ", " << y;
            EXPECT_NEAR(texel[1], red ? 0 : 255, 12) << x << ", " << y;
            EXPECT_NEAR(texel[2], 0, 12) << x << ", " << y;
            EXPECT_EQ(texel[3], 255) << x << ", " << y;
        }
        gl.Close();
        SetGfxDevice(&device);
    }
}
