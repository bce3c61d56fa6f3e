#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Image/BlitMode.h"
#include "Runtime/Image/TextureFormat.h"

// The pixel blitter: copies one rectangle of pixels into another, converting the layout and scaling where asked.
// It knows layouts only as descriptors and images only as surfaces.

struct PixelFormatDescriptor
{
    // Flags in the top bits of the layout word.
    enum : uint32_t
    {
        // Channels are bit fields of one little-endian pixel word of at most 32 bits.
        IntegerChannels = 0x80000000u,
        HalfChannels = 0x40000000u,
        FloatChannels = 0x20000000u,
        ColourLayout = 0x10000000u,
        // One intensity channel (the blue mask) and alpha.
        LuminanceLayout = 0x08000000u,
        kChannelTypeMask = IntegerChannels | HalfChannels | FloatChannels,
    };
    // Channel order of the width and top-bit arrays.
    enum
    {
        kBlue = 0,
        kGreen = 1,
        kRed = 2,
        kAlpha = 3,
    };

    // Bits 0-15 bits per pixel, then the flags above.
    uint32_t layout;
    // For integer layouts the channel's bit field; for half and float layouts one bit at the channel's slot.
    uint32_t redMask, greenMask, blueMask, alphaMask;
    uint8_t widths[4];
    // Index of the mask's highest bit; 0xFF for an absent channel.
    uint8_t topBits[4];

    uint32_t BitsPerPixel() const { return layout & 0xFFFF; }
    uint32_t BytesPerPixel() const { return (layout >> 3) & 0x1FFF; }
    bool Has(uint32_t flag) const { return (layout & flag) != 0; }
    // Layout words and masks; widths and top bits follow from them.
    bool Equals(const PixelFormatDescriptor& other) const
    {
        return layout == other.layout && redMask == other.redMask && greenMask == other.greenMask &&
               blueMask == other.blueMask && alphaMask == other.alphaMask;
    }
};

// Width (highest minus lowest set bit plus 1) and top bit of a mask; 0 and 0xFF for an empty one.
void GetMaskWidthAndTopBit(uint32_t mask, uint8_t& width, uint8_t& topBit);
// A colour layout: layout word = bits | typeFlag | ColourLayout.
void InitPixelFormatDescriptor(PixelFormatDescriptor& descriptor, uint32_t bitsPerPixel, uint32_t redMask,
                               uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask, uint32_t typeFlag);
// The layout of an image format; all zero for any other format.
void GetPixelFormatDescriptor(PixelFormatDescriptor& descriptor, TextureFormat format);

struct BlitSurface
{
    int32_t width;
    int32_t height;
    // Bytes from the start of one row to the next.
    int32_t pitch;
    PixelFormatDescriptor descriptor;
    // First byte of the top row; not owned.
    uint8_t* data;

    static BlitSurface MakeView(int32_t width, int32_t height, int32_t pitch, const PixelFormatDescriptor& descriptor,
                                void* data);
};

// A surface that owns its tightly packed, uncleared buffer (one pixel of slack at the end).
class ScratchSurface : public BlitSurface
{
public:
    ScratchSurface(int32_t width, int32_t height, const PixelFormatDescriptor& descriptor);
    ~ScratchSurface();
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;
};

// What the row loop hands a span converter for one destination row.
struct BlitSpanArgs
{
    uint8_t* destRow;
    const uint8_t* srcRow;
    // The row below srcRow, or srcRow itself on the last source row. Set only on scaled blits, as the x and
    // y fields are.
    const uint8_t* nextSrcRow;
    int32_t width;
    // 16.16 fixed point.
    uint32_t xStart;
    uint32_t xStep;
    // Low 16 bits of the row's 16.16 source position.
    uint32_t yFraction;
};

// Entry i: trunc(i * 0.114), trunc(i * 0.587), trunc(i * 0.299), 0, the blue, green and red parts of a
// luminance.
struct LuminanceWeights
{
    uint8_t entries[256][4];
};
extern const LuminanceWeights LuminanceWeightTable;

// Converts source into destination. Mode 0 produces the overlap of the two sizes unscaled; 1 and 2 scale to the
// destination size (nearest or bilinear). Empty surfaces and unknown layouts do nothing.
void BlitImage(const BlitSurface& destination, const BlitSurface& source, int mode);
// The source with its top-left pixel at (x, y) of the destination, clipped; x and y may be negative.
void BlitImageAt(const BlitSurface& destination, int32_t x, int32_t y, const BlitSurface& source);
// Reverses the row order in place.
void FlipImageY(const BlitSurface& surface);

struct BlitRect
{
    int32_t x, y, width, height;
};
bool IntersectBlitRects(const BlitRect& a, const BlitRect& b, BlitRect& result);

// The 16.16 step and start of one axis for a scaled blit.
void CalculateBlitSteps(int32_t sourceSize, int32_t destinationSize, bool bilinear, int32_t& step, int32_t& start);
