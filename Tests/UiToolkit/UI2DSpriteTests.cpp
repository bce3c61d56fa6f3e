#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "Tests/UiToolkit/UiToolkitDrawTest.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/UI2DSprite.h"
#include "UiToolkit/UI2DSpriteAnimation.h"

#include <gtest/gtest.h>

#include <vector>

// The engine-sprite widget: its drawn area around a sprite's trimmed margins, boxing to the sprite's aspect,
// pixel-perfect sizes, its shader cache and sprite changes; and the flip-book that plays sprites on it.

namespace UI2DSpriteTestsLocal
{
using OrrinEngine::Vector4;
using UiToolkit::UI2DSprite;
using UiToolkit::UI2DSpriteAnimation;

class UI2DSpriteTest : public UiToolkitDrawTest
{
protected:
    void SetUp() override
    {
        UiToolkitDrawTest::SetUp();
        m_Texture = CreateObjectFromCode<Texture2D>();
        Own(m_Texture);
        ASSERT_TRUE(m_Texture->InitTexture(128, 128, TextureFormat::RGBA32));
    }
    void TearDown() override
    {
        for (::Sprite* sprite : m_Sprites)
            DestroyObjectImmediately(sprite);
        UiToolkitDrawTest::TearDown();
    }
    // A sprite of a rect of w x h whose opaque pixels, tw x th, start at the offset inside it.
    OrrinEngine::Sprite* NewSprite(float w, float h, float tw = 0, float th = 0, float ox = 0, float oy = 0)
    {
        ::Sprite* sprite = CreateObjectFromCode<::Sprite>();
        m_Sprites.push_back(sprite);
        sprite->m_Rect = Rectf(0, 0, w, h);
        sprite->GetRenderData().texture = m_Texture;
        sprite->GetRenderData().textureRect = Rectf(8 + ox, 8 + oy, tw > 0 ? tw : w, th > 0 ? th : h);
        sprite->GetRenderData().textureRectOffset = Vector2f(ox, oy);
        return reinterpret_cast<OrrinEngine::Sprite*>(GetOrCreateScriptingWrapper(sprite));
    }
    UI2DSprite* AddSprite(int width, int height, OrrinEngine::Sprite* sprite)
    {
        UI2DSprite* w = AddComponentOn<UI2DSprite>("Sprite2D", AddPanel("Panel")->get_transform().Get());
        w->mWidth = width;
        w->mHeight = height;
        w->mSprite = sprite;
        return w;
    }

    ::Texture2D* m_Texture = nullptr;
    std::vector<::Sprite*> m_Sprites;
};

// The drawn rectangle leaves out the trimmed margins (scaled to the widget for simple sprites, on the side the
// flip puts them) and an odd sprite size; a tiled sprite keeps the whole rectangle.
TEST_F(UI2DSpriteTest, DrawingDimensionsLeaveOutTheTrimmedMargins)
{
    struct Case
    {
        UiToolkit::SpriteType type;
        UiToolkit::Flip flip;
        float ox, oy;
        Vector4 expected;
    };
    using UiToolkit::Flip;
    using UiToolkit::SpriteType;
    const Case cases[] = {
        {SpriteType::Simple, Flip::Nothing, 2, 1, Vector4(-30, -31, 30, 31)},
        {SpriteType::Simple, Flip::Nothing, 4, 1, Vector4(-28, -31, 32, 31)},
        {SpriteType::Simple, Flip::Horizontally, 4, 1, Vector4(-32, -31, 28, 31)},
        {SpriteType::Simple, Flip::Both, 4, 0, Vector4(-32, -30, 28, 32)},
        {SpriteType::Tiled, Flip::Nothing, 4, 1, Vector4(-32, -32, 32, 32)},
    };
    for (const Case& c : cases)
    {
        UI2DSprite* w = AddSprite(64, 64, NewSprite(64, 64, 60, 62, c.ox, c.oy));
        w->mType = c.type;
        w->mFlip = c.flip;
        EXPECT_EQ(w->get_drawingDimensions(), c.expected) << int(c.type) << " " << int(c.flip) << " " << c.ox;
    }
    // At twice the size the margins scale with it, and the odd height adds a pixel on top.
    UI2DSprite* w = AddSprite(128, 66, NewSprite(64, 33, 60, 33, 2, 0));
    EXPECT_EQ(w->get_drawingDimensions(), Vector4(-60, -33, 60, 31));
}

// Boxing to the sprite's aspect, pixel-perfect sizes (odd ones made even, a sliced sprite with a border kept)
// and the shader name's premultiplied test, cached until the material changes.
TEST_F(UI2DSpriteTest, AspectPixelPerfectAndPremultipliedCache)
{
    UI2DSprite* boxed = AddSprite(200, 100, NewSprite(64, 64));
    boxed->mFixedAspect = true;
    Step();
    EXPECT_EQ(boxed->get_drawRegion(), Vector4(0.25f, 0, 0.75f, 1));

    UI2DSprite* w = AddSprite(10, 10, NewSprite(33, 20));
    Step();
    w->MakePixelPerfect();
    EXPECT_EQ(w->get_width(), 34);
    EXPECT_EQ(w->get_height(), 20);
    w->mType = UiToolkit::SpriteType::Sliced;
    w->set_border(Vector4(2, 2, 2, 2));
    w->set_width(50);
    w->MakePixelPerfect();
    EXPECT_EQ(w->get_width(), 50);

    EXPECT_FALSE(w->get_premultipliedAlpha());
    w->set_material(NewMaterial("Unlit/Premultiplied Colored"));
    EXPECT_TRUE(w->get_premultipliedAlpha());
    w->set_material(NewMaterial());
    EXPECT_FALSE(w->get_premultipliedAlpha());
}

// Its quads cover the sprite's texture rectangle in texture coordinates, and nothing without a texture.
TEST_F(UI2DSpriteTest, FillUsesTheTextureRectangle)
{
    UI2DSprite* w = AddSprite(64, 64, NewSprite(64, 64));
    auto* verts = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Vector3>>();
    auto* uvs = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Vector2>>();
    auto* cols = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Color32>>();
    w->OnFill(verts, uvs, cols);
    ASSERT_EQ(uvs->size, 4);
    EXPECT_EQ((*uvs)[0], OrrinEngine::Vector2(8.0f / 128, 8.0f / 128));
    EXPECT_EQ((*uvs)[2], OrrinEngine::Vector2(72.0f / 128, 72.0f / 128));
    UI2DSprite* empty = AddSprite(64, 64, nullptr);
    empty->OnFill(verts, uvs, cols);
    EXPECT_EQ(uvs->size, 4);
}

// The same sprite again keeps the widget in its panel; a sprite through `nextSprite` shows at the widget's update.
TEST_F(UI2DSpriteTest, SpriteChangesAndTheNextSprite)
{
    OrrinEngine::Sprite* first = NewSprite(16, 16);
    UI2DSprite* w = AddSprite(16, 16, first);
    Step();
    UiToolkit::UIPanel* panel = w->panel;
    ASSERT_TRUE(panel != nullptr);
    w->set_sprite2D(first);
    EXPECT_EQ(w->panel, panel);
    OrrinEngine::Sprite* second = NewSprite(16, 16);
    w->nextSprite = second;
    EXPECT_EQ(w->get_sprite2D(), first);
    Step();
    EXPECT_EQ(w->get_sprite2D(), second);
    EXPECT_EQ(w->nextSprite, nullptr);
    EXPECT_EQ(w->panel, panel);
}

// The flip-book advances once per due time (20 a second: not before 0.05 s), and played backwards without a loop
// it stops after the first frame; a later Play starts it again from the end.
TEST_F(UI2DSpriteTest, AnimationStepsOnItsRateAndStopsAtTheEnd)
{
    UI2DSprite* w = AddSprite(16, 16, nullptr);
    auto* anim = w->get_gameObject()->AddComponent<UI2DSpriteAnimation>().Get();
    anim->frames = ScriptRuntime::ArrayOf<OrrinEngine::Sprite*>::New(3);
    for (int i = 0; i < 3; ++i)
        (*anim->frames)[i] = NewSprite(16, 16);
    Step(1, 0.01);
    EXPECT_EQ(anim->mIndex, 0);
    std::vector<int> indices;
    for (int i = 0; i < 8; ++i)
    {
        Step(1, 0.02);
        indices.push_back(anim->mIndex);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2}));
    Step(1, 0.02);
    EXPECT_EQ(w->get_sprite2D(), (*anim->frames)[2]);

    anim->framerate = -20;
    anim->loop = false;
    anim->ResetToBeginning();
    for (int i = 0; i < 4; ++i)
        Step(1, 0.06);
    EXPECT_EQ(anim->mIndex, 0);
    EXPECT_FALSE(anim->get_isPlaying());
    anim->Play();
    EXPECT_TRUE(anim->get_isPlaying());
    EXPECT_EQ(anim->mIndex, 2);
}

}
