/*
 * Answers the 2D point, segment and ray queries against the Box2D world. The Physics2DManager
 * methods order the depth limits and run a short-lived callback object; Box2D hands it fixtures,
 * and Candidate filters them by trigger setting, layer and depth. Fixtures are folded into one
 * result per collider, and lists come back sorted. RaycastAll turns a direction into a segment for
 * RaycastSegment, while GetRayIntersectionAll uses a flat segment to find candidates and then
 * tests each at its own depth.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

namespace
{
// Squared length: a segment shorter than about 1.2e-7 units counts as a point, and only the
// colliders at its start are sought.
constexpr float kMinimumSegmentSquared = 1.4210855e-14f;
// Stands in for an infinite distance, because Box2D needs a finite end point.
constexpr float kInfiniteDistance = 100000.0f;

struct DepthRange
{
    float min;
    float max;
};

DepthRange NormalizeDepth(float minDepth, float maxDepth)
{
    // Infinities become the float limits so that Candidate can recognise the unlimited range by
    // comparing with them.
    DepthRange range{minDepth == -INFINITY ? -FLT_MAX : minDepth, maxDepth == INFINITY ? FLT_MAX : maxDepth};
    // Limits given backwards are swapped: 5 and -5 become -5 to 5. GetRayIntersectionAll relies on
    // this when its ray runs towards lower z.
    if (!(range.min < range.max))
        std::swap(range.min, range.max);
    return range;
}

bool HitTriggers()
{
    Physics2DSettings* settings = GetPhysics2DSettings();
    return settings == nullptr || settings->m_RaycastsHitTriggers;
}

// The collider of a fixture the queries may report, or null.
Collider2D* Candidate(b2Fixture* fixture, int layerMask, const DepthRange& depth)
{
    if (fixture->IsSensor() && !HitTriggers())
        return nullptr;
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (collider == nullptr)
        return nullptr;
    Orrin::GameObject* go = collider->GetGameObjectPtr();
    // Layers of 32 and up are refused before the shift, which C++ leaves undefined for a 32-bit
    // value. A mask of 5 lets layers 0 and 2 through.
    if (go == nullptr || go->GetLayer() >= 32 || (uint32_t(layerMask) & (1u << go->GetLayer())) == 0)
        return nullptr;
    // The whole depth range takes every finite depth without reading the transform.
    if (depth.min == -FLT_MAX && depth.max == FLT_MAX)
        return collider;
    const float z = collider->GetDepth();
    if (z < depth.min || z > depth.max)
        return nullptr;
    return collider;
}

Vector2f Normalized(const Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? Vector2f(v.x / length, v.y / length) : Vector2f(0, 0);
}

class OverlapPointQuery2D : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const Vector2f& point, int layerMask, DepthRange depth, std::vector<Collider2D*>& out)
        : m_Point(point), m_LayerMask(layerMask), m_Depth(depth), m_Out(out)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        // QueryAABB reports fixtures whose enlarged tree boxes touch the point, so the exact shape
        // is tested here. Returning true keeps the query going.
        if (!fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(m_Point.x, m_Point.y)))
            return true;
        Collider2D* collider = Candidate(fixture, m_LayerMask, m_Depth);
        // A collider may own several fixtures, such as the convex pieces of a polygon, but is
        // listed once.
        if (collider != nullptr && std::find(m_Out.begin(), m_Out.end(), collider) == m_Out.end())
            m_Out.push_back(collider);
        return true;
    }

    int Run()
    {
        m_Out.clear();
        if (b2World* world = GetPhysics2DWorld())
        {
            b2AABB box;
            box.lowerBound.Set(m_Point.x, m_Point.y);
            box.upperBound = box.lowerBound;
            world->QueryAABB(this, box);
        }
        // Least depth first; equal depths keep the order in which the world reported them.
        std::stable_sort(m_Out.begin(), m_Out.end(),
                         [](Collider2D* a, Collider2D* b) { return a->GetDepth() < b->GetDepth(); });
        return int(m_Out.size());
    }

private:
    Vector2f m_Point;
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<Collider2D*>& m_Out;
};

// The nearest collider under a point: the first found of the least depth, as the sorted list would give.
class FirstOverlapQuery2D : public b2QueryCallback
{
public:
    FirstOverlapQuery2D(const Vector2f& point, int layerMask, DepthRange depth)
        : m_Point(point.x, point.y), m_LayerMask(layerMask), m_Depth(depth)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        if (!fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), m_Point))
            return true;
        Collider2D* collider = Candidate(fixture, m_LayerMask, m_Depth);
        if (collider == nullptr)
            return true;
        // A lone hit needs no depth; the depths are read once a second one is found.
        if (m_Found == nullptr)
        {
            m_Found = collider;
            return true;
        }
        if (!m_FoundDepthKnown)
        {
            m_FoundDepth = m_Found->GetDepth();
            m_FoundDepthKnown = true;
        }
        const float depth = collider->GetDepth();
        // Strictly less, so on equal depths the first found stays, and a second fixture of the
        // same collider changes nothing.
        if (depth < m_FoundDepth)
        {
            m_Found = collider;
            m_FoundDepth = depth;
        }
        return true;
    }

    // The found collider is not reset here, so an object serves a single run.
    Collider2D* Run()
    {
        if (b2World* world = GetPhysics2DWorld())
        {
            b2AABB box;
            box.lowerBound = m_Point;
            box.upperBound = m_Point;
            world->QueryAABB(this, box);
        }
        return m_Found;
    }

private:
    b2Vec2 m_Point;
    int m_LayerMask;
    DepthRange m_Depth;
    Collider2D* m_Found = nullptr;
    float m_FoundDepth = 0.0f;
    bool m_FoundDepthKnown = false;
};

class Raycast2DQuery : public b2RayCastCallback
{
public:
    Raycast2DQuery(const Vector2f& a, const Vector2f& b, int layerMask, DepthRange depth, std::vector<RaycastHit2D>& out)
        : m_A(a), m_B(b), m_LayerMask(layerMask), m_Depth(depth), m_Out(out)
    {
    }

    // Box2D calls this for fixtures in no set order and goes by the return value: -1 skips the
    // fixture, 1 goes on with the full segment. Returning the fraction would clip the segment and
    // lose the colliders behind the hit.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = Candidate(fixture, m_LayerMask, m_Depth);
        if (collider == nullptr)
            return -1.0f;
        RaycastHit2D hit;
        hit.m_Point = Vector2f(point.x, point.y);
        hit.m_Centroid = hit.m_Point;
        hit.m_Normal = Vector2f(normal.x, normal.y);
        const float dx = point.x - m_A.x;
        const float dy = point.y - m_A.y;
        hit.m_Distance = fraction > 0.0f ? std::sqrt(dx * dx + dy * dy) : 0.0f;
        hit.m_Fraction = fraction;
        hit.m_Collider = collider;
        for (RaycastHit2D& existing : m_Out)
            if (existing.m_Collider == collider)
            {
                // Keeps the nearest crossing of each collider. One listed for holding the start
                // point has fraction 0, so a later crossing cannot replace it.
                if (fraction < existing.m_Fraction)
                    existing = hit;
                return 1.0f;
            }
        m_Out.push_back(hit);
        return 1.0f;
    }

    int Run()
    {
        const float dx = m_B.x - m_A.x;
        const float dy = m_B.y - m_A.y;
        const float lengthSquared = dx * dx + dy * dy;
        Physics2DSettings* settings = GetPhysics2DSettings();
        if (settings == nullptr || settings->m_RaycastsStartInColliders)
        {
            std::vector<Collider2D*> inside;
            OverlapPointQuery2D(m_A, m_LayerMask, m_Depth, inside).Run();
            // A hit at the start has no surface to take a normal from, so its normal points back
            // along the segment, or is zero for a segment counted as a point.
            const Vector2f back =
                lengthSquared > kMinimumSegmentSquared ? Normalized(Vector2f(-dx, -dy)) : Vector2f(0, 0);
            for (Collider2D* collider : inside)
                m_Out.push_back(RaycastHit2D{m_A, m_A, back, 0.0f, 0.0f, collider});
        }
        // Box2D asserts on a ray of zero length, so a point-like segment skips the cast. Its hits
        // need no sort, as the overlap query gave them in depth order.
        if (lengthSquared > kMinimumSegmentSquared)
        {
            if (b2World* world = GetPhysics2DWorld())
                world->RayCast(this, b2Vec2(m_A.x, m_A.y), b2Vec2(m_B.x, m_B.y));
            std::stable_sort(m_Out.begin(), m_Out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
                if (a.m_Fraction != b.m_Fraction)
                    return a.m_Fraction < b.m_Fraction;
                return a.m_Collider->GetDepth() < b.m_Collider->GetDepth();
            });
        }
        return int(m_Out.size());
    }

private:
    Vector2f m_A;
    Vector2f m_B;
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<RaycastHit2D>& m_Out;
};

// From (0, 0) along (3, 4) with distance 10 the unit direction is (0.6, 0.8) and the end is (6,
// 8). A zero direction gives the origin back, which leaves only the overlap at the start.
Vector2f SegmentEnd(const Vector2f& origin, const Vector2f& direction, float distance)
{
    const float d = distance == INFINITY ? kInfiniteDistance : distance;
    const Vector2f u = Normalized(direction);
    Vector2f b(origin.x + u.x * d, origin.y + u.y * d);
    const float dx = b.x - origin.x;
    const float dy = b.y - origin.y;
    // A huge finite distance overflows when squared: 1e30 gives infinity in a float, and the end
    // falls back to 100000 units.
    if (!std::isfinite(std::sqrt(dx * dx + dy * dy)))
        b = Vector2f(origin.x + u.x * kInfiniteDistance, origin.y + u.y * kInfiniteDistance);
    return b;
}
} // namespace

int Physics2DManager::RaycastSegment(const Vector2f& a, const Vector2f& b, int layerMask, float minDepth,
                                     float maxDepth, std::vector<RaycastHit2D>& out)
{
    out.clear();
    return Raycast2DQuery(a, b, layerMask, NormalizeDepth(minDepth, maxDepth), out).Run();
}

int Physics2DManager::RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                                 float minDepth, float maxDepth, std::vector<RaycastHit2D>& out)
{
    const int count =
        RaycastSegment(origin, SegmentEnd(origin, direction, distance), layerMask, minDepth, maxDepth, out);
    // An infinite ray has no length to take a fraction of, so the fraction becomes a distance: a
    // hit 25 units away has 0.00025 of 100000 and ends as 25.
    if (distance == INFINITY)
        for (RaycastHit2D& hit : out)
            hit.m_Fraction *= kInfiniteDistance;
    return count;
}

int Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                              float minDepth, float maxDepth, RaycastHit2D* results, int capacity)
{
    if (capacity <= 0)
        return 0;
    // The full list is gathered and sorted first, so a small capacity keeps the nearest hits.
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, hits);
    const int count = std::min(int(hits.size()), capacity);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}

int Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                            int layerMask, std::vector<RaycastHit2D>& out)
{
    out.clear();
    const float length = Magnitude(direction);
    const Vector3f u = length > 0.0f ? direction / length : Vector3f(0, 0, 0);
    const float d = distance == INFINITY ? kInfiniteDistance : distance;
    const float endZ = origin.z + u.z * d;
    // A ray that stays at one z crosses no collider plane. A zero direction ends here too, as its
    // end equals its origin.
    if (std::fabs(origin.z - endZ) < 1e-6f)
        return 0;
    const Vector2f a(origin.x, origin.y);
    const Vector2f b(a.x + d * u.x, a.y + d * u.y);
    std::vector<RaycastHit2D> candidates;
    // The ray's shadow on the xy plane picks the candidates, limited to depths between its ends.
    // Their hit points are provisional, since the shadow may enter a collider away from where the
    // ray meets its plane.
    RaycastSegment(a, b, layerMask, origin.z, endZ, candidates);
    const bool forward = endZ > origin.z;
    std::stable_sort(candidates.begin(), candidates.end(), [forward](const RaycastHit2D& x, const RaycastHit2D& y) {
        return forward ? x.m_Collider->GetDepth() < y.m_Collider->GetDepth()
                       : x.m_Collider->GetDepth() > y.m_Collider->GetDepth();
    });
    for (RaycastHit2D hit : candidates)
    {
        // The collider's world plane: z = its depth.
        float t = 0.0f;
        if (!IntersectRayPlane(Ray(origin, u), Plane(0.0f, 0.0f, 1.0f, -hit.m_Collider->GetDepth()), t))
            continue;
        // From (0, 0, -10) along (0.6, 0, 0.8) a collider at depth 0 is met at t = 12.5, so the
        // point tested is (7.5, 0).
        const Vector2f p(origin.x + t * u.x, origin.y + t * u.y);
        if (!hit.m_Collider->OverlapPoint(p))
            continue;
        hit.m_Point = p;
        hit.m_Distance = hit.m_Fraction = distance == INFINITY ? t : t / distance;
        out.push_back(hit);
    }
    return int(out.size());
}

int Physics2DManager::GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance,
                                                 int layerMask, RaycastHit2D* results, int capacity)
{
    if (capacity <= 0)
        return 0;
    std::vector<RaycastHit2D> hits;
    GetRayIntersectionAll(origin, direction, distance, layerMask, hits);
    const int count = std::min(int(hits.size()), capacity);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}

Collider2D* Physics2DManager::OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth)
{
    return FirstOverlapQuery2D(point, layerMask, NormalizeDepth(minDepth, maxDepth)).Run();
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>& out)
{
    return OverlapPointQuery2D(point, layerMask, NormalizeDepth(minDepth, maxDepth), out).Run();
}
