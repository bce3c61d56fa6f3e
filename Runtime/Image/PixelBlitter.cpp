/*
 * Copies, converts, scales and flips blocks of pixels in memory. BlitImage chooses the path: equal
 * formats without scaling go row by row through memcpy, two integer formats through a span
 * converter picked once and run for each row, and the remaining pairs through BlitFloatImage.
 * Formats are compared and converted by descriptors of channel masks; without a channel type in
 * them, BlitImage and FlipImageY do nothing. BlitImageAt clips first and then passes BlitImage two
 * views into the same memory. Pitch is in bytes and may be negative.
 */
#include "Runtime/Image/PixelBlitter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Image/FloatBlitter.h"
#include "Runtime/Image/SpanConverter.h"

namespace
{
// Each product in single precision, truncated toward zero.
constexpr LuminanceWeights MakeLuminanceWeights()
{
    // Entries are for blue, green and red in that order. Truncation makes white come to 29 + 149 +
    // 76 = 254, not 255.
    LuminanceWeights t{};
    for (int i = 0; i < 256; ++i)
    {
        t.entries[i][0] = uint8_t(int(float(i) * 0.114f));
        t.entries[i][1] = uint8_t(int(float(i) * 0.587f));
        t.entries[i][2] = uint8_t(int(float(i) * 0.299f));
        t.entries[i][3] = 0;
    }
    return t;
}

static_assert(MakeLuminanceWeights().entries[255][0] == 29 && MakeLuminanceWeights().entries[255][1] == 149 &&
              MakeLuminanceWeights().entries[255][2] == 76);

bool HasChannelType(const PixelFormatDescriptor& d)
{
    return (d.layout & PixelFormatDescriptor::kChannelTypeMask) != 0;
}

// Copies only the area both surfaces share and leaves other destination pixels alone. The formats
// must be equal, since the source's pixel size is used for both.
void CopyRows(const BlitSurface& destination, const BlitSurface& source)
{
    const int32_t rows = std::min(destination.height, source.height);
    const size_t bytes = size_t(std::min(destination.width, source.width)) * source.descriptor.BytesPerPixel();
    uint8_t* dst = destination.data;
    const uint8_t* src = source.data;
    for (int32_t y = 0; y < rows; ++y)
    {
        std::memcpy(dst, src, bytes);
        dst += destination.pitch;
        src += source.pitch;
    }
}

void BlitSpans(const BlitSurface& destination, const BlitSurface& source, uint32_t modeBits)
{
    SpanConverterSetup setup;
    // Without a converter the destination stays unchanged. Otherwise the path below follows the
    // mode in setup, not the one passed in.
    SelectBlitSpanConverter(setup, destination.descriptor, source.descriptor, modeBits);
    if (!setup.converter)
        return;
    BlitSpanArgs args{};
    if (!(setup.modeBits & kSpanScale))
    {
        args.width = std::min(destination.width, source.width);
        args.destRow = destination.data;
        args.srcRow = source.data;
        const int32_t rows = std::min(destination.height, source.height);
        for (int32_t y = 0; y < rows; ++y)
        {
            setup.converter(setup, args);
            args.destRow += destination.pitch;
            args.srcRow += source.pitch;
        }
        return;
    }
    const bool bilinear = (setup.modeBits & kSpanBilinear) != 0;
    int32_t xStep, xStart, yStep, yStart;
    CalculateBlitSteps(source.width, destination.width, bilinear, xStep, xStart);
    CalculateBlitSteps(source.height, destination.height, bilinear, yStep, yStart);
    args.width = destination.width;
    args.xStart = uint32_t(xStart);
    args.xStep = uint32_t(xStep);
    args.destRow = destination.data;
    // Position in 16.16 fixed point: the high bits choose the source row, the low 16 are the share
    // of the next one.
    int32_t y = yStart;
    for (int32_t row = 0; row < destination.height; ++row)
    {
        // By row index, so that surfaces stepping upwards (negative pitch) are clamped alike.
        const int32_t sourceRow = y >> 16;
        args.srcRow = source.data + ptrdiff_t(sourceRow) * source.pitch;
        // The last source row is its own successor, so a blend there never reads beyond the
        // surface.
        args.nextSrcRow = sourceRow + 1 < source.height ? args.srcRow + source.pitch : args.srcRow;
        args.yFraction = uint32_t(y) & 0xFFFF;
        setup.converter(setup, args);
        args.destRow += destination.pitch;
        y += yStep;
    }
}

// The count is in units, not pixels or bytes. memcpy moves each unit because rows need not be
// aligned for it.
template <class Unit>
void SwapRows(uint8_t* top, uint8_t* bottom, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        Unit a, b;
        std::memcpy(&a, top + i * sizeof(Unit), sizeof(Unit));
        std::memcpy(&b, bottom + i * sizeof(Unit), sizeof(Unit));
        std::memcpy(top + i * sizeof(Unit), &b, sizeof(Unit));
        std::memcpy(bottom + i * sizeof(Unit), &a, sizeof(Unit));
    }
}
} // namespace

// Built at compile time, so it is complete before any converter on any thread reads it.
constinit const LuminanceWeights LuminanceWeightTable = MakeLuminanceWeights();

// Assumes the set bits are adjacent, as the width is taken from the outermost two. For 0x07E0 the
// highest is bit 10 and the lowest bit 5, giving width 6 and top bit 10.
void GetMaskWidthAndTopBit(uint32_t mask, uint8_t& width, uint8_t& topBit)
{
    // The bit-counting builtins are undefined for 0, so a missing channel is marked here with
    // width 0 and top bit 0xFF.
    if (mask == 0)
    {
        width = 0;
        topBit = 0xFF;
        return;
    }
    const int high = 31 - __builtin_clz(mask);
    const int low = __builtin_ctz(mask);
    width = uint8_t(high - low + 1);
    topBit = uint8_t(high);
}

void InitPixelFormatDescriptor(PixelFormatDescriptor& d, uint32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask,
                               uint32_t blueMask, uint32_t alphaMask, uint32_t typeFlag)
{
    d.layout = bitsPerPixel | typeFlag | PixelFormatDescriptor::ColourLayout;
    d.redMask = redMask;
    d.greenMask = greenMask;
    d.blueMask = blueMask;
    d.alphaMask = alphaMask;
    GetMaskWidthAndTopBit(blueMask, d.widths[PixelFormatDescriptor::kBlue], d.topBits[PixelFormatDescriptor::kBlue]);
    GetMaskWidthAndTopBit(greenMask, d.widths[PixelFormatDescriptor::kGreen], d.topBits[PixelFormatDescriptor::kGreen]);
    GetMaskWidthAndTopBit(redMask, d.widths[PixelFormatDescriptor::kRed], d.topBits[PixelFormatDescriptor::kRed]);
    GetMaskWidthAndTopBit(alphaMask, d.widths[PixelFormatDescriptor::kAlpha], d.topBits[PixelFormatDescriptor::kAlpha]);
}

void GetPixelFormatDescriptor(PixelFormatDescriptor& d, TextureFormat format)
{
    const uint32_t integer = PixelFormatDescriptor::IntegerChannels;
    switch (format)
    {
    case TextureFormat::Alpha8:
        d = PixelFormatDescriptor{};
        d.layout = 8 | integer | PixelFormatDescriptor::LuminanceLayout;
        d.alphaMask = 0xFF;
        d.topBits[PixelFormatDescriptor::kBlue] = 0xFF;
        d.widths[PixelFormatDescriptor::kAlpha] = 8;
        d.topBits[PixelFormatDescriptor::kAlpha] = 7;
        return;
    case TextureFormat::ARGB4444:
        return InitPixelFormatDescriptor(d, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, integer);
    case TextureFormat::RGB24:
        // Masks apply to the pixel read as a little-endian number, so red at 0x0000FF is the first
        // byte in memory.
        return InitPixelFormatDescriptor(d, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, integer);
    case TextureFormat::RGBA32:
        return InitPixelFormatDescriptor(d, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, integer);
    case TextureFormat::ARGB32:
        return InitPixelFormatDescriptor(d, 32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, integer);
    case TextureFormat::ARGBFloat:
        // A 128-bit pixel does not fit 32-bit masks, so each mask is one bit giving the channel's
        // place: alpha 1 is first, then red 2, green 4 and blue 8. RGBAHalf below starts with red
        // instead.
        return InitPixelFormatDescriptor(d, 128, 2, 4, 8, 1, PixelFormatDescriptor::FloatChannels);
    case TextureFormat::RGB565:
        return InitPixelFormatDescriptor(d, 16, 0xF800, 0x07E0, 0x001F, 0, integer);
    case TextureFormat::BGR24:
        return InitPixelFormatDescriptor(d, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, integer);
    case TextureFormat::RGBA4444:
        return InitPixelFormatDescriptor(d, 16, 0xF000, 0x0F00, 0x00F0, 0x000F, integer);
    case TextureFormat::BGRA32:
        return InitPixelFormatDescriptor(d, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, integer);
    case TextureFormat::RGBAHalf:
        return InitPixelFormatDescriptor(d, 64, 1, 2, 4, 8, PixelFormatDescriptor::HalfChannels);
    default:
        d = PixelFormatDescriptor{};
        return;
    }
}

// Borrows data without copying, so the memory has to outlive the view.
BlitSurface BlitSurface::MakeView(int32_t width, int32_t height, int32_t pitch, const PixelFormatDescriptor& descriptor,
                                  void* data)
{
    return BlitSurface{width, height, pitch, descriptor, static_cast<uint8_t*>(data)};
}

ScratchSurface::ScratchSurface(int32_t w, int32_t h, const PixelFormatDescriptor& d)
    : BlitSurface{w, h, int32_t(w * d.BytesPerPixel()), d, nullptr}
{
    // One spare pixel follows the packed rows: 10 x 4 at 4 bytes takes 164. A negative height
    // counts as 0 rather than becoming a huge size.
    data = new uint8_t[size_t(pitch) * size_t(std::max(h, 0)) + d.BytesPerPixel()];
}

ScratchSurface::~ScratchSurface()
{
    delete[] data;
}

void CalculateBlitSteps(int32_t sourceSize, int32_t destinationSize, bool bilinear, int32_t& step, int32_t& start)
{
    // In 64 bits so that sizes of 32768 and more give a wrong step rather than undefined behaviour.
    const int64_t fixedSource = int64_t(sourceSize) * 65536;
    // Nearest sampling starts half a step in: from 4 to 2, step is 2.0 and start 1.0, taking rows
    // 1 and 3. Bilinear shrinking backs off another half pixel, to 0.5 and 2.5, and so blends rows
    // 0 with 1 and 2 with 3.
    if (!bilinear || destinationSize < sourceSize)
    {
        step = int32_t(fixedSource / destinationSize);
        start = bilinear ? (step >> 1) - 0x8000 : step >> 1;
        return;
    }
    // Bilinear enlarging maps first pixel to first and last to last: from 2 to 4, step is 65536 /
    // 3 = 21845 and the last position 65535, just short of row 1. A size of 1 would otherwise
    // divide by zero.
    const int32_t divisor = destinationSize == 1 ? 1 : destinationSize - 1;
    step = int32_t((fixedSource - 65536) / divisor);
    start = 0;
}

void BlitImage(const BlitSurface& destination, const BlitSurface& source, int mode)
{
    if (destination.width <= 0 || destination.height <= 0 || !destination.data || source.width <= 0 ||
        source.height <= 0 || !source.data)
        return;
    if (!HasChannelType(destination.descriptor) || !HasChannelType(source.descriptor))
        return;
    // Equal sizes never scale, whatever the mode. With differing sizes only kBlitNearest and
    // kBlitBilinear stretch; another mode covers just the shared area on the memcpy and span
    // paths.
    const bool sizesDiffer = destination.width != source.width || destination.height != source.height;
    const bool convert = !destination.descriptor.Equals(source.descriptor);
    const bool scale = sizesDiffer && (mode == kBlitNearest || mode == kBlitBilinear);
    const bool bilinear = sizesDiffer && mode == kBlitBilinear;
    if (!convert && !scale)
        return CopyRows(destination, source);
    if (destination.descriptor.Has(PixelFormatDescriptor::IntegerChannels) &&
        source.descriptor.Has(PixelFormatDescriptor::IntegerChannels))
    {
        // Bilinear filtering never converts: between two layouts it falls back to nearest sampling.
        uint32_t modeBits = (scale ? uint32_t(kSpanScale) : 0u) | (convert ? uint32_t(kSpanConvert) : 0u) |
                            (bilinear && !convert ? uint32_t(kSpanBilinear) : 0u);
        return BlitSpans(destination, source, modeBits);
    }
    BlitFloatImage(destination, source, mode);
}

// Right and bottom are inclusive here. A 10 x 10 rectangle at 0, 0 and a 5 x 5 one at 8, 8 share 8
// to 9 on both axes, giving {8, 8, 2, 2}. result is untouched when false is returned.
bool IntersectBlitRects(const BlitRect& a, const BlitRect& b, BlitRect& result)
{
    if (b.x >= a.x + a.width || b.y >= a.y + a.height || b.x + b.width - 1 < a.x || b.y + b.height - 1 < a.y)
        return false;
    const int32_t x = std::max(a.x, b.x);
    const int32_t y = std::max(a.y, b.y);
    const int32_t right = std::min(b.x + b.width - 1, a.x + a.width - 1);
    const int32_t bottom = std::min(b.y + b.height - 1, a.y + a.height - 1);
    // Catches empty rectangles that pass the first test: at x 5 with width 0, right is 4 and lies
    // before x.
    if (right < x || bottom < y)
        return false;
    result = BlitRect{x, y, right - x + 1, bottom - y + 1};
    return true;
}

void BlitImageAt(const BlitSurface& destination, int32_t x, int32_t y, const BlitSurface& source)
{
    BlitRect clipped;
    if (!IntersectBlitRects(BlitRect{0, 0, destination.width, destination.height},
                            BlitRect{x, y, source.width, source.height}, clipped))
        return;
    if (!destination.data || !source.data)
        return;
    const BlitSurface to = BlitSurface::MakeView(
        clipped.width, clipped.height, destination.pitch, destination.descriptor,
        destination.data + ptrdiff_t(clipped.x) * destination.descriptor.BytesPerPixel() +
            ptrdiff_t(clipped.y) * destination.pitch);
    // clipped.x - x skips the source columns cut off on the left: at x = -3, clipped.x is 0 and
    // reading starts at source column 3. Rows work the same.
    const BlitSurface from = BlitSurface::MakeView(
        clipped.width, clipped.height, source.pitch, source.descriptor,
        source.data + ptrdiff_t(clipped.x - x) * source.descriptor.BytesPerPixel() +
            ptrdiff_t(clipped.y - y) * source.pitch);
    BlitImage(to, from, kBlitCopy);
}

void FlipImageY(const BlitSurface& surface)
{
    if (surface.width <= 0 || surface.height <= 0 || !surface.data || !HasChannelType(surface.descriptor))
        return;
    const int32_t bytesPerPixel = surface.descriptor.BytesPerPixel();
    void (*swap)(uint8_t*, uint8_t*, int32_t) = nullptr;
    int32_t count = surface.width;
    if (surface.descriptor.Has(PixelFormatDescriptor::HalfChannels))
    {
        swap = &SwapRows<uint16_t>;
        count = surface.width * bytesPerPixel / 2;
    }
    else if (surface.descriptor.Has(PixelFormatDescriptor::FloatChannels))
    {
        swap = &SwapRows<uint32_t>;
        count = surface.width * bytesPerPixel / 4;
    }
    else
    {
        switch (bytesPerPixel)
        {
        case 1:
            swap = &SwapRows<uint8_t>;
            break;
        case 2:
            swap = &SwapRows<uint16_t>;
            break;
        case 3:
            // No integer type has 3 bytes, so 24-bit pixels are swapped byte by byte, three units
            // each.
            swap = &SwapRows<uint8_t>;
            count = surface.width * 3;
            break;
        case 4:
            swap = &SwapRows<uint32_t>;
            break;
        default:
            return;
        }
    }
    // Works in place from the outside in: with 5 rows, 0 and 4 then 1 and 3 change places, and row
    // 2 stays.
    for (int32_t top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
        swap(surface.data + ptrdiff_t(top) * surface.pitch, surface.data + ptrdiff_t(bottom) * surface.pitch, count);
}
