/*
 * Keeps a sprite's serialized state, derives its vertex uvs, answers geometry queries in units and
 * uv space, and turns texture pixels into outline polygons or meshes. Loading restores positions
 * and uvTransform, and UpdateVertexUVs computes the uvs from them while uvDirty is set.
 * GenerateSpriteOutline crops the texture, runs an OutlineGenerator over the crop and fills the
 * outputs the caller supplied, mapping polygon and mesh points from pixels to units around the
 * pivot. Users registered on a sprite are called back through NotifyUsers, the last time from the
 * destructor.
 */
#include "Runtime/Graphics/Sprite.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/BitUtility.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Sprite)

template <class TransferFunction>
void SpriteVertex::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(pos);
}

template <class TransferFunction>
void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(vertices);
    TRANSFER(indices);
    // An odd number of 16-bit indices ends in the middle of a four-byte word, so the stream is
    // realigned before the rectangle.
    transfer.Align();
    TRANSFER(textureRect);
    TRANSFER(textureRectOffset);
    TRANSFER(settingsRaw);
    TRANSFER(uvTransform);
}

Texture2D* SpriteRenderData::GetTexture() const
{
    return PPtr<Texture2D>(texture).Get();
}

Sprite::Sprite(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_Rect = Rectf(0, 0, 0, 0);
    m_RD.textureRect = Rectf(0, 0, 0, 0);
}

Sprite::~Sprite()
{
    // A threaded device may still read the arrays of a batch this sprite joined.
    if (m_FencePending)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->WaitOnCPUFence(m_RenderFence);
        m_FencePending = false;
    }
    // Members are still alive in the destructor body, so a callback can read the sprite's geometry
    // here; the list is dropped only afterwards.
    NotifyUsers(true);
    m_Users.clear();
}

template <class TransferFunction>
void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Rect);
    TRANSFER(m_Offset);
    TRANSFER(m_Border);
    TRANSFER(m_PixelsToUnits);
    TRANSFER(m_Extrude);
    TRANSFER(m_RD);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Sprite)

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // uvDirty is not transferred and starts out true, so a newly built sprite derives its uvs
    // here, once positions and transform have been read.
    UpdateVertexUVs();
}

void Sprite::UpdateVertexUVs()
{
    if (!m_RD.uvDirty)
        return;
    if ((m_RD.settingsRaw & SpriteRenderData::kUVsFromTransform) == 0)
    {
        // Without the flag the uvs stay as they are; clearing uvDirty spares later calls this
        // check.
        m_RD.uvDirty = false;
        return;
    }
    Texture2D* texture = m_RD.GetTexture();
    // uvDirty stays set when the texture is not there, so a later call tries again.
    if (texture == nullptr)
        return;
    int width = texture->GetDataWidth();
    int height = texture->GetDataHeight();
    const bool powerOfTwo = IsPowerOfTwoOrZero(width) && IsPowerOfTwoOrZero(height);
    // Without non-power-of-two support the device holds the texture at its padded size.
    if (texture->GetDimension() == kTexDim2D && !powerOfTwo && !texture->CanUseNonPowerOfTwo())
    {
        // The divisor has to be the padded size: the edge of a 48 pixel image held in 64 columns
        // lies at u = 48 / 64 = 0.75, not at 1.
        width = texture->GetGLWidth();
        height = texture->GetGLHeight();
    }
    const Vector4f& t = m_RD.uvTransform;
    for (SpriteVertex& v : m_RD.vertices)
    {
        // With a transform of (100, 32, 100, 32) and a width of 64, pos.x = -0.32 gives (-32 + 32)
        // / 64 = 0 and pos.x = 0.32 gives 1.
        v.uv.x = (t.x * v.pos.x + t.y) / float(width);
        v.uv.y = (t.z * v.pos.y + t.w) / float(height);
    }
    m_RD.uvDirty = false;
}

// The pivot offset is measured from the rectangle's centre, so it shifts the box the opposite way.
// A 100 pixel width at 100 pixels per unit with m_Offset.x = 10 spans -0.6 to 0.4, which gives
// centre -0.1 and half size 0.5.
AABB Sprite::GetBounds(const Vector2f& offset) const
{
    const float p = m_PixelsToUnits;
    const float w = m_Rect.width / p, h = m_Rect.height / p;
    const float ox = m_Offset.x / p, oy = m_Offset.y / p;
    const float x0 = offset.x + (-w * 0.5f - ox), x1 = offset.x + (w * 0.5f - ox);
    const float y0 = offset.y + (-h * 0.5f - oy), y1 = offset.y + (h * 0.5f - oy);
    // Sorting the edges keeps the extents from going negative when a rectangle size or the scale
    // is negative.
    const float minX = std::min(x0, x1), maxX = std::max(x0, x1);
    const float minY = std::min(y0, y1), maxY = std::max(y0, y1);
    return AABB(Vector3f((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0.0f),
                Vector3f((maxX - minX) * 0.5f, (maxY - minY) * 0.5f, 0.1f));
}

// Returns the left, bottom, right and top edges of the texture rectangle in uv space, or the whole
// unit square when there is no texture.
Vector4f Sprite::GetOuterUV() const
{
    Texture2D* texture = m_RD.GetTexture();
    if (texture == nullptr)
        return Vector4f(0, 0, 1, 1);
    const float iw = 1.0f / float(texture->GetGLWidth()), ih = 1.0f / float(texture->GetGLHeight());
    const Rectf& r = m_RD.textureRect;
    return Vector4f(r.x * iw, r.y * ih, (r.x + r.width) * iw, (r.y + r.height) * ih);
}

Vector4f Sprite::GetInnerUV() const
{
    Texture2D* texture = m_RD.GetTexture();
    if (texture == nullptr)
        return Vector4f(0, 0, 1, 1);
    const float iw = 1.0f / float(texture->GetGLWidth()), ih = 1.0f / float(texture->GetGLHeight());
    const Rectf& r = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    const Vector4f& b = m_Border;
    // Borders count from the untrimmed m_Rect, while textureRect has the trimmed pixels removed,
    // so the trim is taken off each border. With m_Rect 100 wide, textureRect at 200 and 90 wide,
    // offset 4 and borders of 10, padRight is 6; the inner edges are 206 and 286, which leaves 80
    // = 100 - 20 pixels.
    const float padRight = m_Rect.width - (o.x + r.width);
    const float padTop = m_Rect.height - (o.y + r.height);
    return Vector4f((r.x + b.x - o.x) * iw, (r.y + b.y - o.y) * ih, (r.x + r.width - (b.z - padRight)) * iw,
                    (r.y + r.height - (b.w - padTop)) * ih);
}

Vector4f Sprite::GetPadding() const
{
    const Rectf& r = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f(o.x, o.y, m_Rect.width - (o.x + r.width), m_Rect.height - (o.y + r.height));
}

// Duplicates are kept, so a pair added twice is called twice.
void Sprite::AddUser(UserCallback callback, void* userData)
{
    m_Users.push_back(User{callback, userData});
}

// Removes every entry that matches both values, so one call undoes repeated adds; a pair that is
// not listed is ignored.
void Sprite::RemoveUser(UserCallback callback, void* userData)
{
    m_Users.erase(std::remove_if(m_Users.begin(), m_Users.end(),
                                 [&](const User& u) { return u.callback == callback && u.userData == userData; }),
                  m_Users.end());
}

void Sprite::NotifyUsers(bool deleted)
{
    // A user may unlink itself while it is told.
    const std::vector<User> users = m_Users;
    // A user added during the round waits for the next one, and a user removed during it is still
    // called from the copy.
    for (const User& user : users)
        user.callback(user.userData, *this, deleted);
}

void Sprite::GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection, Polygon2D& polygon,
                             int extrude)
{
    // An m_Extrude or argument of 0 still grows the shape by one pixel, because
    // GenerateSpriteOutline raises 0 to 1.
    const uint32_t grow = extrude < 0 ? m_Extrude : uint32_t(extrude);
    SpriteOutlineOutputs outputs;
    outputs.polygon = &polygon;
    GenerateSpriteOutline(m_RD.texture, m_PixelsToUnits, m_Rect, m_Offset, detail, alphaTolerance, holeDetection,
                          grow, 1, outputs);
}

// Only sets the flag; each sprite recomputes at its next UpdateVertexUVs. Ids that no longer
// resolve to an object are skipped.
void MarkAllSpriteUVsDirty()
{
    std::vector<int> ids;
    Object::CollectObjectIDsOfClass(Sprite::kClassID, &ids, true);
    for (int id : ids)
        if (Sprite* sprite = static_cast<Sprite*>(Object::IDToPointer(id)))
            sprite->SetUVsDirty();
}

void GenerateSpriteOutline(PPtr<Texture2D> texturePtr, float pixelsPerUnit, const Rectf& rect, const Vector2f& pivot,
                           float detail, uint8_t alphaTolerance, bool holeDetection, uint32_t extrude,
                           int conservative, const SpriteOutlineOutputs& outputs)
{
    Texture2D* texture = texturePtr.Get();
    if (texture == nullptr)
        return;
    const int texW = texture->GetDataWidth(), texH = texture->GetDataHeight();
    // A rectangle reaching past an edge is cut to the texture, so the copy below stays inside the pixels.
    const int x0 = std::clamp(int(std::floor(rect.x)), 0, texW);
    const int y0 = std::clamp(int(std::floor(rect.y)), 0, texH);
    // Edges round outwards to whole pixels: x = 10.25 with width 5.5 covers columns 10 to 16. The
    // lower limit x0 keeps w from going negative when the rectangle lies wholly outside.
    const int x1 = std::clamp(int(std::ceil(rect.x + rect.width)), x0, texW);
    const int y1 = std::clamp(int(std::ceil(rect.y + rect.height)), y0, texH);
    const int w = x1 - x0, h = y1 - y0;

    std::vector<ColorRGBA32> full(size_t(texW) * size_t(texH));
    if (full.empty() || !texture->GetPixels32(0, full.data()))
    {
        ErrorStringObject("Sprite outline generation failed - could not read texture pixel data. Did you forget "
                          "to make the texture readable?",
                          texture->GetInstanceID());
        return;
    }
    std::vector<ColorRGBA32> crop(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
        std::copy_n(full.begin() + std::ptrdiff_t(size_t(y0 + row) * size_t(texW) + size_t(x0)), w,
                    crop.begin() + std::ptrdiff_t(size_t(row) * size_t(w)));
    full = {};

    // Detail runs opposite to simplification: 0.25 becomes 0.75, and 1 or more becomes 0. A
    // negative detail passes through and makes the generator pick the amount itself.
    const float simplification = detail < 0.0f ? detail : 1.0f - std::min(detail, 1.0f);
    const uint32_t extrusion = extrude == 0 ? 1u : std::min(extrude, 32u);
    OutlineGenerator generator;
    generator.Generate(reinterpret_cast<const uint8_t*>(crop.data()), w, h, simplification, alphaTolerance,
                       holeDetection, extrusion, 1.0f, conservative);

    const float originX = float(w) * 0.5f + pivot.x - (rect.x - float(x0));
    const float originY = float(h) * 0.5f + pivot.y - (rect.y - float(y0));
    auto toUnits = [&](float x, float y) {
        return Vector2f((x - originX) / pixelsPerUnit, (y - originY) / pixelsPerUnit);
    };
    if (outputs.uvTransform != nullptr)
        *outputs.uvTransform = Vector4f(pixelsPerUnit, rect.x + originX, pixelsPerUnit, rect.y + originY);
    if (outputs.polygon != nullptr)
    {
        const int count = int(generator.GetPolygons().size());
        outputs.polygon->SetPathCount(count);
        for (int i = 0; i < count; ++i)
        {
            const OutlinePolygon copy = CopyOutlinePolygon(generator, i);
            Polygon2D::Path path;
            path.reserve(copy.points.size());
            for (const OutlinePoint& p : copy.points)
                path.push_back(toUnits(p.x, p.y));
            outputs.polygon->SetPath(i, path);
        }
    }
    if (outputs.vertices != nullptr && outputs.indices != nullptr)
    {
        std::vector<float> vertices;
        std::vector<int32_t> indices;
        // With no contours both local arrays stay empty, so the caller's mesh is left untouched
        // below.
        TessellateOutline(generator, vertices, indices);
        // 16-bit indices: an outline too large for them keeps the previous mesh.
        if (!indices.empty() && vertices.size() / 2 <= 65536)
        {
            outputs.vertices->clear();
            outputs.indices->clear();
            // Reading the list backwards flips the winding of each triangle: 0 1 2 becomes 2 1 0.
            // Vertex numbers do not change.
            for (auto it = indices.rbegin(); it != indices.rend(); ++it)
                outputs.indices->push_back(uint16_t(*it));
            for (size_t v = 0; v < vertices.size(); v += 2)
            {
                const Vector2f p = toUnits(vertices[v], vertices[v + 1]);
                outputs.vertices->push_back(SpriteVertex{Vector3f(p.x, p.y, 0.0f), Vector2f(0, 0)});
            }
        }
    }
    // This rectangle is in pixels of the crop, not in units, and falls back to the whole crop when
    // there is no outline.
    if (outputs.rect != nullptr)
    {
        float bounds[4];
        if (GetOutlineBounds(generator, bounds))
            *outputs.rect = Rectf(bounds[0], bounds[1], bounds[2], bounds[3]);
        else
            *outputs.rect = Rectf(0, 0, float(w), float(h));
    }
}
