/*
 * Reads PNG bytes from memory into ARGB images or 16-bit grey arrays, and writes images out as
 * PNG, through libpng. Each decoder or encoder fills a PngSession, hands it to libpng as error and
 * I/O pointer, and calls a helper that holds the setjmp. A libpng error stores its text in the
 * session and jumps to that helper, which returns false; the caller then destroys the libpng
 * structures, as on success, and reports the text. ARGB decoding and encoding turn the rows over,
 * so image row 0 is the bottom line, while the grey decoder keeps top-first order.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Image/ImageFileCodingPrivate.h"

namespace
{
// What libpng's callbacks share with the calling function; plain data, since a libpng error jumps back over
// everything between.
struct PngSession
{
    const uint8_t* data;
    size_t size;
    size_t position;
    std::vector<uint8_t>* out;
    bool correctGamma;
    char message[256];
};

// libpng requires that its error handler does not return. The text is copied because libpng's
// string need not outlive the call, and is cut to 255 characters.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    PngSession* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->message, sizeof session->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp)
{
}

void ReadFromMemory(png_structp png, png_bytep into, png_size_t count)
{
    PngSession* session = static_cast<PngSession*>(png_get_io_ptr(png));
    // position never exceeds size, so this subtraction cannot wrap, whereas position + count
    // could. With size 100 and position 90, a request for 20 bytes exceeds the 10 left, and
    // png_error jumps away before the memcpy.
    if (count > session->size - session->position)
        png_error(png, "the data ends inside the image");
    std::memcpy(into, session->data + session->position, count);
    session->position += count;
}

void AppendToArray(png_structp png, png_bytep bytes, png_size_t count)
{
    PngSession* session = static_cast<PngSession*>(png_get_io_ptr(png));
    session->out->insert(session->out->end(), bytes, bytes + count);
}

// Appended bytes are already in the array. A null flush callback would make libpng use its
// default, which treats the I/O pointer as a FILE.
void FlushNothing(png_structp)
{
}

// Transformations to 8-bit ARGB, in libpng's required order; answers the number of interlace passes.
int RequestARGB(png_structp png, png_infop info, bool correctGamma)
{
    // Both describe the file's own format and are read before png_read_update_info rewrites info
    // for the transformed rows.
    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Pixels with alpha get it moved to the front; those without get an opaque 0xFF byte there
    // instead, so both end as four bytes.
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma;
    // A file without a gAMA chunk is left uncorrected. libpng works from the product of the two
    // gammas: a file gamma of 0.5 gives 1.0 and leaves the samples unchanged.
    if (correctGamma && png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    // Gives 7 for an Adam7 file and 1 otherwise. It has to come before png_read_update_info, which
    // makes png_get_rowbytes report the new layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

// Kept apart from the decoder's frame so the jump back skips no destructor.
bool DecodePngRows(PngSession& session, png_structp png, png_infop info, ImageDecodeTarget& target,
                   std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &session, &ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Checked from the header alone, before the target or the row array takes memory for the
    // claimed dimensions.
    if (!ImageFileSizeAllowed(width, height, session.message, sizeof session.message))
        return false;
    const int passes = RequestARGB(png, info, session.correctGamma);
    // libpng will write this many bytes through each row pointer, so anything but four bytes a
    // pixel is refused before the target is prepared.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
    {
        std::snprintf(session.message, sizeof session.message, "the pixel layout could not be made ARGB");
        return false;
    }
    const ImageReference view = target.PrepareImage(int32_t(width), int32_t(height), TextureFormat::ARGB32);
    if (!view.HasData())
    {
        std::snprintf(session.message, sizeof session.message, "no image of %ux%u could be made", width, height);
        return false;
    }
    rows.resize(height);
    // PNG stores the top line first: with a height of 4, file row 0 goes to image row 3 and file
    // row 3 to image row 0.
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = view.GetRowPtr(int32_t(height - 1 - i));
    // Each pass of an interlaced file fills in further pixels of the same rows. An error here
    // leaves the target prepared and perhaps partly filled.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, rows.data(), nullptr, height);
    // Reads on to the end chunk, so data cut off after the last pixel still counts as a failure.
    png_read_end(png, nullptr);
    return true;
}

// Kept apart from the decoder's frame, with its buffers the caller's, so the jump back skips no destructor.
bool DecodePngGreyRows(PngSession& session, png_structp png, png_infop info, uint32_t (&size)[2], int& bitDepth,
                       std::vector<uint8_t>& pixels, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &session, &ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (!ImageFileSizeAllowed(w, h, session.message, sizeof session.message))
        return false;
    const int colourType = png_get_color_type(png, info);
    bitDepth = png_get_bit_depth(png, info);
    if (colourType != PNG_COLOR_TYPE_GRAY)
    {
        std::snprintf(session.message, sizeof session.message, "a grey image is needed, not colour type %d",
                      colourType);
        return false;
    }
    // Narrower grey expands to the full 8-bit range; 16-bit samples come in the host's byte order.
    if (bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_swap(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t sampleBytes = bitDepth == 16 ? 2 : 1;
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != size_t(w) * sampleBytes)
    {
        std::snprintf(session.message, sizeof session.message, "the grey rows have an unexpected layout");
        return false;
    }
    pixels.resize(rowBytes * h);
    rows.resize(h);
    for (png_uint_32 i = 0; i < h; ++i)
        rows[i] = pixels.data() + rowBytes * i;
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, rows.data(), nullptr, h);
    png_read_end(png, nullptr);
    size[0] = w;
    size[1] = h;
    return true;
}

// Expects RGB24 or RGBA32 pixels, whose bytes already lie in PNG's order, so no transformation is
// requested.
bool EncodePngRows(PngSession& session, png_structp png, png_infop info, const ImageReference& image, bool rgb)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &session, &AppendToArray, &FlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image.GetWidth()), png_uint_32(image.GetHeight()), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Last image row first, undoing the flip of DecodePngRows, so a decoded and re-encoded picture
    // stays upright.
    for (int32_t y = image.GetHeight() - 1; y >= 0; --y)
        png_write_row(png, image.GetRowPtr(y));
    png_write_end(png, info);
    return true;
}
} // namespace

bool DecodePNGImage(const uint8_t* data, size_t size, ImageDecodeTarget& target, std::string* error,
                    bool correctGamma)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return ImageFileFail(error, "cannot decode PNG: not a PNG file");
    // Reading starts at 0 although the signature was just compared: png_read_info expects to read
    // those 8 bytes itself.
    PngSession session{data, size, 0, nullptr, correctGamma, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, &OnPngError, &IgnorePngWarning);
    if (!png)
        return ImageFileFail(error, "cannot decode PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    const bool ok = info && DecodePngRows(session, png, info, target, rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return ImageFileFail(error, std::string("cannot decode PNG: ") + session.message);
    return true;
}

// The outputs are written only once decoding has succeeded; a failed call leaves width, height and
// out as they were.
bool DecodePNGGrey16(const uint8_t* data, size_t size, int32_t& width, int32_t& height, std::vector<uint16_t>& out,
                     std::string* error)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return ImageFileFail(error, "cannot decode PNG: not a PNG file");
    PngSession session{data, size, 0, nullptr, false, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, &OnPngError, &IgnorePngWarning);
    if (!png)
        return ImageFileFail(error, "cannot decode PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    uint32_t size2[2] = {0, 0};
    int bitDepth = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    const bool ok = info && DecodePngGreyRows(session, png, info, size2, bitDepth, pixels, rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return ImageFileFail(error, std::string("cannot decode PNG: ") + session.message);
    width = int32_t(size2[0]);
    height = int32_t(size2[1]);
    out.resize(size_t(size2[0]) * size2[1]);
    // 16-bit samples are copied as they are. Others are 8-bit by now, and 257 repeats the byte in
    // both halves: 128 becomes 32896 (0x8080) and 255 becomes 65535, so white stays full scale.
    if (bitDepth == 16)
        std::memcpy(out.data(), pixels.data(), out.size() * 2);
    else
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = uint16_t(pixels[i] * 257);
    return true;
}

bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& out, std::string* error)
{
    if (!image.HasData())
        return ImageFileFail(error, "cannot encode PNG: the image is empty");
    const TextureFormat from = image.GetFormat();
    const bool rgb = from == TextureFormat::RGB24 || from == TextureFormat::RGB565 || from == TextureFormat::BGR24;
    Image converted(image.GetWidth(), image.GetHeight(), rgb ? TextureFormat::RGB24 : TextureFormat::RGBA32);
    converted.BlitImage(image, kBlitCopy);
    PngSession session{nullptr, 0, 0, &out, false, {}};
    // AppendToArray only adds at the end, so old contents must go first. A failure after this
    // point leaves out empty or with a partial PNG.
    out.clear();
    out.reserve(4096);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, &OnPngError, &IgnorePngWarning);
    if (!png)
        return ImageFileFail(error, "cannot encode PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    const bool ok = info && EncodePngRows(session, png, info, converted, rgb);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        return ImageFileFail(error, std::string("cannot encode PNG: ") + session.message);
    return !out.empty();
}

bool SaveImageAsPNGFile(const ImageReference& image, const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    // The whole PNG is built in memory first, so a failed encoding never touches the file at path.
    if (!EncodeImageToPNG(image, bytes, error))
        return false;
    if (!WriteBytesToFile(bytes.data(), int32_t(bytes.size()), path))
        return ImageFileFail(error, "cannot write PNG '" + path + "'");
    return true;
}
