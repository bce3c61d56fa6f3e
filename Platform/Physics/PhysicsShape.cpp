#include "Platform/Physics/PhysicsKitPrivate.h"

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

std::unique_ptr<btCollisionShape> MakeShape(int type, const PhysicsVec3& d, float wheelRadius,
                                            TriangleMeshImpl* triangles, ConvexMeshImpl* convex)
{
    switch (type)
    {
    case kPhysicsWheelShape:
        // Only for its bounds: a wheel feels the ground by its ray.
        return std::make_unique<btSphereShape>(wheelRadius);
    case kPhysicsSphereShape:
        return std::make_unique<btSphereShape>(d.x);
    case kPhysicsBoxShape:
        return std::make_unique<btBoxShape>(btVector3(d.x, d.y, d.z));
    case kPhysicsCapsuleShape:
        return std::make_unique<btCapsuleShape>(d.x, d.y);
    case kPhysicsConvexShape:
    {
        auto hull = std::make_unique<btConvexHullShape>(convex->points.data(), int(convex->points.size() / 3),
                                                        int(3 * sizeof(float)));
        return hull;
    }
    case kPhysicsTriangleMeshShape:
        return std::make_unique<btScaledBvhTriangleMeshShape>(triangles->shape.get(), btVector3(1, 1, 1));
    default:
        return nullptr;
    }
}
} // namespace

bool PhysicsShapeDesc::IsValid() const
{
    if (!FinitePose(localPose) || !Finite(dimensions.x) || !Finite(dimensions.y) || !Finite(dimensions.z))
        return false;
    if (dimensions.x < 0 || dimensions.y < 0 || dimensions.z < 0)
        return false;
    if (group < 0 || group >= 32 || materialIndex == 0xFFFF || materialIndex < 0)
        return false;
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
    default:
        return false;
    }
}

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
      convexMesh(static_cast<ConvexMeshImpl*>(desc.convexMesh))
{
    if (triangleMesh != nullptr)
        RetainMesh(triangleMesh);
    if (convexMesh != nullptr)
        RetainMesh(convexMesh);
    shape = MakeShape(type, dimensions, wheel.radius, triangleMesh, convexMesh);
    shape->setUserPointer(this);
    id = actor->scene->RegisterShape(this);
    if (type == kPhysicsWheelShape)
        ++actor->scene->wheelShapeCount;
}

ShapeImpl::~ShapeImpl()
{
    ghost.reset();
    shape.reset();
    actor->scene->UnregisterShape(this);
    if (type == kPhysicsWheelShape)
        --actor->scene->wheelShapeCount;
    if (triangleMesh != nullptr)
        ReleasePhysicsTriangleMesh(triangleMesh);
    if (convexMesh != nullptr)
        ReleasePhysicsConvexMesh(convexMesh);
}

btTransform ShapeImpl::WorldTransform() const
{
    return actor->pose * ToBt(localPose);
}

void ShapeImpl::ApplyDimensions()
{
    if (ghost != nullptr || actor->inWorld)
        actor->RemoveObject();
    shape = MakeShape(type, dimensions, wheel.radius, triangleMesh, convexMesh);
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
        for (int i = 0; i < int(a.solids.size()); ++i)
            if (a.solids[i] == &s)
                a.compound->updateChildTransform(i, a.massLocalPose.inverse() * ToBt(pose));
        if (a.inWorld)
            a.scene->world->updateSingleAabb(a.object.get());
        return;
    }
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
        s.actor->SetGlobalPose(FromBt(ToBt(pose) * ToBt(s.localPose).inverse()));
        return;
    }
    SetLocalPose(FromBt(s.actor->pose.inverse() * ToBt(pose)));
}

PhysicsVec3 PhysicsShape::GetDimensions() const
{
    return Impl(*this).dimensions;
}

void PhysicsShape::SetDimensions(const PhysicsVec3& halfExtents)
{
    ShapeImpl& s = Impl(*this);
    if (s.type != kPhysicsBoxShape)
        return;
    s.dimensions = halfExtents;
    s.ApplyDimensions();
}

void PhysicsShape::SetRadius(float radius)
{
    ShapeImpl& s = Impl(*this);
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

void PhysicsShape::GetWorldBounds(PhysicsVec3& min, PhysicsVec3& max) const
{
    const ShapeImpl& s = Impl(*this);
    btVector3 lo, hi;
    s.shape->getAabb(s.WorldTransform(), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}
