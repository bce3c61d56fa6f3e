#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitDrawTest.h"
#include "UiToolkit/UIBasicSprite.h"
#include "UiToolkit/UITexture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// The quads of the sprite layouts: simple, sliced, tiled, filled (bars and pies) and advanced.

namespace UIBasicSpriteTestsLocal
{
// A texture widget whose drawing rectangle and pixel size the test chooses.
class FixedSprite : public UiToolkit::UITexture
{
    SCRIPT_CLASS(FixedSprite)
public:
    FixedSprite() {}
    OrrinEngine::Vector4 Rectangle() { return rect; }
    float PixelSize() { return pixelSize; }

    OrrinEngine::Vector4 rect;
    float pixelSize = 1.0f;
};

void Populate()
{
    ScriptRuntime::ClassOf<FixedSprite>();
}
SCRIPT_DEFINE_IMAGE(Image, "UIBasicSpriteTests.dll", Populate)
}

SCRIPT_DEFINE_CLASS(UIBasicSpriteTestsLocal::FixedSprite, UiToolkit::UITexture, "", "FixedSprite",
                    UIBasicSpriteTestsLocal::Image)
{
    using Self = UIBasicSpriteTestsLocal::FixedSprite;
    SCRIPT_FIELD(rect, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(pixelSize, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    builder.Override<&Self::Rectangle>("get_drawingDimensions");
    builder.Override<&Self::PixelSize>("get_pixelSize");
}

namespace UIBasicSpriteTestsLocal
{
using OrrinEngine::Rect;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using UiToolkit::AdvancedType;
using UiToolkit::FillDirection;
using UiToolkit::Flip;
using UiToolkit::SpriteType;

struct Quads
{
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    size_t count() const { return verts.size() / 4; }
    Vector3 at(size_t quad, int corner) const { return verts[quad * 4 + size_t(corner)]; }
    Vector2 uvAt(size_t quad, int corner) const { return uvs[quad * 4 + size_t(corner)]; }
};

class UIBasicSpriteTest : public UiToolkitDrawTest
{
protected:
    UIBasicSpriteTest() { m_TestImage = Image(); }

    // A sprite over (left, bottom, right, top) with a border of (left, bottom, right, top) texture pixels.
    FixedSprite* Sprite(SpriteType type, Vector4 rect, Vector4 border = Vector4(), int textureSize = 64)
    {
        FixedSprite* s = AddComponentOn<FixedSprite>("Sprite");
        s->rect = rect;
        s->mType = type;
        s->mBorder = border;
        s->mTexture = NewTexture(textureSize, textureSize);
        return s;
    }
    static Quads FillOf(FixedSprite* s, Rect outer = Rect(0, 0, 1, 1), Rect inner = Rect(0.1f, 0.2f, 0.6f, 0.5f))
    {
        auto* verts = ScriptRuntime::New<UiToolkit::BetterList<Vector3>>();
        auto* uvs = ScriptRuntime::New<UiToolkit::BetterList<Vector2>>();
        auto* cols = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Color32>>();
        s->Fill(verts, uvs, cols, outer, inner);
        EXPECT_EQ(uvs->size, verts->size);
        EXPECT_EQ(cols->size, verts->size);
        EXPECT_EQ(verts->size % 4, 0);
        Quads q;
        for (int32_t i = 0; i < verts->size; ++i)
        {
            q.verts.push_back((*verts)[i]);
            q.uvs.push_back((*uvs)[i]);
        }
        return q;
    }
    static std::vector<float> Edges(const Quads& q, bool x)
    {
        std::set<float> edges;
        for (const Vector3& v : q.verts)
            edges.insert(x ? v.x : v.y);
        return std::vector<float>(edges.begin(), edges.end());
    }
};

// Nine slices at the border's widths (scaled by the pixel size), column by column from the bottom; an invisible
// centre leaves its cell out, and a sprite without a border is one simple quad.
TEST_F(UIBasicSpriteTest, SlicedCutsNineCellsAtTheBorder)
{
    const Vector4 rect(-50, -30, 40, 20);
    FixedSprite* s = Sprite(SpriteType::Sliced, rect, Vector4(5, 6, 7, 8));
    Quads q = FillOf(s);
    ASSERT_EQ(q.count(), 9u);
    EXPECT_EQ(Edges(q, true), (std::vector<float>{-50, -45, 33, 40}));
    EXPECT_EQ(Edges(q, false), (std::vector<float>{-30, -24, 12, 20}));
    EXPECT_EQ(q.at(0, 0), Vector3(-50, -30, 0));
    EXPECT_EQ(q.at(0, 1), Vector3(-50, -24, 0));
    EXPECT_EQ(q.at(0, 2), Vector3(-45, -24, 0));
    EXPECT_EQ(q.at(0, 3), Vector3(-45, -30, 0));
    EXPECT_EQ(q.uvAt(0, 0), Vector2(0, 0));
    EXPECT_EQ(q.uvAt(0, 2), Vector2(0.1f, 0.2f));
    EXPECT_EQ(q.at(4, 0), Vector3(-45, -24, 0));

    s->pixelSize = 2;
    q = FillOf(s);
    EXPECT_EQ(Edges(q, true), (std::vector<float>{-50, -40, 26, 40}));
    EXPECT_EQ(Edges(q, false), (std::vector<float>{-30, -18, 4, 20}));

    s->pixelSize = 1;
    s->centerType = AdvancedType::Invisible;
    q = FillOf(s);
    ASSERT_EQ(q.count(), 8u);
    EXPECT_EQ(q.at(3, 0), Vector3(-45, -30, 0));
    EXPECT_EQ(q.at(4, 0), Vector3(-45, 12, 0));

    s->mBorder = Vector4();
    q = FillOf(s);
    ASSERT_EQ(q.count(), 1u);
    EXPECT_EQ(q.at(0, 2), Vector3(40, 20, 0));
}

// A flipped sprite mirrors its texture coordinates, and a flipped slice puts the right border on the left.
TEST_F(UIBasicSpriteTest, FlippedSprites)
{
    FixedSprite* s = Sprite(SpriteType::Simple, Vector4(0, 0, 10, 10));
    s->mFlip = Flip::Both;
    const Quads simple = FillOf(s, Rect(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(simple.uvAt(0, 0), Vector2(0.75f, 0.75f));
    EXPECT_EQ(simple.uvAt(0, 1), Vector2(0.75f, 0.5f));
    EXPECT_EQ(simple.uvAt(0, 2), Vector2(0.25f, 0.5f));
    EXPECT_EQ(simple.uvAt(0, 3), Vector2(0.25f, 0.75f));

    FixedSprite* sliced = Sprite(SpriteType::Sliced, Vector4(-50, -30, 40, 20), Vector4(5, 6, 7, 8));
    sliced->mFlip = Flip::Horizontally;
    const Quads q = FillOf(sliced);
    EXPECT_EQ(Edges(q, true), (std::vector<float>{-50, -43, 35, 40}));
    EXPECT_EQ(q.uvAt(0, 0).x, 1.0f);
    EXPECT_FLOAT_EQ(q.uvAt(0, 2).x, 0.7f);
}

// Tiles start at the left-bottom corner and only the last column and row are cut, in texture too; a tile must
// be 2 pixels or more, and one widget lays at most its share of tiles.
TEST_F(UIBasicSpriteTest, TiledRepeatsTheInnerRectangle)
{
    FixedSprite* s = Sprite(SpriteType::Tiled, Vector4(0, 0, 100, 32), Vector4(), 32);
    Quads q = FillOf(s, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1));
    ASSERT_EQ(q.count(), 4u);
    EXPECT_EQ(q.at(3, 0), Vector3(96, 0, 0));
    EXPECT_EQ(q.at(3, 2), Vector3(100, 32, 0));
    EXPECT_FLOAT_EQ(q.uvAt(3, 2).x, 0.125f);

    s->rect = Vector4(0, 0, 64, 32);
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1)).count(), 2u);
    s->rect = Vector4(0, 0, 0, 32);
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1)).count(), 0u);

    s->rect = Vector4(0, 0, 4, 4);
    s->mTexture = NewTexture(20, 20);
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), Rect(0, 0, 0.1f, 0.1f)).count(), 4u);
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), Rect(0, 0, 0.095f, 0.095f)).count(), 0u);

    LogCapture log;
    s->rect = Vector4(0, 0, 400, 400);
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), Rect(0, 0, 0.1f, 0.1f)).count(), size_t(UiToolkit::UIBasicSprite::maxTiles));
    EXPECT_EQ(log.Warnings().size(), 1u);
    s->mTexture = nullptr;
    EXPECT_EQ(FillOf(s).count(), 0u);
}

// Filled sprites: nothing below a fill of 0.001 in any direction, a bar keeps its share from one side, and the
// pies cut their sections about a corner, the middle of the bottom or the centre.
TEST_F(UIBasicSpriteTest, FilledBarsAndPies)
{
    FixedSprite* s = Sprite(SpriteType::Filled, Vector4(-50, -30, 40, 20));
    for (FillDirection d : {FillDirection::Horizontal, FillDirection::Vertical, FillDirection::Radial90,
                            FillDirection::Radial180, FillDirection::Radial360})
    {
        s->mFillDirection = d;
        s->mFillAmount = 0.0009f;
        EXPECT_EQ(FillOf(s).count(), 0u) << int(d);
        s->mFillAmount = 0.001f;
        EXPECT_GE(FillOf(s).count(), 1u) << int(d);
        s->mFillAmount = 1.0f;
        EXPECT_EQ(FillOf(s).count(), 1u) << int(d);
    }

    s->mFillDirection = FillDirection::Horizontal;
    s->mFillAmount = 0.25f;
    Quads q = FillOf(s);
    EXPECT_EQ(q.at(0, 0).x, -50.0f);
    EXPECT_EQ(q.at(0, 2).x, -27.5f);
    EXPECT_FLOAT_EQ(q.uvAt(0, 2).x, 0.25f);
    s->mInvert = true;
    q = FillOf(s);
    EXPECT_EQ(q.at(0, 0).x, 17.5f);
    EXPECT_FLOAT_EQ(q.uvAt(0, 0).x, 0.75f);

    s->rect = Vector4(0, 0, 100, 50);
    s->mInvert = false;
    s->mFillDirection = FillDirection::Radial90;
    q = FillOf(s);
    ASSERT_EQ(q.count(), 1u);
    EXPECT_EQ(q.at(0, 0), Vector3(0, 0, 0));
    EXPECT_EQ(q.at(0, 1).x, 100.0f);
    EXPECT_NEAR(q.at(0, 1).y, 20.71f, 0.01f);
    EXPECT_EQ(q.at(0, 2), q.at(0, 1));
    EXPECT_EQ(q.at(0, 3), Vector3(100, 0, 0));

    s->mFillDirection = FillDirection::Radial180;
    s->mFillAmount = 0.3f;
    EXPECT_EQ(FillOf(s).count(), 1u);
    s->mFillAmount = 0.7f;
    EXPECT_EQ(FillOf(s).count(), 2u);

    s->mFillDirection = FillDirection::Radial360;
    s->mFillAmount = 0.1f;
    q = FillOf(s);
    ASSERT_EQ(q.count(), 1u);
    for (const Vector3& v : q.verts)
        EXPECT_TRUE(v.x <= 50 && v.y >= 25) << v.x << ", " << v.y;
    s->mFillAmount = 0.6f;
    q = FillOf(s);
    ASSERT_EQ(q.count(), 3u);
    EXPECT_EQ(q.at(0, 0), Vector3(0, 0, 0));
    EXPECT_EQ(q.at(1, 0), Vector3(0, 25, 0));
    EXPECT_EQ(q.at(2, 0), Vector3(50, 0, 0));
}

// Advanced slices stretch, tile or leave out the centre and each edge; a tiled centre repeats the inner
// rectangle's tile size from the inner left-bottom corner and cuts the last column and row.
TEST_F(UIBasicSpriteTest, AdvancedTilesTheCentre)
{
    FixedSprite* s = Sprite(SpriteType::Advanced, Vector4(-50, -30, 40, 20), Vector4(5, 6, 7, 8), 64);
    const Rect inner(0.1f, 0.2f, 0.35f, 0.45f);
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), inner).count(), 9u);

    s->centerType = AdvancedType::Tiled;
    Quads q = FillOf(s, Rect(0, 0, 1, 1), inner);
    ASSERT_EQ(q.count(), 16u);
    const float columns[] = {-45, -22.6f, -0.2f, 22.2f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(q.at(4 + size_t(i), 0).x, columns[i], 1e-4f) << i;
        EXPECT_EQ(q.at(4 + size_t(i), 0).y, -24.0f) << i;
        EXPECT_NEAR(q.at(8 + size_t(i), 0).y, 4.8f, 1e-4f) << i;
    }
    EXPECT_EQ(q.at(7, 2).x, 33.0f);
    EXPECT_NEAR(q.at(7, 2).y, 4.8f, 1e-4f);
    EXPECT_EQ(q.at(11, 2).y, 12.0f);
    EXPECT_NEAR(q.uvAt(7, 2).x, 0.1f + 0.35f * 10.8f / 22.4f, 1e-5f);
    EXPECT_NEAR(q.uvAt(11, 2).y, 0.2f + 0.45f * 7.2f / 28.8f, 1e-5f);

    s->centerType = s->leftType = s->rightType = s->topType = AdvancedType::Invisible;
    s->bottomType = AdvancedType::Invisible;
    EXPECT_EQ(FillOf(s, Rect(0, 0, 1, 1), inner).count(), 0u);
    s->bottomType = AdvancedType::Sliced;
    q = FillOf(s, Rect(0, 0, 1, 1), inner);
    ASSERT_EQ(q.count(), 3u);
    EXPECT_EQ(Edges(q, false), (std::vector<float>{-30, -24}));
}

// The setters clamp the fill and mark the sprite changed only when something changes; the minimum size of a
// sliced sprite is its borders, made even.
TEST_F(UIBasicSpriteTest, SettersAndMinimumSize)
{
    FixedSprite* s = Sprite(SpriteType::Simple, Vector4(0, 0, 10, 10), Vector4(3, 1, 4, 1));
    s->mChanged = false;
    s->set_fillAmount(1.0f);
    EXPECT_FALSE(s->mChanged);
    s->set_fillAmount(1.5f);
    EXPECT_FALSE(s->mChanged);
    s->set_fillAmount(0.5f);
    EXPECT_TRUE(s->mChanged);
    EXPECT_EQ(s->get_minWidth(), 2);
    s->mType = SpriteType::Sliced;
    EXPECT_EQ(s->get_minWidth(), 8);
    EXPECT_EQ(s->get_minHeight(), 2);
}

}
