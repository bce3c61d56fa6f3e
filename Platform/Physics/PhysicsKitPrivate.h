#pragma once

// The kit's own objects over the library; only the kit's sources include this.

#include "Platform/Physics/PhysicsKit.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace PhysicsKitDetail
{
class SceneImpl;
class ActorImpl;

inline btVector3 ToBt(const PhysicsVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const PhysicsQuat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const PhysicsPose& p)
{
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline PhysicsVec3 FromBt(const btVector3& v)
{
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline PhysicsQuat FromBt(const btQuaternion& q)
{
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline PhysicsPose FromBt(const btTransform& t)
{
    return {FromBt(t.getRotation()), FromBt(t.getOrigin())};
}

// What a library object's user index says its user pointer is.
enum ObjectKind
{
    kActorObject = 1,
    kTriggerObject = 2,
};

class TriangleMeshImpl : public PhysicsTriangleMesh
{
public:
    std::vector<float> points;
    std::vector<int32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    int references = 1;
};

class ConvexMeshImpl : public PhysicsConvexMesh
{
public:
    std::vector<float> points;
    std::unique_ptr<btConvexHullShape> shape;
    int references = 1;
};

void RetainMesh(TriangleMeshImpl* mesh);
void RetainMesh(ConvexMeshImpl* mesh);

class ShapeImpl : public PhysicsShape
{
public:
    ShapeImpl(ActorImpl& owner, const PhysicsShapeDesc& desc);
    ~ShapeImpl();

    btTransform WorldTransform() const;
    // Remakes the library shape after a change of size.
    void ApplyDimensions();

    ActorImpl* actor;
    int type;
    int id = -1;
    PhysicsPose localPose;
    uint32_t flags;
    int group;
    int material;
    void* userData;
    PhysicsVec3 dimensions;
    uint32_t meshFlags;
    TriangleMeshImpl* triangleMesh = nullptr;
    ConvexMeshImpl* convexMesh = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Triggers live apart from their actor's body, so that they never push.
    std::unique_ptr<btGhostObject> ghost;
};

class ActorImpl : public PhysicsActor
{
public:
    ActorImpl(SceneImpl& owner, const PhysicsActorDesc& desc);
    ~ActorImpl();

    bool IsKinematic() const { return dynamic && (bodyFlags & kPhysicsKinematic) != 0; }
    // The library object's frame, which for a body is its centre of mass.
    btTransform ObjectTransform() const;
    // The actor's pose, kept in step with its body after every step and every move.
    btTransform ActorTransform() const;
    void SyncPoseFromBody();
    // Builds the library object for the current shapes and mass frame, and puts it into the world.
    void RebuildObject();
    void RemoveObject();
    void ApplyBodyFlags();
    void UpdateTriggerPoses();
    // The shape a contact or query names: a child of the body, or its one shape.
    ShapeImpl* ShapeForChild(int childIndex) const;
    uint32_t GroupBits() const;

    SceneImpl* scene;
    void* userData;
    bool dynamic;
    int group = 0;
    int creationIndex;
    std::vector<ShapeImpl*> shapes;
    // The solid shapes in the order of the compound's children.
    std::vector<ShapeImpl*> solids;
    btTransform pose;
    btTransform massLocalPose = btTransform::getIdentity();
    btVector3 inertia{1, 1, 1};
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1.0f;
    float sleepLinear = -1.0f;
    float sleepAngular = -1.0f;
    uint32_t bodyFlags = 0;
    bool hasTarget = false;
    bool continuous = false;
    btTransform target;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    // An empty body needs a shape of some kind.
    std::unique_ptr<btCollisionShape> emptyShape;
    bool inWorld = false;
};

class SceneImpl : public PhysicsScene
{
public:
    SceneImpl();
    ~SceneImpl();

    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ShapesCollide(const ShapeImpl* a, const ShapeImpl* b) const;
    bool GroupsCollide(uint32_t groupsA, uint32_t groupsB) const;
    void MarkFilterDirty() { filterDirty = true; }
    int RegisterShape(ShapeImpl* shape);
    void UnregisterShape(ShapeImpl* shape);
    ShapeImpl* ShapeByID(int id) const
    {
        return id >= 0 && size_t(id) < shapeByID.size() ? shapeByID[id] : nullptr;
    }
    const PhysicsMaterialDesc* Material(int index) const;
    void ForgetActor(ActorImpl* actor);
    void ForgetShape(ShapeImpl* shape);
    void CollectReports(float elapsed);
    float ClipDistance(const btVector3& origin, float distance) const;
    void AddObject(btCollisionObject* object, bool body);
    void RemoveObject(btCollisionObject* object, bool body);

    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::vector<std::unique_ptr<ActorImpl>> actors;
    std::vector<ShapeImpl*> shapeByID;
    std::vector<int> freeShapeIDs;
    std::vector<PhysicsMaterialDesc> materials;
    std::vector<bool> materialUsed;
    uint32_t groupMatrix[32];
    uint32_t actorPairFlags[3][3] = {};
    std::set<std::pair<const ShapeImpl*, const ShapeImpl*>> ignoredPairs;
    PhysicsReportSink* sink = nullptr;
    btVector3 gravity{0, -9.81f, 0};
    float skinWidth = 0.01f;
    float bounceThreshold = 2.0f;
    float sleepLinear = 0.15f;
    float sleepAngular = 0.14f;
    float maxAngularVelocity = 7.0f;
    bool filterDirty = false;
    int nextCreationIndex = 0;
    int staticShapeCount = 0;

    // Touching pairs of the last step, to tell starts and ends.
    struct TouchKey
    {
        const ActorImpl* a;
        const ActorImpl* b;
        bool operator==(const TouchKey& o) const { return a == o.a && b == o.b; }
    };
    struct TouchKeyHash
    {
        size_t operator()(const TouchKey& k) const
        {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    std::vector<TouchKey> touching;
    std::vector<std::pair<const ShapeImpl*, const ShapeImpl*>> triggerPairs;
};

inline ShapeImpl& Impl(PhysicsShape& s)
{
    return static_cast<ShapeImpl&>(s);
}
inline const ShapeImpl& Impl(const PhysicsShape& s)
{
    return static_cast<const ShapeImpl&>(s);
}
inline ActorImpl& Impl(PhysicsActor& a)
{
    return static_cast<ActorImpl&>(a);
}
inline const ActorImpl& Impl(const PhysicsActor& a)
{
    return static_cast<const ActorImpl&>(a);
}
inline SceneImpl& Impl(PhysicsScene& s)
{
    return static_cast<SceneImpl&>(s);
}
inline const SceneImpl& Impl(const PhysicsScene& s)
{
    return static_cast<const SceneImpl&>(s);
}

// The shape of a library object and child index, or null.
ShapeImpl* ShapeOfObject(const btCollisionObject* object, int childIndex);
// The kit's error report, as the installed handler gets it.
void ReportKitError(const char* message);
void InstallGlobalCallbacks();
} // namespace PhysicsKitDetail
