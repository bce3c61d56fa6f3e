#pragma once

#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"

// Character controllers: upright capsules that move by sweeps through a scene rather than by forces, sliding
// along what they meet, climbing steps up to their step offset and slopes up to their slope limit, kept their
// skin width away from everything. Each has a kinematic actor in its scene so that bodies and queries meet it.
// Main thread.

class PhysicsController;

struct PhysicsExtendedVec3
{
    double x = 0, y = 0, z = 0;
};

enum PhysicsControllerCollisionFlags : uint32_t
{
    kPhysicsControllerCollisionSides = 1,
    kPhysicsControllerCollisionUp = 2,
    kPhysicsControllerCollisionDown = 4,
};

// One shape a move touched.
struct PhysicsControllerShapeHit
{
    PhysicsController* controller = nullptr;
    PhysicsShape* shape = nullptr;
    PhysicsExtendedVec3 worldPosition;
    PhysicsVec3 worldNormal;
    // The motion of the pass that touched it: its direction and its length.
    PhysicsVec3 direction;
    float length = 0.0f;
};

// Told of what a move touches, while it moves. The answers are kept for actions the kit may take; none yet.
class PhysicsControllerHitReport
{
public:
    virtual ~PhysicsControllerHitReport() {}
    virtual int OnShapeHit(const PhysicsControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(PhysicsController& controller, PhysicsController& other) = 0;
};

enum PhysicsControllerInteraction
{
    kPhysicsControllerInteractionExclude = 0,
    kPhysicsControllerInteractionInclude = 1,
    // Other controllers block it as their groups say.
    kPhysicsControllerInteractionUseFilter = 2,
};

enum PhysicsControllerClimbing
{
    kPhysicsControllerClimbEasy = 0,
    // A slope steeper than the limit is never climbed, not even by the step offset.
    kPhysicsControllerClimbConstrained = 1,
};

struct PhysicsCapsuleControllerDesc
{
    // The capsule's centre.
    PhysicsExtendedVec3 position;
    // 0, 1 or 2: the X, Y or Z axis.
    int upDirection = 1;
    // The cosine of the steepest slope it walks on.
    float slopeLimit = 0.707f;
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    float radius = 0.0f;
    // The cylinder between the caps' centres.
    float height = 0.0f;
    PhysicsControllerHitReport* hitReport = nullptr;
    int interactionMode = kPhysicsControllerInteractionInclude;
    int climbingMode = kPhysicsControllerClimbEasy;
    void* userData = nullptr;

    // A slope limit, step offset and skin width not below 0, a radius and height above 0, all finite.
    bool IsValid() const;
};

class PhysicsControllerManager
{
public:
    // The manager and its controllers live in memory from the allocator.
    static PhysicsControllerManager* Create(PhysicsAllocator& allocator);
    static void Release(PhysicsControllerManager* manager);

    // Null when the descriptor is refused.
    PhysicsController* CreateController(PhysicsScene& scene, const PhysicsCapsuleControllerDesc& desc);
    void ReleaseController(PhysicsController& controller);
    int GetControllerCount() const;

protected:
    PhysicsControllerManager() = default;
    ~PhysicsControllerManager() = default;
};

class PhysicsController
{
public:
    // Moves by the displacement against the shapes of the active groups, in up, side and down passes; a move
    // shorter than the minimum distance does nothing. Answers the collision flags.
    uint32_t Move(const PhysicsVec3& displacement, uint32_t activeGroups, float minDistance, float sharpness);
    PhysicsExtendedVec3 GetPosition() const;
    // Places the capsule's centre without a sweep.
    bool SetPosition(const PhysicsExtendedVec3& position);
    PhysicsActor& GetActor() const;
    void* GetUserData() const;
    void SetStepOffset(float offset);
    float GetStepOffset() const;
    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const;
    float GetHeight() const;
    float GetSkinWidth() const;
    float GetSlopeLimit() const;
    // Forgets what it knows of the shapes around it, so that the next move asks the scene afresh.
    void ReportSceneChanged();

protected:
    PhysicsController() = default;
    ~PhysicsController() = default;
};
