#pragma once

#include <cstdint>

#include "Runtime/Image/PixelBlitter.h"

// Span converters: the per-row work of a blit between two integer layouts. The selection runs once per blit and
// precomputes everything the row loop needs, so no per-pixel decision about layouts remains.

// ((v >> rightShift) << leftShift) & mask, where a shift of 32 or more gives 0.
struct ChannelTransfer
{
    uint32_t leftShift;
    uint32_t rightShift;
    uint32_t mask;

    uint32_t Apply(uint32_t v) const
    {
        if (rightShift >= 32 || leftShift >= 32)
            return 0;
        return ((v >> rightShift) << leftShift) & mask;
    }
};

struct SpanConverterSetup;
using SpanConverter = void (*)(const SpanConverterSetup& setup, const BlitSpanArgs& args);

// Mode bits of a selection.
enum SpanModeBits : uint32_t
{
    kSpanScale = 1,
    kSpanConvert = 2,
    kSpanBilinear = 4,
};

struct SpanConverterSetup
{
    ChannelTransfer red, green, blue, alpha;
    // Luminance to the destination's intensity field, or the intensity of a luminance layout when filtering.
    ChannelTransfer intensity;
    // ORed into every pixel a generic conversion writes.
    uint32_t alphaFill;
    PixelFormatDescriptor destination;
    PixelFormatDescriptor source;
    uint32_t modeBits;
    SpanConverter converter;
};

// Mode bits: 1 nearest scaling of one layout, 2 conversion, 3 conversion with nearest scaling, 5 bilinear scaling
// of one layout. Leaves the converter empty for pairs it cannot serve.
void SelectBlitSpanConverter(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                             const PixelFormatDescriptor& source, uint32_t modeBits);

// The generic choice for mode bits 2, 3 or 5 whatever the layouts; the selection falls back to it where no
// specialised converter exists. Exposed so specialised converters can be checked against it.
void SelectGenericSpanConverter(SpanConverterSetup& setup, const PixelFormatDescriptor& destination,
                                const PixelFormatDescriptor& source, uint32_t modeBits);

// The six layouts with specialised converters.
enum KnownBlitLayout
{
    kLayoutRGB332,
    kLayoutRGB565,
    kLayoutBGR24,
    kLayoutARGB1555,
    kLayoutARGB4444,
    kLayoutBGRA32,
    kKnownBlitLayoutCount,
    kLayoutUnknown = -1,
};
const PixelFormatDescriptor& GetKnownBlitLayout(KnownBlitLayout layout);
KnownBlitLayout FindKnownBlitLayout(const PixelFormatDescriptor& descriptor);
// The 8-bit luminance layout: layout word 0x88000008, blue mask 0xFF, no alpha.
PixelFormatDescriptor GetLuminance8Layout();
