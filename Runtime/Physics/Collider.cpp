/*
 * Ties a component to one kit shape, m_Shape, and keeps that shape in line with the transform,
 * layer, material and trigger flag. FinalizeCreate puts a filled descriptor on the nearest active
 * rigid body up the hierarchy, or on an actor made for this collider alone. The actor's user data
 * tells the two cases apart: it is the Rigidbody, or null for a collider's own actor, and Cleanup
 * and GetAttachedRigidbody depend on it. A shape exists only for an enabled collider on an active
 * object, so most methods accept a null m_Shape.
 */
#include "Runtime/Physics/Collider.h"

#include <cmath>
#include <cstring>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider)

namespace
{

// The physics manager can mute these messages; with no manager they pass. The call is virtual, so
// subclasses such as CharacterController get their own handling.
void OnColliderTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && !manager->GetColliderTransformMessagesEnabled())
        return;
    static_cast<Collider*>(receiver)->TransformChanged(uint32_t(payload.intValue));
}

} // namespace

PhysicsPose PoseFromMatrix(const Matrix4x4f& matrix)
{
    // Normalized because a rotation taken from a product of matrices carries rounding errors.
    Quaternionf q;
    MatrixToQuaternion(matrix, q);
    q = NormalizeSafe(q);
    PhysicsPose pose;
    pose.rotation = {q.x, q.y, q.z, q.w};
    pose.position = ToKit(matrix.GetPosition());
    return pose;
}

// Takes the rotation as it is, so the caller must pass a unit quaternion.
PhysicsPose PoseFrom(const Vector3f& position, const Quaternionf& rotation)
{
    PhysicsPose pose;
    pose.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
    pose.position = ToKit(position);
    return pose;
}

Collider::Collider(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

Collider::~Collider()
{
    // By now the derived part is gone, so this class's version runs. It does nothing if a derived
    // destructor has already cleared m_Shape.
    Collider::Cleanup();
}

void Collider::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnLayersChanged, &MessageHandlerNoPayload<Collider, &Collider::LayerChanged>, 0);
    AddMessageCallback(kClassID, kForceRecreateCollider, &MessageHandlerNoPayload<Collider, &Collider::ForceRecreate>,
                       0);
    AddMessageCallback(kClassID, kOnTransformChanged, &OnColliderTransformChanged, kMessageParameterInt);
}

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (SerializesMaterial())
        transfer.Transfer(m_Material, "m_Material", kPhysicsSimpleEditorField);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kPhysicsSimpleEditorField);
    transfer.Align();
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Collider)

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Orrin::GameObject* go = GetGameObjectPtr();
    // Also reached with a live shape, for instance when a loaded value has switched the collider
    // off; the shape must then go.
    if (go == nullptr || !go->IsActiveInHierarchy() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    // A shape that already exists is kept and has its material and trigger flag applied again.
    // Otherwise CreateIfNeeded builds one from the same fields.
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material.GetInstanceID());
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
}

void Collider::Deactivate(DeactivateOperation)
{
    Cleanup();
}

// Returns null when the collider is disabled or inactive, or when Create fails, so callers have to
// check.
PhysicsShape* Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && IsActiveInHierarchy() && m_Enabled)
        Create(nullptr);
    return m_Shape;
}

// Attaches the collider as if the given body were not there, though it can still be found on its
// object; the next active body further up is chosen instead.
void Collider::RecreateWithoutRigidbody(Rigidbody* rigidbody)
{
    if (IsActiveInHierarchy() && m_Enabled)
        Create(rigidbody);
}

// Unlike ReCreate, this does not need a shape to exist beforehand.
void Collider::ForceRecreate()
{
    if (IsActiveInHierarchy() && m_Enabled)
        Create(nullptr);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Set before the two calls below, because CreateIfNeeded decides by it.
    m_Enabled = enabled;
    Cleanup();
    CreateIfNeeded();
}

void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

// Calling it twice is harmless, as m_Shape is cleared on the first run.
void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    PhysicsShape* shape = m_Shape;
    m_Shape = nullptr;
    // Fetched now because the skeleton can't be reached once the shape is released. It is released
    // last, when no shape uses it any more.
    PhysicsCCDSkeleton* skeleton = shape->GetCCDSkeleton();
    PhysicsActor& actor = shape->GetActor();
    // A rigid body's actor may carry other colliders' shapes, so only this shape leaves it. An
    // actor without user data was made for this collider and goes as a whole.
    if (actor.GetUserData() != nullptr)
        actor.ReleaseShape(*shape);
    else
        actor.GetScene().ReleaseActor(actor);
    ReleasePhysicsCCDSkeleton(skeleton);
}

PhysicsCCDSkeleton* Collider::MakeCCDSkeleton(const float* points, uint32_t vertexCount, const uint32_t* triangles,
                                              uint32_t triangleCount)
{
    PhysicsSimpleTriangleMesh mesh;
    mesh.vertexCount = vertexCount;
    mesh.triangleCount = triangleCount;
    mesh.points = points;
    mesh.triangles = triangles;
    return CreatePhysicsCCDSkeleton(mesh);
}

// Detection mode 0 works without a skeleton, so there is nothing to update. The new one is set
// before the old is released, so that the shape never points to a released skeleton.
void Collider::UpdateCCDSkeleton()
{
    Rigidbody* body = GetAttachedRigidbody();
    if (m_Shape == nullptr || body == nullptr || body->GetCollisionDetectionMode() == 0)
        return;
    PhysicsCCDSkeleton* old = m_Shape->GetCCDSkeleton();
    m_Shape->SetCCDSkeleton(CreateCCDSkeleton(0.5f));
    ReleasePhysicsCCDSkeleton(old);
}

// Starts at the collider's own object and walks up to the root, passing over inactive objects and
// the ignored body. Null means the collider gets its own actor.
Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignoreRigidbody)
{
    for (Transform* t = GetGameObject().GetTransformComponent(); t != nullptr; t = t->GetParent())
    {
        Orrin::GameObject* go = t->GetGameObjectPtr();
        if (go == nullptr)
            continue;
        auto* body = static_cast<Rigidbody*>(go->FindComponentDerivedFrom(Rigidbody::kClassID));
        if (body != nullptr && go->IsActiveInHierarchy() && body != ignoreRigidbody)
            return body;
    }
    return nullptr;
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData()) : nullptr;
}

PhysicMaterial* Collider::GetMaterial() const
{
    return m_Material.Get();
}

// Index 0 stands in when there is no material, or when the material has no kit counterpart yet.
int Collider::GetMaterialIndex() const
{
    PhysicMaterial* material = GetMaterial();
    return material != nullptr && material->HasKitMaterial() ? material->GetMaterialIndex() : 0;
}

void Collider::SetMaterial(int materialInstanceID)
{
    if (!SupportsMaterial())
        ErrorStringObject(std::string("Setting the Material property is not supported for Colliders of type ") +
                              GetClassName() + ".",
                          GetInstanceID());
    m_Material.SetInstanceID(materialInstanceID);
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(GetMaterialIndex());
}

// Expects m_Shape to be null on entry, since a shape already there is not released. On success
// m_Shape is set; on failure an error is logged or m_Shape stays null.
void Collider::FinalizeCreate(PhysicsShapeDesc& desc, bool applyMaterial, Rigidbody* ignoreRigidbody)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_IsTrigger)
    {
        desc.shapeFlags |= kPhysicsTriggerFlags;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.shapeFlags |= kPhysicsNotRaycastable;
    }
    Rigidbody* rigidbody = FindNewAttachedRigidbody(ignoreRigidbody);
    // Lets kit callbacks find the component from the shape, as the controller's OnShapeHit does.
    desc.userData = this;
    if (applyMaterial)
        desc.materialIndex = GetMaterialIndex();
    desc.group = int(GetGameObject().GetLayer());
    // Checked before the skeleton is made, so there is nothing to release on this way out.
    if (!desc.IsValid())
    {
        ErrorStringObject("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to "
                          "fix it.",
                          GetInstanceID());
        return;
    }
    static const char* const kNoActor =
        "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";
    if (rigidbody != nullptr)
    {
        // Every mode but 0 needs a skeleton on the shape; mode 2 adds the dynamic flag to it.
        if (rigidbody->GetCollisionDetectionMode() != 0)
        {
            if (rigidbody->GetCollisionDetectionMode() == 2)
                desc.shapeFlags |= kPhysicsDynamicContinuous;
            desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
        }
        // The collider may come to life before its body, so the body is asked to make its actor
        // first.
        rigidbody->Create(true);
        PhysicsActor* actor = rigidbody->GetActor();
        if (actor == nullptr)
        {
            ReleasePhysicsCCDSkeleton(desc.ccdSkeleton);
            ErrorStringObject(kNoActor, GetInstanceID());
            return;
        }
        if (rigidbody->GetCollisionDetectionMode() != 0)
            actor->SetContinuousCollision(true);
        Matrix4x4f matrix;
        Transform& own = *GetGameObject().GetTransformComponent();
        Transform& parent = *rigidbody->GetGameObject().GetTransformComponent();
        // Fails when the relative pose holds an infinity or a NaN. No shape is made then, and the
        // skeleton is released below.
        if (GetRelativeToParentPositionAndRotation(own, parent, matrix))
        {
            desc.localPose = PoseFromMatrix(matrix);
            m_Shape = actor->CreateShape(desc);
        }
        // A skeleton no shape took is nobody's.
        if (m_Shape == nullptr)
            ReleasePhysicsCCDSkeleton(desc.ccdSkeleton);
        // A new shape shifts the centre of mass and inertia; passing the actor's present mass
        // keeps the total. Triggers and raycast colliders add no weight, so they skip this.
        if (!m_IsTrigger && GetClassID() != kRaycastColliderClassID)
            actor->UpdateMassFromShapes(0, actor->GetMass());
        return;
    }
    PhysicsScene* scene = GetMainScene();
    PhysicsActor* actor = nullptr;
    if (scene != nullptr)
    {
        // No user data is set on this actor, which marks it as the collider's own.
        PhysicsActorDesc actorDesc;
        actorDesc.shapes.push_back(desc);
        actor = scene->CreateActor(actorDesc);
    }
    if (actor == nullptr)
    {
        ErrorStringObject(kNoActor, GetInstanceID());
        return;
    }
    m_Shape = actor->GetShape(0);
    // The descriptor carries no world pose from here, so it is set now. The call is virtual, which
    // lets a subclass such as CapsuleCollider place its shape its own way.
    FetchPoseFromTransform();
    // A new actor has no group yet. On a rigid body's actor this would do nothing, hence its place
    // on this path only.
    SupportedMessagesChanged(GetGameObject().GetMessageMask());
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // No manager counts as raycasts hitting triggers, the same as in FinalizeCreate.
    const bool hitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    m_Shape->SetFlag(kPhysicsTriggerFlags, trigger);
    m_Shape->SetFlag(kPhysicsNotRaycastable, trigger && !hitTriggers);
    // Triggers carry no mass, so switching the flag changes the body's distribution.
    RecomputeRigidbodyMass();
}

void Collider::RecomputeRigidbodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

void Collider::LayerChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetGroup(int(GetGameObject().GetLayer()));
}

void Collider::SupportedMessagesChanged(uint32_t mask)
{
    if (m_Shape == nullptr || m_Shape->GetActor().GetUserData() != nullptr)
        return;
    // Bit 0 wins over bit 1: masks 1 and 3 give group 2, mask 2 gives group 1, and a mask with
    // neither gives 0. A rigid body's actor is left alone by the check above.
    m_Shape->GetActor().SetGroup((mask & 1) ? 2 : (mask & 2) ? 1 : 0);
}

// Looks at 13 of the 16 values: the bottom row of the first three columns is left out. It stops at
// the first bad one, so one error is logged.
bool Collider::CheckFinite(const Matrix4x4f& m)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < (column < 3 ? 3 : 4); ++row)
            if (!std::isfinite(m.Get(row, column)))
            {
                ErrorString("Invalid parameter because it was infinity or nan.");
                return false;
            }
    return true;
}

bool Collider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix)
{
    // A collider on the body's own object gets an exact identity, free of rounding.
    if (&transform == &parent)
    {
        matrix = Matrix4x4f::identity;
        return true;
    }
    Vector3f position, parentPosition;
    Quaternionf rotation, parentRotation;
    transform.GetPositionAndRotation(position, rotation);
    parent.GetPositionAndRotation(parentPosition, parentRotation);
    Matrix4x4f inverseParent, own;
    // Built from position and rotation only, because a kit pose has no scale. With no rotation, a
    // parent at x 1 and a collider at x 3 give an offset of 2.
    inverseParent.SetTRInverse(parentPosition, parentRotation);
    own.SetTR(position, rotation);
    matrix = inverseParent * own;
    return CheckFinite(matrix);
}

// Has no shortcut for a shared object, since the centre offsets the shape even there.
// TransformPoint scales that centre: (0, 1, 0) at scale 2 lies 2 units up.
bool Collider::GetRelativePoseWithCenter(Transform& transform, Transform& parent, const Vector3f& center,
                                         Matrix4x4f& matrix)
{
    Vector3f parentPosition;
    Quaternionf parentRotation;
    parent.GetPositionAndRotation(parentPosition, parentRotation);
    Matrix4x4f inverseParent, own;
    inverseParent.SetTRInverse(parentPosition, parentRotation);
    own.SetTR(transform.TransformPoint(center), transform.GetRotation());
    matrix = inverseParent * own;
    return CheckFinite(matrix);
}

void Collider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    Transform& t = *GetGameObject().GetTransformComponent();
    Vector3f position;
    Quaternionf rotation;
    t.GetPositionAndRotation(position, rotation);
    m_Shape->SetGlobalPose(PoseFrom(position, rotation));
}

void Collider::FetchPoseFromTransformWithCenter(const Vector3f& center)
{
    if (m_Shape == nullptr)
        return;
    Transform& t = *GetGameObject().GetTransformComponent();
    m_Shape->SetGlobalPose(PoseFrom(t.TransformPoint(center), t.GetRotation()));
}

// Moves and scales are not handled here. Only a new parent can change which body is nearest, and
// the shape is rebuilt just when it does.
void Collider::TransformChanged(uint32_t mask)
{
    if (m_Shape == nullptr || (mask & kParentChanged) == 0)
        return;
    if (GetAttachedRigidbody() != FindNewAttachedRigidbody(nullptr))
        ReCreate();
}

void Collider::TransformChangedWithPose(uint32_t mask,
                                        bool (Collider::*relative)(Transform&, Transform&, Matrix4x4f&))
{
    // Named with its class so that a subclass calling this from its own TransformChanged does not
    // end up in itself again. It may replace m_Shape, so it comes before the pose is set.
    Collider::TransformChanged(mask);
    FollowTransform(mask, relative, true);
}

// The member pointer chooses how the pose relative to the body is found, with or without a centre.
// If that pose is not finite, the shape keeps its old one.
void Collider::FollowTransform(uint32_t mask, bool (Collider::*relative)(Transform&, Transform&, Matrix4x4f&),
                               bool recomputeMass)
{
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        Matrix4x4f matrix;
        if ((this->*relative)(*GetGameObject().GetTransformComponent(), *body->GetGameObject().GetTransformComponent(),
                              matrix))
            m_Shape->SetLocalPose(PoseFromMatrix(matrix));
        // When the body sits on the same object, a plain move leaves the shape where it was
        // relative to it, so the mass is not worked out again. A scale change or the mask's top
        // bit asks for it regardless.
        if (recomputeMass &&
            (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & kScaleChanged) || (mask & 0x80000000u)))
            RecomputeRigidbodyMass();
    }
    else
    {
        FetchPoseFromTransform();
    }
    if (mask & kScaleChanged)
        ScaleChanged();
}

// Turns the kit's corners into a centre and half sizes: (0, 0, 0) and (2, 4, 2) give (1, 2, 1) for
// both. Without a shape it is an empty box at the transform's position.
AABB Collider::GetBounds()
{
    if (m_Shape == nullptr)
        return AABB(GetGameObject().GetTransformComponent()->GetPosition(), Vector3f(0, 0, 0));
    PhysicsVec3 lo, hi;
    m_Shape->GetWorldBounds(lo, hi);
    const Vector3f min(lo.x, lo.y, lo.z), max(hi.x, hi.y, hi.z);
    return AABB((min + max) * 0.5f, (max - min) * 0.5f);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit)
{
    if (m_Shape == nullptr)
        return false;
    PhysicsRayHit kitHit;
    // An infinite distance becomes the largest float, so the kit is given a finite number.
    const float distance = std::isinf(maxDistance) && maxDistance > 0 ? 3.4028235e38f : maxDistance;
    // With a unit direction, the maximum and the returned distance are both in world units.
    const Vector3f d = NormalizeSafe(ray.direction);
    if (!m_Shape->Raycast(ToKit(ray.origin), ToKit(d), distance, kitHit))
        return false;
    // Written only after a hit, so on a miss the caller's record keeps its old contents.
    hit.collider = this;
    hit.point = Vector3f(kitHit.point.x, kitHit.point.y, kitHit.point.z);
    hit.normal = Vector3f(kitHit.normal.x, kitHit.normal.y, kitHit.normal.z);
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    hit.uv = Vector2f(kitHit.u, kitHit.v);
    return true;
}
