#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializedRectf.h"

class Texture2D;
class Polygon2D;

struct SpriteVertex
{
    Vector3f pos;
    // Derived from the render data's uvTransform, never stored.
    Vector2f uv;

    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(SpriteVertex) == 20, "the sprite renderer reads packed position and uv");

// The geometry a sprite renderer draws: the texture (or atlas) and where in it the pixels lie.
struct SpriteRenderData
{
    // Bits of settingsRaw.
    enum
    {
        kPacked = 1 << 0,
        kPackingRectangle = 1 << 1,
        kUVsFromTransform = 1 << 7,
    };

    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    SerializedRectf textureRect;
    Vector2f textureRectOffset{0, 0};
    uint32_t settingsRaw = 0;
    // u = (x * pos.x + y) / width, v = (z * pos.y + w) / height.
    Vector4f uvTransform{1, 0, 1, 0};
    bool uvDirty = true;

    // Packed tightly into an atlas: the texture rectangle does not describe the sprite.
    bool IsTightlyPacked() const { return (settingsRaw & 3u) == kPacked; }
    // Resolved through a copy, so the stored reference keeps its instance id and never holds a pointer that
    // outlives the texture.
    Texture2D* GetTexture() const;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A two-dimensional image cut from a texture: its rectangle, pivot, pixels-per-unit scale, nine-slice borders
// and the render geometry its renderers draw.
class Sprite : public NamedObject
{
    DECLARE_OBJECT_CLASS(Sprite, NamedObject, 213)
    DECLARE_TRANSFER_FUNCTIONS()

    Sprite(MemLabelId label, ObjectCreationMode mode);
    ~Sprite() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    SpriteRenderData& GetRenderData() { return m_RD; }
    // The local box around the pivot, 0.2 units deep.
    AABB GetBounds(const Vector2f& offset = Vector2f(0, 0)) const;
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    // The pixels trimmed away at the left, bottom, right and top.
    Vector4f GetPadding() const;
    Vector2f GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }
    // The vertex channels the sprite renderer fills for a pass that binds channelMask.
    static uint32_t GetVertexChannels(uint32_t channelMask) { return (channelMask & 0x22u) | 0x0Du; }
    // Derives the vertex uvs from uvTransform when they are due.
    void UpdateVertexUVs();
    void SetUVsDirty() { m_RD.uvDirty = true; }

    // Traces the outline of the sprite's opaque pixels into polygon; an extrude below 0 means m_Extrude.
    void GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection, Polygon2D& polygon, int extrude);

    // A batch may read the geometry until the device passes this fence.
    void SetPendingFence(uint32_t fence)
    {
        m_RenderFence = fence;
        m_FencePending = true;
    }
    bool IsFencePending() const { return m_FencePending; }

    // Users are told when the sprite goes (deleted true) or its geometry changes.
    using UserCallback = void (*)(void* userData, Sprite& sprite, bool deleted);
    void AddUser(UserCallback callback, void* userData);
    void RemoveUser(UserCallback callback, void* userData);
    void NotifyUsers(bool deleted);

    SerializedRectf m_Rect;
    Vector2f m_Offset{0, 0};
    Vector4f m_Border{0, 0, 0, 0};
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;

private:
    struct User
    {
        UserCallback callback;
        void* userData;
    };
    uint32_t m_RenderFence = 0;
    bool m_FencePending = false;
    std::vector<User> m_Users;
};

// Marks every loaded sprite to derive its uvs again (after textures were uploaded again).
void MarkAllSpriteUVsDirty();

// Optional outputs of GenerateSpriteOutline; each is produced only when given.
struct SpriteOutlineOutputs
{
    Polygon2D* polygon = nullptr;
    std::vector<SpriteVertex>* vertices = nullptr;
    std::vector<uint16_t>* indices = nullptr;
    Rectf* rect = nullptr;
    Vector4f* uvTransform = nullptr;
};

// Traces the opaque pixels of the rectangle of the texture (readable pixels needed) and converts the outline
// into sprite units around the pivot.
void GenerateSpriteOutline(PPtr<Texture2D> texture, float pixelsPerUnit, const Rectf& rect, const Vector2f& pivot,
                           float detail, uint8_t alphaTolerance, bool holeDetection, uint32_t extrude,
                           int conservative, const SpriteOutlineOutputs& outputs);
