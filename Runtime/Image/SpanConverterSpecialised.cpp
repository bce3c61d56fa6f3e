// Converters between the six known layouts, with every shift and mask fixed at compile time for the pair, and
// the nearest-sampling copies of one layout.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/Image/SpanConverterPrivate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Each layout gives its masks for the word SpanPixels::Read returns, so they describe bit
// positions in that word and not the order of bytes in memory. A mask of 0 marks a channel the
// layout lacks, and Move and MoveAlpha branch on that at compile time.
struct LayoutRGB332
{
    static constexpr int kBytes = 1;
    static constexpr uint32_t r = 0xE0, g = 0x1C, b = 0x03, a = 0;
};
struct LayoutRGB565
{
    static constexpr int kBytes = 2;
    static constexpr uint32_t r = 0xF800, g = 0x07E0, b = 0x001F, a = 0;
};
// Blue has the lowest mask and so is the first byte in memory, followed by green and red.
struct LayoutBGR24
{
    static constexpr int kBytes = 3;
    static constexpr uint32_t r = 0xFF0000, g = 0x00FF00, b = 0x0000FF, a = 0;
};
struct LayoutARGB1555
{
    static constexpr int kBytes = 2;
    static constexpr uint32_t r = 0x7C00, g = 0x03E0, b = 0x001F, a = 0x8000;
};
struct LayoutARGB4444
{
    static constexpr int kBytes = 2;
    static constexpr uint32_t r = 0x0F00, g = 0x00F0, b = 0x000F, a = 0xF000;
};
struct LayoutBGRA32
{
    static constexpr int kBytes = 4;
    static constexpr uint32_t r = 0xFF0000, g = 0x00FF00, b = 0x0000FF, a = 0xFF000000;
};

// Scans down from bit 31 to the highest set bit, so 0x07E0 gives 10. The mask must not be 0, or
// the loop would run past bit 0; Move returns early for absent channels before it calls this.
constexpr int MaskTopBit(uint32_t mask)
{
    int top = 31;
    while (!(mask >> top))
        --top;
    return top;
}

// The channel with source mask S moved onto destination mask D: top bits kept when narrowing, new low bits 0
// when widening. Works on two 16-bit pixels in one word too: no bit can cross into the other half.
template <uint32_t S, uint32_t D, bool Word = false>
inline uint32_t Move(uint32_t p)
{
    if constexpr (S == 0 || D == 0)
        return 0;
    else
    {
        // Lining up the top bits keeps the most significant part of the channel. RGB565 green (top
        // bit 10) to BGRA32 green (top bit 15) gives k = 5 and a mask of 0xFC00, so full green
        // 0x07E0 becomes 0xFC00 and not 0xFF00.
        constexpr int k = MaskTopBit(D) - MaskTopBit(S);
        constexpr uint32_t moved = k >= 0 ? (S << k) : (S >> -k);
        constexpr uint32_t mask = Word ? ((D & moved) | (D & moved) << 16) : (D & moved);
        if constexpr (k >= 0)
            return (p << k) & mask;
        else
            return (p >> -k) & mask;
    }
}

// Alpha of the destination. Alpha widened from 1 or 4 bits to BGRA32 or ARGB4444 repeats its bits; BGRA32 to
// ARGB1555 or ARGB4444 with nearest sampling writes the whole field as ones.
template <class From, class To, bool Nearest, bool Word = false>
inline uint32_t MoveAlpha(uint32_t p)
{
    // A one at the bottom of each 16-bit half lets one multiply fill the alpha of both pixels with
    // no carry between them: 0x00010001 * 0xF000 = 0xF000F000.
    constexpr uint32_t both = Word ? 0x00010001u : 1u;
    // A source without alpha gives an opaque result. Widened alpha must reach full opacity, hence
    // the multiplications: ARGB4444 alpha 0xA becomes 0xA * 0x11000000 = 0xAA000000. The
    // nearest-sampling case has to come before the final Move, which would otherwise keep the top
    // bits of the real alpha.
    if constexpr (To::a == 0)
        return 0;
    else if constexpr (From::a == 0)
        return Word ? (To::a | To::a << 16) : To::a;
    else if constexpr (Nearest && From::a == LayoutBGRA32::a && To::kBytes == 2)
        return To::a;
    else if constexpr (From::a == LayoutARGB1555::a && To::a != LayoutARGB1555::a)
        return ((p >> 15) & both) * To::a;
    else if constexpr (From::a == LayoutARGB4444::a && To::a == LayoutBGRA32::a)
        return ((p >> 12) & 0xF) * 0x11000000u;
    else
        return Move<From::a, To::a, Word>(p);
}

// The destination masks of a layout do not overlap, so the moved channels can simply be ORed.
// RGB565 red 0xF800 to BGRA32 gives 0xF80000 for red and 0xFF000000 for alpha, together
// 0xFFF80000. Nearest affects alpha alone.
template <class From, class To, bool Nearest>
inline uint32_t ConvertPixel(uint32_t p)
{
    return Move<From::r, To::r>(p) | Move<From::g, To::g>(p) | Move<From::b, To::b>(p) |
           MoveAlpha<From, To, Nearest>(p);
}

// Two 16-bit pixels at once, the first in the low half.
template <class From, class To>
inline uint32_t ConvertPixelPair(uint32_t w)
{
    return Move<From::r, To::r, true>(w) | Move<From::g, To::g, true>(w) | Move<From::b, To::b, true>(w) |
           MoveAlpha<From, To, false, true>(w);
}

// Unscaled conversion, one source pixel for each destination pixel. It also serves the faster
// loops for the pixels they cannot group, and a width of zero or less writes nothing.
template <class From, class To>
void ConvertSpanPixelByPixel(const uint8_t* src, uint8_t* dst, int32_t width)
{
    for (int32_t i = 0; i < width; ++i)
        SpanPixels::Write<To::kBytes>(dst + size_t(i) * To::kBytes,
                                      ConvertPixel<From, To, false>(SpanPixels::Read<From::kBytes>(src + size_t(i) * From::kBytes)));
}

// Between 16-bit layouts: two pixels per 32-bit load and store whenever both rows sit alike within 4 bytes.
template <class From, class To>
void ConvertSpanInPairs(const uint8_t* src, uint8_t* dst, int32_t width)
{
    // When bit 1 of the two addresses differs, stepping over one pixel would align one row and
    // misalign the other, so pairs are given up for the whole span.
    if (((uintptr_t(src) ^ uintptr_t(dst)) & 2) != 0)
        return ConvertSpanPixelByPixel<From, To>(src, dst, width);
    int32_t i = 0;
    // One single pixel brings both rows to a 4-byte boundary. The width test matters because the
    // call converts a fixed count of 1, even for an empty span. Width 6 starting off the boundary
    // runs as one single, two pairs and one last single.
    if ((uintptr_t(src) & 2) && width > 0)
    {
        ConvertSpanPixelByPixel<From, To>(src, dst, 1);
        i = 1;
    }
    for (; i + 1 < width; i += 2)
    {
        uint32_t w;
        std::memcpy(&w, src + size_t(i) * 2, 4);
        w = ConvertPixelPair<From, To>(w);
        std::memcpy(dst + size_t(i) * 2, &w, 4);
    }
    if (i < width)
        ConvertSpanPixelByPixel<From, To>(src + size_t(i) * 2, dst + size_t(i) * 2, 1);
}

#if defined(__SSE2__)
// BGRA32 to RGB565, eight pixels a round: the channels' top bits moved into place with fixed shifts.
void ConvertBGRA32ToRGB565(const uint8_t* src, uint8_t* dst, int32_t width)
{
    int32_t i = 0;
    const __m128i redMask = _mm_set1_epi32(0xF800);
    const __m128i greenMask = _mm_set1_epi32(0x07E0);
    const __m128i blueMask = _mm_set1_epi32(0x001F);
    // A round reads 32 bytes and writes 16, so it runs only while eight whole pixels remain; the
    // loads and stores accept unaligned rows.
    for (; i + 8 <= width; i += 8)
    {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size_t(i) * 4));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size_t(i) * 4 + 16));
        // The shifts 8, 5 and 3 take the top bits of red, green and blue from 23, 15 and 7 to 15,
        // 10 and 4. Move derives the same distances, so the vector rounds and the scalar tail must
        // be changed together to keep matching.
        __m128i ra = _mm_and_si128(_mm_srli_epi32(a, 8), redMask);
        __m128i ga = _mm_and_si128(_mm_srli_epi32(a, 5), greenMask);
        __m128i ba = _mm_and_si128(_mm_srli_epi32(a, 3), blueMask);
        __m128i rb = _mm_and_si128(_mm_srli_epi32(b, 8), redMask);
        __m128i gb = _mm_and_si128(_mm_srli_epi32(b, 5), greenMask);
        __m128i bb = _mm_and_si128(_mm_srli_epi32(b, 3), blueMask);
        __m128i pa = _mm_or_si128(_mm_or_si128(ra, ga), ba);
        __m128i pb = _mm_or_si128(_mm_or_si128(rb, gb), bb);
        // Sign-extend the low halves so the signed pack keeps all 16 bits.
        pa = _mm_srai_epi32(_mm_slli_epi32(pa, 16), 16);
        pb = _mm_srai_epi32(_mm_slli_epi32(pb, 16), 16);
        // The pack clamps to the signed 16-bit range: 0xF800 left as 63488 would become 0x7FFF,
        // while sign-extended to -2048 it keeps its bits. The first four pixels go to the low
        // half, which preserves their order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + size_t(i) * 2), _mm_packs_epi32(pa, pb));
    }
    ConvertSpanPixelByPixel<LayoutBGRA32, LayoutRGB565>(src + size_t(i) * 4, dst + size_t(i) * 2, width - i);
}
#endif

// Picks the loop for the pair at compile time. The setup argument goes unused because the layout
// types already carry all masks; it is there to match the SpanConverter signature.
template <class From, class To>
void ConvertSpan(const SpanConverterSetup&, const BlitSpanArgs& args)
{
    if constexpr (From::kBytes == 2 && To::kBytes == 2)
        ConvertSpanInPairs<From, To>(args.srcRow, args.destRow, args.width);
#if defined(__SSE2__)
    else if constexpr (std::is_same_v<From, LayoutBGRA32> && std::is_same_v<To, LayoutRGB565>)
        ConvertBGRA32ToRGB565(args.srcRow, args.destRow, args.width);
#endif
    else
        ConvertSpanPixelByPixel<From, To>(args.srcRow, args.destRow, args.width);
}

// Steps through the source in 16.16 fixed point and drops the fraction: start 0 with step 0x18000
// (1.5) reads pixels 0, 1, 3, 4. No index is clamped, so the start and step must keep every sample
// inside the source row.
template <class From, class To>
void ConvertSpanNearest(const SpanConverterSetup&, const BlitSpanArgs& args)
{
    uint32_t x = args.xStart;
    for (int32_t i = 0; i < args.width; ++i, x += args.xStep)
    {
        const uint32_t p = SpanPixels::Read<From::kBytes>(args.srcRow + size_t(x >> 16) * From::kBytes);
        SpanPixels::Write<To::kBytes>(args.destRow + size_t(i) * To::kBytes, ConvertPixel<From, To, true>(p));
    }
}

// Same stepping as ConvertSpanNearest, but the pixel bytes are copied as they are, so only the
// pixel size matters. Step 0x8000 from 0 reads pixels 0, 0, 1, 1.
template <int Bytes>
void NearestSpanCopy(const SpanConverterSetup&, const BlitSpanArgs& args)
{
    uint32_t x = args.xStart;
    for (int32_t i = 0; i < args.width; ++i, x += args.xStep)
        std::memcpy(args.destRow + size_t(i) * Bytes, args.srcRow + size_t(x >> 16) * Bytes, Bytes);
}

// Second half of the lookup: the source layout is already a type, and the switch turns the
// destination value into one too.
template <class From>
SpanConverter PickDestination(KnownBlitLayout to, bool nearest)
{
    switch (to)
    {
    case kLayoutRGB332:
        return nearest ? &ConvertSpanNearest<From, LayoutRGB332> : &ConvertSpan<From, LayoutRGB332>;
    case kLayoutRGB565:
        return nearest ? &ConvertSpanNearest<From, LayoutRGB565> : &ConvertSpan<From, LayoutRGB565>;
    case kLayoutBGR24:
        return nearest ? &ConvertSpanNearest<From, LayoutBGR24> : &ConvertSpan<From, LayoutBGR24>;
    case kLayoutARGB1555:
        return nearest ? &ConvertSpanNearest<From, LayoutARGB1555> : &ConvertSpan<From, LayoutARGB1555>;
    case kLayoutARGB4444:
        return nearest ? &ConvertSpanNearest<From, LayoutARGB4444> : &ConvertSpan<From, LayoutARGB4444>;
    case kLayoutBGRA32:
        return nearest ? &ConvertSpanNearest<From, LayoutBGRA32> : &ConvertSpan<From, LayoutBGRA32>;
    default:
        return nullptr;
    }
}
} // namespace

// Turns two runtime layouts into one compiled function per pair and sampling mode. Null comes back
// for equal layouts and for values outside the six, so the result must be tested before use.
SpanConverter GetSpecialisedSpanConverter(KnownBlitLayout from, KnownBlitLayout to, bool nearest)
{
    if (from == to)
        return nullptr;
    switch (from)
    {
    case kLayoutRGB332:
        return PickDestination<LayoutRGB332>(to, nearest);
    case kLayoutRGB565:
        return PickDestination<LayoutRGB565>(to, nearest);
    case kLayoutBGR24:
        return PickDestination<LayoutBGR24>(to, nearest);
    case kLayoutARGB1555:
        return PickDestination<LayoutARGB1555>(to, nearest);
    case kLayoutARGB4444:
        return PickDestination<LayoutARGB4444>(to, nearest);
    case kLayoutBGRA32:
        return PickDestination<LayoutBGRA32>(to, nearest);
    default:
        return nullptr;
    }
}

// Serves rows whose source and destination share a layout, which GetSpecialisedSpanConverter
// declines. Sizes other than 1 to 4 bytes give null.
SpanConverter GetNearestSpanCopy(int bytesPerPixel)
{
    switch (bytesPerPixel)
    {
    case 1:
        return &NearestSpanCopy<1>;
    case 2:
        return &NearestSpanCopy<2>;
    case 3:
        return &NearestSpanCopy<3>;
    case 4:
        return &NearestSpanCopy<4>;
    default:
        return nullptr;
    }
}
