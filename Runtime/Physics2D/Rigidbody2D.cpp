/*
 * Ties a game object's component to a Box2D body and keeps settings, mass, colliders and joints in
 * step with it. CreateBody builds the body from the stored settings and pulls in the colliders
 * below it; DestroyBody hands them on and releases the joints first. Transform messages push
 * outside moves into the body, while animator moves become velocities. An animator move on a
 * non-kinematic body starts an angular override, during which the body's own spin waits in
 * m_SavedAngularVelocity until EndAngularOverride restores it. The pose fields and m_OwnWrite are
 * public state that the manager's passes share.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/AnimatorMoveRecord.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(Rigidbody2D)

namespace
{
constexpr float kRadiansToDegrees = 57.29578f;

// The joint's user data holds the address of its Joint2D; callers skip a null result.
Joint2D* JointOf(b2JointEdge* edge)
{
    return reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer);
}

} // namespace

Rigidbody2D::Rigidbody2D(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode)
{
    m_DepthLink.owner = this;
    m_InterpolationLink.owner = this;
}

// Both links are members of this object, so they must leave their lists before its memory goes
// away.
Rigidbody2D::~Rigidbody2D()
{
    m_DepthLink.Unlink();
    m_InterpolationLink.Unlink();
}

void Rigidbody2D::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    // The parameter kinds must match what the handlers read: TransformChanged takes an integer
    // mask of changes, OnAnimatorMove a pointer to an AnimatorMoveRecord.
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<Rigidbody2D, &Rigidbody2D::TransformChanged>, kMessageParameterInt);
    AddMessageCallback(kClassID, kOnAnimatorMoveBuiltin,
                       &MessageHandlerWithPayload<Rigidbody2D, &Rigidbody2D::OnAnimatorMove>,
                       kMessageParameterAnimatorMove);
}

// Only the settings are stored. Poses, the saved angular velocity and the override flag belong to
// the running body.
template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    // Pads after the run of one-byte fields above.
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Rigidbody2D)

void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = kNone;
    // Mode 1 lets the body sleep but creates it awake; see CreateBody.
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
}

// Brings loaded values into the ranges the setters use. The lower limit on mass keeps it above
// zero, which AddForce needs when it divides by the body's mass. An unknown mode falls back to its
// default, so an m_Interpolate of 3 becomes kNone.
void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = std::clamp(m_Mass, 0.0001f, 1000000.0f);
    m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, 1000000.0f);
    m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, 1000000.0f);
    m_GravityScale = std::clamp(m_GravityScale, -1000000.0f, 1000000.0f);
    if (m_Interpolate >= 3)
        m_Interpolate = kNone;
    if (m_SleepingMode >= 3)
        m_SleepingMode = 1;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

void Rigidbody2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsActiveInHierarchy() && m_Body == nullptr)
        CreateBody();
    // Runs only when bits 1 and 4 are both clear: a mode of 2 pushes the settings into the body,
    // while 1, 4 or 5 skips this block.
    if ((int(mode) & 5) == 0)
    {
        SetMass(m_Mass);
        m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, 1000000.0f);
        m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, 1000000.0f);
        if (m_Body != nullptr)
        {
            m_Body->SetLinearDamping(m_LinearDrag);
            // An override runs with zero damping, and EndAngularOverride puts m_AngularDrag back,
            // so it must not be set here meanwhile.
            if (!m_AngularOverride)
                m_Body->SetAngularDamping(m_AngularDrag);
        }
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        if (m_Body != nullptr)
        {
            m_Body->SetFixedRotation(m_FixedAngle);
            m_Body->SetBullet(m_CollisionDetection == 1);
            // Box2D recomputes mass from the fixtures when fixed rotation changes, so m_Mass has
            // to be applied again afterwards.
            ApplyMassData();
        }
        m_PreviousPoseValid = false;
        SetSleepingMode(m_SleepingMode);
    }
    if ((int(mode) & 4) != 0)
        RecreateColliders();
}

void Rigidbody2D::Deactivate(DeactivateOperation operation)
{
    // Runs before the base class handles the deactivation, since DestroyBody still asks for the
    // object's active state and its colliders.
    DestroyBody(operation);
    Super::Deactivate(operation);
}

void Rigidbody2D::CreateBody()
{
    b2World* world = GetPhysics2DWorld();
    // An existing body stays in place, so AwakeFromLoad and others may call this repeatedly.
    // Without a world the component simply has no body.
    if (m_Body != nullptr || world == nullptr)
        return;
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.bullet = m_CollisionDetection == 1;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    // Mode 0 forbids sleep, 1 allows it and starts awake, 2 allows it and starts asleep.
    def.allowSleep = m_SleepingMode != 0;
    def.awake = m_SleepingMode != 2;
    if (IsActiveInHierarchy())
    {
        Transform* transform = GetGameObject().GetTransformComponent();
        // Remembered so that TransformChanged can tell a real move from a message that repeats
        // this pose.
        m_LastWrittenPose = {transform->GetPosition(), transform->GetRotation()};
        def.position.Set(m_LastWrittenPose.position.x, m_LastWrittenPose.position.y);
        def.angle = ZAngleOf(m_LastWrittenPose.rotation);
    }
    m_Body = world->CreateBody(&def);
    ApplyMassData();
    // A new body has no earlier pose to interpolate from.
    m_PreviousPoseValid = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
    // Colliders woken before this body sit on the ground or an ancestor's body: they move to this one, whatever
    // order the level woke them in.
    RecreateColliders();
}

// Takes the body apart from the outside in: colliders, contacts, joints, then the body. Box2D
// frees attached fixtures and joints together with a body, so the components that point at them
// must let go first.
void Rigidbody2D::DestroyBody(DeactivateOperation operation)
{
    if (m_Body == nullptr)
        return;
    // Collected before anything changes, because rebuilding fixtures alters the list being walked.
    // A collider can own several fixtures, so duplicates are dropped.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* f = m_Body->GetFixtureList(); f != nullptr; f = f->GetNext())
        if (auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
            if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
                colliders.push_back(collider);
    const bool active = IsActiveInHierarchy();
    for (Collider2D* collider : colliders)
    {
        // This body is still attached to its game object, so it is passed as the one to ignore;
        // otherwise the colliders could find it again. On an inactive object they just lose their
        // fixtures.
        if (active)
            collider->RecreateFixtures(false, this);
        else
            collider->DestroyFixtures(false);
    }
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager != nullptr)
        manager->RemoveRigidbodyContacts(*this);
    // Copied first, as destroying a joint removes its edge from this list.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
        if (Joint2D* joint = JointOf(edge))
            joints.push_back(joint);
    const bool forget = operation == 2 || operation == 3;
    for (Joint2D* joint : joints)
        joint->DestroyJoint(forget);
    GetPhysics2DWorld()->DestroyBody(m_Body);
    m_Body = nullptr;
    if (manager != nullptr)
        manager->RemoveRigidbody(*this);
}

// Walks the game object and its descendants with an explicit stack and rebuilds the fixtures of
// enabled colliders. It does not stop at a child that has its own Rigidbody2D; colliders down
// there are rebuilt too.
void Rigidbody2D::RecreateColliders()
{
    Orrin::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    std::vector<Transform*> pending{go->GetTransformComponent()};
    while (!pending.empty())
    {
        Transform* t = pending.back();
        pending.pop_back();
        if (t == nullptr)
            continue;
        Orrin::GameObject& child = t->GetGameObject();
        // An inactive object cuts off its whole subtree, because its children are not pushed.
        if (!child.IsActiveInHierarchy())
            continue;
        for (int i = 0; i < child.GetComponentCount(); ++i)
        {
            Object* component = child.GetComponentAtIndex(i);
            if (component != nullptr && ClassRegistry::IsDerivedFrom(component->GetClassID(), Collider2D::kClassID))
            {
                auto* collider = static_cast<Collider2D*>(component);
                if (collider->GetEnabled())
                    collider->RecreateFixtures(false, nullptr);
            }
        }
        // Pushed in reverse so that children are popped in their hierarchy order.
        for (int i = t->GetChildrenCount() - 1; i >= 0; --i)
            pending.push_back(t->GetChild(i));
    }
}

void Rigidbody2D::RecreateJoints()
{
    if (m_Body == nullptr)
        return;
    // The copy is needed because recreating a joint changes the body's edge list during the walk.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
        if (Joint2D* joint = JointOf(edge))
            joints.push_back(joint);
    for (Joint2D* joint : joints)
        joint->Recreate(false);
}

// Puts the body at the origin, at rest, without writing to the Transform, and then rebuilds the
// joints against the new pose.
void Rigidbody2D::ResetBody()
{
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0, 0), 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0, 0));
        m_Body->SetAngularVelocity(0.0f);
    }
    RecreateJoints();
}

// The library derives mass from fixture densities at every fixture change; the body's mass is m_Mass instead.
void Rigidbody2D::ApplyMassData()
{
    // Box2D gives mass only to dynamic bodies.
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    float total = 0.0f;
    b2Vec2 center(0, 0);
    float inertia = 0.0f;
    for (b2Fixture* f = m_Body->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        if (f->IsSensor() || f->GetDensity() == 0.0f)
            continue;
        b2MassData data;
        f->GetShape()->ComputeMass(&data, f->GetDensity());
        total += data.mass;
        center += data.mass * data.center;
        // Box2D reports each shape's inertia about the body's origin, not about the shape's own
        // centre.
        inertia += data.I;
    }
    b2MassData mass;
    mass.mass = m_Mass;
    // With a fixture mass of 2, a weighted centre sum of (4,0) and an inertia of 10, the centre is
    // (2,0). Moving the inertia there leaves 10 - 2*4 = 2, and an m_Mass of 6 scales it by 3 to 6.
    mass.center = total > 0.0f ? (1.0f / total) * center : b2Vec2(0, 0);
    // The fixtures' inertia about their centre, scaled to the body's mass.
    float centralInertia = total > 0.0f ? (inertia - total * b2Dot(mass.center, mass.center)) * (m_Mass / total) : 0.0f;
    if (m_ExplicitCenterOfMass && centralInertia > 0.0f)
        mass.center.Set(m_CenterOfMass.x, m_CenterOfMass.y);
    // An explicit inertia wins. Otherwise a body whose fixtures give none gets 1, since Box2D
    // would not let it turn with an inertia of zero.
    if (m_ExplicitInertia)
        centralInertia = m_Inertia;
    else if (!(centralInertia > 0.0f))
        centralInertia = 1.0f;
    // SetMassData expects inertia about the body's origin and subtracts this term again. In the
    // example above that is 6 + 6*4 = 30.
    mass.I = centralInertia + m_Mass * b2Dot(mass.center, mass.center);
    m_Body->SetMassData(&mass);
}

void Rigidbody2D::SetMass(float mass)
{
    // The value is kept even without a body, and CreateBody applies it later.
    m_Mass = std::clamp(mass, 0.0001f, 1000000.0f);
    ApplyMassData();
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f(0, 0);
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return Vector2f(v.x, v.y);
}

// Without a body the velocity is dropped, not remembered. A zero velocity does not wake a sleeping
// body.
void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody)
        return;
    if (velocity.x * velocity.x + velocity.y * velocity.y > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::GetAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    // During an override the body spins at the animator's rate, so the saved velocity is reported
    // instead. Box2D works in radians: about 3.1416 per second reads as 180 degrees.
    return (m_AngularOverride ? m_SavedAngularVelocity : m_Body->GetAngularVelocity()) * kRadiansToDegrees;
}

void Rigidbody2D::SetAngularVelocity(float degrees)
{
    if (m_Body == nullptr)
        return;
    const float omega = degrees * kDegreesToRadians2D;
    // The animator controls the spin for now; EndAngularOverride applies this value later.
    if (m_AngularOverride)
    {
        m_SavedAngularVelocity = omega;
        return;
    }
    if (m_Body->GetType() == b2_staticBody)
        return;
    if (omega * omega > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularVelocity(omega);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Changing the type makes Box2D recompute the mass from the fixtures, so m_Mass is set again.
    ApplyMassData();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    // A kinematic body keeps moving at whatever velocity it has, so old motion is cleared. During
    // an override the saved spin is cleared instead, and EndAngularOverride then restores zero.
    if (m_AngularOverride)
        m_SavedAngularVelocity = 0.0f;
    else if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0, 0));
        m_Body->SetAngularVelocity(0.0f);
    }
}

void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->SetAwake(true);
    // Mode 0 accumulates until the next step. Other modes act as an impulse: (4,0) on a mass of 2
    // adds (2,0) to the velocity at once.
    if (mode == 0)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
        m_Body->SetLinearVelocity(m_Body->GetLinearVelocity() + (1.0f / m_Body->GetMass()) * b2Vec2(force.x, force.y));
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = std::clamp(scale, -1000000.0f, 1000000.0f);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // A sleeping body is not simulated and would not start to fall without this.
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

// On a live body only zero against nonzero matters; modes 1 and 2 differ just in how CreateBody
// starts it.
void Rigidbody2D::SetSleepingMode(uint8_t mode)
{
    m_SleepingMode = mode;
    if (m_Body != nullptr)
        m_Body->SetSleepingAllowed(mode != 0);
}

// Gives the spin back to the simulation: the saved angular velocity returns, as does the damping
// that OnAnimatorMove set to zero. Does nothing when no override is active.
void Rigidbody2D::EndAngularOverride()
{
    if (!m_AngularOverride || m_Body == nullptr)
        return;
    m_AngularOverride = false;
    if (m_Body->GetType() != b2_staticBody)
    {
        if (m_SavedAngularVelocity != 0.0f)
            m_Body->SetAwake(true);
        m_Body->SetAngularVelocity(m_SavedAngularVelocity);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

// Carries Transform changes into the body. Bit 1 of the mask stands for position and bit 2 for
// rotation.
void Rigidbody2D::TransformChanged(MessagePayload& payload)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (m_Body == nullptr || manager == nullptr || !manager->GetRigidbodyMessagesEnabled())
        return;
    const uint32_t mask = uint32_t(payload.intValue);
    const bool passRunning = !manager->GetTransformMessagesEnabled();
    // While transform messages are off, the component's own writes and awake dynamic bodies are
    // ignored: the simulation owns those poses, and feeding them back would disturb it. Sleeping
    // and kinematic bodies still follow.
    if (passRunning && (m_OwnWrite || (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())))
        return;
    if (mask & 32)
        manager->AddRigidbody(*this);
    Transform* transform = GetGameObject().GetTransformComponent();
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    // With interpolation on, a position within 0.0001 of the last written one on x and y is no
    // move. From x = 2, 2.00005 is ignored and 2.001 counts.
    bool positionChanged = (mask & 1) != 0;
    if (positionChanged && m_Interpolate == kInterpolate && m_PreviousPoseValid &&
        std::fabs(position.x - m_LastWrittenPose.position.x) < 0.0001f &&
        std::fabs(position.y - m_LastWrittenPose.position.y) < 0.0001f)
        positionChanged = false;
    if (mask & 3)
    {
        m_LastWrittenPose = {position, rotation};
        const b2Vec2 bodyPosition = m_Body->GetPosition();
        // A part whose bit is clear keeps the body's own value, so a pure rotation does not shift
        // the body.
        const b2Vec2 p = (mask & 1) ? b2Vec2(position.x, position.y) : bodyPosition;
        const float angle = (mask & 2) ? ZAngleOf(rotation) : m_Body->GetAngle();
        if ((mask & 2) || positionChanged)
        {
            m_Body->SetTransform(p, angle);
            m_Body->SetAwake(true);
            m_CurrentPose = {position, rotation};
        }
        // A change from outside a pass is a deliberate placement: the old pose must not be blended
        // into the new position, and a new rotation ends the animator's control.
        if (!passRunning)
        {
            if (positionChanged)
                m_PreviousPoseValid = false;
            if (mask & 2)
                EndAngularOverride();
        }
    }
    if ((mask & (1 | 2 | 8)) == 0)
        return;
    RecreateJoints();
}

// Applies one animator step. A kinematic body is placed directly; otherwise the step becomes
// velocities, so contacts and joints still act on the body. The handled mark keeps a second
// receiver from applying the same record.
void Rigidbody2D::OnAnimatorMove(MessagePayload& payload)
{
    auto* record = static_cast<AnimatorMoveRecord*>(payload.pointerValue);
    if (m_Body == nullptr || record == nullptr || record->handled)
        return;
    const float targetAngle = ZAngleOf(record->rotation);
    if (m_Body->GetType() == b2_kinematicBody)
    {
        m_Body->SetTransform(m_Body->GetPosition() + b2Vec2(record->deltaPosition.x, record->deltaPosition.y),
                             targetAngle);
    }
    else
    {
        Transform* transform = GetGameObject().GetTransformComponent();
        const Vector3f up = transform->GetRotation() * Vector3f(0, 1, 0);
        const b2Vec2 bv = m_Body->GetLinearVelocity();
        const Vector3f v(bv.x, bv.y, 0);
        TimeManager* time = GetTimeManager();
        const float invdt = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const float g = record->gravityWeight;
        if (m_GravityScale > 0.0f)
        {
            Physics2DSettings* settings = GetPhysics2DSettings();
            const Vector2f gravity = settings != nullptr ? settings->m_Gravity : Vector2f(0, -9.81f);
            // Cancels the share of gravity that the animation replaces. With weight 0, scale 1,
            // mass 2 and gravity -9.81, k is -2 and the force is +19.62 upwards; with weight 1
            // there is none.
            const float k = -(1.0f - g) * m_GravityScale * m_Mass;
            AddForce(Vector2f(gravity.x * k, gravity.y * k), 0);
        }
        if (m_Body->GetType() != b2_staticBody)
        {
            const Vector3f d = record->deltaPosition * invdt;
            // Across the up axis the animation's velocity counts alone; along it, the weight
            // blends in the body's own. With up (0,1), d (2,1), v (0,-5) and weight 0.5 the result
            // is (2,-2).
            const Vector3f velocity = d + up * (g * Dot(v - d, up));
            if (velocity.x != 0.0f || velocity.y != 0.0f)
                m_Body->SetAwake(true);
            m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        }
        // Saved only when an override begins; a later step would save the animator's spin instead
        // of the body's.
        if (!m_AngularOverride)
            m_SavedAngularVelocity = m_Body->GetAngularVelocity();
        if (m_Body->GetType() != b2_staticBody && time != nullptr)
        {
            // The sine and cosine wrap the difference to the shorter way round. From -3 to 3
            // radians the raw 6 becomes about -0.283, which over a fixed step of 0.02 is about
            // -14.2 radians per second.
            const float delta = targetAngle - m_Body->GetAngle();
            const float omega = std::atan2(std::sin(delta), std::cos(delta)) / time->GetFixedDeltaTime();
            if (omega != 0.0f)
                m_Body->SetAwake(true);
            m_Body->SetAngularVelocity(omega);
        }
        // Damping would slow the spin and leave the body short of the target angle.
        m_Body->SetAngularDamping(0.0f);
        m_AngularOverride = true;
    }
    m_Body->SetAwake(true);
    record->handled = 1;
}

// Climbs from the game object to the root and returns the first body that qualifies. An ignored or
// inactive one does not end the climb. A null game object, or no match, gives null.
Rigidbody2D* FindRigidbody2D(Orrin::GameObject* gameObject, const Rigidbody2D* ignored)
{
    Transform* t = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    for (; t != nullptr; t = t->GetParent())
    {
        Orrin::GameObject& go = t->GetGameObject();
        auto* body = static_cast<Rigidbody2D*>(go.FindComponentOfExactClass(Rigidbody2D::kClassID));
        if (body != nullptr && body != ignored && go.IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}
