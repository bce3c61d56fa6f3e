#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/FontBindings.h"
#include "Runtime/Fonts/NativeTextGenerator.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Text/TextGenerator.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/ScriptApi/Text/FontApiTestSupport.h"
#include "Tests/Support/BitmapFontSupport.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace TG = OrrinEngine;

namespace
{
// A generator over a dynamic font of the machine's DejaVu Sans, whose native record counts its layouts.
class TextGeneratorCacheTest : public FontApiTestBase
{
protected:
    void SetUp() override
    {
        FontApiTestBase::SetUp();
        settings.font = font;
        settings.color = TG::Color(0.5f, 1, 1, 1);
        settings.fontSize = 16;
        settings.generationExtents = TG::Vector2(200, 100);
        generator = ScriptRuntime::New<TG::TextGenerator>();
    }
    void TearDown() override
    {
        generator->Dispose();
        FontApiTestBase::TearDown();
    }

    int Layouts() const { return static_cast<NativeTextGenerator*>(generator->m_Ptr)->GetPopulateCount(); }

    TG::TextGenerationSettings settings;
    TG::TextGenerator* generator = nullptr;
};

// Which changes of the settings make a new layout: below one 8-bit colour step, within the float tolerance or in
// generateOutOfBounds alone the last layout stands.
TEST_F(TextGeneratorCacheTest, SettingsEquality)
{
    struct Case
    {
        const char* name;
        void (*change)(TG::TextGenerationSettings&);
        bool equal;
    } cases[] = {
        {"nothing", [](TG::TextGenerationSettings&) {}, true},
        {"red below one step", [](TG::TextGenerationSettings& s) { s.color.r = 0.5015f; }, true},
        {"red one step", [](TG::TextGenerationSettings& s) { s.color.r = 0.505f; }, false},
        {"line spacing by rounding", [](TG::TextGenerationSettings& s) { s.lineSpacing = 1.0000005f; }, true},
        {"line spacing", [](TG::TextGenerationSettings& s) { s.lineSpacing = 1.00001f; }, false},
        {"out of bounds", [](TG::TextGenerationSettings& s) { s.generateOutOfBounds = true; }, true},
        {"font size", [](TG::TextGenerationSettings& s) { s.fontSize = 17; }, false},
        {"pivot", [](TG::TextGenerationSettings& s) { s.pivot.y = 0.5f; }, false},
        {"no font", [](TG::TextGenerationSettings& s) { s.font = nullptr; }, false},
        {"extents by rounding", [](TG::TextGenerationSettings& s) { s.generationExtents.x = 200.0001f; }, true},
    };
    for (const Case& c : cases)
    {
        TG::TextGenerationSettings changed = settings;
        c.change(changed);
        EXPECT_EQ(settings.Equals(changed), c.equal) << c.name;
        EXPECT_EQ(changed.Equals(settings), c.equal) << c.name;
    }
}

// A repeat of the same text and settings costs no layout and no copy; Invalidate makes the next one lay out and
// the lists copy again, into the same list objects.
TEST_F(TextGeneratorCacheTest, RepeatsCostNothingUntilInvalidated)
{
    ASSERT_TRUE(generator->Populate(ScriptRuntime::Str("Grum runs"), settings));
    EXPECT_EQ(Layouts(), 1);
    auto* verts = generator->get_verts();
    const int count = verts->get_Count();
    EXPECT_GT(count, 0);
    TG::TextGenerationSettings same = settings;
    same.generateOutOfBounds = true;
    EXPECT_TRUE(generator->Populate(ScriptRuntime::Str("Grum runs"), same));
    EXPECT_EQ(Layouts(), 1);
    EXPECT_TRUE(generator->m_CachedVerts);

    generator->Invalidate();
    EXPECT_TRUE(generator->Populate(ScriptRuntime::Str("Grum runs"), settings));
    EXPECT_EQ(Layouts(), 2);
    EXPECT_FALSE(generator->m_CachedVerts);
    EXPECT_EQ(generator->get_verts(), verts);
    EXPECT_EQ(verts->get_Count(), count);
    EXPECT_TRUE(generator->Populate(ScriptRuntime::Str("Grum ran"), settings));
    EXPECT_EQ(Layouts(), 3);
    EXPECT_EQ(generator->get_verts(), verts);
}

// Visible characters: none for no text, else the quads less the caret's, at most the text's length.
TEST_F(TextGeneratorCacheTest, CharacterCountVisible)
{
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
    generator->Populate(ScriptRuntime::Str(""), settings);
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
    generator->Populate(ScriptRuntime::Str("Grum"), settings);
    const int visible = generator->get_characterCountVisible();
    EXPECT_EQ(visible, std::min(4, std::max(0, (generator->get_vertexCount() - 4) / 4)));
    EXPECT_GE(visible, 3);
    settings.font = nullptr;
    generator->Populate(ScriptRuntime::Str("Grum"), settings);
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
}

// Preferred sizes lay out without limits (width) or at the given width (height), so a long text wraps into more
// height than one line; both replace the last layout.
TEST_F(TextGeneratorCacheTest, PreferredSizes)
{
    System::String* text = ScriptRuntime::Str("Grum runs along the track and jumps the gaps");
    const float width = generator->GetPreferredWidth(text, settings);
    EXPECT_GT(width, 200.0f);
    settings.generationExtents = TG::Vector2(60, 10);
    const float wrapped = generator->GetPreferredHeight(text, settings);
    TG::TextGenerationSettings oneLine = settings;
    oneLine.horizontalOverflow = TG::HorizontalWrapMode::Overflow;
    const float single = generator->GetPreferredHeight(text, oneLine);
    EXPECT_GT(wrapped, 2 * single);
}

// A font that is not dynamic cannot take size, style or best fit: each real layout warns and lays out at the
// font's own size, a repeat does not warn again.
TEST_F(TextGeneratorCacheTest, OverridesOfAFixedFontAreRefused)
{
    Font* bitmap = MakeFixedBitmapFont(8, 4, 8);
    settings.font = reinterpret_cast<TG::Font*>(GetOrCreateScriptingWrapper(bitmap));
    settings.fontSize = 20;
    settings.resizeTextForBestFit = true;
    LogCapture log;
    generator->Populate(ScriptRuntime::Str("abc"), settings);
    generator->Populate(ScriptRuntime::Str("abc"), settings);
    EXPECT_EQ(log.Count("Font size and style overrides are only supported for dynamic fonts."), 1);
    EXPECT_EQ(log.Count("BestFit is only suppoerted for dynamic fonts."), 1);
    DestroyObjectNow(bitmap);
}
} // namespace
