#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

namespace
{
class PngImageTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Valid()); }
    std::string Path(const char* name) const { return m_Folder / name; }

    TempFolder m_Folder{"orrin-png"};
};

// A picture whose every pixel differs, alpha included, so any flip, swap or premultiplication shows.
ImageRGBA8 Gradient(uint32_t w, uint32_t h, ImageRGBA8::RowOrder order)
{
    ImageRGBA8 image;
    image.Resize(w, h, order);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = uint8_t(i * 7 + 3);
    return image;
}

void ExpectSamePicture(const ImageRGBA8& a, const ImageRGBA8& b)
{
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x)
            ASSERT_EQ(a.PixelFromTop(x, y), b.PixelFromTop(x, y)) << x << "," << y;
}

// The chunk checksum of PNG (CRC-32, as in zlib), so a patched header stays valid.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// A GL read-back (bottom row first) is stored upright and reads back top-down with the same pixels, through a
// file and through memory; an upright picture is stored as it is.
TEST_F(PngImageTest, RoundTripsBothRowOrdersExactly)
{
    for (ImageRGBA8::RowOrder order : {ImageRGBA8::kBottomUp, ImageRGBA8::kTopDown})
    {
        SCOPED_TRACE(order);
        ImageRGBA8 original = Gradient(7, 5, order);
        std::string error;
        ASSERT_TRUE(WritePngRGBA8(Path("frame.png"), original, &error)) << error;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path()), {}), 1); // no temporary left
        ImageRGBA8 fromFile;
        ASSERT_TRUE(ReadPngRGBA8(Path("frame.png"), fromFile, &error)) << error;
        EXPECT_EQ(fromFile.rowOrder, ImageRGBA8::kTopDown);
        ExpectSamePicture(original, fromFile);

        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodePngRGBA8(original, bytes, &error)) << error;
        EXPECT_EQ(bytes, ReadFile(Path("frame.png")));
        ImageRGBA8 fromMemory;
        ASSERT_TRUE(DecodePngRGBA8(bytes.data(), bytes.size(), fromMemory, &error)) << error;
        ExpectSamePicture(original, fromMemory);
    }
    // The first stored row of a bottom-up picture is the bottom of the file.
    ImageRGBA8 bottomUp = Gradient(2, 2, ImageRGBA8::kBottomUp);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePngRGBA8(bottomUp, bytes));
    ImageRGBA8 decoded;
    ASSERT_TRUE(DecodePngRGBA8(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded.pixels[8], bottomUp.pixels[0]);
}

// Files written by other tools come in other colour types; they are read as RGBA8.
TEST_F(PngImageTest, ReadsGreyFilesAsOpaqueRGBA)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = PNG_FORMAT_GRAY;
    const uint8_t grey[2] = {0, 200};
    png_alloc_size_t size = 1024;
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, grey, 0, nullptr));
    bytes.resize(size);
    ImageRGBA8 image;
    std::string error;
    ASSERT_TRUE(DecodePngRGBA8(bytes.data(), bytes.size(), image, &error)) << error;
    EXPECT_EQ(image.PixelFromTop(0, 0), 0x000000FFu);
    EXPECT_EQ(image.PixelFromTop(1, 0), 0xC8C8C8FFu);
}

// Bad input and impossible output fail with the file named and a reason; nothing is left half-written and
// the output picture is untouched.
TEST_F(PngImageTest, ReportsEveryFailureWithAReason)
{
    ImageRGBA8 good = Gradient(3, 3, ImageRGBA8::kTopDown);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePngRGBA8(good, bytes));

    // A header claiming 100000 pixels of width, with a correct checksum, so only our limit refuses it.
    std::vector<uint8_t> huge = bytes;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    uint32_t crc = Crc32(huge.data() + 12, 17);
    huge[29] = uint8_t(crc >> 24), huge[30] = uint8_t(crc >> 16), huge[31] = uint8_t(crc >> 8), huge[32] = uint8_t(crc);

    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* data;
        const char* expected;
    } cases[] = {
        {"truncated", &truncated, "cannot decode PNG: "},
        {"garbage", &garbage, "cannot decode PNG: "},
        {"huge", &huge, "out of range"},
    };
    for (const Case& c : cases)
    {
        ImageRGBA8 out = Gradient(1, 1, ImageRGBA8::kTopDown);
        std::string error;
        EXPECT_FALSE(DecodePngRGBA8(c.data->data(), c.data->size(), out, &error)) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.width, 1u) << c.name;
    }

    std::string error;
    ImageRGBA8 out;
    EXPECT_FALSE(ReadPngRGBA8(Path("missing.png"), out, &error));
    EXPECT_NE(error.find("missing.png': No such file or directory"), std::string::npos) << error;

    EXPECT_FALSE(WritePngRGBA8(Path("no/such/dir/frame.png"), good, &error));
    EXPECT_NE(error.find("frame.png': No such file or directory"), std::string::npos) << error;

    ImageRGBA8 empty;
    EXPECT_FALSE(WritePngRGBA8(Path("empty.png"), empty, &error));
    EXPECT_NE(error.find("the picture is empty"), std::string::npos) << error;
    ImageRGBA8 mismatched = good;
    mismatched.pixels.pop_back();
    EXPECT_FALSE(EncodePngRGBA8(mismatched, bytes, &error));
    EXPECT_NE(error.find("does not match its size"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(Path("empty.png")));
}
