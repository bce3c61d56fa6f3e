#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/AABB.h"
#include "Tests/Runtime/Physics2D/Physics2DTest.h"

namespace
{
// What the renderers module would answer for the test's objects: bounds and a sprite, or none.
AABB s_Bounds;
bool s_HasBounds = false;
int s_SpriteID = 0;

bool FakeBounds(Orrin::GameObject&, AABB& out)
{
    out = s_Bounds;
    return s_HasBounds;
}
int FakeSprite(Orrin::GameObject&)
{
    return s_SpriteID;
}

class FitToBoundsTest : public Physics2DTest
{
protected:
    void SetUp() override
    {
        Physics2DTest::SetUp();
        SetLocalBoundsQuery(&FakeBounds);
        SetSpriteRendererSpriteQuery(&FakeSprite);
        s_HasBounds = false;
        s_SpriteID = 0;
    }
    void TearDown() override
    {
        SetLocalBoundsQuery(nullptr);
        SetSpriteRendererSpriteQuery(nullptr);
        Physics2DTest::TearDown();
    }
    void GiveBounds(const Vector3f& center, const Vector3f& extent)
    {
        s_Bounds = AABB(center, extent);
        s_HasBounds = true;
    }
    // A 16 x 16 sprite at 16 pixels a unit, opaque in a square from pixel 4 to 12.
    Sprite* SquareSprite()
    {
        auto* texture = MakeAsset<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(16, 16, TextureFormat::RGBA32));
        uint8_t* data = texture->GetRawImageData();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const uint8_t pixel[4] = {255, 255, 255, uint8_t(x >= 4 && x < 12 && y >= 4 && y < 12 ? 255 : 0)};
                std::memcpy(data + (y * 16 + x) * 4, pixel, 4);
            }
        auto* sprite = MakeAsset<Sprite>();
        sprite->GetRenderData().texture = texture;
        sprite->m_Rect = Rectf(0, 0, 16, 16);
        sprite->m_PixelsToUnits = 16;
        return sprite;
    }
};

// A collider added to an object takes its shape from the object's bounds, as the table of each shape says; an
// object without bounds gives the defaults (the edge keeps its points). Loaded colliders keep their data: only
// adding one sizes it.
TEST_F(FitToBoundsTest, AddedCollidersTakeTheirObjectsBounds)
{
    GiveBounds(Vector3f(1, 2, 3), Vector3f(0.5f, 1.5f, 4));
    Orrin::GameObject* go = MakeAt("sized", Vector3f(0, 0, 0));
    auto* box = Add<BoxCollider2D>(go);
    EXPECT_EQ(box->GetSize(), Vector2f(1, 3));
    EXPECT_EQ(box->GetCenter(), Vector2f(1, 2));
    auto* circle = Add<CircleCollider2D>(go);
    EXPECT_EQ(circle->m_Radius, 1.5f);
    EXPECT_EQ(circle->m_Center, Vector2f(1, 2));
    auto* edge = Add<EdgeCollider2D>(go);
    EXPECT_EQ(edge->GetPoints(), (std::vector<Vector2f>{Vector2f(0.5f, 2), Vector2f(1.5f, 2)}));
    auto* polygon = Add<PolygonCollider2D>(go);
    ASSERT_EQ(polygon->GetPaths().size(), 1u);
    ASSERT_EQ(polygon->GetPaths()[0].size(), 5u);
    // The pentagon's first corner is straight up from the centre, at the larger extent.
    EXPECT_NEAR(polygon->GetPaths()[0][0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(polygon->GetPaths()[0][0].y, 3.5f, 1e-6f);

    // Bounds without size: the edge falls back to its two default points, the circle to the radius floor.
    GiveBounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    Orrin::GameObject* thin = MakeAt("thin", Vector3f(0, 0, 0));
    EXPECT_EQ(Add<EdgeCollider2D>(thin)->GetPoints(), (std::vector<Vector2f>{Vector2f(-0.5f, 0), Vector2f(0.5f, 0)}));
    EXPECT_EQ(Add<CircleCollider2D>(thin)->m_Radius, 0.0001f);
    // A polygon over bounds without size is the unit pentagon there.
    EXPECT_NEAR(Add<PolygonCollider2D>(thin)->GetPaths()[0][0].y, 1.0f, 1e-6f);

    s_HasBounds = false;
    Orrin::GameObject* bare = MakeAt("bare", Vector3f(0, 0, 0));
    EXPECT_EQ(Add<BoxCollider2D>(bare)->GetSize(), Vector2f(1, 1));
    EXPECT_EQ(Add<CircleCollider2D>(bare)->m_Radius, 0.5f);
    EXPECT_EQ(Add<EdgeCollider2D>(bare)->GetPoints().size(), 2u);
    EXPECT_NEAR(Add<PolygonCollider2D>(bare)->GetPaths()[0][0].y, 1.0f, 1e-6f);
}

// A polygon collider on a sprite traces the sprite's opaque pixels rather than the bounds' pentagon, and the
// shape it builds is that outline; a sprite with nothing opaque leaves the pentagon.
TEST_F(FitToBoundsTest, PolygonTracesTheSpritesOutline)
{
    GiveBounds(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.1f));
    Sprite* sprite = SquareSprite();
    s_SpriteID = sprite->GetInstanceID();
    Orrin::GameObject* go = MakeAt("sprite", Vector3f(0, 0, 0));
    auto* polygon = Add<PolygonCollider2D>(go);
    ASSERT_EQ(polygon->GetPaths().size(), 1u);
    // The 8-pixel square is half a unit wide around the pivot, grown a little by the outline's extrusion.
    for (const Vector2f& p : polygon->GetPaths()[0])
    {
        EXPECT_LE(std::fabs(p.x), 0.4f) << p.x;
        EXPECT_LE(std::fabs(p.y), 0.4f) << p.y;
    }
    EXPECT_FALSE(polygon->GetFixtures().empty());

    uint8_t* data = sprite->GetRenderData().texture.Get()->GetRawImageData();
    for (int i = 0; i < 16 * 16; ++i)
        data[i * 4 + 3] = 0;
    Orrin::GameObject* clear = MakeAt("clear", Vector3f(0, 0, 0));
    auto* pentagon = Add<PolygonCollider2D>(clear);
    ASSERT_EQ(pentagon->GetPaths().size(), 1u);
    EXPECT_EQ(pentagon->GetPaths()[0].size(), 5u);
}
} // namespace
