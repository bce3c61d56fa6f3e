#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"

class ParticleSystem;

// The stored settings of a system.
struct ParticleSystemSettings
{
    // Seconds of one cycle, 0.1 to 100000.
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    // Scales the time the system receives.
    float speed = 1.0f;
    // 0 draws a seed from NextRandomSeed.
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles live in the system's local space; otherwise in world space.
    bool moveWithTransform = true;

    // The clamps after every transfer.
    void Validate();
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Emission's carry between calls: the spacing of the rate particles (a fraction of the interval) and the
// fractional particle count not emitted yet.
struct ParticleEmissionState
{
    float spacing = 0.0f;
    float accumulator = 0.0f;
};

// The emission settings a parent needs to trigger one child system.
struct SubEmitterEmissionInfo
{
    int32_t emissionType = 0;
    MinMaxCurve rate;
    uint16_t burstCounts[4] = {30, 30, 30, 30};
    float burstTimes[4] = {0, 0, 0, 0};
    uint8_t burstCount = 0;
    float startLifetime = 1.0f;
    float startDelay = 0.0f;
    // lengthInSec, or the largest float for a looping child.
    float cycleLength = 0.0f;
    ParticleSystem* system = nullptr;
};

enum SubEmitterKind : int32_t
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
};

// One recorded sub-emitter trigger, carried out on the main thread after the jobs.
struct SubEmitRequest
{
    ParticleEmissionState emission;
    Vector3f position;
    Vector3f velocity;
    int32_t kind;
    // Which sub-emitter of that kind (0 or 1).
    int32_t index;
    // Particles to emit, bursts included; rateCount of them come from the rate.
    int32_t count;
    int32_t rateCount;
    float step;
    float time;
    // Seconds since the request was recorded.
    float age;
};

// A wind zone as the update job reads it: taken once a frame on the main thread.
struct WindZoneRecord
{
    Vector3f position;
    // The zone's forward axis with its scale (not normalised).
    Vector3f direction;
    int32_t mode;
    float radius;
    // The pulsed strength of this frame.
    float strength;
};

// A collision plane in simulation space: normal and distance (n.p + distance = 0 on the plane).
struct ParticleCollisionPlane
{
    Vector3f normal;
    float distance;
};

// One batch of particles a jump ahead emitted without making them; they are placed in closed form at its end.
struct RecordedEmission
{
    // Cycle time at the end of the sub-step that emitted the batch.
    float time = 0.0f;
    // Seconds since; every later sub-step adds its length.
    float age = 0.0f;
    // The emission accumulator after the batch.
    float accumulator = 0.0f;
    // Time between two rate-driven particles (spacing x sub-step).
    float spacingStep = 0.0f;
    int32_t count = 0;
    // How many came from the rate; the rest (bursts) have no spread.
    int32_t rateCount = 0;
};

// What a system knows while it runs; nothing of it is stored.
struct ParticleSystemRuntime
{
    // Simulation seconds received (scaled by speed) and not stepped yet.
    float accumulatedTime = 0.0f;
    float remainingStartDelay = 0.0f;
    bool playing = false;
    // The next Play starts a new cycle.
    bool needsRestart = true;
    bool stopEmitting = false;
    int32_t raycastBudget = 0;
    bool isSubEmitter = false;
    // In the per-frame job, sub-emitter triggers become requests instead of emitting at once.
    bool recordSubEmits = false;
    bool supportsFastForward = true;
    // A script changed the particles or the emission.
    bool fastForwardInvalid = false;
    bool culled = false;
    double cullTime = 0.0;
    int32_t completedLoops = 0;
    // The transform without scale, refreshed before each update.
    Matrix4x4f localToWorld = Matrix4x4f::identity;
    Matrix4x4f worldToLocal = Matrix4x4f::identity;
    // World displacement of the transform per second; zero for local simulation.
    Vector3f emitterVelocity = Vector3f::zero;
    Vector3f emitterScale = Vector3f::one;
    Vector3f boundsMin = Vector3f::zero;
    Vector3f boundsMax = Vector3f::zero;
    // The largest size of a particle scripts handed in.
    float maxParticleSize = 0.0f;
    // Time within the cycle, 0 to lengthInSec.
    float cycleTime = 0.0f;
    // The physics gravity when the frame's update was prepared (jobs read this, not the physics module).
    Vector3f worldGravity = Vector3f::zero;

    // Per-frame data from the temporary allocator, released by FinishUpdate.
    SubEmitterEmissionInfo* subEmitterInfos[3] = {nullptr, nullptr, nullptr};
    int32_t subEmitterInfoCounts[3] = {0, 0, 0};
    SubEmitRequest* subEmitRequests = nullptr;
    int32_t subEmitRequestCount = 0;
    int32_t subEmitRequestCapacity = 0;

    ParticleEmissionState emission;
    // The batches of a jump ahead that places its particles in closed form; emptied by Clear.
    std::vector<RecordedEmission> recordedEmissions;

    // The frame's wind zones and collision planes, from the preparation to the end of the update.
    WindZoneRecord* windZones = nullptr;
    int32_t windZoneCount = 0;
    ParticleCollisionPlane* collisionPlanes = nullptr;
    int32_t collisionPlaneCount = 0;
    // Where the next frame's raycast window starts.
    uint32_t nextRaycastStart = 0;

    // Cycle time += step (one wrap of a looping cycle per tick, counted); pending requests age by step.
    void Tick(const ParticleSystemSettings& settings, float step);
    // Frees the sub-emitter arrays and the request buffer.
    void ReleaseFrameData();
    // Appends when there is room; a full buffer drops the request.
    bool AddSubEmitRequest(const SubEmitRequest& request);
};
