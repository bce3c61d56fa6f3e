/*
 * Turns a size and a centre into one Box2D polygon on the attached body. Create maps the four
 * corners into the body's space, checks them and hands the polygon to Collider2D. The setters
 * store a new value and rebuild the fixtures, while FitToBounds changes only the fields and needs
 * a later rebuild to show.
 */
#include "Runtime/Physics2D/BoxCollider2D.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Physics2D/PolygonShapeValidation.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(BoxCollider2D)

BoxCollider2D::BoxCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_TRANSFER_FUNCTIONS(BoxCollider2D)

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1, 1);
    m_Center = Vector2f(0, 0);
}

void BoxCollider2D::FitToBounds()
{
    AABB bounds;
    if (!GetLocalBounds(bounds))
    {
        m_Size = Vector2f(1, 1);
        m_Center = Vector2f(0, 0);
        return;
    }
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    // Extents are half sizes, so they are doubled: an extent of (0.5, 2) becomes a size of (1, 4).
    // Z is dropped.
    m_Size = Vector2f(2.0f * e.x, 2.0f * e.y);
    m_Center = Vector2f(c.x, c.y);
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    // One bad axis resets both, so (NaN, 3) becomes (1, 1). This runs before the floor below,
    // which would let infinity through.
    if (!std::isfinite(m_Size.x) || !std::isfinite(m_Size.y))
        m_Size = Vector2f(1, 1);
    m_Size.x = m_Size.x > 0.0001f ? m_Size.x : 0.0001f;
    m_Size.y = m_Size.y > 0.0001f ? m_Size.y : 0.0001f;
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0, 0);
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    if (size.x == m_Size.x && size.y == m_Size.y)
        return;
    m_Size = Vector2f(size.x > 0.0001f ? size.x : 0.0001f, size.y > 0.0001f ? size.y : 0.0001f);
    RecreateFixtures(true, nullptr);
}

void BoxCollider2D::SetCenter(const Vector2f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    RecreateFixtures(true, nullptr);
}

void BoxCollider2D::Create(const Rigidbody2D* ignoredRigidbody)
{
    if (!IsActiveInHierarchy())
        return;
    Matrix4x4f m;
    b2Body* body = FindAttachedBody(m, ignoredRigidbody);
    const float hx = m_Size.x * 0.5f;
    const float hy = m_Size.y * 0.5f;
    const Vector2f corners[4] = {
        MapShapePoint(m, Vector2f(m_Center.x - hx, m_Center.y - hy)),
        MapShapePoint(m, Vector2f(m_Center.x + hx, m_Center.y - hy)),
        MapShapePoint(m, Vector2f(m_Center.x + hx, m_Center.y + hy)),
        MapShapePoint(m, Vector2f(m_Center.x - hx, m_Center.y + hy)),
    };
    // Checked before Box2D sees the points; on failure the collider gets no fixture and records
    // the reason in m_ShapeError, which DestroyFixtures clears on the next rebuild.
    if (!ValidatePolygonShape(corners, 4))
    {
        m_ShapeError = kShapeUnusable;
        return;
    }
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i].Set(corners[i].x, corners[i].y);
    // Box2D clones the shape when the fixture is made, so this local may go out of scope
    // afterwards.
    b2PolygonShape shape;
    shape.Set(points, 4);
    b2FixtureDef def;
    def.shape = &shape;
    CreateFixtures(def, body, nullptr);
}
