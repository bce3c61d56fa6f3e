/*
 * Builds revolute, six-motion and distance joints between two actors, or an actor and the world,
 * on top of Bullet. A descriptor is validated, stored by type and turned by Build into a hinge,
 * fixed or spring constraint; a distance joint gets none and works by forces from PreStep. PreStep
 * must run before the step, as it applies the forces the step integrates, while Broke reads the
 * loads the step left behind. Project then moves a drifted body straight back to its joint. All of
 * them act on the frames that Frame and WorldFrame derive from the stored descriptor.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <algorithm>
#include <cmath>

using namespace PhysicsKitDetail;

namespace
{
constexpr float kPi = 3.14159265f;
// Euler angles about Y past a quarter turn cannot be told apart in the library's X, Y, Z order.
constexpr float kLargestSwing = kPi * 0.5f - 0.01f;

bool FiniteJointVector(const PhysicsVec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tolerance is on squared lengths, so a vector from about 0.95 to 1.05 long passes as unit.
// Basis removes what slack is left. Infinite and NaN components are refused first.
bool UnitAndPerpendicular(const PhysicsVec3& axis, const PhysicsVec3& normal)
{
    if (!FiniteJointVector(axis) || !FiniteJointVector(normal))
        return false;
    const btVector3 a = ToBt(axis), n = ToBt(normal);
    return std::fabs(a.length2() - 1) <= 0.1f && std::fabs(n.length2() - 1) <= 0.1f && std::fabs(a.dot(n)) <= 0.1f;
}

// A limit of kPhysicsMaxFloat means the joint cannot break by that measure.
bool BreaksAt(float limit)
{
    return limit < kPhysicsMaxFloat;
}

// A frame whose columns are the three axes, the first two as given and made orthonormal.
btMatrix3x3 Basis(btVector3 first, btVector3 second, int firstColumn, int secondColumn)
{
    // Degenerate input still gives a usable frame: a zero first axis becomes X, and a second axis
    // parallel to the first is replaced by some perpendicular one.
    first = first.fuzzyZero() ? btVector3(1, 0, 0) : first.normalized();
    second -= first * first.dot(second);
    if (second.fuzzyZero())
    {
        btVector3 other;
        btPlaneSpace1(first, second, other);
    }
    second.normalize();
    btVector3 columns[3];
    columns[firstColumn] = first;
    columns[secondColumn] = second;
    // The column left over, since the indices add up to 3: columns 2 and 0 leave 1, which is then
    // column 2 cross column 0.
    const int third = 3 - firstColumn - secondColumn;
    // Right-handed whichever two columns were given.
    columns[third] = columns[(third + 1) % 3].cross(columns[(third + 2) % 3]);
    return btMatrix3x3(columns[0].x(), columns[1].x(), columns[2].x(), columns[0].y(), columns[1].y(),
                       columns[2].y(), columns[0].z(), columns[1].z(), columns[2].z());
}

// Index 0 to 2 is a linear axis, 3 to 5 an angular one. The library reads a lower limit above the
// upper as free and equal limits as locked, hence 1 and -1 for free and 0 and 0 for locked.
void ApplyLimit(btGeneric6DofSpring2Constraint& c, int index, int motion, float low, float high)
{
    float lo = 0, hi = 0;
    if (motion == kPhysicsMotionFree)
    {
        lo = 1;
        hi = -1;
    }
    else if (motion == kPhysicsMotionLimited)
    {
        lo = low;
        hi = high;
    }
    if (index < 3)
    {
        // The setters take all three axes at once, so the current limits are read first and one
        // component is replaced; otherwise the limits set for the other axes would be lost.
        btVector3 lower, upper;
        c.getLinearLowerLimit(lower);
        c.getLinearUpperLimit(upper);
        lower[index] = lo;
        upper[index] = hi;
        c.setLinearLowerLimit(lower);
        c.setLinearUpperLimit(upper);
    }
    else
    {
        btVector3 lower, upper;
        c.getAngularLowerLimit(lower);
        c.getAngularUpperLimit(upper);
        lower[index - 3] = lo;
        upper[index - 3] = hi;
        c.setAngularLowerLimit(lower);
        c.setAngularUpperLimit(upper);
    }
}

void ApplyDrive(btGeneric6DofSpring2Constraint& c, int index, const PhysicsJointDrive& drive, float target,
                float velocity)
{
    // The two drive bits are independent: position uses the constraint's spring towards the
    // target, velocity its motor, and both may run on the same axis.
    const bool position = (drive.driveType & kPhysicsDrivePosition) != 0;
    const bool speed = (drive.driveType & kPhysicsDriveVelocity) != 0;
    c.enableSpring(index, position && (drive.spring > 0 || drive.damping > 0));
    if (position)
    {
        c.setStiffness(index, drive.spring);
        c.setDamping(index, drive.damping);
        c.setEquilibriumPoint(index, target);
    }
    c.enableMotor(index, speed);
    if (speed)
    {
        c.setTargetVelocity(index, velocity);
        c.setMaxMotorForce(index, std::min(drive.forceLimit, 1e30f));
    }
}

// Velocity of a world point fixed to the body, its spin included. A null body stands for the
// world, which is at rest.
btVector3 PointVelocity(const btRigidBody* body, const btVector3& point)
{
    if (body == nullptr)
        return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

bool Moves(const ActorImpl* actor)
{
    return actor != nullptr && actor->dynamic && !actor->IsKinematic();
}
} // namespace

bool PhysicsJointDesc::IsValid() const
{
    // Also refuses two null actors, since a joint from the world to the world holds nothing.
    if (actor[0] == actor[1])
        return false;
    for (int i = 0; i < 2; ++i)
    {
        if (actor[i] != nullptr && !actor[i]->IsDynamic())
            return false;
        if (!UnitAndPerpendicular(localAxis[i], localNormal[i]) || !FiniteJointVector(localAnchor[i]))
            return false;
    }
    // Written so that NaN fails the test, as every comparison with it is false.
    return maxForce > 0 && maxTorque > 0;
}

bool PhysicsRevoluteJointDesc::IsValid() const
{
    if (!PhysicsJointDesc::IsValid() || !(projectionDistance >= 0) || !(projectionAngle >= 0))
        return false;
    // Limits are checked only when enabled. The 1e-4 lets a whole turn through that rounding has
    // pushed slightly past 2 pi.
    if ((flags & kPhysicsRevoluteLimitEnabled) &&
        !(limitLow.value >= -2 * kPi - 1e-4f && limitHigh.value <= 2 * kPi + 1e-4f && limitLow.value <= limitHigh.value))
        return false;
    return motor.maxForce >= 0 && spring.spring >= 0 && spring.damper >= 0;
}

bool PhysicsSixDofJointDesc::IsValid() const
{
    if (!PhysicsJointDesc::IsValid())
        return false;
    for (int motion : {xMotion, yMotion, zMotion, swing1Motion, swing2Motion, twistMotion})
        if (motion < kPhysicsMotionLocked || motion > kPhysicsMotionFree)
            return false;
    if (swing1Motion == kPhysicsMotionLimited && !(swing1Limit.value >= 0 && swing1Limit.value <= kPi + 1e-4f))
        return false;
    if (swing2Motion == kPhysicsMotionLimited && !(swing2Limit.value >= 0 && swing2Limit.value <= kPi + 1e-4f))
        return false;
    if (twistMotion == kPhysicsMotionLimited &&
        !(twistLimitLow.value >= -kPi - 1e-4f && twistLimitHigh.value <= kPi + 1e-4f))
        return false;
    // The slerp drive takes over all three angular axes, so none of them may be locked.
    if ((flags & kPhysicsSixDofSlerpDrive) && (swing1Motion == kPhysicsMotionLocked ||
                                                swing2Motion == kPhysicsMotionLocked ||
                                                twistMotion == kPhysicsMotionLocked))
        return false;
    return projectionDistance >= 0 && projectionAngle >= 0 && linearLimit.value >= 0;
}

bool PhysicsDistanceJointDesc::IsValid() const
{
    return PhysicsJointDesc::IsValid() && maxDistance >= 0 && minDistance >= 0 && spring.spring >= 0 &&
           spring.damper >= 0;
}

namespace
{
bool DescIsValid(const PhysicsJointDesc& desc)
{
    // The type picks the concrete descriptor, so that its own checks run on top of the shared
    // ones.
    switch (desc.GetType())
    {
    case kPhysicsRevoluteJoint:
        return static_cast<const PhysicsRevoluteJointDesc&>(desc).IsValid();
    case kPhysicsSixDofJoint:
        return static_cast<const PhysicsSixDofJointDesc&>(desc).IsValid();
    case kPhysicsDistanceJoint:
        return static_cast<const PhysicsDistanceJointDesc&>(desc).IsValid();
    default:
        return false;
    }
}
} // namespace

// StoreDesc switches on the type, which is therefore set in the initialiser list. No constraint
// exists yet: Build makes it once the joint is in its scene's list.
JointImpl::JointImpl(SceneImpl& owner, const PhysicsJointDesc& desc)
    : scene(&owner), type(desc.GetType()), creationIndex(owner.nextCreationIndex++)
{
    StoreDesc(desc);
}

JointImpl::~JointImpl()
{
    // The world holds a plain pointer to the constraint, so it must let go before the memory is
    // freed.
    RemoveConstraint();
}

const PhysicsJointDesc& JointImpl::Desc() const
{
    switch (type)
    {
    case kPhysicsRevoluteJoint:
        return revolute;
    case kPhysicsSixDofJoint:
        return sixDof;
    default:
        return distance;
    }
}

// The descriptor must be of the joint's own type, as the casts are unchecked; callers compare
// types beforehand. The actors are also kept apart from the descriptor, and it is this pair that
// Unbind clears and the rest of the joint uses.
void JointImpl::StoreDesc(const PhysicsJointDesc& desc)
{
    switch (type)
    {
    case kPhysicsRevoluteJoint:
        revolute = static_cast<const PhysicsRevoluteJointDesc&>(desc);
        break;
    case kPhysicsSixDofJoint:
        sixDof = static_cast<const PhysicsSixDofJointDesc&>(desc);
        break;
    default:
        distance = static_cast<const PhysicsDistanceJointDesc&>(desc);
        break;
    }
    for (int i = 0; i < 2; ++i)
        actors[i] = desc.actor[i] != nullptr ? &Impl(*desc.actor[i]) : nullptr;
}

btRigidBody* JointImpl::Body(int index) const
{
    // The cast to a rigid body rests on validation, which refuses actors that are not dynamic.
    // Null means the world.
    return actors[index] != nullptr ? static_cast<btRigidBody*>(actors[index]->object.get()) : nullptr;
}

// The joint's frame in the actor's own space, or in world space when the actor is null.
btTransform JointImpl::Frame(int index) const
{
    const PhysicsJointDesc& d = Desc();
    const btVector3 axis = ToBt(d.localAxis[index]), normal = ToBt(d.localNormal[index]);
    // A hinge turns about the library's Z axis; the six motions have the twist axis first.
    const btMatrix3x3 basis = type == kPhysicsRevoluteJoint ? Basis(axis, normal, 2, 0) : Basis(axis, normal, 0, 1);
    return btTransform(basis, ToBt(d.localAnchor[index]));
}

btTransform JointImpl::WorldFrame(int index) const
{
    // From the body itself: inside a step the actor's pose is not yet brought up to date.
    if (actors[index] == nullptr)
        return Frame(index);
    // The body's transform is that of its centre of mass; undoing the mass pose gives the actor's
    // pose, and the joint frame is applied to that.
    return actors[index]->object->getWorldTransform() * actors[index]->massLocalPose.inverse() * Frame(index);
}

void JointImpl::RemoveConstraint()
{
    // A distance joint counts as in the world without having a constraint, so both conditions are
    // needed.
    if (constraint != nullptr && inWorld)
        scene->world->removeConstraint(constraint.get());
    constraint.reset();
    inWorld = false;
}

// Leaves the joint alive but attached to nothing. Build refuses it in this state until
// LoadFromDesc gives it a new descriptor.
void JointImpl::Unbind()
{
    RemoveConstraint();
    actors[0] = actors[1] = nullptr;
    state = kPhysicsJointUnbound;
}

// Makes the constraint anew from the stored descriptor, dropping the old one first. Answers false,
// with nothing in the world, unless the joint is in the simulating state.
bool JointImpl::Build()
{
    RemoveConstraint();
    if (state != kPhysicsJointSimulating)
        return false;
    // The library's constraints need two bodies, so its shared fixed body stands in for the world.
    btRigidBody& a = actors[0] != nullptr ? *Body(0) : btTypedConstraint::getFixedBody();
    btRigidBody& b = actors[1] != nullptr ? *Body(1) : btTypedConstraint::getFixedBody();
    // The library's frames are in each body's centre-of-mass frame.
    const btTransform fa = actors[0] != nullptr ? actors[0]->massLocalPose.inverse() * Frame(0) : Frame(0);
    const btTransform fb = actors[1] != nullptr ? actors[1]->massLocalPose.inverse() * Frame(1) : Frame(1);
    const PhysicsJointDesc& d = Desc();
    if (type == kPhysicsRevoluteJoint)
    {
        auto hinge = std::make_unique<btHingeConstraint>(a, b, fa, fb, false);
        if (revolute.flags & kPhysicsRevoluteLimitEnabled)
        {
            const float low = revolute.limitLow.value, high = revolute.limitHigh.value;
            // The library wraps angles to a half turn either way: a range of a whole turn or more is no limit.
            if (high - low < 2 * kPi - 1e-3f)
                hinge->setLimit(low, high, 0.9f, 0.3f, 1.0f);
        }
        constraint = std::move(hinge);
    }
    else if (type == kPhysicsSixDofJoint)
    {
        const PhysicsSixDofJointDesc& s = sixDof;
        // With all six motions at 0 and no drive set, the simpler fixed constraint does the whole
        // job.
        const bool allLocked = s.xMotion == 0 && s.yMotion == 0 && s.zMotion == 0 && s.swing1Motion == 0 &&
                               s.swing2Motion == 0 && s.twistMotion == 0;
        const bool driven = s.xDrive.driveType || s.yDrive.driveType || s.zDrive.driveType ||
                            s.swingDrive.driveType || s.twistDrive.driveType || s.slerpDrive.driveType;
        if (allLocked && !driven)
        {
            constraint = std::make_unique<btFixedConstraint>(a, b, fa, fb);
        }
        else
        {
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, fa, fb, RO_XYZ);
            // One linear limit serves all three axes, the same distance either way. The twist has
            // a low and a high end of its own, and the swings are symmetric again.
            const float linear = s.linearLimit.value;
            ApplyLimit(*c, 0, s.xMotion, -linear, linear);
            ApplyLimit(*c, 1, s.yMotion, -linear, linear);
            ApplyLimit(*c, 2, s.zMotion, -linear, linear);
            ApplyLimit(*c, 3, s.twistMotion, s.twistLimitLow.value, s.twistLimitHigh.value);
            // A swing limit of 3.0 is cut to about 1.561, just short of a quarter turn, which
            // keeps the Euler angles unambiguous.
            const float swing1 = std::min(s.swing1Limit.value, kLargestSwing);
            const float swing2 = std::min(s.swing2Limit.value, kLargestSwing);
            ApplyLimit(*c, 4, s.swing1Motion, -swing1, swing1);
            ApplyLimit(*c, 5, s.swing2Motion, -swing2, swing2);
            for (int i = 0; i < 3; ++i)
                c->setBounce(i, s.linearLimit.restitution);
            // The library has one bounce per axis, so the livelier of the twist's two ends counts
            // for both.
            c->setBounce(3, std::max(s.twistLimitLow.restitution, s.twistLimitHigh.restitution));
            c->setBounce(4, s.swing1Limit.restitution);
            c->setBounce(5, s.swing2Limit.restitution);
            const PhysicsJointDrive* linearDrives[3] = {&s.xDrive, &s.yDrive, &s.zDrive};
            const float positions[3] = {s.drivePosition.x, s.drivePosition.y, s.drivePosition.z};
            const float velocities[3] = {s.driveLinearVelocity.x, s.driveLinearVelocity.y, s.driveLinearVelocity.z};
            for (int i = 0; i < 3; ++i)
                ApplyDrive(*c, i, *linearDrives[i], positions[i], velocities[i]);
            // The target orientation is split into the same X, Y, Z angles the constraint
            // measures, giving one spring target for each angular axis.
            btVector3 angles;
            btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(s.driveOrientation)), angles);
            // When set, the slerp drive replaces both the twist and the swing drives.
            const bool slerp = (s.flags & kPhysicsSixDofSlerpDrive) != 0;
            const PhysicsJointDrive* angularDrives[3] = {slerp ? &s.slerpDrive : &s.twistDrive,
                                                         slerp ? &s.slerpDrive : &s.swingDrive,
                                                         slerp ? &s.slerpDrive : &s.swingDrive};
            const float spins[3] = {s.driveAngularVelocity.x, s.driveAngularVelocity.y, s.driveAngularVelocity.z};
            for (int i = 0; i < 3; ++i)
                ApplyDrive(*c, 3 + i, *angularDrives[i], float(angles[i]), spins[i]);
            constraint = std::move(c);
        }
    }
    if (constraint != nullptr)
    {
        // The constraint keeps a pointer to the feedback member, so a joint must stay at one
        // address while it is built; the scene holds joints by unique_ptr for that. Without
        // feedback enabled, Broke would see no load.
        constraint->setJointFeedback(&feedback);
        constraint->enableFeedback(true);
        constraint->setUserConstraintPtr(this);
        // The library's flag is the reverse of ours: true turns off collisions between the two
        // bodies.
        scene->world->addConstraint(constraint.get(), (d.jointFlags & kPhysicsJointCollisionEnabled) == 0);
    }
    // Cleared so that loads from an earlier constraint can neither break the new one nor be read
    // back as its own.
    feedback = btJointFeedback();
    ownForce = ownTorque = btVector3(0, 0, 0);
    inWorld = true;
    // Sleeping bodies would not respond to the new joint until something else woke them.
    for (int i = 0; i < 2; ++i)
        if (btRigidBody* body = Body(i))
            body->activate(true);
    return true;
}

// Updates a hinge's motor and spring, or works out a distance joint's force, for a step of the
// given length. Forces are applied to the bodies here and remembered in ownForce and ownTorque for
// Broke and the getters.
void JointImpl::PreStep(float step)
{
    // Cleared before any return, so that a step in which nothing is applied does not report the
    // last step's force.
    ownForce = ownTorque = btVector3(0, 0, 0);
    if (!inWorld)
        return;
    btRigidBody* a = Body(0);
    btRigidBody* b = Body(1);
    if (type == kPhysicsRevoluteJoint)
    {
        auto* hinge = static_cast<btHingeConstraint*>(constraint.get());
        // Column 2 is the hinge axis and column 0 the normal, as Frame laid them out. The angle
        // comes out between minus and plus pi, positive when actor 0 is ahead of actor 1.
        const btTransform w0 = WorldFrame(0), w1 = WorldFrame(1);
        const btVector3 axis = w1.getBasis().getColumn(2);
        const btVector3 n0 = w0.getBasis().getColumn(0), n1 = w1.getBasis().getColumn(0);
        // Actor 0's turn against actor 1's about the axis.
        const float angle = float(std::atan2(n1.cross(n0).dot(axis), n1.dot(n0)));
        const btVector3 w = (a != nullptr ? a->getAngularVelocity() : btVector3(0, 0, 0)) -
                            (b != nullptr ? b->getAngularVelocity() : btVector3(0, 0, 0));
        const float speed = float(w.dot(axis));
        bool motor = (revolute.flags & kPhysicsRevoluteMotorEnabled) && revolute.motor.maxForce > 0;
        // With free spin and a target of 10, the motor is off at speed 12 but on at 8 or at -3.
        // The library takes an impulse as the motor's limit, so the largest force is multiplied by
        // the step.
        const float target = revolute.motor.velocityTarget;
        // A free-spinning motor only drives, never brakes.
        if (motor && revolute.motor.freeSpin && speed * target >= 0 && std::fabs(speed) >= std::fabs(target))
            motor = false;
        // The library's motor, like ours, drives actor 0 against actor 1 about actor 0's axis.
        hinge->enableAngularMotor(motor, std::clamp(target, -1e30f, 1e30f), revolute.motor.maxForce * step);
        if (revolute.flags & kPhysicsRevoluteSpringEnabled)
        {
            // A damped spring about the axis: spring 100, damper 5, target 0, angle 0.2 and speed
            // 1 give -(20 + 5) = -25. Actor 0 receives it and actor 1 its opposite.
            const float torque =
                -(revolute.spring.spring * (angle - revolute.spring.targetValue) + revolute.spring.damper * speed);
            ownTorque = axis * torque;
            if (a != nullptr)
            {
                a->applyTorque(ownTorque);
                a->activate(true);
            }
            if (b != nullptr)
            {
                b->applyTorque(-ownTorque);
                b->activate(true);
            }
        }
        return;
    }
    // A six-motion joint needs nothing here, since its springs and motors are part of its
    // constraint.
    if (type != kPhysicsDistanceJoint)
        return;
    const btVector3 pa = WorldFrame(0).getOrigin(), pb = WorldFrame(1).getOrigin();
    const btVector3 delta = pb - pa;
    const float length = float(delta.length());
    // Anchors that coincide give no direction to push or pull along.
    if (length < 1e-6f)
        return;
    const btVector3 direction = delta / length;
    // Despite its name, positive when the anchors are moving apart: it is the second's velocity
    // against the first's, along the line from first to second.
    const float closing = float((PointVelocity(b, pb) - PointVelocity(a, pa)).dot(direction));
    const float maxDistance = distance.maxDistance, minDistance = distance.minDistance;
    // Signed error: positive beyond the maximum, negative below the minimum. With a maximum of 2,
    // a length of 2.5 gives 0.5; with a minimum of 1, a length of 0.4 gives -0.6. Between them no
    // force acts.
    float stretch = 0;
    if ((distance.flags & kPhysicsDistanceMaxEnabled) && length > maxDistance)
        stretch = length - maxDistance;
    else if ((distance.flags & kPhysicsDistanceMinEnabled) && length < minDistance)
        stretch = length - minDistance;
    else
        return;
    // Positive pulls the anchors together.
    float pull = 0;
    if (distance.flags & kPhysicsDistanceSpringEnabled)
    {
        pull = distance.spring.spring * stretch + distance.spring.damper * closing;
    }
    else
    {
        // A hard limit: the impulse that stops the anchors drifting apart further, with a share of the error.
        float inverseMass = 0;
        // Adds up how readily the anchors yield along the line, counting both the push on the mass
        // and the turn it causes. The world and bodies of infinite mass add nothing.
        for (btRigidBody* body : {a, b})
            if (body != nullptr && body->getInvMass() > 0)
            {
                const btVector3 r = (body == a ? pa : pb) - body->getCenterOfMassPosition();
                const btVector3 rn = r.cross(direction);
                inverseMass += float(body->getInvMass() + rn.dot(body->getInvInertiaTensorWorld() * rn));
            }
        // Neither side can be moved, and the division below would be by zero.
        if (inverseMass <= 0)
            return;
        // A fifth of the error is made up per step. With closing 1, stretch 0.1, step 0.02 and
        // inverse mass 2, the speed to remove is 1 + 1 = 2, the impulse 1 and the force 50. The
        // anchors then approach at 1, covering 0.02 in the step.
        pull = (closing + 0.2f * stretch / step) / inverseMass / step;
        // A maximum may only pull and a minimum only push. If the anchors are already returning
        // faster than needed, the limit must not slow them.
        if (stretch > 0 ? pull < 0 : pull > 0)
            return;
    }
    // The force points from the first anchor to the second, so a positive pull draws actor 0
    // towards actor 1 and the reverse. Applied at the anchors, it also turns the bodies.
    ownForce = direction * pull;
    if (a != nullptr)
    {
        a->applyForce(ownForce, pa - a->getCenterOfMassPosition());
        a->activate(true);
    }
    if (b != nullptr)
    {
        b->applyForce(-ownForce, pb - b->getCenterOfMassPosition());
        b->activate(true);
    }
}

// Tells whether the last step's load went past a breaking limit. The impulse is written only when
// the answer is true.
bool JointImpl::Broke(float step, float& impulse) const
{
    if (!inWorld)
        return false;
    const PhysicsJointDesc& d = Desc();
    // A distance joint is judged by its own force. For the others the solver's force takes its
    // place, while a hinge's spring torque is added to the solver's.
    btVector3 force = ownForce, torque = ownTorque;
    if (constraint != nullptr)
    {
        // The feedback is kept per body, and the heavier loaded side decides.
        force = feedback.m_appliedForceBodyA.length2() >= feedback.m_appliedForceBodyB.length2()
                    ? feedback.m_appliedForceBodyA
                    : feedback.m_appliedForceBodyB;
        const btVector3 t = feedback.m_appliedTorqueBodyA.length2() >= feedback.m_appliedTorqueBodyB.length2()
                                ? feedback.m_appliedTorqueBodyA
                                : feedback.m_appliedTorqueBodyB;
        torque += t;
    }
    // The solver's impulses come back as forces over the step; the limits are forces.
    const float f = float(force.length()), t = float(torque.length());
    if (BreaksAt(d.maxForce) && f > d.maxForce)
    {
        // Force goes before torque: if both are past their limits, the impulse reported is the
        // force's. A force of 500 over a step of 0.02 gives 10.
        impulse = f * step;
        return true;
    }
    if (BreaksAt(d.maxTorque) && t > d.maxTorque)
    {
        impulse = t * step;
        return true;
    }
    return false;
}

// Corrects drift the solver left by placing a body directly, without changing its velocity. The
// joint's turn is put right first and its anchor second. An error within the allowed angle or
// distance is left alone; beyond it the whole error is removed, not just the excess.
void JointImpl::Project()
{
    if (!inWorld || type == kPhysicsDistanceJoint)
        return;
    int mode = 0;
    float reach = 0, turn = 0;
    bool linearLocked[3] = {true, true, true};
    bool angularLocked[3] = {true, true, true};
    int freeAxis = -1;
    if (type == kPhysicsRevoluteJoint)
    {
        mode = revolute.projectionMode;
        reach = revolute.projectionDistance;
        turn = revolute.projectionAngle;
        // A hinge is free about its frame's Z axis and locked in everything else.
        angularLocked[2] = false;
    }
    else
    {
        mode = sixDof.projectionMode;
        reach = sixDof.projectionDistance;
        turn = sixDof.projectionAngle;
        // In the order of the frame's axes: twist about X, swing 1 about Y, swing 2 about Z.
        const int linear[3] = {sixDof.xMotion, sixDof.yMotion, sixDof.zMotion};
        const int angular[3] = {sixDof.twistMotion, sixDof.swing1Motion, sixDof.swing2Motion};
        for (int i = 0; i < 3; ++i)
        {
            linearLocked[i] = linear[i] == kPhysicsMotionLocked;
            angularLocked[i] = angular[i] == kPhysicsMotionLocked;
        }
    }
    if (mode == kPhysicsProjectionNone)
        return;
    // The joint's own body follows the other; a swapped or world-held one the reverse.
    const int mover = Moves(actors[0]) ? 0 : Moves(actors[1]) ? 1 : -1;
    if (mover < 0)
        return;
    const int other = 1 - mover;
    btRigidBody* body = Body(mover);
    const int lockedTurns = int(angularLocked[0]) + int(angularLocked[1]) + int(angularLocked[2]);
    // Other modes correct the position alone. With fewer than two turns locked there is no single
    // axis to line up, so the orientation is left as it is.
    if (mode == kPhysicsProjectionPointMinDistance && lockedTurns >= 2)
    {
        const btTransform wm = WorldFrame(mover), wo = WorldFrame(other);
        btQuaternion correction;
        if (lockedTurns == 3)
        {
            correction = wo.getRotation() * wm.getRotation().inverse();
        }
        else
        {
            for (int i = 0; i < 3; ++i)
                if (!angularLocked[i])
                    freeAxis = i;
            // With one turn free, the shortest arc brings the two free axes together and leaves
            // the turn about them alone.
            correction = shortestArcQuat(wm.getBasis().getColumn(freeAxis), wo.getBasis().getColumn(freeAxis));
        }
        correction.normalize();
        if (correction.getAngleShortestPath() > turn)
        {
            const btVector3 pivot = wm.getOrigin();
            btTransform t = body->getWorldTransform();
            // Turns about the anchor instead of the centre of mass, so that the anchor stays where
            // it is.
            const btTransform turnAbout(correction, pivot - quatRotate(correction, pivot));
            t = turnAbout * t;
            body->setWorldTransform(t);
            // The interpolation pose is moved along, as the library would otherwise interpolate
            // from the place the body was taken from.
            body->setInterpolationWorldTransform(t);
        }
    }
    const btTransform wm = WorldFrame(mover), wo = WorldFrame(other);
    // The error is measured along the other frame's axes so that free and limited ones can be
    // dropped: with X free, (0.3, 0.05, 0) becomes (0, 0.05, 0).
    btVector3 local = wo.getBasis().transpose() * (wo.getOrigin() - wm.getOrigin());
    for (int i = 0; i < 3; ++i)
        if (!linearLocked[i])
            local[i] = 0;
    const btVector3 error = wo.getBasis() * local;
    if (error.length() > reach)
    {
        btTransform t = body->getWorldTransform();
        t.setOrigin(t.getOrigin() + error);
        body->setWorldTransform(t);
        body->setInterpolationWorldTransform(t);
    }
    // The body was moved behind the actor's back, so the actor's pose has to be brought up to
    // date.
    actors[mover]->SyncPoseFromBody();
}

int PhysicsJoint::GetType() const
{
    return static_cast<const JointImpl*>(this)->type;
}

int PhysicsJoint::GetState() const
{
    return static_cast<const JointImpl*>(this)->state;
}

PhysicsScene& PhysicsJoint::GetScene() const
{
    return *static_cast<const JointImpl*>(this)->scene;
}

void* PhysicsJoint::GetUserData() const
{
    return static_cast<const JointImpl*>(this)->Desc().userData;
}

bool PhysicsJoint::SaveToDesc(PhysicsJointDesc& desc) const
{
    const auto& j = *static_cast<const JointImpl*>(this);
    // The caller's descriptor must be of the joint's type; otherwise it is left untouched.
    if (desc.GetType() != j.type)
        return false;
    switch (j.type)
    {
    case kPhysicsRevoluteJoint:
        static_cast<PhysicsRevoluteJointDesc&>(desc) = j.revolute;
        break;
    case kPhysicsSixDofJoint:
        static_cast<PhysicsSixDofJointDesc&>(desc) = j.sixDof;
        break;
    default:
        static_cast<PhysicsDistanceJointDesc&>(desc) = j.distance;
        break;
    }
    // An actor that went reads back as the world.
    for (int i = 0; i < 2; ++i)
        desc.actor[i] = j.actors[i];
    return true;
}

// Replaces the whole descriptor and builds the joint again. A refused descriptor changes nothing.
bool PhysicsJoint::LoadFromDesc(const PhysicsJointDesc& desc)
{
    auto& j = *static_cast<JointImpl*>(this);
    if (desc.GetType() != j.type || !DescIsValid(desc))
        return false;
    j.StoreDesc(desc);
    // A new descriptor brings an unbound joint back to life. In a state other than these two, the
    // joint stores the descriptor but is not built.
    if (j.state == kPhysicsJointUnbound)
        j.state = kPhysicsJointSimulating;
    if (j.state == kPhysicsJointSimulating)
        j.Build();
    return true;
}

// The load on actor 0's side, which may be less than the one Broke judges by, since that takes the
// greater of the two sides.
PhysicsVec3 PhysicsJoint::GetLastForce() const
{
    const auto& j = *static_cast<const JointImpl*>(this);
    return FromBt(j.constraint != nullptr ? j.feedback.m_appliedForceBodyA : j.ownForce);
}

PhysicsVec3 PhysicsJoint::GetLastTorque() const
{
    const auto& j = *static_cast<const JointImpl*>(this);
    return FromBt(j.constraint != nullptr ? j.feedback.m_appliedTorqueBodyA + j.ownTorque : j.ownTorque);
}

PhysicsJoint* PhysicsScene::CreateJoint(const PhysicsJointDesc& desc)
{
    SceneImpl& s = Impl(*this);
    if (!DescIsValid(desc))
    {
        ReportKitError("Joint descriptor is invalid");
        return nullptr;
    }
    // Both actors must belong to this scene; one from another scene gives null without an error
    // report.
    for (PhysicsActor* actor : desc.actor)
        if (actor != nullptr && &actor->GetScene() != this)
            return nullptr;
    s.joints.push_back(std::make_unique<JointImpl>(s, desc));
    JointImpl* joint = s.joints.back().get();
    joint->Build();
    return joint;
}

void PhysicsScene::ReleaseJoint(PhysicsJoint& joint)
{
    SceneImpl& s = Impl(*this);
    auto it = std::find_if(s.joints.begin(), s.joints.end(), [&](const auto& p) { return p.get() == &joint; });
    // Erasing destroys the joint, whose destructor takes the constraint out of the world, so the
    // reference is dead afterwards. A joint that is not in this scene's list is ignored.
    if (it != s.joints.end())
        s.joints.erase(it);
}

int PhysicsScene::GetJointCount() const
{
    return int(Impl(*this).joints.size());
}
