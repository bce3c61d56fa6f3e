/*
 * Draws sprites tinted by a vertex colour, either one at a time through Render or merged through
 * RenderMultiple and RenderBatch. A change of sprite marks the bounds dirty and puts the new
 * sprite's texture in the renderer's property block, while geometry and tint are read afresh at
 * each draw. The renderer also registers with the sprite it shows, so that the sprite can report
 * changes and its own deletion. InitializeClass has to run before the graphics callback fires,
 * because that callback sets the default material which Reset assigns.
 */
#include "Runtime/Renderer/SpriteRenderer.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
// By reference: the material, its shader and their programs are read when a sprite first draws with it.
PPtr<Orrin::Material> s_DefaultSpriteMaterial;
FastPropertyName s_MainTexName;
FastPropertyName s_MainTexTexelSizeName;

constexpr uint32_t kSpriteNormalBit = 1u << kVertexChannelNormal;
constexpr uint32_t kSpriteTangentBit = 1u << kVertexChannelTangent;

// Decodes one sRGB channel: a straight line near black, a power curve above it. For 0.5 this is
// ((0.5 + 0.055) / 1.055) ^ 2.4, about 0.214.
float SpriteLinearFromGamma(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    // Values from 1 up skip the offset and go straight to the power. Both forms give 1 at x = 1,
    // so the curve has no jump there.
    if (x < 1.0f)
        x = (x + 0.055f) / 1.055f;
    return std::pow(x, 2.4f);
}

uint8_t SpriteColorByte(float x)
{
    // Written as a negation so that NaN, which fails the comparison, becomes 0 like the negatives
    // and never reaches the cast.
    if (!(x >= 0.0f))
        return 0;
    if (x > 1.0f)
        return 255;
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    return uint8_t(x * 255.0f + 0.5f);
}

SpriteRenderer& SpriteItemRenderer(const BatchInstance& item)
{
    // The cast is unchecked, so every item handed to the batch functions must hold a
    // SpriteRenderer.
    return static_cast<SpriteRenderer&>(*item.renderer);
}
} // namespace

IMPLEMENT_OBJECT_CLASS(SpriteRenderer)

uint32_t SpriteChannels(uint32_t passChannelMask)
{
    uint32_t mask = Sprite::GetVertexChannels(passChannelMask);
    if (mask & kSpriteTangentBit)
        mask |= kSpriteNormalBit;
    return mask;
}

SpriteRenderer::SpriteRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererSprite)
{
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

SpriteRenderer::~SpriteRenderer()
{
    // Takes this renderer off the sprite's user list; otherwise the sprite would later call back
    // into freed memory.
    FollowSprite(nullptr);
}

void SpriteRenderer::InitializeClass()
{
    s_MainTexName.Init("_MainTex");
    s_MainTexTexelSizeName.Init("_MainTex_TexelSize");
    GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized].Register(&LoadDefaultMaterial);
}

void SpriteRenderer::CleanupClass()
{
    GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized].Unregister(&LoadDefaultMaterial);
    s_DefaultSpriteMaterial = PPtr<Orrin::Material>();
}

void SpriteRenderer::LoadDefaultMaterial()
{
    s_DefaultSpriteMaterial.SetInstanceID(
        GetBuiltinResourceManager().GetResourceInstanceID(Orrin::Material::kClassID, "Sprites-Default.mat"));
}

Orrin::Material* SpriteRenderer::GetDefaultMaterial()
{
    return s_DefaultSpriteMaterial;
}

void SpriteRenderer::SetDefaultMaterialForTests(Orrin::Material* material)
{
    s_DefaultSpriteMaterial = material;
}

template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these fields is their serialised order, so moving one changes the data layout.
    TRANSFER(m_Sprite);
    TRANSFER(m_Color);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(SpriteRenderer)

void SpriteRenderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
    // Copies only the id, so a reset does not need the material itself.
    SetMaterialAtIndex(0, s_DefaultSpriteMaterial.GetInstanceID());
}

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading writes m_Sprite directly, past SetSprite, so the bounds and texture properties are
    // brought up to date here.
    SetBoundsDirty();
    UpdateSpriteProperties();
}

Sprite* SpriteRenderer::GetSprite() const
{
    // Through a copy: the stored reference stays an instance id, which a destroyed sprite cannot leave dangling.
    return PPtr<Sprite>(m_Sprite).Get();
}

void SpriteRenderer::SetSprite(int spriteInstanceID)
{
    if (m_Sprite.GetInstanceID() == spriteInstanceID)
        return;
    m_Sprite.SetInstanceID(spriteInstanceID);
    SetBoundsDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::FollowSprite(Sprite* sprite)
{
    if (sprite == m_FollowedSprite)
        return;
    // The old sprite is left before the pointer is overwritten, since the pointer is the only
    // record of where this renderer is registered. The equality test above keeps it from
    // registering twice with one sprite.
    if (m_FollowedSprite != nullptr)
        m_FollowedSprite->RemoveUser(&SpriteRenderer::OnSpriteEvent, this);
    m_FollowedSprite = sprite;
    if (sprite != nullptr)
        sprite->AddUser(&SpriteRenderer::OnSpriteEvent, this);
}

void SpriteRenderer::OnSpriteEvent(void* userData, Sprite&, bool deleted)
{
    auto* renderer = static_cast<SpriteRenderer*>(userData);
    // Clears m_FollowedSprite while the sprite can still be reached, so a later FollowSprite or
    // the destructor does not call into a deleted sprite.
    if (deleted)
        renderer->FollowSprite(nullptr);
    // The bounds were the sprite's; without it they are empty.
    renderer->SetBoundsDirty();
}

void SpriteRenderer::UpdateSpriteProperties()
{
    Sprite* sprite = GetSprite();
    // Done before the null test, so that a renderer left without a sprite also drops its old
    // registration.
    FollowSprite(sprite);
    // The property block keeps its previous texture in this case. Nothing draws with it, because
    // GetBatchCounts reports zero without a sprite.
    if (sprite == nullptr)
        return;
    PropertyValueList& properties = GetOrCreateCustomProperties();
    SetTextureProperties(properties, sprite->GetRenderData().GetTexture());
    CustomPropertiesChanged();
}

void SpriteRenderer::SetTextureProperties(PropertyValueList& properties, Texture2D* texture)
{
    // This static method can be called without InitializeClass having run, so it sets up both
    // names itself when needed.
    if (!s_MainTexName.IsValid())
    {
        s_MainTexName.Init("_MainTex");
        s_MainTexTexelSizeName.Init("_MainTex_TexelSize");
    }
    float texelSize[4] = {0, 0, 0, 0};
    int textureID = 0;
    if (texture != nullptr)
    {
        textureID = texture->GetTextureID().m_ID;
        texelSize[0] = texture->GetTexelSizeX();
        texelSize[1] = texture->GetTexelSizeY();
        texelSize[2] = float(texture->GetGLWidth());
        texelSize[3] = float(texture->GetGLHeight());
    }
    properties.SetTexture(s_MainTexName.index, kTexDim2D, textureID);
    properties.SetVectorChecked(s_MainTexTexelSizeName.index, texelSize);
}

void SpriteRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        // The low two bits of the result describe the scale. If either is set they are replaced by
        // 2: 1 becomes 2 and 5 becomes 6, while 4 is kept as it is.
        int type = GetTransform().CalculateLocalToWorldMatrix(info.worldMatrix);
        // Sprites are drawn under their full matrix: a uniform scale is marked as any scale.
        if (type & 3)
            type = (type & ~3) | 2;
        info.transformType = type;
    }
    // The local box must be current before TransformBox derives the world box from it. That last
    // step runs on every call, since either the matrix or the box may have changed.
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformBox(info.localAABB, info.worldMatrix, info.worldAABB);
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = GetSprite();
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds() : AABB::zero;
}

ColorRGBA32 SpriteRenderer::GetVertexColor() const
{
    ColorRGBAf c = m_Color;
    // 1 is the linear colour space.
    if (GetActiveColorSpace() == 1)
    {
        // Alpha is left out because it is not gamma encoded. In linear rendering a tint with 0.5
        // in all four channels becomes bytes 55, 55, 55 and 128.
        c.r = SpriteLinearFromGamma(c.r);
        c.g = SpriteLinearFromGamma(c.g);
        c.b = SpriteLinearFromGamma(c.b);
    }
    return ColorRGBA32(SpriteColorByte(c.r), SpriteColorByte(c.g), SpriteColorByte(c.b), SpriteColorByte(c.a));
}

void SpriteRenderer::GetBatchCounts(uint32_t& indexCount, uint32_t& vertexCount) const
{
    // Both counts stay zero without a sprite or without indices. GetGeometry makes the same test,
    // so a non-zero index count means it will fill in its pointers.
    indexCount = vertexCount = 0;
    Sprite* sprite = GetSprite();
    if (sprite == nullptr || sprite->GetRenderData().indices.empty())
        return;
    indexCount = uint32_t(sprite->GetRenderData().indices.size());
    vertexCount = uint32_t(sprite->GetRenderData().vertices.size());
}

void SpriteRenderer::GetGeometry(const void*& vertices, const uint16_t*& indices) const
{
    vertices = nullptr;
    indices = nullptr;
    Sprite* sprite = GetSprite();
    if (sprite == nullptr || sprite->GetRenderData().indices.empty())
        return;
    vertices = sprite->GetRenderData().vertices.data();
    indices = sprite->GetRenderData().indices.data();
}

void SpriteRenderer::Render(int, const VertexChannelMap& channels)
{
    uint32_t indexCount = 0, vertexCount = 0;
    GetBatchCounts(indexCount, vertexCount);
    if (indexCount == 0)
        return;
    const void* vertices = nullptr;
    const uint16_t* indices = nullptr;
    GetGeometry(vertices, indices);
    const uint32_t mask = SpriteChannels(channels.sourceMap);
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    // The chunk is laid out for this mask, so the normal and tangent flags passed to the transform
    // below must come from the same mask.
    if (!vbo.GetChunk(mask, vertexCount, indexCount, DynamicVBO::kDrawIndexedTriangles, &vertexOut, &indexOut))
        return;
    // The identity matrix leaves positions in the sprite's own space; the batched path passes each
    // item's xform instead. The length here is in bytes, not vertices.
    TransformSpriteVertices(vertexOut, Matrix4x4f::identity, vertexCount * uint32_t(sizeof(SpriteVertex)), vertices,
                            GetVertexColor().GetUInt32(), (mask & kSpriteNormalBit) != 0,
                            (mask & kSpriteTangentBit) != 0);
    std::memcpy(indexOut, indices, size_t(indexCount) * sizeof(uint16_t));
    vbo.ReleaseChunk(vertexCount, indexCount);
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    vbo.DrawChunk(channels);
}

void SpriteRenderer::RenderMultiple(BatchInstance* items, size_t count, const VertexChannelMap& channels)
{
    // Items from start up to i form the pending run, with their totals in indices and vertices.
    // Under the budget of 2048, items of 1500, 500 and 600 indices draw as one batch of 2000 and
    // one of 600.
    size_t start = 0;
    uint32_t indices = 0, vertices = 0;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t itemIndices = 0, itemVertices = 0;
        SpriteItemRenderer(items[i]).GetBatchCounts(itemIndices, itemVertices);
        if (indices + itemIndices <= kMaxBatchIndices)
        {
            indices += itemIndices;
            vertices += itemVertices;
            continue;
        }
        // With nothing pending, this item exceeds the budget alone and is drawn by itself. Items
        // between start and i are empty, so skipping them loses nothing.
        if (indices == 0)
        {
            RenderBatch(items + i, 1, itemIndices, itemVertices, channels);
            start = i + 1;
            continue;
        }
        RenderBatch(items + start, i - start, indices, vertices, channels);
        // The item that did not fit opens the next run. If it is over the budget by itself, the
        // next item or the end of the loop sends it out alone.
        start = i;
        indices = itemIndices;
        vertices = itemVertices;
    }
    if (start < count && indices > 0)
        RenderBatch(items + start, count - start, indices, vertices, channels);
}

void SpriteRenderer::RenderBatch(BatchInstance* items, size_t count, uint32_t totalIndices, uint32_t totalVertices,
                                 const VertexChannelMap& channels)
{
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // One property block serves the whole batch, so the items must share the first one's texture.
    // Tints may differ, as each item passes its own vertex colour.
    if (PropertyValueList* properties = SpriteItemRenderer(items[0]).GetCustomProperties())
        ApplyRendererProperties(*properties);
    const uint32_t mask = SpriteChannels(channels.sourceMap);
    const uint32_t fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, mask, totalVertices, totalIndices, kPrimitiveTriangles))
        return;
    for (size_t i = 0; i < count; ++i)
    {
        SpriteRenderer& renderer = SpriteItemRenderer(items[i]);
        uint32_t itemIndices = 0, itemVertices = 0;
        renderer.GetBatchCounts(itemIndices, itemVertices);
        // Empty items can sit inside a run. Skipping them also means GetSprite below is not null,
        // since the indices were counted from that sprite.
        if (itemIndices == 0)
            continue;
        const void* vertices = nullptr;
        const uint16_t* indices = nullptr;
        renderer.GetGeometry(vertices, indices);
        // Ties the sprite to the fence number taken before batching began; the fence itself is
        // inserted after the batch ends.
        renderer.GetSprite()->SetPendingFence(fence);
        device.DynamicBatchGeometry(items[i].xform, vertices, int(itemVertices), indices, int(itemIndices),
                                    renderer.GetVertexColor());
    }
    device.SetScaleParam(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}
