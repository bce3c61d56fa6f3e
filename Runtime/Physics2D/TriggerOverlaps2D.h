#pragma once

#include <cstddef>
#include <vector>

class b2Fixture;
class b2World;
class Collider2D;
class CollisionListener2D;

// Box2D makes no contact between two bodies that are not dynamic, so a trigger on a kinematic body would never
// meet a static collider or another kinematic body. This pass finds those overlaps after each step and hands
// their beginnings and ends to the listener, one per pair of fixture pieces, as the library does for its contacts.
class TriggerOverlaps2D
{
public:
    void Update(b2World& world, CollisionListener2D& listener);
    // Before a collider's fixtures go: its overlaps end, as the library ends a destroyed fixture's contacts.
    void EndColliderOverlaps(const Collider2D& collider, CollisionListener2D& listener);
    void Clear() { m_Touching.clear(); }

    std::size_t GetOverlapCount() const { return m_Touching.size(); }

    struct Overlap
    {
        b2Fixture* a;
        int childA;
        b2Fixture* b;
        int childB;
        bool operator==(const Overlap& other) const
        {
            return a == other.a && childA == other.childA && b == other.b && childB == other.childB;
        }
    };

private:
    std::vector<Overlap> m_Touching;
};
