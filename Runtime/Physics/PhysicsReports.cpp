/*
 * Turns the physics kit's callbacks into engine records and log lines. The trigger, contact and
 * joint-break receivers append to the queue given to their constructors, and the user data on
 * shapes, actors and joints leads from the kit's objects back to the engine's. That user data must
 * therefore still point at live objects while a step runs. The error receiver queues nothing and
 * logs at once.
 */
#include "Runtime/Physics/PhysicsReports.h"

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Answers null both for a missing shape and for a shape that no collider has claimed, so callers
// need one check.
Collider* ColliderOf(PhysicsShape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->GetUserData()) : nullptr;
}

Vector3f ToVector(const PhysicsVec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
} // namespace

void TriggerMessage::OnTrigger(PhysicsShape& trigger, PhysicsShape& other, int status)
{
    Collider* t = ColliderOf(&trigger);
    Collider* o = ColliderOf(&other);
    // A report with only one known collider is dropped, so readers of the queue find both pointers
    // set.
    if (t != nullptr && o != nullptr)
        m_Queue->push_back({status, t, o});
}

void ContactMessage::OnContact(const PhysicsContactPair& pair, uint32_t events)
{
    ContactPairRecord record;
    record.events = events;
    record.rigidbody1 = static_cast<Rigidbody*>(pair.actor0->GetUserData());
    record.rigidbody2 = static_cast<Rigidbody*>(pair.actor1->GetUserData());
    record.collider1 = ColliderOf(pair.actor0->GetShape(0));
    record.collider2 = ColliderOf(pair.actor1->GetShape(0));
    record.sumNormalForce = ToVector(pair.sumNormalForce);
    record.sumFrictionForce = ToVector(pair.sumFrictionForce);
    // Taken now, as the velocities stand during the callback: 3 against -1 along an axis gives 4.
    const PhysicsVec3 v1 = pair.actor0->GetLinearVelocity(), v2 = pair.actor1->GetLinearVelocity();
    record.relativeVelocity = Vector3f(v1.x - v2.x, v1.y - v2.y, v1.z - v2.z);
    for (int i = 0; i < pair.pointCount; ++i)
    {
        const PhysicsContactPoint& p = pair.points[i];
        record.contacts.push_back({ColliderOf(p.shape0), ColliderOf(p.shape1), ToVector(p.point), ToVector(p.normal)});
    }
    m_Queue->push_back(std::move(record));
}

bool BrokenJointMessage::OnJointBreak(float impulse, PhysicsJoint& joint)
{
    auto* owner = static_cast<Orrin::Joint*>(joint.GetUserData());
    // The ID is still read from the owner after it forgets the kit joint; a joint without an owner
    // is recorded as 0.
    if (owner != nullptr)
        owner->ForgetKitJoint();
    m_Queue->push_back({impulse, owner != nullptr ? owner->GetInstanceID() : 0});
    return true;
}

void ErrorStream::ReportError(int code, const char* message, const char* file, int line)
{
    // The kit's debug warnings are not worth a line.
    if (code == kPhysicsDebugWarning)
        return;
    LogMessage(message, 0, file, line, kLogError);
}

bool ErrorStream::ReportAssertViolation(const char* message, const char* file, int line)
{
    LogMessage(message, 0, file, line, kLogAssert);
    return true;
}

void ErrorStream::Print(const char* message)
{
    LogMessage(message, 0, "", 0, kLogPlain);
}
