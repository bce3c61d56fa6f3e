/*
 * Builds a collider from a very thin swept capsule that hangs down from its centre. Length and
 * centre are kept unscaled in local space; GetScaledLength and GetPose turn them into the
 * capsule's height and world pose whenever the shape is made, resized or moved. The setters change
 * the fields and then an existing shape, while without a shape the fields simply wait for Create.
 * Transform changes go through the base class, which calls back here for the pose relative to the
 * parent.
 */
#include "Runtime/Physics/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(RaycastCollider)

namespace
{
// Serves twice: as the radius of a probe that is not a trigger and as the least height, so that a
// zero length or scale still gives a capsule with some size.
constexpr float kRaycastMinimumSize = 0.00001f;
// A trigger probe needs some width to meet anything.
constexpr float kTriggerRadius = 0.05f;
} // namespace

RaycastCollider::RaycastCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

template <class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", 0x800);
    transfer.Transfer(m_Length, "m_Length", 0x800);
}

IMPLEMENT_TRANSFER_FUNCTIONS(RaycastCollider)

void RaycastCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        // The centre goes second because the pose it refreshes is worked out from the length too.
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Length = 1.0f;
    m_Center = Vector3f(0, 0, 0);
}

// Fits the probe to the renderer's or mesh's local bounds; with no game object or no bounds it
// falls back to the values of Reset, but through the setters, so an existing shape follows.
void RaycastCollider::SmartReset()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        SetLength(bounds.GetExtent().y);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetLength(1.0f);
    SetCenter(Vector3f(0, 0, 0));
}

// The sign of the scale is dropped: length 2 under a Y scale of -1.5 gives 3. A length of 0 gives
// kRaycastMinimumSize.
float RaycastCollider::GetScaledLength() const
{
    const Vector3f s = GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    return std::max(std::fabs(m_Length * s.y), kRaycastMinimumSize);
}

// With centre Y 0.5 and length 2 the local middle is at -0.5, so the probe spans 0.5 down to -1.5.
// The quaternion is a half turn about X, which points the capsule's Y axis down. Scale enters
// through TransformPoint alone; the matrix itself holds only translation and rotation.
Matrix4x4f RaycastCollider::GetPose() const
{
    Transform& t = *GetGameObject().GetTransformComponent();
    const Vector3f middle = t.TransformPoint(Vector3f(m_Center.x, m_Center.y - m_Length * 0.5f, m_Center.z));
    Matrix4x4f pose;
    pose.SetTR(middle, NormalizeSafe(t.GetRotation() * Quaternionf(1, 0, 0, 0)));
    return pose;
}

void RaycastCollider::SetLength(float length)
{
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetScaledLength());
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kPositionChanged | kRotationChanged);
}

void RaycastCollider::Create(Rigidbody* ignoreRigidbody)
{
    if (m_Shape != nullptr)
        Cleanup();
    PhysicsShapeDesc desc;
    desc.type = kPhysicsCapsuleShape;
    desc.dimensions = {m_IsTrigger ? kTriggerRadius : kRaycastMinimumSize, GetScaledLength(), 0};
    desc.capsuleFlags = kPhysicsSweptShape;
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void RaycastCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetScaledLength());
}

bool RaycastCollider::GetRelativeToParentPositionAndRotation(Transform&, Transform& parent, Matrix4x4f& matrix)
{
    Vector3f parentPosition;
    Quaternionf parentRotation;
    parent.GetPositionAndRotation(parentPosition, parentRotation);
    Matrix4x4f inverseParent;
    // The parent's scale is left out of the inverse, since the pose is already in world units. A
    // result that is not finite is reported as false.
    inverseParent.SetTRInverse(parentPosition, parentRotation);
    matrix = inverseParent * GetPose();
    return CheckFinite(matrix);
}

void RaycastCollider::TransformChanged(uint32_t mask)
{
    // The base class method is virtual, so this pointer to it still reaches the override above.
    FollowTransform(mask, &Collider::GetRelativeToParentPositionAndRotation, false);
}

void RaycastCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    // Moves the whole actor that holds the shape, not the shape within its actor.
    const PhysicsPose p = PoseFromMatrix(GetPose());
    m_Shape->GetActor().SetGlobalPosition(p.position);
    m_Shape->GetActor().SetGlobalOrientation(p.rotation);
}
