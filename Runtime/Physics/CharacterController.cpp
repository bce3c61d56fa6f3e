/*
 * Keeps an upright kit capsule and the game object's transform in step, in both directions. Create
 * builds the kit controller from the stored fields; Move sweeps it, hands the hits gathered by the
 * shared report to scripts, then writes the resulting position to the transform. Changes made to
 * the transform elsewhere arrive in TransformChanged and place the capsule directly, and a shared
 * flag keeps Move's own write from coming back that way. CreateControllerManager has to run before
 * Create can succeed; without a manager or a main scene there is no kit controller and Move
 * returns 0.
 */
#include "Runtime/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Platform/Physics/PhysicsController.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsRecords.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(CharacterController)

namespace
{
// Lower bound for the sizes given to the kit, so that a zero scale, or a height below twice the
// radius, still gives a positive number.
constexpr float kControllerMinimumSize = 0.00001f;

// A kit hit in engine types, held by value because Move delivers it after the kit's sweep has
// returned.
struct ControllerHit
{
    Collider* collider;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength;
};

// One for the program: the hits of the move in progress, taken out by that move before it delivers them.
class ControllerHitReport : public PhysicsControllerHitReport
{
public:
    // The kit calls this in the middle of a sweep, so it just records. Scripts run later, from
    // Move, when the capsule has its new position.
    int OnShapeHit(const PhysicsControllerShapeHit& hit) override
    {
        // These pointers are the ones stored at creation: the controller's by
        // CharacterController::Create, the shape's by that method or by Collider::FinalizeCreate.
        auto* controller = static_cast<CharacterController*>(hit.controller->GetUserData());
        auto* collider = static_cast<Collider*>(hit.shape->GetUserData());
        // Only what a script will hear about is recorded.
        if (controller == nullptr || collider == nullptr ||
            !controller->GetGameObject().WillHandleMessage(kOnControllerColliderHit))
            return 0;
        // The kit keeps world positions in doubles, the engine in floats, hence the narrowing.
        hits.push_back({collider,
                        Vector3f(float(hit.worldPosition.x), float(hit.worldPosition.y), float(hit.worldPosition.z)),
                        FromKit(hit.worldNormal), FromKit(hit.direction), hit.length});
        return 0;
    }
    // Controllers that meet each other leave no record here, so this callback leads to no script
    // message.
    int OnControllerHit(PhysicsController&, PhysicsController&) override { return 0; }

    std::vector<ControllerHit> hits;
};

// Create gives the address of this one object to each kit controller, so it has to outlive them
// all.
ControllerHitReport s_HitReport;
// The controllers' memory: the system heap, whatever the kit asks with.
class ControllerManagerAllocator : public PhysicsAllocator
{
public:
    // The allocating overloads all end in malloc or realloc, so the single Free fits memory from
    // any of them.
    void* Malloc(size_t size) override { return std::malloc(size); }
    void* Malloc(size_t size, int) override { return Malloc(size); }
    void* MallocDebug(size_t size, const char*, int) override { return std::malloc(size); }
    void* MallocDebug(size_t size, const char* file, int line, const char*, int) override
    {
        return MallocDebug(size, file, line);
    }
    void* Realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void Free(void* memory) override { std::free(memory); }
    void Check(void*) override {}
};

// The one controller manager of the program, with the allocator it allocates through.
struct ControllerManagerHolder
{
    ControllerManagerAllocator* allocator = nullptr;
    PhysicsControllerManager* manager = nullptr;
};

ControllerManagerHolder* s_ControllerManagerHolder = nullptr;
// The holder's manager again, for the null checks in Create and Cleanup. It is null before
// CreateControllerManager and after DestroyControllerManager.
PhysicsControllerManager* s_ControllerManager = nullptr;
// The transform written by a move is where the controller already is.
bool s_IgnoreTransformChanged = false;

// Fills the script object field by field, so the names and types here must match those of the
// script class. Without that class it returns null, and Move still sends its message, with a null
// object.
ScriptingObjectPtr MakeScriptHit(CharacterController& controller, const ControllerHit& hit)
{
    ScriptingClassPtr klass = GetCommonScriptingClasses().controllerColliderHit;
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    PhysicsScriptFieldOf<ScriptingObjectPtr>(object, "m_Controller") = PhysicsWrapperOf(&controller);
    PhysicsScriptFieldOf<ScriptingObjectPtr>(object, "m_Collider") = PhysicsWrapperOf(hit.collider);
    PhysicsScriptFieldOf<Vector3f>(object, "m_Point") = hit.point;
    PhysicsScriptFieldOf<Vector3f>(object, "m_Normal") = hit.normal;
    PhysicsScriptFieldOf<Vector3f>(object, "m_MoveDirection") = hit.moveDirection;
    PhysicsScriptFieldOf<float>(object, "m_MoveLength") = hit.moveLength;
    PhysicsScriptFieldOf<int32_t>(object, "m_Push") = 0;
    return object;
}

// With a frame time of 0.02 this gives 50, so a move of 0.1 becomes a velocity of 5. With no time
// manager, or a step of 0.00001 or less, it gives 1 and avoids dividing by zero; the velocity then
// equals the distance moved.
float InverseFrameTime()
{
    TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    return dt > 0.00001f ? 1.0f / dt : 1.0f;
}
} // namespace

void CreateControllerManager()
{
    if (s_ControllerManagerHolder != nullptr)
        return;
    s_ControllerManagerHolder = new ControllerManagerHolder();
    s_ControllerManagerHolder->allocator = new ControllerManagerAllocator();
    s_ControllerManagerHolder->manager = PhysicsControllerManager::Create(*s_ControllerManagerHolder->allocator);
    s_ControllerManager = s_ControllerManagerHolder->manager;
}

void DestroyControllerManager()
{
    if (s_ControllerManagerHolder == nullptr)
        return;
    // The manager goes before the allocator, because it returns its memory through it. A component
    // cleaned up after this finds a null manager and merely forgets its pointers.
    PhysicsControllerManager::Release(s_ControllerManagerHolder->manager);
    delete s_ControllerManagerHolder->allocator;
    delete s_ControllerManagerHolder;
    s_ControllerManagerHolder = nullptr;
    s_ControllerManager = nullptr;
}

CharacterController::CharacterController(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

CharacterController::~CharacterController()
{
    // Leaves m_Shape null for the base destructor, whose own Cleanup would otherwise release a
    // shape that belongs to the kit controller.
    CharacterController::Cleanup();
}

void CharacterController::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnAnimatorMoveBuiltin,
                       &MessageHandlerWithPayload<CharacterController, &CharacterController::OnAnimatorMove>,
                       kMessageParameterAnimatorMove);
}

template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // The component's fields only: no material, trigger or enabled flag is stored.
    Orrin::Component::Transfer(transfer);
    // Only settings are stored. Fall speed, velocity and collision flags belong to the running
    // game and start from their initial values after a load.
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", 0x800);
    transfer.Transfer(m_StepOffset, "m_StepOffset", 0x800);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", 0x800);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_TRANSFER_FUNCTIONS(CharacterController)

void CharacterController::Reset()
{
    Super::Reset();
    // These repeat the member initializers in the header, so change both together.
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f(0, 0, 0);
}

// Fits the capsule to the renderer or mesh by its reach from the local origin, not by the extent
// alone, since m_Center is left as it is. Bounds centred at y 1 with a y extent of 1 reach up to
// 2, which gives a height of 4.
void CharacterController::SmartReset()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading always builds a fresh controller.
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy())
        Create(nullptr);
    // This comes after Create so that the base finds a shape and does not build a second one. If
    // the component is disabled, the base removes the controller just made.
    Super::AwakeFromLoad(mode);
}

// A request to become a trigger is logged and refused; the flag ends up false whatever is passed.
void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ErrorStringObject("A Character Controller cannot be a trigger.", GetInstanceID());
    m_IsTrigger = false;
}

// The kit wants the cylinder without its caps, while m_Height is the whole capsule. Radius 0.3 and
// height 2 at scale (1, 2, 1) give a radius of 0.3 and a height of 4 - 0.6 = 3.4. A round capsule
// cannot follow two horizontal scales, so the larger of x and z counts, and signs are dropped for
// mirrored objects.
void CharacterController::GetScaledRadiusAndHeight(float& radius, float& height) const
{
    const Vector3f s = GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(r, kControllerMinimumSize);
    height = std::max(std::max(std::fabs(m_Height * s.y), kControllerMinimumSize) - 2.0f * r, kControllerMinimumSize);
}

// Turns degrees into radians by way of a full turn, 2 pi, and takes the cosine: 45 gives about
// 0.707. Past 90 degrees the cosine is negative and becomes 0, so 120 acts like 90.
float CharacterController::GetKitSlopeLimit() const
{
    return std::max(0.0f, std::cos(m_SlopeLimit / 360.0f * 6.2831855f));
}

Vector3f CharacterController::GetWorldCenter() const
{
    return GetGameObject().GetTransformComponent()->TransformPoint(m_Center);
}

// The rigid body to ignore plays no part, because a controller has an actor of its own and does
// not go through FinalizeCreate.
void CharacterController::Create(Rigidbody*)
{
    PhysicsScene* scene = GetMainScene();
    const Vector3f c = GetWorldCenter();
    PhysicsCapsuleControllerDesc desc;
    desc.position = {double(c.x), double(c.y), double(c.z)};
    desc.upDirection = 1;
    desc.slopeLimit = GetKitSlopeLimit();
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    GetScaledRadiusAndHeight(desc.radius, desc.height);
    desc.hitReport = &s_HitReport;
    desc.interactionMode = kPhysicsControllerInteractionUseFilter;
    desc.climbingMode = kPhysicsControllerClimbConstrained;
    desc.userData = this;
    // The old controller takes its shape with it, so both pointers are cleared before the early
    // returns. A Create that fails then leaves the component without a controller, not with dead
    // pointers.
    if (m_Controller != nullptr && s_ControllerManager != nullptr)
        s_ControllerManager->ReleaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
    if (scene == nullptr || s_ControllerManager == nullptr)
        return;
    m_Controller = s_ControllerManager->CreateController(*scene, desc);
    if (m_Controller == nullptr)
        return;
    PhysicsActor& actor = m_Controller->GetActor();
    // Borrowed from the controller's actor, so that base class code that works on m_Shape, such as
    // LayerChanged, serves controllers too.
    m_Shape = actor.GetShape(0);
    m_Shape->SetUserData(this);
    // The layer is the shape's group, which is what the group mask in Move selects by.
    m_Shape->SetGroup(int(GetGameObject().GetLayer()));
    if (m_CollisionsEnabled)
        actor.ClearActorFlag(kPhysicsActorDisableCollision);
    else
        actor.RaiseActorFlag(kPhysicsActorDisableCollision);
}

// Replaces the base version: the shape must go through the manager together with its controller,
// never by releasing the shape or actor directly.
void CharacterController::Cleanup()
{
    if (m_Controller != nullptr && s_ControllerManager != nullptr)
        s_ControllerManager->ReleaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

// SetRadius and SetHeight come through here as well. Without a controller the fields alone change,
// and the next Create reads them.
void CharacterController::ScaleChanged()
{
    if (m_Controller == nullptr)
        return;
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    m_Controller->SetRadius(r);
    m_Controller->SetHeight(h);
}

void CharacterController::TransformChanged(uint32_t mask)
{
    // Rotations and new parents are ignored: the capsule stays upright in world Y.
    if (m_Controller == nullptr || s_IgnoreTransformChanged)
        return;
    if (mask & kScaleChanged)
        ScaleChanged();
    if (mask & kPositionChanged)
    {
        // A change from outside places the capsule without a sweep through Move, so no hits are
        // delivered. The fall begins again from rest, otherwise speed gathered at the old place
        // would carry over.
        const Vector3f c = GetWorldCenter();
        m_Controller->SetPosition({double(c.x), double(c.y), double(c.z)});
        m_FallSpeed = 0.0f;
    }
}

// Worked out from the fields, since the capsule stays upright. Radius 0.3 and height 2 at scale 1
// give a cylinder of 1.4, so the y extent is 0.7 + 0.3 = 1. The skin width is not included.
AABB CharacterController::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    return AABB(GetWorldCenter(), Vector3f(r, h * 0.5f + r, r));
}

void CharacterController::SetStepOffset(float offset)
{
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->SetStepOffset(offset);
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ScaleChanged();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ScaleChanged();
}

uint32_t CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    const PhysicsExtendedVec3 before = m_Controller->GetPosition();
    m_Controller->ReportSceneChanged();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The layer's row of the collision matrix, one bit for each layer it may hit; the mask by 31
    // keeps the index within 32 rows. Without a manager every bit is set.
    const uint32_t groups = manager != nullptr ? manager->GetLayerCollisionMatrix()[GetGameObject().GetLayer() & 31]
                                               : 0xFFFFFFFFu;
    // OnShapeHit fills the shared list during this call.
    const uint32_t flags = m_Controller->Move(ToKit(displacement), groups, m_MinMoveDistance, 1.0f);

    // The old value is put back on both ways out instead of 0, because this Move may itself be
    // running inside another Move's handler.
    const uint8_t disallowed = GetDisallowDestroyImmediate();
    SetDisallowDestroyImmediate(1);
    std::vector<ControllerHit> hits;
    // Emptied before delivery: a handler may call Move, which adds to the shared list, and that
    // would break a loop running over it.
    hits.swap(s_HitReport.hits);
    // Taken before any handler runs, since afterwards this object may be gone and could not be
    // asked for its ID.
    const int self = GetInstanceID();
    for (const ControllerHit& hit : hits)
    {
        MessagePayload payload;
        payload.type = kMessageParameterScriptObject;
        payload.scriptObject = MakeScriptHit(*this, hit);
        GetGameObject().SendEngineMessage(kOnControllerColliderHit, payload);
        // A handler that took the controller away ends the move here; the remaining hits are dropped.
        if (Object::IDToPointer(self) != this || m_Controller == nullptr)
        {
            // No member is written on this path, as the object may no longer exist. The transform
            // and the velocity stay as they were.
            SetDisallowDestroyImmediate(disallowed);
            return flags;
        }
    }
    SetDisallowDestroyImmediate(disallowed);

    // Stored after delivery, so a handler that asks for the flags still gets those of the move
    // before, and reads this move's from nowhere else.
    m_CollisionFlags = flags;
    // Landing ends the gathered fall. An upward speed is left alone.
    if ((flags & kCollidedBelow) && m_FallSpeed < 0)
        m_FallSpeed = 0.0f;
    // Read after the handlers, so a position that one of them set counts as part of this move and
    // is not undone below.
    const PhysicsExtendedVec3 after = m_Controller->GetPosition();
    const float inverse = InverseFrameTime();
    // Subtracted in doubles before narrowing, which keeps small steps exact far from the origin.
    // This is the way really covered, not the one asked for.
    m_Velocity = Vector3f(float(after.x - before.x), float(after.y - before.y), float(after.z - before.z)) * inverse;

    // Without this flag the write would return through TransformChanged, replace the kit's
    // position with one rounded to floats and reset m_FallSpeed.
    s_IgnoreTransformChanged = true;
    // The reverse of GetWorldCenter: the transform is shifted until m_Center lies at the capsule's
    // centre.
    GetGameObject().GetTransformComponent()->MoveLocalPointTo(
        Vector3f(float(after.x), float(after.y), float(after.z)), m_Center);
    s_IgnoreTransformChanged = false;
    return flags;
}

// Applies one frame of root motion. When the component is disabled it returns with the record's
// handled mark untouched.
void CharacterController::OnAnimatorMove(MessagePayload& payload)
{
    auto* record = static_cast<AnimatorMoveRecord*>(payload.pointerValue);
    if (!m_Enabled || record == nullptr)
        return;
    TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Speed builds up from frame to frame until Move sees a landing. From rest, gravity of -9.81
    // and a step of 0.02 give -0.1962, a drop of about 0.0039 in that frame.
    m_FallSpeed += (manager != nullptr ? manager->GetGravity().y : -9.81f) * dt;
    const float w = std::clamp(record->gravityWeight, 0.0f, 1.0f);
    const Vector3f d = record->deltaPosition;
    // The weight blends vertical motion only: 1 falls by gravity, 0 follows the animation, 0.5
    // takes half of each.
    Move(Vector3f(d.x, dt * m_FallSpeed * w + d.y * (1 - w), d.z));
    GetGameObject().GetTransformComponent()->SetRotation(record->rotation);
    record->handled = 1;
}
