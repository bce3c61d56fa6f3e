/*
 * Keeps one interleaved vertex buffer in step with the interactive cloth on the same game object
 * and draws it. Render looks for fresh kit data, has TakeClothData move it into the render arrays
 * and refresh the bounds, and then has Upload pack the requested channels. The set of uploaded
 * channels is remembered between draws, so an unchanged cloth can be drawn again from the same
 * buffer. Visibility changes add or remove one pause on the cloth.
 */
#include "Runtime/Cloth/ClothRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Cloth/InteractiveCloth.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/VertexChannels.h"

IMPLEMENT_OBJECT_CLASS(ClothRenderer)

namespace
{
// Bytes per channel, indexed by the bit position in Channels. The sizes must agree with those
// passed to put in Upload; all six together make a stride of 60, which fits the uint8_t it is
// stored in.
constexpr uint32_t kChannelSizes[6] = {12, 12, 4, 8, 8, 16};
// Upload can supply these three for any cloth, filling in for missing colours or normals; the
// other channels depend on the mesh.
constexpr uint32_t kAlwaysAvailable =
    ClothRenderer::kChannelPosition | ClothRenderer::kChannelNormal | ClothRenderer::kChannelColor;
} // namespace

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererCloth) {}

ClothRenderer::~ClothRenderer()
{
    // The buffer is deleted through the device, so nothing can be done once the device is gone.
    if (m_VertexBuffer != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
}

template <class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(ClothRenderer)

void ClothRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // An awake can come again on a live renderer, so the former buffer goes before a new one is
    // made.
    if (m_VertexBuffer != nullptr)
        device.DeleteVBO(m_VertexBuffer);
    m_VertexBuffer = device.CreateVBO();
    m_VertexBuffer->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
    m_VertexBuffer->SetIndicesDynamic(true);
    // The new buffer is empty. With no channel marked as uploaded, the next Render that requests
    // one fills it.
    m_UploadedChannels = m_MissingChannels = 0;
}

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

Orrin::InteractiveCloth* ClothRenderer::GetCloth() const
{
    if (GetGameObjectPtr() == nullptr)
        return nullptr;
    return static_cast<Orrin::InteractiveCloth*>(
        GetGameObject().FindComponentDerivedFrom(Orrin::InteractiveCloth::kClassID));
}

void ClothRenderer::BecameVisible()
{
    Super::BecameVisible();
    Orrin::InteractiveCloth* cloth = GetCloth();
    // Tests the pause actually held, not the option, so a pause taken before m_PauseWhenNotVisible
    // was switched off is still given back.
    if (m_Paused && cloth != nullptr)
    {
        m_Paused = false;
        cloth->ChangePauseCount(false);
    }
}

void ClothRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    Orrin::InteractiveCloth* cloth = GetCloth();
    // Counted once: a renderer already holding its pause adds no second one.
    if (m_PauseWhenNotVisible && cloth != nullptr && !m_Paused)
    {
        m_Paused = true;
        cloth->ChangePauseCount(true);
    }
}

// The order matters: UpdateRenderData still needs the kit's vertex count, which MarkKitDataTaken
// then zeroes so that Render sees no new data until the kit writes again. The bounds come last
// because they read the refreshed positions.
void ClothRenderer::TakeClothData()
{
    if (Orrin::InteractiveCloth* cloth = GetCloth())
    {
        cloth->UpdateRenderData();
        cloth->MarkKitDataTaken();
    }
    UpdateBounds();
}

void ClothRenderer::UpdateBounds()
{
    Orrin::InteractiveCloth* cloth = GetCloth();
    const uint32_t n = cloth != nullptr ? cloth->GetProcessedVertexCount() : 0;
    const std::vector<Vector3f>* positions = cloth != nullptr ? &cloth->GetRenderPositions() : nullptr;
    if (n > 0 && !positions->empty())
    {
        // The count and the array are kept separately, so the smaller one limits the loop.
        const uint32_t count = std::min<uint32_t>(n, uint32_t(positions->size()));
        Vector3f lo = (*positions)[0], hi = lo;
        for (uint32_t i = 1; i < count; ++i)
        {
            lo = Min(lo, (*positions)[i]);
            hi = Max(hi, (*positions)[i]);
        }
        // Centre and half size: corners (-1, 0, 2) and (3, 4, 2) give centre (1, 2, 2) and extent
        // (2, 2, 0).
        m_ClothBounds = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
    else
    {
        m_ClothBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    }
    SetBoundsDirty();
    m_ClothBoundsDirty = false;
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // The cloth's vertices are in world space already.
    info.worldMatrix = Matrix4x4f::identity;
    info.transformType = 0;
    info.invScale = 1.0f;
    // The flag starts out true, so the first request for bounds fetches the cloth data itself
    // instead of waiting for a draw.
    if (m_ClothBoundsDirty)
        TakeClothData();
    info.worldAABB = m_ClothBounds;
    TransformBox(m_ClothBounds, GetGameObject().GetTransformComponent()->GetWorldToLocalMatrixNoScale(),
                 info.localAABB);
}

void ClothRenderer::Upload(uint32_t requested)
{
    // Dereferenced without a test: Render has already returned if there is no cloth.
    Orrin::InteractiveCloth& cloth = *GetCloth();
    const std::vector<Vector3f>& positions = cloth.GetRenderPositions();
    const std::vector<Vector3f>& normals = cloth.GetRenderNormals();
    const uint32_t n = uint32_t(positions.size());
    // The resize below keeps existing colours and whitens just the added entries: 4 colours for 6
    // positions leave entries 4 and 5 white.
    std::vector<ColorRGBA32>& colors = cloth.GetColors();
    // A mesh without colours draws opaque white.
    if (colors.size() != n)
        colors.resize(n, ColorRGBA32(255, 255, 255, 255));
    // An optional channel counts as available only with exactly one entry per position, because
    // the copy loop indexes it with the position's index.
    uint32_t available = kAlwaysAvailable;
    if (cloth.GetUV0().size() == n)
        available |= kChannelUV0;
    if (cloth.GetUV1().size() == n)
        available |= kChannelUV1;
    if (cloth.GetTangents().size() == n)
        available |= kChannelTangent;
    // A request of 11 (position, normal, UV0) on a mesh without UVs or tangents meets an available
    // mask of 7: 8 is recorded as missing and 3 is uploaded.
    m_MissingChannels = requested & ~available;
    const uint32_t channels = requested & available;

    VertexBufferData layout;
    uint32_t offset = 0;
    // Channels are packed without gaps in bit order. Position, normal and UV0 get offsets 0, 12
    // and 24 and a stride of 32. Colour is one packed four-byte element; the others are floats, so
    // 12 bytes means dimension 3.
    for (int c = 0; c < 6; ++c)
    {
        if ((channels & (1u << c)) == 0)
            continue;
        layout.channels[c].stream = 0;
        layout.channels[c].offset = uint8_t(offset);
        layout.channels[c].format = c == 2 ? kChannelFormatColor : kChannelFormatFloat;
        layout.channels[c].dimension = c == 2 ? 1 : uint8_t(kChannelSizes[c] / 4);
        offset += kChannelSizes[c];
    }
    layout.streams[0].channelMask = channels;
    layout.streams[0].stride = uint8_t(offset);
    layout.vertexCount = cloth.GetRenderVertexCount();
    m_VertexBuffer->SetVertexStreamMode(0, VBO::kStreamModeWritePersist);
    m_VertexBuffer->UpdateVertexData(layout);

    VertexStreamData mapped;
    if (!m_VertexBuffer->MapVertexStream(mapped, 0))
        return;
    uint8_t* out = static_cast<uint8_t*>(mapped.buffer);
    // Neither the mapped buffer nor the position array may be overrun.
    const uint32_t count = std::min(layout.vertexCount, n);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The write pointer moves only for channels in the mask, so the calls below must follow
        // the bit order used for the offsets. The null passed for an absent channel is never read,
        // as the same bit is tested here.
        auto put = [&](uint32_t bit, const void* value, uint32_t size) {
            if (channels & bit)
            {
                std::memcpy(out, value, size);
                out += size;
            }
        };
        put(kChannelPosition, &positions[i], 12);
        // A vertex without a normal copies its position instead, which keeps the 12 bytes that the
        // layout reserves.
        put(kChannelNormal, i < normals.size() ? &normals[i] : &positions[i], 12);
        put(kChannelColor, &colors[i], 4);
        put(kChannelUV0, channels & kChannelUV0 ? &cloth.GetUV0()[i] : nullptr, 8);
        put(kChannelUV1, channels & kChannelUV1 ? &cloth.GetUV1()[i] : nullptr, 8);
        put(kChannelTangent, channels & kChannelTangent ? &cloth.GetTangents()[i] : nullptr, 16);
    }
    m_VertexBuffer->UnmapVertexStream(0);
    m_UploadedChannels = channels;
    m_VertexBuffer->UpdateIndexData(cloth.GetRenderIndices().data(), int(cloth.GetRenderIndexCount()));
    ++m_UploadCount;
}

void ClothRenderer::Render(int, const VertexChannelMap& channels)
{
    Orrin::InteractiveCloth* cloth = GetCloth();
    // The buffer is null if no graphics device existed at awake.
    if (cloth == nullptr || m_VertexBuffer == nullptr ||
        (cloth->GetProcessedVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return;
    const uint32_t requested = channels.sourceMap;
    const bool newData = cloth->GetKitVertexCount() != 0;
    // With 3 uploaded and 11 requested, bit 8 is left over and forces a fill. Upload then replaces
    // the remembered set with the new one.
    if ((requested & ~m_UploadedChannels) != 0 || newData || m_VertexBuffer->IsVertexBufferLost())
    {
        if (newData)
            TakeClothData();
        Upload(requested);
    }
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    m_VertexBuffer->DrawVBO(channels, 0, cloth->GetProcessedIndexCount(), kPrimitiveTriangles, 0,
                            cloth->GetRenderVertexCount());
}
