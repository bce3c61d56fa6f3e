/*
 * Checks the PNG and JPEG decoders and encoders on files held in memory. The decoders are fed
 * files made by libpng and libjpeg directly, so they are not judged by the project's own encoders
 * alone; the encoders are then checked by decoding what they wrote. Images keep their bottom row
 * first and files their top row first, so most pixel checks turn the row number round. A decoder
 * asks an ImageDecodeTarget for the memory to write to, and the target may refuse. The remaining
 * tests cover damaged input, size limits and the built-in error picture.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <jpeglib.h>

#include "Runtime/Image/ImageFileCoding.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Write callback for libpng, which hands over the file in pieces, so each is added at the end. The
// io pointer is the Bytes object given to png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t size)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// A PNG written by libpng itself, in any colour type and depth; rows top first, packed as the type needs.
struct PngLayout
{
    int width, height, colourType, bitDepth;
    bool interlaced;
    // libpng gets bare pointers to these rows, so there must be as many as the height and each
    // must hold a full packed row. 16-bit samples are stored high byte first.
    std::vector<Bytes> rows;
    std::vector<png_color> palette = {};
    Bytes alphas = {};        // palette tRNS
    // -1 means no tRNS, since 0 is a usable grey.
    int transparentGrey = -1; // grey tRNS
};

// Writes the samples just as the layout gives them. On a libpng error it records a test failure
// and returns no bytes, which the decoder then refuses as well.
Bytes WritePng(const PngLayout& layout)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero result, so this must be
    // set before the calls that can fail.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test file";
        return {};
    }
    png_set_write_fn(png, &out, &AppendBytes, nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.alphas.empty())
        png_set_tRNS(png, info, layout.alphas.data(), int(layout.alphas.size()), nullptr);
    if (layout.transparentGrey >= 0)
    {
        png_color_16 grey{};
        grey.gray = png_uint_16(layout.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    // png_write_png reads the pixels through these pointers, so the vector has to live until that
    // call returns. The cast is there because libpng takes pointers to non-const rows.
    std::vector<png_bytep> rows;
    for (const Bytes& row : layout.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ARGB of pixel x in file row y (top first) of a decoded image.
uint32_t ArgbAt(const Image& image, int x, int fileRow)
{
    // In an image of height 2, file row 0 is image row 1. The bytes are put together by shifts, so
    // 4, 1, 2, 3 gives 0x04010203 on any byte order.
    const uint8_t* p = image.GetRowPtr(image.GetHeight() - 1 - fileRow) + x * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller still gets the image, in whatever state decoding left it.
Image DecodePng(const Bytes& bytes)
{
    Image image;
    ImageDecodeToImage target(image);
    std::string error;
    EXPECT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), target, &error)) << error;
    return image;
}

// Makes a one-component JPEG with the same grey everywhere. Errors go to libjpeg's standard
// handler, which ends the process.
Bytes WriteGreyJpeg(int width, int height, uint8_t value)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and enlarges it as needed. It stays
    // ours to free, as jpeg_destroy_compress does not release it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that must be set before this call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(size_t(width), value);
    // jpeg_write_scanlines advances next_scanline, and the same row is given for every line.
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    // Buffer and size are final only after this call, so the copy is taken later.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}
} // namespace

// Every colour type and depth a file may have comes out as 8-bit ARGB, file row 0 at the top of the image.
TEST(ImageFileCoding, PngColourTypesBecomeARGB)
{
    struct Case
    {
        const char* name;
        PngLayout layout;
        std::vector<uint32_t> expected; // ARGB, file rows top first
    };
    std::vector<Case> cases;
    cases.push_back({"rgb", {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {{255, 0, 0, 0, 255, 0}}},
                     {0xFFFF0000, 0xFF00FF00}});
    cases.push_back({"rgba", {2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}},
                     {0x04010203, 0x08050607, 0x0C090A0B, 0x100D0E0F}});
    cases.push_back({"grey", {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 128, 255}}},
                     {0xFF000000, 0xFF808080, 0xFFFFFFFF}});
    cases.push_back({"grey alpha", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{10, 20, 30, 40}}},
                     {0x140A0A0A, 0x281E1E1E}});
    // The byte holds the samples 0, 1, 2, 3 from the high bits down. Each is multiplied by 85 to
    // fill eight bits, so 1 becomes 0x55.
    cases.push_back({"grey 2-bit", {4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {{0b00011011}}},
                     {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}});
    // The high byte of each sample is kept. 0xFF00 tells this from scaling, which would give 0xFE.
    cases.push_back({"rgb 16-bit", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}}},
                     {0xFF12ABFF}});
    PngLayout palette{3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{2, 0, 1}}};
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // One alpha for three palette entries: entry 0 gets 128 and the others are opaque. The pixels
    // use entries 2, 0, 1, so just the middle one, red, has alpha 0x80.
    palette.alphas = {128};
    cases.push_back({"palette with alpha", palette, {0xFF0000FF, 0x80FF0000, 0xFF00FF00}});
    PngLayout keyed{3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{5, 6, 7}}};
    // The pixel equal to the key gets alpha 0 but keeps its grey, hence 0x00060606.
    keyed.transparentGrey = 6;
    cases.push_back({"grey with tRNS", keyed, {0xFF050505, 0x00060606, 0xFF070707}});
    // Adam7 repeats every eight pixels, so a 9x9 image also covers passes with an incomplete block
    // at the right and bottom.
    PngLayout interlaced{9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {}};
    std::vector<uint32_t> interlacedPixels;
    for (int y = 0; y < 9; ++y)
    {
        Bytes row;
        for (int x = 0; x < 9; ++x)
        {
            const uint8_t r = uint8_t(x * 20), g = uint8_t(y * 20), b = uint8_t(x * y), a = uint8_t(255 - x - y);
            row.insert(row.end(), {r, g, b, a});
            interlacedPixels.push_back(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        }
        interlaced.rows.push_back(row);
    }
    cases.push_back({"interlaced", interlaced, interlacedPixels});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Image image = DecodePng(WritePng(c.layout));
        // ArgbAt reads four bytes a pixel in this order, so format and size are settled before any
        // pixel is read.
        ASSERT_EQ(image.GetFormat(), TextureFormat::ARGB32);
        ASSERT_EQ(image.GetWidth(), c.layout.width);
        ASSERT_EQ(image.GetHeight(), c.layout.height);
        for (int y = 0; y < c.layout.height; ++y)
            for (int x = 0; x < c.layout.width; ++x)
                EXPECT_EQ(ArgbAt(image, x, y), c.expected[size_t(y) * c.layout.width + x]) << x << "," << y;
    }
}

TEST(ImageFileCoding, PngEncodingWritesRowsUpright)
{
    // ARGB32 view, bottom row first: the file's first row is the view's last.
    const uint8_t argb[2 * 2 * 4] = {255, 1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 64, 10, 11, 12};
    Bytes bytes;
    ASSERT_TRUE(EncodeImageToPNG(ImageReference(2, 2, 8, TextureFormat::ARGB32, const_cast<uint8_t*>(argb)), bytes));
    // Byte 25 is the colour type in IHDR: 8 signature bytes, 4 of length, 4 of chunk name, 4 each
    // of width and height, and 1 of bit depth come before it.
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB_ALPHA);
    const Image back = DecodePng(bytes);
    EXPECT_EQ(std::memcmp(back.GetImageData(), argb, sizeof argb), 0);
    // The view's second row begins with 128, 7, 8, 9 and must be the file's first row.
    EXPECT_EQ(ArgbAt(back, 0, 0), 0x80070809u);

    // 16-bit colour without alpha becomes an RGB file.
    const uint16_t rgb565[2] = {0xF800, 0x07E0};
    ASSERT_TRUE(EncodeImageToPNG(ImageReference(2, 1, 4, TextureFormat::RGB565, const_cast<uint16_t*>(rgb565)), bytes));
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB);
    const Image colours = DecodePng(bytes);
    // The 5 and 6 bit values are shifted up without filling the low bits: 31 becomes 0xF8 and 63
    // becomes 0xFC.
    EXPECT_EQ(ArgbAt(colours, 0, 0), 0xFFF80000u);
    EXPECT_EQ(ArgbAt(colours, 1, 0), 0xFF00FC00u);

    // An empty view is refused. The refusal must also leave the bytes alone, because the file
    // saved below is compared with the RGB565 result still held there.
    EXPECT_FALSE(EncodeImageToPNG(ImageReference(), bytes));

    LogCapture log;
    TempFolder folder;
    const std::string path = folder.Path() + "/shot.png";
    ASSERT_TRUE(SaveImageAsPNGFile(ImageReference(2, 1, 4, TextureFormat::RGB565, const_cast<uint16_t*>(rgb565)), path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // One byte more than expected, so a file that is too long shows in the count read.
    Bytes onDisk(bytes.size() + 1);
    EXPECT_EQ(std::fread(onDisk.data(), 1, onDisk.size(), f), bytes.size());
    std::fclose(f);
    onDisk.resize(bytes.size());
    EXPECT_EQ(onDisk, bytes);
    // The folder in this path was not created, so the file cannot be opened for writing.
    EXPECT_FALSE(SaveImageAsPNGFile(ImageReference(2, 1, 4, TextureFormat::RGB565, const_cast<uint16_t*>(rgb565)),
                                    folder.Path() + "/missing/shot.png"));
}

TEST(ImageFileCoding, JpegRoundTrips)
{
    // One component: equal red, green and blue.
    const Bytes grey = WriteGreyJpeg(5, 3, 77);
    Image image;
    ImageDecodeToImage target(image);
    std::string error;
    ASSERT_TRUE(DecodeJPEGImage(grey.data(), grey.size(), target, &error)) << error;
    ASSERT_EQ(image.GetFormat(), TextureFormat::RGB24);
    ASSERT_EQ(image.GetWidth(), 5);
    for (int i = 0; i < 15; ++i)
    {
        const uint8_t* p = image.GetImageData() + i * 3;
        // JPEG is lossy, so the level may be off by one, but the three channels must be equal.
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && std::abs(p[0] - 77) <= 1) << i;
    }

    // Colour, top half red and bottom half blue in the image (so blue comes first in the file).
    Image colour(16, 16, TextureFormat::RGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            uint8_t* p = colour.GetRowPtr(y) + x * 4;
            // Row 0 is the bottom one, so rows 8 to 15 are the upper half.
            const bool top = y >= 8;
            p[0] = top ? 250 : 0;
            p[1] = 0;
            p[2] = top ? 0 : 250;
            p[3] = 255;
        }
    Bytes bytes;
    ASSERT_TRUE(EncodeImageToJPEG(colour, bytes, 95));
    Image back;
    ImageDecodeToImage backTarget(back);
    ASSERT_TRUE(DecodeJPEGImage(bytes.data(), bytes.size(), backTarget, &error)) << error;
    // The limits leave room for JPEG loss. If either direction failed to turn the rows round, the
    // two corners would swap colours and all four checks would fail.
    const uint8_t* bottomLeft = back.GetRowPtr(0);
    const uint8_t* topLeft = back.GetRowPtr(15);
    EXPECT_LT(bottomLeft[0], 20);
    EXPECT_GT(bottomLeft[2], 230);
    EXPECT_GT(topLeft[0], 230);
    EXPECT_LT(topLeft[2], 20);
}

// Output larger than the staging buffer is appended a whole buffer at a time and stays one valid file.
TEST(ImageFileCoding, LargeJpegOutputSpansSeveralStagingBuffers)
{
    // Noise at quality 100 hardly compresses, which is what makes the output long enough. The
    // fixed seed gives the same pixels in each run.
    Image noise(384, 384, TextureFormat::RGB24);
    std::mt19937 random(3);
    for (int i = 0; i < 384 * 384 * 3; ++i)
        noise.GetImageData()[i] = uint8_t(random());
    Bytes bytes;
    ASSERT_TRUE(EncodeImageToJPEG(noise, bytes, 100));
    EXPECT_GT(bytes.size(), 2u * 0xFFFF);
    // FF D9 is the JPEG end marker. Finding it last shows that the final, partly filled buffer was
    // written and nothing was added after it.
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    Image back;
    ImageDecodeToImage target(back);
    ASSERT_TRUE(DecodeJPEGImage(bytes.data(), bytes.size(), target));
    EXPECT_EQ(back.GetWidth(), 384);
}

// Damaged input is refused with a reason (or, for a JPEG cut short, decoded up to its end) and never read past.
TEST(ImageFileCoding, DamagedFilesAreRefused)
{
    LogCapture log;
    PngLayout layout{8, 8, PNG_COLOR_TYPE_RGB, 8, false, std::vector<Bytes>(8, Bytes(24, 9))};
    const Bytes png = WritePng(layout);
    Image colour(8, 8, TextureFormat::RGB24);
    std::memset(colour.GetImageData(), 99, 8 * 8 * 3);
    Bytes jpeg;
    ASSERT_TRUE(EncodeImageToJPEG(colour, jpeg, 90));

    struct Case
    {
        const char* name;
        Bytes data;
        bool png;
        const char* reason;
    };
    Bytes flipped = png;
    // Offset 40 is the last letter of the name of the chunk after IHDR: 8 signature bytes, 25 of
    // IHDR, 4 of length and three letters come before it. Flipping its bits leaves a name that is
    // not made of letters.
    flipped[40] ^= 0xFF;
    const Bytes badJpeg = {0xFF, 0xD8, 0x12, 0x34, 0x56, 0x78}; // no segment at all
    // Input without the right signature is named as not being such a file. Input that passes that
    // check and fails later gets the decode message, whose ending is not compared.
    const std::vector<Case> cases = {
        {"png cut in half", Bytes(png.begin(), png.begin() + png.size() / 2), true, "cannot decode PNG: "},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), true, "cannot decode PNG: "},
        {"png damaged", flipped, true, "cannot decode PNG: "},
        {"not a png", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, true, "not a PNG file"},
        {"empty", Bytes{}, false, "not a JPEG file"},
        {"jpeg without segments", badJpeg, false, "cannot decode JPEG: "},
        {"jpeg header only", Bytes(jpeg.begin(), jpeg.begin() + 20), false, "cannot decode JPEG: "},
    };
    for (const Case& c : cases)
    {
        // Exactly the bytes, so the sanitizer sees any read past them.
        std::vector<uint8_t> exact(c.data);
        Image image;
        ImageDecodeToImage target(image);
        std::string error;
        const bool ok = c.png ? DecodePNGImage(exact.data(), exact.size(), target, &error)
                              : DecodeJPEGImage(exact.data(), exact.size(), target, &error);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // A JPEG cut in its image data ends at the supplied end marker with the full size.
    Bytes cut(jpeg.begin(), jpeg.end() - 10);
    Image image;
    ImageDecodeToImage target(image);
    EXPECT_TRUE(DecodeJPEGImage(cut.data(), cut.size(), target));
    EXPECT_EQ(image.GetWidth(), 8);
}

// A target may refuse the size, and a header past the limits is refused before any pixel memory is taken.
TEST(ImageFileCoding, SizesAreCheckedBeforeDecoding)
{
    // Refuses each request by returning an empty view, and counts how often it was asked.
    struct Refusing : ImageDecodeTarget
    {
        int calls = 0;
        ImageReference PrepareImage(int32_t, int32_t, TextureFormat) override
        {
            ++calls;
            return ImageReference();
        }
    } refusing;
    PngLayout layout{2, 2, PNG_COLOR_TYPE_RGB, 8, false, std::vector<Bytes>(2, Bytes(6, 1))};
    const Bytes png = WritePng(layout);
    std::string error;
    EXPECT_FALSE(DecodePNGImage(png.data(), png.size(), refusing, &error));
    EXPECT_EQ(refusing.calls, 1);
    EXPECT_NE(error.find("no image of 2x2"), std::string::npos) << error;

    // One pixel too wide but only one row high, which keeps the file small.
    const Bytes wide = WriteGreyJpeg(kImageFileMaxDimension + 1, 1, 0);
    EXPECT_FALSE(DecodeJPEGImage(wide.data(), wide.size(), refusing, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    // Still 1: the width was refused before the target was asked for memory.
    EXPECT_EQ(refusing.calls, 1);
}

TEST(ImageFileCoding, ErrorImageIsARedQuestionMark)
{
    Image image;
    CreateErrorImage(image);
    ASSERT_EQ(image.GetFormat(), TextureFormat::RGB24);
    const char* const rows[8] = {
        // top row first, as seen
        "..####..", ".##..##.", ".##..##.", "....##..", "...##...", "........", "...##...", "...##...",
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t* p = image.GetRowPtr(7 - y) + x * 3;
            const bool red = rows[y][x] == '#';
            // Red and white both have full red, so green and blue alone tell the mark from the
            // background.
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], red ? 0 : 255) << x << "," << y;
            EXPECT_EQ(p[2], red ? 0 : 255) << x << "," << y;
        }
}
