/*
 * Picks the function that converts one row of a blit and prepares the shifts and masks it works
 * with. A selection first rejects pixel sizes it cannot serve, then looks both layouts up in a
 * shared read-only table and takes a copy, specialised, generic or bilinear converter. The generic
 * converter lives here: it moves each channel by one shift and one mask held in the setup. The row
 * loop must therefore pass the converter the same setup the selection filled, and must expect a
 * null converter.
 */
#include "Runtime/Image/SpanConverter.h"

#include "Runtime/Image/SpanConverterPrivate.h"

namespace
{
struct KnownLayouts
{
    // Indexed by KnownBlitLayout, so a new enumerator before the count needs its own line in the
    // constructor.
    PixelFormatDescriptor layouts[kKnownBlitLayoutCount];
    KnownLayouts()
    {
        const uint32_t integer = PixelFormatDescriptor::IntegerChannels;
        InitPixelFormatDescriptor(layouts[kLayoutRGB332], 8, 0xE0, 0x1C, 0x03, 0, integer);
        InitPixelFormatDescriptor(layouts[kLayoutRGB565], 16, 0xF800, 0x07E0, 0x001F, 0, integer);
        InitPixelFormatDescriptor(layouts[kLayoutBGR24], 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, integer);
        InitPixelFormatDescriptor(layouts[kLayoutARGB1555], 16, 0x7C00, 0x03E0, 0x001F, 0x8000, integer);
        InitPixelFormatDescriptor(layouts[kLayoutARGB4444], 16, 0x0F00, 0x00F0, 0x000F, 0xF000, integer);
        InitPixelFormatDescriptor(layouts[kLayoutBGRA32], 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, integer);
    }
};

// A function-local static: built once even when several threads select at the same time.
const KnownLayouts& GetKnownLayouts()
{
    static const KnownLayouts layouts;
    return layouts;
}

// The mask must not be 0, for which __builtin_clz is undefined; the callers test first. 0xF800 has
// 16 leading zeros and gives 15.
int TopBitOf(uint32_t mask)
{
    return 31 - __builtin_clz(mask);
}

// Moves the source mask s so that its top bit lands on targetTop; the mask keeps what lands inside within.
ChannelTransfer AlignTransfer(uint32_t s, int targetTop, uint32_t within)
{
    // A channel missing on either side gets mask 0 and so adds nothing to the pixel.
    if (s == 0 || within == 0)
        return ChannelTransfer{0, 0, 0};
    const int k = targetTop - TopBitOf(s);
    // RGB565 red (0xF800, top bit 15) to BGRA32 red (top bit 23) shifts left by 8 with mask
    // 0xF80000. Full red 31 becomes 0xF8, not 0xFF: the new low bits stay 0.
    if (k >= 0)
        return ChannelTransfer{uint32_t(k), 0, within & (s << k)};
    // BGRA32 blue (top bit 7) to RGB565 blue (top bit 4) shifts right by 3 with mask 0x1F, so the
    // low three bits are cut off without rounding. The mask also removes the neighbouring
    // channels.
    return ChannelTransfer{0, uint32_t(-k), within & (s >> -k)};
}

ChannelTransfer AlignToMask(uint32_t s, uint32_t d)
{
    return d ? AlignTransfer(s, TopBitOf(d), d) : ChannelTransfer{0, 0, 0};
}

void FillGenericTransfers(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                          const PixelFormatDescriptor& source)
{
    // A luminance source keeps its only intensity in the blue mask; feeding it to all three
    // colours gives grey.
    const bool luminanceSource = source.Has(PixelFormatDescriptor::LuminanceLayout);
    const uint32_t r = luminanceSource ? source.blueMask : source.redMask;
    const uint32_t g = luminanceSource ? source.blueMask : source.greenMask;
    const uint32_t b = source.blueMask;
    if (!destination.Has(PixelFormatDescriptor::LuminanceLayout))
    {
        setup.red = AlignToMask(r, destination.redMask);
        setup.green = AlignToMask(g, destination.greenMask);
        setup.blue = AlignToMask(b, destination.blueMask);
    }
    else
    {
        // For a luminance destination each colour is first brought to bits 0-7, since it then
        // indexes the 256-entry weight table. A second transfer moves the weighted sum into the
        // destination's field.
        setup.red = AlignTransfer(r, 7, 0xFF);
        setup.green = AlignTransfer(g, 7, 0xFF);
        setup.blue = AlignTransfer(b, 7, 0xFF);
        setup.intensity = AlignToMask(0xFF, destination.blueMask);
    }
    setup.alpha = AlignToMask(source.alphaMask, destination.alphaMask);
    // With no source alpha the alpha transfer gives 0, so the fill sets all the destination's
    // alpha bits and the pixel comes out opaque. It is 0 if the destination has no alpha either.
    setup.alphaFill = source.alphaMask == 0 ? destination.alphaMask : 0;
}

// A transfer with its shift clamped so the hardware shift is defined; a shift of 32 or more contributes 0.
struct FastTransfer
{
    uint32_t left, right, mask;
    // Makes the range test of ChannelTransfer::Apply once a row instead of once a pixel. A shift
    // out of range turns into shifts and mask of 0, which still yields 0.
    explicit FastTransfer(const ChannelTransfer& t)
        : left(t.leftShift < 32 && t.rightShift < 32 ? t.leftShift : 0),
          right(t.leftShift < 32 && t.rightShift < 32 ? t.rightShift : 0),
          mask(t.leftShift < 32 && t.rightShift < 32 ? t.mask : 0)
    {
    }
    uint32_t operator()(uint32_t v) const { return ((v >> right) << left) & mask; }
};

// Pixel sizes, luminance and scaling are template arguments, so the loop holds no test for them.
template <int SourceBytes, int DestinationBytes, bool Luminance, bool Nearest>
void GenericSpanConverter(const SpanConverterSetup& setup, const BlitSpanArgs& args)
{
    const FastTransfer red(setup.red), green(setup.green), blue(setup.blue), alpha(setup.alpha);
    const FastTransfer intensity(setup.intensity);
    const uint32_t fill = setup.alphaFill;
    const uint8_t* src = args.srcRow;
    uint8_t* dst = args.destRow;
    uint32_t x = args.xStart;
    for (int32_t i = 0; i < args.width; ++i)
    {
        uint32_t p;
        if constexpr (Nearest)
        {
            // The upper 16 bits of x are the source pixel. With xStart and xStep both 0x8000, x
            // runs 0x8000, 0x10000, 0x18000 and reads pixels 0, 1, 1. Nothing is clamped here:
            // start and step must keep x inside the row.
            p = SpanPixels::Read<SourceBytes>(src + size_t(x >> 16) * SourceBytes);
            x += args.xStep;
        }
        else
            p = SpanPixels::Read<SourceBytes>(src + size_t(i) * SourceBytes);
        uint32_t out;
        if constexpr (Luminance)
        {
            // The truncated weights cannot overflow 8 bits: white gives 76 + 149 + 29 = 254.
            const uint32_t luminance = LuminanceWeightTable.entries[red(p)][2] +
                                       LuminanceWeightTable.entries[green(p)][1] +
                                       LuminanceWeightTable.entries[blue(p)][0];
            out = intensity(luminance) | alpha(p) | fill;
        }
        else
            out = red(p) | green(p) | blue(p) | alpha(p) | fill;
        SpanPixels::Write<DestinationBytes>(dst + size_t(i) * DestinationBytes, out);
    }
}

template <int S, int D>
SpanConverter PickGeneric(bool luminance, bool nearest)
{
    if (luminance)
        return nearest ? &GenericSpanConverter<S, D, true, true> : &GenericSpanConverter<S, D, true, false>;
    return nearest ? &GenericSpanConverter<S, D, false, true> : &GenericSpanConverter<S, D, false, false>;
}

// Together with PickGeneric this turns run-time values into template arguments: four source sizes,
// four destination sizes and two flags make 64 functions.
template <int S>
SpanConverter PickGenericForDestination(int destinationBytes, bool luminance, bool nearest)
{
    switch (destinationBytes)
    {
    case 1:
        return PickGeneric<S, 1>(luminance, nearest);
    case 2:
        return PickGeneric<S, 2>(luminance, nearest);
    case 3:
        return PickGeneric<S, 3>(luminance, nearest);
    case 4:
        return PickGeneric<S, 4>(luminance, nearest);
    default:
        return nullptr;
    }
}

// Tests bits, not bytes, because BytesPerPixel rounds down: 15 bits would pass as 1 byte. The
// all-zero descriptor of an unknown format fails here too.
bool IsServedPixelSize(const PixelFormatDescriptor& d)
{
    const uint32_t bits = d.BitsPerPixel();
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Empties the converter; false when the pair has a pixel size no converter serves.
bool BeginSelection(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                    const PixelFormatDescriptor& source, uint32_t modeBits)
{
    // Cleared before any test, so every early return of a selection leaves null and not the
    // converter of an earlier blit.
    setup.converter = nullptr;
    if (!IsServedPixelSize(destination) || !IsServedPixelSize(source))
        return false;
    setup.destination = destination;
    setup.source = source;
    setup.modeBits = modeBits;
    return true;
}
// Only for conversions with or without nearest scaling; a bilinear request arriving here would be
// sampled as nearest.
void SelectGenericConversion(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                             const PixelFormatDescriptor& source, uint32_t modeBits)
{
    FillGenericTransfers(setup, destination, source);
    setup.converter = GetGenericSpanConverter(int(source.BytesPerPixel()), int(destination.BytesPerPixel()),
                                              destination.Has(PixelFormatDescriptor::LuminanceLayout),
                                              (modeBits & kSpanScale) != 0);
}
} // namespace

SpanConverter GetGenericSpanConverter(int sourceBytes, int destinationBytes, bool luminanceDestination, bool nearest)
{
    switch (sourceBytes)
    {
    case 1:
        return PickGenericForDestination<1>(destinationBytes, luminanceDestination, nearest);
    case 2:
        return PickGenericForDestination<2>(destinationBytes, luminanceDestination, nearest);
    case 3:
        return PickGenericForDestination<3>(destinationBytes, luminanceDestination, nearest);
    case 4:
        return PickGenericForDestination<4>(destinationBytes, luminanceDestination, nearest);
    default:
        return nullptr;
    }
}

// The value is used as an index unchecked, so kLayoutUnknown (-1) must be sorted out before the
// call.
const PixelFormatDescriptor& GetKnownBlitLayout(KnownBlitLayout layout)
{
    return GetKnownLayouts().layouts[layout];
}

KnownBlitLayout FindKnownBlitLayout(const PixelFormatDescriptor& descriptor)
{
    const KnownLayouts& known = GetKnownLayouts();
    // Layout word and all four masks must match: 32-bit pixels with BGRA32's colour masks but no
    // alpha count as unknown and take the generic path.
    for (int i = 0; i < kKnownBlitLayoutCount; ++i)
        if (descriptor.Equals(known.layouts[i]))
            return KnownBlitLayout(i);
    return kLayoutUnknown;
}

PixelFormatDescriptor GetLuminance8Layout()
{
    PixelFormatDescriptor d{};
    // Put together by hand because InitPixelFormatDescriptor would set the ColourLayout flag, and
    // the converters tell luminance by its own flag.
    d.layout = 8 | PixelFormatDescriptor::IntegerChannels | PixelFormatDescriptor::LuminanceLayout;
    d.blueMask = 0xFF;
    // The absent channels need top bit 0xFF; the 0 left by the zeroed descriptor would mean bit 0.
    GetMaskWidthAndTopBit(0, d.widths[PixelFormatDescriptor::kRed], d.topBits[PixelFormatDescriptor::kRed]);
    GetMaskWidthAndTopBit(0, d.widths[PixelFormatDescriptor::kGreen], d.topBits[PixelFormatDescriptor::kGreen]);
    GetMaskWidthAndTopBit(0xFF, d.widths[PixelFormatDescriptor::kBlue], d.topBits[PixelFormatDescriptor::kBlue]);
    GetMaskWidthAndTopBit(0, d.widths[PixelFormatDescriptor::kAlpha], d.topBits[PixelFormatDescriptor::kAlpha]);
    return d;
}

void SelectGenericSpanConverter(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                                const PixelFormatDescriptor& source, uint32_t modeBits)
{
    if (!BeginSelection(setup, destination, source, modeBits))
        return;
    // Filtering stays within one layout, so only the source is passed on and the destination has
    // to share it. False keeps the specialised filters out.
    if (modeBits == (kSpanScale | kSpanBilinear))
        return SelectBilinearSpanConverter(setup, source, false);
    // Plain nearest scaling (1) ends here with a null converter, as no conversion is involved.
    if (modeBits != kSpanConvert && modeBits != (kSpanConvert | kSpanScale))
        return;
    SelectGenericConversion(setup, destination, source, modeBits);
}

void SelectBlitSpanConverter(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                             const PixelFormatDescriptor& source, uint32_t modeBits)
{
    if (!BeginSelection(setup, destination, source, modeBits))
        return;
    const KnownBlitLayout from = FindKnownBlitLayout(source);
    const KnownBlitLayout to = FindKnownBlitLayout(destination);
    switch (modeBits)
    {
    case kSpanScale:
        // Whole pixels are copied, so only their byte size matters and the channel masks are not
        // looked at.
        setup.converter = GetNearestSpanCopy(int(source.BytesPerPixel()));
        return;
    case kSpanConvert:
    case kSpanConvert | kSpanScale:
        // Specialised converters exist only between two different known layouts. Equal or unknown
        // ones go the generic way, where equal layouts give shifts of 0.
        if (from != kLayoutUnknown && to != kLayoutUnknown && from != to)
        {
            setup.converter = GetSpecialisedSpanConverter(from, to, (modeBits & kSpanScale) != 0);
            return;
        }
        return SelectGenericConversion(setup, destination, source, modeBits);
    case kSpanScale | kSpanBilinear:
        return SelectBilinearSpanConverter(setup, source, true);
    // Other combinations, such as conversion with bilinear filtering, keep the null converter set
    // at the start.
    default:
        return;
    }
}
