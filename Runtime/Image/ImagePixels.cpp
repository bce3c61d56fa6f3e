/*
 * Reads and writes single pixels, bilinear samples and rectangles in raw pixel memory, converting
 * between stored formats and colours. The public functions check format, size and pointer before
 * any address is computed; single coordinates are then brought into range, while rectangles that
 * stick out are refused. Uncompressed texels go through ReadTexel and WriteTexel. DXT can only be
 * read, by decompressing the 4x4 blocks that cover the request. Reads pass through 8-bit colours
 * even where the caller receives floats.
 */
#include "Runtime/Image/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
const char* const kWritableFormats = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kReadableFormats =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

// Returns void so that a void function can report and leave in one statement.
void ReportError(const char* message)
{
    LogMessage(message, 0, "", __LINE__, kLogError);
}

bool IsDXT(TextureFormat f)
{
    return f == TextureFormat::DXT1 || f == TextureFormat::DXT3 || f == TextureFormat::DXT5;
}

// Gives 16 for whatever is not DXT1, so callers must have tested IsDXT first.
int32_t DXTBlockBytes(TextureFormat f)
{
    return f == TextureFormat::DXT1 ? 8 : 16;
}

// Blocks per block row follow the image size rule (whole blocks, rounded up), so levels whose width is not a
// multiple of 4 are addressed as they are stored.
int32_t DXTBlocksAcross(int32_t width)
{
    // A width of 5 gives 8 / 4 = 2 blocks; the lower bound of 1 only matters for widths below 1.
    return std::max((width + 3) / 4, 1);
}

// Must list the same formats as the switch in WriteTexel, which silently ignores a format it does
// not know.
bool IsWritable(TextureFormat f)
{
    return f == TextureFormat::Alpha8 || f == TextureFormat::RGB24 || f == TextureFormat::RGBA32 ||
           f == TextureFormat::ARGB32 || f == TextureFormat::RGB565;
}

int32_t AdjustCoordinate(int32_t v, int32_t size, bool clamp)
{
    if (clamp)
        return size <= 0 || v < 0 ? 0 : std::min(v, size - 1);
    // Keeps the wrapping below from dividing by zero.
    if (size <= 0)
        return 0;
    // 64 bits, because the multiple of size added to a very negative coordinate may not fit in 32.
    int64_t wide = v;
    // C++ remainders keep the sign of the dividend, so a negative value is lifted above zero
    // first. With size 4, -5 gains (1 + 1) * 4 = 8 and becomes 3, and -4 becomes 4, which the
    // remainder turns into 0.
    if (wide < 0)
        wide += (1 - wide / size) * int64_t(size);
    return int32_t(wide % size);
}

void AdjustCoordinates(int32_t& x, int32_t& y, int32_t width, int32_t height, bool clamp)
{
    // Pixels already inside skip the divisions. If just one coordinate is outside, adjusting the
    // other as well leaves it unchanged.
    if (x >= 0 && x < width && y >= 0 && y < height)
        return;
    x = AdjustCoordinate(x, width, clamp);
    y = AdjustCoordinate(y, height, clamp);
}

uint8_t FloatToField(float c, int maximum)
{
    if (c > 1.0f)
        return uint8_t(maximum);
    // Written as a negated comparison so that NaN, which fails both tests, also gives 0 instead of
    // reaching the integer cast.
    if (!(c > 0.0f))
        return 0;
    // Adding 0.5 rounds to the nearest step: 0.5 with maximum 63 gives 32.
    return uint8_t(c * float(maximum) + 0.5f);
}

uint16_t ReadWord16(const uint8_t* p)
{
    // Assembled from bytes, low one first, so neither the host's byte order nor the pointer's
    // alignment matters.
    return uint16_t(p[0] | p[1] << 8);
}

// Of a 16-bit pixel's nibbles the low one of each byte is replicated, the high one used as it stands.
uint8_t LowNibble(uint8_t byte)
{
    // Multiplying by 17 copies the nibble into both halves: 0xA gives 0xAA and 0xF gives 255.
    return uint8_t((byte & 0xF) * 17);
}
uint8_t HighNibble(uint8_t byte)
{
    return uint8_t(byte & 0xF0);
}

ColorRGBA32 ReadRGB565(const uint8_t* p)
{
    const uint32_t v = ReadWord16(p);
    const uint32_t r = v >> 11 & 0x1F, g = v >> 5 & 0x3F, b = v & 0x1F;
    // The top bits of each field are repeated in the freed low bits so that a full field reaches
    // 255: red 31 gives 248 | 7 = 255, and red 16 gives 128 | 4 = 132.
    return ColorRGBA32(uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255);
}

// Must stay in step with the cases of ReadTexel, whose result GetImagePixel ignores after this
// test.
bool IsTexelFormat(TextureFormat f)
{
    return f == TextureFormat::Alpha8 || f == TextureFormat::ARGB4444 || f == TextureFormat::RGBA4444 ||
           f == TextureFormat::RGB24 || f == TextureFormat::RGBA32 || f == TextureFormat::ARGB32 ||
           f == TextureFormat::BGRA32 || f == TextureFormat::RGB565;
}

// One uncompressed texel of the formats GetImagePixel reads; false for any other format.
bool ReadTexel(const uint8_t* p, TextureFormat format, ColorRGBA32& c)
{
    switch (format)
    {
    case TextureFormat::Alpha8:
        c = ColorRGBA32(255, 255, 255, p[0]);
        return true;
    case TextureFormat::ARGB4444:
        // Read as a low-byte-first word the nibbles run A, R, G, B from the top, so p[1] holds
        // alpha and red, p[0] green and blue.
        c = ColorRGBA32(LowNibble(p[1]), HighNibble(p[0]), LowNibble(p[0]), HighNibble(p[1]));
        return true;
    case TextureFormat::RGBA4444:
        c = ColorRGBA32(HighNibble(p[1]), LowNibble(p[1]), HighNibble(p[0]), LowNibble(p[0]));
        return true;
    case TextureFormat::RGB24:
        c = ColorRGBA32(p[0], p[1], p[2], 255);
        return true;
    case TextureFormat::RGBA32:
        c = ColorRGBA32(p[0], p[1], p[2], p[3]);
        return true;
    case TextureFormat::ARGB32:
        c = ColorRGBA32(p[1], p[2], p[3], p[0]);
        return true;
    case TextureFormat::BGRA32:
        c = ColorRGBA32(p[2], p[1], p[0], p[3]);
        return true;
    case TextureFormat::RGB565:
        c = ReadRGB565(p);
        return true;
    default:
        // The caller's colour is left as it was.
        return false;
    }
}

// Bytes are written only for formats IsWritable accepts; channels the format lacks are dropped.
void WriteTexel(uint8_t* p, TextureFormat format, const ColorRGBAf& c)
{
    switch (format)
    {
    case TextureFormat::Alpha8:
        p[0] = FloatToColorByte(c.a);
        break;
    case TextureFormat::RGB24:
        p[0] = FloatToColorByte(c.r);
        p[1] = FloatToColorByte(c.g);
        p[2] = FloatToColorByte(c.b);
        break;
    case TextureFormat::RGBA32:
        p[0] = FloatToColorByte(c.r);
        p[1] = FloatToColorByte(c.g);
        p[2] = FloatToColorByte(c.b);
        p[3] = FloatToColorByte(c.a);
        break;
    case TextureFormat::ARGB32:
        p[0] = FloatToColorByte(c.a);
        p[1] = FloatToColorByte(c.r);
        p[2] = FloatToColorByte(c.g);
        p[3] = FloatToColorByte(c.b);
        break;
    case TextureFormat::RGB565:
    {
        // Red 1, green 0.5 and blue 0 become the fields 31, 32 and 0, so v is 0xFC00 and the bytes
        // stored are 0x00, 0xFC.
        const uint16_t v = uint16_t(FloatToField(c.r, 31) << 11 | FloatToField(c.g, 63) << 5 | FloatToField(c.b, 31));
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        break;
    }
    default:
        break;
    }
}

const uint8_t* DXTBlockAt(const uint8_t* data, int32_t width, TextureFormat format, int32_t x, int32_t y)
{
    // For DXT1 at width 10, pixel (5, 9) lies in block 3 * 2 + 1 = 7, which starts at byte 56. The
    // coordinates must already be inside the image.
    return data + (size_t(DXTBlocksAcross(width)) * size_t(y / 4) + size_t(x / 4)) * DXTBlockBytes(format);
}

// Leaves out the two 4444 formats that single-pixel reads accept. Each uncompressed format listed
// must have a case in ReadTexel, because GetImagePixels does not look at its result.
bool IsReadableRectFormat(TextureFormat f)
{
    return f == TextureFormat::Alpha8 || f == TextureFormat::RGB24 || f == TextureFormat::RGBA32 ||
           f == TextureFormat::ARGB32 || f == TextureFormat::RGB565 || f == TextureFormat::BGRA32 || IsDXT(f);
}

// Narrower again than the rectangle formats: RGB565 is missing too. DXT must stay in both lists,
// since the bilinear DXT path reads through GetImagePixels.
bool IsBilinearFormat(TextureFormat f)
{
    return f == TextureFormat::Alpha8 || f == TextureFormat::RGB24 || f == TextureFormat::RGBA32 ||
           f == TextureFormat::ARGB32 || f == TextureFormat::BGRA32 || IsDXT(f);
}

// The checks shared by the rectangle functions, in their order; false after reporting.
bool CheckRectangle(int32_t width, int32_t height, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                    bool detailed)
{
    if (blockWidth < 1 || blockHeight < 1)
    {
        ReportError("Width and height must be positive");
        return false;
    }
    // The sums are taken in 64 bits, so a large x plus blockWidth cannot wrap round and pass as
    // inside.
    const bool outside = x < 0 || y < 0 || int64_t(x) + blockWidth > width || int64_t(y) + blockHeight > height;
    if (!outside)
        return true;
    if (!detailed)
    {
        ReportError("Texture rectangle is out of bounds");
        return false;
    }
    // Each applicable check overwrites the text; the last one is reported.
    std::string message;
    if (x < 0)
        message = FormatToString("Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        message = FormatToString("Texture rectangle is out of bounds (%d < 0)", y);
    if (int64_t(x) + blockWidth > width)
        message = FormatToString("Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width);
    if (int64_t(y) + blockHeight > height)
        message = FormatToString("Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight, height);
    ReportError(message.c_str());
    return false;
}

// Decoded DXT rectangles up to about 2 KB stay on the stack.
constexpr size_t kStackScratchBytes = 124 * 16;

// Decompresses every block the rectangle touches into a scratch area, then copies out the wanted
// part. The rectangle must already have passed CheckRectangle, because nothing is bounds-checked
// here.
bool ReadDXTRectangle(const uint8_t* data, int32_t width, TextureFormat format, int32_t x, int32_t y,
                      int32_t blockWidth, int32_t blockHeight, ColorRGBAf* out)
{
    // Grows the rectangle outwards to whole blocks: x 5 with blockWidth 6 starts at x0 4 and spans
    // (7 + 3) & ~3 = 8 pixels, columns 4 to 11.
    const int32_t x0 = x & ~3, y0 = y & ~3;
    const int32_t spanWidth = ((x + blockWidth - x0) + 3) & ~3;
    const int32_t spanHeight = ((y + blockHeight - y0) + 3) & ~3;
    const size_t bytes = size_t(spanWidth) * size_t(spanHeight) * 4;
    alignas(16) uint8_t stackScratch[kStackScratchBytes];
    uint8_t* scratch = stackScratch;
    // The stack buffer holds 31 decoded blocks of 64 bytes; a larger span takes temporary heap
    // memory, released before returning.
    if (bytes > kStackScratchBytes)
        scratch = static_cast<uint8_t*>(LabeledMalloc(bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    // One call per block row, since the next row of blocks in the source starts a full image width
    // later, not straight after the span.
    for (int32_t row = 0; row < spanHeight; row += 4)
        DecompressDXTImage(format, spanWidth, 4, DXTBlockAt(data, width, format, x0, y0 + row), spanWidth, 4,
                           scratch + size_t(row) * spanWidth * 4);
    for (int32_t r = 0; r < blockHeight; ++r)
    {
        // Skips the pixels that were decoded only because they share a block with the rectangle's
        // top or left edge.
        const uint8_t* in = scratch + (size_t(y - y0 + r) * spanWidth + (x - x0)) * 4;
        for (int32_t c = 0; c < blockWidth; ++c, in += 4)
            out[size_t(r) * blockWidth + c] = ConvertToColorRGBAf(ColorRGBA32(in[0], in[1], in[2], in[3]));
    }
    if (scratch != stackScratch)
        LabeledFree(scratch, kMemTempAlloc);
    return true;
}

// Goes through GetImagePixel so that neighbours beyond the edge are clamped or wrapped.
ColorRGBAf TexelAsFloat(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                        int32_t x, int32_t y)
{
    ColorRGBA32 c;
    GetImagePixel(c, data, width, height, format, clamp, x, y);
    return ConvertToColorRGBAf(c);
}

int32_t FloorToInt(float v)
{
    // The cast truncates towards zero, so negatives are first pushed down by almost 1: -0.25
    // becomes about -1.25 and then -1.
    return v >= 0.0f ? int32_t(v) : int32_t(v - 0.99999994f);
}
} // namespace

void SetImagePixel(const ImageReference& image, int32_t x, int32_t y, bool clamp, const ColorRGBAf& colour)
{
    const TextureFormat format = image.GetFormat();
    if (!IsWritable(format))
        return ReportError(kWritableFormats);
    if (!image.HasData())
        return;
    // Has to come before GetRowPtr, which does no range check.
    AdjustCoordinates(x, y, image.GetWidth(), image.GetHeight(), clamp);
    // Uses the view's own row stride, so a clipped view of a larger image is addressed correctly.
    WriteTexel(image.GetRowPtr(y) + size_t(x) * GetBytesPerPixel(format), format, colour);
}

void GetImagePixel(ColorRGBA32& out, const uint8_t* data, int32_t width, int32_t height, TextureFormat format,
                   bool clamp, int32_t x, int32_t y)
{
    // Set before the checks, so each early return leaves opaque white.
    out = ColorRGBA32(255, 255, 255, 255);
    if (!IsDXT(format) && !IsTexelFormat(format))
        return ReportError(kReadableFormats);
    if (!data || width <= 0 || height <= 0)
        return;
    AdjustCoordinates(x, y, width, height, clamp);
    if (IsDXT(format))
    {
        // Only the block holding the pixel is decoded. Pixel (9, 6) is column 1, row 2 of its
        // tile, at byte (2 * 4 + 1) * 4 = 36.
        uint8_t tile[16 * 4];
        DecompressDXTImage(format, 4, 4, DXTBlockAt(data, width, format, x, y), 4, 4, tile);
        const uint8_t* p = tile + ((y % 4) * 4 + x % 4) * 4;
        out = ColorRGBA32(p[0], p[1], p[2], p[3]);
        return;
    }
    // Rows are taken to have the standard stride for this width and format; there is no parameter
    // for another one.
    ReadTexel(data + size_t(y) * GetRowBytesFromWidthAndFormat(width, format) + size_t(x) * GetBytesPerPixel(format),
              format, out);
}

void GetImagePixelBilinear(ColorRGBAf& out, const uint8_t* data, int32_t width, int32_t height, TextureFormat format,
                           bool clamp, float u, float v)
{
    out = ColorRGBAf(1, 1, 1, 1);
    if (!IsBilinearFormat(format))
        return ReportError(kReadableFormats);
    if (!data || width <= 0 || height <= 0)
        return;
    const float fx = u * float(width), fy = v * float(height);
    // Floor rather than truncation keeps tx and ty from going negative left of or above the image.
    // At width 4, u 0.375 gives fx 1.5, so texels 1 and 2 are mixed half and half.
    const int32_t ix = FloorToInt(fx), iy = FloorToInt(fy);
    const float tx = fx - float(ix), ty = fy - float(iy);
    ColorRGBAf c00, c10, c01, c11;
    // When all four texels are inside, one 2x2 rectangle decodes each block it touches once,
    // instead of one decode per texel. Near the border this path is closed, because GetImagePixels
    // refuses rectangles that stick out.
    if (IsDXT(format) && ix >= 0 && iy >= 0 && ix + 1 < width && iy + 1 < height)
    {
        ColorRGBAf block[4];
        GetImagePixels(data, width, height, format, ix, iy, 2, 2, block);
        c00 = block[0];
        c10 = block[1];
        c01 = block[2];
        c11 = block[3];
    }
    else
    {
        // Past the last column, clamping repeats the edge texel while wrapping blends in the first
        // column.
        c00 = TexelAsFloat(data, width, height, format, clamp, ix, iy);
        c10 = TexelAsFloat(data, width, height, format, clamp, ix + 1, iy);
        c01 = TexelAsFloat(data, width, height, format, clamp, ix, iy + 1);
        c11 = TexelAsFloat(data, width, height, format, clamp, ix + 1, iy + 1);
    }
    // The four weights add up to 1: tx 0.25 and ty 0.5 give 0.375 for c00 and c01 and 0.125 for
    // c10 and c11.
    out = (c10 * tx + c00 * (1.0f - tx)) * (1.0f - ty) + (c01 * (1.0f - tx) + c11 * tx) * ty;
}

bool GetImagePixels(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t blockWidth, int32_t blockHeight, ColorRGBAf* out)
{
    if (!CheckRectangle(width, height, x, y, blockWidth, blockHeight, true))
        return false;
    if (!IsReadableRectFormat(format))
    {
        ReportError(kReadableFormats);
        return false;
    }
    // A null pointer is refused without a message. Whenever false is returned, out has not been
    // written.
    if (!data)
        return false;
    if (IsDXT(format))
        return ReadDXTRectangle(data, width, format, x, y, blockWidth, blockHeight, out);
    const size_t bpp = size_t(GetBytesPerPixel(format));
    const size_t rowBytes = size_t(GetRowBytesFromWidthAndFormat(width, format));
    for (int32_t r = 0; r < blockHeight; ++r)
    {
        const uint8_t* in = data + size_t(y + r) * rowBytes + size_t(x) * bpp;
        ColorRGBAf* row = out + size_t(r) * blockWidth;
        for (int32_t c = 0; c < blockWidth; ++c, in += bpp)
        {
            ColorRGBA32 texel;
            ReadTexel(in, format, texel);
            row[c] = ConvertToColorRGBAf(texel);
        }
    }
    return true;
}

bool SetImagePixels(uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t blockWidth, int32_t blockHeight, int32_t arraySize, const ColorRGBAf* colours)
{
    // The checks run in a fixed order and the first failure decides the message, so a compressed
    // format is reported before any size problem.
    if (IsCompressedTextureFormat(format))
    {
        ReportError(kWritableFormats);
        return false;
    }
    if (blockWidth < 1 || blockHeight < 1)
    {
        ReportError("Width and height must be positive");
        return false;
    }
    // Multiplied in 64 bits: 65536 * 65536 would not fit in 32.
    if (int64_t(blockWidth) * blockHeight > arraySize)
    {
        ReportError("Array size must be at least width*height");
        return false;
    }
    if (!CheckRectangle(width, height, x, y, blockWidth, blockHeight, false))
        return false;
    // Catches the uncompressed formats WriteTexel has no case for, such as BGRA32.
    if (!IsWritable(format))
    {
        ReportError(kWritableFormats);
        return false;
    }
    if (!data)
        return false;
    const size_t bpp = size_t(GetBytesPerPixel(format));
    const size_t rowBytes = size_t(GetRowBytesFromWidthAndFormat(width, format));
    for (int32_t r = 0; r < blockHeight; ++r)
    {
        uint8_t* p = data + size_t(y + r) * rowBytes + size_t(x) * bpp;
        const ColorRGBAf* row = colours + size_t(r) * blockWidth;
        for (int32_t c = 0; c < blockWidth; ++c, p += bpp)
            WriteTexel(p, format, row[c]);
    }
    return true;
}
