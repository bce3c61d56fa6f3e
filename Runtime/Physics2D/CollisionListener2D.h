#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Collider2D;
class Rigidbody2D;

// One pair of touching colliders, however many fixtures they touch with.
struct ContactPair2D
{
    enum State
    {
        kDropped = 0,
        kEnter = 1,
        kExit = 2,
        kStay = 3,
        kSuspended = 4,
    };

    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchingCount = 0;
    b2WorldManifold manifold{};
    Vector2f relativeVelocity{0, 0};
    int32_t state = kDropped;
    uint8_t flipped = 0;
    uint8_t isTrigger = 0;
    uint8_t reported = 0;
};

// Follows the world's contacts as collider pairs and sends "OnCollision*2D" and "OnTrigger*2D" after the step,
// never from inside it. A collider rebuilt keeping its contacts suspends its pairs: one that touches again goes on
// as a stay, one that does not gets its exit.
class CollisionListener2D : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
    // What a library contact's beginning and end do, also for the overlaps the library makes no contact for.
    void BeginPair(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void EndPair(b2Fixture* fixtureA, b2Fixture* fixtureB);

    void SetColliderContactState(Collider2D& collider, int state);
    void RemoveColliderContacts(Collider2D& collider);
    void RemoveRigidbodyContacts(Rigidbody2D& body);
    // Before each step: whether any class at all takes the collision and trigger messages. Unheard, the
    // step collects no contact points and queues no messages.
    void NoteListeners();
    void DispatchContacts();
    void Clear();

    size_t GetPairCount() const { return m_Pairs.size(); }

private:
    struct Key
    {
        int32_t a;
        int32_t b;
        bool operator==(const Key& other) const { return a == other.a && b == other.b; }
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const { return std::hash<int64_t>()((int64_t(k.a) << 32) ^ uint32_t(k.b)); }
    };
    using PairMap = std::unordered_map<Key, ContactPair2D, KeyHash>;
    static Key KeyOf(const Collider2D* a, const Collider2D* b);
    // The pair two fixtures belong to, or the end when they have none.
    PairMap::iterator FindPair(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void Send(ContactPair2D& record);
    // Forgets the reported pairs and drops the queued ones that involve picks.
    template <class Involves>
    void DropPairs(Involves involves);

    PairMap m_Pairs;
    std::vector<ContactPair2D> m_Pending;
    bool m_CollisionsHeard = true;
    bool m_TriggersHeard = true;
};

// The script collision a receiver sees: the other side, its points, the normal towards the receiver.
ScriptingObjectPtr ConvertCollision2D(const ContactPair2D& record);
