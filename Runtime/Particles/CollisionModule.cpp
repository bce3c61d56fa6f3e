/*
 * Collides the particles of one buffer in two phases: a search fills one record per particle with
 * the plane it may hit, then a response pass moves, reflects and possibly kills the particles
 * whose record holds a plane. Plane mode reads the planes that AllocateAndCache put in the runtime
 * beforehand; world mode casts rays and, below high quality, shares their results through the
 * voxel cache. The ray budget and the start of the next ray window live in the runtime, so
 * successive steps take turns over the particles. Records are indexed from the first particle of
 * the step, not from the start of the buffer.
 */
#include "Runtime/Particles/CollisionModule.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/RaycastInterface.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Particles/CollisionPlaneCache.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

// One particle's candidate plane in simulation space: the points x with Dot(normal, x) + distance
// = 0.
struct CollisionModule::Record
{
    Vector3f normal;
    // FLT_MAX: no collision.
    float distance;
    // A hit of this step's own ray (not a cached plane).
    bool exact;
    // Zero marks a transform plane, which raises no collision event; world records start at -1
    // until a hit or a cached plane fills them.
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};

namespace
{
constexpr float kNoCollision = FLT_MAX;

// Mirrors v only if n has unit length: (1, -2, 0) against (0, 1, 0) gives (1, 2, 0).
Vector3f Reflect(const Vector3f& v, const Vector3f& n)
{
    return v - n * (2.0f * Dot(n, v));
}

// Reflected, damped, and its normal part scaled by the bounce.
Vector3f Respond(const Vector3f& v, const Vector3f& n, float keep, float lostBounce)
{
    // Damping scales the whole vector, and the lost bounce then takes away from the normal part
    // only. With keep 0.5 and lostBounce 0.5, (1, -2, 0) against (0, 1, 0) reflects to (1, 2, 0),
    // damps to (0.5, 1, 0) and ends as (0.5, 0.5, 0).
    const Vector3f damped = Reflect(v, n) * keep;
    return damped - n * (lostBounce * Dot(n, damped));
}
} // namespace

CollisionModule::CollisionModule() : ParticleSystemModule(false), m_Cache(std::make_unique<CollisionPlaneCache>()) {}

CollisionModule::~CollisionModule() = default;

void CollisionModule::AllocateAndCache(const ParticleSystemSettings& settings, ParticleSystemRuntime& runtime) const
{
    // Particles that move with the transform are simulated in its local space, so the planes must
    // be brought there too.
    const Matrix4x4f& matrix = settings.moveWithTransform ? runtime.worldToLocal : Matrix4x4f::identity;
    const Transform* resolved[kMaxPlanes] = {};
    int count = 0;
    // Unset or unresolved slots are skipped and the rest packed together, so an index in the
    // runtime array need not match the slot in planes.
    for (const PPtr<Transform>& plane : planes)
        if (const Transform* transform = plane.Get())
            resolved[count++] = transform;
    // Releases the array of an earlier call, and leaves a null pointer and a zero count for the
    // early return below.
    FreeCache(runtime);
    if (count == 0)
        return;
    // FreeCache has to release this block under the same memory label.
    runtime.collisionPlanes =
        static_cast<ParticleCollisionPlane*>(LabeledMalloc(sizeof(ParticleCollisionPlane) * size_t(count), 16,
                                                           kMemParticles));
    for (int k = 0; k < count; ++k)
    {
        const Transform& transform = *resolved[k]->GetGameObject().GetTransformComponent();
        const Vector3f up = RotateVectorByQuat(transform.GetRotation(), Vector3f::yAxis);
        const Vector3f n = matrix.MultiplyVector3(up);
        const Vector3f p = matrix.MultiplyPoint3(transform.GetPosition());
        const float length = Magnitude(n);
        // Dividing both parts by the length removes the scale the matrix brought in. An unscaled
        // plane at height 3 facing up becomes normal (0, 1, 0) and distance -3, so a point at
        // height 5 measures 2. A normal collapsed to zero falls back to the plane through the
        // origin facing up.
        ParticleCollisionPlane& plane = runtime.collisionPlanes[k];
        plane.normal = length > 0.0f ? n / length : Vector3f::yAxis;
        plane.distance = length > 0.0f ? -Dot(n, p) / length : 0.0f;
    }
    runtime.collisionPlaneCount = count;
}

void CollisionModule::FreeCache(ParticleSystemRuntime& runtime)
{
    if (runtime.collisionPlanes != nullptr)
        LabeledFree(runtime.collisionPlanes, kMemParticles);
    runtime.collisionPlanes = nullptr;
    runtime.collisionPlaneCount = 0;
}

bool CollisionModule::FindPlaneCollisions(const ParticleSystemRuntime& runtime, const ParticleBuffer& buffer,
                                          uint32_t first, Record* records) const
{
    // The first plane in array order within the particle radius wins, even if a later one is
    // nearer or more deeply crossed. Points behind a plane have a negative distance and so count
    // as touching.
    bool any = false;
    const uint32_t count = buffer.GetCount();
    for (uint32_t i = first; i < count; ++i)
    {
        Record& record = records[i - first];
        record = Record{Vector3f::zero, kNoCollision, true, 0, 0};
        const Vector3f& p = buffer.position[i];
        for (int32_t k = 0; k < runtime.collisionPlaneCount; ++k)
        {
            const ParticleCollisionPlane& plane = runtime.collisionPlanes[k];
            if (Dot(plane.normal, p) + plane.distance <= particleRadius)
            {
                record.normal = plane.normal;
                record.distance = plane.distance;
                any = true;
                break;
            }
        }
    }
    return any;
}

// High quality casts one ray for each particle and ignores the budget. The lower qualities cast
// only for the window of budget particles from start, store the hits in the cache, and look up the
// particles outside the window there.
bool CollisionModule::FindWorldCollisions(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                          const ParticleBuffer& buffer, uint32_t first, uint32_t start,
                                          int32_t budget, float dt, Record* records, int32_t& rays)
{
    IRaycast* raycast = GetRaycastInterface();
    const uint32_t count = buffer.GetCount();
    // Done before the null check, so that no record is left unset whatever happens next.
    for (uint32_t i = first; i < count; ++i)
        records[i - first] = Record{Vector3f::zero, kNoCollision, false, -1, -1};
    if (raycast == nullptr)
        return false;
    const bool cached = quality > kHigh;
    const bool local = settings.moveWithTransform;
    const uint32_t windowStart = cached ? start : first;
    // The sum is taken in 64 bits so that a large budget cannot wrap around, and a negative budget
    // gives an empty window. With 100 particles, start 90 and budget 30 the window is 90 to 100.
    const uint32_t windowEnd = cached ? uint32_t(std::min<int64_t>(count, int64_t(start) + std::max(budget, 0))) : count;
    // For a positive voxel size this is the height of a cache cell, which is four times taller
    // than it is wide: 0.5 gives 2.
    const float length = std::max(voxelSize, 4.0f * voxelSize);

    // The previous position of particle i and its ray's end, both in world space.
    auto segmentOf = [&](uint32_t i, Vector3f& from, Vector3f& to) {
        const Vector3f p = buffer.position[i];
        // Integration has already moved the particle, so its previous position is found by
        // stepping back along the total velocity.
        from = p - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
        to = p;
        // A cached plane serves other particles of the cell as well, so the ray reaches past this
        // step's own travel to find surfaces ahead.
        if (cached)
            to = from + NormalizeSafe(p - from) * length;
        if (local)
        {
            from = runtime.localToWorld.MultiplyPoint3(from);
            to = runtime.localToWorld.MultiplyPoint3(to);
        }
    };
    std::vector<RaycastSegment> segments;
    segments.reserve(windowEnd > windowStart ? windowEnd - windowStart : 0);
    for (uint32_t i = windowStart; i < windowEnd; ++i)
    {
        RaycastSegment segment;
        segmentOf(i, segment.start, segment.end);
        segments.push_back(segment);
        // Lengthened rays may hit beyond this step's travel, so their records are not exact and
        // ApplyCollisions checks the crossing time.
        records[i - first].exact = !cached;
    }
    rays = int32_t(segments.size());
    std::vector<RaycastSegmentHit> hits;
    if (!segments.empty())
        raycast->RaycastBatch(segments.data(), int(segments.size()), hits, int(collidesWith.m_Bits), cached);
    // True as soon as a ray was cast, even if none hits; ApplyCollisions passes over the records
    // left without a plane.
    bool any = !segments.empty();
    for (const RaycastSegmentHit& hit : hits)
    {
        if (hit.index < 0 || hit.index >= int32_t(segments.size()))
            continue;
        // Hit indices count from the start of the segment batch, so the window start turns them
        // back into buffer indices.
        const uint32_t i = windowStart + uint32_t(hit.index);
        Vector3f point = hit.hit.point;
        Vector3f normal = hit.hit.normal;
        if (local)
        {
            point = runtime.worldToLocal.MultiplyPoint3(point);
            normal = runtime.worldToLocal.MultiplyVector3(normal);
        }
        Record& record = records[i - first];
        record.normal = normal;
        record.distance = -Dot(normal, point);
        record.colliderInstanceID = hit.hit.colliderInstanceID;
        record.bodyInstanceID = hit.hit.bodyInstanceID;
        if (cached)
        {
            const RaycastSegment& segment = segments[size_t(hit.index)];
            const float plane[4] = {normal.x, normal.y, normal.z, record.distance};
            // The key comes from the world-space start and direction, while the stored plane is in
            // simulation space. The look-up below has to follow the same convention.
            m_Cache->Insert(segment.start, segment.end - segment.start, plane, record.colliderInstanceID,
                            record.bodyInstanceID, voxelSize);
        }
    }
    if (!cached)
        return any;
    // Needs only the direction of travel for its key, so the segment is not lengthened. A miss
    // leaves the record without a collision.
    auto lookUp = [&](uint32_t i) {
        Vector3f from, to;
        const Vector3f p = buffer.position[i];
        from = p - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
        to = p;
        if (local)
        {
            from = runtime.localToWorld.MultiplyPoint3(from);
            to = runtime.localToWorld.MultiplyPoint3(to);
        }
        float plane[4];
        Record& record = records[i - first];
        if (m_Cache->Find(from, to - from, plane, record.colliderInstanceID, record.bodyInstanceID, voxelSize))
        {
            record.normal = Vector3f(plane[0], plane[1], plane[2]);
            record.distance = plane[3];
            any = true;
        }
    };
    // Runs after the inserts above, so these particles can already use planes found in this same
    // step.
    for (uint32_t i = first; i < windowStart; ++i)
        lookUp(i);
    for (uint32_t i = windowEnd; i < count; ++i)
        lookUp(i);
    return any;
}

// Expects AllocateAndCache to have run for plane mode. An empty range returns before the runtime's
// ray state is touched.
void CollisionModule::Update(ParticleSystem& system, ParticleBuffer& buffer, uint32_t first, float dt)
{
    uint32_t count = buffer.GetCount();
    if (count <= first)
        return;
    buffer.SetUsesCollisionEvents(collisionMessages);
    const ParticleSystemSettings& settings = system.GetSettings();
    ParticleSystemRuntime& runtime = system.GetRuntime();
    uint32_t start = runtime.nextRaycastStart;
    // Wraps the window round to the first particle once it has passed the end, or when the
    // particle count has shrunk below it.
    if (start >= count || start < first)
        start = first;
    const int32_t budget = runtime.raycastBudget;

    std::vector<Record> records(count - first);
    int32_t rays = 0;
    const bool any = type == kPlanes
                         ? FindPlaneCollisions(runtime, buffer, first, records.data())
                         : FindWorldCollisions(settings, runtime, buffer, first, start, budget, dt, records.data(), rays);
    // May point past the last particle; the next call wraps it. With 100 particles and a budget of
    // 30 at each step, the windows start at 0, 30, 60, 90 and then 0 again.
    runtime.nextRaycastStart = uint32_t(std::max<int64_t>(0, int64_t(budget) + int64_t(start)));
    // High quality can cast more rays than the budget holds, so the remainder stops at zero.
    runtime.raycastBudget = std::max(0, budget - rays);
    if (any)
        ApplyCollisions(system, buffer, first, dt, records);
    if (buffer.UsesCollisionEvents())
        buffer.collisionEvents.Sort();
}

void CollisionModule::ApplyCollisions(ParticleSystem& system, ParticleBuffer& buffer, uint32_t first, float dt,
                                      std::vector<Record>& records)
{
    const ParticleSystemSettings& settings = system.GetSettings();
    const ParticleSystemRuntime& runtime = system.GetRuntime();
    uint32_t count = buffer.GetCount();
    const float keep = 1.0f - dampen;
    const float lostBounce = 1.0f - bounce;
    const float killSpeedSquared = minKillSpeed * minKillSpeed;
    // The index advances in the branches, not in the loop header, because a kill puts another
    // particle into the current slot.
    for (uint32_t i = first; i < count;)
    {
        Record& record = records[i - first];
        if (record.distance == kNoCollision)
        {
            ++i;
            continue;
        }
        const Vector3f n = record.normal;
        const float c = record.distance;
        const Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
        const Vector3f p = buffer.position[i];
        Vector3f x;
        if (type == kWorld)
        {
            // Signed travel along the normal in this step: negative means towards the side the
            // normal points away from. For a plane that is not exact, zero or positive travel
            // counts as no hit.
            const float a = Dot(n, v * dt);
            // Moving along the surface (a = 0) the crossing time is undefined: no collision this step.
            if (a == 0.0f || (a >= 0.0f && !record.exact))
            {
                ++i;
                continue;
            }
            const Vector3f s = p - v * dt;
            // Fraction of the step at which the path from s meets the plane. With normal (0, 1,
            // 0), distance 0, s at height 1 and a fall of 2 in the step, a is -2 and t is 0.5.
            const float t = -(Dot(n, s) + c) / a;
            // A cached or lengthened-ray plane may lie behind the particle or further off than
            // this step reaches.
            if (!record.exact && (t < 0.0f || t > 1.0f))
            {
                ++i;
                continue;
            }
            // The small push along the normal keeps the contact point from lying exactly on the
            // surface.
            x = s + v * (dt * t) + n * 0.00001f;
        }
        else
        {
            const float g = Dot(n, p) + c;
            const float nv = Dot(n, v);
            // A zero normal speed would divide by zero below.
            if (g > particleRadius || nv == 0.0f)
            {
                ++i;
                continue;
            }
            // Slides along the line of travel to where the centre is one radius from the plane.
            // With radius 0.5, g 0.1 and nv -2 the factor is -0.2, which is 0.2 seconds back.
            x = p + v * ((particleRadius - g) / nv);
        }
        // Only the travel left after the contact is reflected: a contact at height 0 and an end at
        // -1 give height 1 with no damping and full bounce.
        buffer.position[i] = x + Respond(p - x, n, keep, lostBounce);
        const Vector3f w = Respond(v, n, keep, lostBounce);
        // Total velocity is the sum of both parts, so the animated part is taken off here to make
        // that sum equal w.
        buffer.velocity[i] = w - buffer.animatedVelocity[i];
        system.TriggerSubEmitters(kSubEmitterCollision, buffer, i, 0.0f, 0.0001f, 1.0f);
        // The loss is a share of the full lifetime, not of what remains: 0.25 of a start lifetime
        // of 4 costs 1 second at each hit.
        buffer.lifetime[i] -= energyLossOnCollision * buffer.startLifetime[i];
        if (buffer.UsesCollisionEvents() && record.colliderInstanceID != 0)
        {
            // Carries the velocity from before the bounce; the block below turns the event into
            // world space for local simulations.
            ParticleCollisionEvent event{x, n, v, record.colliderInstanceID, record.bodyInstanceID};
            if (settings.moveWithTransform)
            {
                event.intersection = runtime.localToWorld.MultiplyPoint3(event.intersection);
                event.normal = runtime.localToWorld.MultiplyVector3(event.normal);
                event.velocity = runtime.localToWorld.MultiplyVector3(event.velocity);
            }
            buffer.collisionEvents.Add(event);
        }
        // Both tests are strict, so a minimum kill speed of 0 kills no particle for being slow.
        // The speed tested is the one after the bounce.
        if (buffer.lifetime[i] < 0.0f || SqrMagnitude(w) < killSpeedSquared)
        {
            // Relies on KillParticle filling slot i with the last particle, so that particle's
            // record must move along with it. Without the move it would be handled with the dead
            // particle's plane; i stays put so that it is handled next.
            records[i - first] = records[count - 1 - first];
            system.KillParticle(buffer, i);
            --count;
            continue;
        }
        ++i;
    }
}

void CollisionModule::CheckConsistency()
{
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    // Above 1 the lost bounce turns negative and adds normal speed: at 2, a damped normal part of
    // 1 leaves as 2.
    bounce = std::clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = std::clamp(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = std::max(particleRadius, 0.01f);
}

template <class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    // Needs one name per slot: raising kMaxPlanes without adding names here would leave null
    // entries.
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    TransferBase(transfer);
    // The calls give the order in which the fields are stored, and the Align calls sit between
    // them as part of that layout, so moving one changes the data format.
    transfer.Transfer(type, "type");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(dampen, "dampen");
    transfer.Transfer(bounce, "bounce");
    transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(particleRadius, "particleRadius");
    transfer.Align();
    transfer.Transfer(collidesWith, "collidesWith");
    transfer.Transfer(quality, "quality");
    transfer.Align();
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
}

INSTANTIATE_TEMPLATE_TRANSFER(CollisionModule)
