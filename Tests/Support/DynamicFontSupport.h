#pragma once

#include <fstream>
#include <iterator>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Texture2D.h"

// A dynamic font over DejaVu Sans (the free font every test machine has; scripts/install-deps installs it),
// named "Arial", whose glyphs render into the texture given; the font backend must be initialised. The caller
// owns it.
inline Font* MakeDejaVuDynamicFont(Texture2D* texture, int size, float lineSpacing, float ascent)
{
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(size);
    font->SetLineSpacing(lineSpacing);
    font->SetAscent(ascent);
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->GetFontDataForWrite().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->GetFontNamesForWrite().push_back("Arial");
    font->SetTexture(texture);
    font->AwakeFromLoad(kDidLoadFromDisk);
    return font;
}
