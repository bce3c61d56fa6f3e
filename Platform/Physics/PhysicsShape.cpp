/*
 * Builds the Bullet collision shape for a shape description and keeps it in step with later
 * changes. The public methods reach their state through Impl, and the cost of a setter depends on
 * what it touches: user data and material are just stored, a group change marks the scene's
 * filter, a new pose moves the existing object where it can, and a new size or trigger state has
 * the actor remake its object. The constructor retains the meshes or height field that the
 * collision shape is built from, and the destructor gives them back after that shape is gone.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <cmath>

using namespace PhysicsKitDetail;

namespace
{
bool Finite(float v)
{
    return std::isfinite(v);
}

bool FinitePose(const PhysicsPose& p)
{
    return Finite(p.position.x) && Finite(p.position.y) && Finite(p.position.z) && Finite(p.rotation.x) &&
           Finite(p.rotation.y) && Finite(p.rotation.z) && Finite(p.rotation.w);
}

// The library's height field is centred on the middle of its bounds: the compound around it moves it back so
// that sample (0, 0) at height 0 is the shape's origin.
std::unique_ptr<btCollisionShape> MakeHeightFieldShape(const HeightFieldImpl& field, float heightScale, float rowScale,
                                                       float columnScale, std::unique_ptr<btCollisionShape>& child)
{
    // A negative heightScale swaps the two ends, hence the min and max. With lowest -10, highest
    // 20 and scale -0.5 the products are 5 and -10, so low is -10 and high is 5.
    const float low = std::min(float(field.lowest) * heightScale, float(field.highest) * heightScale);
    const float high = std::max(float(field.lowest) * heightScale, float(field.highest) * heightScale);
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(int(field.rows), int(field.columns),
                                                               field.heights.data(), heightScale, low, high, 1,
                                                               PHY_SHORT, field.diagonalFromFirst);
    // The constructor already applies heightScale to the samples, so the vertical scaling stays 1;
    // otherwise heights would be scaled twice.
    terrain->setLocalScaling(btVector3(rowScale, 1.0f, columnScale));
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    // Five rows at rowScale 2 span 8 units, which the library places from -4 to 4; the offset of 4
    // moves them to 0 to 8. Bounds of -10 and 5 are centred on -2.5, so the same shift vertically
    // brings height 0 back to 0.
    const btVector3 offset(float(field.rows - 1) * 0.5f * rowScale, (low + high) * 0.5f,
                           float(field.columns - 1) * 0.5f * columnScale);
    // The compound keeps only a raw pointer to its child. The terrain is therefore handed out
    // through child, and the caller must keep it alive as long as the compound.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), offset), terrain.get());
    child = std::move(terrain);
    return compound;
}

// Only the height field case fills child. The types handled here are the same ones IsValid
// accepts; another type yields null, which the callers dereference without a check.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeImpl& s, std::unique_ptr<btCollisionShape>& child)
{
    const PhysicsVec3& d = s.dimensions;
    switch (s.type)
    {
    case kPhysicsWheelShape:
        // Only for its bounds: a wheel feels the ground by its ray.
        return std::make_unique<btSphereShape>(s.wheel.radius);
    case kPhysicsSphereShape:
        return std::make_unique<btSphereShape>(d.x);
    case kPhysicsBoxShape:
        return std::make_unique<btBoxShape>(btVector3(d.x, d.y, d.z));
    // Bullet's capsule height is the distance between the centres of the caps, so a radius of 0.5
    // and a height of 1 make a capsule 2 units long.
    case kPhysicsCapsuleShape:
        return std::make_unique<btCapsuleShape>(d.x, d.y);
    case kPhysicsConvexShape:
    {
        // Points are packed as x, y, z floats: 24 floats are 8 points, 12 bytes apart.
        auto hull = std::make_unique<btConvexHullShape>(s.convexMesh->points.data(),
                                                        int(s.convexMesh->points.size() / 3), int(3 * sizeof(float)));
        return hull;
    }
    case kPhysicsTriangleMeshShape:
        // The wrapper at scale 1 lets many shapes share one mesh tree while each has a collision
        // shape of its own. The user pointer set on it leads back to a single ShapeImpl, which
        // would not work on the shared mesh shape.
        return std::make_unique<btScaledBvhTriangleMeshShape>(s.triangleMesh->shape.get(), btVector3(1, 1, 1));
    case kPhysicsHeightFieldShape:
        return MakeHeightFieldShape(*s.heightField, s.heightScale, s.rowScale, s.columnScale, child);
    default:
        return nullptr;
    }
}
} // namespace

bool PhysicsShapeDesc::IsValid() const
{
    // Finiteness comes first because a NaN compares false with everything and would slip through
    // the sign tests below.
    if (!FinitePose(localPose) || !Finite(dimensions.x) || !Finite(dimensions.y) || !Finite(dimensions.z))
        return false;
    if (dimensions.x < 0 || dimensions.y < 0 || dimensions.z < 0)
        return false;
    // Groups are used as bit positions in a 32-bit mask, so only 0 to 31 are allowed.
    if (group < 0 || group >= 32 || materialIndex == 0xFFFF || materialIndex < 0)
        return false;
    // Exactly -1 is the one negative skin width accepted; -0.5, for example, is refused.
    if (!Finite(skinWidth) || (skinWidth < 0 && skinWidth != -1.0f))
        return false;
    switch (type)
    {
    case kPhysicsSphereShape:
    case kPhysicsBoxShape:
    case kPhysicsCapsuleShape:
        return true;
    case kPhysicsWheelShape:
        return wheel.IsValid();
    case kPhysicsConvexShape:
        return convexMesh != nullptr;
    case kPhysicsTriangleMeshShape:
        return triangleMesh != nullptr;
    case kPhysicsHeightFieldShape:
        // Row and column spacing must be positive, but heightScale may be zero or negative, which
        // MakeHeightFieldShape allows for.
        return heightField != nullptr && Finite(heightScale) && Finite(rowScale) && Finite(columnScale) &&
               rowScale > 0 && columnScale > 0;
    default:
        return false;
    }
}

// Members are initialised in declaration order, and heightField's initialiser reads type, so type
// must be declared ahead of it. The owner must already have its scene, since the shape registers
// there.
ShapeImpl::ShapeImpl(ActorImpl& owner, const PhysicsShapeDesc& desc)
    : actor(&owner),
      type(desc.type),
      localPose(desc.localPose),
      flags(desc.shapeFlags),
      group(desc.group),
      material(desc.materialIndex),
      userData(desc.userData),
      dimensions(desc.dimensions),
      meshFlags(desc.meshFlags),
      capsuleFlags(desc.capsuleFlags),
      wheel(desc.wheel),
      triangleMesh(static_cast<TriangleMeshImpl*>(desc.triangleMesh)),
      convexMesh(static_cast<ConvexMeshImpl*>(desc.convexMesh)),
      heightField(type == kPhysicsHeightFieldShape ? static_cast<HeightFieldImpl*>(desc.heightField) : nullptr),
      heightScale(desc.heightScale),
      rowScale(desc.rowScale),
      columnScale(desc.columnScale),
      materialHighBits(desc.materialIndexHighBits),
      ccdSkeleton(desc.ccdSkeleton)
{
    if (triangleMesh != nullptr)
        RetainMesh(triangleMesh);
    // Edge information belongs to the mesh, so it is generated once, by the first shape that needs
    // it, and later shapes on the same mesh reuse it.
    if (SmoothsSpheres() && triangleMesh != nullptr && triangleMesh->edges == nullptr)
    {
        triangleMesh->edges = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(triangleMesh->shape.get(), triangleMesh->edges.get());
    }
    if (convexMesh != nullptr)
        RetainMesh(convexMesh);
    // The material comes from the first sample alone, so the field needs at least one. A first
    // sample of 0x00050000 gives 5, and high bits of 0x100 turn that into 0x105.
    if (heightField != nullptr)
    {
        RetainHeightField(heightField);
        heightField->users.push_back(this);
        // The field's triangles carry their own material: the samples' seven bits with the shape's high bits.
        material = materialHighBits | int((heightField->samples.front() >> 16) & 0x7F);
    }
    // MakeShape reads the members set above, so it has to run after them.
    shape = MakeShape(*this, heightFieldChild);
    shape->setUserPointer(this);
    id = actor->scene->RegisterShape(this);
    // SceneImpl::PreStep skips its search for wheels while this count is zero, so the destructor
    // must lower it again.
    if (type == kPhysicsWheelShape)
        ++actor->scene->wheelShapeCount;
}

ShapeImpl::~ShapeImpl()
{
    // Users go before what they use: the collision shape refers to the mesh or terrain, and the
    // terrain reads the field's heights in place, so the references are released only after these
    // are destroyed.
    ghost.reset();
    shape.reset();
    actor->scene->UnregisterShape(this);
    if (type == kPhysicsWheelShape)
        --actor->scene->wheelShapeCount;
    if (triangleMesh != nullptr)
        ReleasePhysicsTriangleMesh(triangleMesh);
    if (convexMesh != nullptr)
        ReleasePhysicsConvexMesh(convexMesh);
    if (heightField != nullptr)
    {
        heightFieldChild.reset();
        std::erase(heightField->users, this);
        ReleasePhysicsHeightField(heightField);
    }
}

btTransform ShapeImpl::WorldTransform() const
{
    // Applied right to left: from shape space to the actor's space, then to the world.
    return actor->pose * ToBt(localPose);
}

void ShapeImpl::ApplyDimensions()
{
    // The actor's object must leave the world before the assignment below destroys the collision
    // shape it may still point to.
    if (ghost != nullptr || actor->inWorld)
        actor->RemoveObject();
    shape = MakeShape(*this, heightFieldChild);
    shape->setUserPointer(this);
    actor->RebuildObject();
}

int PhysicsShape::GetType() const
{
    return Impl(*this).type;
}

PhysicsActor& PhysicsShape::GetActor() const
{
    return *Impl(*this).actor;
}

void PhysicsShape::SetCCDSkeleton(PhysicsCCDSkeleton* skeleton)
{
    ShapeImpl& s = Impl(*this);
    if (s.ccdSkeleton == skeleton)
        return;
    s.ccdSkeleton = skeleton;
    // Only a dynamic actor has body flags to bring up to date with the skeleton.
    if (s.actor != nullptr && s.actor->dynamic)
        s.actor->ApplyBodyFlags();
}

PhysicsCCDSkeleton* PhysicsShape::GetCCDSkeleton() const
{
    return Impl(*this).ccdSkeleton;
}

void* PhysicsShape::GetUserData() const
{
    return Impl(*this).userData;
}

void PhysicsShape::SetUserData(void* userData)
{
    Impl(*this).userData = userData;
}

int PhysicsShape::GetGroup() const
{
    return Impl(*this).group;
}

void PhysicsShape::SetGroup(int group)
{
    ShapeImpl& s = Impl(*this);
    // An out-of-range group is ignored without notice, and an unchanged one returns early to avoid
    // marking the filter for nothing.
    if (group < 0 || group >= 32 || group == s.group)
        return;
    s.group = group;
    s.actor->scene->MarkFilterDirty();
}

uint32_t PhysicsShape::GetFlags() const
{
    return Impl(*this).flags;
}

void PhysicsShape::SetFlag(uint32_t flag, bool value)
{
    ShapeImpl& s = Impl(*this);
    // Taken before the flags change, so that setting a trigger flag already set, or changing an
    // unrelated flag, causes no rebuild.
    const bool wasTrigger = IsTrigger();
    s.flags = value ? (s.flags | flag) : (s.flags & ~flag);
    // Becoming or leaving a trigger moves the shape between the body and a ghost of its own.
    if (wasTrigger != IsTrigger())
    {
        s.actor->RemoveObject();
        s.actor->RebuildObject();
    }
}

int PhysicsShape::GetMaterial() const
{
    return Impl(*this).material;
}

void PhysicsShape::SetMaterial(int index)
{
    Impl(*this).material = index;
}

PhysicsPose PhysicsShape::GetLocalPose() const
{
    return Impl(*this).localPose;
}

// A ghost that is not in the world has no broadphase handle; it just takes the new transform, as
// there is no bound to refresh.
void ShapeImpl::MoveGhost()
{
    if (ghost == nullptr)
        return;
    ghost->setWorldTransform(WorldTransform());
    // The step refreshes every bound, but a raycast between steps would still meet the old one.
    if (ghost->getBroadphaseHandle() != nullptr)
        actor->scene->world->updateSingleAabb(ghost.get());
}

void PhysicsShape::SetLocalPose(const PhysicsPose& pose)
{
    ShapeImpl& s = Impl(*this);
    s.localPose = pose;
    ActorImpl& a = *s.actor;
    if (s.ghost != nullptr)
    {
        s.MoveGhost();
        return;
    }
    if (!a.dynamic)
    {
        if (a.object != nullptr)
            a.object->setWorldTransform(s.WorldTransform());
        return;
    }
    if (a.compound != nullptr)
    {
        // Child i of the compound is solids[i]. Children are placed relative to the body's mass
        // frame, not the actor's origin: with the mass frame at height 1 and no rotation, a shape
        // at local height 3 becomes a child at height 2.
        for (int i = 0; i < int(a.solids.size()); ++i)
            if (a.solids[i] == &s)
                a.compound->updateChildTransform(i, a.massLocalPose.inverse() * ToBt(pose));
        // Moving a child updates the compound's own bounds but not the one the world holds for the
        // body.
        if (a.inWorld)
            a.scene->world->updateSingleAabb(a.object.get());
        return;
    }
    // A dynamic actor without a compound has no child transform to edit, so its object is made
    // again with the new pose.
    a.RemoveObject();
    a.RebuildObject();
}

PhysicsPose PhysicsShape::GetGlobalPose() const
{
    return FromBt(Impl(*this).WorldTransform());
}

void PhysicsShape::SetGlobalPose(const PhysicsPose& pose)
{
    ShapeImpl& s = Impl(*this);
    if (!s.actor->dynamic)
    {
        // A static actor moves as a whole, taking its other shapes along, and the local pose
        // stays. Without rotation, asking for x = 10 with a local x of 2 puts the actor at 8.
        s.actor->SetGlobalPose(FromBt(ToBt(pose) * ToBt(s.localPose).inverse()));
        return;
    }
    // On a dynamic actor the body stays put and only the shape moves: with the actor at x = 8,
    // asking for 11 gives a local x of 3.
    SetLocalPose(FromBt(s.actor->pose.inverse() * ToBt(pose)));
}

PhysicsVec3 PhysicsShape::GetDimensions() const
{
    return Impl(*this).dimensions;
}

void PhysicsShape::SetDimensions(const PhysicsVec3& halfExtents)
{
    ShapeImpl& s = Impl(*this);
    // Sizes of other types are left alone without notice; spheres, capsules and wheels change
    // through SetRadius and SetHeight.
    if (s.type != kPhysicsBoxShape)
        return;
    s.dimensions = halfExtents;
    s.ApplyDimensions();
}

void PhysicsShape::SetRadius(float radius)
{
    ShapeImpl& s = Impl(*this);
    // A wheel's radius lives in its wheel description, where both MakeShape and the suspension ray
    // read it, not in dimensions.
    if (s.type == kPhysicsWheelShape)
    {
        s.wheel.radius = radius;
        s.ApplyDimensions();
        return;
    }
    if (s.type != kPhysicsSphereShape && s.type != kPhysicsCapsuleShape)
        return;
    s.dimensions.x = radius;
    s.ApplyDimensions();
}

void PhysicsShape::SetHeight(float height)
{
    ShapeImpl& s = Impl(*this);
    if (s.type != kPhysicsCapsuleShape)
        return;
    s.dimensions.y = height;
    s.ApplyDimensions();
}

uint32_t PhysicsShape::GetMeshFlags() const
{
    return Impl(*this).meshFlags;
}

uint32_t PhysicsShape::GetCapsuleFlags() const
{
    return Impl(*this).capsuleFlags;
}

PhysicsTriangleMesh* PhysicsShape::GetTriangleMesh() const
{
    return Impl(*this).triangleMesh;
}

PhysicsConvexMesh* PhysicsShape::GetConvexMesh() const
{
    return Impl(*this).convexMesh;
}

PhysicsHeightField* PhysicsShape::GetHeightField() const
{
    return Impl(*this).heightField;
}

void PhysicsShape::GetHeightFieldScales(float& height, float& row, float& column) const
{
    const ShapeImpl& s = Impl(*this);
    height = s.heightScale;
    row = s.rowScale;
    column = s.columnScale;
}

int PhysicsShape::GetMaterialIndexHighBits() const
{
    return Impl(*this).materialHighBits;
}

void PhysicsShape::GetWorldBounds(PhysicsVec3& min, PhysicsVec3& max) const
{
    const ShapeImpl& s = Impl(*this);
    btVector3 lo, hi;
    // Computed from the current pose rather than read from the broadphase, so it also works for a
    // shape outside the world.
    s.shape->getAabb(s.WorldTransform(), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}
