#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Tests/UiToolkit/UiToolkitDrawTest.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIBasicSprite.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UITexture.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The atlas sprite and texture widgets: what they draw with, where their texels go inside the widget, their
// minimum and pixel-perfect sizes.

namespace UISpriteTestsLocal
{
using OrrinEngine::Rect;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using UiToolkit::AdvancedType;
using UiToolkit::Flip;
using UiToolkit::SpriteType;
using UiToolkit::UIAtlas;
using UiToolkit::UISprite;
using UiToolkit::UISpriteData;
using UiToolkit::UITexture;

System::String* Str(const char* text)
{
    return System::String::New(text);
}

class UISpriteTest : public UiToolkitDrawTest
{
protected:
    static UISpriteData* Data(const char* name, int width, int height)
    {
        UISpriteData* sd = ScriptRuntime::New<UISpriteData>();
        sd->name = Str(name);
        sd->SetRect(0, 0, width, height);
        return sd;
    }
    UIAtlas* Atlas(std::initializer_list<UISpriteData*> sprites, int textureSize = 64)
    {
        UIAtlas* atlas = AddComponentOn<UIAtlas>("Atlas");
        atlas->material = NewMaterial();
        atlas->material->set_mainTexture(NewTexture(textureSize, textureSize));
        for (UISpriteData* sd : sprites)
            atlas->mSprites->Add(sd);
        return atlas;
    }
    UISprite* Sprite(UIAtlas* atlas, const char* name, int width = 100, int height = 100)
    {
        UISprite* s = AddComponentOn<UISprite>("Sprite");
        s->mWidth = width;
        s->mHeight = height;
        s->mSpriteName = Str(name);
        s->set_atlas(atlas);
        return s;
    }
    UITexture* Texture(int textureWidth, int textureHeight, int width, int height)
    {
        UITexture* t = AddComponentOn<UITexture>("Texture");
        t->mWidth = width;
        t->mHeight = height;
        t->mTexture = NewTexture(textureWidth, textureHeight);
        return t;
    }
    static std::string Name(UISprite* s) { return s->get_spriteName()->ToUtf8(); }
};

// A sprite without a name takes the atlas's first; a new atlas keeps the name and finds it anew, or not at all.
TEST_F(UISpriteTest, TheSpriteFollowsItsNameAcrossAtlases)
{
    UIAtlas* first = Atlas({Data("a", 10, 10), Data("b", 10, 10)});
    UISprite* s = Sprite(first, "");
    EXPECT_EQ(Name(s), "a");
    EXPECT_TRUE(s->get_isValid());
    s->set_spriteName(Str("b"));
    EXPECT_EQ(s->GetAtlasSprite()->name->ToUtf8(), "b");

    UIAtlas* other = Atlas({Data("c", 10, 10)});
    s->set_spriteName(Str("x"));
    s->set_atlas(other);
    EXPECT_EQ(Name(s), "x");
    EXPECT_FALSE(s->get_isValid());
    EXPECT_EQ(s->get_border(), Vector4());
}

// The name setter marks the sprite changed and drops its record only for a real change.
TEST_F(UISpriteTest, SpriteNameSetter)
{
    UISprite* s = Sprite(Atlas({Data("a", 10, 10)}), "a");
    ASSERT_NE(s->GetAtlasSprite(), nullptr);
    s->mChanged = false;
    s->set_spriteName(Str("a"));
    EXPECT_FALSE(s->mChanged);
    EXPECT_TRUE(s->mSpriteSet);
    s->set_spriteName(nullptr);
    EXPECT_TRUE(s->mChanged);
    EXPECT_FALSE(s->mSpriteSet);
    EXPECT_EQ(s->mSprite, nullptr);
    EXPECT_EQ(Name(s), "");
    s->mChanged = false;
    s->set_spriteName(Str(""));
    EXPECT_FALSE(s->mChanged);
}

// Padding is margin inside the widget, scaled for simple sprites to the widget's size (odd totals grow by one on
// the right and top); a flip swaps the sides.
TEST_F(UISpriteTest, PaddingInsetsTheDrawingRectangle)
{
    UISpriteData* sd = Data("a", 20, 10);
    sd->SetPadding(1, 0, 2, 0);
    UISprite* s = Sprite(Atlas({sd}), "a", 46, 10);
    EXPECT_EQ(s->get_drawingDimensions(), Vector4(-21, -5, 17, 5));
    s->set_flip(Flip::Horizontally);
    EXPECT_EQ(s->get_drawingDimensions(), Vector4(-17, -5, 21, 5));
}

// The smallest size of a sliced sprite is its borders and padding, scaled by the atlas's pixel size (the vertical
// padding unscaled) and made even; pixel-perfect sizes are the sprite's own, made even.
TEST_F(UISpriteTest, MinimumAndPixelPerfectSizes)
{
    UISpriteData* sd = Data("a", 15, 9);
    sd->SetBorder(4, 4, 4, 4);
    UIAtlas* atlas = Atlas({sd});
    UISprite* s = Sprite(atlas, "a");
    s->mType = SpriteType::Sliced;
    EXPECT_EQ(s->get_minWidth(), 8);
    atlas->mPixelSize = 1.5f;
    EXPECT_EQ(s->get_minWidth(), 12);
    atlas->mPixelSize = 1;
    sd->SetBorder(3, 4, 4, 4);
    EXPECT_EQ(s->get_minWidth(), 8);

    sd->SetBorder(4, 4, 4, 4);
    sd->SetPadding(1, 2, 2, 1);
    atlas->mPixelSize = 2;
    EXPECT_EQ(s->get_minWidth(), 22);
    EXPECT_EQ(s->get_minHeight(), 20);
    s->mType = SpriteType::Simple;
    EXPECT_EQ(s->get_minHeight(), 2);

    atlas->mPixelSize = 1;
    sd->SetBorder(0, 0, 0, 0);
    sd->SetPadding(0, 0, 0, 0);
    s->MakePixelPerfect();
    EXPECT_EQ(s->get_width(), 16);
    EXPECT_EQ(s->get_height(), 10);

    s->mType = SpriteType::Sliced;
    s->set_fillCenter(false);
    EXPECT_EQ(s->centerType, AdvancedType::Invisible);
    EXPECT_FALSE(s->get_fillCenter());
}

// An odd-sized texture loses a texel's width on the side away from the flip; a fixed aspect boxes the texture
// inside the widget.
TEST_F(UISpriteTest, TextureDrawingRectangleAndFixedAspect)
{
    UITexture* t = Texture(101, 50, 202, 100);
    EXPECT_EQ(t->get_drawingDimensions(), Vector4(-101, -50, 99, 50));
    t->set_flip(Flip::Horizontally);
    EXPECT_EQ(t->get_drawingDimensions(), Vector4(-99, -50, 101, 50));

    UITexture* wide = Texture(200, 100, 100, 100);
    wide->set_fixedAspect(true);
    UITexture* tall = Texture(100, 200, 200, 100);
    tall->set_fixedAspect(true);
    Step();
    EXPECT_EQ(wide->get_drawRegion(), Vector4(0, 0.25f, 1, 0.75f));
    EXPECT_EQ(tall->get_drawRegion(), Vector4(0.375f, 0, 0.625f, 1));

    UITexture* odd = Texture(31, 17, 10, 10);
    odd->MakePixelPerfect();
    EXPECT_EQ(odd->get_width(), 32);
    EXPECT_EQ(odd->get_height(), 18);
}

// The texture's rectangle and border in pixels become the outer and inner texture rectangles.
TEST_F(UISpriteTest, TextureRectangleAndBorder)
{
    UITexture* t = Texture(256, 128, 100, 100);
    t->set_uvRect(Rect(0.5f, 0, 0.5f, 1));
    t->set_border(Vector4(8, 0, 8, 0));
    auto* verts = ScriptRuntime::New<UiToolkit::BetterList<Vector3>>();
    auto* uvs = ScriptRuntime::New<UiToolkit::BetterList<Vector2>>();
    auto* cols = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Color32>>();
    t->TextureOnFill(verts, uvs, cols);
    EXPECT_EQ(t->mOuterUV, Rect(0.5f, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(t->mInnerUV.get_xMin(), 0.53125f);
    EXPECT_FLOAT_EQ(t->mInnerUV.get_xMax(), 0.96875f);
    EXPECT_EQ(verts->size, 4);
}

// Premultiplied alpha comes from an explicit material's shader only; a texture widget alone in its draw call
// hands a new texture straight to it, one that shares it goes back through its panel.
TEST_F(UISpriteTest, TextureMaterialAndItsDrawCall)
{
    UITexture* t = Texture(4, 4, 10, 10);
    t->set_shader(FindShader("Unlit/Premultiplied Colored"));
    EXPECT_FALSE(t->get_premultipliedAlpha());
    t->set_material(NewMaterial("Unlit/Premultiplied Colored"));
    EXPECT_TRUE(t->get_premultipliedAlpha());

    UiToolkit::UIPanel* panel = AddPanel("Panel");
    OrrinEngine::Texture* shared = NewTexture(8, 8);
    UITexture* alone = AddTexture("Alone", panel->get_transform().Get(), nullptr, 0, NewTexture(8, 8));
    UITexture* a = AddTexture("A", panel->get_transform().Get(), nullptr, 1, shared);
    UITexture* b = AddTexture("B", panel->get_transform().Get(), nullptr, 2, shared);
    Step();
    ASSERT_EQ(DrawCalls(panel).size(), 2u);
    UiToolkit::UIDrawCall* dc = alone->drawCall;
    OrrinEngine::Texture* replacement = NewTexture(8, 8);
    alone->set_mainTexture(replacement);
    EXPECT_EQ(alone->drawCall, dc);
    EXPECT_EQ(dc->get_mainTexture(), replacement);
    EXPECT_FALSE(panel->mRebuild);

    b->set_mainTexture(replacement);
    EXPECT_EQ(b->panel, nullptr);
    EXPECT_TRUE(b->mChanged);
    Step();
    ASSERT_EQ(DrawCalls(panel).size(), 3u);
    EXPECT_EQ(b->drawCall, DrawCalls(panel)[2]);
    EXPECT_EQ(b->drawCall->get_mainTexture(), replacement);
    EXPECT_EQ(a->drawCall->get_mainTexture(), shared);
}

}
