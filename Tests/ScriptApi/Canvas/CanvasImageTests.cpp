#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/Canvas/RawImage.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
namespace SE = OrrinEngine;
using SE::UI::FillMethod;
using SE::UI::Image;
using SE::UI::ImageType;
using Vertices = std::vector<SE::UIVertex>;

// Images over sprites cut from one 256 x 256 texture whose left half is opaque and right half transparent.
class CanvasImageTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        CanvasUITest::SetUp();
        m_Texture = CreateObjectFromCode<::Texture2D>();
        ASSERT_TRUE(m_Texture->InitTexture(256, 256, TextureFormat::RGBA32));
        std::vector<ColorRGBAf> pixels(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                pixels[y * 256 + x] = ColorRGBAf(1, 1, 1, x < 128 ? 1.0f : 0.0f);
        m_Texture->SetPixels(0, 0, 256, 256, int(pixels.size()), pixels.data(), 0, 0);
        m_Texture->Apply(false, false);
        // The test has no built-in resources: a small texture stands in for the shared white one.
        m_White = CreateObjectFromCode<::Texture2D>();
        ASSERT_TRUE(m_White->InitTexture(4, 4, TextureFormat::RGBA32));
        SE::UI::Graphic::s_WhiteTexture = reinterpret_cast<SE::Texture2D*>(GetOrCreateScriptingWrapper(m_White));
    }
    void TearDown() override
    {
        for (::Sprite* sprite : m_Sprites)
            DestroyObjectImmediately(sprite);
        DestroyObjectImmediately(m_Texture);
        SE::UI::Graphic::s_WhiteTexture = nullptr;
        DestroyObjectImmediately(m_White);
        CanvasUITest::TearDown();
    }
    // A sprite of the size at texel (x, y), with borders (left, bottom, right, top) and its pixels per unit.
    SE::Sprite* MakeSprite(float width, float height, Vector4f border = Vector4f(0, 0, 0, 0), float x = 0,
                           float y = 0, float pixelsPerUnit = 100)
    {
        auto* sprite = CreateObjectFromCode<::Sprite>();
        sprite->m_Rect = Rectf(x, y, width, height);
        sprite->m_Border = border;
        sprite->m_PixelsToUnits = pixelsPerUnit;
        sprite->GetRenderData().textureRect = Rectf(x, y, width, height);
        sprite->GetRenderData().texture.SetInstanceID(m_Texture->GetInstanceID());
        m_Sprites.push_back(sprite);
        return reinterpret_cast<SE::Sprite*>(GetOrCreateScriptingWrapper(sprite));
    }
    Image* MakeImage(float width, float height, SE::Sprite* sprite, ImageType type = ImageType::Simple)
    {
        auto* image = AddGraphic<Image>("Image");
        Place(NativeObject(image->get_gameObject().Get()), 0, 0, width, height);
        image->set_sprite(sprite);
        image->set_type(type);
        return image;
    }
    static void SetPivot(Image* image, float x, float y)
    {
        image->get_rectTransform()->set_pivot(SE::Vector2(x, y));
    }
    // The quads of a mesh as (xMin, yMin, xMax, yMax) from their first and third corners.
    static std::vector<Vector4f> Quads(const Vertices& v)
    {
        std::vector<Vector4f> quads;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            quads.push_back(Vector4f(v[i].position.x, v[i].position.y, v[i + 2].position.x, v[i + 2].position.y));
        return quads;
    }

    ::Texture2D* m_Texture = nullptr;
    ::Texture2D* m_White = nullptr;
    std::vector<::Sprite*> m_Sprites;
};

void ExpectQuad(const Vector4f& quad, float xMin, float yMin, float xMax, float yMax, const char* what)
{
    EXPECT_NEAR(quad.x, xMin, 1e-4f) << what;
    EXPECT_NEAR(quad.y, yMin, 1e-4f) << what;
    EXPECT_NEAR(quad.z, xMax, 1e-4f) << what;
    EXPECT_NEAR(quad.w, yMax, 1e-4f) << what;
}

// Guards the simple mesh: no sprite draws one white quad over the rect; aspect preservation shrinks the rect about
// the pivot; a sprite-less native size changes nothing and one with a sprite collapses the anchors.
TEST_F(CanvasImageTest, SimpleMeshAndAspect)
{
    Image* plain = MakeImage(100, 100, nullptr);
    Vertices v = Fill(plain);
    ASSERT_EQ(v.size(), 4u);
    ExpectQuad(Quads(v)[0], -50, -50, 50, 50, "no sprite");
    EXPECT_EQ(plain->get_mainTexture(), reinterpret_cast<SE::Texture*>(SE::UI::Graphic::s_WhiteTexture));
    plain->SetNativeSize();
    EXPECT_EQ(plain->get_rectTransform()->get_sizeDelta().x, 100);

    Image* wide = MakeImage(100, 100, MakeSprite(200, 100));
    wide->set_preserveAspect(true);
    ExpectQuad(Quads(Fill(wide))[0], -50, -25, 50, 25, "pivot centred");
    // The rect follows its pivot to (-50, 0)-(50, 100): the shrunk quad keeps the bottom edge.
    SetPivot(wide, 0.5f, 0);
    ExpectQuad(Quads(Fill(wide))[0], -50, 0, 50, 50, "pivot at the bottom");
    EXPECT_EQ(Fill(wide)[2].uv0.x, 200.0f / 256);
    wide->SetNativeSize();
    EXPECT_EQ(wide->get_rectTransform()->get_sizeDelta().x, 200);
    EXPECT_EQ(wide->get_preferredWidth(), 200);
}

// Guards the nine-slice grid: borders keep their size, they shrink in proportion when the rect is narrower than
// both together, the centre can be left out, and without borders the simple quad is drawn.
TEST_F(CanvasImageTest, SlicedMeshKeepsItsBorders)
{
    Image* image = MakeImage(20, 40, MakeSprite(64, 64, Vector4f(30, 8, 10, 8)), ImageType::Sliced);
    std::vector<Vector4f> quads = Quads(Fill(image));
    ASSERT_EQ(quads.size(), 9u);
    ExpectQuad(quads[0], -10, -20, 5, -12, "bottom left, border 30 shrunk to 15");
    ExpectQuad(quads[4], 5, -12, 5, 12, "centre, no width left");
    ExpectQuad(quads[8], 5, 12, 10, 20, "top right, border 10 shrunk to 5");
    image->set_fillCenter(false);
    EXPECT_EQ(Fill(image).size(), 32u);
    Place(NativeObject(image->get_gameObject().Get()), 0, 0, 40, 40);
    image->set_fillCenter(true);
    quads = Quads(Fill(image));
    ASSERT_EQ(quads.size(), 9u);
    ExpectQuad(quads[4], 10, -12, 10, 12, "borders 30 and 10 fit in 40");
    EXPECT_EQ(image->get_preferredWidth(), 40);

    Image* borderless = MakeImage(100, 100, MakeSprite(200, 100), ImageType::Sliced);
    borderless->set_preserveAspect(true);
    ExpectQuad(Quads(Fill(borderless))[0], -50, -50, 50, 50, "no borders: the simple quad, aspect ignored");
}

// Guards the tiles: whole tiles from the lower-left corner with the last one cut in place and texture, and the
// limit of about 100 tiles a side that enlarges both tile sizes.
TEST_F(CanvasImageTest, TiledMeshRepeatsAndCapsTheTileCount)
{
    Image* image = MakeImage(100, 100, MakeSprite(40, 40, Vector4f(0, 0, 0, 0), 0, 0, 100), ImageType::Tiled);
    Vertices v = Fill(image);
    std::vector<Vector4f> quads = Quads(v);
    ASSERT_EQ(quads.size(), 9u);
    ExpectQuad(quads[0], -50, -50, -10, -10, "first tile");
    ExpectQuad(quads[2], 30, -50, 50, -10, "last of the row, 20 wide");
    EXPECT_NEAR(v[10].uv0.x, 20.0f / 256, 1e-5f) << "cut halfway across the tile's texture";

    Image* long_ = MakeImage(2000, 100, MakeSprite(10, 10), ImageType::Tiled);
    quads = Quads(Fill(long_));
    EXPECT_EQ(quads.size(), 10000u);
    ExpectQuad(quads[0], -1000, -50, -980, -49, "tiles of 20 by 1");

    image->set_fillCenter(false);
    EXPECT_TRUE(Fill(image).empty()) << "no centre and no border: nothing";
}

// Guards the fills: straight fills cut position and texture from their origin, nothing below 0.001, and the radial
// fills sweep their quarters (90: one, 180: two halves, 360: four) in either direction.
TEST_F(CanvasImageTest, FilledMeshCutsStraightAndRadially)
{
    Image* image = MakeImage(100, 50, MakeSprite(256, 256), ImageType::Filled);
    struct Case
    {
        FillMethod method;
        int32_t origin;
        float amount;
        bool clockwise;
        size_t vertices;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0, true, 0},     {FillMethod::Horizontal, 1, 0.3f, true, 4},
        {FillMethod::Vertical, 0, 1, true, 4},       {FillMethod::Radial90, 0, 0.3f, true, 4},
        {FillMethod::Radial90, 0, 0.3f, false, 4},   {FillMethod::Radial90, 0, 1, true, 4},
        {FillMethod::Radial180, 0, 0.3f, true, 4},   {FillMethod::Radial180, 1, 0.75f, true, 8},
        {FillMethod::Radial360, 0, 0.3f, true, 8},   {FillMethod::Radial360, 0, 0.5f, true, 8},
        {FillMethod::Radial360, 0, 0.3f, false, 8},  {FillMethod::Radial360, 0, 1, true, 4},
        {FillMethod::Radial360, 0, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        image->set_fillMethod(c.method);
        image->set_fillOrigin(c.origin);
        image->set_fillAmount(c.amount);
        image->set_fillClockwise(c.clockwise);
        EXPECT_EQ(Fill(image).size(), c.vertices)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount << " clockwise "
            << c.clockwise;
    }
    image->set_fillMethod(FillMethod::Horizontal);
    image->set_fillOrigin(1);
    image->set_fillAmount(0.25f);
    Vertices v = Fill(image);
    ExpectQuad(Quads(v)[0], 25, -25, 50, 25, "the right quarter stays");
    EXPECT_NEAR(v[0].uv0.x, 0.75f, 1e-5f);

    // Radial 90 about the lower-left corner, a quarter filled: tan 22.5 degrees of the side.
    image->set_fillMethod(FillMethod::Radial90);
    Place(NativeObject(image->get_gameObject().Get()), 0, 0, 100, 100);
    image->set_fillClockwise(false);
    v = Fill(image);
    EXPECT_NEAR(v[1].position.x, 50, 1e-3f);
    EXPECT_NEAR(v[1].position.y, -50 + 100 * std::tan(0.25f * 1.5707964f), 1e-3f);
    image->set_fillClockwise(true);
    v = Fill(image);
    EXPECT_NEAR(v[2].position.x, -50 + 100 * std::tan(0.25f * 1.5707964f), 1e-3f);
    EXPECT_NEAR(v[2].position.y, 50, 1e-3f);
}

// Guards the fill settings and their repair: amounts are clamped, a new method resets the origin, an origin the
// method does not name is stored when set (a straight fill takes it as its first edge), one that is no corner is
// refused, and both are reset when loaded.
TEST_F(CanvasImageTest, FillSettingsAreValidated)
{
    Image* image = MakeImage(100, 100, MakeSprite(64, 64), ImageType::Filled);
    image->set_fillAmount(1.5f);
    EXPECT_EQ(image->get_fillAmount(), 1);
    image->set_fillAmount(-0.2f);
    EXPECT_EQ(image->get_fillAmount(), 0);
    image->set_fillMethod(FillMethod::Radial360);
    image->set_fillOrigin(3);
    image->set_fillMethod(FillMethod::Radial360);
    EXPECT_EQ(image->get_fillOrigin(), 3) << "the same method keeps the origin";
    image->set_fillMethod(FillMethod::Vertical);
    EXPECT_EQ(image->get_fillOrigin(), 0);
    LogCapture log;
    // A straight fill stores any corner origin and takes one it does not name as its first edge; no corner at all
    // is refused.
    image->set_fillOrigin(3);
    EXPECT_EQ(image->get_fillOrigin(), 3);
    image->set_fillOrigin(-1);
    image->set_fillOrigin(4);
    EXPECT_EQ(image->get_fillOrigin(), 3);
    EXPECT_EQ(log.Warnings().size(), 2u);
    image->set_fillAmount(0.5f);
    Vertices bottomHalf = Fill(image);
    ASSERT_EQ(bottomHalf.size(), 4u);
    EXPECT_NEAR(bottomHalf[0].position.y, -50, 1e-3f) << "origin 3 fills from the bottom";
    EXPECT_NEAR(bottomHalf[1].position.y, 0, 1e-3f);

    image->m_FillOrigin = 3;
    image->m_FillAmount = 2;
    image->OnAfterDeserialize();
    EXPECT_EQ(image->get_fillOrigin(), 0);
    EXPECT_EQ(image->get_fillAmount(), 1);
    image->m_FillMethod = FillMethod::Radial360;
    image->m_FillOrigin = -1;
    image->OnAfterDeserialize();
    EXPECT_EQ(image->get_fillOrigin(), 0);
}

// Guards the alpha hit test: the default threshold accepts everything without reading the texture, a transparent
// texel refuses a threshold of 0.5, the simple mapping samples the sprite's own texel, an override shown without an
// assigned sprite counts as valid, and an unreadable texture is reported and accepted.
TEST_F(CanvasImageTest, AlphaHitTestSamplesTheSprite)
{
    Image* image = MakeImage(200, 100, MakeSprite(100, 50));
    EXPECT_TRUE(image->IsRaycastLocationValid(SE::Vector2(390, 290), nullptr));
    image->set_eventAlphaThreshold(0.5f);
    // The canvas covers the 400 x 300 screen; its centre is (200, 150).
    EXPECT_TRUE(image->IsRaycastLocationValid(SE::Vector2(200, 150), nullptr)) << "u = 50 / 256, opaque";
    EXPECT_EQ(image->MapCoordinate(SE::Vector2(100, 50), SE::Rect(0, 0, 200, 100)).x, 50);
    Image* far = MakeImage(200, 100, MakeSprite(100, 50, Vector4f(0, 0, 0, 0), 150, 0));
    far->set_eventAlphaThreshold(0.5f);
    EXPECT_FALSE(far->IsRaycastLocationValid(SE::Vector2(200, 150), nullptr)) << "u = 200 / 256, transparent";
    far->set_eventAlphaThreshold(0);
    EXPECT_TRUE(far->IsRaycastLocationValid(SE::Vector2(200, 150), nullptr));

    Image* overridden = MakeImage(200, 100, nullptr);
    overridden->set_overrideSprite(MakeSprite(100, 50, Vector4f(0, 0, 0, 0), 150, 0));
    overridden->set_eventAlphaThreshold(0.5f);
    EXPECT_TRUE(overridden->IsRaycastLocationValid(SE::Vector2(200, 150), nullptr));

    m_Texture->SetIsReadable(false);
    LogCapture log;
    far->set_eventAlphaThreshold(0.5f);
    EXPECT_TRUE(far->IsRaycastLocationValid(SE::Vector2(200, 150), nullptr));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be "
                                    "read. ",
                                    0),
              0u);
    EXPECT_NE(log.Errors()[0].find(" Also make sure to disable sprite packing for this sprite."), std::string::npos);
}

// Guards the mapping of sliced and tiled points: inside a border unchanged, in the far border kept from the far
// edge, in the middle stretched (sliced) or repeated (tiled).
TEST_F(CanvasImageTest, SlicedAndTiledPointsMapToSpritePixels)
{
    Image* image = MakeImage(300, 100, MakeSprite(100, 100, Vector4f(20, 0, 20, 0), 0, 0, 100), ImageType::Sliced);
    const SE::Rect rect(0, 0, 300, 100);
    for (auto [x, expected] : {std::pair{10.0f, 10.0f}, std::pair{290.0f, 90.0f}, std::pair{150.0f, 50.0f}})
        EXPECT_NEAR(image->MapCoordinate(SE::Vector2(x, 50), rect).x, expected, 1e-4f) << x;
    image->set_type(ImageType::Tiled);
    EXPECT_NEAR(image->MapCoordinate(SE::Vector2(150, 50), rect).x, 30, 1e-4f);
}

// Guards the raw image quad: the whole rect for even texel counts, stopping short by one part in w + 1 for odd
// ones, the UV rectangle on the corners, and the native size from the texels shown.
TEST_F(CanvasImageTest, RawImageQuadAndNativeSize)
{
    auto* raw = AddGraphic<SE::UI::RawImage>("Raw");
    Vertices v = Fill(raw);
    ASSERT_EQ(v.size(), 4u);
    ExpectQuad(Quads(v)[0], -50, -50, 50, 50, "white texture");
    auto* odd = CreateObjectFromCode<::Texture2D>();
    ASSERT_TRUE(odd->InitTexture(255, 128, TextureFormat::RGBA32));
    raw->set_texture(reinterpret_cast<SE::Texture*>(GetOrCreateScriptingWrapper(odd)));
    v = Fill(raw);
    EXPECT_NEAR(Quads(v)[0].z, 49.609375f, 1e-4f);
    EXPECT_NEAR(Quads(v)[0].w, 50, 1e-4f);
    raw->set_texture(reinterpret_cast<SE::Texture*>(GetOrCreateScriptingWrapper(m_Texture)));
    raw->set_uvRect(SE::Rect(0.25f, 0, 0.5f, 1));
    v = Fill(raw);
    EXPECT_EQ(v[0].uv0.x, 0.25f);
    EXPECT_EQ(v[2].uv0.x, 0.75f);
    raw->SetNativeSize();
    EXPECT_EQ(raw->get_rectTransform()->get_sizeDelta().x, 128);
    EXPECT_EQ(raw->get_rectTransform()->get_sizeDelta().y, 256);
    DestroyObjectImmediately(odd);
}
} // namespace
