#include "Platform/Physics/PhysicsKitPrivate.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsKitDetail;

// The library has no wheel of this kind: ours is a ray down the suspension, a spring and damper on the actor, and
// two tire forces from the slip speeds along and across the wheel. Motor and brake torques are kept but, like
// the steer angle, nothing drives them yet.

namespace
{
bool FiniteNotNegative(float v)
{
    return std::isfinite(v) && v >= 0;
}

// The ground under a wheel: the nearest solid shape of another actor whose group collides with the wheel's.
class WheelRay : public btCollisionWorld::ClosestRayResultCallback
{
public:
    WheelRay(const btVector3& from, const btVector3& to, const ShapeImpl& wheel)
        : ClosestRayResultCallback(from, to), m_Wheel(wheel)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != kActorObject || object->getUserPointer() == m_Wheel.actor)
            return false;
        const auto* actor = static_cast<const ActorImpl*>(object->getUserPointer());
        return m_Wheel.actor->scene->GroupsCollide(1u << m_Wheel.group, actor->GroupBits());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const auto* actor = static_cast<const ActorImpl*>(result.m_collisionObject->getUserPointer());
        int child = -1;
        if (actor->compound != nullptr && result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart == -1)
            child = result.m_localShapeInfo->m_triangleIndex;
        const ShapeImpl* shape = actor->ShapeForChild(child);
        if (shape == nullptr || !m_Wheel.actor->scene->ShapesCollide(&m_Wheel, shape))
            return m_closestHitFraction;
        m_Ground = actor;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const ActorImpl* m_Ground = nullptr;

private:
    const ShapeImpl& m_Wheel;
};

struct WheelContact
{
    ShapeImpl* wheel;
    btVector3 top;
    btVector3 up;
    btVector3 forward;
    btVector3 point;
    btVector3 normal;
    float compression;
    btRigidBody* ground;
};
} // namespace

bool PhysicsTireFunction::IsValid() const
{
    return extremumSlip > 0 && extremumSlip < asymptoteSlip && extremumValue > 0 && asymptoteValue > 0 &&
           std::isfinite(asymptoteSlip) && std::isfinite(extremumValue) && std::isfinite(asymptoteValue) &&
           std::isfinite(stiffnessFactor);
}

float PhysicsTireFunction::Evaluate(float slip) const
{
    slip = std::fabs(slip);
    float value;
    if (slip < extremumSlip)
    {
        // Rising with a slope, flat at the extremum.
        const float t = slip / extremumSlip;
        value = extremumValue * (1.5f * t - 0.5f * t * t * t);
    }
    else if (slip < asymptoteSlip)
    {
        const float u = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3 - 2 * u);
    }
    else
    {
        value = asymptoteValue;
    }
    return value * stiffnessFactor;
}

bool PhysicsWheelDesc::IsValid() const
{
    return std::isfinite(radius) && radius > 0 && std::isfinite(inverseWheelMass) && inverseWheelMass > 0 &&
           FiniteNotNegative(suspensionTravel) && FiniteNotNegative(brakeTorque) && suspension.spring >= 0 &&
           suspension.damper >= 0 && longitudinal.IsValid() && lateral.IsValid();
}

void SceneImpl::SimulateWheels(ActorImpl& actor, float step)
{
    auto* body = static_cast<btRigidBody*>(actor.object.get());
    std::vector<WheelContact> contacts;
    const btTransform pose = body->getWorldTransform() * actor.massLocalPose.inverse();
    for (ShapeImpl* s : actor.shapes)
    {
        if (s->type != kPhysicsWheelShape || s->IsTrigger())
            continue;
        const btTransform top = pose * ToBt(s->localPose);
        const btVector3 up = top.getBasis().getColumn(1);
        const float reach = s->wheel.suspensionTravel + s->wheel.radius;
        const btVector3 from = top.getOrigin(), to = from - up * reach;
        WheelRay ray(from, to, *s);
        world->rayTest(from, to, ray);
        s->wheelContact = ray.hasHit();
        if (!s->wheelContact)
        {
            s->wheelCompression = -1;
            continue;
        }
        const float position = std::clamp(float(ray.m_closestHitFraction) * reach - s->wheel.radius, 0.0f,
                                          s->wheel.suspensionTravel);
        s->wheelContactPoint = ray.m_hitPointWorld;
        s->wheelContactNormal = ray.m_hitNormalWorld.normalized();
        WheelContact c{s, from, up, top.getBasis().getColumn(2), ray.m_hitPointWorld, s->wheelContactNormal,
                       s->wheel.suspensionTravel - position, nullptr};
        if (ray.m_Ground != nullptr && ray.m_Ground->dynamic && !ray.m_Ground->IsKinematic())
            c.ground = static_cast<btRigidBody*>(ray.m_Ground->object.get());
        contacts.push_back(c);
    }
    if (contacts.empty())
        return;
    for (WheelContact& c : contacts)
    {
        ShapeImpl& w = *c.wheel;
        const float previous = w.wheelCompression < 0 ? c.compression : w.wheelCompression;
        w.wheelCompression = c.compression;
        const float rate = (c.compression - previous) / step;
        const PhysicsSpringDesc& spring = w.wheel.suspension;
        const float target = spring.targetValue * w.wheel.suspensionTravel;
        const float push = std::max(0.0f, spring.spring * (c.compression - target) + spring.damper * rate);
        btVector3 force = c.up * push;

        const btVector3 arm = c.point - body->getCenterOfMassPosition();
        btVector3 velocity = body->getVelocityInLocalPoint(arm);
        if (c.ground != nullptr)
            velocity -= c.ground->getVelocityInLocalPoint(c.point - c.ground->getCenterOfMassPosition());
        btVector3 forward = c.forward - c.normal * c.normal.dot(c.forward);
        if (forward.fuzzyZero())
            forward = btVector3(0, 0, 1);
        forward.normalize();
        const btVector3 side = c.normal.cross(forward);
        const float along = float(velocity.dot(forward)), across = float(velocity.dot(side));

        // A force is never larger than the one that takes the slip away within the step. The body's share is
        // its mass as felt at the contact along the force, split between the wheels: a force below the centre
        // of mass also turns the body, which a share of the plain mass would leave out and overshoot.
        if (body->getInvMass() > 0)
        {
            const float count = float(contacts.size());
            const float forwardShare = 1 / (float(body->computeImpulseDenominator(c.point, forward)) * count);
            const float sideShare = 1 / (float(body->computeImpulseDenominator(c.point, side)) * count);
            const float r = w.wheel.radius;
            const float inertia = r * r / w.wheel.inverseWheelMass;
            const float slip = w.wheelSpin * r - along;
            const float reduction = (r * r / inertia + 1 / forwardShare) * step;
            float longitudinal = w.wheel.longitudinal.Evaluate(slip);
            longitudinal = std::min(longitudinal, std::fabs(slip) / reduction);
            longitudinal = slip >= 0 ? longitudinal : -longitudinal;
            w.wheelSpin -= longitudinal * r / inertia * step;
            // Across the wheel it also holds its share of the body against gravity's pull along the ground and
            // its own spring's push where the body leans, so that a car parked across a slope stays put rather
            // than creeping down it.
            const float massShare = float(1 / body->getInvMass()) / count;
            const float hold = across * sideShare / step + float(body->getGravity().dot(side)) * massShare +
                               float(force.dot(side));
            float lateral = std::min(w.wheel.lateral.Evaluate(across), std::fabs(hold));
            lateral = hold >= 0 ? -lateral : lateral;
            force += forward * longitudinal + side * lateral;
        }
        body->applyForce(force, arm);
        if (c.ground != nullptr)
        {
            c.ground->applyForce(-force, c.point - c.ground->getCenterOfMassPosition());
            c.ground->activate(true);
        }
    }
    body->activate(true);
}

PhysicsWheelDesc PhysicsShape::GetWheelDesc() const
{
    return Impl(*this).wheel;
}

void PhysicsShape::SetSuspensionTravel(float travel)
{
    Impl(*this).wheel.suspensionTravel = travel;
}

void PhysicsShape::SetSuspension(const PhysicsSpringDesc& spring)
{
    Impl(*this).wheel.suspension = spring;
}

void PhysicsShape::SetLongitudinalTireForceFunction(const PhysicsTireFunction& function)
{
    Impl(*this).wheel.longitudinal = function;
}

void PhysicsShape::SetLateralTireForceFunction(const PhysicsTireFunction& function)
{
    Impl(*this).wheel.lateral = function;
}

void PhysicsShape::SetInverseWheelMass(float inverseMass)
{
    Impl(*this).wheel.inverseWheelMass = inverseMass;
}

bool PhysicsShape::GetWheelContact(PhysicsVec3& point, PhysicsVec3& normal, float& suspensionPosition) const
{
    const ShapeImpl& s = Impl(*this);
    if (s.type != kPhysicsWheelShape || !s.wheelContact)
        return false;
    point = FromBt(s.wheelContactPoint);
    normal = FromBt(s.wheelContactNormal);
    suspensionPosition = s.wheel.suspensionTravel - s.wheelCompression;
    return true;
}
