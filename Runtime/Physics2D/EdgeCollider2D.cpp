/*
 * Turns a list of local points into separate edge fixtures on the attached body. The points come
 * from loading, Reset, FitToBounds or SetPoints; Create maps them through the shape matrix, drops
 * those too close together and hands one edge per remaining segment to CreateFixtures.
 */
#include "Runtime/Physics2D/EdgeCollider2D.h"

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

#include "Runtime/Math/AABB.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(EdgeCollider2D)

namespace
{
// Squared, to compare without a root; the distance itself is about 0.0071.
constexpr float kEdgeWeldDistanceSquared = 5.0249997e-5f;
}

EdgeCollider2D::EdgeCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

template <class TransferFunction>
void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}

IMPLEMENT_TRANSFER_FUNCTIONS(EdgeCollider2D)

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
}

// Without bounds the points stay as they are.
void EdgeCollider2D::FitToBounds()
{
    AABB bounds;
    if (!GetLocalBounds(bounds))
        return;
    // A level line through the centre of the bounds: centre (2, 1) and half width 3 give (-1, 1)
    // to (5, 1).
    const Vector3f& c = bounds.GetCenter();
    const float ex = bounds.GetExtent().x;
    if (ex < 5.0249997e-5f)
        m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
    else
        m_Points = {Vector2f(c.x - ex, c.y), Vector2f(c.x + ex, c.y)};
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count)
{
    if (count < 2)
        return false;
    m_Points.assign(points, points + count);
    // Keeps the contacts, so pairs that still touch go on as stays.
    RecreateFixtures(true, nullptr);
    return true;
}

// The library's chains collide on one side only, so each segment is an edge of its own, hit from both sides.
void EdgeCollider2D::Create(const Rigidbody2D* ignoredRigidbody)
{
    if (!IsActiveInHierarchy())
        return;
    if (m_Points.size() < 2)
    {
        m_ShapeError = kShapeUnusable;
        return;
    }
    Matrix4x4f m;
    b2Body* body = FindAttachedBody(m, ignoredRigidbody);
    std::vector<Vector2f> kept;
    kept.reserve(m_Points.size());
    for (const Vector2f& point : m_Points)
    {
        const Vector2f p = MapShapePoint(m, point);
        if (kept.empty())
        {
            kept.push_back(p);
            continue;
        }
        // Measured from the last kept point, not the previous one, so small steps add up. At x =
        // 0, 0.005 and 0.01 the second is dropped and the third kept.
        const float dx = p.x - kept.back().x;
        const float dy = p.y - kept.back().y;
        if (dx * dx + dy * dy > kEdgeWeldDistanceSquared)
            kept.push_back(p);
    }
    if (kept.size() < 2)
    {
        m_ShapeError = kShapeUnusable;
        return;
    }
    // Sized up front because shapes holds pointers into it; growing it later would leave them
    // dangling.
    std::vector<b2EdgeShape> edges(kept.size() - 1);
    std::vector<const b2Shape*> shapes;
    for (size_t i = 0; i + 1 < kept.size(); ++i)
    {
        edges[i].SetTwoSided(b2Vec2(kept[i].x, kept[i].y), b2Vec2(kept[i + 1].x, kept[i + 1].y));
        shapes.push_back(&edges[i]);
    }
    b2FixtureDef def;
    CreateFixtures(def, body, &shapes);
}
