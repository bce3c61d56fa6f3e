#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;

// The hit record of the 2D queries; the script record has the same layout with a script collider.
struct RaycastHit2D
{
    Vector2f m_Centroid{0, 0};
    Vector2f m_Point{0, 0};
    Vector2f m_Normal{0, 0};
    float m_Distance = 0.0f;
    float m_Fraction = 0.0f;
    Collider2D* m_Collider = nullptr;
};

// An intrusive list link, so that bodies join and leave the manager's lists without allocation.
struct Rigidbody2DLink
{
    Rigidbody2DLink* prev = nullptr;
    Rigidbody2DLink* next = nullptr;
    Rigidbody2D* owner = nullptr;

    bool IsLinked() const { return prev != nullptr; }
    void Unlink();
};

struct Rigidbody2DList
{
    Rigidbody2DList() { head.prev = head.next = &head; }
    Rigidbody2DList(const Rigidbody2DList&) = delete;
    Rigidbody2DList& operator=(const Rigidbody2DList&) = delete;
    ~Rigidbody2DList() { Clear(); }
    void PushBack(Rigidbody2DLink& link);
    void Clear();
    bool Empty() const { return head.next == &head; }

    Rigidbody2DLink head;
};

// Reached by the player loop through its two hook slots.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() {}
    virtual void FixedStep() = 0;
    virtual void InterpolatePoses() = 0;
};

// The bookkeeping the 2D passes share: bodies by hierarchy depth (parents are written back before children),
// the interpolated bodies, the ignored collider pairs, and the switch that keeps colliders and bodies from
// reacting to the transform writes of the passes themselves. Main thread only.
class Physics2DManager : public IPhysics2D
{
public:
    static constexpr int kDepthListCount = 64;

    void FixedStep() override;
    void InterpolatePoses() override;

    bool AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);

    void SetTransformMessagesEnabled(bool enabled) { m_MessagesEnabled = enabled; }
    bool GetTransformMessagesEnabled() const { return m_MessagesEnabled; }
    // Off while the interpolation writes poses, so that bodies do not push them back.
    bool GetRigidbodyMessagesEnabled() const { return m_RigidbodyMessagesEnabled; }

    bool IsCollisionIgnored(const Collider2D* a, const Collider2D* b) const;
    void RemoveIgnoredPairs(const Collider2D& collider);

    void SetColliderContactState(Collider2D& collider, int state);
    void RemoveColliderContacts(Collider2D& collider);
    void RemoveRigidbodyContacts(Rigidbody2D& body);

    // The queries; a depth range is normalised (infinities to the largest floats, swapped when reversed).
    int Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                float maxDepth, RaycastHit2D* results, int capacity);
    int RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                   float maxDepth, std::vector<RaycastHit2D>& out);
    // A 3D ray against colliders laid out in depth, nearest along the ray's depth direction first.
    int GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& out);
    int GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                           RaycastHit2D* results, int capacity);
    Collider2D* OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth);
    int OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out);
    int RaycastSegment(const Vector2f& a, const Vector2f& b, int layerMask, float minDepth, float maxDepth,
                       std::vector<RaycastHit2D>& out);

    // For tests: the bodies of one depth list in write-back order.
    std::vector<Rigidbody2D*> GetDepthList(int depth) const;
    int GetInterpolationCount() const;

private:
    struct PairHash
    {
        size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    void WriteBack(bool rebuildInterpolation);

    std::unordered_set<std::pair<const Collider2D*, const Collider2D*>, PairHash> m_IgnoredPairs;
    Rigidbody2DList m_DepthLists[kDepthListCount];
    Rigidbody2DList m_Interpolated;
    bool m_MessagesEnabled = true;
    bool m_RigidbodyMessagesEnabled = true;
    bool m_SetChanged = true;
};

void CreatePhysics2DManager();
void DestroyPhysics2DManager();
void CreatePhysics2DWorld(const Vector2f& gravity);
void DestroyPhysics2DWorld();
// After a level unload: a world left with only its empty ground body starts again with the settings' gravity.
void RecreateEmptyPhysics2DWorld();

Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
class CollisionListener2D;
CollisionListener2D& GetCollisionListener2D();

inline constexpr float kDegreesToRadians2D = 0.017453292f;

// The z angle of a rotation, in radians: 2·atan2(q.z, q.w).
struct Quaternionf;
float ZAngleOf(const Quaternionf& q);
