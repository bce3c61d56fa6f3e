/*
 * Answers ray, capsule and sphere queries against the main scene. Each query turns its vectors
 * into the kit's types, calls the scene or its shapes, and converts what comes back into engine
 * hits or colliders, reading the collider from the shape's user data. The list queries clear a
 * reused list and return a reference to it, so the next call of the same query overwrites the
 * earlier results. The batch works in two stages: one bounds query gathers candidates for all
 * segments, then each segment is tested against the candidates whose boxes it meets. Without a
 * main scene every query reports no hit.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsInterfaces.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
constexpr float kLargestDistance = std::numeric_limits<float>::max();
// A sweep multiplies its direction by the distance, and infinity times a zero component is NaN.
// With this finite length, direction (0, 0, 1) gives (0, 0, 1000000) instead of (NaN, NaN,
// infinity).
constexpr float kInfiniteSweep = 1e6f;
constexpr float kWiden = 1e-5f;

// Only positive infinity is replaced, by the largest finite float; finite, negative and NaN
// distances pass through unchanged.
float RayDistance(float distance)
{
    return std::isinf(distance) && distance > 0 ? kLargestDistance : distance;
}

float SweepDistance(float distance)
{
    return std::isinf(distance) && distance > 0 ? kInfiniteSweep : distance;
}

void ConvertSweepHit(const PhysicsSweepHit& kitHit, RaycastHit& hit)
{
    hit.collider = static_cast<Collider*>(kitHit.shape->GetUserData());
    hit.point = FromKit(kitHit.point);
    hit.normal = FromKit(kitHit.normal);
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    // Cleared so that a hit record the caller reuses does not keep the coordinates of an earlier
    // ray cast.
    hit.uv = Vector2f(0, 0);
}

// The result lists of the all-hit queries: valid until the next call of the same query.
std::vector<RaycastHit>& RaycastAllList()
{
    static std::vector<RaycastHit> list;
    return list;
}

std::vector<RaycastHit>& CapsuleCastAllList()
{
    static std::vector<RaycastHit> list;
    return list;
}

// The sweep keeps no more hits than this for CapsuleCastAll.
constexpr size_t kMaxSweepHits = 128;

// Appends every hit of an all-shapes ray cast, in the kit's order.
class RaycastCollector : public PhysicsRaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(&hits) {}
    bool OnHit(const PhysicsRayHit& kitHit) override
    {
        m_Hits->emplace_back();
        ConvertRaycastHit(kitHit, m_Hits->back());
        return true;
    }

private:
    std::vector<RaycastHit>* m_Hits;
};

// Keeps the candidates of a sphere overlap that the sphere really overlaps, as colliders.
class CollideShapesReport : public PhysicsShapeReport
{
public:
    CollideShapesReport(const PhysicsVec3& center, float radius, std::vector<Collider*>& colliders)
        : m_Center(center), m_Radius(radius), m_Colliders(&colliders)
    {
    }
    bool OnEvent(uint32_t count, PhysicsShape** shapes) override
    {
        // Room for the case where the whole group passes the test. The current size is added
        // because earlier calls may already have appended colliders.
        m_Colliders->reserve(m_Colliders->size() + count);
        for (uint32_t i = 0; i < count; ++i)
            if (shapes[i]->OverlapsSphere(m_Center, m_Radius))
                if (auto* collider = static_cast<Collider*>(shapes[i]->GetUserData()))
                    m_Colliders->push_back(collider);
        return true;
    }

private:
    PhysicsVec3 m_Center;
    float m_Radius;
    std::vector<Collider*>* m_Colliders;
};
} // namespace

void ConvertRaycastHit(const PhysicsRayHit& kitHit, RaycastHit& hit)
{
    // A hit without a shape gives a null collider, so callers must check it before use, as
    // PhysicsKitRaycast::Raycast does.
    hit.collider = kitHit.shape != nullptr ? static_cast<Collider*>(kitHit.shape->GetUserData()) : nullptr;
    hit.point = FromKit(kitHit.point);
    hit.normal = FromKit(kitHit.normal);
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    hit.uv = Vector2f(kitHit.u, kitHit.v);
}

// The hit is written only when true is returned; on a miss the caller's record keeps its old
// content. A layer mask of -1 converts to a value with all 32 bits set.
bool PhysicsManager::Raycast(const Ray& ray, float distance, RaycastHit& hit, int layerMask)
{
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return false;
    PhysicsRayHit kitHit;
    if (!scene->RaycastClosest(ToKit(ray.origin), ToKit(ray.direction), RayDistance(distance), uint32_t(layerMask),
                               kitHit))
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float distance, int layerMask)
{
    std::vector<RaycastHit>& list = RaycastAllList();
    // Cleared before the scene check, so a missing scene yields an empty list and not the hits of
    // the previous call.
    list.clear();
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return list;
    RaycastCollector collector(list);
    scene->RaycastAll(ToKit(ray.origin), ToKit(ray.direction), RayDistance(distance), uint32_t(layerMask), collector);
    return list;
}

bool PhysicsManager::CapsuleCast(const Vector3f& p1, const Vector3f& p2, float radius, const Vector3f& direction,
                                 float distance, RaycastHit& hit, int layerMask)
{
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return false;
    static std::vector<PhysicsSweepHit> kitHits;
    kitHits.clear();
    // The direction is not normalised here, so its length scales the sweep: direction (0, 0, 2)
    // with distance 5 sweeps by (0, 0, 10).
    scene->SweepCapsule(ToKit(p1), ToKit(p2), radius, ToKit(direction * SweepDistance(distance)),
                        uint32_t(layerMask), false, kitHits);
    if (kitHits.empty())
        return false;
    ConvertSweepHit(kitHits[0], hit);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::CapsuleCastAll(const Vector3f& p1, const Vector3f& p2, float radius,
                                                              const Vector3f& direction, float distance,
                                                              int layerMask)
{
    std::vector<RaycastHit>& list = CapsuleCastAllList();
    list.clear();
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return list;
    static std::vector<PhysicsSweepHit> kitHits;
    kitHits.clear();
    scene->SweepCapsule(ToKit(p1), ToKit(p2), radius, ToKit(direction * SweepDistance(distance)),
                        uint32_t(layerMask), true, kitHits);
    // Hits past the cap are dropped in the order the kit returned them: of 200 hits, the first 128
    // are converted.
    list.resize(std::min(kitHits.size(), kMaxSweepHits));
    for (size_t i = 0; i < list.size(); ++i)
        ConvertSweepHit(kitHits[i], list[i]);
    return list;
}

const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& center, float radius, int layerMask)
{
    m_OverlapResults.clear();
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return m_OverlapResults;
    // The radius and centre go to both the scene query and the report, which must agree: the query
    // supplies the candidates and the report makes the final test.
    CollideShapesReport report(ToKit(center), radius, m_OverlapResults);
    scene->OverlapSphere(ToKit(center), radius, uint32_t(layerMask), report);
    return m_OverlapResults;
}

bool PhysicsKitRaycast::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastCompactHit& hit)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit record;
    if (manager == nullptr || !manager->Raycast(ray, maxDistance, record, layerMask) || record.collider == nullptr)
        return false;
    hit.point = record.point;
    hit.normal = record.normal;
    hit.colliderInstanceID = record.collider->GetInstanceID();
    Rigidbody* body = record.collider->GetAttachedRigidbody();
    // A collider without a rigid body reports its own ID as the body's, so a collider with ID 120
    // gives 120 in both fields.
    hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : hit.colliderInstanceID;
    return true;
}

namespace
{
struct Box
{
    Vector3f min, max;
    bool Intersects(const Box& o) const
    {
        // Bounds are inclusive, so boxes that only touch intersect: x ranges 0 to 1 and 1 to 2
        // overlap at 1.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

// The box of an axis-aligned segment would have no thickness. From (0, 0, 0) to (2, 0, 0),
// widening makes y and z run from -0.00001 to 0.00001.
Box SegmentBox(const RaycastSegment& s)
{
    const Vector3f w(kWiden, kWiden, kWiden);
    return {Vector3f(std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y), std::min(s.start.z, s.end.z)) - w,
            Vector3f(std::max(s.start.x, s.end.x), std::max(s.start.y, s.end.y), std::max(s.start.z, s.end.z)) + w};
}

// Per thread, so that batches from several jobs do not share them; they keep their size between batches.
thread_local std::vector<PhysicsShape*> t_Candidates;
// Entry c is the widened world box of candidate c, so both lists must be filled in the same order.
thread_local std::vector<Box> t_CandidateBoxes;
} // namespace

// Appends to hits without clearing it and returns how many entries were added. Segments that hit
// nothing get no entry, so the index field links a result to its segment: if only segments 0 and 2
// of three hit, the result is 2 with indices 0 and 2.
int PhysicsKitRaycast::RaycastBatch(const RaycastSegment* segments, int count, std::vector<RaycastSegmentHit>& hits,
                                    int layerMask, bool staticOnly)
{
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr || count <= 0)
        return 0;
    // Starting from the first segment keeps the origin out of the union unless a segment reaches
    // it; the count check above guarantees that this element exists.
    Box all = SegmentBox(segments[0]);
    for (int i = 1; i < count; ++i)
    {
        const Box b = SegmentBox(segments[i]);
        all.min = Vector3f(std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y), std::min(all.min.z, b.min.z));
        all.max = Vector3f(std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y), std::max(all.max.z, b.max.z));
    }
    // Sized to fit: the query says how many it found, and a second pass takes them all.
    std::vector<PhysicsShape*>& candidates = t_Candidates;
    if (candidates.size() < 256)
        candidates.resize(256);
    int found = scene->OverlapBounds(ToKit(all.min), ToKit(all.max), uint32_t(layerMask), staticOnly,
                                     candidates.data(), int(candidates.size()));
    if (found > int(candidates.size()))
    {
        candidates.resize(size_t(found));
        found = scene->OverlapBounds(ToKit(all.min), ToKit(all.max), uint32_t(layerMask), staticOnly,
                                     candidates.data(), int(candidates.size()));
        // Keeps the count within the buffer even if the second query reports more than the first.
        found = std::min(found, int(candidates.size()));
    }
    std::vector<Box>& boxes = t_CandidateBoxes;
    boxes.resize(size_t(found));
    const Vector3f w(kWiden, kWiden, kWiden);
    // Only the first found entries belong to this batch; the candidate buffer does not shrink, so
    // later ones may be left from earlier batches.
    for (int c = 0; c < found; ++c)
    {
        PhysicsVec3 lo, hi;
        candidates[c]->GetWorldBounds(lo, hi);
        boxes[c] = {FromKit(lo) - w, FromKit(hi) + w};
    }

    int added = 0;
    for (int i = 0; i < count; ++i)
    {
        const RaycastSegment& segment = segments[i];
        const Box segmentBox = SegmentBox(segment);
        const Vector3f delta = segment.end - segment.start;
        const float length = Magnitude(delta);
        // Rejects near-zero segments before the division that normalises the direction. Such a
        // segment adds no hit.
        if (length <= 1e-6f)
            continue;
        const Vector3f direction = delta / length;
        float best = std::numeric_limits<float>::infinity();
        RaycastCompactHit bestHit;
        bool any = false;
        for (int c = 0; c < found; ++c)
        {
            if (!boxes[c].Intersects(segmentBox))
                continue;
            PhysicsRayHit kitHit;
            // The lock covers just the shape's own ray test, and the box check before it spares
            // candidates out of reach from taking it.
            m_Lock.Lock();
            const bool hit = candidates[c]->Raycast(ToKit(segment.start), ToKit(direction), length, kitHit);
            m_Lock.Unlock();
            if (!hit)
                continue;
            auto* collider = static_cast<Collider*>(candidates[c]->GetUserData());
            const float squared = SqrMagnitude(FromKit(kitHit.point) - segment.start);
            // Squared distances order hits as distances do: a hit at 3 stores 9, then one at 2
            // gives 4 and replaces it. On a tie the earlier candidate stays. Triggers are passed
            // over before best is updated, so a trigger in front of a wall does not hide the wall.
            if (squared >= best || collider == nullptr || collider->GetIsTrigger())
                continue;
            best = squared;
            any = true;
            bestHit.point = FromKit(kitHit.point);
            bestHit.normal = FromKit(kitHit.normal);
            bestHit.colliderInstanceID = collider->GetInstanceID();
            Rigidbody* body = collider->GetAttachedRigidbody();
            bestHit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : bestHit.colliderInstanceID;
        }
        if (any)
        {
            RaycastSegmentHit segmentHit;
            segmentHit.index = i;
            segmentHit.hit = bestHit;
            hits.push_back(segmentHit);
            ++added;
        }
    }
    return added;
}
