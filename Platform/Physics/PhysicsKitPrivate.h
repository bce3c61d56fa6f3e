#pragma once

// The kit's own objects over the library; only the kit's sources include this.

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsJoint.h"
#include "Platform/Physics/PhysicsKit.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletSoftBody/btSoftBody.h>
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
class JointImpl;
class ClothImpl;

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
    kClothObject = 3,
};

class TriangleMeshImpl : public PhysicsTriangleMesh
{
public:
    std::vector<float> points;
    std::vector<int32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // The angles at the mesh's inner edges, found for the first shape that smooths spheres' contacts.
    std::unique_ptr<btTriangleInfoMap> edges;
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

class ShapeImpl;

// The library reads heights in place: they are kept in its layout, x (rows) fastest.
class HeightFieldImpl : public PhysicsHeightField
{
public:
    // False for a descriptor the kit refuses.
    bool Load(const PhysicsHeightFieldDesc& desc);

    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<uint32_t> samples;
    std::vector<int16_t> heights;
    int16_t lowest = 0;
    int16_t highest = 0;
    bool diagonalFromFirst = false;
    int references = 1;
    // The shapes over the field, rebuilt when it is loaded again.
    std::vector<ShapeImpl*> users;
};

void RetainHeightField(HeightFieldImpl* field);

class ShapeImpl : public PhysicsShape
{
public:
    ShapeImpl(ActorImpl& owner, const PhysicsShapeDesc& desc);
    ~ShapeImpl();

    btTransform WorldTransform() const;
    // Puts a trigger's ghost where the shape is now, its broadphase bounds too, so queries find it there at once.
    void MoveGhost();
    // Remakes the library shape after a change of size.
    void ApplyDimensions();
    // In the body's contacts: not a trigger and not a wheel.
    bool IsSolid() const { return (flags & kPhysicsTriggerFlags) == 0 && type != kPhysicsWheelShape; }
    // A triangle mesh on which spheres roll over the inner edges as over its faces.
    bool SmoothsSpheres() const { return type == kPhysicsTriangleMeshShape && (meshFlags & 1) != 0; }
    // Shares the body's mass: solid and not a probe.
    bool HasMass() const { return IsSolid() && (capsuleFlags & kPhysicsSweptShape) == 0; }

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
    uint32_t capsuleFlags;
    PhysicsWheelDesc wheel;
    // The wheel's state between steps.
    float wheelSpin = 0.0f;
    float wheelCompression = -1.0f;
    bool wheelContact = false;
    btVector3 wheelContactPoint{0, 0, 0};
    btVector3 wheelContactNormal{0, 1, 0};
    TriangleMeshImpl* triangleMesh = nullptr;
    ConvexMeshImpl* convexMesh = nullptr;
    HeightFieldImpl* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    int materialHighBits = 0;
    std::unique_ptr<btCollisionShape> shape;
    // A height field sits inside `shape`, moved so that its first sample is the shape's origin.
    std::unique_ptr<btCollisionShape> heightFieldChild;
    // Triggers live apart from their actor's body, so that they never push.
    std::unique_ptr<btGhostObject> ghost;
    PhysicsCCDSkeleton* ccdSkeleton = nullptr;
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
    // The character controller whose proxy this is, or null.
    void* controller = nullptr;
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
    uint32_t actorFlags = 0;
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
    // Whether a continuous body's sweep may stop at the other object: always at static actors and kinematic
    // bodies, at moving bodies only when one of the sweeping body's solid shapes has the dynamic-continuous flag.
    bool SweepMeets(const btCollisionObject* sweeping, const btCollisionObject* other) const;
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
    // An actor is going: its joints come unbound and cloths let go of it.
    void ForgetBody(ActorImpl* actor);
    void RebuildJointsOf(ActorImpl* actor);
    // Inside the step, before the solve: joint springs and motors, wheels, cloth accelerations.
    void PreStep(float step);
    // After the step: breaks, projection, tearing and the cloths' written buffers.
    void PostStep(float step);
    void SimulateWheels(ActorImpl& actor, float step);
    // One step of the world of this length.
    void Step(float step);
    void SetContinuousAllowed(bool allowed);

    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::vector<std::unique_ptr<ActorImpl>> actors;
    std::vector<std::unique_ptr<JointImpl>> joints;
    std::vector<std::unique_ptr<ClothImpl>> cloths;
    int wheelShapeCount = 0;
    float lastStep = 0.02f;
    std::vector<ShapeImpl*> shapeByID;
    std::vector<int> freeShapeIDs;
    std::vector<PhysicsMaterialDesc> materials;
    std::vector<bool> materialUsed;
    uint32_t groupMatrix[32];
    uint32_t actorPairFlags[3][3] = {};
    std::set<std::pair<const ShapeImpl*, const ShapeImpl*>> ignoredPairs;
    PhysicsTriggerReport* triggerReport = nullptr;
    PhysicsContactReport* contactReport = nullptr;
    PhysicsUserNotify* userNotify = nullptr;
    btVector3 gravity{0, -9.81f, 0};
    float skinWidth = 0.01f;
    float bounceThreshold = 2.0f;
    float sleepLinear = 0.15f;
    float sleepAngular = 0.14f;
    float maxAngularVelocity = 7.0f;
    // The SDK's switch for swept tests.
    bool continuousAllowed = true;
    // Steps of one variable length unless the timing asks for fixed ones; the time fixed steps have not used.
    float maxTimestep = 1.0f / 60.0f;
    uint32_t maxIterations = 8;
    int timeStepMethod = kPhysicsTimeStepVariable;
    float unsteppedTime = 0.0f;
    bool filterDirty = false;
    // Set while the world sweeps its continuous bodies, whose sweeps meet moving bodies only when asked to.
    bool sweeping = false;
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

class JointImpl : public PhysicsJoint
{
public:
    JointImpl(SceneImpl& owner, const PhysicsJointDesc& desc);
    ~JointImpl();

    const PhysicsJointDesc& Desc() const;
    void StoreDesc(const PhysicsJointDesc& desc);
    // The library constraint for the stored descriptor, in the world; false when it cannot be made.
    bool Build();
    void RemoveConstraint();
    void Unbind();
    void PreStep(float step);
    // True when the step's force or torque passed the limits; the impulse that did.
    bool Broke(float step, float& impulse) const;
    void Project();
    btTransform Frame(int index) const;
    btTransform WorldFrame(int index) const;
    btRigidBody* Body(int index) const;

    SceneImpl* scene;
    int type;
    int state = kPhysicsJointSimulating;
    int creationIndex;
    PhysicsRevoluteJointDesc revolute;
    PhysicsSixDofJointDesc sixDof;
    PhysicsDistanceJointDesc distance;
    ActorImpl* actors[2] = {nullptr, nullptr};
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    // Forces of our own joints (spring and distance) in the last step.
    btVector3 ownForce{0, 0, 0};
    btVector3 ownTorque{0, 0, 0};
    bool inWorld = false;
};

// The shape of a library object and child index, or null.
ShapeImpl* ShapeOfObject(const btCollisionObject* object, int childIndex);
// The kit's error report, as the installed handler gets it.
void ReportKitError(const char* message);
void InstallGlobalCallbacks();
} // namespace PhysicsKitDetail
