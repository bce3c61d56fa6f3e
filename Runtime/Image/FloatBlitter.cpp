/*
 * Converts and scales pixels when at least one side of a blit has float or half channels.
 * BlitFloatImage sorts a blit by the family of each side and by whether it scales, then hands it
 * to a conversion loop or to the bilinear scaler. The loops work on the overlap of both surfaces
 * and find channels through byte offsets derived from the descriptor masks. Scaling works only on
 * four-float pixels, so mixed blits go through a float scratch surface, and combinations with
 * halves are reported as errors. Half conversions read two shared tables that InitHalfTables
 * builds once and that the converters request themselves.
 */
#include "Runtime/Image/FloatBlitter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Runtime/Image/PixelBlitter.h"
#include "Runtime/Math/Simd/SimdFloat4.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// On the C heap rather than in static data: the script collector scans the program's static data word by word
// at every collection, and this table alone would be a third of it.
uint32_t* s_HalfToFloatTable = nullptr;
}
// Indexed by the top nine bits of a float, sign and exponent. A non-zero entry is the finished
// sign and exponent of the half; zero sends the value to FloatToHalf.
uint16_t HalfExponentTable[512];

namespace
{
const char* const kDifferentFormats = "Bilinear floating-point blitter is not supported for different pixel formats";
const char* const kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";

void ReportDifferentFormats()
{
    LogMessage(kDifferentFormats, 0, "", 488, kLogError, 0, 0);
}

void ReportOnlyRGBAFloat()
{
    LogMessage(kOnlyRGBAFloat, 0, "", 493, kLogError, 0, 0);
}

// Built on the first conversion rather than before main: most processes convert no half and would touch the
// 256 KiB table for nothing.
std::once_flag s_HalfTablesOnce;

// Computes one table entry. The exponent is rebased by 112, the difference between the biases 127
// and 15: 0x3C00 has exponent 15, which becomes 127 and gives 0x3F800000, or 1.0.
uint32_t HalfBitsToFloatBits(uint32_t h)
{
    const uint32_t sign = (h & 0x8000) << 16;
    uint32_t exponent = (h >> 10) & 0x1F;
    uint32_t mantissa = h & 0x3FF;
    if (exponent == 0)
    {
        if (mantissa == 0)
            return sign;
        // Subnormal: normalise.
        exponent = 113;
        // Ends because the mantissa is not zero here. For h = 1 it shifts ten times and leaves
        // exponent 103, which is 2^-24; the leading bit is then dropped, as a normal float implies
        // it.
        while (!(mantissa & 0x400))
        {
            mantissa <<= 1;
            --exponent;
        }
        mantissa &= 0x3FF;
        return sign | exponent << 23 | mantissa << 13;
    }
    // Infinities and NaNs keep the all-ones exponent, and the mantissa moves up unchanged.
    if (exponent == 31)
        return sign | 0x7F800000 | mantissa << 13;
    return sign | (exponent + 112) << 23 | mantissa << 13;
}

bool IsFloat(const PixelFormatDescriptor& d)
{
    return d.Has(PixelFormatDescriptor::FloatChannels);
}
bool IsHalf(const PixelFormatDescriptor& d)
{
    return d.Has(PixelFormatDescriptor::HalfChannels);
}
bool IsFloatFamily(const PixelFormatDescriptor& d)
{
    return IsFloat(d) || IsHalf(d);
}

// Channel masks in the order red, green, blue, alpha.
void ChannelMasks(const PixelFormatDescriptor& d, uint32_t masks[4])
{
    masks[0] = d.redMask;
    masks[1] = d.greenMask;
    masks[2] = d.blueMask;
    masks[3] = d.alphaMask;
}

// Zero is handled apart because __builtin_clz is undefined for it.
int TopBit(uint32_t mask)
{
    return mask ? 31 - __builtin_clz(mask) : -1;
}

// Where each channel of a float or half pixel lies, and the step between pixels.
struct FloatPixelLayout
{
    bool half;
    int offsets[4]; // bytes from the pixel start; -1 when absent
    int step;
};

// Turns a surface's masks and pitch into byte offsets, so that the loops below need not know the
// channel order.
FloatPixelLayout MakeFloatLayout(const BlitSurface& s)
{
    FloatPixelLayout l{};
    l.half = IsHalf(s.descriptor);
    const int channelSize = l.half ? 2 : 4;
    uint32_t masks[4];
    ChannelMasks(s.descriptor, masks);
    // In these formats the top bit of a mask counts channels, not bits: a mask of 0x4 places the
    // channel 8 bytes in for floats and 4 bytes in for halves.
    for (int c = 0; c < 4; ++c)
        l.offsets[c] = masks[c] ? TopBit(masks[c]) * channelSize : -1;
    // The pixel size is taken from the pitch and rounded down to whole channels, so padding has to
    // stay below one channel per pixel. A half surface of width 2 and pitch 18 gives 9, rounded to
    // 8. The absolute value keeps the step positive for a negative pitch.
    l.step = s.width > 0 ? (std::abs(s.pitch) / s.width) / channelSize * channelSize : 0;
    return l;
}

// The channel must be present, since an offset of -1 would read before the pixel. Copying the
// bytes avoids any demand on alignment.
float ReadFloatChannel(const uint8_t* pixel, const FloatPixelLayout& l, int c)
{
    if (l.half)
    {
        uint16_t h;
        std::memcpy(&h, pixel + l.offsets[c], 2);
        return HalfToFloat(h);
    }
    float v;
    std::memcpy(&v, pixel + l.offsets[c], 4);
    return v;
}

// Values are not limited to 0..1 here; those too large for a half become infinity.
void WriteFloatChannel(uint8_t* pixel, const FloatPixelLayout& l, int c, float v)
{
    if (l.half)
    {
        uint16_t h = FloatToHalfFast(v);
        std::memcpy(pixel + l.offsets[c], &h, 2);
        return;
    }
    std::memcpy(pixel + l.offsets[c], &v, 4);
}

// The four 8-bit layouts the float loops read and write directly, in the order they are tried.
struct DirectLayouts
{
    // Entry 0 doubles as the scratch layout returned by BGRA32Layout, so it must stay first.
    PixelFormatDescriptor layouts[4];
    DirectLayouts()
    {
        const uint32_t integer = PixelFormatDescriptor::IntegerChannels;
        InitPixelFormatDescriptor(layouts[0], 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, integer);
        InitPixelFormatDescriptor(layouts[1], 32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, integer);
        InitPixelFormatDescriptor(layouts[2], 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, integer);
        InitPixelFormatDescriptor(layouts[3], 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, integer);
    }
};

// Built on first use, which the language makes thread-safe for a local static.
const DirectLayouts& GetDirectLayouts()
{
    static const DirectLayouts layouts;
    return layouts;
}

bool IsDirectLayout(const PixelFormatDescriptor& d)
{
    for (const PixelFormatDescriptor& layout : GetDirectLayouts().layouts)
        if (d.Equals(layout))
            return true;
    return false;
}

const PixelFormatDescriptor& BGRA32Layout()
{
    return GetDirectLayouts().layouts[0];
}

// Byte offsets of the channels of a direct 8-bit layout; -1 when absent.
void DirectOffsets(const PixelFormatDescriptor& d, int offsets[4])
{
    uint32_t masks[4];
    ChannelMasks(d, masks);
    // A mask of 0x00FF0000 has its top bit at 23 and so lies in byte 2, counting from the lowest
    // byte of a little-endian pixel.
    for (int c = 0; c < 4; ++c)
        offsets[c] = masks[c] ? TopBit(masks[c]) / 8 : -1;
}

// Maps 0..255 to 0..1. A channel the source lacks is read as 255, so missing alpha becomes 1.0.
void ConvertDirectToFloat(const BlitSurface& destination, const BlitSurface& source)
{
    const float k = 1.0f / 255.0f;
    const FloatPixelLayout to = MakeFloatLayout(destination);
    int from[4];
    DirectOffsets(source.descriptor, from);
    const int sourceStep = int(source.descriptor.BytesPerPixel());
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y)
    {
        // Widened before the multiplication so that large images do not overflow 32 bits; a
        // negative pitch works too.
        uint8_t* out = destination.data + ptrdiff_t(y) * destination.pitch;
        const uint8_t* in = source.data + ptrdiff_t(y) * source.pitch;
        for (int32_t x = 0; x < width; ++x, out += to.step, in += sourceStep)
            for (int c = 0; c < 4; ++c)
                if (to.offsets[c] >= 0)
                    WriteFloatChannel(out, to, c, float(from[c] >= 0 ? in[from[c]] : 255) * k);
    }
}

uint8_t FloatToByte(float v)
{
    if (v < 0.0f)
        return 0;
    if (v > 1.0f)
        return 255;
    // A NaN fails both comparisons above and would reach the integer conversion, where the result
    // is undefined.
    if (v != v)
        return 0;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
    return uint8_t(int(v * 255.0f + 0.5f));
}

// The reverse of ConvertDirectToFloat: values are clamped to 0..1, and channels the float source
// lacks are written as 255.
void ConvertFloatToDirect(const BlitSurface& destination, const BlitSurface& source)
{
    const FloatPixelLayout from = MakeFloatLayout(source);
    int to[4];
    DirectOffsets(destination.descriptor, to);
    const int destinationStep = int(destination.descriptor.BytesPerPixel());
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* out = destination.data + ptrdiff_t(y) * destination.pitch;
        const uint8_t* in = source.data + ptrdiff_t(y) * source.pitch;
        for (int32_t x = 0; x < width; ++x, out += destinationStep, in += from.step)
            for (int c = 0; c < 4; ++c)
                if (to[c] >= 0)
                    out[to[c]] = from.offsets[c] >= 0 ? FloatToByte(ReadFloatChannel(in, from, c)) : 255;
    }
}

// Handles any pairing of float and half layouts, including a change of channel order. Channels
// only the destination has are set to 1.0.
void ConvertBetweenFloatLayouts(const BlitSurface& destination, const BlitSurface& source)
{
    const FloatPixelLayout to = MakeFloatLayout(destination);
    const FloatPixelLayout from = MakeFloatLayout(source);
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* out = destination.data + ptrdiff_t(y) * destination.pitch;
        const uint8_t* in = source.data + ptrdiff_t(y) * source.pitch;
        for (int32_t x = 0; x < width; ++x, out += to.step, in += from.step)
        {
            for (int c = 0; c < 4; ++c)
            {
                if (to.offsets[c] < 0)
                    continue;
                if (from.offsets[c] < 0)
                {
                    WriteFloatChannel(out, to, c, 1.0f);
                    continue;
                }
                // Equal kinds move the bits unchanged, so NaN payloads survive.
                if (to.half == from.half)
                    std::memcpy(out + to.offsets[c], in + from.offsets[c], to.half ? 2 : 4);
                else
                    WriteFloatChannel(out, to, c, ReadFloatChannel(in, from, c));
            }
        }
    }
}
} // namespace

// May be called from any thread and as often as needed; threads arriving during the build wait for
// it to finish.
void InitHalfTables()
{
    std::call_once(s_HalfTablesOnce, [] {
        s_HalfToFloatTable = new uint32_t[65536]; // kept for the process
        for (uint32_t h = 0; h < 65536; ++h)
            s_HalfToFloatTable[h] = HalfBitsToFloatBits(h);
        // Bit 8 of i is the sign and the low eight bits are the float exponent. Exponents 113 to
        // 141 map to half exponents 1 to 29, so 127 gives 0x3C00. Such entries are never zero,
        // which leaves zero free as the slow-path mark, and a rounding carry ends at exponent 30
        // at most, still finite.
        for (uint32_t i = 0; i < 512; ++i)
        {
            const uint32_t e = i & 0xFF;
            uint16_t entry = 0;
            if (e >= 113 && e <= 141)
                entry = uint16_t(((e - 112) << 10) | (i & 0x100 ? 0x8000 : 0));
            HalfExponentTable[i] = entry;
        }
    });
}

float HalfToFloat(uint16_t half)
{
    // Lets callers convert single values without any blit having run before.
    InitHalfTables();
    float f;
    std::memcpy(&f, &s_HalfToFloatTable[half], 4);
    return f;
}

// Works on the raw bits and covers every input, including those the exponent table leaves out.
uint16_t FloatToHalf(uint32_t f)
{
    const uint32_t s = (f >> 16) & 0x8000;
    uint32_t m = f & 0x007FFFFF;
    const int32_t e = int32_t((f >> 23) & 0xFF);
    int32_t exponent = e - 112;
    if (exponent <= 0)
    {
        // Anything below 2^-25 is less than half of the smallest subnormal and becomes +0,
        // whatever its sign.
        if (exponent < -10)
            return 0;
        // Puts back the implied leading bit and shifts it to the subnormal scale. For 2^-24 the
        // exponent is -9, so 0x800000 >> 10 = 0x2000, which ends as 1. Rounding may carry into bit
        // 10, which correctly yields the smallest normal half.
        uint32_t n = (m | 0x00800000) >> (1 - exponent);
        if (n & 0x1000)
            n += 0x2000;
        return uint16_t(s | (n >> 13));
    }
    // Infinity has a zero mantissa and gives 0x7C00 plus its sign; a NaN passes on its top ten
    // mantissa bits without rounding.
    if (e == 255)
        return uint16_t(s | 0x7C00 | (m >> 13));
    // Bit 12 is the highest one to be dropped, so ties round up in magnitude. If the mantissa
    // overflows, the value has reached the next power of two: the mantissa becomes zero and the
    // exponent grows by one.
    if (m & 0x1000)
    {
        m += 0x2000;
        if (m & 0x00800000)
        {
            m = 0;
            ++exponent;
        }
    }
    // Tested after rounding because rounding can cause the overflow: 65520 has exponent 30 and a
    // mantissa that carries, so it ends at 31 and becomes infinity.
    if (exponent >= 31)
        return uint16_t(s | 0x7C00);
    return uint16_t(s | uint32_t(exponent) << 10 | (m >> 13));
}

uint16_t FloatToHalfFast(float value)
{
    uint32_t f;
    std::memcpy(&f, &value, 4);
    // Both zeros give +0, so the sign of -0 is dropped.
    if ((f & 0x7FFFFFFF) == 0)
        return 0;
    InitHalfTables();
    const uint16_t entry = HalfExponentTable[f >> 23];
    // Adding instead of combining by OR lets a rounding carry run into the exponent. For 1.5 this
    // is 0x3C00 + 0x200 = 0x3E00; a mantissa of all ones adds 0x400, which raises the exponent and
    // leaves the mantissa zero.
    if (entry)
        return uint16_t(entry + (((f & 0x007FFFFF) + 0x1000) >> 13));
    return FloatToHalf(f);
}

void ConvertToFloatImage(const BlitSurface& destination, const BlitSurface& source)
{
    if (IsDirectLayout(source.descriptor))
        return ConvertDirectToFloat(destination, source);
    // Other integer layouts pass through eight bits per channel, so finer source precision is lost
    // on this path.
    ScratchSurface scratch(source.width, source.height, BGRA32Layout());
    BlitImage(scratch, source, kBlitCopy);
    ConvertDirectToFloat(destination, scratch);
}

void ConvertFromFloatImage(const BlitSurface& destination, const BlitSurface& source)
{
    if (IsDirectLayout(destination.descriptor))
        return ConvertFloatToDirect(destination, source);
    // The scratch holds only the overlap, so no unconverted scratch pixel reaches the destination.
    ScratchSurface scratch(std::min(destination.width, source.width), std::min(destination.height, source.height),
                           BGRA32Layout());
    ConvertFloatToDirect(scratch, source);
    BlitImage(destination, scratch, kBlitCopy);
}

void ScaleFloatImageBilinear(const BlitSurface& destination, const BlitSurface& source)
{
    // Equal layouts of 128 bits are required because Load4 and Store4 move a whole pixel as four
    // floats and the channels are blended in place without being looked up.
    if (!destination.descriptor.Equals(source.descriptor))
        return ReportDifferentFormats();
    if (source.descriptor.BitsPerPixel() != 128)
        return ReportOnlyRGBAFloat();
    // Positions are 16.16 fixed point: 0x00018000 is pixel 1 with a fraction of 0.5.
    int32_t xStep, xStart, yStep, yStart;
    CalculateBlitSteps(source.width, destination.width, true, xStep, xStart);
    CalculateBlitSteps(source.height, destination.height, true, yStep, yStart);
    const FloatPixelLayout from = MakeFloatLayout(source);
    const float toUnit = 1.0f / 65536.0f;
    int32_t y = yStart;
    for (int32_t row = 0; row < destination.height; ++row, y += yStep)
    {
        const simd::float4 fy = simd::Splat(float(y & 0xFFFF) * toUnit);
        const simd::float4 oneMinusFy = simd::Splat(1.0f - float(y & 0xFFFF) * toUnit);
        const int32_t row0 = y >> 16;
        // The last row has no successor and is blended with itself, so no read goes past the
        // image; c1 does the same for columns.
        const int32_t row1 = row0 + 1 < source.height ? row0 + 1 : row0;
        const uint8_t* line0 = source.data + ptrdiff_t(row0) * source.pitch;
        const uint8_t* line1 = source.data + ptrdiff_t(row1) * source.pitch;
        float* out = reinterpret_cast<float*>(destination.data + ptrdiff_t(row) * destination.pitch);
        int32_t x = xStart;
        for (int32_t i = 0; i < destination.width; ++i, x += xStep, out += 4)
        {
            const float fxValue = float(x & 0xFFFF) * toUnit;
            const simd::float4 fx = simd::Splat(fxValue);
            const simd::float4 oneMinusFx = simd::Splat(1.0f - fxValue);
            const int32_t c0 = x >> 16;
            const int32_t c1 = c0 + 1 < source.width ? c0 + 1 : c0;
            const float* p00 = reinterpret_cast<const float*>(line0 + ptrdiff_t(c0) * from.step);
            const float* p01 = reinterpret_cast<const float*>(line0 + ptrdiff_t(c1) * from.step);
            const float* p10 = reinterpret_cast<const float*>(line1 + ptrdiff_t(c0) * from.step);
            const float* p11 = reinterpret_cast<const float*>(line1 + ptrdiff_t(c1) * from.step);
            // Blends along x in both rows first, then along y, with weights that add up to one.
            // Source pixels are still read after earlier output is stored, so the two surfaces
            // must not overlap.
            const simd::float4 top = simd::Add(simd::Mul(fx, simd::Load4(p01)), simd::Mul(oneMinusFx, simd::Load4(p00)));
            const simd::float4 bottom =
                simd::Add(simd::Mul(fx, simd::Load4(p11)), simd::Mul(oneMinusFx, simd::Load4(p10)));
            simd::Store4(out, simd::Add(simd::Mul(oneMinusFy, top), simd::Mul(fy, bottom)));
        }
    }
}

// Only chooses the message: equal half layouts fail for lack of a half scaler, others for
// differing formats.
void ReportHalfScaleUnsupported(const BlitSurface& destination, const BlitSurface& source)
{
    if (destination.descriptor.Equals(source.descriptor))
        ReportOnlyRGBAFloat();
    else
        ReportDifferentFormats();
}

void BlitFloatImage(const BlitSurface& destination, const BlitSurface& source, int mode)
{
    InitHalfTables();
    // Only these two modes scale, and nearest is also served by the bilinear code. In other modes
    // a size difference just limits the blit to the overlap.
    const bool scaling = (destination.width != source.width || destination.height != source.height) &&
                         (mode == kBlitNearest || mode == kBlitBilinear);
    const PixelFormatDescriptor& to = destination.descriptor;
    const PixelFormatDescriptor& from = source.descriptor;
    if (!IsFloatFamily(from))
    {
        if (!scaling)
            return ConvertToFloatImage(destination, source);
        if (IsHalf(to))
            return ReportOnlyRGBAFloat();
        // Has the destination's layout at the source's size: the pixels are converted first, so
        // that the scaler sees two equal layouts.
        ScratchSurface scratch(source.width, source.height, to);
        ConvertToFloatImage(scratch, source);
        return ScaleFloatImageBilinear(destination, scratch);
    }
    if (!IsFloatFamily(to))
    {
        if (!scaling)
            return ConvertFromFloatImage(destination, source);
        if (IsHalf(from))
            return ReportOnlyRGBAFloat();
        // Scales before converting, so blending happens in float and rounding to bytes comes last.
        ScratchSurface scratch(destination.width, destination.height, from);
        ScaleFloatImageBilinear(scratch, source);
        return ConvertFromFloatImage(destination, scratch);
    }
    if (!scaling)
        return ConvertBetweenFloatLayouts(destination, source);
    if (IsHalf(from) && IsHalf(to))
        return ReportHalfScaleUnsupported(destination, source);
    // Halves were ruled out on both sides together above; this rejects the pairs with a half on
    // one side, leaving float to float for the scaler.
    if (IsHalf(from) != IsHalf(to))
        return ReportDifferentFormats();
    ScaleFloatImageBilinear(destination, source);
}
