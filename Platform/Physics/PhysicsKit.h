#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The physics kit: scenes of rigid and static actors made of shapes, stepped one fixed step at a time, with
// contact and trigger reports, materials with combine modes, and ray, sweep and overlap queries. The engine's
// physics module is its only user; nothing of the library behind it shows here. Main thread, except where said.

struct PhysicsVec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct PhysicsQuat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

struct PhysicsPose
{
    PhysicsQuat rotation;
    PhysicsVec3 position;
};

class PhysicsActor;
class PhysicsShape;
class PhysicsScene;
class PhysicsTriangleMesh;
class PhysicsConvexMesh;
class PhysicsHeightField;
class PhysicsJoint;
struct PhysicsJointDesc;
class PhysicsCloth;
struct PhysicsClothDesc;

enum PhysicsShapeType
{
    kPhysicsSphereShape = 1,
    kPhysicsBoxShape = 2,
    kPhysicsCapsuleShape = 3,
    kPhysicsWheelShape = 4,
    kPhysicsConvexShape = 5,
    kPhysicsTriangleMeshShape = 6,
    kPhysicsHeightFieldShape = 7,
};

enum PhysicsShapeFlags : uint32_t
{
    kPhysicsTriggerOnEnter = 0x1,
    kPhysicsTriggerOnLeave = 0x2,
    kPhysicsTriggerOnStay = 0x4,
    kPhysicsTriggerFlags = 0x7,
    kPhysicsNotRaycastable = 0x40,
    kPhysicsDynamicContinuous = 0x2000,
    kPhysicsDefaultShapeFlags = 0x120008,
};

// Capsule flags.
enum PhysicsCapsuleFlags : uint32_t
{
    // A probe: it collides, but adds nothing to its body's mass.
    kPhysicsSweptShape = 1,
};

// Actor flags.
enum PhysicsActorFlags : uint32_t
{
    kPhysicsActorDisableCollision = 1,
};

enum PhysicsBodyFlags : uint32_t
{
    kPhysicsGravityOff = 1,
    kPhysicsFrozenPositionX = 2,
    kPhysicsFrozenPositionY = 4,
    kPhysicsFrozenPositionZ = 8,
    kPhysicsFrozenRotationX = 16,
    kPhysicsFrozenRotationY = 32,
    kPhysicsFrozenRotationZ = 64,
    kPhysicsFrozenFlags = 0x7E,
    kPhysicsKinematic = 128,
};

// Force modes as scripts give them.
enum PhysicsForceMode
{
    kPhysicsForce = 0,
    kPhysicsImpulse = 1,
    kPhysicsVelocityChange = 2,
    kPhysicsAcceleration = 5,
};

// How two materials' values combine on a contact; the mode of higher value wins.
enum PhysicsCombineMode
{
    kPhysicsCombineAverage = 0,
    kPhysicsCombineMin = 1,
    kPhysicsCombineMultiply = 2,
    kPhysicsCombineMax = 3,
};

enum PhysicsMaterialFlags : uint32_t
{
    kPhysicsMaterialAnisotropic = 1,
    kPhysicsMaterialDisableFriction = 16,
};

struct PhysicsMaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    PhysicsVec3 dirOfAnisotropy{1.0f, 0.0f, 0.0f};
    uint32_t flags = 0;
    int frictionCombineMode = kPhysicsCombineAverage;
    int restitutionCombineMode = kPhysicsCombineAverage;
};

struct PhysicsSpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

// A tire's force against its slip speed: rising from 0 to the extremum, falling to the asymptote and flat past it,
// all times the stiffness factor.
struct PhysicsTireFunction
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    // An extremum slip above 0 and below the asymptote slip, and values above 0.
    bool IsValid() const;
    float Evaluate(float slip) const;
};

// Wheel flags: the two slips are speeds.
enum PhysicsWheelFlags : uint32_t
{
    kPhysicsWheelLateralSlipVelocity = 2,
    kPhysicsWheelLongitudinalSlipVelocity = 4,
};

// A wheel hangs from its shape's pose down its local Y axis by up to the suspension travel, feels the ground by a
// ray, and pushes its actor with its spring and its tire forces. It takes no part in contacts or in the mass.
struct PhysicsWheelDesc
{
    float radius = 1.0f;
    float suspensionTravel = 1.0f;
    // The target is a share of the travel, 0 fully out and 1 fully in.
    PhysicsSpringDesc suspension;
    PhysicsTireFunction longitudinal;
    PhysicsTireFunction lateral;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    // Radius and inverse mass finite and above 0, travel and brake finite and not below 0, spring and damper not
    // below 0, both tire functions valid.
    bool IsValid() const;
};

// A closed triangle mesh in a shape's own frame, the inner body that continuous collision sweeps.
struct PhysicsSimpleTriangleMesh
{
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    const float* points = nullptr;       // 3 floats a vertex
    const uint32_t* triangles = nullptr; // 3 indices a triangle
    uint32_t flags = 0;
};

class PhysicsCCDSkeleton
{
public:
    // The radius of the largest sphere about the shape's origin that stays inside the mesh.
    float GetInnerRadius() const;

protected:
    PhysicsCCDSkeleton() = default;
    ~PhysicsCCDSkeleton() = default;
};

// Null for a mesh without triangles or with an index past its vertices. Shapes hold skeletons without owning
// them: the maker releases one once no shape uses it.
PhysicsCCDSkeleton* CreatePhysicsCCDSkeleton(const PhysicsSimpleTriangleMesh& mesh);
void ReleasePhysicsCCDSkeleton(PhysicsCCDSkeleton* skeleton);

struct PhysicsShapeDesc
{
    int type = kPhysicsBoxShape;
    PhysicsPose localPose;
    uint32_t shapeFlags = kPhysicsDefaultShapeFlags;
    int group = 0;
    int materialIndex = 0;
    float skinWidth = -1.0f;
    float density = 1.0f;
    float mass = -1.0f;
    void* userData = nullptr;
    // Box: half extents. Sphere: radius in x. Capsule: radius in x, the cylinder's length in y (along local Y).
    PhysicsVec3 dimensions;
    PhysicsTriangleMesh* triangleMesh = nullptr;
    PhysicsConvexMesh* convexMesh = nullptr;
    // Height fields: the field, the height of a sample value of 1, the spacing of rows (local x) and columns
    // (local z), and the material bits above the seven the samples carry, which the field's triangles take in
    // place of materialIndex. The shape's origin is the field's first sample at height 0.
    PhysicsHeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    int materialIndexHighBits = 0;
    // Kept as given: the kit's height fields have no holes, so no triangle's material ever removes it.
    int holeMaterial = 0;
    // 1: smooth sphere collisions.
    uint32_t meshFlags = 0;
    uint32_t capsuleFlags = 0;
    // Wheel shapes only; the radius is its own, not the dimensions'.
    PhysicsWheelDesc wheel;
    // What a continuous-collision body sweeps for this shape; without one the kit uses the body's bounds.
    PhysicsCCDSkeleton* ccdSkeleton = nullptr;

    // What the kit accepts: finite pose and sizes, sizes of zero or more, a group below 32, a material index that
    // is not 0xFFFF, a skin width of zero or more or -1, and the mesh its type needs.
    bool IsValid() const;
};

struct PhysicsBodyDesc
{
    PhysicsPose massLocalPose;
    PhysicsVec3 massSpaceInertia{1.0f, 1.0f, 1.0f};
    float mass = 1.0f;
    PhysicsVec3 linearVelocity;
    PhysicsVec3 angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // Below zero: the scene's.
    float maxAngularVelocity = -1.0f;
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    uint32_t flags = 0;
};

struct PhysicsActorDesc
{
    PhysicsPose globalPose;
    // Null for a static actor.
    const PhysicsBodyDesc* body = nullptr;
    void* userData = nullptr;
    std::vector<PhysicsShapeDesc> shapes;
};

struct PhysicsRayHit
{
    PhysicsShape* shape = nullptr;
    PhysicsVec3 point;
    PhysicsVec3 normal;
    int faceID = 0;
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f;
};

struct PhysicsSweepHit
{
    PhysicsShape* shape = nullptr;
    PhysicsVec3 point;
    PhysicsVec3 normal;
    int faceID = 0;
    // Along the motion.
    float distance = 0.0f;
};

// Contact report events, as bits.
enum PhysicsContactEvents : uint32_t
{
    kPhysicsStartTouch = 2,
    kPhysicsEndTouch = 4,
    kPhysicsTouch = 8,
};

struct PhysicsContactPoint
{
    // Null when the shape went before the report.
    PhysicsShape* shape0 = nullptr;
    PhysicsShape* shape1 = nullptr;
    PhysicsVec3 point;
    // Points from the second actor towards the first.
    PhysicsVec3 normal;
};

struct PhysicsContactPair
{
    PhysicsActor* actor0 = nullptr;
    PhysicsActor* actor1 = nullptr;
    PhysicsVec3 sumNormalForce;
    PhysicsVec3 sumFrictionForce;
    const PhysicsContactPoint* points = nullptr;
    int pointCount = 0;
};

// Trigger status.
enum PhysicsTriggerStatus
{
    kPhysicsTriggerEnter = 1,
    kPhysicsTriggerLeave = 2,
    kPhysicsTriggerStay = 4,
};

// A scene's three report receivers, called while Simulate runs, after the step's solve and before it returns.
// The scene owns none of them.
class PhysicsTriggerReport
{
public:
    virtual void OnTrigger(PhysicsShape& trigger, PhysicsShape& other, int status) = 0;
    virtual ~PhysicsTriggerReport() {}
};

class PhysicsContactReport
{
public:
    virtual void OnContact(const PhysicsContactPair& pair, uint32_t events) = 0;
    virtual ~PhysicsContactReport() {}
};

class PhysicsUserNotify
{
public:
    // A joint that the step broke, with the impulse that broke it; true releases the joint at once, false leaves
    // it broken for its owner to release.
    virtual bool OnJointBreak(float impulse, PhysicsJoint& joint) = 0;
    virtual void OnWake(PhysicsActor** /*actors*/, uint32_t /*count*/) {}
    virtual void OnSleep(PhysicsActor** /*actors*/, uint32_t /*count*/) {}
    virtual ~PhysicsUserNotify() {}
};

// Where the kit's own reports go: errors and warnings it meets (with a code and where they come from), failed
// checks and plain prints. Callable from any thread the kit runs on.
class PhysicsErrorStream
{
public:
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    // True lets the kit go on past the failed check.
    virtual bool ReportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;
    virtual ~PhysicsErrorStream() {}
};
// Memory that a part of the kit asks its owner for; the owner keeps it alive while that part lives.
class PhysicsAllocator
{
public:
    virtual void* Malloc(size_t size) = 0;
    // With the kit's kind of memory.
    virtual void* Malloc(size_t size, int type) = 0;
    virtual void* MallocDebug(size_t size, const char* file, int line) = 0;
    virtual void* MallocDebug(size_t size, const char* file, int line, const char* className, int type) = 0;
    virtual void* Realloc(void* memory, size_t size) = 0;
    virtual void Free(void* memory) = 0;
    virtual void Check(void* memory) = 0;
    virtual ~PhysicsAllocator() {}
};

// Where all of the kit's memory comes from, process-wide; null for the system heap. A block goes back to the
// allocator it came from, so one that is set must outlive every kit object made while it was: set it once,
// before the first.
void SetPhysicsKitAllocator(PhysicsAllocator* allocator);

// The kit's code for a report that is only a debug warning.
constexpr int kPhysicsDebugWarning = 206;
void SetPhysicsErrorStream(PhysicsErrorStream* stream);

// Receives the hits of an all-shapes ray cast one by one; false stops the cast.
class PhysicsRaycastReport
{
public:
    virtual bool OnHit(const PhysicsRayHit& hit) = 0;
    virtual ~PhysicsRaycastReport() {}
};

// Receives the candidate shapes of an overlap query in batches (their bounds meet the query's); false stops it.
class PhysicsShapeReport
{
public:
    virtual bool OnEvent(uint32_t count, PhysicsShape** shapes) = 0;
    virtual ~PhysicsShapeReport() {}
};

// Streams that cooked meshes are written to and read from.
class PhysicsStream
{
public:
    virtual ~PhysicsStream() {}
    virtual uint8_t ReadByte() = 0;
    virtual uint16_t ReadWord() = 0;
    virtual uint32_t ReadDword() = 0;
    virtual float ReadFloat() = 0;
    virtual double ReadDouble() = 0;
    virtual void ReadBuffer(void* buffer, uint32_t size) = 0;
    virtual PhysicsStream& StoreByte(uint8_t value) = 0;
    virtual PhysicsStream& StoreWord(uint16_t value) = 0;
    virtual PhysicsStream& StoreDword(uint32_t value) = 0;
    virtual PhysicsStream& StoreFloat(float value) = 0;
    virtual PhysicsStream& StoreDouble(double value) = 0;
    virtual PhysicsStream& StoreBuffer(const void* buffer, uint32_t size) = 0;
};

struct PhysicsTriangleMeshDesc
{
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    const float* points = nullptr;     // 3 floats a vertex
    const uint16_t* triangles = nullptr; // 3 indices a triangle
    bool flipNormals = false;
};

// Cooking writes what the mesh creation reads back; false for data it cannot use (no triangles, an index past
// the vertices, a non-finite point).
bool CookPhysicsTriangleMesh(const PhysicsTriangleMeshDesc& desc, PhysicsStream& stream);
// The convex hull of the points.
bool CookPhysicsConvexMesh(const float* points, uint32_t pointCount, PhysicsStream& stream);
// From a cooked stream read from its current position; null when it holds no mesh of the kind.
PhysicsTriangleMesh* CreatePhysicsTriangleMesh(PhysicsStream& stream);
PhysicsConvexMesh* CreatePhysicsConvexMesh(PhysicsStream& stream);
// How a height field stores its samples.
enum PhysicsHeightFieldFormat
{
    // 32 bits a sample: the signed height in bits 0-15, the materials of the cell's two triangles in bits 16-22 and
    // 24-30, and bit 23 the tessellation flag (set: the cell is split along its (row, column)-(row + 1,
    // column + 1) diagonal, else along the other).
    kPhysicsHeightFieldS16TriangleMaterials = 1,
};

struct PhysicsHeightFieldDesc
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    int sampleFormat = kPhysicsHeightFieldS16TriangleMaterials;
    uint32_t sampleStride = 4;
    // rows x columns samples, row by row (sample (r, c) at r x columns + c); copied by the kit.
    const uint32_t* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 4.0f;
    uint32_t flags = 0;

    // At least 2 x 2 samples of the one format, 4 bytes apart.
    bool IsValid() const;
};

class PhysicsHeightField
{
public:
    uint32_t GetRows() const;
    uint32_t GetColumns() const;
    int16_t GetHeight(uint32_t row, uint32_t column) const;
    uint32_t GetSample(uint32_t row, uint32_t column) const;
    // Replaces the samples (false, keeping the old ones, for a descriptor the kit refuses); the shapes over the
    // field follow at once.
    bool LoadFromDesc(const PhysicsHeightFieldDesc& desc);

protected:
    PhysicsHeightField() = default;
    ~PhysicsHeightField() = default;
};

// Null when the descriptor is refused.
PhysicsHeightField* CreatePhysicsHeightField(const PhysicsHeightFieldDesc& desc);
void ReleasePhysicsHeightField(PhysicsHeightField* field);

// Meshes are shared by the shapes that use them and go when the last owner lets go: the creator's reference is
// the one released here.
void ReleasePhysicsTriangleMesh(PhysicsTriangleMesh* mesh);
void ReleasePhysicsConvexMesh(PhysicsConvexMesh* mesh);

class PhysicsTriangleMesh
{
public:
    uint32_t GetTriangleCount() const;
    uint32_t GetVertexCount() const;
    // The indices of a triangle as cooked (after flipping).
    void GetTriangle(uint32_t index, uint32_t out[3]) const;
    const float* GetPoints() const;

protected:
    PhysicsTriangleMesh() = default;
    ~PhysicsTriangleMesh() = default;
};

class PhysicsConvexMesh
{
public:
    uint32_t GetVertexCount() const;
    const float* GetPoints() const;

protected:
    PhysicsConvexMesh() = default;
    ~PhysicsConvexMesh() = default;
};

class PhysicsShape
{
public:
    int GetType() const;
    PhysicsActor& GetActor() const;
    void* GetUserData() const;
    void SetUserData(void* userData);
    int GetGroup() const;
    void SetGroup(int group);
    uint32_t GetFlags() const;
    void SetFlag(uint32_t flag, bool value);
    bool IsTrigger() const { return (GetFlags() & kPhysicsTriggerFlags) != 0; }
    int GetMaterial() const;
    void SetMaterial(int index);
    PhysicsPose GetLocalPose() const;
    void SetLocalPose(const PhysicsPose& pose);
    PhysicsPose GetGlobalPose() const;
    // On a static actor, which holds one shape, this moves the actor.
    void SetGlobalPose(const PhysicsPose& pose);
    // Box half extents; sphere and capsule radius; capsule cylinder length.
    PhysicsVec3 GetDimensions() const;
    void SetDimensions(const PhysicsVec3& halfExtents);
    void SetRadius(float radius);
    void SetHeight(float height);
    uint32_t GetMeshFlags() const;
    uint32_t GetCapsuleFlags() const;
    // Wheels.
    PhysicsWheelDesc GetWheelDesc() const;
    void SetSuspensionTravel(float travel);
    void SetSuspension(const PhysicsSpringDesc& spring);
    void SetLongitudinalTireForceFunction(const PhysicsTireFunction& function);
    void SetLateralTireForceFunction(const PhysicsTireFunction& function);
    void SetInverseWheelMass(float inverseMass);
    // Where the wheel met the ground in the last step; false when it hung free.
    bool GetWheelContact(PhysicsVec3& point, PhysicsVec3& normal, float& suspensionPosition) const;
    PhysicsTriangleMesh* GetTriangleMesh() const;
    PhysicsConvexMesh* GetConvexMesh() const;
    PhysicsHeightField* GetHeightField() const;
    // Height fields: the heights' scale, the spacing of rows and columns, the high material bits.
    void GetHeightFieldScales(float& height, float& row, float& column) const;
    int GetMaterialIndexHighBits() const;
    void GetWorldBounds(PhysicsVec3& min, PhysicsVec3& max) const;
    // The first hit of the ray within the distance on this shape alone. Safe from several threads at once while
    // the scene does not change.
    bool Raycast(const PhysicsVec3& origin, const PhysicsVec3& unitDirection, float maxDistance,
                 PhysicsRayHit& hit) const;
    // The skeleton the body sweeps for this shape in continuous collision, or null.
    void SetCCDSkeleton(PhysicsCCDSkeleton* skeleton);
    PhysicsCCDSkeleton* GetCCDSkeleton() const;
    // Whether the sphere overlaps this shape exactly (touching counts).
    bool OverlapsSphere(const PhysicsVec3& center, float radius) const;

protected:
    PhysicsShape() = default;
    ~PhysicsShape() = default;
};

class PhysicsActor
{
public:
    PhysicsScene& GetScene() const;
    void* GetUserData() const;
    void SetUserData(void* userData);
    bool IsDynamic() const;
    int GetShapeCount() const;
    PhysicsShape* GetShape(int index) const;
    // Null when the descriptor is refused.
    PhysicsShape* CreateShape(const PhysicsShapeDesc& desc);
    void ReleaseShape(PhysicsShape& shape);

    // Contact report group, 0 to 2.
    int GetGroup() const;
    void SetGroup(int group);
    uint32_t GetActorFlags() const;
    void RaiseActorFlag(uint32_t flag);
    void ClearActorFlag(uint32_t flag);

    PhysicsPose GetGlobalPose() const;
    void SetGlobalPose(const PhysicsPose& pose);
    void SetGlobalPosition(const PhysicsVec3& position);
    void SetGlobalOrientation(const PhysicsQuat& rotation);
    // Kinematic targets, reached during the next step.
    void MoveGlobalPose(const PhysicsPose& pose);
    void MoveGlobalPosition(const PhysicsVec3& position);
    void MoveGlobalOrientation(const PhysicsQuat& rotation);

    // Dynamic actors only; a static one answers zero and ignores the rest.
    PhysicsVec3 GetLinearVelocity() const;
    void SetLinearVelocity(const PhysicsVec3& velocity);
    PhysicsVec3 GetAngularVelocity() const;
    void SetAngularVelocity(const PhysicsVec3& velocity);
    float GetMass() const;
    void SetMass(float mass);
    PhysicsPose GetCMassLocalPose() const;
    void SetCMassOffsetLocalPosition(const PhysicsVec3& position);
    PhysicsVec3 GetMassSpaceInertiaTensor() const;
    void SetMassSpaceInertiaTensor(const PhysicsVec3& inertia);
    // Mass, centre of mass and inertia from the solid shapes (not triggers), keeping the total mass given.
    void UpdateMassFromShapes(float density, float totalMass);
    float GetLinearDamping() const;
    void SetLinearDamping(float damping);
    float GetAngularDamping() const;
    void SetAngularDamping(float damping);
    uint32_t GetBodyFlags() const;
    void RaiseBodyFlag(uint32_t flag);
    void ClearBodyFlag(uint32_t flag);
    bool IsSleeping() const;
    void WakeUp(float wakeCounter = 0.4f);
    void PutToSleep();
    void AddForce(const PhysicsVec3& force, int mode);
    void AddLocalForce(const PhysicsVec3& force, int mode);
    void AddTorque(const PhysicsVec3& torque, int mode);
    void AddLocalTorque(const PhysicsVec3& torque, int mode);
    void AddForceAtPos(const PhysicsVec3& force, const PhysicsVec3& position, int mode);
    // Swept tests for a fast body, so that it does not pass through thin shapes.
    void SetContinuousCollision(bool enabled);
    // The body as a descriptor, to build it again elsewhere.
    void SaveBodyDesc(PhysicsBodyDesc& desc) const;

protected:
    PhysicsActor() = default;
    ~PhysicsActor() = default;
};

enum PhysicsTimeStepMethod
{
    // Steps of the maximum step's length, at most the maximum iterations of them, the rest kept for the next call.
    kPhysicsTimeStepFixed = 0,
    // One step of the elapsed time as given.
    kPhysicsTimeStepVariable = 1,
};

// What a scene is made with. The flags, thread priorities, subdivision and pruning choices and the two tuning
// values near the end are kept as given: this kit's broadphase and threads choose for themselves.
struct PhysicsSceneDesc
{
    PhysicsVec3 gravity;
    float maxTimestep = 0.0f;
    uint32_t maxIterations = 0;
    int timeStepMethod = kPhysicsTimeStepFixed;
    uint32_t flags = 0;
    int simulationThreadPriority = 0;
    int workerThreadPriority = 0;
    int backgroundThreadPriority = 0;
    uint32_t subdivisionLevel = 0;
    int staticStructure = 0;
    int dynamicStructure = 0;
    uint32_t dynamicTreeRebuildRateHint = 0;
    float tuningValue = 0.0f;
    uint32_t tuningCount = 0;

    // A finite gravity; a finite maximum step above 0 and at least one iteration for fixed steps.
    bool IsValid() const;
};

class PhysicsScene
{
public:
    void SetGravity(const PhysicsVec3& gravity);
    PhysicsVec3 GetGravity() const;
    void SetTiming(float maxTimestep, uint32_t maxIterations, int method);
    // Advances by this time as the timing says (made variable, exactly one step of it); 0 only detects contacts
    // and reports them. Reports reach the sink before it returns: the step is done when this returns.
    void Simulate(float elapsed);
    // Gives back the memory its per-step lists hold past their use.
    void FlushCaches();

    void SetSkinWidth(float width);
    float GetSkinWidth() const;
    // Contacts closing slower than this do not bounce.
    void SetBounceThreshold(float speed);
    float GetBounceThreshold() const;
    void SetSleepVelocities(float linear, float angular);
    float GetSleepLinearVelocity() const;
    float GetSleepAngularVelocity() const;
    void SetMaxAngularVelocity(float speed);
    float GetMaxAngularVelocity() const;
    void SetSolverIterationCount(int count);

    // Shape groups 0 to 31; everything collides at first.
    void SetGroupCollisionFlag(int group1, int group2, bool collide);
    bool GetGroupCollisionFlag(int group1, int group2) const;
    // Contact report events of actor groups 0 to 2.
    void SetActorGroupPairFlags(int group1, int group2, uint32_t events);
    void SetShapePairIgnored(PhysicsShape& a, PhysicsShape& b, bool ignore);

    // Material 0 exists from the start. -1 when refused.
    int CreateMaterial(const PhysicsMaterialDesc& desc);
    void ReleaseMaterial(int index);
    bool LoadMaterial(int index, const PhysicsMaterialDesc& desc);
    bool SaveMaterial(int index, PhysicsMaterialDesc& desc) const;

    // Null when the descriptor is refused.
    PhysicsActor* CreateActor(const PhysicsActorDesc& desc);
    void ReleaseActor(PhysicsActor& actor);
    int GetActorCount() const;
    int GetStaticShapeCount() const;

    // Null when the descriptor is refused. A joint lives until released here, or until a break report asks for
    // its release; a joint whose actor goes stays, unbound.
    PhysicsJoint* CreateJoint(const PhysicsJointDesc& desc);
    void ReleaseJoint(PhysicsJoint& joint);
    int GetJointCount() const;

    // Null when the descriptor is refused.
    PhysicsCloth* CreateCloth(const PhysicsClothDesc& desc);
    void ReleaseCloth(PhysicsCloth& cloth);
    int GetClothCount() const;
    PhysicsCloth* GetCloth(int index) const;

    void SetTriggerReport(PhysicsTriggerReport* report);
    PhysicsTriggerReport* GetTriggerReport() const;
    void SetContactReport(PhysicsContactReport* report);
    PhysicsContactReport* GetContactReport() const;
    void SetUserNotify(PhysicsUserNotify* notify);
    PhysicsUserNotify* GetUserNotify() const;

    // Queries over the shapes whose group bit is in the mask; distances may be infinite.
    bool RaycastClosest(const PhysicsVec3& origin, const PhysicsVec3& unitDirection, float maxDistance,
                        uint32_t groupMask, PhysicsRayHit& hit) const;
    // Every shape the ray meets, once, in the kit's order, handed to the report; the number of hits reported.
    int RaycastAll(const PhysicsVec3& origin, const PhysicsVec3& unitDirection, float maxDistance,
                   uint32_t groupMask, PhysicsRaycastReport& report) const;
    // A capsule from p0 to p1 (a sphere when they meet) moved by motion; the first hit, or with all every shape
    // it meets once.
    void SweepCapsule(const PhysicsVec3& p0, const PhysicsVec3& p1, float radius, const PhysicsVec3& motion,
                      uint32_t groupMask, bool all, std::vector<PhysicsSweepHit>& hits) const;
    // The shapes whose bounds meet the sphere's, in the kit's order and in batches, for the report to test
    // exactly (PhysicsShape::OverlapsSphere); the number of candidates handed over.
    int OverlapSphere(const PhysicsVec3& center, float radius, uint32_t groupMask, PhysicsShapeReport& report) const;
    // Shapes whose world bounds meet the box, at most `capacity` (the count found is returned, which may be
    // larger). Safe from several threads at once while the scene does not change.
    int OverlapBounds(const PhysicsVec3& min, const PhysicsVec3& max, uint32_t groupMask, bool staticOnly,
                      PhysicsShape** shapes, int capacity) const;

protected:
    PhysicsScene() = default;
    ~PhysicsScene() = default;
};

// The kit's parameters, process-wide: every scene of the SDK follows them.
enum PhysicsParameter
{
    kPhysicsParamSkinWidth = 1,
    // The squares of the speeds below which a body may fall asleep.
    kPhysicsParamSleepLinearVelocitySquared = 2,
    kPhysicsParamSleepAngularVelocitySquared = 3,
    // Negated: contacts closing faster than minus this bounce.
    kPhysicsParamBounceThreshold = 4,
    kPhysicsParamMaxAngularVelocity = 7,
    // Non-zero: bodies that ask for swept tests get them.
    kPhysicsParamContinuousCollision = 8,
    // Kept as given: the sweeps here stop at the shapes' skeletons.
    kPhysicsParamContinuousEpsilon = 73,
    // Kept as given: the kit has one spring solver.
    kPhysicsParamImprovedSpringSolver = 98,
    kPhysicsParamCount = 99,
};

// The one version this kit is: an SDK is made only for a caller built against the same major and minor version.
constexpr uint32_t kPhysicsKitVersion = 0x02080300;

enum PhysicsSDKFlags : uint32_t
{
    kPhysicsSDKNoAccelerator = 0x80000000u,
};

// What an SDK is made with. The page, convex and heap sizes are limits of a physics accelerator, which the kit does
// not have here: they are checked and kept.
struct PhysicsSDKDesc
{
    uint32_t acceleratorPageSize = 65536;
    uint32_t acceleratorPageMax = 256;
    uint32_t acceleratorConvexMax = 2048;
    uint32_t cookingThreadMask = 0;
    uint32_t flags = kPhysicsSDKNoAccelerator;
    uint32_t acceleratorHeapMegabytes = 32;
    uint32_t meshCacheBytes = 0xFFFFFFFFu;

    // A page size that is a power of two.
    bool IsValid() const;
};

// The kit's root: its parameters, and the scenes, meshes and height fields made from it. One at a time.
class PhysicsSDK
{
public:
    // Null, with the reason told to the stream, for another version, a refused descriptor or while another SDK
    // lives. The allocator (null: the system heap) and the stream serve the kit from then on.
    static PhysicsSDK* Create(uint32_t version, PhysicsAllocator* allocator, PhysicsErrorStream* stream,
                              const PhysicsSDKDesc& desc);
    // Releases the scenes still made from it; meshes and height fields stay for their owners to release.
    void Release();

    // False, changing nothing, for an unknown parameter or a value it refuses (a negative size or speed).
    bool SetParameter(int parameter, float value);
    // 0 for an unknown parameter.
    float GetParameter(int parameter) const;

    // Null when the descriptor is refused. The scene takes the descriptor's gravity and timing and the SDK's
    // parameters; it has material 0.
    PhysicsScene* CreateScene(const PhysicsSceneDesc& desc);
    // Its actors, joints and cloths go with it.
    void ReleaseScene(PhysicsScene& scene);
    int GetSceneCount() const;

    PhysicsTriangleMesh* CreateTriangleMesh(PhysicsStream& stream);
    PhysicsConvexMesh* CreateConvexMesh(PhysicsStream& stream);
    void ReleaseTriangleMesh(PhysicsTriangleMesh& mesh);
    void ReleaseConvexMesh(PhysicsConvexMesh& mesh);
    PhysicsHeightField* CreateHeightField(const PhysicsHeightFieldDesc& desc);
    void ReleaseHeightField(PhysicsHeightField& field);

protected:
    PhysicsSDK() = default;
    ~PhysicsSDK() = default;
};

// Cooking's start, which needs a living SDK. One allocator and one report sink serve the whole kit: null takes the
// SDK's, another one is refused (a block must go back to the allocator it came from). False when refused.
bool InitPhysicsCooking(PhysicsAllocator* allocator, PhysicsErrorStream* stream);
