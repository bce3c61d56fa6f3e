/*
 * Implements physics actors on top of Bullet: a dynamic actor owns a rigid body, a static one a
 * plain collision object, and trigger shapes get ghost objects of their own. The actor's own
 * fields are the source of truth, and two methods push them to Bullet: RebuildObject when shapes
 * or the mass frame change, and ApplyBodyFlags when mass, flags or thresholds do. Bullet places a
 * body at its centre of mass, so poses are converted through massLocalPose in both directions.
 * Objects leave the world before the shapes they point to are altered or freed, and return
 * afterwards.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PhysicsKitDetail;

namespace
{
// Within rounding: a pose made from a matrix rarely comes back as the exact identity.
bool IsIdentity(const btTransform& t)
{
    // The origin is tested first, as most shape offsets fail there without a look at the nine
    // matrix entries.
    if (!t.getOrigin().fuzzyZero())
        return false;
    const btMatrix3x3& b = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(b[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f)
                return false;
    return true;
}

// Null for a static actor, which callers use as their test for one. The cast holds because the
// constructor gives dynamic actors, and no others, a btRigidBody.
btRigidBody* Body(const ActorImpl& a)
{
    return a.dynamic ? static_cast<btRigidBody*>(a.object.get()) : nullptr;
}

// Volume of a solid shape, by which the mass is shared out.
float ShapeVolume(const ShapeImpl& s)
{
    const PhysicsVec3& d = s.dimensions;
    switch (s.type)
    {
    // Dimensions are the radius in x for a sphere, half extents for a box, and radius x with
    // cylinder height y for a capsule. A box of half extents 0.5, 1, 1.5 gives 8 * 0.75 = 6; a
    // capsule of radius 1 and height 2 gives about 10.47.
    case kPhysicsSphereShape:
        return 4.18879f * d.x * d.x * d.x;
    case kPhysicsBoxShape:
        return 8.0f * d.x * d.y * d.z;
    case kPhysicsCapsuleShape:
        return 3.14159265f * d.x * d.x * (d.y + 1.33333f * d.x);
    // Other shapes count as their bounding box, which overstates a slanted or hollow one and so
    // gives it a larger share of the mass.
    default:
    {
        btVector3 lo, hi;
        s.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        return float(e.x() * e.y() * e.z());
    }
    }
}
} // namespace

// Builds the Bullet object first, then the shapes, and enters the world only in the final
// RebuildObject, when everything the scene may ask of the actor is in place.
ActorImpl::ActorImpl(SceneImpl& owner, const PhysicsActorDesc& desc)
    : scene(&owner),
      userData(desc.userData),
      dynamic(desc.body != nullptr),
      creationIndex(owner.nextCreationIndex++),
      pose(ToBt(desc.globalPose))
{
    if (dynamic)
    {
        const PhysicsBodyDesc& b = *desc.body;
        massLocalPose = ToBt(b.massLocalPose);
        inertia = ToBt(b.massSpaceInertia);
        mass = b.mass;
        linearDamping = b.linearDamping;
        angularDamping = b.angularDamping;
        maxAngularVelocity = b.maxAngularVelocity;
        sleepLinear = b.sleepLinearVelocity;
        sleepAngular = b.sleepAngularVelocity;
        bodyFlags = b.flags;
        // A Bullet body needs a collision shape at all times; this zero-radius sphere serves while
        // the actor has no solid shape.
        emptyShape = std::make_unique<btSphereShape>(0.0f);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, emptyShape.get(), ToBt(b.massSpaceInertia));
        // Bullet's own damping stays at zero; the actor's damping values live in its fields.
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        auto body = std::make_unique<btRigidBody>(info);
        // The body sits at the centre of mass, not at the actor's origin. The interpolation
        // transform is set to match so that the body does not appear to travel from Bullet's
        // default pose.
        body->setWorldTransform(pose * massLocalPose);
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->setLinearVelocity(ToBt(b.linearVelocity));
        body->setAngularVelocity(ToBt(b.angularVelocity));
        object = std::move(body);
    }
    else
    {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    object->setUserPointer(this);
    // Tells what the user pointer refers to: an actor here, a shape for the ghosts made in
    // RebuildObject.
    object->setUserIndex(kActorObject);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (const PhysicsShapeDesc& s : desc.shapes)
        shapes.push_back(new ShapeImpl(*this, s));
    if (dynamic)
        ApplyBodyFlags();
    RebuildObject();
}

// The order matters: the scene drops its references and the world lets go of the objects while the
// shapes they point to still exist.
ActorImpl::~ActorImpl()
{
    scene->ForgetBody(this);
    RemoveObject();
    for (ShapeImpl* s : shapes)
        delete s;
}

// For a static actor this is the bare pose; the code that places a static object multiplies in its
// shape's local pose itself.
btTransform ActorImpl::ObjectTransform() const
{
    return dynamic ? pose * massLocalPose : pose;
}

btTransform ActorImpl::ActorTransform() const
{
    return pose;
}

// The inverse of ObjectTransform: body = pose * massLocalPose, so pose = body * massLocalPose
// inverse. A static actor is skipped because its object's transform also contains the shape's
// local pose.
void ActorImpl::SyncPoseFromBody()
{
    if (dynamic)
        pose = object->getWorldTransform() * massLocalPose.inverse();
}

// One bit for each group in use: solids in groups 3 and 5 give 8 | 32 = 40. Triggers do not count,
// and an actor without solids gives 0. Groups must lie within 0 to 31 for the shift.
uint32_t ActorImpl::GroupBits() const
{
    uint32_t bits = 0;
    for (const ShapeImpl* s : solids)
        bits |= 1u << s->group;
    return bits;
}

// Children are added to the compound in the order of `solids`, so a child index is also an index
// there. Without a compound there is one shape in use and the index is ignored.
ShapeImpl* ActorImpl::ShapeForChild(int childIndex) const
{
    if (solids.empty())
        return nullptr;
    if (compound != nullptr && childIndex >= 0 && childIndex < int(solids.size()))
        return solids[childIndex];
    return solids[0];
}

// Takes the main object and the trigger ghosts out of the world. The main object is kept for
// reuse, while ghosts are destroyed and made anew by RebuildObject. A second call finds nothing
// left to do.
void ActorImpl::RemoveObject()
{
    if (inWorld)
    {
        scene->RemoveObject(object.get(), dynamic);
        inWorld = false;
    }
    for (ShapeImpl* s : shapes)
        if (s->ghost != nullptr)
        {
            scene->RemoveObject(s->ghost.get(), false);
            s->ghost.reset();
        }
}

// Derives the solid list, collision shape, world entry and ghosts afresh from `shapes`, `pose` and
// `massLocalPose`. Call it after a change to any of these that the Bullet shape must follow;
// `shapes` must hold no freed pointers by then.
void ActorImpl::RebuildObject()
{
    RemoveObject();
    solids.clear();
    for (ShapeImpl* s : shapes)
        if (s->IsSolid())
            solids.push_back(s);
    // The body may still point at the old compound here. That is harmless only because it has left
    // the world and gets its new shape below.
    compound.reset();

    btCollisionShape* collision = nullptr;
    // A single shape whose frame is the body's needs no compound around it.
    if (solids.size() == 1 && IsIdentity(massLocalPose.inverse() * ToBt(solids[0]->localPose)) && dynamic)
        collision = solids[0]->shape.get();
    else if (!solids.empty() && !dynamic)
    {
        // A static actor holds one shape; its object sits at the shape's pose.
        collision = solids[0]->shape.get();
    }
    else if (!solids.empty())
    {
        // A bounding tree over the children is built only for more than four; with fewer, testing
        // each child is enough.
        compound = std::make_unique<btCompoundShape>(solids.size() > 4, int(solids.size()));
        // Child poses are relative to the centre of mass. With no rotation, a centre at (0, 1, 0)
        // and a shape at (0, 3, 0) put the child at (0, 2, 0).
        const btTransform toBody = massLocalPose.inverse();
        for (ShapeImpl* s : solids)
            compound->addChildShape(toBody * ToBt(s->localPose), s->shape.get());
        collision = compound.get();
    }

    if (dynamic)
    {
        btRigidBody* body = Body(*this);
        body->setCollisionShape(collision != nullptr ? collision : emptyShape.get());
        body->setWorldTransform(pose * massLocalPose);
        // Comes after the new shape and solid list are set, since the continuous collision radius
        // is measured from them. `inWorld` is false here, so the call does not add the body, and
        // the next line does so once.
        ApplyBodyFlags();
        scene->AddObject(body, true);
        inWorld = true;
    }
    else if (collision != nullptr)
    {
        // A static actor with no solid shape never gets here and stays out of the world.
        object->setCollisionShape(collision);
        object->setWorldTransform(pose * ToBt(solids[0]->localPose));
        scene->AddObject(object.get(), false);
        inWorld = true;
    }

    for (ShapeImpl* s : shapes)
    {
        if (!s->IsTrigger())
            continue;
        // Each trigger gets its own ghost, because its overlaps are wanted per shape and must
        // cause no contact response. The flag for custom material callbacks is kept so that
        // contacts still reach the callback.
        s->ghost = std::make_unique<btGhostObject>();
        s->ghost->setCollisionShape(s->shape.get());
        s->ghost->setWorldTransform(s->WorldTransform());
        s->ghost->setUserPointer(s);
        s->ghost->setUserIndex(kTriggerObject);
        s->ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        scene->AddObject(s->ghost.get(), false);
    }
    if (!dynamic)
    {
        scene->staticShapeCount = 0;
        for (auto& a : scene->actors)
            if (!a->dynamic)
                scene->staticShapeCount += int(a->shapes.size());
    }
    // A new centre of mass moves the frames the library's joints hold.
    if (dynamic)
        scene->RebuildJointsOf(this);
}

void ActorImpl::UpdateTriggerPoses()
{
    for (ShapeImpl* s : shapes)
        s->MoveGhost();
}

// Pushes mass, kinematic state, frozen axes, gravity, sleep limits and continuous collision from
// the actor's fields to the body. Everything is derived anew on each call, so it can be repeated
// freely. Static actors are left alone.
void ActorImpl::ApplyBodyFlags()
{
    btRigidBody* body = Body(*this);
    if (body == nullptr)
        return;
    const bool wasInWorld = inWorld;
    // Bullet sorts a body into its static or moving lists and gives it gravity when it is added,
    // so the body must leave before these properties change and come back after.
    if (wasInWorld)
        scene->RemoveObject(body, true);
    int collisionFlags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (IsKinematic())
    {
        body->setCollisionFlags(collisionFlags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass makes the body immovable to Bullet's solver. The actor keeps its real mass and
        // inertia in its fields, ready for when the kinematic flag is cleared.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or Bullet would stop following its moves.
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        body->setCollisionFlags(collisionFlags);
        body->setMassProps(mass, inertia);
        // Bullet ignores an ordinary state change while deactivation is disabled, so leaving that
        // state has to be forced. Other states are kept: a sleeping body stays asleep.
        if (body->getActivationState() == DISABLE_DEACTIVATION)
            body->forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the inertia in the body's own frame; the world-space tensor is
    // computed from it here.
    body->updateInertiaTensor();
    // A factor of 0 on an axis cancels the solver's effect along it, which is how frozen axes are
    // held.
    body->setLinearFactor(btVector3((bodyFlags & kPhysicsFrozenPositionX) ? 0 : 1,
                                    (bodyFlags & kPhysicsFrozenPositionY) ? 0 : 1,
                                    (bodyFlags & kPhysicsFrozenPositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((bodyFlags & kPhysicsFrozenRotationX) ? 0 : 1,
                                     (bodyFlags & kPhysicsFrozenRotationY) ? 0 : 1,
                                     (bodyFlags & kPhysicsFrozenRotationZ) ? 0 : 1));
    if (bodyFlags & kPhysicsGravityOff)
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    else
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // A negative threshold means that the scene's value applies.
    body->setSleepingThresholds(sleepLinear >= 0 ? sleepLinear : scene->sleepLinear,
                                sleepAngular >= 0 ? sleepAngular : scene->sleepAngular);
    if (continuous && scene->continuousAllowed && !solids.empty())
    {
        // The sweep is the smallest of the shapes' skeletons; without any, half the body's thinnest extent.
        float swept = std::numeric_limits<float>::max();
        for (const ShapeImpl* shape : solids)
            if (shape->ccdSkeleton != nullptr)
                swept = std::min(swept, shape->ccdSkeleton->GetInnerRadius());
        if (!(swept < std::numeric_limits<float>::max()))
        {
            btVector3 lo, hi;
            body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = (hi - lo) * 0.5f;
            // Bounds of 2 x 4 x 6 have half extents 1, 2, 3, so the swept radius is 0.5 and the
            // motion threshold 1.
            swept = float(std::min({e.x(), e.y(), e.z()})) * 0.5f;
        }
        // The floor keeps very thin or degenerate shapes from yielding a threshold of zero, which
        // would switch the sweep off.
        swept = std::max(swept, 0.0005f);
        body->setCcdMotionThreshold(swept * 2);
        body->setCcdSweptSphereRadius(swept);
    }
    else
    {
        // Zero turns continuous collision off in Bullet.
        body->setCcdMotionThreshold(0);
    }
    if (wasInWorld)
        scene->AddObject(body, true);
    // Must follow the add. The gravity-off flag merely stops the world from assigning gravity; a
    // value the body already carries would go on acting unless cleared here.
    if (bodyFlags & kPhysicsGravityOff)
        body->setGravity(btVector3(0, 0, 0));
    else if (!IsKinematic())
        body->setGravity(scene->gravity);
}

PhysicsScene& PhysicsActor::GetScene() const
{
    return *Impl(*this).scene;
}

void* PhysicsActor::GetUserData() const
{
    return Impl(*this).userData;
}

void PhysicsActor::SetUserData(void* userData)
{
    Impl(*this).userData = userData;
}

bool PhysicsActor::IsDynamic() const
{
    return Impl(*this).dynamic;
}

int PhysicsActor::GetShapeCount() const
{
    return int(Impl(*this).shapes.size());
}

// Null for an index out of range.
PhysicsShape* PhysicsActor::GetShape(int index) const
{
    const ActorImpl& a = Impl(*this);
    return index >= 0 && index < int(a.shapes.size()) ? a.shapes[index] : nullptr;
}

// An invalid description gives null and leaves the actor as it was. Adding a shape does not
// recompute the mass; that takes a call to UpdateMassFromShapes.
PhysicsShape* PhysicsActor::CreateShape(const PhysicsShapeDesc& desc)
{
    ActorImpl& a = Impl(*this);
    if (!desc.IsValid())
        return nullptr;
    a.RemoveObject();
    auto* shape = new ShapeImpl(a, desc);
    a.shapes.push_back(shape);
    a.RebuildObject();
    return shape;
}

// A shape of another actor is ignored. The world and the scene let go of the shape before it is
// deleted, and it is erased from the list before RebuildObject walks that list again.
void PhysicsActor::ReleaseShape(PhysicsShape& shape)
{
    ActorImpl& a = Impl(*this);
    auto it = std::find(a.shapes.begin(), a.shapes.end(), &Impl(shape));
    if (it == a.shapes.end())
        return;
    a.RemoveObject();
    a.scene->ForgetShape(*it);
    delete *it;
    a.shapes.erase(it);
    a.RebuildObject();
}

int PhysicsActor::GetGroup() const
{
    return Impl(*this).group;
}

// Values outside 0 to 2 are clamped, so -1 becomes 0 and 7 becomes 2.
void PhysicsActor::SetGroup(int group)
{
    Impl(*this).group = std::clamp(group, 0, 2);
}

uint32_t PhysicsActor::GetActorFlags() const
{
    return Impl(*this).actorFlags;
}

// A mask of several flags is skipped only if all are already set, so raising 3 on 1 still adds the
// missing bit. An unchanged mask does not mark the scene's filtering dirty.
void PhysicsActor::RaiseActorFlag(uint32_t flag)
{
    ActorImpl& a = Impl(*this);
    if ((a.actorFlags & flag) == flag)
        return;
    a.actorFlags |= flag;
    a.scene->MarkFilterDirty();
}

// The mirror of RaiseActorFlag: skipped only when none of the given bits is set.
void PhysicsActor::ClearActorFlag(uint32_t flag)
{
    ActorImpl& a = Impl(*this);
    if ((a.actorFlags & flag) == 0)
        return;
    a.actorFlags &= ~flag;
    a.scene->MarkFilterDirty();
}

PhysicsPose PhysicsActor::GetGlobalPose() const
{
    return FromBt(Impl(*this).ActorTransform());
}

// Teleports the actor and drops any kinematic target still waiting, which would otherwise pull it
// away again. It neither wakes the body nor changes its velocity.
void PhysicsActor::SetGlobalPose(const PhysicsPose& pose)
{
    ActorImpl& a = Impl(*this);
    a.pose = ToBt(pose);
    a.hasTarget = false;
    if (btRigidBody* body = Body(a))
    {
        body->setWorldTransform(a.ObjectTransform());
        body->setInterpolationWorldTransform(body->getWorldTransform());
    }
    else if (a.inWorld)
    {
        // Being in the world implies at least one solid for a static actor, so the first element
        // exists.
        a.object->setWorldTransform(a.pose * ToBt(a.solids[0]->localPose));
    }
    // Refreshes the broadphase box at once, so that queries made before the next step find the
    // object at its new place.
    if (a.inWorld)
        a.scene->world->updateSingleAabb(a.object.get());
    a.UpdateTriggerPoses();
}

void PhysicsActor::SetGlobalPosition(const PhysicsVec3& position)
{
    PhysicsPose p = GetGlobalPose();
    p.position = position;
    SetGlobalPose(p);
}

void PhysicsActor::SetGlobalOrientation(const PhysicsQuat& rotation)
{
    PhysicsPose p = GetGlobalPose();
    p.rotation = rotation;
    SetGlobalPose(p);
}

// A kinematic actor only records the target here, and its current pose stays as it is. Any other
// actor is teleported.
void PhysicsActor::MoveGlobalPose(const PhysicsPose& pose)
{
    ActorImpl& a = Impl(*this);
    if (!a.IsKinematic())
    {
        SetGlobalPose(pose);
        return;
    }
    a.target = ToBt(pose);
    a.hasTarget = true;
}

// Starts from a waiting target if there is one, so a position move followed by an orientation move
// keeps both. Starting from the current pose would undo the first of the two.
void PhysicsActor::MoveGlobalPosition(const PhysicsVec3& position)
{
    ActorImpl& a = Impl(*this);
    PhysicsPose p = a.hasTarget ? FromBt(a.target) : GetGlobalPose();
    p.position = position;
    MoveGlobalPose(p);
}

void PhysicsActor::MoveGlobalOrientation(const PhysicsQuat& rotation)
{
    ActorImpl& a = Impl(*this);
    PhysicsPose p = a.hasTarget ? FromBt(a.target) : GetGlobalPose();
    p.rotation = rotation;
    MoveGlobalPose(p);
}

// Zero for a static actor.
PhysicsVec3 PhysicsActor::GetLinearVelocity() const
{
    const btRigidBody* body = Body(Impl(*this));
    return body != nullptr ? FromBt(body->getLinearVelocity()) : PhysicsVec3{};
}

// Static and kinematic actors ignore this. A sleeping body takes the value but is not woken, so
// call WakeUp as well if it should move.
void PhysicsActor::SetLinearVelocity(const PhysicsVec3& velocity)
{
    if (btRigidBody* body = Body(Impl(*this)); body != nullptr && !Impl(*this).IsKinematic())
        body->setLinearVelocity(ToBt(velocity));
}

PhysicsVec3 PhysicsActor::GetAngularVelocity() const
{
    const btRigidBody* body = Body(Impl(*this));
    return body != nullptr ? FromBt(body->getAngularVelocity()) : PhysicsVec3{};
}

void PhysicsActor::SetAngularVelocity(const PhysicsVec3& velocity)
{
    if (btRigidBody* body = Body(Impl(*this)); body != nullptr && !Impl(*this).IsKinematic())
        body->setAngularVelocity(ToBt(velocity));
}

// A kinematic actor reports its stored mass, although its Bullet body has zero mass.
float PhysicsActor::GetMass() const
{
    const ActorImpl& a = Impl(*this);
    return a.dynamic ? a.mass : 0.0f;
}

// The inertia scales along with the mass, keeping the distribution: going from 2 to 6 triples it.
// Static actors are skipped, as are zero, negative and NaN masses.
void PhysicsActor::SetMass(float mass)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic || !(mass > 0))
        return;
    const float scale = mass / a.mass;
    a.inertia *= scale;
    a.mass = mass;
    a.ApplyBodyFlags();
}

PhysicsPose PhysicsActor::GetCMassLocalPose() const
{
    return FromBt(Impl(*this).massLocalPose);
}

// Moves the mass frame but keeps its rotation. The actor's pose does not change; the body and its
// child shapes are laid out again around the new centre.
void PhysicsActor::SetCMassOffsetLocalPosition(const PhysicsVec3& position)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic)
        return;
    a.massLocalPose.setOrigin(ToBt(position));
    a.RebuildObject();
}

PhysicsVec3 PhysicsActor::GetMassSpaceInertiaTensor() const
{
    return FromBt(Impl(*this).inertia);
}

// The mass frame stays where it is, so pushing the new values is enough and no shape has to be
// rebuilt.
void PhysicsActor::SetMassSpaceInertiaTensor(const PhysicsVec3& inertia)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic)
        return;
    a.inertia = ToBt(inertia);
    a.ApplyBodyFlags();
}

// Recomputes the mass frame and inertia from the shapes that carry mass. The first argument is
// ignored, and a total of zero or less keeps the current mass.
void PhysicsActor::UpdateMassFromShapes(float, float totalMass)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic)
        return;
    std::vector<ShapeImpl*> solid;
    float volume = 0;
    for (ShapeImpl* s : a.shapes)
        if (s->HasMass())
        {
            solid.push_back(s);
            volume += ShapeVolume(*s);
        }
    if (totalMass > 0)
        a.mass = totalMass;
    // With nothing to measure, the mass frame returns to the actor's origin with unit inertia.
    if (solid.empty() || !(volume > 0))
    {
        a.massLocalPose.setIdentity();
        a.inertia = btVector3(1, 1, 1);
        a.RebuildObject();
        return;
    }
    // A primitive centred on the actor's origin is its own principal frame, whatever its turn: the body can then
    // use the shape directly.
    const int type = solid.size() == 1 ? solid[0]->type : 0;
    if ((type == kPhysicsSphereShape || type == kPhysicsBoxShape || type == kPhysicsCapsuleShape) &&
        ToBt(solid[0]->localPose.position).fuzzyZero())
    {
        // Taking over the shape's rotation makes its pose relative to the body the identity, which
        // is the case where RebuildObject needs no compound.
        a.massLocalPose = btTransform(ToBt(solid[0]->localPose.rotation), btVector3(0, 0, 0));
        solid[0]->shape->calculateLocalInertia(a.mass, a.inertia);
        a.RebuildObject();
        return;
    }
    // The shapes in the actor's frame, sharing the mass by volume, give the principal frame and inertia.
    btCompoundShape frame(false, int(solid.size()));
    std::vector<btScalar> masses;
    for (ShapeImpl* s : solid)
    {
        frame.addChildShape(ToBt(s->localPose), s->shape.get());
        // With a mass of 10 and volumes of 6 and 2, the shapes get 7.5 and 2.5.
        masses.push_back(a.mass * ShapeVolume(*s) / volume);
    }
    btTransform principal;
    btVector3 inertia;
    // Gives the frame in which the inertia tensor is diagonal, so three numbers suffice to store
    // it.
    frame.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    a.massLocalPose = principal;
    a.inertia = inertia;
    a.RebuildObject();
}

float PhysicsActor::GetLinearDamping() const
{
    return Impl(*this).linearDamping;
}

// Changes the stored value only, without touching the Bullet body; negative input becomes 0.
void PhysicsActor::SetLinearDamping(float damping)
{
    Impl(*this).linearDamping = std::max(0.0f, damping);
}

float PhysicsActor::GetAngularDamping() const
{
    return Impl(*this).angularDamping;
}

void PhysicsActor::SetAngularDamping(float damping)
{
    Impl(*this).angularDamping = std::max(0.0f, damping);
}

uint32_t PhysicsActor::GetBodyFlags() const
{
    return Impl(*this).bodyFlags;
}

// Does nothing if all given bits are already set, which saves taking the body out of the world and
// putting it back.
void PhysicsActor::RaiseBodyFlag(uint32_t flag)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic || (a.bodyFlags & flag) == flag)
        return;
    a.bodyFlags |= flag;
    a.ApplyBodyFlags();
}

void PhysicsActor::ClearBodyFlag(uint32_t flag)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic || (a.bodyFlags & flag) == 0)
        return;
    a.bodyFlags &= ~flag;
    a.ApplyBodyFlags();
}

// Static actors count as asleep. A body that merely wants to sleep is still reported as awake.
bool PhysicsActor::IsSleeping() const
{
    const btRigidBody* body = Body(Impl(*this));
    return body == nullptr || body->getActivationState() == ISLAND_SLEEPING;
}

// The argument is ignored. Bodies with deactivation disabled, such as kinematic ones, are already
// awake and are passed over.
void PhysicsActor::WakeUp(float)
{
    if (btRigidBody* body = Body(Impl(*this)); body != nullptr && body->getActivationState() != DISABLE_DEACTIVATION)
        body->activate(true);
}

// Velocities are cleared first, so the body does not resume its old motion when it wakes.
void PhysicsActor::PutToSleep()
{
    ActorImpl& a = Impl(*this);
    btRigidBody* body = Body(a);
    if (body == nullptr || a.IsKinematic())
        return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

namespace
{
// The common gate of the force and torque methods: null for static and kinematic actors, otherwise
// the body, woken as a side effect because Bullet does not integrate sleeping bodies.
btRigidBody* ForceTarget(PhysicsActor& actor)
{
    ActorImpl& a = Impl(actor);
    btRigidBody* body = Body(a);
    if (body == nullptr || a.IsKinematic())
        return nullptr;
    body->activate(true);
    return body;
}

// Turns an angular acceleration into a torque by undoing the inverse world tensor. If that tensor
// is singular, as when one axis has no inverse inertia, the result is zero on every axis.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& v)
{
    const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
    return inv.determinant() != 0 ? inv.inverse() * v : btVector3(0, 0, 0);
}
} // namespace

// Impulses and velocity changes act at once, while forces and accelerations gather until the step.
// An acceleration of 2 on a mass of 4 is applied as a force of 8.
void PhysicsActor::AddForce(const PhysicsVec3& force, int mode)
{
    btRigidBody* body = ForceTarget(*this);
    if (body == nullptr)
        return;
    const btVector3 f = ToBt(force);
    switch (mode)
    {
    case kPhysicsImpulse:
        body->applyCentralImpulse(f);
        break;
    case kPhysicsVelocityChange:
        // Writing the velocity directly bypasses Bullet's handling of frozen axes, so the linear
        // factor is applied by hand.
        body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
        break;
    case kPhysicsAcceleration:
        body->applyCentralForce(f * Impl(*this).mass);
        break;
    default:
        body->applyCentralForce(f);
        break;
    }
}

// The vector is turned by the actor's rotation, not by that of the mass frame, which may differ.
void PhysicsActor::AddLocalForce(const PhysicsVec3& force, int mode)
{
    AddForce(FromBt(Impl(*this).ActorTransform().getBasis() * ToBt(force)), mode);
}

// Uses the same modes as AddForce, with the inertia tensor in place of the mass.
void PhysicsActor::AddTorque(const PhysicsVec3& torque, int mode)
{
    btRigidBody* body = ForceTarget(*this);
    if (body == nullptr)
        return;
    const btVector3 t = ToBt(torque);
    switch (mode)
    {
    case kPhysicsImpulse:
        body->applyTorqueImpulse(t);
        break;
    case kPhysicsVelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
        break;
    case kPhysicsAcceleration:
        body->applyTorque(WorldInertiaTimes(*body, t));
        break;
    default:
        body->applyTorque(t);
        break;
    }
}

void PhysicsActor::AddLocalTorque(const PhysicsVec3& torque, int mode)
{
    AddTorque(FromBt(Impl(*this).ActorTransform().getBasis() * ToBt(torque)), mode);
}

// The lever arm is taken from the centre of mass, so a force through that point causes no spin.
void PhysicsActor::AddForceAtPos(const PhysicsVec3& force, const PhysicsVec3& position, int mode)
{
    btRigidBody* body = ForceTarget(*this);
    if (body == nullptr)
        return;
    const btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    const float mass = Impl(*this).mass;
    switch (mode)
    {
    case kPhysicsImpulse:
        body->applyImpulse(f, rel);
        break;
    case kPhysicsVelocityChange:
        // Scaled by mass so that the centre's velocity changes by `f`: with mass 2 and f = 3 the
        // impulse is 6. The spin it causes still depends on the inertia.
        body->applyImpulse(f * mass, rel);
        break;
    case kPhysicsAcceleration:
        body->applyForce(f * mass, rel);
        break;
    default:
        body->applyForce(f, rel);
        break;
    }
}

// Records the wish; ApplyBodyFlags puts it into effect only if the scene allows continuous
// collision and the actor has a solid shape.
void PhysicsActor::SetContinuousCollision(bool enabled)
{
    ActorImpl& a = Impl(*this);
    if (!a.dynamic || a.continuous == enabled)
        return;
    a.continuous = enabled;
    a.ApplyBodyFlags();
}

// Fills the fields that the constructor reads, so an equal body can be made from the result. A
// static actor leaves the description at its defaults.
void PhysicsActor::SaveBodyDesc(PhysicsBodyDesc& desc) const
{
    const ActorImpl& a = Impl(*this);
    desc = PhysicsBodyDesc();
    if (!a.dynamic)
        return;
    desc.massLocalPose = FromBt(a.massLocalPose);
    desc.massSpaceInertia = FromBt(a.inertia);
    desc.mass = a.mass;
    desc.linearVelocity = GetLinearVelocity();
    desc.angularVelocity = GetAngularVelocity();
    desc.linearDamping = a.linearDamping;
    desc.angularDamping = a.angularDamping;
    desc.maxAngularVelocity = a.maxAngularVelocity;
    desc.sleepLinearVelocity = a.sleepLinear;
    desc.sleepAngularVelocity = a.sleepAngular;
    desc.flags = a.bodyFlags;
}
