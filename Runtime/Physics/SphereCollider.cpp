/*
 * Keeps a physics sphere in step with a serialized radius and centre. Create builds the shape from
 * the scaled radius; afterwards the setters and ScaleChanged update it in place, or leave the kit
 * alone while m_Shape is null. The stored radius is in local units, and GetScaledRadius turns it
 * into the value that the shape, the bounds and the CCD skeleton use. The centre takes effect
 * through the pose helpers of Collider.
 */
#include "Runtime/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(SphereCollider)

SphereCollider::SphereCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_TRANSFER_FUNCTIONS(SphereCollider)

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Loading wrote the fields directly, so passing each one back through its setter is what
        // carries it to the live shape.
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::SmartReset()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        const Vector3f e = bounds.GetExtent();
        // The largest half extent wins: extents of (1, 2, 0.5) give a radius of 2, which spans the
        // longest side.
        SetRadius(std::max({e.x, e.y, e.z}));
        SetCenter(bounds.GetCenter());
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0, 0, 0));
}

float SphereCollider::GetScaledRadius() const
{
    const Vector3f s = GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    // A sphere can't stretch per axis: with radius 0.5 and scale (1, -3, 2) the factor is 3 and
    // the result 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(m_Radius * scale), 0.00001f);
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    RecomputeRigidbodyMass();
    UpdateCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(0x80000003u);
}

AABB SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const float r = GetScaledRadius();
    return AABB(GetGameObject().GetTransformComponent()->TransformPoint(m_Center), Vector3f(r, r, r));
}

void SphereCollider::Create(Rigidbody* ignoreRigidbody)
{
    if (m_Shape != nullptr)
        Cleanup();
    PhysicsShapeDesc desc;
    desc.type = kPhysicsSphereShape;
    desc.dimensions = {GetScaledRadius(), 0, 0};
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    UpdateCCDSkeleton();
}

PhysicsCCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale)
{
    const float r = GetScaledRadius() * scale;
    // Six points of an octahedron: index 0 is the bottom, 1 to 4 run round the middle and 5 is the
    // top. The triangles below refer to these indices, so the order must stay.
    const float points[] = {0, -r, 0, -r, 0, 0, 0, 0, -r, r, 0, 0, 0, 0, r, 0, r, 0};
    static const uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return MakeCCDSkeleton(points, 6, kTriangles, 8);
}

bool SphereCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent,
                                                            Matrix4x4f& matrix)
{
    return GetRelativePoseWithCenter(transform, parent, m_Center, matrix);
}

void SphereCollider::TransformChanged(uint32_t mask)
{
    // The member pointer names a virtual method, so a call through it lands in the override above,
    // which adds m_Center.
    TransformChangedWithPose(mask, &Collider::GetRelativeToParentPositionAndRotation);
}

void SphereCollider::FetchPoseFromTransform()
{
    FetchPoseFromTransformWithCenter(m_Center);
}
