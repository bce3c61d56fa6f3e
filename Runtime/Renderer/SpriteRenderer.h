#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Math/Color.h"

class Sprite;
class Texture2D;
struct BatchInstance;

// Draws one sprite tinted by a colour: the sprite's texture reaches the material through the renderer's own
// property block as "_MainTex", and its geometry goes through the device's dynamic buffer, alone or batched.
class SpriteRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(SpriteRenderer, Renderer, 212)
    DECLARE_TRANSFER_FUNCTIONS()

    // Index budget of one dynamic batch of sprites.
    static constexpr uint32_t kMaxBatchIndices = 2048;

    SpriteRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SpriteRenderer() override;

    static void InitializeClass();
    static void CleanupClass();
    // Takes "Sprites-Default.mat" of the built-in resources by reference (it is read on first use); after the
    // graphics device exists.
    static void LoadDefaultMaterial();
    static Orrin::Material* GetDefaultMaterial();
    static void SetDefaultMaterialForTests(Orrin::Material* material);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;

    // No change when equal; otherwise the bounds and the texture properties follow the new sprite.
    void SetSprite(int spriteInstanceID);
    int GetSpriteID() const { return m_Sprite.GetInstanceID(); }
    Sprite* GetSprite() const;
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    // The tint as vertex colour bytes, converted to linear space when the project renders in linear.
    ColorRGBA32 GetVertexColor() const;

    void UpdateSpriteProperties();
    // "_MainTex" and "_MainTex_TexelSize" of the texture; id 0 and a zero vector without one.
    static void SetTextureProperties(PropertyValueList& properties, Texture2D* texture);
    void GetBatchCounts(uint32_t& indexCount, uint32_t& vertexCount) const;
    void GetGeometry(const void*& vertices, const uint16_t*& indices) const;

    // Runs of sprite items from the draw batcher, merged into batches of at most kMaxBatchIndices indices.
    static void RenderMultiple(BatchInstance* items, size_t count, const VertexChannelMap& channels);
    static void RenderBatch(BatchInstance* items, size_t count, uint32_t totalIndices, uint32_t totalVertices,
                            const VertexChannelMap& channels);

private:
    static void OnSpriteEvent(void* userData, Sprite& sprite, bool deleted);
    void FollowSprite(Sprite* sprite);

    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color{1, 1, 1, 1};
    // The sprite whose user list holds this renderer.
    Sprite* m_FollowedSprite = nullptr;
};

// Position, colour and uv0 always; normal and tangent when the pass binds them (a tangent brings the normal,
// which the sprite vertex transform writes before it).
uint32_t SpriteChannels(uint32_t passChannelMask);
