// libFuzzer target for rich-text markup: the input is a text (UTF-8) parsed into format changes, applied to a
// format stack and laid out through the text generator, with best fit, wrapping and a bitmap font (letters 8
// wide, lines 12 high).
#include <string>
#include <vector>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/NativeTextGenerator.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Support/BitmapFontSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Font* font = [] {
        FuzzSupport::RegisterClassesQuietly();
        Font* made = MakeFixedBitmapFont(8, 4, 8);
        made->GetKerningValuesForWrite().push_back({{'A', 'V'}, -2.0f});
        return made;
    }();
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    const UTF16String text(utf8.c_str());
    const std::vector<TextFormatChange> changes = ParseRichTextFormatChanges(text);
    TextFormatStack stack;
    for (const TextFormatChange& change : changes)
    {
        stack.Apply(change);
        if (change.startPosition < 0 || change.startPosition + change.skipCharacters > text.length())
            __builtin_trap();
    }
    NativeTextGenerator generator;
    NativeTextGenerator::Request request;
    request.text = utf8.c_str();
    request.font = font;
    request.fontSize = 10;
    request.richText = true;
    request.extents = Vector2f(60, 40);
    request.resizeTextForBestFit = size % 2 == 0;
    request.resizeTextMinSize = 2;
    request.resizeTextMaxSize = 30;
    request.anchor = int(size % 9);
    generator.Populate(request);
    return 0;
}
