/*
 * Keeps a physics capsule in step with its radius, height, direction, centre and the object's
 * world scale. GetScaledRadiusAndHeight supplies the dimensions for creating, resizing and
 * bounding the shape; GetWorldPose combines centre and direction into the placement. Radius,
 * height and scale therefore change the shape itself, while centre and direction change only its
 * pose. The fields can be set before a shape exists, and Create reads them then.
 */
#include "Runtime/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(CapsuleCollider)

namespace
{
// Keeps the scaled radius and height above zero when the fields or the scale are zero.
constexpr float kMinimumSize = 0.00001f;
// Sine and cosine of 45 degrees, the half angle a quaternion needs for a quarter turn.
constexpr float kHalfSqrt2 = 0.70710677f;

// Turns the kit capsule's Y axis onto the chosen axis of the transform: a quarter turn about Z for X, about X for
// Z. Along Y the capsule is turned half round about X, which leaves its axis on Y.
Quaternionf DirectionRotation(int direction)
{
    switch (direction)
    {
    case 0:
        return Quaternionf(0, 0, kHalfSqrt2, kHalfSqrt2);
    case 2:
        return Quaternionf(kHalfSqrt2, 0, 0, kHalfSqrt2);
    // Covers 1 and any value outside 0 to 2, so an odd stored direction still gives a valid
    // rotation.
    default:
        return Quaternionf(1, 0, 0, 0);
    }
}
} // namespace

CapsuleCollider::CapsuleCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_TRANSFER_FUNCTIONS(CapsuleCollider)

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // The direction is part of the pose, not of the dimensions, so it reaches the shape
        // through the transform path.
        TransformChanged(0x80000000u);
    }
    Super::AwakeFromLoad(mode);
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::SmartReset()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        const Vector3f e = bounds.GetExtent();
        // The larger half extent makes the round section cover the bounds' x and z sides; the full
        // y extent becomes the total height.
        SetRadius(std::max(e.x, e.z));
        SetHeight(e.y * 2.0f);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetCenter(Vector3f(0, 0, 0));
}

void CapsuleCollider::GetScaledRadiusAndHeight(float& radius, float& height) const
{
    const Vector3f s = GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(r, kMinimumSize);
    // m_Height is the total length with both caps, while the shape takes only the straight part
    // between them. Radius 0.5 and height 2 at scale (2, 3, 1) give r = 1 and 6 - 2 = 4. If the
    // caps use up the whole length, the minimum remains and the capsule is nearly a sphere.
    height = std::max(std::max(std::fabs(m_Height * s.y), kMinimumSize) - 2.0f * r, kMinimumSize);
}

Matrix4x4f CapsuleCollider::GetWorldPose() const
{
    Transform& t = *GetGameObject().GetTransformComponent();
    Matrix4x4f pose;
    // The direction turn is applied first, in the object's own space, and then the object's
    // rotation. Scale moves the centre through TransformPoint but stays out of the pose, since the
    // dimensions already include it.
    pose.SetTR(t.TransformPoint(m_Center), NormalizeSafe(t.GetRotation() * DirectionRotation(m_Direction)));
    return pose;
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    m_Shape->SetRadius(r);
    // The height must follow too, because the straight part is the total length less two radii.
    m_Shape->SetHeight(h);
    RecomputeRigidbodyMass();
    UpdateCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    // The radius does not depend on m_Height, so only the straight part is sent.
    m_Shape->SetHeight(h);
    RecomputeRigidbodyMass();
    UpdateCCDSkeleton();
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = direction;
    TransformChanged(0x80000000u);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(0x80000003u);
}

AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    const Matrix4x4f pose = GetWorldPose();
    // The capsule is a sphere swept between these two end points, so the box around them grown by
    // r on each side fits it exactly. Upright at the origin with r = 0.5 and h = 1, the ends are
    // at y = ±0.5 and the extent is (0.5, 1, 0.5).
    const Vector3f a = pose.MultiplyPoint3(Vector3f(0, h * 0.5f, 0));
    const Vector3f b = pose.MultiplyPoint3(Vector3f(0, -h * 0.5f, 0));
    const Vector3f lo(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    const Vector3f hi(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3f(r, r, r));
}

void CapsuleCollider::Create(Rigidbody* ignoreRigidbody)
{
    if (m_Shape != nullptr)
        Cleanup();
    PhysicsShapeDesc desc;
    desc.type = kPhysicsCapsuleShape;
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    desc.dimensions = {r, h, 0};
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    m_Shape->SetRadius(r);
    // Both values depend on the world scale, so both are sent again.
    m_Shape->SetHeight(h);
    UpdateCCDSkeleton();
}

PhysicsCCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale)
{
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    const float a = r * scale, b = h * scale;
    // Points 0 and 9 are the tips, 1 to 4 and 5 to 8 the rings at either end. The triangles index
    // them in this order: four around each tip and eight between the rings, sixteen in all.
    const float points[] = {0,  -a - b, 0, -a, -b, 0,  0, -b, -a, a, -b, 0, 0, -b, a,
                            -a, b,      0, 0,  b,  -a, a, b,  0,  0, b,  a, 0, a + b, 0};
    static const uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                          3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return MakeCCDSkeleton(points, 10, kTriangles, 16);
}

bool CapsuleCollider::GetRelativeToParentPositionAndRotation(Transform&, Transform& parent, Matrix4x4f& matrix)
{
    Vector3f parentPosition;
    Quaternionf parentRotation;
    parent.GetPositionAndRotation(parentPosition, parentRotation);
    Matrix4x4f inverseParent;
    // The inverse uses the parent's position and rotation without its scale, because the capsule's
    // dimensions are already in world units.
    inverseParent.SetTRInverse(parentPosition, parentRotation);
    matrix = inverseParent * GetWorldPose();
    // A degenerate transform can yield NaN or infinity; the result tells the caller whether the
    // matrix is finite.
    return CheckFinite(matrix);
}

void CapsuleCollider::TransformChanged(uint32_t mask)
{
    // Virtual dispatch through this pointer reaches the override above, so centre and direction
    // are included.
    TransformChangedWithPose(mask, &Collider::GetRelativeToParentPositionAndRotation);
}

void CapsuleCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    // Sets the actor's global pose directly from the transform, with the capsule's centre and
    // direction already worked in.
    const Matrix4x4f pose = GetWorldPose();
    const PhysicsPose p = PoseFromMatrix(pose);
    m_Shape->GetActor().SetGlobalPosition(p.position);
    m_Shape->GetActor().SetGlobalOrientation(p.rotation);
}
