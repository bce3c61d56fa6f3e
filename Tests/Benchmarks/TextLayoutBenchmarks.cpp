// Text layout against a reference that only sums the glyph advances of the same text (the least any layout
// must do), labels whose indices fit the builder's room against one just past it, a geometry-cache hit against
// a fresh layout, and glyph packing of a dynamic font. Compare within one run: a cache hit should cost well
// under a tenth of a layout, and a layout stay within about 10x the reference's advance sum.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Support/BitmapFontSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
const char kParagraph[] =
    "Grum runs along the track, jumps over the gaps and slides under the boards; <color=#ffd700>coins</color> ring as he "
    "takes them and the <color=#ffcc00>score</color> climbs. The faster he runs, the sooner the next bend.";

Font* BitmapFont()
{
    static Font* font = [] {
        EnsureEngineClassesRegistered();
        return MakeFixedBitmapFont(7, 4, 7);
    }();
    return font;
}

void BM_AdvanceSumReference(benchmark::State& state)
{
    Font* font = BitmapFont();
    const UTF16String text(kParagraph);
    for (auto _ : state)
    {
        float x = 0;
        for (int i = 0; i < text.length(); ++i)
            x += font->GetCharacterAdvance(text[i], 0, 0);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_AdvanceSumReference);

void BM_LayoutWrappedRichText(benchmark::State& state)
{
    Font* font = BitmapFont();
    const UTF16String text(kParagraph);
    std::vector<UIVertex> output(size_t(text.length() + 1) * 4);
    TextLayoutBuilder::Settings settings;
    settings.richText = true;
    settings.maxWidth = 200;
    settings.pixelCorrect = true;
    for (auto _ : state)
    {
        TextLayoutBuilder builder(text, *font, settings, output);
        builder.Prepare();
        benchmark::DoNotOptimize(builder.Layout());
    }
}
BENCHMARK(BM_LayoutWrappedRichText);

// A label laid out as the geometry cache lays out a new entry, by its length: up to 165 characters its
// indices take the builder's own room, beyond that the heap (compare 160 with 170 per character).
void BM_LayoutLabel(benchmark::State& state)
{
    Font* font = BitmapFont();
    const int length = int(state.range(0));
    std::string label;
    while (int(label.size()) < length)
        label += "Score 0012345 ";
    label.resize(size_t(length));
    const UTF16String text(label.c_str());
    std::vector<UIVertex> output(size_t(length + 1) * 4);
    for (auto _ : state)
    {
        TextLayoutBuilder builder(text, *font, TextLayoutBuilder::Settings(), output);
        builder.ReserveIndices();
        builder.Prepare();
        benchmark::DoNotOptimize(builder.Layout());
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_LayoutLabel)->Arg(12)->Arg(160)->Arg(170);

void BM_GeometryCacheHit(benchmark::State& state)
{
    Font* font = BitmapFont();
    const UTF16String text(kParagraph);
    GetCachedTextGeometry(text, font, 0, 0, 200, 4, 1, true, true, ColorRGBA32(255, 255, 255, 255));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            &GetCachedTextGeometry(text, font, 0, 0, 200, 4, 1, true, true, ColorRGBA32(255, 255, 255, 255)));
    TextGeometryCache::Clear();
}
BENCHMARK(BM_GeometryCacheHit);

// Renders and packs the printable ASCII set into a cleared texture, at one size per run.
void BM_PackDynamicGlyphs(benchmark::State& state)
{
    EnsureEngineClassesRegistered();
    static NullGfxDevice device;
    SetGfxDevice(&device);
    GetGraphicsCaps().maxTextureSize = 4096;
    if (!FontBackend::IsInitialized())
        FontBackend::Initialize();
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(int(state.range(0)));
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->GetFontDataForWrite().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->GetFontNamesForWrite().push_back("Arial");
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    font->SetTexture(texture);
    font->AwakeFromLoad(kDidLoadFromDisk);
    std::u16string ascii;
    for (char16_t c = 33; c < 127; ++c)
        ascii += c;
    for (auto _ : state)
    {
        font->RebuildTexture();
        benchmark::DoNotOptimize(font->CacheCharacters(reinterpret_cast<const uint16_t*>(ascii.data()),
                                                       int(ascii.size()), 0, 0, {}));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(ascii.size()));
    DestroyObjectNow(font);
    DestroyObjectNow(texture);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_PackDynamicGlyphs)->Arg(16)->Arg(48);
} // namespace

BENCHMARK_MAIN();
