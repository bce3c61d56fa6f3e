#include <vector>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Renderer/RendererAnimationBindings.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

namespace
{
// The null device, with the dynamic batches it was asked for and the fences it handed out.
class SpriteBatchDevice : public NullGfxDevice
{
public:
    struct Batch
    {
        uint32_t vertices;
        uint32_t indices;
    };
    bool BeginDynamicBatching(const VertexChannelMap& channels, uint32_t channelMask, uint32_t maxVertices,
                              uint32_t maxIndices, GfxPrimitiveType topology) override
    {
        batches.push_back({maxVertices, maxIndices});
        return NullGfxDevice::BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
    }
    uint32_t GetNextCPUFence() override { return nextFence; }
    uint32_t InsertCPUFence() override { return nextFence++; }
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }

    std::vector<Batch> batches;
    std::vector<uint32_t> waited;
    uint32_t nextFence = 7;
};

class SpriteRendererTest : public testing::Test, public RendererWorld
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        SpriteRenderer::InitializeClass();
        m_Default = CreateObjectFromCode<Orrin::Material>();
        SpriteRenderer::SetDefaultMaterialForTests(m_Default);
    }
    void TearDown() override
    {
        for (Sprite* sprite : m_Sprites)
            DestroyObjectImmediately(sprite);
        Clear();
        SpriteRenderer::CleanupClass();
        DestroyObjectImmediately(m_Default);
        SetActiveColorSpaceQuery(nullptr);
        SetGfxDevice(nullptr);
    }

    // A sprite of `quads` unit quads side by side (6 indices each), 100 pixels per unit, pivot at the centre.
    Sprite* MakeSprite(int quads, float width = 64, float height = 32)
    {
        Sprite* sprite = CreateObjectFromCode<Sprite>();
        sprite->m_Rect = Rectf(0, 0, width, height);
        for (int q = 0; q < quads; ++q)
        {
            const uint16_t base = uint16_t(sprite->GetRenderData().vertices.size());
            for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                sprite->GetRenderData().vertices.push_back(SpriteVertex{Vector3f(float(q + x), float(y), 0),
                                                                        Vector2f(float(x), float(y))});
            for (uint16_t k : {0, 1, 2, 0, 2, 3})
                sprite->GetRenderData().indices.push_back(uint16_t(base + k));
        }
        sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Sprites.push_back(sprite);
        return sprite;
    }
    SpriteRenderer* MakeRenderer(Sprite* sprite)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform("Sprite");
        auto* renderer = static_cast<SpriteRenderer*>(AddComponentToGameObject(go, SpriteRenderer::kClassID));
        if (sprite != nullptr)
            renderer->SetSprite(sprite->GetInstanceID());
        return renderer;
    }
    void Forget(Sprite* sprite) { std::erase(m_Sprites, sprite); }

    SpriteBatchDevice device;
    Orrin::Material* m_Default = nullptr;

private:
    std::vector<Sprite*> m_Sprites;
};

// Guards the state a new renderer starts with: the default material in its one slot, white, no shadows.
TEST_F(SpriteRendererTest, NewRendererHasTheDefaultMaterialAndNoShadows)
{
    SpriteRenderer* renderer = MakeRenderer(nullptr);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialID(0), m_Default->GetInstanceID());
    EXPECT_EQ(renderer->GetColor(), ColorRGBAf(1, 1, 1, 1));
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_FALSE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetRendererType(), kRendererSprite);
    EXPECT_EQ(renderer->GetWorldAABB().GetExtent(), Vector3f(0, 0, 0));
}

// The default material is taken when the graphics device is ready, through the engine's after-graphics callbacks
// the class hooks into; after the class's clean-up that event leaves it alone. Without a built-in table it is none.
TEST_F(SpriteRendererTest, DefaultMaterialLoadsAfterGraphicsInitialisation)
{
    CallbackArray& afterGraphics = GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized];
    afterGraphics.Invoke();
    EXPECT_EQ(SpriteRenderer::GetDefaultMaterial(), nullptr);
    SpriteRenderer::CleanupClass();
    SpriteRenderer::SetDefaultMaterialForTests(m_Default);
    afterGraphics.Invoke();
    EXPECT_EQ(SpriteRenderer::GetDefaultMaterial(), m_Default);
    SpriteRenderer::InitializeClass();
}

// Guards the bounds: the sprite's box moved by the transform, kept when the same sprite is set again (no
// refresh), and empty once the sprite is destroyed (no dangling sprite).
TEST_F(SpriteRendererTest, BoundsFollowTheSpriteAndItsDestruction)
{
    Sprite* sprite = MakeSprite(1, 64, 32);
    SpriteRenderer* renderer = MakeRenderer(sprite);
    renderer->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(1, 2, 0));
    AABB bounds = renderer->GetWorldAABB();
    EXPECT_EQ(bounds.GetCenter(), Vector3f(1, 2, 0));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0.32f, 0.16f, 0.1f));

    sprite->m_Rect = Rectf(0, 0, 128, 32);
    renderer->SetSprite(sprite->GetInstanceID());
    EXPECT_EQ(renderer->GetWorldAABB().GetExtent(), Vector3f(0.32f, 0.16f, 0.1f));

    Forget(sprite);
    DestroyObjectImmediately(sprite);
    EXPECT_EQ(renderer->GetWorldAABB().GetExtent(), Vector3f(0, 0, 0));
    EXPECT_EQ(renderer->GetSprite(), nullptr);
}

// Guards the texture reaching the draw through the renderer's own block, never the shared material.
TEST_F(SpriteRendererTest, SpriteTextureGoesIntoTheRendererProperties)
{
    SpriteRenderer* renderer = MakeRenderer(MakeSprite(1));
    PropertyValueList* properties = renderer->GetCustomProperties();
    ASSERT_NE(properties, nullptr);
    const float* texelSize = properties->FindVector(FastPropertyName("_MainTex_TexelSize").index);
    ASSERT_NE(texelSize, nullptr);
    EXPECT_EQ(texelSize[2], 0.0f);
    bool found = false;
    for (int i = 0; i < properties->GetEntryCount(); ++i)
        found |= properties->GetEntry(i).name == FastPropertyName("_MainTex").index &&
                 properties->GetEntry(i).texDim == kTexDim2D;
    EXPECT_TRUE(found);
}

// Guards the vertex colour bytes in both colour spaces, with the sRGB curve in linear space.
TEST_F(SpriteRendererTest, VertexColourFollowsTheColourSpace)
{
    SpriteRenderer* renderer = MakeRenderer(nullptr);
    renderer->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    ColorRGBA32 gamma = renderer->GetVertexColor();
    EXPECT_EQ(gamma.GetUInt32(), ColorRGBA32(128, 128, 128, 128).GetUInt32());
    PlayerSettings* settings = CreateObjectFromCode<PlayerSettings>();
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    SetActiveColorSpaceQuery([](Object*) { return 1; });
    EXPECT_EQ(renderer->GetVertexColor().GetUInt32(), ColorRGBA32(55, 55, 55, 128).GetUInt32());
    renderer->SetColor(ColorRGBAf(2.0f, -1.0f, 1.0f, 1.0f));
    EXPECT_EQ(renderer->GetVertexColor().GetUInt32(), ColorRGBA32(255, 0, 255, 255).GetUInt32());
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    DestroyObjectImmediately(settings);
}

// Guards the split of a run into batches of at most 2048 indices, a too-large sprite drawn on its own, and the
// batch's fence left on each sprite (waited on when the sprite goes).
TEST_F(SpriteRendererTest, RunsSplitIntoBatchesOfAtMost2048Indices)
{
    VertexChannelMap channels;
    channels.sourceMap = 0x0D;
    auto run = [&](const std::vector<int>& quads) {
        device.batches.clear();
        std::vector<BatchInstance> items;
        for (int q : quads)
            items.push_back(BatchInstance{Matrix4x4f::identity, MakeRenderer(q > 0 ? MakeSprite(q) : nullptr), 0, 0});
        SpriteRenderer::RenderMultiple(items.data(), items.size(), channels);
        std::vector<uint32_t> indices;
        for (const SpriteBatchDevice::Batch& b : device.batches)
            indices.push_back(b.indices);
        return indices;
    };
    // 1000 indices are not a whole number of quads: 166 quads give 996.
    EXPECT_EQ(run({166, 166, 166}), (std::vector<uint32_t>{1992, 996}));
    EXPECT_EQ(run({500}), (std::vector<uint32_t>{3000}));
    EXPECT_EQ(run({500, 10}), (std::vector<uint32_t>{3000, 60}));
    EXPECT_EQ(run({0, 10, 0}), (std::vector<uint32_t>{60}));

    Sprite* batched = MakeSprite(1);
    BatchInstance item{Matrix4x4f::identity, MakeRenderer(batched), 0, 0};
    const uint32_t fence = device.nextFence;
    SpriteRenderer::RenderMultiple(&item, 1, channels);
    EXPECT_TRUE(batched->IsFencePending());
    Forget(batched);
    DestroyObjectImmediately(batched);
    EXPECT_EQ(device.waited, (std::vector<uint32_t>{fence}));
}

// Guards the sprite binding's attribute: only reference curves of exactly "m_Sprite", writing the renderer.
TEST_F(SpriteRendererTest, AnimationBindingDrivesTheSprite)
{
    CreateRendererAnimationBindings();
    IAnimationBinding* binding = GetRendererAnimationBinding(23);
    ASSERT_NE(binding, nullptr);
    GenericBinding parsed;
    EXPECT_TRUE(binding->ParseAttribute("m_Sprite", true, parsed));
    EXPECT_FALSE(binding->ParseAttribute("m_Sprite", false, parsed));
    EXPECT_FALSE(binding->ParseAttribute("m_SpriteX", true, parsed));
    SpriteRenderer* renderer = MakeRenderer(nullptr);
    BoundProperty bound{0, 23, binding, renderer};
    EXPECT_EQ(binding->BindAttribute(*renderer, parsed, bound), 213);
    Sprite* sprite = MakeSprite(1);
    binding->WriteReference(bound, sprite->GetInstanceID());
    EXPECT_EQ(binding->ReadReference(bound), sprite->GetInstanceID());
    DestroyRendererAnimationBindings();
}
} // namespace
