/*
 * Exercises the script Font and TextGenerator over the dynamic font of the shared fixture.
 * Characters are requested into the font texture before their glyphs are read, and a texture
 * rebuild comes back through a script callback that counts in a file static. The generator is
 * populated once, its results are copied into script lists, and then the refusals follow: a null
 * list, a missing font and a disposed generator.
 */
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBindings.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Text/Font.h"
#include "ScriptApi/Text/TextGenerator.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/ScriptApi/Text/FontApiTestSupport.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace SE = OrrinEngine;
namespace SR = ScriptRuntime;
using SR::Str;

namespace
{
// A static, so that the callback can count without capturing anything; the test that uses it sets
// it back to zero first.
int s_Rebuilds = 0;

using FontApiTest = FontApiTestBase;
} // namespace

// Scripts request characters, then read their glyphs; a character not requested at that size is not there.
TEST_F(FontApiTest, RequestsCharactersAndReadsTheirGlyphs)
{
    EXPECT_TRUE(font->get_dynamic());
    EXPECT_EQ(font->get_fontSize(), 16);
    EXPECT_TRUE(font->HasCharacter(u'x'));
    ASSERT_EQ(font->get_fontNames()->get_Length(), 2);
    EXPECT_EQ(SR::ToUtf8((*font->get_fontNames())[0]), "DejaVu Sans");
    font->RequestCharactersInTexture(Str("Ab"), 20, SE::FontStyle::Bold);
    SE::CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(u'A', info, 20, SE::FontStyle::Bold));
    EXPECT_EQ(info.index, 'A');
    EXPECT_EQ(info.size, 20);
    EXPECT_EQ(info.style, SE::FontStyle::Bold);
    EXPECT_GT(info.width, 10.0f);
    EXPECT_GT(info.vert.m_Width, 0.0f);
    // Glyphs are kept per size: 20 was requested, so 21 finds nothing.
    EXPECT_FALSE(font->GetCharacterInfo(u'A', info, 21, SE::FontStyle::Bold));
    EXPECT_FALSE(font->GetCharacterInfo(u'q', info));
    EXPECT_EQ(font->get_material(), nullptr);
}

// A texture that fills up is rebuilt once per request, and the script font's callback hears of it.
TEST_F(FontApiTest, TextureRebuildReachesTheScriptCallback)
{
    s_Rebuilds = 0;
    font->set_textureRebuildCallback(
        SE::FontTextureRebuildCallback::FromLambda<SE::FontTextureRebuildCallback>([] { ++s_Rebuilds; }));
    // Three letters at the default size fit into the texture, so no rebuild is due yet.
    font->RequestCharactersInTexture(Str("abc"));
    EXPECT_EQ(s_Rebuilds, 0);
    // 26 capitals at size 100 outgrow the texture, yet the whole request counts as one rebuild.
    font->RequestCharactersInTexture(Str("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 100);
    EXPECT_EQ(s_Rebuilds, 1);
    font->set_textureRebuildCallback(nullptr);
    // Another large request, now with no callback set: the count has to stay at 1.
    font->RequestCharactersInTexture(Str("abcdefghijklmnopqrstuvwxyz"), 100);
    EXPECT_EQ(s_Rebuilds, 1);
}

// The text generator lays a text out for script lists: a list with room keeps its array, and the counts,
// extents and lines read back; a null list and a disposed generator are refused.
TEST_F(FontApiTest, TextGeneratorFillsScriptLists)
{
    SE::TextGenerator* generator = SR::New<SE::TextGenerator>();
    SE::TextGenerationSettings settings;
    settings.font = font;
    settings.color = SE::Color(1, 1, 1, 1);
    settings.fontSize = 16;
    settings.generationExtents = SE::Vector2(200, 100);
    EXPECT_EQ(generator->get_vertexCount(), 0);
    ASSERT_TRUE(generator->Populate(Str("Grum\nruns"), settings));
    EXPECT_EQ(generator->get_lineCount(), 2);
    // Four letters, the line break and four letters make 9, and the end of the text adds one more.
    // At four vertices each, the 10 characters give the 40 below.
    EXPECT_EQ(generator->get_characterCount(), 10);
    EXPECT_EQ(generator->get_vertexCount(), 40);
    // The width comes back slightly larger than the 200 that was set; a plain 200 would lie
    // outside the tolerance of this comparison.
    EXPECT_FLOAT_EQ(generator->get_rectExtents().m_Width, 200.0001f);
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 16);

    auto* vertices = SR::New<System::Collections::Generic::List<SE::UIVertex>>();
    generator->GetVertices(vertices);
    EXPECT_EQ(vertices->get_Count(), 40);
    auto* lines = SR::New<System::Collections::Generic::List<SE::UILineInfo>>();
    // Five filler entries make the list longer than the result, so a count of 2 shows that
    // GetLines replaces the contents and does not append.
    for (int i = 0; i < 5; ++i)
        lines->Add(SE::UILineInfo{7, 7});
    generator->GetLines(lines);
    EXPECT_EQ(lines->get_Count(), 2);
    // The second line starts after "Grum" and its line break, at index 5.
    EXPECT_EQ(lines->get_Item(1).startCharIdx, 5);
    EXPECT_EQ(generator->GetCharactersArray()->get_Length(), 10);
    EXPECT_EQ(RaisedMessage([&] { generator->GetLines(nullptr); }), "The results list cannot be null");

    // Without a font Populate fails and also clears the last layout, so the earlier 2 lines and 40
    // vertices are gone.
    settings.font = nullptr;
    EXPECT_FALSE(generator->Populate(Str("x"), settings));
    EXPECT_EQ(generator->get_lineCount(), 0);
    EXPECT_EQ(generator->GetVerticesArray()->get_Length(), 0);
    generator->Dispose();
    // After Dispose even a plain getter raises, and the message is just the name "GetRef".
    EXPECT_EQ(RaisedMessage([&] { generator->get_lineCount(); }), "GetRef");
}
