#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Text/Font.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiTextTest.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITextList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Labels over the fixed bitmap font: fitting by overflow, the property clamps, the fill with its effects, the
// placement in the rectangle, and the font asset's replacement chains and symbols.

namespace UILabelTestsLocal
{
using OrrinEngine::Color;
using OrrinEngine::Color32;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using UiToolkit::BetterList;
using UiToolkit::UIFont;
using UiToolkit::UILabel;

class UILabelTest : public UiTextTest
{
protected:
    UILabel* Label(UIFont* f, const char* text, int width, int height)
    {
        UILabel* lbl = AddComponentOn<UILabel>("Label");
        lbl->mWidth = width;
        lbl->mHeight = height;
        lbl->set_bitmapFont(f);
        lbl->mFontSize = f->get_defaultSize();
        lbl->set_text(S(text));
        return lbl;
    }
    struct Filled
    {
        BetterList<Vector3>* verts = ScriptRuntime::New<BetterList<Vector3>>();
        BetterList<Vector2>* uvs = ScriptRuntime::New<BetterList<Vector2>>();
        BetterList<Color32>* cols = ScriptRuntime::New<BetterList<Color32>>();
    };
    static Filled Fill(UILabel* lbl)
    {
        Filled f;
        lbl->LabelOnFill(f.verts, f.uvs, f.cols);
        return f;
    }
};

// Shrinking tries the printed sizes two apart down to 1 or 2 and keeps the last; a text that fits stops at once.
TEST_F(UILabelTest, ShrinkSizes)
{
    struct Case
    {
        int size;
        float lastScale;
    };
    for (Case k : {Case{20, 2.0f / 20.0f}, Case{15, 1.0f / 15.0f}})
    {
        UIFont* f = MakeFont("Sized", k.size);
        UILabel* lbl = Label(f, "ABCDEFGHIJKLMNOP", 4, 4);
        lbl->ProcessText();
        EXPECT_FLOAT_EQ(lbl->mScale, k.lastScale) << k.size;
    }
    UILabel* fits = Label(font, "AB", 100, 20);
    fits->ProcessText();
    EXPECT_EQ(fits->mScale, 1.0f);
    EXPECT_EQ(U(fits->get_processedText()), "AB");
}

// A text list keeps its last 50 paragraphs, the oldest going first; its label shows the lines that fit from its
// scroll position.
TEST_F(UILabelTest, ATextListKeepsItsLast50Paragraphs)
{
    UILabel* lines = Label(font, "", 200, 30);
    auto* list = lines->get_gameObject()->AddComponent<UiToolkit::UITextList>().Get();
    list->textLabel = lines;
    Step(1);
    for (int i = 0; i < 60; ++i)
        list->Add(S(("line " + std::to_string(i)).c_str()));
    ASSERT_EQ(list->mParagraphs->size, 50);
    EXPECT_EQ(U((*list->mParagraphs)[0]->text), "line 10");
    EXPECT_EQ(U((*list->mParagraphs)[49]->text), "line 59");
    EXPECT_EQ(U(lines->get_text()).rfind("line 10", 0), 0u) << "the oldest kept paragraph first";
    EXPECT_EQ(U(lines->get_text()).find("line 59"), std::string::npos) << "only the lines that fit show";
    list->set_scrollValue(1.0f);
    EXPECT_NE(U(lines->get_text()).find("line 59"), std::string::npos) << "scrolled to the end";
    list->Clear();
    EXPECT_EQ(list->mParagraphs->size, 0);
}

// Resizing freely takes the printed size, raised to even; a zero-width draw region gives no text instead of a
// division by zero.
TEST_F(UILabelTest, ResizeFreely)
{
    UIFont* f = MakeFont("Tall", 37);
    UILabel* lbl = Label(f, "AAAAAAAAAA.", 10, 10);
    lbl->set_overflowMethod(UiToolkit::LabelOverflow::ResizeFreely);
    lbl->ProcessText();
    EXPECT_EQ(lbl->mCalculatedSize, Vector2(101, 37));
    EXPECT_EQ(lbl->mWidth, 102);
    EXPECT_EQ(lbl->mHeight, 38);

    lbl->mDrawRegion = OrrinEngine::Vector4(0.5f, 0.0f, 0.5f, 1.0f);
    lbl->ProcessText();
    EXPECT_EQ(U(lbl->mProcessedText), "");
    lbl->mDrawRegion = OrrinEngine::Vector4(0.0f, 0.5f, 1.0f, 0.5f);
    lbl->ProcessText();
    EXPECT_GT(lbl->mWidth, 0);
    EXPECT_GT(lbl->mHeight, 0);
}

// Property clamps and the null text.
TEST_F(UILabelTest, Properties)
{
    UILabel* lbl = Label(font, "", 50, 20);
    lbl->set_fontSize(300);
    EXPECT_EQ(lbl->get_fontSize(), 256);
    lbl->set_maxLineCount(-3);
    EXPECT_EQ(lbl->get_maxLineCount(), 0);
    lbl->mShouldBeProcessed = false;
    lbl->set_text(nullptr);
    EXPECT_FALSE(lbl->mShouldBeProcessed);
    lbl->set_text(S("x"));
    lbl->set_text(nullptr);
    EXPECT_EQ(U(lbl->get_text()), "");
}

// The older property names reach the current ones; turning shrink-to-fit off leaves the overflow method alone.
TEST_F(UILabelTest, OlderPropertyNames)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    UILabel* lbl = Label(font, "x", 50, 20);
    EXPECT_EQ(lbl->get_font(), font);
    lbl->set_lineWidth(64);
    lbl->set_lineHeight(32);
    EXPECT_EQ(lbl->get_width(), 64);
    EXPECT_EQ(lbl->get_lineHeight(), 32);
    lbl->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    EXPECT_FALSE(lbl->get_shrinkToFit());
    lbl->set_shrinkToFit(false);
    EXPECT_EQ(lbl->get_overflowMethod(), UILabel::Overflow::ResizeFreely);
    lbl->set_shrinkToFit(true);
    EXPECT_EQ(lbl->get_overflowMethod(), UILabel::Overflow::ShrinkContent);
    const OrrinEngine::Vector2 at(30, -10);
    EXPECT_EQ(lbl->GetCharacterIndex(at), lbl->GetCharacterIndexAtPosition(at, false));
    lbl->set_font(nullptr);
    EXPECT_EQ(lbl->get_bitmapFont(), nullptr);
#pragma GCC diagnostic pop
}

// The effects copy the text before it: Outline8 gives nine times the text's vertices, the last copy in the text
// colours; a shadow of a half-transparent glyph scales its alpha; the offset of a centred 101-wide label rounds
// half away from zero.
TEST_F(UILabelTest, FillEffectsAndOffset)
{
    UILabel* lbl = Label(font, "ABCD", 101, 20);
    lbl->mAlignment = UiToolkit::TextAlignment::Left;
    lbl->mEffectStyle = UiToolkit::LabelEffect::Outline8;
    lbl->mEffectColor = Color(0, 0, 0, 1);
    Filled f = Fill(lbl);
    ASSERT_EQ(f.verts->size, 144);
    EXPECT_EQ((*f.cols)[0], Color32(0, 0, 0, 255));
    EXPECT_EQ((*f.cols)[143], Color32(255, 255, 255, 255));
    EXPECT_EQ((*f.verts)[128].x, -51.0f);

    auto* verts = ScriptRuntime::New<BetterList<Vector3>>();
    verts->Add(Vector3(0, 0, 0));
    EXPECT_EQ(lbl->ApplyOffset(verts, 0).x, -51.0f);

    UILabel* shadow = Label(font, "A", 40, 20);
    shadow->mEffectStyle = UiToolkit::LabelEffect::Shadow;
    shadow->finalAlpha = 0.5f;
    Filled s = Fill(shadow);
    ASSERT_EQ(s.cols->size, 8);
    EXPECT_NEAR((*s.cols)[0].a / 255.0f, 0.25f, 0.01f);
}

// Characters and words under a point, links by index, and the caret of an empty label.
TEST_F(UILabelTest, Queries)
{
    UILabel* lbl = Label(font, "go [url=home]here[/url] now, ok", 400, 20);
    lbl->mPivot = UiToolkit::Pivot::TopLeft;
    EXPECT_EQ(U(lbl->GetUrlAtCharacterIndex(14)), "home");
    EXPECT_EQ(lbl->GetUrlAtCharacterIndex(24), nullptr);
    EXPECT_EQ(lbl->GetUrlAtCharacterIndex(25), nullptr);
    EXPECT_EQ(U(lbl->GetWordAtCharacterIndex(24)), "now");
    EXPECT_EQ(U(lbl->GetWordAtCharacterIndex(27)), "now");
    EXPECT_EQ(lbl->GetWordAtCharacterIndex(2), nullptr);
    EXPECT_EQ(lbl->GetCharacterIndexAtPosition(Vector2(12, -5), true), 1);
}

// A replacement chain answers from its end; one that would lead back is refused with a message, and a cycle in
// stored data answers for itself instead of walking for ever.
TEST_F(UILabelTest, FontReplacementCycles)
{
    UIFont* a = MakeFont("A", 10);
    UIFont* b = MakeFont("B", 20);
    UIFont* c = MakeFont("C", 30);
    a->set_replacement(b);
    b->set_replacement(c);
    EXPECT_EQ(a->get_defaultSize(), 30);
    {
        LogCapture log;
        c->set_replacement(a);
        EXPECT_TRUE(log.ContainsPart("leads back"));
    }
    EXPECT_EQ(c->get_replacement(), nullptr);
    c->mReplacement = a;
    EXPECT_EQ(a->get_defaultSize(), a->mDynamicFontSize);
    UILabel* lbl = Label(a, "A", 50, 20);
    lbl->UpdateDORUText();
    EXPECT_EQ(UiToolkit::DORUText::bitmapFont, a);
}

// A label on a dynamic font asset prints at its own size, the font rendering each character it asks for.
TEST_F(UILabelTest, DynamicFontPrintsAtTheLabelSize)
{
    if (!FontBackend::IsInitialized())
        FontBackend::Initialize();
    GetGraphicsCaps().maxTextureSize = 2048;
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    Font* engineFont = MakeDejaVuDynamicFont(texture, 24, 28, 22);
    UIFont* dynamic = MakeFont("Dynamic", 24);
    dynamic->mDynamicFont = reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(engineFont));
    UILabel* lbl = Label(dynamic, "Dyn", 200, 40);
    lbl->mFontSize = 28;
    Filled f = Fill(lbl);
    ASSERT_EQ(f.verts->size, 12);
    // A capital's quad at 28 pixels is about 20 tall, twice what it is at 14.
    const float tall = std::abs((*f.verts)[1].y - (*f.verts)[0].y);
    lbl->mFontSize = 14;
    lbl->MarkAsChanged();
    Filled half = Fill(lbl);
    ASSERT_EQ(half.verts->size, 12);
    EXPECT_GT(tall, 16.0f);
    EXPECT_NEAR(std::abs((*half.verts)[1].y - (*half.verts)[0].y) * 2.0f, tall, 2.0f);
    DestroyObjectNow(engineFont);
    DestroyObjectNow(texture);
}

// Symbols match in list order, so a sequence listed after its own prefix never matches.
TEST_F(UILabelTest, SymbolMatching)
{
    auto* first = ScriptRuntime::New<UiToolkit::BMSymbol>();
    first->sequence = S(":)");
    auto* second = ScriptRuntime::New<UiToolkit::BMSymbol>();
    second->sequence = S(":))");
    font->mSymbols->Add(first);
    font->mSymbols->Add(second);
    // Without an atlas no symbol validates.
    EXPECT_EQ(font->MatchSymbol(S(":))"), 0, 3), nullptr);
    EXPECT_TRUE(font->get_hasSymbols());
    EXPECT_FALSE(font->UsesSprite(S("")));
}

}
