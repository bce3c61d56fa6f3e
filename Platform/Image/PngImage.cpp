/*
 * Converts between ImageRGBA8 pictures and PNG data through libpng's simplified API, with files or
 * memory at the other end. Writing checks the picture, encodes it to memory and then puts the
 * finished bytes on disk; both readers parse the header themselves and share FinishRead for the
 * limits and the pixels. Decoded pictures come out top row first, and a caller's picture is
 * replaced only after a complete decode. Failures return false with a text, if the caller passed a
 * place for it.
 */
#include "Platform/Image/PngImage.h"

#include "Platform/Image/ImageRGBA8.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

bool CheckImage(const ImageRGBA8& image, std::string* error)
{
    if (image.width == 0 || image.height == 0)
        return Fail(error, "the picture is empty");
    // The product is taken in 64 bits, as two 32-bit sides could wrap around and slip under the
    // pixel limit.
    if (image.width > kPngMaxDimension || image.height > kPngMaxDimension ||
        uint64_t(image.width) * image.height > kPngMaxPixels)
        return Fail(error, "the picture size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                               " is out of range");
    // libpng gets a bare pointer and a stride, not a buffer length, so a short buffer would be
    // read past its end.
    if (image.pixels.size() != size_t(image.width) * image.height * 4)
        return Fail(error, "the picture's pixel buffer does not match its size");
    return true;
}

void PrepareWrite(png_image& png, const ImageRGBA8& image)
{
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
}

// A negative stride makes libpng start at the last row: that is how bottom-up rows come out upright.
png_int_32 Stride(const ImageRGBA8& image)
{
    // Counted in bytes, which equals libpng's component count at 8 bits per channel: a width of
    // 100 gives 400, or -400 for bottom-up rows.
    png_int_32 stride = (png_int_32)image.width * 4;
    return image.rowOrder == ImageRGBA8::kBottomUp ? -stride : stride;
}

bool FinishRead(png_image& png, ImageRGBA8& out, const std::string& what, std::string* error)
{
    // Checked before Resize, so a header claiming a huge size cannot cause a huge allocation. png
    // still holds its read state here and must be freed by hand.
    if (png.width == 0 || png.height == 0 || png.width > kPngMaxDimension || png.height > kPngMaxDimension ||
        uint64_t(png.width) * png.height > kPngMaxPixels)
    {
        std::string size = std::to_string(png.width) + "x" + std::to_string(png.height);
        png_image_free(&png);
        return Fail(error, what + ": picture size " + size + " is out of range");
    }
    // Set between begin and finish, this makes libpng convert whatever the file holds, such as
    // palette or grey, to four bytes per pixel.
    png.format = PNG_FORMAT_RGBA;
    ImageRGBA8 image;
    image.Resize(png.width, png.height, ImageRGBA8::kTopDown);
    // A stride of 0 means tightly packed rows from the top, which is the layout Resize prepared.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
    {
        std::string message = png.message;
        png_image_free(&png);
        return Fail(error, what + ": " + message);
    }
    out = std::move(image);
    return true;
}
} // namespace

bool WritePngRGBA8(const std::string& path, const ImageRGBA8& image, std::string* error)
{
    std::string reason;
    if (!CheckImage(image, &reason))
        return Fail(error, "cannot write PNG '" + path + "': " + reason);
    std::vector<uint8_t> bytes;
    if (!EncodePngRGBA8(image, bytes, &reason))
        return Fail(error, "cannot write PNG '" + path + "': " + reason);
    // Written whole to a temporary file and renamed, so a reader never sees half a picture.
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    FILE* f = fopen(temporary.c_str(), "wb");
    if (!f)
        return Fail(error, "cannot write PNG '" + path + "': " + strerror(errno));
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once, because the fclose below may change errno.
    int writeErrno = errno;
    // Buffered bytes may reach the disk only here, so a full disk can show up at the close. The ok
    // test keeps the first error.
    if (fclose(f) != 0 && ok)
    {
        ok = false;
        writeErrno = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0)
    {
        ok = false;
        writeErrno = errno;
    }
    if (!ok)
    {
        remove(temporary.c_str());
        return Fail(error, "cannot write PNG '" + path + "': " + strerror(writeErrno));
    }
    return true;
}

bool EncodePngRGBA8(const ImageRGBA8& image, std::vector<uint8_t>& out, std::string* error)
{
    if (!CheckImage(image, error))
        return false;
    png_image png;
    PrepareWrite(png, image);
    png_alloc_size_t size = 0;
    // The first pass encodes without storing anything, just to learn the size; the second fills a
    // buffer of that size. The picture is therefore compressed twice.
    if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), Stride(image), nullptr))
    {
        std::string message = png.message;
        png_image_free(&png);
        return Fail(error, "PNG encoding failed: " + message);
    }
    out.resize(size);
    // The first pass has used up the structure, so it is set up afresh.
    PrepareWrite(png, image);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), Stride(image), nullptr))
    {
        std::string message = png.message;
        png_image_free(&png);
        out.clear();
        return Fail(error, "PNG encoding failed: " + message);
    }
    out.resize(size);
    return true;
}

bool ReadPngRGBA8(const std::string& path, ImageRGBA8& out, std::string* error)
{
    std::string what = "cannot read PNG '" + path + "'";
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return Fail(error, what + ": " + strerror(errno));
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // libpng reads from the stream we own; it is closed here whatever happens.
    bool ok = png_image_begin_read_from_stdio(&png, f) != 0;
    if (!ok)
    {
        std::string message = png.message;
        png_image_free(&png);
        fclose(f);
        return Fail(error, what + ": " + message);
    }
    // The pixels are still read from f at this point, so it may be closed only afterwards.
    ok = FinishRead(png, out, what, error);
    fclose(f);
    return ok;
}

bool DecodePngRGBA8(const uint8_t* data, size_t size, ImageRGBA8& out, std::string* error)
{
    if (!data || size == 0)
        return Fail(error, "cannot decode PNG: no data");
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
    {
        std::string message = png.message;
        png_image_free(&png);
        return Fail(error, "cannot decode PNG: " + message);
    }
    return FinishRead(png, out, "cannot decode PNG", error);
}
