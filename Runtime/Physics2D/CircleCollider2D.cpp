/*
 * Turns a radius and a centre into one Box2D circle on the attached body. The centre goes through
 * the matrix from FindAttachedBody, while the radius is scaled on its own from the transform's
 * world scale. The radius is clamped to 0.0001 to 1000000 in local units and again after scaling.
 */
#include "Runtime/Physics2D/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(CircleCollider2D)

CircleCollider2D::CircleCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_TRANSFER_FUNCTIONS(CircleCollider2D)

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f(0, 0);
}

void CircleCollider2D::FitToBounds()
{
    AABB bounds;
    if (!GetLocalBounds(bounds))
    {
        m_Radius = 0.5f;
        m_Center = Vector2f(0, 0);
        return;
    }
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    // Half sizes of (1, 2) give a radius of 2: the circle covers the longer side, and flat bounds
    // of 0 still get 0.0001.
    m_Radius = std::clamp(std::max(e.x, e.y), 0.0001f, 1000000.0f);
    m_Center = Vector2f(c.x, c.y);
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = std::clamp(m_Radius, 0.0001f, 1000000.0f);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0, 0);
}

void CircleCollider2D::Create(const Rigidbody2D* ignoredRigidbody)
{
    if (!IsActiveInHierarchy())
        return;
    Matrix4x4f m;
    b2Body* body = FindAttachedBody(m, ignoredRigidbody);
    const Vector2f position = MapShapePoint(m, m_Center);
    const Vector3f scale = GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    b2CircleShape shape;
    shape.m_p.Set(position.x, position.y);
    // A circle can't become an ellipse, so the larger absolute scale wins: radius 0.5 at scale (2,
    // -3) gives 1.5. The clamp is repeated because scaling can leave the range, as with a scale of
    // 0.
    shape.m_radius = std::clamp(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), 0.0001f, 1000000.0f);
    b2FixtureDef def;
    def.shape = &shape;
    CreateFixtures(def, body, nullptr);
}
