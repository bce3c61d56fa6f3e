#pragma once

#include "Runtime/Fonts/Font.h"

// A bitmap font of fixed metrics for layout tests, fuzzing and benchmarks: printable ASCII, each glyph `letter`
// wide (the space `space`, 'i' `narrow`), quads (0, 0, width, -10) and texture columns of 1/128; size 10, line
// spacing 12, ascent 8. The caller owns it.
inline Font* MakeFixedBitmapFont(float letter = 10.0f, float space = 5.0f, float narrow = 4.0f)
{
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetFontSize(10);
    font->SetLineSpacing(12);
    font->SetAscent(8);
    for (int code = 32; code < 127; ++code)
    {
        const float width = code == ' ' ? space : code == 'i' ? narrow : letter;
        CharacterInfo record;
        record.index = uint32_t(code);
        record.uv = Rectf(float(code) / 128.0f, 0.0f, 1.0f / 128.0f, 1.0f);
        record.vert = Rectf(0, 0, width, -10);
        record.width = width;
        font->GetCharacterRectsForWrite().push_back(record);
    }
    font->AwakeFromLoad(kDidLoadFromDisk);
    return font;
}
