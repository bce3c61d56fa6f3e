// The specialised span converters against the generic ones and against a plain scalar loop doing the same
// work, on a 1024x1024 image, row by row as the blitter calls them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Image/SpanConverter.h"

namespace
{
// Times three ways of converting the same pixels: the specialised span converter, the generic one
// and a hand-written loop. Each benchmark fills its buffers and picks its converter before timing
// starts; the converter variants then share one row driver, while the scalar loops walk the rows
// themselves. Throughput is counted in output pixels, so the variants of one conversion compare
// directly.
constexpr int kSide = 1024;

std::vector<uint8_t> RandomPixels(size_t bytes)
{
    // The fixed seed gives every variant the same bytes, so differences in time don't come from
    // the data.
    std::mt19937 random(11);
    std::vector<uint8_t> pixels(bytes);
    for (uint8_t& b : pixels)
        b = uint8_t(random());
    return pixels;
}

// The setup must already hold a selected converter, since each row calls through it. Pitches are
// in bytes, while rows and width count output pixels.
void RunRows(benchmark::State& state, const SpanConverterSetup& setup, const std::vector<uint8_t>& source,
             std::vector<uint8_t>& destination, int sourcePitch, int destinationPitch, int rows, int width,
             bool halfSize)
{
    for (auto _ : state)
    {
        BlitSpanArgs args{};
        args.width = width;
        // Positions carry 16 fractional bits: 0x10000 steps one source pixel, 0x20000 two.
        // Starting at 0x8000, half a pixel, puts each half-size sample midway between two
        // neighbours, and the same fraction in y weighs both rows equally.
        args.xStep = halfSize ? 0x20000 : 0x10000;
        args.xStart = halfSize ? 0x8000 : 0;
        args.yFraction = halfSize ? 0x8000 : 0;
        for (int y = 0; y < rows; ++y)
        {
            args.destRow = destination.data() + size_t(y) * destinationPitch;
            // Half size pairs source rows 2y and 2y + 1, so the last output row, 511, reads rows
            // 1022 and 1023 and stays inside the image. At full size both pointers name the same
            // row.
            args.srcRow = source.data() + size_t(halfSize ? 2 * y : y) * sourcePitch;
            args.nextSrcRow = halfSize ? args.srcRow + sourcePitch : args.srcRow;
            setup.converter(setup, args);
        }
        // Makes the written pixels count as observed, so the compiler can't drop the conversion as
        // dead work.
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows) * width);
}

// BGRA32 (the 32-bit ARGB word) to RGB565.
void BM_RGB565_Specialised(benchmark::State& state)
{
    const std::vector<uint8_t> source = RandomPixels(size_t(kSide) * kSide * 4);
    std::vector<uint8_t> destination(size_t(kSide) * kSide * 2);
    SpanConverterSetup setup;
    // The destination layout comes first, then the source.
    SelectBlitSpanConverter(setup, GetKnownBlitLayout(kLayoutRGB565), GetKnownBlitLayout(kLayoutBGRA32), kSpanConvert);
    RunRows(state, setup, source, destination, kSide * 4, kSide * 2, kSide, kSide, false);
}

void BM_RGB565_Generic(benchmark::State& state)
{
    const std::vector<uint8_t> source = RandomPixels(size_t(kSide) * kSide * 4);
    std::vector<uint8_t> destination(size_t(kSide) * kSide * 2);
    SpanConverterSetup setup;
    SelectGenericSpanConverter(setup, GetKnownBlitLayout(kLayoutRGB565), GetKnownBlitLayout(kLayoutBGRA32),
                               kSpanConvert);
    RunRows(state, setup, source, destination, kSide * 4, kSide * 2, kSide, kSide, false);
}

void BM_RGB565_ScalarLoop(benchmark::State& state)
{
    const std::vector<uint8_t> source = RandomPixels(size_t(kSide) * kSide * 4);
    std::vector<uint8_t> destination(size_t(kSide) * kSide * 2);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            const uint8_t* in = source.data() + size_t(y) * kSide * 4;
            uint8_t* out = destination.data() + size_t(y) * kSide * 2;
            for (int x = 0; x < kSide; ++x)
            {
                uint32_t p;
                // Copying through memcpy keeps the word access free of alignment and aliasing
                // trouble.
                std::memcpy(&p, in + x * 4, 4);
                // Keeps the top 5, 6 and 5 bits of red, green and blue and drops alpha, without
                // rounding: 0xFF336699 gives 6, 25 and 19, packed as 0x3333.
                const uint16_t v = uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
                std::memcpy(out + x * 2, &v, 2);
            }
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}

// Bilinear half-size reduction of BGRA32: every output pixel between four source pixels.
void BM_HalfSize_Specialised(benchmark::State& state)
{
    const std::vector<uint8_t> source = RandomPixels(size_t(kSide) * kSide * 4 + 4);
    std::vector<uint8_t> destination(size_t(kSide / 2) * (kSide / 2) * 4);
    SpanConverterSetup setup;
    const PixelFormatDescriptor& layout = GetKnownBlitLayout(kLayoutBGRA32);
    SelectBlitSpanConverter(setup, layout, layout, kSpanScale | kSpanBilinear);
    // An output row is 512 pixels of 4 bytes, 2048 in all, which is why the destination pitch is
    // kSide * 2 here too.
    RunRows(state, setup, source, destination, kSide * 4, kSide * 2, kSide / 2, kSide / 2, true);
}

void BM_HalfSize_Generic(benchmark::State& state)
{
    const std::vector<uint8_t> source = RandomPixels(size_t(kSide) * kSide * 4 + 4);
    std::vector<uint8_t> destination(size_t(kSide / 2) * (kSide / 2) * 4);
    SpanConverterSetup setup;
    const PixelFormatDescriptor& layout = GetKnownBlitLayout(kLayoutBGRA32);
    SelectGenericSpanConverter(setup, layout, layout, kSpanScale | kSpanBilinear);
    RunRows(state, setup, source, destination, kSide * 4, kSide * 2, kSide / 2, kSide / 2, true);
}

void BM_HalfSize_ScalarLoop(benchmark::State& state)
{
    // Sized like the converter variants' source. This loop doesn't reach the 4 extra bytes: at x =
    // 511 it reads bytes 4088 to 4095 of a row.
    const std::vector<uint8_t> source = RandomPixels(size_t(kSide) * kSide * 4 + 4);
    std::vector<uint8_t> destination(size_t(kSide / 2) * (kSide / 2) * 4);
    // Weights are in 256ths, so 128 is an even blend.
    const int w = 128, one = 256;
    for (auto _ : state)
    {
        for (int y = 0; y < kSide / 2; ++y)
        {
            const uint8_t* row0 = source.data() + size_t(2 * y) * kSide * 4;
            const uint8_t* row1 = row0 + kSide * 4;
            uint8_t* out = destination.data() + size_t(y) * kSide * 2;
            for (int x = 0; x < kSide / 2; ++x)
            {
                const uint8_t* a = row0 + 8 * x;
                const uint8_t* b = row1 + 8 * x;
                for (int c = 0; c < 4; ++c)
                {
                    // Each blend truncates: 10 and 21 give 15, 30 and 41 below give 35, and the
                    // two together give 25, where the exact mean is 25.5.
                    const int top = (a[c] * (one - w) + a[c + 4] * w) >> 8;
                    const int bottom = (b[c] * (one - w) + b[c + 4] * w) >> 8;
                    out[x * 4 + c] = uint8_t((top * (one - w) + bottom * w) >> 8);
                }
            }
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSide / 2) * (kSide / 2));
}
} // namespace

BENCHMARK(BM_RGB565_Specialised);
BENCHMARK(BM_RGB565_Generic);
BENCHMARK(BM_RGB565_ScalarLoop);
BENCHMARK(BM_HalfSize_Specialised);
BENCHMARK(BM_HalfSize_Generic);
BENCHMARK(BM_HalfSize_ScalarLoop);
BENCHMARK_MAIN();
