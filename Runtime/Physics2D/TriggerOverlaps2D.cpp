/*
 * Finds trigger overlaps between bodies that are not dynamic and reports their changes. Update
 * collects the current overlaps from scratch, narrowing from a box query through the joint and
 * filter checks to an exact shape test, then compares them with m_Touching from the previous pass
 * to tell the listener what began and what ended. EndColliderOverlaps removes a single collider's
 * entries between passes.
 */
#include "Runtime/Physics2D/TriggerOverlaps2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"

namespace
{
// Null for a fixture that carries no collider; Update skips such fixtures. The fixture must still
// be alive, since its user data is read.
Collider2D* OverlapColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A kinematic body counts as not moving even when it has a velocity, because Box2D pairs it only
// with dynamic bodies.
bool Moves(const b2Body* body)
{
    return body->GetType() == b2_dynamicBody;
}

// A joint between the bodies that does not let them collide keeps their fixtures apart, as in the library.
bool JointForbids(const b2Body* a, const b2Body* b)
{
    // A joint is listed on both of its bodies, so walking one list is enough.
    for (const b2JointEdge* edge = b->GetJointList(); edge != nullptr; edge = edge->next)
        if (edge->other == a && !edge->joint->GetCollideConnected())
            return true;
    return false;
}

// The fixtures whose pieces' boxes meet the box, each once however many of its pieces do.
class CandidateQuery : public b2QueryCallback
{
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override
    {
        // A chain with three edges in the box is reported three times. Kept three times, it would
        // put the same overlaps into the new list repeatedly and begin each pair more than once.
        if (std::find(found.begin(), found.end(), fixture) == found.end())
            found.push_back(fixture);
        return true;
    }
};
} // namespace

void TriggerOverlaps2D::Update(b2World& world, CollisionListener2D& listener)
{
    ContactFilter2D filter;
    std::vector<Overlap> now;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
    {
        // A disabled body has no broad-phase proxies, so GetAABB would have no box to return for
        // its fixtures.
        if (Moves(body) || !body->IsEnabled())
            continue;
        for (b2Fixture* trigger = body->GetFixtureList(); trigger != nullptr; trigger = trigger->GetNext())
        {
            const Collider2D* own = OverlapColliderOf(trigger);
            if (!trigger->IsSensor() || own == nullptr)
                continue;
            for (int child = 0; child < trigger->GetShape()->GetChildCount(); ++child)
            {
                const b2AABB box = trigger->GetAABB(child);
                CandidateQuery query;
                world.QueryAABB(&query, box);
                for (b2Fixture* other : query.found)
                {
                    b2Body* otherBody = other->GetBody();
                    const Collider2D* theirs = OverlapColliderOf(other);
                    // Pairs with a dynamic body are the library's own; two triggers meet once, from the lower ID.
                    if (otherBody == body || Moves(otherBody) || !otherBody->IsEnabled() || theirs == nullptr)
                        continue;
                    // With IDs 10 and 20 the pair is recorded while visiting 10 and skipped while
                    // visiting 20. This also keeps a and b in the same order on each pass, which
                    // Overlap's comparison depends on. A plain collider needs no such rule, as the
                    // outer loop visits triggers only.
                    if (other->IsSensor() && theirs->GetInstanceID() < own->GetInstanceID())
                        continue;
                    if (JointForbids(body, otherBody) || !filter.ShouldCollide(trigger, other))
                        continue;
                    for (int otherChild = 0; otherChild < other->GetShape()->GetChildCount(); ++otherChild)
                        if (b2TestOverlap(box, other->GetAABB(otherChild)) &&
                            b2TestOverlap(trigger->GetShape(), child, other->GetShape(), otherChild,
                                          body->GetTransform(), otherBody->GetTransform()))
                            now.push_back(Overlap{trigger, child, other, otherChild});
                }
            }
        }
    }
    // Beginnings first: a pair that moves from one piece to another goes on touching, with no exit between.
    for (const Overlap& overlap : now)
        if (std::find(m_Touching.begin(), m_Touching.end(), overlap) == m_Touching.end())
            listener.BeginPair(overlap.a, overlap.b);
    for (const Overlap& overlap : m_Touching)
        if (std::find(now.begin(), now.end(), overlap) == now.end())
            listener.EndPair(overlap.a, overlap.b);
    // Replaced only now, because both comparisons above need the previous pass's list.
    m_Touching = std::move(now);
}

// Must run while the collider's fixtures still exist: the stored pointers are followed here and
// handed to the listener.
void TriggerOverlaps2D::EndColliderOverlaps(const Collider2D& collider, CollisionListener2D& listener)
{
    for (auto it = m_Touching.begin(); it != m_Touching.end();)
    {
        if (OverlapColliderOf(it->a) == &collider || OverlapColliderOf(it->b) == &collider)
        {
            // Copied first, since erase moves later entries over this one; the overlap is already
            // out of the list when the listener hears of its end.
            const Overlap ended = *it;
            it = m_Touching.erase(it);
            listener.EndPair(ended.a, ended.b);
        }
        else
            ++it;
    }
}
