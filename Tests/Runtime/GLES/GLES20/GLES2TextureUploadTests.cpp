/*
 * Checks texture uploads by sending generated bytes to the device, reading the texels back through
 * GL and comparing them with pixels computed on the CPU. Noise and Chain make repeatable source
 * data, and AsRGBA32 or Decoded turns one source level into the RGBA32 rows that ReadLevel or
 * ReadCubeFace should return. Tests of refusals, notices and waits also watch the captured log,
 * the GL call counter and the outside allocation record kept under the texture's ID. A LogCapture
 * has to exist before the upload whose messages it checks, and a change to the graphics caps has
 * to come before the upload it should affect.
 */
#include <cstring>
#include <functional>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GLES/GLES20/TexturesGLES20.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Runtime/GLES/GLES20/GLES2TextureTests.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A linear congruential generator: the same seed gives the same bytes on each run, so a failure
// can be repeated. The byte comes from the top of the state because the low bits of such a
// generator modulo 2^32 repeat after short periods. The unsigned multiplication wraps by
// definition.
std::vector<uint8_t> Noise(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return bytes;
}

// The chain of a square texture: every level's bytes, largest first.
std::vector<uint8_t> Chain(int size, TextureFormat format, int levels, uint32_t seed)
{
    std::vector<uint8_t> data = Noise(size_t(CalculateMipChainSize(size, size, format, levels)), seed);
    // ETC1 has no mode bits of ETC2: keep every block in its individual mode, which both read alike.
    if (format == TextureFormat::ETC_RGB4)
        for (size_t i = 3; i < data.size(); i += 8)
            data[i] &= uint8_t(~2u);
    return data;
}

// A packed 16-bit channel widened to 8 bits as GL does it: scaled, not shifted as the blitter does.
uint8_t Widen(uint32_t word, int shift, int bits)
{
    // Adding top / 2 before the division rounds to the nearest value. A 5-bit 16 becomes (16 * 255
    // + 15) / 31 = 132, where a plain shift by 3 would give 128. Zero stays 0 and the largest
    // value becomes exactly 255.
    const uint32_t top = (1u << bits) - 1;
    return uint8_t((((word >> shift) & top) * 255 + top / 2) / top);
}

// What the GPU should sample from an uncompressed level, as RGBA32.
std::vector<uint8_t> AsRGBA32(const uint8_t* level, int size, TextureFormat format)
{
    std::vector<uint8_t> out(size_t(size) * size * 4);
    if (format == TextureFormat::RGBA4444 || format == TextureFormat::RGB565)
    {
        for (size_t i = 0; i < size_t(size) * size; ++i)
        {
            // The word is put together from bytes, low byte first, so the result depends neither
            // on the alignment of the level nor on the byte order of the host.
            const uint32_t w = uint32_t(level[i * 2]) | uint32_t(level[i * 2 + 1]) << 8;
            uint8_t* p = &out[i * 4];
            if (format == TextureFormat::RGB565)
                p[0] = Widen(w, 11, 5), p[1] = Widen(w, 5, 6), p[2] = Widen(w, 0, 5), p[3] = 255;
            else
                p[0] = Widen(w, 12, 4), p[1] = Widen(w, 8, 4), p[2] = Widen(w, 4, 4), p[3] = Widen(w, 0, 4);
        }
        return out;
    }
    // The destination wraps the memory of out, so the blit writes straight into the vector that is
    // returned. Its row stride is size * 4, with no padding, to match the tightly packed rows of
    // ReadLevel.
    ImageReference destination(size, size, size * 4, TextureFormat::RGBA32, out.data());
    destination.BlitImage(ImageReference(size, size, GetRowBytesFromWidthAndFormat(size, format), format,
                                         const_cast<uint8_t*>(level)));
    return out;
}

// The pixels our software decoder gives for one compressed level, as tightly packed RGBA32 rows.
// The failure checks are EXPECT rather than ASSERT because ASSERT needs a function that returns
// void.
std::vector<uint8_t> Decoded(const uint8_t* level, int size, TextureFormat format)
{
    // Levels smaller than a 4x4 block are decoded into a canvas of one whole block and trimmed
    // afterwards.
    const int canvas = std::max(size, 4);
    std::vector<uint8_t> out(size_t(canvas) * canvas * 4);
    // This range test relies on the DXT formats having neighbouring values in TextureFormat.
    // ETC_RGB4 goes through the ETC2 decoder below, which gives the same pixels only because Chain
    // has cleared the mode bit of each block.
    if (format >= TextureFormat::DXT1 && format <= TextureFormat::DXT5)
        EXPECT_TRUE(DecompressDXTImage(format, size, size, level, canvas, canvas, out.data()));
    else
        EXPECT_TRUE(DecompressNativeTextureFormat(format == TextureFormat::ETC_RGB4 ? TextureFormat::ETC2_RGB : format,
                                                  size, size, level, canvas, canvas, out.data()));
    std::vector<uint8_t> packed;
    // Copies the first size pixels of each canvas row and drops the rest. For a 2x2 level the
    // canvas is 4 wide, so bytes 0 to 7 and 16 to 23 are kept, 16 in all. When size is 4 or more
    // the canvas has no spare columns and the copy is the whole image.
    for (int y = 0; y < size; ++y)
        packed.insert(packed.end(), out.begin() + y * canvas * 4, out.begin() + (y * canvas + size) * 4);
    return packed;
}

// One format of the read-back test. The tolerance is the largest difference allowed in a channel,
// and channels uses the mask of LargestDifference: 15 compares all four, 7 leaves out alpha and 8
// compares alpha alone.
struct FormatCase
{
    TextureFormat format;
    int tolerance;
    int channels; // mask of the channels GL gives back
};

class GLES2TextureFormats : public GLES2TextureTest, public testing::WithParamInterface<FormatCase>
{
};

// Every level of an 8x8 chain down to 1x1 reads back as its source pixels: uploaded as they are, converted, or
// decoded in software where the GPU lacks the compressed format.
TEST_P(GLES2TextureFormats, EveryLevelReadsBackAsItsSource)
{
    const FormatCase c = GetParam();
    const int size = 8, levels = 4;
    // The seed includes the format's value, so formats do not share one noise pattern.
    const std::vector<uint8_t> data = Chain(size, c.format, levels, 17u + uint32_t(c.format.value));
    const TextureID texture = device->CreateTextureID();
    LogCapture log;
    device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), size, size, c.format, levels, 0, 0, 0,
                            0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    OutsideAllocation record;
    ASSERT_TRUE(FindOutsideAllocation(uintptr_t(texture.m_ID), record));
    // The record counts the bytes of the source chain, also for formats that are converted or
    // decoded on the way to the GPU.
    EXPECT_EQ(record.size, data.size());

    size_t offset = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int side = size >> level;
        const uint8_t* source = data.data() + offset;
        // Levels lie one after another, so the offset has to grow by the stored size, which for
        // compressed formats is not side * side times a pixel size. For RGBA32 the levels start at
        // bytes 0, 256, 320 and 336.
        offset += size_t(TextureFormat::CalculateImageSize(side, side, c.format));
        const std::vector<uint8_t> expected =
            IsCompressedTextureFormat(c.format) ? Decoded(source, side, c.format) : AsRGBA32(source, side, c.format);
        const std::vector<uint8_t> actual = ReadLevel(texture, size, level);
        EXPECT_LE(LargestDifference(actual, expected, c.channels), c.tolerance) << "level " << level;
    }
    device->DeleteTexture(texture);
    // Deleting the texture must also remove its allocation record, or the registry would go on
    // counting memory that is gone.
    EXPECT_FALSE(FindOutsideAllocation(uintptr_t(texture.m_ID), record));
}

// The GPU's S3TC decoder rounds its interpolated colours differently from ours, and RGB DXT1 has no alpha.
INSTANTIATE_TEST_SUITE_P(Formats, GLES2TextureFormats,
                         testing::Values(FormatCase{TextureFormat::RGBA32, 0, 15}, FormatCase{TextureFormat::ARGB32, 0, 15},
                                         FormatCase{TextureFormat::BGRA32, 0, 15}, FormatCase{TextureFormat::RGB24, 0, 15},
                                         FormatCase{TextureFormat::Alpha8, 0, 8}, FormatCase{TextureFormat::RGB565, 1, 15},
                                         FormatCase{TextureFormat::RGBA4444, 0, 15},
                                         FormatCase{TextureFormat::ARGB4444, 0, 15},
                                         FormatCase{TextureFormat::BGR24, 0, 15}, FormatCase{TextureFormat::DXT1, 8, 7},
                                         FormatCase{TextureFormat::DXT5, 8, 15}, FormatCase{TextureFormat::ETC_RGB4, 0, 15},
                                         FormatCase{TextureFormat::PVRTC_RGBA4, 0, 15},
                                         FormatCase{TextureFormat::PVRTC_RGB2, 0, 15},
                                         FormatCase{TextureFormat::ETC2_RGBA8, 0, 15}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             // Test names must be unique within the suite and hold only letters,
                             // digits and underscores, so the numeric format value is used.
                             // Listing a format twice would clash.
                             return "Format" + std::to_string(info.param.format.value);
                         });

using GLES2TextureUpload = GLES2TextureTest;

// Switching the cap off forces the software path whatever the GPU supports, which allows an exact
// comparison instead of the tolerance of 8 used for DXT5 above.
TEST_F(GLES2TextureUpload, CompressedFormatsTheGPULacksAreDecodedWithANoticePerUpload)
{
    GetGraphicsCaps().supportsTextureFormat[TextureFormat::DXT5] = false;
    const std::vector<uint8_t> data = Chain(8, TextureFormat::DXT5, 4, 5);
    const TextureID texture = device->CreateTextureID();
    LogCapture log;
    device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::DXT5, 4, 0, 0, 0, 0);
    // The whole console text is compared, so a notice repeated for each of the four levels would
    // fail here.
    EXPECT_EQ(log.Console(), "WARNING: DXT texture format is not supported, decompressing texture\n");
    // Decoded in software: exactly our decoder's pixels, down to the 2x2 and 1x1 levels cut from their blocks.
    size_t offset = 0;
    for (int level = 0; level < 4; ++level)
    {
        const int side = 8 >> level;
        EXPECT_EQ(ReadLevel(texture, 8, level), Decoded(data.data() + offset, side, TextureFormat::DXT5))
            << "level " << level;
        offset += size_t(TextureFormat::CalculateImageSize(side, side, TextureFormat::DXT5));
    }
    device->DeleteTexture(texture);
}

// With the driver workaround, the first re-upload of a frame waits for the queued draws once; new textures and
// the frame's later uploads do not wait again.
TEST_F(GLES2TextureUpload, ReuploadsWaitForTheGPUOnceAFrame)
{
    GetGraphicsCaps().finishBeforeTextureUpload = true; // the fixture resets the caps after the test
    const std::vector<uint8_t> data(8 * 8 * 4, 0x80);
    const TextureID first = device->CreateTextureID(), second = device->CreateTextureID();
    GLCallCounter& gl = GetGLCallCounter();
    // Counting starts after the textures have been created, so only the uploads and the frame end
    // below can add to it.
    gl.Reset();
    device->UploadTexture2D(first, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::RGBA32, 1, 0, 0,
                            0, 0);
    EXPECT_EQ(gl.Count("glFinish"), 0); // nothing drawn can read a texture that did not exist
    device->UploadTexture2D(second, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::RGBA32, 1, 0, 0,
                            0, 0);
    // The first upload in this frame to a texture that already has contents: this is the one that
    // waits. The two uploads after it find the wait already done.
    device->UploadTexture2D(first, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::RGBA32, 1, 0, 0,
                            0, 0);
    device->UploadTexture2D(second, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::RGBA32, 1, 0, 0,
                            0, 0);
    device->UploadTextureSubData2D(second, data.data(), 16, 0, 0, 0, 2, 2, TextureFormat::RGBA32, 0);
    EXPECT_EQ(gl.Count("glFinish"), 1);
    // Ending the frame makes the wait due again. The sub-data upload that follows is then the
    // frame's first re-upload, which shows that partial uploads wait as well as whole ones.
    device->EndFrame();
    device->UploadTextureSubData2D(second, data.data(), 16, 0, 0, 0, 2, 2, TextureFormat::RGBA32, 0);
    EXPECT_EQ(gl.Count("glFinish"), 2);
}

// Both cases read a smaller level back as level 0, so they check that the levels are renumbered
// and that the source pointer moves past the levels left out.
TEST_F(GLES2TextureUpload, LevelsAboveTheLimitOrSkippedAreLeftOut)
{
    const std::vector<uint8_t> data = Chain(8, TextureFormat::RGBA32, 4, 9);
    const uint8_t* level1 = data.data() + 8 * 8 * 4;
    const uint8_t* level3 = level1 + 4 * 4 * 4 + 2 * 2 * 4;
    // A GPU limited to 4 texels: the 4x4 level becomes level 0.
    GetGraphicsCaps().maxTextureSize = 4;
    const TextureID limited = device->CreateTextureID();
    device->UploadTexture2D(limited, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::RGBA32, 4, 0, 0, 0,
                            0);
    EXPECT_EQ(ReadLevel(limited, 4, 0), std::vector<uint8_t>(level1, level1 + 4 * 4 * 4));
    // More skipped levels than there are: only the last one.
    const TextureID skipped = device->CreateTextureID();
    // The 9 asks for more skipped levels than the chain's four. The skip is cut to 3, which leaves
    // the 1x1 level at byte 336 of the data.
    device->UploadTexture2D(skipped, kTexDim2D, data.data(), int(data.size()), 8, 8, TextureFormat::RGBA32, 4, 0, 9, 0,
                            0);
    EXPECT_EQ(ReadLevel(skipped, 1, 0), std::vector<uint8_t>(level3, level3 + 4));
    device->DeleteTexture(limited);
    device->DeleteTexture(skipped);
}

// The chain takes 256 + 64 + 16 + 4 = 340 bytes. With 338 given, the 1x1 level would need bytes
// 336 to 339 and does not fit.
TEST_F(GLES2TextureUpload, DataShorterThanTheChainIsRefusedAtTheFirstLevelItCannotHold)
{
    const std::vector<uint8_t> data = Chain(8, TextureFormat::RGBA32, 4, 3);
    const TextureID texture = device->CreateTextureID();
    LogCapture log;
    // Two bytes short of the 1x1 level: levels 0 to 2 arrive, the last is refused.
    device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()) - 2, 8, 8, TextureFormat::RGBA32, 4, 0, 0,
                            0, 0);
    // An ASSERT, because the next line indexes the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("shorter"), std::string::npos);
    OutsideAllocation record;
    ASSERT_TRUE(FindOutsideAllocation(uintptr_t(texture.m_ID), record));
    // Only levels that arrived are counted: 340 - 4 = 336 bytes, not the 338 that were passed in.
    EXPECT_EQ(record.size, data.size() - 4);
    EXPECT_EQ(ReadLevel(texture, 8, 0), std::vector<uint8_t>(data.begin(), data.begin() + 256));
    device->DeleteTexture(texture);
}

TEST_F(GLES2TextureUpload, RefusedRequestsSayWhy)
{
    const std::vector<uint8_t> data(64, 0);
    const TextureID texture = device->CreateTextureID();
    struct Case
    {
        const char* what;
        std::function<void()> upload;
        const char* message;
    };
    // The lambdas capture the data and the texture by reference and run within this test, while
    // both still exist.
    const Case cases[] = {
        {"a volume in a 2D upload",
         [&] { device->UploadTexture2D(texture, kTexDim3D, data.data(), 64, 4, 4, TextureFormat::RGBA32, 1, 0, 0, 0, 0); },
         "Incorrect texture dimension! (dimension = 3)"},
        {"a format with no decoder or GL format",
         [&] { device->UploadTexture2D(texture, kTexDim2D, data.data(), 64, 4, 4, TextureFormat::EAC_R, 1, 0, 0, 0, 0); },
         "Format not supported: 41!"},
        {"compressed sub-data",
         [&] { device->UploadTextureSubData2D(texture, data.data(), 64, 0, 0, 0, 4, 4, TextureFormat::DXT5, 0); },
         "Format not supported: 12!"},
    };
    // A valid upload first, so that the sub-data case is aimed at a texture that has a level 0 and
    // is refused for its format.
    device->UploadTexture2D(texture, kTexDim2D, data.data(), 64, 4, 4, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
    for (const Case& c : cases)
    {
        // A new capture for each case, so that front() is the message of this request and not of
        // an earlier one.
        LogCapture log;
        c.upload();
        ASSERT_FALSE(log.Errors().empty()) << c.what;
        EXPECT_EQ(log.Errors().front(), c.message) << c.what;
    }
    device->DeleteTexture(texture);
}

TEST_F(GLES2TextureUpload, SubRectanglesAreConvertedIntoPlace)
{
    // Base is first the uploaded image and later the expected one: the patch is written into it on
    // the CPU after the upload, and the texture must then match it as a whole. That also catches
    // writes outside the rectangle.
    std::vector<uint8_t> base(8 * 8 * 4, 0);
    const TextureID texture = device->CreateTextureID();
    device->UploadTexture2D(texture, kTexDim2D, base.data(), int(base.size()), 8, 8, TextureFormat::RGBA32, 1, 0, 0, 0,
                            0);
    // A 3x2 ARGB32 patch at (2, 5).
    const std::vector<uint8_t> patch = Noise(3 * 2 * 4, 77);
    device->UploadTextureSubData2D(texture, patch.data(), int(patch.size()), 0, 2, 5, 3, 2, TextureFormat::ARGB32, 0);
    const std::vector<uint8_t> patchRGBA = [&] {
        std::vector<uint8_t> out(patch.size());
        // ARGB32 stores alpha first, so bytes A, R, G, B are moved to R, G, B, A.
        for (size_t i = 0; i < patch.size(); i += 4)
            out[i] = patch[i + 1], out[i + 1] = patch[i + 2], out[i + 2] = patch[i + 3], out[i + 3] = patch[i];
        return out;
    }();
    // A patch row is 3 * 4 = 12 bytes. Row 0 lands at byte (5 * 8 + 2) * 4 = 168 of the base and
    // row 1 at 200, one base row of 32 bytes further on.
    for (int y = 0; y < 2; ++y)
        std::memcpy(&base[((5 + y) * 8 + 2) * 4], &patchRGBA[size_t(y) * 12], 12);
    EXPECT_EQ(ReadLevel(texture, 8, 0), base);
    // A patch larger than its data reads nothing.
    LogCapture log;
    // A 4x4 RGBA32 patch needs 64 bytes and the data has 24. The request must log one error and
    // leave the texture as it was.
    device->UploadTextureSubData2D(texture, patch.data(), int(patch.size()), 0, 0, 0, 4, 4, TextureFormat::RGBA32, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(ReadLevel(texture, 8, 0), base);
    device->DeleteTexture(texture);
}

TEST_F(GLES2TextureUpload, CubeFacesReadBackAsTheirSource)
{
    // RGBA32 goes up as it is and ARGB32 has to be converted, so both ways through the cube upload
    // are covered.
    for (TextureFormat format : {TextureFormat(TextureFormat::RGBA32), TextureFormat(TextureFormat::ARGB32)})
    {
        const int edge = 4, levels = 3;
        // The distance between faces in the data: each face is followed by its own smaller levels
        // before the next face begins. Here that is 64 + 16 + 4 = 84 bytes, 504 for the cube.
        const size_t face = size_t(CalculateMipChainSize(edge, edge, format, levels));
        const std::vector<uint8_t> data = Noise(face * 6, 40u + uint32_t(format.value));
        const TextureID texture = device->CreateTextureID();
        LogCapture log;
        device->UploadTextureCube(texture, data.data(), int(data.size()), int(face), edge, format, levels, 0, 0);
        EXPECT_TRUE(log.Errors().empty());
        // ReadCubeFace adds i to GL_TEXTURE_CUBE_MAP_POSITIVE_X, so this also fixes the order of
        // the faces in the data as that of the GL enums. Only level 0 of each face is compared.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ReadCubeFace(texture, edge, i), AsRGBA32(data.data() + face * size_t(i), edge, format))
                << "format " << format.value << " face " << i;
        OutsideAllocation record;
        ASSERT_TRUE(FindOutsideAllocation(uintptr_t(texture.m_ID), record));
        EXPECT_EQ(record.size, data.size());
        device->DeleteTexture(texture);
    }
}

TEST(GLESTextureFormats, CompressedSizesAndUploadChoices)
{
    int internal = 0, size = 0;
    // PVRTC images have a smallest stored size. At 4 bits a pixel it is 8x8, so a 4x4 image still
    // takes 8 * 8 * 4 / 8 = 32 bytes; at 2 bits it is 16x8, again 32 bytes.
    CompressedImageSize(TextureFormat::PVRTC_RGB4, false, 4, 4, internal, size);
    EXPECT_EQ(size, 32);
    CompressedImageSize(TextureFormat::PVRTC_RGB2, false, 8, 8, internal, size);
    EXPECT_EQ(size, 32);
    // Sizes are rounded up to whole 4x4 blocks: 5x3 needs 2 by 1 blocks of 8 bytes, which is 16.
    CompressedImageSize(TextureFormat::DXT1, true, 5, 3, internal, size);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(internal, GL_COMPRESSED_SRGB_S3TC_DXT1_NV);
    // An internal format of 0 marks a format that is not compressed.
    CompressedImageSize(TextureFormat::RGBA32, false, 4, 4, internal, size);
    EXPECT_EQ(internal, 0);

    bool compressed = false, decompress = false;
    // ARGB32 and BGR24 only need their channels reordered, so the choice is an uncompressed format
    // of the same pixel size with both flags false. A format that has to be decoded sets
    // decompress and becomes RGBA32.
    EXPECT_EQ(ChooseUploadFormat(TextureFormat::ARGB32, compressed, decompress), TextureFormat::RGBA32);
    EXPECT_FALSE(compressed || decompress);
    EXPECT_EQ(ChooseUploadFormat(TextureFormat::BGR24, compressed, decompress), TextureFormat::RGB24);
    LogCapture log;
    EXPECT_EQ(ChooseUploadFormat(TextureFormat::ASTC_RGBA_8x8, compressed, decompress), TextureFormat::RGBA32);
    EXPECT_TRUE(decompress);
    EXPECT_FALSE(compressed);
    EXPECT_EQ(log.Console(), ""); // no notice for this family
    EXPECT_EQ(GetGLTextureFormat(TextureFormat::RGB24, 1), GL_SRGB_EXT);
    EXPECT_EQ(GetGLTextureFormat(TextureFormat::RGB24, 3), GL_RGB);
}
} // namespace
