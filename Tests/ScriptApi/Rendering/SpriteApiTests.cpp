/*
 * Checks the script-side sprite, slicing and sprite renderer calls against native objects whose
 * fields are filled in by hand. The fixture builds one native sprite with a trimmed atlas
 * rectangle, and Script() hands out the wrapper that the calls go through. Tests change the native
 * render data directly and read the effect through the wrapper, or write through a wrapper and
 * read the native side. The texture is optional and is created by the slicing test alone, after it
 * has checked the answers without one.
 */
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderer/SpriteBindings.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace SE = OrrinEngine;

namespace
{
class SpriteApiTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        EnsureEngineClassesRegistered();
        RegisterSpriteBindings();
        m_Sprite = CreateObjectFromCode<::Sprite>();
        // The full sprite is 40x20, but only 32x16 of it is kept in the atlas, shifted by (4, 2).
        // The expected margins, UVs and border insets further down all follow from these numbers,
        // so changing one here means recomputing them.
        m_Sprite->m_Rect = Rectf(0, 0, 40, 20);
        m_Sprite->m_PixelsToUnits = 50;
        m_Sprite->m_Border = Vector4f(8, 4, 8, 4);
        m_Sprite->GetRenderData().textureRect = Rectf(32, 16, 32, 16);
        m_Sprite->GetRenderData().textureRectOffset = Vector2f(4, 2);
    }
    void TearDown() override
    {
        // Tests that need no texture leave this null. Both engine objects are destroyed before the
        // base fixture is taken down.
        if (m_Texture != nullptr)
            DestroyObjectImmediately(m_Texture);
        DestroyObjectImmediately(m_Sprite);
        CoreApiTest::TearDown();
    }
    SE::Sprite* Script() { return reinterpret_cast<SE::Sprite*>(GetOrCreateScriptingWrapper(m_Sprite)); }

    // As a member, the device exists before SetUp runs and outlives TearDown, so it is there while
    // textures are created and destroyed.
    TextureTestDevice device;
    ::Sprite* m_Sprite = nullptr;
    ::Texture2D* m_Texture = nullptr;
};
} // namespace

// Guards the plain reads and the texture-rectangle refusal for tightly packed sprites (packed, tight), with
// unpacked and rectangle-packed ones answering.
TEST_F(SpriteApiTest, SpriteValuesAndPackingChecks)
{
    SE::Sprite* sprite = Script();
    EXPECT_EQ(sprite->get_rect().m_Width, 40.0f);
    EXPECT_EQ(sprite->get_pixelsPerUnit(), 50.0f);
    EXPECT_EQ(sprite->get_border().z, 8.0f);
    EXPECT_EQ(sprite->get_texture(), nullptr);
    // 0 is the unpacked case and 3 the rectangle-packed one; both must answer. The value 1 used
    // below lacks the second bit and is the tight case that is refused.
    for (uint32_t bits : {0u, 3u})
    {
        m_Sprite->GetRenderData().settingsRaw = bits;
        EXPECT_EQ(sprite->get_textureRect().m_XMin, 32.0f) << bits;
        EXPECT_EQ(sprite->get_textureRectOffset().x, 4.0f) << bits;
    }
    m_Sprite->GetRenderData().settingsRaw = 1;
    EXPECT_EQ(RaisedMessage([&] { sprite->get_textureRect(); }),
              "Sprite is not rectangle-packed. TextureRect is invalid.");
    EXPECT_EQ(RaisedClass([&] { sprite->get_textureRectOffset(); }), "OrrinEngine.OrrinException");
    EXPECT_EQ(RaisedMessage([&] { sprite->get_textureRectOffset(); }),
              "Sprite is not rectangle-packed. TextureRectOffset is invalid.");
    EXPECT_EQ(RaisedClass([] { SE::Sprites::DataUtility::GetPadding(nullptr); }), "System.NullReferenceException");
}

// Guards the slicing values for UI images: (0, 0, 1, 1) without a texture, the border inset with one, the
// trimmed margins and the minimum size.
TEST_F(SpriteApiTest, DataUtilityGivesTheSlicingValues)
{
    SE::Sprite* sprite = Script();
    using SE::Sprites::DataUtility;
    EXPECT_EQ(DataUtility::GetOuterUV(sprite).z, 1.0f);
    EXPECT_EQ(DataUtility::GetInnerUV(sprite).x, 0.0f);
    m_Texture = CreateObjectFromCode<::Texture2D>();
    ASSERT_TRUE(m_Texture->InitTexture(128, 64, TextureFormat::RGBA32));
    // The render data refers to the texture by instance ID, so the getter has to find the object
    // from the ID and then return its one wrapper.
    m_Sprite->GetRenderData().texture.SetInstanceID(m_Texture->GetInstanceID());
    EXPECT_EQ(sprite->get_texture(), reinterpret_cast<SE::Texture2D*>(GetOrCreateScriptingWrapper(m_Texture)));
    // The outer UVs are the atlas rectangle divided by the texture size: left is 32 / 128 = 0.25
    // and top is (16 + 16) / 64 = 0.5.
    const SE::Vector4 outer = DataUtility::GetOuterUV(sprite);
    EXPECT_FLOAT_EQ(outer.x, 0.25f);
    EXPECT_FLOAT_EQ(outer.w, 0.5f);
    // The border counts from the untrimmed edge, so the 4 trimmed units come off it: left is 32 +
    // 8 - 4 = 36, right is 64 - (8 - 4) = 60.
    const SE::Vector4 inner = DataUtility::GetInnerUV(sprite);
    EXPECT_FLOAT_EQ(inner.x, 36.0f / 128);
    EXPECT_FLOAT_EQ(inner.z, 60.0f / 128);
    // Left padding is the offset 4, right is 40 - 32 - 4 = 4, and top is 20 - 16 - 2 = 2.
    const SE::Vector4 padding = DataUtility::GetPadding(sprite);
    EXPECT_EQ(padding.x, 4.0f);
    EXPECT_EQ(padding.z, 4.0f);
    EXPECT_EQ(padding.w, 2.0f);
    // The minimum size is the sum of opposite borders: 8 + 8 = 16 across and 4 + 4 = 8 up.
    EXPECT_EQ(DataUtility::GetMinSize(sprite).x, 16.0f);
    EXPECT_EQ(DataUtility::GetMinSize(sprite).y, 8.0f);
}

// Guards the renderer's two members: the sprite set through the script side, the colour copied both ways.
TEST_F(SpriteApiTest, RendererTakesSpriteAndColour)
{
    Orrin::GameObject* go = CreateGameObjectWithTransform("Sprite", true);
    auto* native = static_cast<::SpriteRenderer*>(AddComponentToGameObject(go, ::SpriteRenderer::kClassID));
    auto* renderer = reinterpret_cast<SE::SpriteRenderer*>(GetOrCreateScriptingWrapper(native));
    renderer->set_sprite(Script());
    EXPECT_EQ(native->GetSpriteID(), m_Sprite->GetInstanceID());
    // Clearing the sprite with null is allowed and stores instance ID 0.
    renderer->set_sprite(nullptr);
    EXPECT_EQ(native->GetSpriteID(), 0);
    renderer->set_color(SE::Color{0.5f, 0.25f, 1.0f, 0.75f});
    EXPECT_EQ(native->GetColor(), ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(renderer->get_color().g, 0.25f);
    // The fixture destroys only its sprite and texture, so this test has to remove its own game
    // object.
    DestroyObjectImmediately(go);
}
