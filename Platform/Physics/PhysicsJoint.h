#pragma once

#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"

// Joints of the kit: a revolute joint, a joint of six degrees of freedom (locked, limited or free each, with
// drives and projection) and a distance joint. Each ties one actor to another, or to the world where an actor
// is null, through a frame (anchor, axis, normal) given in each actor's own space (in world space for the
// world). Main thread.

inline constexpr float kPhysicsMaxFloat = 3.4028235e38f;

enum PhysicsJointType
{
    kPhysicsRevoluteJoint = 1,
    kPhysicsDistanceJoint = 6,
    kPhysicsSixDofJoint = 9,
};

enum PhysicsJointState
{
    kPhysicsJointUnbound = 0,
    kPhysicsJointSimulating = 1,
    kPhysicsJointBroken = 2,
};

enum PhysicsJointFlags : uint32_t
{
    // The two actors collide with each other.
    kPhysicsJointCollisionEnabled = 1,
    kPhysicsJointVisualization = 2,
};

// How far a joint may drift before it is put back after the step; 0 none.
enum PhysicsProjectionMode
{
    kPhysicsProjectionNone = 0,
    kPhysicsProjectionPointMinDistance = 1,
    kPhysicsProjectionLinearMinDistance = 2,
};

struct PhysicsJointLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct PhysicsMotorDesc
{
    float velocityTarget = kPhysicsMaxFloat;
    float maxForce = 0.0f;
    bool freeSpin = false;
};

struct PhysicsJointDesc
{
    // Null is the world; at least one is given, and the two differ.
    PhysicsActor* actor[2] = {nullptr, nullptr};
    PhysicsVec3 localNormal[2] = {{1, 0, 0}, {1, 0, 0}};
    PhysicsVec3 localAxis[2] = {{0, 0, 1}, {0, 0, 1}};
    PhysicsVec3 localAnchor[2];
    // Above these the joint breaks; the largest float never does.
    float maxForce = kPhysicsMaxFloat;
    float maxTorque = kPhysicsMaxFloat;
    float solverExtrapolationFactor = 1.0f;
    bool useAccelerationSpring = false;
    void* userData = nullptr;
    uint32_t jointFlags = kPhysicsJointVisualization;

    int GetType() const { return m_Type; }
    // The rules every kind shares: actors that differ, at least one, each dynamic; unit axes and normals
    // (squared length within 0.1 of 1) that are about perpendicular (dot product at most 0.1); break limits above 0.
    bool IsValid() const;

protected:
    explicit PhysicsJointDesc(int type) : m_Type(type) {}
    int m_Type;
};

enum PhysicsRevoluteFlags : uint32_t
{
    kPhysicsRevoluteLimitEnabled = 1,
    kPhysicsRevoluteMotorEnabled = 2,
    kPhysicsRevoluteSpringEnabled = 4,
};

// One turn about the axis; limits in radians, from -2 pi to 2 pi.
struct PhysicsRevoluteJointDesc : PhysicsJointDesc
{
    PhysicsRevoluteJointDesc() : PhysicsJointDesc(kPhysicsRevoluteJoint) {}
    bool IsValid() const;

    PhysicsJointLimit limitLow;
    PhysicsJointLimit limitHigh;
    PhysicsMotorDesc motor;
    PhysicsSpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    uint32_t flags = 0;
    int projectionMode = kPhysicsProjectionNone;
};

enum PhysicsJointMotion
{
    kPhysicsMotionLocked = 0,
    kPhysicsMotionLimited = 1,
    kPhysicsMotionFree = 2,
};

struct PhysicsSoftLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

enum PhysicsDriveType
{
    kPhysicsDrivePosition = 1,
    kPhysicsDriveVelocity = 2,
};

struct PhysicsJointDrive
{
    int driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = kPhysicsMaxFloat;
};

enum PhysicsSixDofFlags : uint32_t
{
    // The slerp drive turns the body, in place of the twist and swing drives.
    kPhysicsSixDofSlerpDrive = 1,
};

// Linear motions along the axis, the normal and their cross product; twist about the axis, swing 1 about the
// normal, swing 2 about the third axis. Angles in radians.
struct PhysicsSixDofJointDesc : PhysicsJointDesc
{
    PhysicsSixDofJointDesc() : PhysicsJointDesc(kPhysicsSixDofJoint) {}
    // Swing limits of limited swings within 0 to pi, twist limits within -pi to pi, and no slerp drive while an
    // angular motion is locked.
    bool IsValid() const;

    int xMotion = kPhysicsMotionFree;
    int yMotion = kPhysicsMotionFree;
    int zMotion = kPhysicsMotionFree;
    int swing1Motion = kPhysicsMotionFree;
    int swing2Motion = kPhysicsMotionFree;
    int twistMotion = kPhysicsMotionFree;
    PhysicsSoftLimit linearLimit;
    PhysicsSoftLimit swing1Limit;
    PhysicsSoftLimit swing2Limit;
    PhysicsSoftLimit twistLimitLow;
    PhysicsSoftLimit twistLimitHigh;
    PhysicsJointDrive xDrive;
    PhysicsJointDrive yDrive;
    PhysicsJointDrive zDrive;
    PhysicsJointDrive swingDrive;
    PhysicsJointDrive twistDrive;
    PhysicsJointDrive slerpDrive;
    PhysicsVec3 drivePosition;
    PhysicsQuat driveOrientation;
    PhysicsVec3 driveLinearVelocity;
    PhysicsVec3 driveAngularVelocity;
    int projectionMode = kPhysicsProjectionNone;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    float gearRatio = 1.0f;
    uint32_t flags = 0;
};

enum PhysicsDistanceFlags : uint32_t
{
    kPhysicsDistanceMaxEnabled = 1,
    kPhysicsDistanceMinEnabled = 2,
    kPhysicsDistanceSpringEnabled = 4,
};

// Keeps the distance of the two anchors between the minimum and the maximum; with the spring, softly.
struct PhysicsDistanceJointDesc : PhysicsJointDesc
{
    PhysicsDistanceJointDesc() : PhysicsJointDesc(kPhysicsDistanceJoint) {}
    bool IsValid() const;

    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    PhysicsSpringDesc spring;
    uint32_t flags = 0;
};

class PhysicsJoint
{
public:
    int GetType() const;
    int GetState() const;
    PhysicsScene& GetScene() const;
    void* GetUserData() const;
    // The joint as it is now into a descriptor of its own kind; false for another kind.
    bool SaveToDesc(PhysicsJointDesc& desc) const;
    // Every field of the descriptor applied to the live joint, actors included; false (nothing changed) when the
    // descriptor is of another kind or refused.
    bool LoadFromDesc(const PhysicsJointDesc& desc);
    // The force and torque the joint applied in the last step.
    PhysicsVec3 GetLastForce() const;
    PhysicsVec3 GetLastTorque() const;

protected:
    PhysicsJoint() = default;
    ~PhysicsJoint() = default;
};
