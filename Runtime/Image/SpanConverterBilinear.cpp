// Bilinear span converters: each destination pixel blends the 2x2 source pixels around its sampling position.
// The specialised ones blend several channels inside one 32-bit word, the fields spread apart so that no product
// reaches the next field; they give exactly the per-channel result.

#include <cstdint>
#include <cstring>

#include "Runtime/Image/SpanConverterPrivate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// The four samples of destination pixel i and its weights. p01 and p11 would lie past the row end only where
// fx is 0 (the last pixel of an enlargement); there p00 and p10 stand in, at weight 0.
template <int Bytes>
struct BilinearSamples
{
    uint32_t p00, p01, p10, p11;
    uint32_t fx;

    BilinearSamples(const BlitSpanArgs& args, uint32_t x)
    {
        const size_t c = size_t(x >> 16) * Bytes;
        fx = x & 0xFFFF;
        const size_t right = fx ? c + Bytes : c;
        p00 = SpanPixels::Read<Bytes>(args.srcRow + c);
        p01 = SpanPixels::Read<Bytes>(args.srcRow + right);
        p10 = SpanPixels::Read<Bytes>(args.nextSrcRow + c);
        p11 = SpanPixels::Read<Bytes>(args.nextSrcRow + right);
    }
};

// n-bit weights, applied to every field of a spread word at once.
template <int N>
inline uint32_t BlendFields(uint32_t a, uint32_t b, uint32_t weight, uint32_t fieldMask)
{
    return ((a * ((1u << N) - weight) + b * weight) >> N) & fieldMask;
}

template <int N>
inline uint32_t Blend2x2(uint32_t s00, uint32_t s01, uint32_t s10, uint32_t s11, uint32_t gx, uint32_t gy,
                         uint32_t fieldMask)
{
    const uint32_t top = BlendFields<N>(s00, s01, gx, fieldMask);
    const uint32_t bottom = BlendFields<N>(s10, s11, gx, fieldMask);
    return BlendFields<N>(top, bottom, gy, fieldMask);
}

// A layout's channels spread into one word with room above each field for an n-bit weight, and packed back.
struct SpreadRGB565
{
    static constexpr int kBytes = 2, kWeightBits = 5;
    static constexpr uint32_t kFields = 0x07E0F81F; // green moved to bits 21-26
    static uint32_t Spread(uint32_t p) { return (p | p << 16) & kFields; }
    static uint32_t Pack(uint32_t v, uint32_t) { return (v | v >> 16) & 0xFFFF; }
};
struct SpreadARGB1555
{
    static constexpr int kBytes = 2, kWeightBits = 5;
    static constexpr uint32_t kFields = 0x03E07C1F; // green moved to bits 21-25, alpha not blended
    static uint32_t Spread(uint32_t p) { return (p | p << 16) & kFields; }
    static uint32_t Pack(uint32_t v, uint32_t p00) { return ((v | v >> 16) & 0x7FFF) | (p00 & 0x8000); }
};
struct SpreadARGB4444
{
    static constexpr int kBytes = 2, kWeightBits = 4;
    static constexpr uint32_t kFields = 0x0F0F0F0F; // green and alpha moved up 12 bits
    static uint32_t Spread(uint32_t p) { return (p & 0x0F0F) | (p & 0xF0F0) << 12; }
    static uint32_t Pack(uint32_t v, uint32_t) { return (v & 0x0F0F) | ((v >> 12) & 0xF0F0); }
};

template <class Layout>
void BilinearSpan16(const SpanConverterSetup&, const BlitSpanArgs& args)
{
    constexpr int n = Layout::kWeightBits;
    const uint32_t gy = args.yFraction >> (16 - n);
    uint32_t x = args.xStart;
    for (int32_t i = 0; i < args.width; ++i, x += args.xStep)
    {
        const BilinearSamples<2> s(args, x);
        const uint32_t gx = s.fx >> (16 - n);
        const uint32_t v = Blend2x2<n>(Layout::Spread(s.p00), Layout::Spread(s.p01), Layout::Spread(s.p10),
                                       Layout::Spread(s.p11), gx, gy, Layout::kFields);
        SpanPixels::Write<2>(args.destRow + size_t(i) * 2, Layout::Pack(v, s.p00));
    }
}

#if defined(__SSE2__)
// BGRA32 where every pixel has the same non-zero fraction (a whole-pixel step, as in a half-size reduction): two
// pixels a round in 16-bit lanes, which hold every product (at most 255 * 256) exactly. Answers the pixels done.
int32_t BilinearBGRA32SameFraction(const BlitSpanArgs& args, uint32_t gx, uint32_t gy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i gxs = _mm_set1_epi16(short(gx));
    const __m128i across = _mm_unpacklo_epi64(_mm_sub_epi16(_mm_set1_epi16(256), gxs), gxs);
    const __m128i up = _mm_set1_epi16(short(256 - gy));
    const __m128i down = _mm_set1_epi16(short(gy));
    auto pair = [](const uint8_t* row, uint32_t a, uint32_t b) {
        // Pixels c and c + 1 for both destination pixels; c + 1 exists since the fraction is not 0.
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + size_t(a >> 16) * 4)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + size_t(b >> 16) * 4)));
    };
    auto blendAcross = [&](__m128i bytes) {
        const __m128i first = _mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), across);
        const __m128i second = _mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), across);
        return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8);
    };
    uint32_t x = args.xStart;
    int32_t i = 0;
    for (; i + 2 <= args.width; i += 2, x += 2 * args.xStep)
    {
        const __m128i top = blendAcross(pair(args.srcRow, x, x + args.xStep));
        const __m128i bottom = blendAcross(pair(args.nextSrcRow, x, x + args.xStep));
        const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(args.destRow + size_t(i) * 4), _mm_packus_epi16(v, v));
    }
    return i;
}
#endif

// BGR24 and BGRA32: two 8-bit channels per word (bytes 0 and 2, then bytes 1 and 3).
template <int Bytes>
void BilinearSpan8888(const SpanConverterSetup&, const BlitSpanArgs& args)
{
    const uint32_t kPair = 0x00FF00FF;
    const uint32_t gy = args.yFraction >> 8;
    int32_t first = 0;
#if defined(__SSE2__)
    if constexpr (Bytes == 4)
        if ((args.xStep & 0xFFFF) == 0 && (args.xStart & 0xFFFF) != 0)
            first = BilinearBGRA32SameFraction(args, (args.xStart & 0xFFFF) >> 8, gy);
#endif
    uint32_t x = args.xStart + uint32_t(first) * args.xStep;
    for (int32_t i = first; i < args.width; ++i, x += args.xStep)
    {
        const BilinearSamples<Bytes> s(args, x);
        const uint32_t gx = s.fx >> 8;
        const uint32_t low = Blend2x2<8>(s.p00 & kPair, s.p01 & kPair, s.p10 & kPair, s.p11 & kPair, gx, gy, kPair);
        const uint32_t high = Blend2x2<8>(s.p00 >> 8 & kPair, s.p01 >> 8 & kPair, s.p10 >> 8 & kPair,
                                          s.p11 >> 8 & kPair, gx, gy, kPair);
        SpanPixels::Write<Bytes>(args.destRow + size_t(i) * Bytes, low | high << 8);
    }
}

// One channel's 8-bit window: the 8 bits ending at its top bit, used in both directions.
struct Window
{
    uint32_t left, right, mask;
    explicit Window(const ChannelTransfer& t)
        : left(t.rightShift < 32 ? t.leftShift : 0), right(t.rightShift < 32 ? t.rightShift : 0),
          mask(t.rightShift < 32 ? t.mask : 0)
    {
    }
    uint32_t Open(uint32_t p) const { return ((p >> right) << left) & 0xFF; }
    uint32_t Close(uint32_t v) const { return ((v >> left) << right) & mask; }
};

inline uint32_t BlendWindow(const Window& w, uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx,
                            uint32_t fy)
{
    const uint32_t top = (w.Open(p00) * (65536 - fx) + w.Open(p01) * fx) >> 16;
    const uint32_t bottom = (w.Open(p10) * (65536 - fx) + w.Open(p11) * fx) >> 16;
    return w.Close((top * (65536 - fy) + bottom * fy) >> 16);
}

template <int Bytes, bool Luminance>
void GenericBilinearSpanConverter(const SpanConverterSetup& setup, const BlitSpanArgs& args)
{
    const Window first(Luminance ? setup.intensity : setup.red);
    const Window green(setup.green), blue(setup.blue), alpha(setup.alpha);
    const uint32_t fy = args.yFraction;
    uint32_t x = args.xStart;
    for (int32_t i = 0; i < args.width; ++i, x += args.xStep)
    {
        const BilinearSamples<Bytes> s(args, x);
        uint32_t out = BlendWindow(first, s.p00, s.p01, s.p10, s.p11, s.fx, fy) |
                       BlendWindow(alpha, s.p00, s.p01, s.p10, s.p11, s.fx, fy);
        if constexpr (!Luminance)
            out |= BlendWindow(green, s.p00, s.p01, s.p10, s.p11, s.fx, fy) |
                   BlendWindow(blue, s.p00, s.p01, s.p10, s.p11, s.fx, fy);
        SpanPixels::Write<Bytes>(args.destRow + size_t(i) * Bytes, out);
    }
}

ChannelTransfer WindowTransfer(uint32_t mask)
{
    if (mask == 0)
        return ChannelTransfer{0, 32, 0};
    const uint32_t top = uint32_t(31 - __builtin_clz(mask));
    return ChannelTransfer{top < 7 ? 7 - top : 0, top > 7 ? top - 7 : 0, mask};
}

template <bool Luminance>
SpanConverter PickGenericBilinear(int bytes)
{
    switch (bytes)
    {
    case 1:
        return &GenericBilinearSpanConverter<1, Luminance>;
    case 2:
        return &GenericBilinearSpanConverter<2, Luminance>;
    case 3:
        return &GenericBilinearSpanConverter<3, Luminance>;
    case 4:
        return &GenericBilinearSpanConverter<4, Luminance>;
    default:
        return nullptr;
    }
}
} // namespace

void SelectBilinearSpanConverter(SpanConverterSetup& setup, const PixelFormatDescriptor& layout, bool allowSpecialised)
{
    if (allowSpecialised)
    {
        switch (FindKnownBlitLayout(layout))
        {
        case kLayoutRGB565:
            setup.converter = &BilinearSpan16<SpreadRGB565>;
            return;
        case kLayoutARGB1555:
            setup.converter = &BilinearSpan16<SpreadARGB1555>;
            return;
        case kLayoutARGB4444:
            setup.converter = &BilinearSpan16<SpreadARGB4444>;
            return;
        case kLayoutBGR24:
            setup.converter = &BilinearSpan8888<3>;
            return;
        case kLayoutBGRA32:
            setup.converter = &BilinearSpan8888<4>;
            return;
        default:
            break;
        }
    }
    const bool luminance = layout.Has(PixelFormatDescriptor::LuminanceLayout);
    if (luminance)
    {
        setup.intensity = WindowTransfer(layout.blueMask);
        setup.alpha = WindowTransfer(layout.alphaMask);
    }
    else
    {
        setup.red = WindowTransfer(layout.redMask);
        setup.green = WindowTransfer(layout.greenMask);
        setup.blue = WindowTransfer(layout.blueMask);
        setup.alpha = WindowTransfer(layout.alphaMask);
    }
    setup.converter = luminance ? PickGenericBilinear<true>(int(layout.BytesPerPixel()))
                                : PickGenericBilinear<false>(int(layout.BytesPerPixel()));
}
