#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Tests/Runtime/Shaders/ShaderTestFixture.h"
#include "Tests/Support/BitmapFontSupport.h"

namespace
{
// A style with the bitmap font of fixed metrics (letters 10 wide, line spacing 12) as the default GUI font, on
// the null device with a material standing in for the GUI shaders.
class GUIStyleTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        TextGeometryCache::Clear();
        m_Font = MakeFixedBitmapFont();
        GUIStyle::SetDefaultFont(m_Font);
        Orrin::Material* material =
            MakeMaterial(MakeShader("Shader \"GUIStyleTestShader\" { SubShader { " + ProgramPass() + " } }"));
        SetGUIStyleMaterialsForTests(material, material, material);
    }
    void TearDown() override
    {
        SetGUIStyleMaterialsForTests(nullptr, nullptr, nullptr);
        ResetGUIStyleResources();
        if (Texture2D* clip = GetGUIClipTexture())
            DestroyObjectNow(clip);
        ReleaseGUIClipTexture();
        TextGeometryCache::Clear();
        for (Texture2D* texture : m_Textures)
            DestroyObjectNow(texture);
        DestroyObjectNow(m_Font);
        ShaderTest::TearDown();
    }

    Texture2D* Background()
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        texture->InitTexture(4, 4, TextureFormat::RGBA32);
        m_Textures.push_back(texture);
        return texture;
    }
    static NativeGUIContent Text(const char* text)
    {
        NativeGUIContent content;
        content.text = UTF16String(text);
        return content;
    }

    GUIState state;
    GUIStyle style;
    Font* m_Font = nullptr;
    std::vector<Texture2D*> m_Textures;
};

// What a new style starts with. Guards against a new style drawing invisible or wrapped text.
TEST_F(GUIStyleTest, NewStyleDefaults)
{
    const GUIStyle fresh;
    EXPECT_EQ(fresh.m_States[GUIStyle::kNormal].textColor, ColorRGBAf(0, 0, 0, 1));
    EXPECT_EQ(static_cast<Texture2D*>(fresh.m_States[GUIStyle::kNormal].background), nullptr);
    EXPECT_TRUE(fresh.m_StretchWidth);
    EXPECT_FALSE(fresh.m_StretchHeight);
    EXPECT_TRUE(fresh.m_RichText);
    EXPECT_FALSE(fresh.m_WordWrap);
    EXPECT_EQ(fresh.m_FontSize, 0);
}

// Sizes: an empty content is one line of the font plus the padding; a fixed width holds whatever the text; the
// text's own width otherwise. Guards against an empty content measuring 0 high (controls collapse) and against
// the padding counted once or the fixed width only honoured with a fixed height.
TEST_F(GUIStyleTest, CalcSizeOfEmptyTextAndFixedWidth)
{
    style.m_Padding = {3, 5, 2, 4};
    struct Case
    {
        const char* text;
        float fixedWidth;
        Vector2f expected;
    };
    const Case cases[] = {
        {"", 0, Vector2f(8, 12 + 6)},
        {"abcd", 0, Vector2f(40 + 8, 12 + 6)},
        {"abcdefghijklmnop", 50, Vector2f(50, 12 + 6)},
        {"", 50, Vector2f(50, 12 + 6)},
    };
    for (const Case& c : cases)
    {
        style.m_FixedWidth = c.fixedWidth;
        const Vector2f size = style.CalcSize(state, Text(c.text));
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << '"' << c.text << "\" fixed " << c.fixedWidth;
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << '"' << c.text << "\" fixed " << c.fixedWidth;
    }
}

// A text 200 pixels wide: with word wrap the narrowest width is 32, without it the text's width; both with the
// padding. Guards against wrapped text refusing to shrink, or unwrapped text shrinking.
TEST_F(GUIStyleTest, MinMaxWidthFollowsWordWrap)
{
    style.m_Padding = {4, 6, 0, 0};
    const NativeGUIContent content = Text("aaaaaaaaaaaaaaaaaaaa");
    for (bool wrap : {true, false})
    {
        style.m_WordWrap = wrap;
        float minWidth = 0, maxWidth = 0;
        style.CalcMinMaxWidth(state, content, minWidth, maxWidth);
        EXPECT_FLOAT_EQ(minWidth, (wrap ? 32.0f : 200.0f) + 10) << "wrap " << wrap;
        EXPECT_FLOAT_EQ(maxWidth, 200.0f + 10) << "wrap " << wrap;
    }
}

// Content placement: an image left of the text shrinks by the smaller of the width left beside the text and the
// height, never grows, and the text starts one pixel after it; an image above shrinks to leave the text's
// height; an image alone fits the rectangle. Guards against an image growing past its size or overlapping the text.
TEST(GUIContentRectsTest, ImagePositions)
{
    struct Case
    {
        const char* what;
        int imagePosition;
        Rectf content;
        Vector2f image, text;
        Rectf expectedImage, expectedText;
    };
    const Case cases[] = {
        {"left, height limits", kImageLeft, Rectf(0, 0, 100, 40), Vector2f(64, 64), Vector2f(30, 12),
         Rectf(0, 0, 40, 40), Rectf(41, 14, 30, 12)},
        {"left, width limits", kImageLeft, Rectf(0, 0, 62, 100), Vector2f(64, 64), Vector2f(30, 12),
         Rectf(0, 0, 32, 32), Rectf(33, 10, 30, 12)},
        {"left, small image", kImageLeft, Rectf(0, 0, 100, 40), Vector2f(8, 8), Vector2f(30, 12), Rectf(0, 2, 8, 8),
         Rectf(9, 0, 30, 12)},
        {"above", kImageAbove, Rectf(0, 0, 100, 40), Vector2f(64, 64), Vector2f(30, 12), Rectf(1, 0, 28, 28),
         Rectf(0, 28, 30, 12)},
        {"only", kImageOnly, Rectf(0, 0, 100, 40), Vector2f(64, 64), Vector2f(30, 12), Rectf(0, 0, 40, 40),
         Rectf(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        const GUIContentRects placed =
            GUIStyle::CalcContentRects(c.content, c.image, c.text, c.imagePosition, 0, Vector2f(0, 0));
        EXPECT_EQ(placed.image, c.expectedImage) << c.what;
        EXPECT_EQ(placed.text, c.expectedText) << c.what;
    }
}

// The state drawn for the flags: a state without a background never shows (hover without one shows normal);
// active shows only under the mouse; a disabled GUI shows the plain state of its on or off side.
// Guards against an empty hover state hiding the button's background.
TEST_F(GUIStyleTest, StateForDrawNeedsABackground)
{
    style.m_States[GUIStyle::kNormal].background = Background();
    style.m_States[GUIStyle::kActive].background = Background();
    style.m_States[GUIStyle::kOnNormal].background = Background();
    style.m_States[GUIStyle::kOnHover].background = Background();
    const GUIStyleState* normal = &style.m_States[GUIStyle::kNormal];
    const GUIStyleState* active = &style.m_States[GUIStyle::kActive];
    const GUIStyleState* onNormal = &style.m_States[GUIStyle::kOnNormal];
    const GUIStyleState* onHover = &style.m_States[GUIStyle::kOnHover];
    struct Case
    {
        const char* what;
        bool enabled, hover, active, on;
        const GUIStyleState* expected;
    };
    const Case cases[] = {
        {"hover without background", true, true, false, false, normal},
        {"active under the mouse", true, true, true, false, active},
        {"active away from the mouse", true, false, true, false, normal},
        {"on, hovered", true, true, false, true, onHover},
        {"on, disabled", false, true, false, true, onNormal},
        {"off, disabled and active", false, true, true, false, normal},
    };
    for (const Case& c : cases)
    {
        state.m_Enabled = c.enabled;
        EXPECT_EQ(&style.GetStyleStateForDraw(state, c.hover, c.active, c.on, false), c.expected) << c.what;
    }
    // Without an on-normal background the on side falls back to the normal state.
    style.m_States[GUIStyle::kOnNormal].background = PPtr<Texture2D>();
    state.m_Enabled = false;
    EXPECT_EQ(&style.GetStyleStateForDraw(state, false, false, true, false), normal);
}

// Inside a clip, a style whose rectangle lies wholly above the visible area draws nothing, while one to the
// left of it still draws (the clip texture masks it). Guards against skipping draws on the wrong axis.
TEST_F(GUIStyleTest, DrawSkipsOnlyRectanglesAboveOrBelowTheVisibleArea)
{
    style.m_States[GUIStyle::kNormal].background = Background();
    InputEvent repaint;
    repaint.type = InputEvent::kRepaint;
    state.SetEvent(repaint);
    GUIClipState& clip = state.GetClipState();
    clip.BeginOnGUI(state.GetCurrentEvent());
    clip.Push(state.GetCurrentEvent(), Rectf(100, 100, 200, 200), Vector2f(0, 0), Vector2f(0, 0), false);
    struct Case
    {
        const char* what;
        Rectf rect;
        bool draws;
    };
    const Case cases[] = {
        {"inside", Rectf(10, 10, 50, 20), true},  {"above", Rectf(10, -50, 50, 20), false},
        {"below", Rectf(10, 250, 50, 20), false}, {"left", Rectf(-80, 10, 50, 20), true},
        {"right", Rectf(260, 10, 50, 20), true},
    };
    for (const Case& c : cases)
    {
        const int before = device.CountCalls(NullGfxCall::Draw);
        style.Draw(state, c.rect, NativeGUIContent(), 1, false);
        EXPECT_EQ(device.CountCalls(NullGfxCall::Draw) > before, c.draws) << c.what;
    }
    clip.Pop(state.GetCurrentEvent());
    clip.EndOnGUI(state.GetCurrentEvent());
}
} // namespace
