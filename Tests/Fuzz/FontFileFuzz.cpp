// libFuzzer target for what a font reads from outside: the first byte picks the input's kind (even: a font
// file, as a dynamic font's m_FontData; odd: a stored Font record) and, in its next bits, the rendering mode.
// The font then loads, renders glyphs at several sizes and styles into its texture and lays a text out.
#include <string>
#include <vector>

#include "Platform/Host/HostFonts.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullGfxDevice* device = [] {
        FuzzSupport::RegisterClassesQuietly();
        // No system fonts: the run depends on the input alone.
        SetHostFontDirectories({});
        auto* made = new NullGfxDevice();
        SetGfxDevice(made);
        return made;
    }();
    (void)device;
    if (size == 0)
        return 0;
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    if ((data[0] & 1) == 0)
    {
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(16);
        font->SetLineSpacing(19);
        font->SetAscent(15);
        font->SetFontRenderingMode((data[0] >> 1) & 3);
        font->GetFontDataForWrite().assign(data + 1, data + size);
    }
    else
        ReadObjectFromBuffer(*font, std::vector<uint8_t>(data + 1, data + size), 0);
    font->SetTexture(texture);
    font->AwakeFromLoad(kDidLoadFromDisk);

    const std::u16string glyphs = u"AV\u00e9 \u4e00";
    for (int style = 0; style < 4; ++style)
        font->CacheCharacters(reinterpret_cast<const uint16_t*>(glyphs.data()), int(glyphs.size()), style * 11,
                              uint32_t(style), {});
    const UTF16String text("AV A\tV\nW<b>A</b>");
    std::vector<UIVertex> output(size_t(text.length() + 1) * 4);
    TextLayoutBuilder::Settings settings;
    settings.richText = true;
    settings.maxWidth = 40;
    settings.pixelCorrect = true;
    TextLayoutBuilder builder(text, *font, settings, output);
    if (builder.Prepare())
        builder.Layout();
    builder.GetBlockRect();
    TextGeometryCache::Clear();
    DestroyObjectNow(font);
    DestroyObjectNow(texture);
    return 0;
}
