/*
 * Turns polygon paths into Box2D fixtures. Create takes the paths and the matrix to the attached
 * body, and DecomposePaths maps them, tessellates them into triangles, merges those into convex
 * pieces and drops the pieces that fail validation, because a Box2D polygon must be convex and
 * small. PolygonCollider2D supplies the paths from m_Poly, which is loaded, set through SetPaths,
 * or made from a sprite outline or a regular polygon. Trouble with the shape is left in
 * m_ShapeError.
 */
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Graphics/PolygonTessellator.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Physics2D/PolygonShapeValidation.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(PolygonColliderBase2D)
IMPLEMENT_OBJECT_CLASS(PolygonCollider2D)

namespace
{
// Points at most 0.005 units apart count as one.
constexpr float kPathWeldDistanceSquared = 2.5e-5f;
// Box2D's default vertex limit for a polygon shape; it also sizes the point array in
// DecomposePaths.
constexpr int kMaxPolygonVertices = 8;

bool Welds(const Vector2f& a, const Vector2f& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy <= kPathWeldDistanceSquared;
}
} // namespace

// Each point is compared with the last one kept, not with its neighbour: x values 0, 0.004 and
// 0.008 keep the first and third. The last point is not compared with the first.
int TransformPathPoints(const std::vector<Vector2f>& path, const Matrix4x4f& m, std::vector<Vector2f>& out)
{
    out.clear();
    for (const Vector2f& p : path)
    {
        const Vector3f q = m.MultiplyPoint3(Vector3f(p.x, p.y, 0));
        // One point that is not finite or lies over a million units from the origin empties the
        // whole path, so no partly mapped outline is returned.
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
            q.x * q.x + q.y * q.y + q.z * q.z > 1e12f)
        {
            out.clear();
            return 0;
        }
        const Vector2f point(q.x, q.y);
        if (out.empty() || !Welds(point, out.back()))
            out.push_back(point);
    }
    return int(out.size());
}

PolygonColliderBase2D::PolygonColliderBase2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

std::vector<b2PolygonShape> PolygonColliderBase2D::DecomposePaths(const std::vector<std::vector<Vector2f>>& paths,
                                                                  const Matrix4x4f& shapeMatrix)
{
    PolygonTessellator tessellator;
    // With the odd rule a path inside another cuts a hole, whichever way either one runs.
    tessellator.SetWindingRule(PolygonTessellator::kWindingOdd);
    std::vector<Vector2f> mapped;
    int contours = 0;
    for (const std::vector<Vector2f>& path : paths)
    {
        if (path.size() < 3)
            continue;
        const int count = TransformPathPoints(path, shapeMatrix, mapped);
        tessellator.AddContour(mapped.data(), sizeof(Vector2f), size_t(count));
        ++contours;
    }
    if (contours == 0 || !tessellator.Tessellate() || tessellator.GetElementCount() == 0)
        return {};
    const std::vector<float>& coordinates = tessellator.GetVertices();
    std::vector<Vector2f> vertices(coordinates.size() / 2);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = Vector2f(coordinates[i * 2], coordinates[i * 2 + 1]);

    std::vector<b2PolygonShape> shapes;
    for (const std::vector<int32_t>& piece :
         MergeTrianglesToConvex(vertices, tessellator.GetElements(), kMaxPolygonVertices))
    {
        // Tessellation can add vertices where edges cross, so near-equal neighbours are welded
        // again.
        std::vector<Vector2f> kept;
        for (int32_t index : piece)
            if (kept.empty() || !Welds(vertices[size_t(index)], kept.back()))
                kept.push_back(vertices[size_t(index)]);
        if (kept.size() < 3 || !ValidatePolygonShape(kept.data(), int(kept.size())))
        {
            // The other pieces still make a collider; the error records that some were left out.
            m_ShapeError = kShapePiecesDropped;
            continue;
        }
        b2Vec2 points[kMaxPolygonVertices];
        for (size_t i = 0; i < kept.size(); ++i)
            points[i].Set(kept[i].x, kept[i].y);
        shapes.emplace_back();
        shapes.back().Set(points, int32(kept.size()));
    }
    return shapes;
}

void PolygonColliderBase2D::Create(const Rigidbody2D* ignoredRigidbody)
{
    if (!IsActiveInHierarchy())
        return;
    const std::vector<std::vector<Vector2f>>& paths = GetPaths();
    // Only the first path decides here; DecomposePaths skips later ones that are too short.
    if (paths.empty() || paths.front().size() <= 2)
        return;
    Matrix4x4f m;
    b2Body* body = FindAttachedBody(m, ignoredRigidbody);
    std::vector<b2PolygonShape> pieces = DecomposePaths(paths, m);
    if (pieces.empty())
    {
        m_ShapeError = kShapeUnusable;
        return;
    }
    // These point into pieces, which must not grow or go away before CreateFixtures is done.
    std::vector<const b2Shape*> shapes;
    for (const b2PolygonShape& piece : pieces)
        shapes.push_back(&piece);
    b2FixtureDef def;
    CreateFixtures(def, body, &shapes);
}

PolygonCollider2D::PolygonCollider2D(MemLabelId label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode)
{
}

template <class TransferFunction>
void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Poly, "m_Poly");
}

IMPLEMENT_TRANSFER_FUNCTIONS(PolygonCollider2D)

void PolygonCollider2D::Reset()
{
    Super::Reset();
    MakeRegularPolygon(5, Vector2f(0, 0), 1.0f, 1.0f);
}

// A sprite's outline first; else a pentagon as wide as the bounds, or the default one.
void PolygonCollider2D::FitToBounds()
{
    if (Orrin::GameObject* go = GetGameObjectPtr())
        if (Sprite* sprite = PPtr<Sprite>::FromInstanceID(GetSpriteRendererSpriteID(*go)).Get())
        {
            Polygon2D outline;
            outline.GenerateFromSprite(*sprite, Vector2f(0, 0), 0.25f, 200, true);
            // A sprite that yields no outline falls through to the bounds.
            if (outline.GetPathCount() > 0)
            {
                m_Poly.m_Paths.clear();
                for (int i = 0; i < outline.GetPathCount(); ++i)
                    m_Poly.m_Paths.push_back(outline.GetPath(i));
                return;
            }
        }
    AABB bounds;
    if (!GetLocalBounds(bounds))
    {
        MakeRegularPolygon(5, Vector2f(0, 0), 1.0f, 1.0f);
        return;
    }
    const Vector3f& c = bounds.GetCenter();
    // The greater half extent, so bounds of 4 by 1 give a radius of 2.
    float radius = std::max(bounds.GetExtent().x, bounds.GetExtent().y);
    // Written this way round so that NaN is caught along with zero.
    if (!(radius > 0.0f))
        radius = 1.0f;
    MakeRegularPolygon(5, Vector2f(c.x, c.y), radius, radius);
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2f>> paths)
{
    m_Poly.m_Paths = std::move(paths);
    // The fixtures hold shapes made from the old paths, so they are rebuilt.
    RecreateFixtures(true, nullptr);
}

// Corners start at the top and go clockwise, as sine drives x and cosine y. For n = 5 and radius 1
// the step is 72 degrees: (0, 1), then about (0.951, 0.309).
void PolygonCollider2D::MakeRegularPolygon(int n, const Vector2f& center, float rx, float ry)
{
    std::vector<Vector2f> corners;
    float angle = 0.0f;
    for (int k = 0; k < n; ++k)
    {
        corners.emplace_back(center.x + rx * std::sin(angle), center.y + ry * std::cos(angle));
        angle += 6.2831855f / float(n);
    }
    m_Poly.m_Paths = {std::move(corners)};
}
