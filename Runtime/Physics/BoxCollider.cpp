/*
 * Keeps a physics box in step with its size, its centre and the object's world scale. The fields
 * hold unscaled values and can be set before a shape exists; Create then builds the shape from
 * them, and later changes go straight to it. Size and scale affect the shape's dimensions, while
 * the centre affects only its pose and so travels through the transform-change path.
 */
#include "Runtime/Physics/BoxCollider.h"

#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(BoxCollider)

BoxCollider::BoxCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Size, "m_Size", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_TRANSFER_FUNCTIONS(BoxCollider)

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // An existing shape has to be given the loaded values through the setters; without one, Create
    // reads the fields later.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

void BoxCollider::Reset()
{
    Super::Reset();
    // Writes the fields directly, so an existing shape is not updated here, unlike in SmartReset.
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
}

void BoxCollider::SmartReset()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        // The extent is half the box, hence the doubling.
        SetSize(bounds.GetExtent() * 2.0f);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetSize(Vector3f(1, 1, 1));
    SetCenter(Vector3f(0, 0, 0));
}

Vector3f BoxCollider::GetScaledHalfExtents() const
{
    // A mirrored object has a negative scale, and fabs keeps the extents positive: scale -2 and
    // size 3 give 3.
    const Vector3f s = GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    return Vector3f(std::fabs(s.x * m_Size.x * 0.5f), std::fabs(s.y * m_Size.y * 0.5f),
                    std::fabs(s.z * m_Size.z * 0.5f));
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    const Vector3f half = GetScaledHalfExtents();
    m_Shape->SetDimensions({half.x, half.y, half.z});
    // Comes after SetDimensions so that the mass is worked out from the new box.
    RecomputeRigidbodyMass();
    UpdateCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(0x80000003u);
}

void BoxCollider::Create(Rigidbody* ignoreRigidbody)
{
    // Create also serves as a rebuild, so the old shape is cleaned up first.
    if (m_Shape != nullptr)
        Cleanup();
    PhysicsShapeDesc desc;
    desc.type = kPhysicsBoxShape;
    const Vector3f half = GetScaledHalfExtents();
    desc.dimensions = {half.x, half.y, half.z};
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // m_Size is unchanged, but the half extents depend on the world scale and must be computed
    // again.
    const Vector3f half = GetScaledHalfExtents();
    m_Shape->SetDimensions({half.x, half.y, half.z});
    UpdateCCDSkeleton();
}

PhysicsCCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale)
{
    const Vector3f e = GetScaledHalfExtents() * scale;
    // Corners are numbered by sign: adding 4 selects -x, 2 selects +y and 1 selects +z, so corner
    // 3 is (+x, +y, +z). kTriangles uses these numbers, two triangles per face, so the two tables
    // must change together.
    const float points[] = {e.x,  -e.y, -e.z, e.x,  -e.y, e.z, e.x,  e.y, -e.z, e.x,  e.y, e.z,
                            -e.x, -e.y, -e.z, -e.x, -e.y, e.z, -e.x, e.y, -e.z, -e.x, e.y, e.z};
    static const uint32_t kTriangles[] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                          4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return MakeCCDSkeleton(points, 8, kTriangles, 12);
}

bool BoxCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix)
{
    return GetRelativePoseWithCenter(transform, parent, m_Center, matrix);
}

void BoxCollider::TransformChanged(uint32_t mask)
{
    // The member is virtual, so the call through this pointer reaches the override above, which
    // includes m_Center.
    TransformChangedWithPose(mask, &Collider::GetRelativeToParentPositionAndRotation);
}

void BoxCollider::FetchPoseFromTransform()
{
    FetchPoseFromTransformWithCenter(m_Center);
}
