#pragma once

#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Renderer/Renderer.h"

class VBO;
namespace Orrin
{
class InteractiveCloth;
}

// Draws the interactive cloth of its game object: the simulated world-space vertices from a dynamic vertex
// buffer of its own, re-filled only when the kit wrote new data or a shader asks for a channel not uploaded,
// with bounds from the vertices. Optionally pauses the cloth while it is off screen. Main thread.
class ClothRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161)
    DECLARE_TRANSFER_FUNCTIONS()

    // Channel bits, in the order of the interleaved vertex.
    enum Channels : uint32_t
    {
        kChannelPosition = 1,
        kChannelNormal = 2,
        kChannelColor = 4,
        kChannelUV0 = 8,
        kChannelUV1 = 16,
        kChannelTangent = 32,
    };

    ClothRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool value) { m_PauseWhenNotVisible = value; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    // Vertex buffer fills so far; a draw between two steps does not add one.
    int GetUploadCount() const { return m_UploadCount; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }

private:
    Orrin::InteractiveCloth* GetCloth() const;
    void TakeClothData();
    void Upload(uint32_t requested);
    void UpdateBounds();

    bool m_PauseWhenNotVisible = true;
    VBO* m_VertexBuffer = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_MissingChannels = 0;
    AABB m_ClothBounds = AABB::zero;
    bool m_Paused = false;
    bool m_ClothBoundsDirty = true;
    int m_UploadCount = 0;
};
