#pragma once

#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"

// Cloth of the kit: a triangle mesh of particles held together by its edges, stepped with its scene, colliding
// with the scene's shapes, attachable to shapes, able to tear, and writing its particles, normals and triangles
// into buffers of its owner after every step. Main thread, or one job per scene.

class PhysicsClothMesh;

enum PhysicsClothMeshFlags : uint32_t
{
    kPhysicsClothMesh16BitIndices = 2,
    kPhysicsClothMeshTearable = 0x100,
};

struct PhysicsClothMeshDesc
{
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    const float* points = nullptr;
    uint32_t pointStride = 12;
    const uint16_t* triangles = nullptr;
    uint32_t triangleStride = 6;
    uint32_t flags = kPhysicsClothMesh16BitIndices;
};

// False for data the cloth cannot use (no triangles, an index past the vertices, a point that is not finite).
bool CookPhysicsClothMesh(const PhysicsClothMeshDesc& desc, PhysicsStream& stream);
// Null when the stream holds no cloth mesh.
PhysicsClothMesh* CreatePhysicsClothMesh(PhysicsStream& stream);
void ReleasePhysicsClothMesh(PhysicsClothMesh* mesh);

class PhysicsClothMesh
{
public:
    uint32_t GetVertexCount() const;
    uint32_t GetTriangleCount() const;
    bool IsTearable() const;

protected:
    PhysicsClothMesh() = default;
    ~PhysicsClothMesh() = default;
};

enum PhysicsClothFlags : uint32_t
{
    kPhysicsClothPressure = 1,
    kPhysicsClothStatic = 2,
    kPhysicsClothDisableCollision = 4,
    kPhysicsClothSelfCollision = 8,
    kPhysicsClothGravity = 0x20,
    kPhysicsClothBending = 0x40,
    kPhysicsClothDamping = 0x100,
    kPhysicsClothCollisionTwoWay = 0x200,
    kPhysicsClothTearable = 0x1000,
};

enum PhysicsClothAttachmentFlags : uint32_t
{
    kPhysicsClothAttachmentTwoWay = 1,
    kPhysicsClothAttachmentTearable = 2,
};

// Where the kit writes after each step: strides in bytes, capacities in elements. The counts are written last.
struct PhysicsClothMeshData
{
    void* positions = nullptr;
    uint32_t positionStride = 12;
    void* normals = nullptr;
    uint32_t normalStride = 12;
    uint32_t maxVertices = 0;
    uint32_t* numVertices = nullptr;
    void* indices = nullptr;
    uint32_t indexStride = 2;
    uint32_t maxIndices = 0;
    uint32_t* numIndices = nullptr;
    // The vertex each vertex was torn from (itself for the mesh's own).
    void* parentIndices = nullptr;
    uint32_t parentIndexStride = 2;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndices = nullptr;
};

struct PhysicsClothDesc
{
    PhysicsPose globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.01f;
    // Mass per area.
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float hardStretchLimitationFactor = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    // An edge longer than its rest length times this tears.
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float toFluidResponseCoefficient = 1.0f;
    float fromFluidResponseCoefficient = 1.0f;
    float minAdhereVelocity = 1.0f;
    uint32_t flags = kPhysicsClothGravity;
    int solverIterations = 5;
    int hierarchicalSolverIterations = 2;
    float wakeUpCounter = 0.4f;
    // Below zero: never sleeps by itself.
    float sleepLinearVelocity = -1.0f;
    PhysicsVec3 validBoundsMin;
    PhysicsVec3 validBoundsMax;
    float relativeGridSpacing = 0.25f;
    int collisionGroup = 0;
    PhysicsClothMesh* clothMesh = nullptr;
    PhysicsClothMeshData meshData;
    void* userData = nullptr;

    // A mesh and receiving buffers with room for it, a density, thickness and stretching stiffness above 0,
    // stiffnesses, damping, friction and responses within 0 to 1, a tear factor above 1 for a tearable cloth.
    bool IsValid() const;
};

// The particle targets of a skinned cloth: each particle stays within its maximum distance of its target.
struct PhysicsClothConstraint
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};

class PhysicsCloth
{
public:
    PhysicsScene& GetScene() const;
    void* GetUserData() const;
    PhysicsClothMesh* GetClothMesh() const;
    int GetParticleCount() const;
    uint32_t GetFlags() const;
    void SetFlags(uint32_t flags);
    float GetDensity() const;
    float GetTearFactor() const;
    float GetPressure() const;
    float GetFriction() const;
    float GetThickness() const;

    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDampingCoefficient(float value);
    void SetFriction(float value);
    void SetPressure(float value);
    void SetTearFactor(float value);
    void SetAttachmentTearFactor(float value);
    void SetThickness(float value);
    void SetSelfCollisionThickness(float value);
    void SetCollisionResponseCoefficient(float value);
    void SetAttachmentResponseCoefficient(float value);
    PhysicsVec3 GetExternalAcceleration() const;
    void SetExternalAcceleration(const PhysicsVec3& acceleration);

    // Pins the particles inside the shape to its actor.
    void AttachToShape(PhysicsShape& shape, uint32_t attachmentFlags);
    int GetAttachedParticleCount() const;
    bool IsSleeping() const;
    void WakeUp(float wakeCounter = 0.4f);
    void PutToSleep();

    // Strides in bytes; one entry per particle.
    void SetPositions(const void* buffer, uint32_t stride);
    void SetConstrainPositions(const void* buffer, uint32_t stride);
    void SetConstrainNormals(const void* buffer, uint32_t stride);
    void SetConstrainCoefficients(const PhysicsClothConstraint* coefficients, uint32_t stride);

protected:
    PhysicsCloth() = default;
    ~PhysicsCloth() = default;
};
