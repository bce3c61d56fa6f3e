/*
 * Answers ray casts, capsule sweeps and overlap tests by running Bullet's queries with collectors
 * that translate its hits into the kit's shapes. A scene cast first clips its length, then Bullet
 * asks the collector which broadphase objects are worth testing, and the hits found go through
 * ResolveHit and Accepts before they count. Actors pass the first test by their groups as a whole,
 * so the second test, on the shape that was hit, is what makes the mask exact. Positions and
 * distances are worked out from Bullet's hit fraction after the query. Collectors live on the
 * stack for one call.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsKitDetail;

namespace
{
// The hit's shape and, on a triangle mesh, its triangle.
ShapeImpl* ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, int& face)
{
    face = 0;
    if (object == nullptr || object->getUserPointer() == nullptr)
        return nullptr;
    if (object->getUserIndex() == kTriggerObject)
    {
        auto* shape = static_cast<ShapeImpl*>(object->getUserPointer());
        if (info != nullptr && info->m_shapePart >= 0 && shape->type == kPhysicsTriangleMeshShape)
            face = info->m_triangleIndex;
        return shape;
    }
    const auto* actor = static_cast<const ActorImpl*>(object->getUserPointer());
    // Bullet uses the two numbers in info in two ways: part -1 puts a compound's child number in
    // the index, while a part of 0 or more puts a mesh triangle there. So part -1 with index 2
    // picks child 2, and part 0 with index 17 on a mesh gives face 17.
    int child = -1;
    if (actor->compound != nullptr && info != nullptr && info->m_shapePart == -1)
        child = info->m_triangleIndex;
    ShapeImpl* shape = actor->ShapeForChild(child);
    if (shape != nullptr && shape->type == kPhysicsTriangleMeshShape && info != nullptr && info->m_shapePart >= 0)
        face = info->m_triangleIndex;
    return shape;
}

// A shape's group is a bit number in the mask: group 3 passes with 0x8 and fails with 0x4. A null
// shape, as ResolveHit returns for an object without a user pointer, fails.
bool Accepts(const ShapeImpl* shape, uint32_t mask, bool skipUnraycastable)
{
    if (shape == nullptr || (mask & (1u << shape->group)) == 0)
        return false;
    return !(skipUnraycastable && (shape->flags & kPhysicsNotRaycastable));
}

// Whether an object may hold a shape on the mask.
bool ObjectMayMatch(const btCollisionObject* object, uint32_t mask, bool skipUnraycastable)
{
    if (object->getUserIndex() == kTriggerObject)
        return Accepts(static_cast<const ShapeImpl*>(object->getUserPointer()), mask, skipUnraycastable);
    if (object->getUserIndex() != kActorObject)
        return false;
    // Which of the actor's shapes will be hit is not known yet, so its groups are tested together
    // and the kPhysicsNotRaycastable flag waits for addSingleResult.
    const auto* actor = static_cast<const ActorImpl*>(object->getUserPointer());
    return (actor->GroupBits() & mask) != 0;
}

// Barycentric coordinates of the hit on its triangle, the second and third vertex's weights.
void TriangleCoordinates(const ShapeImpl& shape, int face, const btVector3& point, float& u, float& v)
{
    u = v = 0;
    const TriangleMeshImpl* mesh = shape.triangleMesh;
    if (mesh == nullptr || face < 0 || size_t(face) * 3 + 2 >= mesh->indices.size())
        return;
    const btTransform world = shape.WorldTransform();
    btVector3 p[3];
    for (int i = 0; i < 3; ++i)
    {
        const float* q = &mesh->points[size_t(mesh->indices[size_t(face) * 3 + i]) * 3];
        p[i] = world * btVector3(q[0], q[1], q[2]);
    }
    const btVector3 e1 = p[1] - p[0], e2 = p[2] - p[0], d = point - p[0];
    const btScalar d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), dp1 = d.dot(e1), dp2 = d.dot(e2);
    // Cramer's rule on the two edge equations. With corners (0,0,0), (2,0,0), (0,2,0) and the
    // point (1,0.5,0), d11 and d22 are 4, d12 is 0, dp1 is 2 and dp2 is 1, so the denominator is
    // 16, u is 8/16 = 0.5 and v is 4/16 = 0.25. The first corner's weight is the rest, 0.25.
    const btScalar denominator = d11 * d22 - d12 * d12;
    if (std::fabs(denominator) < 1e-20f)
        return;
    u = float((d22 * dp1 - d12 * dp2) / denominator);
    v = float((d11 * dp2 - d12 * dp1) / denominator);
}

// Collects for one ray either the nearest hit or one hit per shape. What addSingleResult returns
// is Bullet's new limit on the ray: a lower fraction cuts off what lies beyond, while an unchanged
// m_closestHitFraction lets the search go on as if the hit had not been.
class RayCollector : public btCollisionWorld::RayResultCallback
{
public:
    RayCollector(const btVector3& from, const btVector3& to, uint32_t mask, bool all, bool skipTriggers)
        : m_From(from), m_To(to), m_Mask(mask), m_All(all), m_SkipTriggers(skipTriggers)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (m_SkipTriggers && object->getUserIndex() == kTriggerObject)
            return false;
        return ObjectMayMatch(object, m_Mask, true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        int face = 0;
        ShapeImpl* shape = ResolveHit(result.m_collisionObject, result.m_localShapeInfo, face);
        // With m_Only set the mask and flags are bypassed. Otherwise a refused hit returns the old
        // limit, so an unwanted shape in front does not hide one behind it.
        if (m_Only != nullptr)
            shape = m_Only;
        else if (!Accepts(shape, m_Mask, true))
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        Hit hit{shape, result.m_hitFraction, normal, face};
        if (!m_All)
        {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            m_Closest = hit;
            return result.m_hitFraction;
        }
        // A ray can cut the same mesh several times, and one entry per shape is kept: hits at 0.6
        // and then 0.2 leave 0.2. The limit stays put in this mode, and the list is in order of
        // discovery, not of distance.
        auto same = std::find_if(m_Hits.begin(), m_Hits.end(), [&](const Hit& h) { return h.shape == shape; });
        if (same == m_Hits.end())
            m_Hits.push_back(hit);
        else if (hit.fraction < same->fraction)
            *same = hit;
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

    struct Hit
    {
        ShapeImpl* shape = nullptr;
        btScalar fraction = 1;
        btVector3 normal;
        int face = 0;
    };
    // The nearest hit when not collecting them all; kept in place, as a query per frame is common.
    Hit m_Closest;
    btVector3 m_From, m_To;
    uint32_t m_Mask;
    bool m_All;
    bool m_SkipTriggers;
    // A test of this one shape: every hit is its own, whatever its flags.
    ShapeImpl* m_Only = nullptr;
    std::vector<Hit> m_Hits;
};

PhysicsRayHit ToRayHit(const RayCollector::Hit& h, const btVector3& from, const btVector3& direction, float length)
{
    PhysicsRayHit hit;
    // The direction has to be of unit length for this to hold, as length is taken as the distance
    // from the ray's start to its end. A fraction of 0.25 on a ray of 40 gives a hit 10 away.
    const btVector3 point = from + direction * (h.fraction * length);
    hit.shape = h.shape;
    hit.point = FromBt(point);
    hit.normal = FromBt(h.normal.fuzzyZero() ? h.normal : h.normal.normalized());
    hit.distance = float(h.fraction * length);
    hit.faceID = h.face;
    if (h.shape->type == kPhysicsTriangleMeshShape)
        TriangleCoordinates(*h.shape, h.face, point, hit.u, hit.v);
    return hit;
}

// Works as RayCollector does, for a moving shape.
class SweepCollector : public btCollisionWorld::ConvexResultCallback
{
public:
    SweepCollector(uint32_t mask, bool all) : m_Mask(mask), m_All(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_Mask, true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        int face = 0;
        ShapeImpl* shape = ResolveHit(result.m_hitCollisionObject, result.m_localShapeInfo, face);
        if (!Accepts(shape, m_Mask, true))
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is a world position for convex sweeps, so it needs no
        // transform, unlike the normal.
        Hit hit{shape, result.m_hitFraction, normal, result.m_hitPointLocal, face};
        if (!m_All)
        {
            m_closestHitFraction = result.m_hitFraction;
            m_Hits.assign(1, hit);
            return result.m_hitFraction;
        }
        auto same = std::find_if(m_Hits.begin(), m_Hits.end(), [&](const Hit& h) { return h.shape == shape; });
        if (same == m_Hits.end())
            m_Hits.push_back(hit);
        else if (hit.fraction < same->fraction)
            *same = hit;
        return m_closestHitFraction;
    }

    struct Hit
    {
        ShapeImpl* shape;
        btScalar fraction;
        btVector3 normal;
        btVector3 point;
        int face;
    };
    uint32_t m_Mask;
    bool m_All;
    std::vector<Hit> m_Hits;
};

// Whether a pair test found the two objects touching or overlapping.
class ContactFound : public btCollisionWorld::ContactResultCallback
{
public:
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                             int, int) override
    {
        // Bullet can report points with a gap left between the surfaces; zero or less means real
        // contact.
        if (cp.getDistance() <= 0)
            touching = true;
        return 0;
    }

    bool touching = false;
};

// Tests the bounds of shapes, not the shapes themselves, against the box. The broadphase gives
// whole objects, so an actor's solids are considered one by one: part of a large body may be in
// the box and the rest outside.
class BoundsCollector : public btBroadphaseAabbCallback
{
public:
    BoundsCollector(const btVector3& lo, const btVector3& hi, uint32_t mask, bool staticOnly, PhysicsShape** out,
                    int capacity)
        : m_Lo(lo), m_Hi(hi), m_Mask(mask), m_StaticOnly(staticOnly), m_Out(out), m_Capacity(capacity)
    {
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kTriggerObject)
        {
            Consider(static_cast<ShapeImpl*>(object->getUserPointer()));
            return true;
        }
        if (object->getUserIndex() != kActorObject)
            return true;
        for (ShapeImpl* shape : static_cast<const ActorImpl*>(object->getUserPointer())->solids)
            Consider(shape);
        return true;
    }
    void Consider(ShapeImpl* shape)
    {
        if (!Accepts(shape, m_Mask, false) || (m_StaticOnly && shape->actor->dynamic))
            return;
        btVector3 lo, hi;
        shape->shape->getAabb(shape->WorldTransform(), lo, hi);
        if (!TestAabbAgainstAabb2(lo, hi, m_Lo, m_Hi))
            return;
        // Counting goes on past the capacity while storing stops: 100 matches with room for 64
        // fill 64 slots and give count 100, which tells the caller how much room a second pass
        // needs.
        if (count < m_Capacity)
            m_Out[count] = shape;
        ++count;
    }

    btVector3 m_Lo, m_Hi;
    uint32_t m_Mask;
    bool m_StaticOnly;
    PhysicsShape** m_Out;
    int m_Capacity;
    int count = 0;
};

// Bullet's capsule stands along Y about its middle, so the frame turns Y onto the segment and sits
// at its midpoint. From (0,0,0) to (0,0,4) the height is 4, between the cap centres, and the
// origin is (0,0,2). Points that nearly coincide give no axis and keep the identity rotation.
btTransform CapsuleFrame(const btVector3& p0, const btVector3& p1, float& height)
{
    const btVector3 axis = p1 - p0;
    height = float(axis.length());
    btQuaternion rotation = btQuaternion::getIdentity();
    if (height > 1e-6f)
        rotation = shortestArcQuat(btVector3(0, 1, 0), axis / height);
    return btTransform(rotation, (p0 + p1) * 0.5f);
}
} // namespace

bool PhysicsScene::RaycastClosest(const PhysicsVec3& origin, const PhysicsVec3& unitDirection, float maxDistance,
                                  uint32_t groupMask, PhysicsRayHit& hit) const
{
    const SceneImpl& s = Impl(*this);
    const btVector3 from = ToBt(origin), direction = ToBt(unitDirection);
    const float length = s.ClipDistance(from, maxDistance);
    // Written as a negation so that NaN is refused along with zero and negative lengths. On a
    // miss, hit is left as the caller had it.
    if (!(length > 0) || groupMask == 0)
        return false;
    const btVector3 to = from + direction * length;
    RayCollector collector(from, to, groupMask, false, false);
    s.world->rayTest(from, to, collector);
    if (collector.m_Closest.shape == nullptr)
        return false;
    hit = ToRayHit(collector.m_Closest, from, direction, length);
    return true;
}

int PhysicsScene::RaycastAll(const PhysicsVec3& origin, const PhysicsVec3& unitDirection, float maxDistance,
                             uint32_t groupMask, PhysicsRaycastReport& report) const
{
    const SceneImpl& s = Impl(*this);
    const btVector3 from = ToBt(origin), direction = ToBt(unitDirection);
    const float length = s.ClipDistance(from, maxDistance);
    if (!(length > 0) || groupMask == 0)
        return 0;
    const btVector3 to = from + direction * length;
    RayCollector collector(from, to, groupMask, true, false);
    s.world->rayTest(from, to, collector);
    int reported = 0;
    for (const RayCollector::Hit& h : collector.m_Hits)
    {
        // Counted before the report is asked, so the hit that stops the walk is included: a report
        // refusing its second hit gives 2.
        ++reported;
        if (!report.OnHit(ToRayHit(h, from, direction, length)))
            break;
    }
    return reported;
}

void PhysicsScene::SweepCapsule(const PhysicsVec3& p0, const PhysicsVec3& p1, float radius,
                                const PhysicsVec3& motion, uint32_t groupMask, bool all,
                                std::vector<PhysicsSweepHit>& hits) const
{
    hits.clear();
    const SceneImpl& s = Impl(*this);
    const btVector3 a = ToBt(p0), b = ToBt(p1), m = ToBt(motion);
    const float requested = float(m.length());
    if (!(requested > 0) || !std::isfinite(requested) || groupMask == 0 || !(radius >= 0))
        return;
    const btVector3 direction = m / requested;
    // The sweep may be shorter than asked, and fractions refer to the clipped length: a motion of
    // 1000 cut to 50 with a fraction of 0.2 is a distance of 10.
    const float length = s.ClipDistance((a + b) * 0.5f, requested);
    float height = 0;
    const btTransform from = CapsuleFrame(a, b, height);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + direction * length);
    SweepCollector collector(groupMask, all);
    const float r = std::max(radius, 1e-5f);
    if (height > 1e-6f)
    {
        btCapsuleShape capsule(r, height);
        s.world->convexSweepTest(&capsule, from, to, collector);
    }
    else
    {
        btSphereShape sphere(r);
        s.world->convexSweepTest(&sphere, from, to, collector);
    }
    for (const SweepCollector::Hit& h : collector.m_Hits)
    {
        PhysicsSweepHit hit;
        hit.shape = h.shape;
        hit.point = FromBt(h.point);
        hit.normal = FromBt(h.normal.fuzzyZero() ? h.normal : h.normal.normalized());
        hit.faceID = h.face;
        hit.distance = float(h.fraction * length);
        hits.push_back(hit);
    }
}

// Finds shapes whose bounds meet the cube around the sphere; PhysicsShape::OverlapsSphere tests
// the shape itself. The first pass has room for 64 matches, and a larger count brings a second
// pass with enough room. The return value is the number found, even if the report stopped early.
int PhysicsScene::OverlapSphere(const PhysicsVec3& center, float radius, uint32_t groupMask,
                                PhysicsShapeReport& report) const
{
    if (groupMask == 0 || !(radius >= 0) || !std::isfinite(radius))
        return 0;
    const PhysicsVec3 lo{center.x - radius, center.y - radius, center.z - radius};
    const PhysicsVec3 hi{center.x + radius, center.y + radius, center.z + radius};
    constexpr int kBatch = 64;
    std::vector<PhysicsShape*> candidates(kBatch);
    int count = OverlapBounds(lo, hi, groupMask, false, candidates.data(), kBatch);
    if (count > kBatch)
    {
        candidates.resize(size_t(count));
        count = OverlapBounds(lo, hi, groupMask, false, candidates.data(), count);
    }
    // 150 matches go out in batches of 64, 64 and 22.
    for (int at = 0; at < count; at += kBatch)
        if (!report.OnEvent(uint32_t(std::min(kBatch, count - at)), candidates.data() + at))
            break;
    return count;
}

bool PhysicsShape::OverlapsSphere(const PhysicsVec3& center, float radius) const
{
    const ShapeImpl& s = Impl(*this);
    const SceneImpl* scene = s.actor != nullptr ? s.actor->scene : nullptr;
    if (scene == nullptr || s.shape == nullptr || !(radius >= 0) || !std::isfinite(radius))
        return false;
    btSphereShape sphere(std::max(radius, 1e-5f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // Both objects are temporary and outside the world, so the test adds nothing to it. The target
    // carries this one shape, which keeps an actor's other shapes from counting.
    btCollisionObject target;
    target.setCollisionShape(s.shape.get());
    target.setWorldTransform(s.WorldTransform());
    ContactFound found;
    scene->world->contactPairTest(&query, &target, found);
    return found.touching;
}

int PhysicsScene::OverlapBounds(const PhysicsVec3& min, const PhysicsVec3& max, uint32_t groupMask, bool staticOnly,
                                PhysicsShape** shapes, int capacity) const
{
    const SceneImpl& s = Impl(*this);
    BoundsCollector collector(ToBt(min), ToBt(max), groupMask, staticOnly, shapes, capacity);
    s.broadphase->aabbTest(ToBt(min), ToBt(max), collector);
    return collector.count;
}

bool PhysicsShape::Raycast(const PhysicsVec3& origin, const PhysicsVec3& unitDirection, float maxDistance,
                           PhysicsRayHit& hit) const
{
    const ShapeImpl& s = Impl(*this);
    const btVector3 from = ToBt(origin), direction = ToBt(unitDirection);
    // Far enough to cross the shape from the origin.
    btVector3 lo, hi;
    const btTransform world = s.WorldTransform();
    s.shape->getAabb(world, lo, hi);
    // The distance to the middle of the bounds plus half their diagonal reaches past the far
    // corner, and 1 more gives a margin. From 10 away, a cube of side 2 gives 10 + 1.73 + 1 =
    // 12.73.
    const float reach = float((from - (lo + hi) * 0.5f).length() + (hi - lo).length() * 0.5f) + 1.0f;
    const float length = std::min(maxDistance, reach);
    if (!(length > 0))
        return false;
    const btVector3 to = from + direction * length;
    // A shape with a ghost object is tested through that, others through the actor's object. The
    // object serves to resolve the hit; shape and world transform are passed separately, so a
    // compound's other children are not tested.
    btCollisionObject* owner = s.ghost != nullptr ? s.ghost.get() : s.actor->object.get();
    RayCollector collector(from, to, 0xFFFFFFFFu, false, false);
    collector.m_Only = const_cast<ShapeImpl*>(&s);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), owner, s.shape.get(), world,
                                    collector);
    if (collector.m_Closest.shape == nullptr)
        return false;
    hit = ToRayHit(collector.m_Closest, from, direction, length);
    return true;
}
