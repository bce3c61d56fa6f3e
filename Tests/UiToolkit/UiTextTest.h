#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UIFont.h"

#include <string>

namespace OrrinEngine
{
inline bool operator==(Color32 a, Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}

// The glyphs of the test font below, for fixtures that make their own font object.
inline UiToolkit::UIFont* FillTestFont(UiToolkit::UIFont* f, int size)
{
    UiToolkit::BMFont* bm = f->mFont;
    bm->set_charSize(size);
    bm->set_texWidth(128);
    bm->set_texHeight(128);
    auto add = [bm](int code, int advance) {
        UiToolkit::BMGlyph* g = bm->GetGlyph(code, true);
        g->x = (code % 16) * 8;
        g->y = ((code / 16) % 12) * 10;
        g->width = 8;
        g->height = 10;
        g->advance = advance;
    };
    for (int code = 33; code < 127; ++code)
        add(code, code == '.' ? 1 : 10);
    add(' ', 5);
    add(0x3042, 10);
    return f;
}

// The text engine over a bitmap font of fixed metrics: printable ASCII and U+3042, each glyph 8 x 10 pixels at
// offset (0, 0) advancing 10 ('.' advances 1, the space 5), in a 128 x 128 texture; size 10. Every test starts
// from the engine's initial settings.
class UiTextTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        ResetTextSettings();
        font = MakeFont("Font", 10);
    }
    void TearDown() override
    {
        ResetTextSettings();
        UiToolkitSceneTest::TearDown();
    }

    static void ResetTextSettings()
    {
        using UiToolkit::DORUText;
        DORUText::bitmapFont = nullptr;
        DORUText::dynamicFont = nullptr;
        DORUText::fontSize = 16;
        DORUText::fontScale = 1.0f;
        DORUText::pixelDensity = 1.0f;
        DORUText::alignment = DORUText::Alignment::Left;
        DORUText::tint = OrrinEngine::Color(1, 1, 1, 1);
        DORUText::rectWidth = DORUText::rectHeight = DORUText::regionWidth = DORUText::regionHeight = 1000000;
        DORUText::maxLines = 0;
        DORUText::gradient = false;
        DORUText::encoding = false;
        DORUText::spacingX = DORUText::spacingY = 0.0f;
        DORUText::premultiply = false;
        DORUText::symbolStyle = DORUText::SymbolStyle::None;
    }

    UiToolkit::UIFont* MakeFont(const char* name, int size)
    {
        return FillTestFont(AddComponentOn<UiToolkit::UIFont>(name), size);
    }

    // The engine's settings for printing with the test font at its own size.
    void UseFont(int size = 10)
    {
        UiToolkit::DORUText::bitmapFont = font;
        UiToolkit::DORUText::fontSize = size;
        UiToolkit::DORUText::Update();
    }

    static System::String* S(const char* utf8) { return System::String::New(utf8); }
    static std::string U(System::String* s) { return s == nullptr ? "(null)" : s->ToUtf8(); }

    UiToolkit::UIFont* font = nullptr;
};
