/*
 * Moves a capsule through a scene by sweeping it and keeps a kinematic actor at the place the
 * sweeps reach. PhysicsController::Move checks the displacement, runs MoveOnce on a copy of the
 * position, then stores the result and hands it to PlaceActor. Every sweep goes through a
 * ControllerSweep, which filters actors and shapes by group and keeps the nearest hit that opposes
 * the motion. The manager creates a controller together with its actor, with the controller's
 * memory taken from the manager's allocator, and releases both together. The position is the
 * centre of the capsule, so changing its size moves its base.
 */
#include "Platform/Physics/PhysicsController.h"

#include "Platform/Physics/PhysicsKitPrivate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

using namespace PhysicsKitDetail;

// The library's own character controller reports neither collision flags nor the shapes it touched; ours is a
// capsule swept through the scene: an up pass (the upward motion and the step offset), a side pass that slides
// along what it meets, and a down pass that lands, each sweep stopping just short of the hit.

namespace
{
// Bounds the side pass: motion still left after the eighth contact is dropped.
constexpr int kMaxSlideIterations = 8;
// How far short of a hit a sweep stops, so that the next one does not start inside it.
constexpr float kContactBackoff = 0.001f;
// Motions no longer than this count as none, which also keeps the divisions by a length away from
// zero. It is squared where it is compared with length2().
constexpr float kSmallestMotion = 1e-6f;

enum SweepPass
{
    kPassUp,
    kPassSide,
    kPassDown,
};

// ControllerSweep holds a reference to this class while its methods in turn create sweeps;
// needsCollision, which reads its members, is therefore defined after it.
class ControllerImpl;

// Solid shapes of actors other than the controller's own.
class SurfaceRay : public btCollisionWorld::ClosestRayResultCallback
{
public:
    SurfaceRay(const btVector3& from, const btVector3& to, const btCollisionObject* own)
        : ClosestRayResultCallback(from, to), m_Own(own)
    {
    }
    // Replaces the library's own filter by group and mask. The user index tells actors from the
    // other objects in the world.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != m_Own && object->getUserIndex() == kActorObject;
    }

private:
    const btCollisionObject* m_Own;
};

// Collects the nearest accepted hit of one sweep. It is made anew for each sweep, because the
// closest fraction left by an earlier one would hide farther hits.
class ControllerSweep : public btCollisionWorld::ConvexResultCallback
{
public:
    ControllerSweep(const ControllerImpl& controller, uint32_t groups, const btVector3& direction)
        : m_Controller(controller), m_Groups(groups), m_Direction(direction)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    // These four are set together by addSingleResult and mean something only when hasHit() is
    // true. The pointers are borrowed from the scene.
    const ShapeImpl* shape = nullptr;
    const ActorImpl* actor = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

private:
    const ControllerImpl& m_Controller;
    uint32_t m_Groups;
    // A unit vector: addSingleResult compares its dot product with a normal against a fixed
    // threshold.
    btVector3 m_Direction;
};

// The position here is the one that counts, and the actor follows it. The capsule that is swept is
// a query shape of its own, wider than the actor's by the skin.
class ControllerImpl : public PhysicsController
{
public:
    ControllerImpl(SceneImpl& owner, const PhysicsCapsuleControllerDesc& description, ActorImpl& proxy)
        : scene(&owner), desc(description), actor(&proxy)
    {
        up = btVector3(0, 0, 0);
        up[std::clamp(desc.upDirection, 0, 2)] = 1;
        // The library's capsule stands along Y, so this turns Y onto the up axis. With upDirection
        // 2, up is (0, 0, 1) and the capsule stands along Z.
        orientation = shortestArcQuat(btVector3(0, 1, 0), up);
        position = btVector3(btScalar(desc.position.x), btScalar(desc.position.y), btScalar(desc.position.z));
        RebuildSweepShape();
    }

    void RebuildSweepShape()
    {
        // The library takes the height between the cap centres. Radius 0.4, height 1.0 and skin
        // 0.1 give a swept capsule 1.0 + 2 * 0.5 = 2.0 tall, while the actor's is 1.8. It has to
        // be rebuilt after any change to these values.
        sweepShape = std::make_unique<btCapsuleShape>(desc.radius + desc.skinWidth, desc.height);
    }

    // The limit is a cosine, not an angle: 0.707 accepts slopes up to about 45 degrees. Undersides
    // have a negative dot product and are never walkable, as IsValid demands a limit of at least
    // 0.
    bool Walkable(const btVector3& n) const { return float(n.dot(up)) >= desc.slopeLimit; }
    // The height of the bottom of the capsule's skin with its centre there.
    float BaseHeight(const btVector3& at) const
    {
        return float(at.dot(up)) - (desc.height * 0.5f + desc.radius + desc.skinWidth);
    }

    // The surface under a touched point: a box's edge touched by the capsule's cap reads as the face beyond it.
    btVector3 SurfaceNormal(const btVector3& point, const btVector3& sweepNormal) const
    {
        // The level part of the normal, reversed, points into the obstacle. A contact from
        // straight below or above has no such part, and its normal is already the answer.
        btVector3 away = -(sweepNormal - up * sweepNormal.dot(up));
        if (away.fuzzyZero())
            return sweepNormal;
        away.normalize();
        // The ray starts 0.01 further into the obstacle and 0.05 above the point, and ends 0.05
        // below it. On the edge of a step it meets the level top, although the cap touched the
        // edge at a slant.
        const btVector3 from = point + away * 0.01f + up * 0.05f, to = from - up * 0.1f;
        SurfaceRay ray(from, to, actor->object.get());
        scene->world->rayTest(from, to, ray);
        if (!ray.hasHit())
            return sweepNormal;
        return ray.m_hitNormalWorld.normalized();
    }

    // Called in the middle of a move, while Move still works on its copy: GetPosition in a
    // callback gives the position from before the move. A move repeated without the step reports
    // its hits again.
    void Report(const ControllerSweep& sweep, const btVector3& direction, float length)
    {
        // Another controller is reported as a controller only, never also as a shape.
        if (sweep.actor != nullptr && sweep.actor->controller != nullptr)
        {
            if (desc.hitReport != nullptr)
                desc.hitReport->OnControllerHit(*this, *static_cast<PhysicsController*>(sweep.actor->controller));
            return;
        }
        if (desc.hitReport == nullptr || sweep.shape == nullptr)
            return;
        PhysicsControllerShapeHit hit;
        hit.controller = this;
        hit.shape = const_cast<ShapeImpl*>(sweep.shape);
        hit.worldPosition = {double(sweep.point.x()), double(sweep.point.y()), double(sweep.point.z())};
        hit.worldNormal = FromBt(sweep.normal);
        hit.direction = FromBt(direction);
        // The length of the motion that was tried, not the distance covered before the hit.
        hit.length = length;
        desc.hitReport->OnShapeHit(hit);
    }

    // One sweep of the capsule from the position; the distance it can go, or the full length without a hit.
    bool Sweep(const btVector3& from, const btVector3& motion, ControllerSweep& sweep, float& travel) const
    {
        const float length = float(motion.length());
        // Both ends share one orientation, so the capsule is moved without turning.
        const btTransform start(orientation, from), end(orientation, from + motion);
        scene->world->convexSweepTest(sweepShape.get(), start, end, sweep);
        if (!sweep.hasHit())
        {
            travel = length;
            return false;
        }
        // A hit at fraction 0.5 of a motion of 0.2 gives 0.1 - 0.001 = 0.099. A hit nearer than
        // the back-off gives 0 rather than a step backwards.
        travel = std::max(0.0f, float(sweep.m_closestHitFraction) * length - kContactBackoff);
        return true;
    }

    // A pass straight along the motion, stopping at the first hit; the distance moved.
    float StraightPass(btVector3& at, const btVector3& motion, uint32_t groups, bool& hit, btVector3& hitNormal,
                       btVector3& hitPoint)
    {
        // Callers reuse the same flag for several passes, so it is cleared even when the motion is
        // too short to sweep. The normal and the point are written only on a hit.
        hit = false;
        const float length = float(motion.length());
        if (length <= kSmallestMotion)
            return 0;
        const btVector3 direction = motion / length;
        ControllerSweep sweep(*this, groups, direction);
        float travel = 0;
        hit = Sweep(at, motion, sweep, travel);
        at += direction * travel;
        if (hit)
        {
            hitNormal = sweep.normal;
            hitPoint = sweep.point;
            Report(sweep, direction, length);
        }
        return travel;
    }

    // The side pass: slides along what it meets; steep surfaces (and any, climbing constrained) act as walls.
    bool SlidePass(btVector3& at, const btVector3& motion, uint32_t groups, float minDistance, float climbLimit)
    {
        bool touched = false;
        btVector3 remaining = motion;
        const btVector3 intended = motion;
        // The caller's minimum also ends the slide, but a zero or negative one cannot push the
        // limit below the smallest motion.
        const float stop = std::max(minDistance, kSmallestMotion);
        for (int i = 0; i < kMaxSlideIterations; ++i)
        {
            const float length = float(remaining.length());
            if (length <= stop)
                break;
            const btVector3 direction = remaining / length;
            ControllerSweep sweep(*this, groups, direction);
            float travel = 0;
            if (!Sweep(at, remaining, sweep, travel))
            {
                at += remaining;
                break;
            }
            touched = true;
            at += direction * travel;
            Report(sweep, direction, length);
            // A walkable slope keeps its full normal, so the slide climbs it. For a wall the
            // vertical part is removed, so the slide stays level and cannot carry the capsule up.
            btVector3 n = sweep.normal;
            if (!Walkable(n) || float(sweep.point.dot(up)) > climbLimit)
            {
                n -= up * n.dot(up);
                // Nothing level is left of the normal, so there is no wall direction to slide
                // along.
                if (n.fuzzyZero())
                    break;
                n.normalize();
            }
            // Takes away the part of the rest that runs into the surface. With 0.6 left along (1,
            // 0, 0) and the normal (-0.6, 0, 0.8), the dot product is -0.36 and (0.384, 0, 0.288)
            // remains, which runs along the wall.
            const btVector3 left = direction * (length - travel);
            remaining = left - n * left.dot(n);
            // Ends a head-on hit, where nothing remains, and a corner whose second wall would turn
            // the slide back against the intended motion.
            if (remaining.dot(intended) <= 0)
                break;
        }
        return touched;
    }

    // Works on the caller's position and returns the collision flags of the passes. The last
    // parameter permits the step offset; Move passes true, and the repeat below passes false.
    uint32_t MoveOnce(btVector3& at, const btVector3& displacement, uint32_t groups, float minDistance, bool step)
    {
        uint32_t flags = 0;
        const float vertical = float(displacement.dot(up));
        const btVector3 side = displacement - up * vertical;
        const bool sideways = side.length2() > kSmallestMotion * kSmallestMotion;
        // The step is added only when there is sideways motion, so a character that merely falls
        // or jumps is not lifted.
        const float offset = step && sideways ? desc.stepOffset : 0.0f;
        const btVector3 start = at;

        // Up: the upward motion and the step offset, as far as the ceiling allows.
        float raised = 0;
        // Rising by 0.2 with a step offset of 0.3 sweeps 0.5 upwards in one pass.
        const float upLength = std::max(vertical, 0.0f) + offset;
        btVector3 normal, point;
        bool hit = false;
        if (upLength > kSmallestMotion)
        {
            raised = StraightPass(at, up * upLength, groups, hit, normal, point);
            if (hit)
                flags |= kPhysicsControllerCollisionUp;
        }
        // Only the part of the climb that belongs to the step is taken back later. Raised 0.35 of
        // those 0.5 under a ceiling, 0.2 is the wanted rise and 0.15 the step; raised only 0.1,
        // the step is 0.
        const float stepUsed = std::max(0.0f, raised - std::max(vertical, 0.0f));
        // The round base would ride up over an edge it meets while raised: climbing constrained, what lies
        // higher than the step offset above the base is a wall.
        const bool constrained = desc.climbingMode == kPhysicsControllerClimbConstrained;
        // A height along the up axis, comparable with a contact point's. A base at 1.0 with a step
        // offset of 0.3 and no rise gives 1.3, so a contact at 1.5 is a wall. Infinity switches
        // the test off.
        const float climbLimit = constrained && stepUsed > 0
                                     ? BaseHeight(start) + std::max(vertical, 0.0f) + desc.stepOffset
                                     : std::numeric_limits<float>::infinity();

        if (sideways && SlidePass(at, side, groups, minDistance, climbLimit))
            flags |= kPhysicsControllerCollisionSides;

        // Down: the downward motion and as much of the step as was climbed.
        const float downLength = std::max(-vertical, 0.0f) + stepUsed;
        // Falling 0.1 after a step of 0.3 sweeps 0.4 down. Without a landing the net change is the
        // fall of 0.1 alone.
        if (downLength > kSmallestMotion)
        {
            StraightPass(at, -up * downLength, groups, hit, normal, point);
            if (hit)
            {
                flags |= kPhysicsControllerCollisionDown;
                // The margin is twice the distance by which a sweep stops short of its hit.
                const bool tooHigh = float(point.dot(up)) > climbLimit + 2 * kContactBackoff;
                if (constrained && stepUsed > 0 &&
                    (tooHigh || (!Walkable(normal) && !Walkable(SurfaceNormal(point, normal)))))
                {
                    // Landed on a slope too steep to climb: the move again, without stepping up.
                    at = start;
                    // The flags of the first try are dropped with its position. The repeat has no
                    // step offset, so its stepUsed is 0 and it cannot come back here: the
                    // recursion is one level deep.
                    return MoveOnce(at, displacement, groups, minDistance, false);
                }
            }
        }
        return flags;
    }

    void PlaceActor()
    {
        // The body's transform alone, so that the next step gives the kinematic body the speed of the move.
        actor->pose.setOrigin(position);
        actor->object->setWorldTransform(actor->ObjectTransform());
        // Refreshes the actor's box in the broadphase at once, so that queries made before the
        // next step find it at its new place.
        if (actor->inWorld)
            scene->world->updateSingleAabb(actor->object.get());
    }

    SceneImpl* scene;
    // The step offset, radius and height in here follow the setters, but desc.position keeps the
    // starting point; the current one is in position.
    PhysicsCapsuleControllerDesc desc;
    ActorImpl* actor;
    btVector3 up;
    btQuaternion orientation;
    btVector3 position;
    std::unique_ptr<btCapsuleShape> sweepShape;
};

bool ControllerSweep::needsCollision(btBroadphaseProxy* proxy) const
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The user index is checked before the user pointer is taken for an actor.
    if (object->getUserIndex() != kActorObject || object->getUserPointer() == m_Controller.actor)
        return false;
    const auto* other = static_cast<const ActorImpl*>(object->getUserPointer());
    if (other->actorFlags & kPhysicsActorDisableCollision)
        return false;
    if (other->controller != nullptr && m_Controller.desc.interactionMode == kPhysicsControllerInteractionExclude)
        return false;
    // A coarse test on the whole actor: one shape in an active group lets it through, and
    // addSingleResult then checks the shape that was hit.
    return (other->GroupBits() & m_Groups) != 0;
}

// Returning the closest fraction unchanged ignores a hit and lets the sweep go on looking. Moving
// along (1, 0, 0) over a floor with the normal (0, 1, 0) gives a dot product of 0, so the ground
// underfoot does not block walking.
btScalar ControllerSweep::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace)
{
    const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                           : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                 result.m_hitNormalLocal;
    // Only what stands in the way: a surface the capsule moves along or away from does not stop it.
    if (n.dot(m_Direction) > -1e-4f)
        return m_closestHitFraction;
    const auto* other = static_cast<const ActorImpl*>(result.m_hitCollisionObject->getUserPointer());
    // For a compound the library reports the child's index as the triangle index, with a shape
    // part of -1. Checking the part keeps a mesh's triangle number from being taken for a child.
    int child = -1;
    if (other->compound != nullptr && result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart == -1)
        child = result.m_localShapeInfo->m_triangleIndex;
    const ShapeImpl* hitShape = other->ShapeForChild(child);
    // Groups are bit positions: a shape in group 3 needs the bit 8 in the mask.
    if (hitShape == nullptr || (m_Groups & (1u << hitShape->group)) == 0)
        return m_closestHitFraction;
    // Lowering the fraction below 1 is what makes hasHit() true, and it keeps farther hits from
    // replacing this one.
    m_closestHitFraction = result.m_hitFraction;
    shape = hitShape;
    actor = other;
    normal = n.fuzzyZero() ? n : n.normalized();
    // Despite its name, the library gives this point in world space for convex sweeps.
    point = result.m_hitPointLocal;
    return result.m_hitFraction;
}

// Keeps the controllers it created, which Release destroys along with it. It lies in its
// allocator's memory, so it is destroyed by hand and not with delete.
class ControllerManagerImpl : public PhysicsControllerManager
{
public:
    explicit ControllerManagerImpl(PhysicsAllocator& memory) : allocator(&memory) {}

    PhysicsAllocator* allocator;
    std::vector<ControllerImpl*> controllers;
};

ControllerImpl& ControllerImplOf(PhysicsController& c)
{
    return static_cast<ControllerImpl&>(c);
}

const ControllerImpl& ControllerImplOf(const PhysicsController& c)
{
    return static_cast<const ControllerImpl&>(c);
}

} // namespace

bool PhysicsCapsuleControllerDesc::IsValid() const
{
    // Infinity would pass the comparisons, hence the separate finite checks. Skin and step offset
    // may be 0, radius and height may not. CreateController uses upDirection unclamped as a vector
    // index, so its range matters.
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) && std::isfinite(slopeLimit) &&
           slopeLimit >= 0 && std::isfinite(skinWidth) && skinWidth >= 0 && std::isfinite(stepOffset) &&
           stepOffset >= 0 && std::isfinite(radius) && radius > 0 && std::isfinite(height) && height > 0 &&
           upDirection >= 0 && upDirection <= 2;
}

PhysicsControllerManager* PhysicsControllerManager::Create(PhysicsAllocator& allocator)
{
    void* block = allocator.Malloc(sizeof(ControllerManagerImpl));
    return block != nullptr ? new (block) ControllerManagerImpl(allocator) : nullptr;
}

// Accepts null. Scenes that hold the controllers' actors must still exist, because each controller
// releases its actor here.
void PhysicsControllerManager::Release(PhysicsControllerManager* manager)
{
    auto* m = static_cast<ControllerManagerImpl*>(manager);
    if (m == nullptr)
        return;
    // ReleaseController erases the entry it is given, which is what ends this loop.
    while (!m->controllers.empty())
        m->ReleaseController(*m->controllers.back());
    // Read out before the destructor runs, since the pointer lies inside the manager itself.
    PhysicsAllocator& allocator = *m->allocator;
    m->~ControllerManagerImpl();
    allocator.Free(m);
}

PhysicsController* PhysicsControllerManager::CreateController(PhysicsScene& scene,
                                                              const PhysicsCapsuleControllerDesc& desc)
{
    if (!desc.IsValid())
    {
        ReportKitError("Character controller descriptor is invalid");
        return nullptr;
    }
    // Kinematic, so the actor goes where PlaceActor puts it and is not pushed by the simulation.
    PhysicsBodyDesc body;
    body.flags = kPhysicsKinematic;
    PhysicsActorDesc actorDesc;
    actorDesc.body = &body;
    actorDesc.globalPose.position = {float(desc.position.x), float(desc.position.y), float(desc.position.z)};
    PhysicsShapeDesc shape;
    shape.type = kPhysicsCapsuleShape;
    // The actor's capsule has no skin; only the swept one is widened.
    shape.dimensions = {desc.radius, desc.height, 0};
    btVector3 axis(0, 0, 0);
    axis[desc.upDirection] = 1;
    shape.localPose.rotation = FromBt(shortestArcQuat(btVector3(0, 1, 0), axis));
    actorDesc.shapes.push_back(shape);
    PhysicsActor* actor = scene.CreateActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    auto& manager = static_cast<ControllerManagerImpl&>(*this);
    void* block = manager.allocator->Malloc(sizeof(ControllerImpl));
    if (block == nullptr)
    {
        // The actor already exists at this point and would stay in the scene without a controller.
        scene.ReleaseActor(*actor);
        return nullptr;
    }
    auto* controller = new (block) ControllerImpl(Impl(scene), desc, Impl(*actor));
    manager.controllers.push_back(controller);
    // This link lets other controllers' sweeps recognise the actor as a controller, both to
    // exclude it and to report it.
    Impl(*actor).controller = controller;
    return controller;
}

void PhysicsControllerManager::ReleaseController(PhysicsController& controller)
{
    auto& manager = static_cast<ControllerManagerImpl&>(*this);
    auto it = std::find(manager.controllers.begin(), manager.controllers.end(), &controller);
    // A controller that this manager does not hold, such as one already released, is left alone.
    if (it == manager.controllers.end())
        return;
    ControllerImpl* c = *it;
    manager.controllers.erase(it);
    // The link is cleared before the actor is released, and the controller goes last because its
    // scene and actor pointers are needed until then.
    c->actor->controller = nullptr;
    c->scene->ReleaseActor(*c->actor);
    c->~ControllerImpl();
    manager.allocator->Free(c);
}

int PhysicsControllerManager::GetControllerCount() const
{
    return int(static_cast<const ControllerManagerImpl&>(*this).controllers.size());
}

// Returns the collision flags of the move, or 0 when nothing was tried. The groups are a bit mask
// of what can block it.
uint32_t PhysicsController::Move(const PhysicsVec3& displacement, uint32_t activeGroups, float minDistance,
                                 float /*sharpness*/)
{
    ControllerImpl& c = ControllerImplOf(*this);
    const btVector3 d = ToBt(displacement);
    // Rejects displacements that are not finite, including those whose squared length overflows,
    // and those no longer than the minimum. The position and the actor then stay untouched.
    if (!std::isfinite(float(d.length2())) || float(d.length()) <= std::max(minDistance, 0.0f) ||
        d.length2() <= kSmallestMotion * kSmallestMotion)
        return 0;
    btVector3 at = c.position;
    const uint32_t flags = c.MoveOnce(at, d, activeGroups, minDistance, true);
    c.position = at;
    c.PlaceActor();
    return flags;
}

PhysicsExtendedVec3 PhysicsController::GetPosition() const
{
    const btVector3& p = ControllerImplOf(*this).position;
    return {double(p.x()), double(p.y()), double(p.z())};
}

// Places the capsule directly, without a sweep, so it may end up overlapping other shapes. Returns
// false and changes nothing for a coordinate that is not finite.
bool PhysicsController::SetPosition(const PhysicsExtendedVec3& position)
{
    ControllerImpl& c = ControllerImplOf(*this);
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    c.position = btVector3(btScalar(position.x), btScalar(position.y), btScalar(position.z));
    c.PlaceActor();
    return true;
}

PhysicsActor& PhysicsController::GetActor() const
{
    return *ControllerImplOf(*this).actor;
}

void* PhysicsController::GetUserData() const
{
    return ControllerImplOf(*this).desc.userData;
}

// A negative or non-finite offset is ignored and the old one stays.
void PhysicsController::SetStepOffset(float offset)
{
    if (std::isfinite(offset) && offset >= 0)
        ControllerImplOf(*this).desc.stepOffset = offset;
}

float PhysicsController::GetStepOffset() const
{
    return ControllerImplOf(*this).desc.stepOffset;
}

void PhysicsController::SetRadius(float radius)
{
    ControllerImpl& c = ControllerImplOf(*this);
    // Written as a negation so that NaN is rejected too.
    if (!(radius > 0) || !std::isfinite(radius))
        return;
    c.desc.radius = radius;
    c.RebuildSweepShape();
    // Shape 0 is the capsule made in CreateController. It and the swept capsule have to change
    // together.
    if (PhysicsShape* shape = c.actor->GetShape(0))
        shape->SetRadius(radius);
}

// The centre stays where it is: going from 1.0 to 1.4 lowers the base by 0.2, and no sweep checks
// for room.
void PhysicsController::SetHeight(float height)
{
    ControllerImpl& c = ControllerImplOf(*this);
    if (!(height > 0) || !std::isfinite(height))
        return;
    c.desc.height = height;
    c.RebuildSweepShape();
    if (PhysicsShape* shape = c.actor->GetShape(0))
        shape->SetHeight(height);
}

float PhysicsController::GetRadius() const
{
    return ControllerImplOf(*this).desc.radius;
}

float PhysicsController::GetHeight() const
{
    return ControllerImplOf(*this).desc.height;
}

float PhysicsController::GetSkinWidth() const
{
    return ControllerImplOf(*this).desc.skinWidth;
}

float PhysicsController::GetSlopeLimit() const
{
    return ControllerImplOf(*this).desc.slopeLimit;
}

void PhysicsController::ReportSceneChanged()
{
    // Every move asks the scene afresh; there is nothing cached to forget.
}
