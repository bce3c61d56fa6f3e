#include <cmath>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/IndexedSet.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/Text.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"
#include "Tests/Support/DynamicFontSupport.h"

namespace
{
namespace SE = OrrinEngine;
using SE::UI::Text;
using Vertices = std::vector<SE::UIVertex>;

// Texts in a dynamic font of the machine's DejaVu Sans on the fixture's overlay canvas.
class CanvasTextTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        CanvasUITest::SetUp();
        m_Font = TestFont();
    }
    Text* MakeText(const char* content, float width = 200, float height = 50)
    {
        auto* text = AddGraphic<Text>("Text");
        Place(NativeObject(text->get_gameObject().Get()), 0, 0, width, height);
        text->set_font(reinterpret_cast<SE::Font*>(GetOrCreateScriptingWrapper(m_Font)));
        text->set_fontSize(20);
        text->set_text(ScriptRuntime::Str(content));
        return text;
    }
    UI::Canvas* NativeCanvas() { return m_Canvas->QueryComponent<UI::Canvas>(); }
    static float Width(const Vertices& v)
    {
        float lo = 1e9f, hi = -1e9f;
        for (const SE::UIVertex& vertex : v)
        {
            lo = std::min(lo, vertex.position.x);
            hi = std::max(hi, vertex.position.x);
        }
        return hi - lo;
    }

    ::Font* m_Font = nullptr;
};

// Guards the scale to canvas units: a dynamic font on a canvas of scale 2 is laid out at twice the size (one font
// pixel per screen pixel) and its vertices come back halved, so the text keeps its size in the canvas.
TEST_F(CanvasTextTest, CanvasScaleDoublesTheGeneratedSizeAndHalvesTheVertices)
{
    Text* text = MakeText("Hello");
    const Vertices atOne = Fill(text);
    ASSERT_FALSE(atOne.empty());
    const float generatedAtOne = text->get_cachedTextGenerator()->get_rectExtents().m_Width;
    NativeCanvas()->SetScaleFactor(2);
    EXPECT_EQ(text->get_pixelsPerUnit(), 2);
    const Vertices atTwo = Fill(text);
    EXPECT_EQ(atTwo.size(), atOne.size());
    EXPECT_FLOAT_EQ(text->get_cachedTextGenerator()->get_rectExtents().m_Width, generatedAtOne * 2);
    EXPECT_NEAR(Width(atTwo), Width(atOne), 1.0f);
    EXPECT_GT(text->get_preferredWidth(), 0);
    EXPECT_NEAR(text->get_preferredWidth() * 2, text->get_cachedTextGeneratorForLayout()->get_rectExtents().m_Width, 1);
}

// Guards pixel-perfect snapping: every vertex moves by the one offset that puts the lower-right corner of the rect,
// the anchor of a lower-right text, on a pixel; without pixel-perfect nothing moves.
TEST_F(CanvasTextTest, PixelPerfectSnapsTheAnchorCorner)
{
    Text* text = MakeText("Hi");
    text->set_alignment(SE::TextAnchor::LowerRight);
    Place(NativeObject(text->get_gameObject().Get()), 0.3f, 0.4f, 200, 50);
    const Vertices loose = Fill(text);
    NativeCanvas()->SetPixelPerfect(true);
    const Vertices snapped = Fill(text);
    ASSERT_EQ(loose.size(), snapped.size());
    ASSERT_FALSE(loose.empty());
    const float dx = snapped[0].position.x - loose[0].position.x;
    const float dy = snapped[0].position.y - loose[0].position.y;
    EXPECT_NE(dx, 0);
    for (size_t i = 0; i < loose.size(); ++i)
    {
        EXPECT_FLOAT_EQ(snapped[i].position.x - loose[i].position.x, dx) << i;
        EXPECT_FLOAT_EQ(snapped[i].position.y - loose[i].position.y, dy) << i;
    }
    // The corner at x = 100.3 from the canvas centre lands on a whole pixel.
    const float corner = 100.3f + float(kScreenWidth) / 2 + dx;
    EXPECT_NEAR(dx, -0.3f, 1e-4f);
    EXPECT_NEAR(corner, std::round(corner), 1e-3f);
}

// Guards the font tracker: a rebuilt font texture dirties every tracked text of that font once, a text's own fill
// does not dirty it again, disabled texts are dropped from the list, and enabling twice tracks once.
TEST_F(CanvasTextTest, FontTextureRebuildRefillsTheTrackedTexts)
{
    Text* a = MakeText("A");
    Text* b = MakeText("B");
    Step();
    EXPECT_FALSE(a->m_VertsDirty);
    auto* font = reinterpret_cast<SE::Font*>(GetOrCreateScriptingWrapper(m_Font));
    font->InvokeTextureRebuilt_Internal();
    EXPECT_TRUE(a->m_VertsDirty);
    EXPECT_TRUE(b->m_VertsDirty);
    Step();
    b->set_enabled(false);
    b->set_enabled(true);
    b->set_enabled(false);
    b->m_VertsDirty = false;
    font->InvokeTextureRebuilt_Internal();
    EXPECT_TRUE(a->m_VertsDirty);
    EXPECT_FALSE(b->m_VertsDirty);
    System::Collections::Generic::List<Text*>* tracked = nullptr;
    ASSERT_TRUE(SE::UI::FontUpdateTracker::m_Tracked->TryGetValue(font, tracked));
    EXPECT_EQ(tracked->get_Count(), 1);
    a->set_enabled(false);
    a->set_enabled(true);
    EXPECT_EQ(tracked->get_Count(), 1);
}

// Guards the text setter's dirtying: emptying a text dirties vertices only, filling one dirties the layout too,
// and clearing an empty one does nothing; loaded sizes are clamped to [0, 300].
TEST_F(CanvasTextTest, TextChangesDirtyVerticesAndLayout)
{
    Text* text = MakeText("abc");
    Step();
    int layoutCalls = 0;
    static int* s_Count;
    s_Count = &layoutCalls;
    text->RegisterDirtyLayoutCallback(System::Action<>::FromLambda([] { ++*s_Count; }));
    text->set_text(nullptr);
    EXPECT_TRUE(text->m_VertsDirty);
    EXPECT_EQ(layoutCalls, 0);
    Step();
    text->set_text(ScriptRuntime::Str(""));
    EXPECT_FALSE(text->m_VertsDirty);
    text->set_text(ScriptRuntime::Str("abc"));
    EXPECT_EQ(layoutCalls, 1);
    SE::UI::FontData data;
    data.m_FontSize = 500;
    data.m_MinSize = -4;
    data.OnAfterDeserialize();
    EXPECT_EQ(data.m_FontSize, 300);
    EXPECT_EQ(data.m_MinSize, 0);
}
// Guards the caret records: each stands at the top of its line, at any canvas scale. The layout's shift that
// seats a dynamic font's glyphs at the drawn size once moved them down, more the larger the text was drawn.
TEST_F(CanvasTextTest, CaretRecordsStandAtTheTopOfTheirLine)
{
    Text* text = MakeText("ab\ncd", 300, 100);
    text->set_alignment(SE::TextAnchor::UpperLeft);
    for (float scale : {1.0f, 2.0f})
    {
        text->get_canvas()->set_scaleFactor(scale);
        SE::TextGenerator* gen = text->get_cachedTextGenerator();
        gen->Populate(text->get_text(), text->GetGenerationSettings(SE::Vector2(300, 100)));
        const float top = 100 * text->get_pixelsPerUnit() / 2;
        ASSERT_GE(gen->get_lineCount(), 2);
        EXPECT_NEAR(gen->get_characters()->get_Item(0).cursorPos.y, top, 1e-3f) << scale;
        EXPECT_NEAR(gen->get_characters()->get_Item(3).cursorPos.y, top - gen->get_lines()->get_Item(0).height, 1e-3f)
            << scale;
    }
}
} // namespace
