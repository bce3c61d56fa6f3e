/*
 * Keeps a body component and its physics kit actor in step. Create builds the actor from the
 * serialized fields, or carries an existing one between the main and the inactive scene; setting
 * changes go to the field and, when there is one, to the actor. AwakeFromLoad needs the actor
 * first, then applies settings, places it and joins the manager's depth list. Transform and
 * animator messages feed poses and motion into the actor. m_DrivenByTransform is 1 after a
 * kinematic body took its pose from the transform and 0 after a direct move.
 */
#include "Runtime/Physics/Rigidbody.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsRecords.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(Rigidbody)

namespace
{
constexpr float kWakeCounter = 0.4f;

// Returns a separate list, so callers can clean up or rebuild colliders, which changes the actor's
// shapes, without disturbing their own loop. Shapes without a collider are left out.
std::vector<Collider*> CollidersOn(PhysicsActor& actor)
{
    std::vector<Collider*> colliders;
    for (int i = 0; i < actor.GetShapeCount(); ++i)
        if (auto* collider = static_cast<Collider*>(actor.GetShape(i)->GetUserData()))
            colliders.push_back(collider);
    return colliders;
}
} // namespace

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode), m_DepthNode(this) {}

Rigidbody::~Rigidbody()
{
    ReleaseActor(false);
    m_DepthNode.Unlink();
}

void Rigidbody::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<Rigidbody, &Rigidbody::OnTransformChanged>, kMessageParameterInt);
    AddMessageCallback(kClassID, kOnAnimatorMoveBuiltin,
                       &MessageHandlerWithPayload<Rigidbody, &Rigidbody::OnAnimatorMove>,
                       kMessageParameterAnimatorMove);
}

template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass", kPhysicsSimpleEditorField);
    transfer.Transfer(m_Drag, "m_Drag", kPhysicsSimpleEditorField);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kPhysicsSimpleEditorField);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kPhysicsSimpleEditorField);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    // Stored data may hold other bits; only the freeze flags are kept, because Create and
    // SetConstraints pass this field on as body flags.
    if (transfer.IsReading())
        m_Constraints &= kPhysicsFrozenFlags;
}

IMPLEMENT_TRANSFER_FUNCTIONS(Rigidbody)

void Rigidbody::Create(bool active)
{
    PhysicsScene* scene = active ? GetMainScene() : GetInactiveScene();
    if (scene == nullptr)
        return;
    // An actor already in the wanted scene is left untouched, so repeated calls cost nothing and
    // keep its motion. Changed fields are not applied here; AwakeFromLoad does that through the
    // setters.
    if (m_Actor != nullptr && &m_Actor->GetScene() == scene)
        return;
    PhysicsBodyDesc body;
    PhysicsActorDesc desc;
    if (m_Actor != nullptr)
    {
        // An actor is moved by saving its description and pose, releasing it and creating another
        // in the new scene. The saved values have to be read before the release, and the pose is
        // the actor's own, not the transform's.
        m_Actor->SaveBodyDesc(body);
        desc.globalPose = m_Actor->GetGlobalPose();
        ReleaseActor(true);
    }
    else
    {
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        body.flags = uint32_t(m_Constraints & kPhysicsFrozenFlags);
        if (!m_UseGravity)
            body.flags |= kPhysicsGravityOff;
        if (m_IsKinematic)
            body.flags |= kPhysicsKinematic;
        // Placed where the transform is, so that shapes added before the body's own awake start in place.
        if (Orrin::GameObject* go = GetGameObjectPtr())
            if (Transform* t = go->GetTransformComponent())
            {
                Vector3f p;
                Quaternionf q;
                t->GetPositionAndRotation(p, q);
                desc.globalPose = PoseFrom(p, q);
            }
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        scene->SetSolverIterationCount(manager->GetSolverIterationCount());
    desc.body = &body;
    // The way back from kit to engine: the contact receiver reads this pointer to name the body.
    desc.userData = this;
    m_Actor = scene->CreateActor(desc);
    // Set before the last call below, which registers for interpolation only in the main scene.
    m_InMainScene = active;
    if (m_Actor != nullptr && active && GetGameObjectPtr() != nullptr)
        SupportedMessagesChanged(GetGameObject().GetMessageMask());
    if (m_Actor != nullptr && m_CollisionDetection != 0)
        m_Actor->SetContinuousCollision(true);
    UpdateInterpolationRegistration();
}

// Takes the shapes off, lets the actor go and, with reHome, has the same colliders build shapes
// that ignore this body. Without an actor only the depth list link is undone.
void Rigidbody::ReleaseActor(bool reHome)
{
    if (m_Actor != nullptr)
    {
        // The list is taken while the actor still exists, since it is needed again after the
        // release.
        std::vector<Collider*> colliders = CollidersOn(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        PhysicsActor* actor = m_Actor;
        // Cleared before the release and the rebuilding, so anything that asks this body for its
        // actor meanwhile finds none instead of one being destroyed.
        m_Actor = nullptr;
        actor->GetScene().ReleaseActor(*actor);
        if (reHome)
            for (Collider* collider : colliders)
                collider->RecreateWithoutRigidbody(this);
        delete m_Interpolation;
        m_Interpolation = nullptr;
        // Create reads m_CollisionDetection for the next actor, so the applied mode is brought
        // level with it here.
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    m_DepthNode.Unlink();
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Orrin::GameObject* go = GetGameObjectPtr();
    const bool active = go != nullptr && go->IsActiveInHierarchy();
    Create(active);
    // After a load from disk the fields have gone into a new actor through Create. In other cases
    // the actor may be an older one that Create left alone or copied, so the current fields are
    // pushed into it.
    if ((mode & kDidLoadFromDisk) == 0 && m_Actor != nullptr)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->SetLinearDamping(m_Drag);
        m_Actor->SetAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationRegistration();
    // Has to follow SetIsKinematic, which clears m_DrivenByTransform; placing a kinematic body
    // sets it again.
    if (active)
        PlaceFromTransform();
    if (!m_IsKinematic)
        m_DrivenByTransform = 0;
    if ((mode & kActivateAwakeFromLoad) != 0 && go != nullptr)
    {
        // On activation the colliders at and below this transform are told to build their shapes
        // again, now that the body has an actor for them to attach to.
        MessagePayload payload;
        go->GetTransformComponent()->BroadcastMessageToHierarchy(kForceRecreateCollider, payload);
    }
    // Unlinked first, because the transform's depth may have changed since the last awake. Only
    // bodies in the main scene are listed.
    m_DepthNode.Unlink();
    if (m_Actor != nullptr && m_InMainScene)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->AddRigidbodyToDepthList(go->GetTransformComponent()->GetDepth(), m_DepthNode);
}

// Teleports the actor to the transform. A kinematic one also gets the same pose as its move
// target, so an earlier target can't pull it away, and is marked as driven by the transform.
void Rigidbody::PlaceFromTransform()
{
    if (m_Actor == nullptr)
        return;
    Vector3f p;
    Quaternionf q;
    GetGameObject().GetTransformComponent()->GetPositionAndRotation(p, q);
    const PhysicsPose pose = PoseFrom(p, q);
    m_Actor->SetGlobalPose(pose);
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalPose(pose);
        m_DrivenByTransform = 1;
    }
}

// Switching off moves the actor to the inactive scene, which keeps its state. When the game object
// is about to be destroyed that move would be wasted, so only the list link is undone.
void Rigidbody::Deactivate(DeactivateOperation operation)
{
    if (operation != kWillDestroyGameObjectDeactivate)
        Create(false);
    m_DepthNode.Unlink();
}

void Rigidbody::Reset()
{
    Super::Reset();
    m_AngularDrag = 0.05f;
    m_Drag = 0.0f;
    if (m_Actor != nullptr)
    {
        // Through the setters, in this order: clearing the constraints wakes a frozen body.
        SetMass(1.0f);
        m_Actor->SetAngularDamping(m_AngularDrag);
        m_Actor->SetLinearDamping(m_Drag);
        SetConstraints(0);
        m_Actor->ClearBodyFlag(kPhysicsKinematic);
        m_IsKinematic = false;
        UpdateInterpolationRegistration();
        m_DrivenByTransform = 0;
        m_Actor->ClearBodyFlag(kPhysicsGravityOff);
        m_Actor->WakeUp(kWakeCounter);
        m_UseGravity = true;
        SetCollisionDetectionMode(0);
    }
    else
    {
        // With no actor to update, plain fields are enough: Create reads them later.
        m_Mass = 1.0f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
    }
    m_Interpolate = 0;
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Zero and negative masses are raised to this floor, so 0 becomes 1e-7 and 0.5 stays.
    if (m_Mass <= 1e-7f)
        m_Mass = 1e-7f;
}

// Picks the actor's group from the message mask, with bit 1 winning over bit 2: masks 1 and 3 give
// group 2, mask 2 gives group 1 and mask 4 gives group 0.
void Rigidbody::SupportedMessagesChanged(uint32_t mask)
{
    if (m_Actor != nullptr)
        m_Actor->SetGroup((mask & 1) ? 2 : (mask & 2) ? 1 : 0);
}

// Keeps an interpolation entry exactly while a mode is chosen and the actor is in the main scene.
// Call it after a change to any of these. Going from interpolate to extrapolate keeps the existing
// entry.
void Rigidbody::UpdateInterpolationRegistration()
{
    if (m_Interpolate != kNoInterpolation && m_Actor != nullptr && m_InMainScene)
    {
        if (m_Interpolation == nullptr)
        {
            m_Interpolation = new InterpolationEntry(this);
            if (PhysicsManager* manager = GetPhysicsManagerPtr())
                manager->AddInterpolationEntry(*m_Interpolation);
        }
        return;
    }
    delete m_Interpolation;
    m_Interpolation = nullptr;
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->GetMass() : m_Mass;
}

void Rigidbody::SetMass(float mass)
{
    // Stored before the early return and before the redistribution, which reads the field rather
    // than taking the mass as an argument.
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    if (m_AutomaticMassDistribution)
        UpdateMassDistribution();
    else
        m_Actor->SetMass(mass);
}

// Derives centre of mass and inertia from the shapes when at least one counts as solid; otherwise
// uses fixed values. Needs m_Mass to be up to date.
void Rigidbody::UpdateMassDistribution()
{
    if (!m_AutomaticMassDistribution || m_Actor == nullptr)
        return;
    bool solid = false;
    for (int i = 0; i < m_Actor->GetShapeCount() && !solid; ++i)
    {
        PhysicsShape* shape = m_Actor->GetShape(i);
        auto* collider = static_cast<Collider*>(shape->GetUserData());
        // Triggers and raycast colliders don't count, as they must add nothing to the mass. A
        // shape with no collider behind it does count. One solid shape is enough to end the loop.
        solid = !shape->IsTrigger() && (collider == nullptr || collider->GetClassID() != kRaycastColliderClassID);
    }
    if (solid)
    {
        m_Actor->UpdateMassFromShapes(0, m_Mass);
        return;
    }
    // Nothing solid to measure: the mass sits at the body's origin with an inertia of 1 about each
    // axis, so a body with only triggers or probes can still turn.
    m_Actor->SetMass(m_Mass);
    m_Actor->SetCMassOffsetLocalPosition({0, 0, 0});
    m_Actor->SetMassSpaceInertiaTensor({1, 1, 1});
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetConstraints(int constraints)
{
    if (m_Actor != nullptr)
    {
        // Wakes the body only if a frozen direction is being freed. Going from flags A and B to B
        // leaves A over and wakes it; going from A to A and B leaves nothing over. The old field
        // is needed here, so it is overwritten last.
        if ((m_Constraints & ~constraints & kPhysicsFrozenFlags) != 0)
            m_Actor->WakeUp(kWakeCounter);
        // Raising a flag doesn't lower the others, so the whole group is cleared before the wanted
        // flags are raised.
        m_Actor->ClearBodyFlag(kPhysicsFrozenFlags);
        if ((constraints & kPhysicsFrozenFlags) != 0)
            m_Actor->RaiseBodyFlag(uint32_t(constraints) & kPhysicsFrozenFlags);
    }
    m_Constraints = constraints & kPhysicsFrozenFlags;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(kPhysicsKinematic);
        else
            m_Actor->ClearBodyFlag(kPhysicsKinematic);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationRegistration();
    // The new kind of body starts as not driven by its transform; the next placement or transform
    // change sets the mark again.
    m_DrivenByTransform = 0;
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor != nullptr)
    {
        if (use)
        {
            m_Actor->ClearBodyFlag(kPhysicsGravityOff);
            // A sleeping body would stay hanging where it is after gravity returns, so it is
            // woken. Turning gravity off needs no wake.
            m_Actor->WakeUp(kWakeCounter);
        }
        else
        {
            m_Actor->RaiseBodyFlag(kPhysicsGravityOff);
        }
    }
    m_UseGravity = use;
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compared with the applied mode, not with m_CollisionDetection: a transfer writes that field
    // directly, and AwakeFromLoad then passes the same field, which would always look unchanged.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    m_Actor->SetContinuousCollision(mode != 0);
    // The actor's flag comes first, so the colliders rebuild their shapes on a body already in the
    // new mode.
    for (Collider* collider : CollidersOn(*m_Actor))
        collider->ReCreate();
}

void Rigidbody::SetInterpolation(int mode)
{
    m_Interpolate = uint8_t(mode);
    UpdateInterpolationRegistration();
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().position) : Vector3f(0, 0, 0);
}

Quaternionf Rigidbody::GetRotation() const
{
    // Without an actor the answer is the identity rotation, and the position and velocity getters
    // answer zero.
    if (m_Actor == nullptr)
        return Quaternionf(0, 0, 0, 1);
    const PhysicsQuat q = m_Actor->GetGlobalPose().rotation;
    return Quaternionf(q.x, q.y, q.z, q.w);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetLinearVelocity()) : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetAngularVelocity()) : Vector3f(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(ToKit(velocity));
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(ToKit(velocity));
}

// Marks the entry so that a jump is not smoothed into a glide; does nothing for a body without
// interpolation.
void Rigidbody::SkipInterpolation()
{
    if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
}

// Teleports the body. A dynamic one skips interpolation for the jump.
void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (!m_IsKinematic)
    {
        SkipInterpolation();
        m_Actor->SetGlobalPosition(ToKit(position));
        return;
    }
    // A kinematic body gets the place both as its pose and as its move target, so no older target
    // stays in force. Clearing the mark lets the write-back after the step carry the new place to
    // the transform.
    m_Actor->SetGlobalPosition(ToKit(position));
    m_Actor->MoveGlobalPosition(ToKit(position));
    m_DrivenByTransform = 0;
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (!m_IsKinematic)
    {
        SkipInterpolation();
        m_Actor->SetGlobalOrientation(ToKit(rotation));
        return;
    }
    m_Actor->SetGlobalOrientation(ToKit(rotation));
    m_Actor->MoveGlobalOrientation(ToKit(rotation));
    m_DrivenByTransform = 0;
}

// For a kinematic body only the move target is set, and the step takes it there. A dynamic body is
// placed at once, but unlike in SetPosition its interpolation is not skipped, so the move is still
// smoothed.
void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalPosition(ToKit(position));
        m_DrivenByTransform = 0;
    }
    else
    {
        m_Actor->SetGlobalPosition(ToKit(position));
    }
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    // Through the rotation matrix, as the kit takes orientations: the quaternion comes out normalised.
    const Quaternionf q = NormalizeSafe(rotation);
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalOrientation(ToKit(q));
        m_DrivenByTransform = 0;
    }
    else
    {
        m_Actor->SetGlobalOrientation(ToKit(q));
    }
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->WakeUp(kWakeCounter);
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->PutToSleep();
}

bool Rigidbody::IsSleeping() const
{
    // A body without an actor counts as asleep.
    return m_Actor == nullptr || m_Actor->IsSleeping();
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    // Kinematic bodies ignore forces, here and in the four methods below.
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddForce(ToKit(force), mode);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddLocalForce(ToKit(force), mode);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddTorque(ToKit(torque), mode);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddLocalTorque(ToKit(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddForceAtPos(ToKit(force), ToKit(position), mode);
}

// Carries a transform change into the actor. The flags in the payload decide whether the whole
// pose, the rotation or the position is sent, so an unchanged part of the actor's pose is not
// overwritten.
void Rigidbody::OnTransformChanged(MessagePayload& payload)
{
    if (m_Actor == nullptr || !PhysicsManager::GetRigidbodyTransformMessagesEnabled())
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Collider messages being off is taken as the sign that the manager is writing poses back to
    // the transforms. An awake dynamic body is then the source of the change, and sending it back
    // would be an echo. Kinematic and sleeping bodies still follow, for instance when a parent
    // moves.
    const bool writingBack = manager != nullptr && !manager->GetColliderTransformMessagesEnabled();
    if (writingBack && !m_IsKinematic && !m_Actor->IsSleeping())
        return;
    const uint32_t mask = uint32_t(payload.intValue);
    Vector3f p;
    Quaternionf q;
    GetGameObject().GetTransformComponent()->GetPositionAndRotation(p, q);
    // Position with rotation, or a scale change alone, sends the whole pose; rotation alone or
    // position alone sends just that part. A mask with none of these bits ends the call.
    const bool whole = ((mask & kPositionChanged) && (mask & kRotationChanged)) || (mask & kScaleChanged);
    const bool rotation = !whole && (mask & kRotationChanged);
    const bool position = !whole && !rotation && (mask & kPositionChanged);
    if (!whole && !rotation && !position)
        return;
    if (m_IsKinematic)
    {
        // An ordinary change teleports the body and then sets the same target. An animated one
        // sets only the target, so the step moves the body there and it can push what it meets.
        if ((mask & kAnimatedChange) == 0)
        {
            if (whole)
                m_Actor->SetGlobalPose(PoseFrom(p, q));
            else if (rotation)
                m_Actor->SetGlobalOrientation(ToKit(q));
            else
                m_Actor->SetGlobalPosition(ToKit(p));
        }
        if (whole)
            m_Actor->MoveGlobalPose(PoseFrom(p, q));
        else if (rotation)
            m_Actor->MoveGlobalOrientation(ToKit(q));
        else
            m_Actor->MoveGlobalPosition(ToKit(p));
        m_DrivenByTransform = 1;
        return;
    }
    if (whole)
        m_Actor->SetGlobalPose(PoseFrom(p, q));
    else if (rotation)
        m_Actor->SetGlobalOrientation(ToKit(q));
    else
        m_Actor->SetGlobalPosition(ToKit(p));
    // The transform was moved from outside, so the jump must not be smoothed.
    SkipInterpolation();
}

// Applies an animator's root motion to the body: a kinematic one is placed directly, a dynamic one
// gets a velocity that covers the distance. The handled mark makes sure one record is applied
// once, whoever receives it next.
void Rigidbody::OnAnimatorMove(MessagePayload& payload)
{
    auto* record = static_cast<AnimatorMoveRecord*>(payload.pointerValue);
    if (m_Actor == nullptr || record == nullptr || record->handled)
        return;
    if (m_IsKinematic)
    {
        // The offset is added to the actor's pose, not the transform's. Both setters clear
        // m_DrivenByTransform, so the result is written back to the transform.
        SetPosition(GetPosition() + record->deltaPosition);
        SetRotation(record->rotation);
    }
    else
    {
        // The blend below treats the body's own Y axis apart from X and Z, so offset and velocity
        // are first turned into the body's frame.
        const Quaternionf r = GetRotation();
        const Quaternionf inverse = Inverse(r);
        const Vector3f d = inverse * record->deltaPosition;
        const Vector3f v = inverse * GetVelocity();
        TimeManager* time = GetTimeManager();
        // Without a time manager the factor is 0, and the animated part of the velocity vanishes.
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const float w = record->gravityWeight;
        // X and Z come from the animation alone: an offset of 0.1 at 50 steps a second gives 5. Y
        // blends by the gravity weight: with w 0.25, a current velocity of -4 and an offset of
        // 0.02, it is 0.25 * -4 + 0.75 * 0.02 * 50 = -0.25. Weight 1 keeps the body's own fall,
        // weight 0 follows the animation.
        const Vector3f local(d.x * inverseDelta, w * v.y + (1 - w) * d.y * inverseDelta, d.z * inverseDelta);
        if (m_UseGravity)
            if (PhysicsManager* manager = GetPhysicsManagerPtr())
                AddForce(manager->GetGravity() * -(1 - w), 0);
        // Turned back with the rotation read at the start, the same one used for the inverse,
        // before the new rotation is applied.
        SetVelocity(r * local);
        MoveRotation(record->rotation);
    }
    record->handled = 1;
}
