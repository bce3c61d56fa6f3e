#include <cstring>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
class SpriteTest : public TextureTest
{
protected:
    // An RGBA32 texture, clear, with an opaque square ring from 2 to 14 (3 thick) in its 16 x 16 pixels.
    Texture2D* RingTexture(bool readable = true)
    {
        Texture2D* texture = Make<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(16, 16, TextureFormat::RGBA32));
        uint8_t* data = texture->GetRawImageData();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool inOuter = x >= 2 && x < 14 && y >= 2 && y < 14;
                const bool inHole = x >= 5 && x < 11 && y >= 5 && y < 11;
                const uint8_t pixel[4] = {200, 100, 50, uint8_t(inOuter && !inHole ? 255 : 0)};
                std::memcpy(data + (y * 16 + x) * 4, pixel, 4);
            }
        if (!readable)
        {
            texture->SetIsReadable(false);
            texture->UploadOnly();
        }
        return texture;
    }
};
} // namespace

// Guards the bounds arithmetic: the pivot is the origin, the box is 0.2 deep, and a negative width counts as
// its size.
TEST_F(SpriteTest, BoundsAroundThePivot)
{
    Sprite* sprite = Make<Sprite>();
    AABB bounds = sprite->GetBounds();
    EXPECT_EQ(bounds.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0, 0, 0.1f));

    sprite->m_Rect = Rectf(0, 0, 64, 32);
    sprite->m_Offset = Vector2f(-32, -16);
    bounds = sprite->GetBounds();
    EXPECT_FLOAT_EQ(bounds.GetCenter().x, 0.32f);
    EXPECT_FLOAT_EQ(bounds.GetCenter().y, 0.16f);
    EXPECT_FLOAT_EQ(bounds.GetExtent().x, 0.32f);
    EXPECT_FLOAT_EQ(bounds.GetExtent().y, 0.16f);

    sprite->m_Rect = Rectf(0, 0, -64, 32);
    EXPECT_FLOAT_EQ(sprite->GetBounds().GetExtent().x, 0.32f);
}

// Guards the texture coordinates of slicing: (0, 0, 1, 1) without a texture, the border inset and trimmed
// margins with one.
TEST_F(SpriteTest, OuterAndInnerUVsAndPadding)
{
    Sprite* sprite = Make<Sprite>();
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1));

    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(128, 64, TextureFormat::RGBA32));
    sprite->GetRenderData().texture = texture;
    sprite->m_Rect = Rectf(0, 0, 40, 20);
    sprite->GetRenderData().textureRect = Rectf(32, 16, 32, 16);
    sprite->GetRenderData().textureRectOffset = Vector2f(4, 2);
    sprite->m_Border = Vector4f(8, 4, 8, 4);
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(32.0f / 128, 16.0f / 64, 64.0f / 128, 32.0f / 64));
    EXPECT_EQ(sprite->GetPadding(), Vector4f(4, 2, 4, 2));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(36.0f / 128, 18.0f / 64, 60.0f / 128, 30.0f / 64));
    EXPECT_EQ(sprite->GetMinSize(), Vector2f(16, 8));
}

// Guards where vertex uvs come from: the stored transform over the size the device holds (the padded size when
// a non-power-of-two texture cannot be used as it is), and nothing when the transform bit is clear.
TEST_F(SpriteTest, VertexUVsDividedByTheUsableTextureSize)
{
    auto uvOf = [&](Texture2D* texture, uint32_t settings) {
        Sprite* sprite = Make<Sprite>();
        sprite->GetRenderData().texture = texture;
        sprite->GetRenderData().settingsRaw = settings;
        sprite->GetRenderData().uvTransform = Vector4f(100, 50, 100, 50);
        sprite->GetRenderData().vertices.push_back(SpriteVertex{Vector3f(0.5f, 0.5f, 0), Vector2f(0, 0)});
        sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
        return sprite->GetRenderData().vertices[0].uv;
    };
    GetGraphicsCaps().npotSupport = kNPOTNone;
    Texture2D* npot = Make<Texture2D>();
    ASSERT_TRUE(npot->InitTexture(100, 100, TextureFormat::RGBA32));
    ASSERT_FALSE(npot->CanUseNonPowerOfTwo());
    EXPECT_EQ(uvOf(npot, SpriteRenderData::kUVsFromTransform),
              Vector2f(100.0f / float(npot->GetGLWidth()), 100.0f / float(npot->GetGLHeight())));
    Texture2D* pot = Make<Texture2D>();
    ASSERT_TRUE(pot->InitTexture(128, 64, TextureFormat::RGBA32));
    EXPECT_EQ(uvOf(pot, SpriteRenderData::kUVsFromTransform), Vector2f(100.0f / 128, 100.0f / 64));
    EXPECT_EQ(uvOf(pot, 0), Vector2f(0, 0));

    GetGraphicsCaps().npotSupport = kNPOTFull;
    Texture2D* usable = Make<Texture2D>();
    ASSERT_TRUE(usable->InitTexture(100, 100, TextureFormat::RGBA32));
    EXPECT_EQ(uvOf(usable, SpriteRenderData::kUVsFromTransform), Vector2f(1, 1));
}

// Guards the reload path: once derived, the uvs stay until textures are uploaded again and mark every sprite;
// the next awake derives them again. Without its texture a sprite keeps the flag and tries again later.
TEST_F(SpriteTest, UVsDerivedAgainAfterTexturesReload)
{
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(128, 64, TextureFormat::RGBA32));
    Sprite* sprite = Make<Sprite>();
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.texture.SetInstanceID(texture->GetInstanceID());
    rd.settingsRaw = SpriteRenderData::kUVsFromTransform;
    rd.vertices.push_back(SpriteVertex{Vector3f(1, 1, 0), Vector2f(0, 0)});
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(rd.vertices[0].uv, Vector2f(1.0f / 128, 1.0f / 64));
    rd.uvTransform = Vector4f(64, 0, 64, 0);
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(rd.vertices[0].uv, Vector2f(1.0f / 128, 1.0f / 64));
    MarkAllSpriteUVsDirty();
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(rd.vertices[0].uv, Vector2f(0.5f, 1.0f));

    Sprite* orphan = Make<Sprite>();
    orphan->GetRenderData().settingsRaw = SpriteRenderData::kUVsFromTransform;
    orphan->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(orphan->GetRenderData().uvDirty);
}

// Guards the stored form: every serialized field comes back, the uvs (not stored) are derived again, and the
// indices are padded to four bytes.
TEST_F(SpriteTest, SerializationRoundTrips)
{
    Sprite* sprite = Make<Sprite>();
    sprite->SetName("Coin");
    sprite->m_Rect = Rectf(1, 2, 30, 40);
    sprite->m_Offset = Vector2f(3, 4);
    sprite->m_Border = Vector4f(1, 2, 3, 4);
    sprite->m_PixelsToUnits = 32;
    sprite->m_Extrude = 2;
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.vertices = {SpriteVertex{Vector3f(1, 2, 0), Vector2f(5, 5)}, SpriteVertex{Vector3f(3, 4, 0), Vector2f(5, 5)},
                   SpriteVertex{Vector3f(5, 6, 0), Vector2f(5, 5)}};
    rd.indices = {0, 1, 2};
    rd.textureRect = Rectf(5, 6, 7, 8);
    rd.textureRectOffset = Vector2f(1, 1);
    rd.settingsRaw = 0x81 | 0x400;
    rd.uvTransform = Vector4f(32, 1, 32, 2);

    TypeTree tree;
    BuildObjectTypeTree(*sprite, tree, 0);
    const TypeTree* position = FindTypeTreeChildByPath(tree, "m_RD.vertices.Array.data.pos");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->m_Type, "Vector3f");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_RD.vertices.Array.data.uv"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_RD.indices.Array.data")->m_Type, "UInt16");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Rect")->m_Type, "Rectf");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_RD.texture")->m_Type, "PPtr<Texture2D>");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_RD.settingsRaw")->m_Type, "unsigned int");

    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*sprite, bytes, 0);
    Sprite* copy = Make<Sprite>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_STREQ(copy->GetName(), "Coin");
    EXPECT_EQ(copy->m_Rect, sprite->m_Rect);
    EXPECT_EQ(copy->m_Offset, sprite->m_Offset);
    EXPECT_EQ(copy->m_Border, sprite->m_Border);
    EXPECT_EQ(copy->m_PixelsToUnits, 32.0f);
    EXPECT_EQ(copy->m_Extrude, 2u);
    const SpriteRenderData& back = copy->GetRenderData();
    ASSERT_EQ(back.vertices.size(), 3u);
    EXPECT_EQ(back.vertices[2].pos, Vector3f(5, 6, 0));
    EXPECT_EQ(back.vertices[2].uv, Vector2f(0, 0));
    EXPECT_EQ(back.vertices.capacity(), 3u);
    EXPECT_EQ(back.indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(back.textureRect, rd.textureRect);
    EXPECT_EQ(back.textureRectOffset, rd.textureRectOffset);
    EXPECT_EQ(back.settingsRaw, rd.settingsRaw);
    EXPECT_EQ(back.uvTransform, rd.uvTransform);
}

// Guards the outline of a sprite: a ring gives an outer path and a hole in sprite units around the pivot; an
// unreadable texture is reported once and leaves the paths empty.
TEST_F(SpriteTest, OutlineOfTheOpaquePixels)
{
    Sprite* sprite = Make<Sprite>();
    sprite->GetRenderData().texture = RingTexture();
    sprite->m_Rect = Rectf(0, 0, 16, 16);
    sprite->m_PixelsToUnits = 16;
    Polygon2D polygon;
    polygon.GenerateFromSprite(*sprite, Vector2f(0, 0), 1.0f, 0, true);
    ASSERT_EQ(polygon.GetPathCount(), 2);
    // Extrusion 1 and offset 1 grow the 12-pixel square by two pixels each side: 16 pixels, one unit.
    for (const Vector2f& p : polygon.GetPath(0))
    {
        EXPECT_LE(std::fabs(p.x), 0.5f);
        EXPECT_LE(std::fabs(p.y), 0.5f);
    }
    EXPECT_GE(polygon.GetPath(0).size(), 4u);

    Polygon2D shifted;
    shifted.GenerateFromSprite(*sprite, Vector2f(10, 0), 1.0f, 0, true);
    EXPECT_EQ(shifted.GetPath(0)[0].x, polygon.GetPath(0)[0].x + 10);

    Sprite* hidden = Make<Sprite>();
    hidden->GetRenderData().texture = RingTexture(false);
    hidden->m_Rect = Rectf(0, 0, 16, 16);
    Polygon2D none;
    none.GenerateFromSprite(*hidden, Vector2f(0, 0), 1.0f, 0, true);
    EXPECT_EQ(none.GetPathCount(), 0);
    EXPECT_EQ(log.Count("Sprite outline generation failed - could not read texture pixel data"), 1);
}

// Guards the mesh output: triangles over the opaque pixels in sprite units with their uv transform; a
// rectangle past the texture's edges is cut to them, so the pixel copy stays inside the texture.
TEST_F(SpriteTest, OutlineMeshAndUVTransform)
{
    std::vector<SpriteVertex> vertices{SpriteVertex{}};
    std::vector<uint16_t> indices{9};
    Vector4f uvTransform;
    Rectf rect;
    SpriteOutlineOutputs outputs;
    outputs.vertices = &vertices;
    outputs.indices = &indices;
    outputs.uvTransform = &uvTransform;
    outputs.rect = &rect;
    // The rectangle starts left of the texture and ends past its top and right: it is cut to the 16 x 16 pixels.
    GenerateSpriteOutline(PPtr<Texture2D>(RingTexture()), 16, Rectf(-4, 0, 24, 18), Vector2f(0, 0), 1.0f, 0, true, 0,
                          0, outputs);
    ASSERT_FALSE(indices.empty());
    EXPECT_EQ(indices.size() % 3, 0u);
    for (uint16_t i : indices)
        EXPECT_LT(i, vertices.size());
    EXPECT_EQ(uvTransform, Vector4f(16, 8, 16, 8));
    EXPECT_GT(rect.width, 0.0f);
    EXPECT_LE(rect.x + rect.width, 16.0f);
}

// Guards the path list: the default square, copies that do not alias, and refused indices.
TEST(Polygon2D, PathsAreCopiedAndIndicesChecked)
{
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0),
              (Polygon2D::Path{Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)}));
    polygon.SetPathCount(0);
    Polygon2D::Path triangle{Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    polygon.SetPath(0, triangle);
    triangle[0] = Vector2f(9, 9);
    EXPECT_EQ(polygon.GetPath(0)[0], Vector2f(0, 0));
    ASSERT_EQ(polygon.GetPathCount(), 1);

    LogCapture log;
    polygon.SetPath(1, triangle);
    polygon.SetPath(-1, triangle);
    EXPECT_EQ(log.Count("Failed setting path. Index is out of bounds."), 2);
    EXPECT_EQ(polygon.GetPathCount(), 1);
    polygon.SetPathCount(3);
    EXPECT_EQ(polygon.GetPath(0).size(), 3u);
    EXPECT_TRUE(polygon.GetPath(2).empty());
}

// Guards both plane tests at their edges: parallel and behind miss (the distance still stored for a ray
// behind), the segment's end point counts.
TEST(PlaneIntersection, RayAndSegment)
{
    const Plane ground(0, 1, 0, 0);
    float distance = 42.0f;
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 1, 0), Vector3f(1, 0, 0)), ground, distance));
    EXPECT_EQ(distance, 42.0f);
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 1, 0), Vector3f(0, 1, 0)), ground, distance));
    EXPECT_EQ(distance, -1.0f);
    EXPECT_TRUE(IntersectRayPlane(Ray(Vector3f(0, 2, 0), Vector3f(0, -1, 0)), ground, distance));
    EXPECT_EQ(distance, 2.0f);

    Vector3f hit;
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(3, 2, 0), Vector3f(3, 0, 0), ground, hit));
    EXPECT_EQ(hit, Vector3f(3, 0, 0));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(3, 2, 0), Vector3f(3, 1, 0), ground, hit));
}
