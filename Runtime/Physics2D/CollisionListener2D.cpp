/*
 * Gathers the physics library's fixture contacts into one record per collider pair and turns the
 * records into enter, stay and exit messages once the step is over. During the step BeginContact,
 * PreSolve and EndContact move a record in m_Pairs between states and store its points.
 * DispatchContacts then copies what has to be told into m_Pending, and Send delivers it, so
 * receivers run when m_Pairs is no longer being walked. NoteListeners has to run before the step,
 * because its two flags decide what is stored and queued.
 */
#include "Runtime/Physics2D/CollisionListener2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DBindings.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
// Null when the fixture carries no collider in its user data; BeginPair and FindPair test for
// that.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Live(const Collider2D* collider)
{
    return collider->GetEnabled() && collider->IsActiveInHierarchy();
}

// Linear velocity plus the part the spin adds at p, measured from the centre of mass. With w = 2
// and p one unit to the right of the centre, the spin adds (0, 2).
b2Vec2 VelocityAt(b2Body* body, const b2Vec2& p)
{
    const b2Vec2 v = body->GetLinearVelocity();
    const float w = body->GetAngularVelocity();
    const b2Vec2 c = body->GetWorldCenter();
    return b2Vec2(v.x - w * (p.y - c.y), v.y + w * (p.x - c.x));
}

bool AnyClassHandles(const MessageDispatchTable& table, const EngineMessage& message)
{
    for (int classID = 0; classID < table.GetClassCount(); ++classID)
        if (table.HasBit(message.index, classID))
            return true;
    return false;
}

// The script ContactPoint2D value as laid out in its arrays.
struct ScriptContactPoint2D
{
    Vector2f point;
    Vector2f normal;
    ScriptingObjectPtr collider;
    ScriptingObjectPtr otherCollider;
};

// Reaches a script object's field by its offset from the start of the object. The name must exist
// in the object's class and T must match the field's type, as neither is checked here.
template <class T>
T& FieldOf(ScriptingObjectPtr object, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(object), name);
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field));
}
} // namespace

// The smaller instance ID goes first, so both orders of the same two colliders find one record:
// IDs 12 and -4 give {-4, 12} either way round.
CollisionListener2D::Key CollisionListener2D::KeyOf(const Collider2D* a, const Collider2D* b)
{
    const int32_t ia = a->GetInstanceID();
    const int32_t ib = b->GetInstanceID();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

CollisionListener2D::PairMap::iterator CollisionListener2D::FindPair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    return a != nullptr && b != nullptr ? m_Pairs.find(KeyOf(a, b)) : m_Pairs.end();
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    BeginPair(contact->GetFixtureA(), contact->GetFixtureB());
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    EndPair(contact->GetFixtureA(), contact->GetFixtureB());
}

// Runs once per touching fixture pair, but only the first one starts the record; further ones just
// raise touchingCount. Two colliders touching with three fixture pairs therefore enter once, with
// a count of 3.
void CollisionListener2D::BeginPair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr)
        return;
    // Creates an empty record for a new pair; its null colliderA is what tells it from a known one
    // below.
    ContactPair2D& pair = m_Pairs[KeyOf(a, b)];
    if (pair.colliderA != nullptr && (pair.state == ContactPair2D::kEnter || pair.state == ContactPair2D::kStay))
    {
        ++pair.touchingCount;
        return;
    }
    // A reported pair that separated and touches again before the dispatch: its exit is owed before the new
    // enter, or scripts would see two enters in a row.
    if (pair.colliderA != nullptr && pair.state == ContactPair2D::kExit && pair.reported)
        m_Pending.push_back(pair);
    // Must be read before the state is overwritten. A suspended pair goes on as a stay and keeps
    // its reported flag, so scripts hear no second enter.
    const bool resuming = pair.colliderA != nullptr && pair.state == ContactPair2D::kSuspended;
    pair.rigidbodyA = a->GetAttachedRigidbody();
    pair.rigidbodyB = b->GetAttachedRigidbody();
    pair.colliderA = a;
    pair.colliderB = b;
    // PreSolve fills in the points and velocity later. The library doesn't call it for sensors, so
    // trigger records keep zero points.
    pair.pointCount = 0;
    pair.touchingCount = 1;
    pair.relativeVelocity = Vector2f(0, 0);
    pair.flipped = 0;
    pair.isTrigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    pair.state = resuming ? ContactPair2D::kStay : ContactPair2D::kEnter;
    if (!resuming)
        pair.reported = 0;
}

// Without a dispatch table both flags become false. Pairs are still tracked when unheard, so their
// states are right if a listener appears while colliders already touch.
void CollisionListener2D::NoteListeners()
{
    const MessageDispatchTable* table = GetMessageDispatchTablePtr();
    m_CollisionsHeard = table != nullptr && (AnyClassHandles(*table, kOnCollisionEnter2D) ||
                                             AnyClassHandles(*table, kOnCollisionStay2D) ||
                                             AnyClassHandles(*table, kOnCollisionExit2D));
    m_TriggersHeard = table != nullptr && (AnyClassHandles(*table, kOnTriggerEnter2D) ||
                                           AnyClassHandles(*table, kOnTriggerStay2D) ||
                                           AnyClassHandles(*table, kOnTriggerExit2D));
}

// Stores the contact's geometry for the messages. The library calls this before it solves the
// contact, so the velocity is the one of the approach, not of the bounce. When several fixtures of
// a pair touch, the last call's values remain.
void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    if (!m_CollisionsHeard)
        return;
    auto it = FindPair(contact->GetFixtureA(), contact->GetFixtureB());
    if (it == m_Pairs.end())
        return;
    ContactPair2D& pair = it->second;
    if (pair.state != ContactPair2D::kEnter && pair.state != ContactPair2D::kStay &&
        pair.state != ContactPair2D::kSuspended)
        return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    pair.pointCount = contact->GetManifold()->pointCount;
    // Turns the library's local manifold into world points and a normal from A to B; the shape
    // radii are needed to place the points on the surfaces.
    pair.manifold.Initialize(contact->GetManifold(), fa->GetBody()->GetTransform(), fa->GetShape()->m_radius,
                             fb->GetBody()->GetTransform(), fb->GetShape()->m_radius);
    b2Body* ground = GetPhysics2DGroundBody();
    // A side without a rigid body, or whose rigid body has no library body yet, takes its velocity
    // from the ground body.
    b2Body* bodyA = pair.rigidbodyA != nullptr && pair.rigidbodyA->GetBody() ? pair.rigidbodyA->GetBody() : ground;
    b2Body* bodyB = pair.rigidbodyB != nullptr && pair.rigidbodyB->GetBody() ? pair.rigidbodyB->GetBody() : ground;
    const b2Vec2 p = pair.manifold.points[0];
    // B's velocity relative to A's at the first contact point. If B falls at 5 onto a resting A,
    // this is (0, -5).
    const b2Vec2 rv = VelocityAt(bodyB, p) - VelocityAt(bodyA, p);
    pair.relativeVelocity = Vector2f(rv.x, rv.y);
}

void CollisionListener2D::EndPair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    auto it = FindPair(fixtureA, fixtureB);
    if (it == m_Pairs.end())
        return;
    ContactPair2D& pair = it->second;
    // Only the last fixture pair to separate ends the collider pair: a count of 2 goes to 1 and
    // returns, then to 0 and goes on.
    if (--pair.touchingCount > 0)
        return;
    if (Live(pair.colliderA) && Live(pair.colliderB))
    {
        // A suspended pair is left alone, because its fixtures may be on their way to being
        // rebuilt; DispatchContacts makes it an exit if nothing touches again.
        if (pair.state == ContactPair2D::kDropped || pair.state == ContactPair2D::kSuspended)
            return;
        // Scripts never heard of this pair's enter, so it vanishes without an exit. The erase
        // invalidates the pair reference, which must not be used after it.
        if (!pair.reported)
            m_Pairs.erase(it);
        else
            pair.state = ContactPair2D::kExit;
    }
    else
        pair.state = ContactPair2D::kDropped;
}

// Puts the collider's pairs into the given state, except dropped ones, which stay dropped. Queued
// records are marked dropped whatever the state.
void CollisionListener2D::SetColliderContactState(Collider2D& collider, int state)
{
    for (auto& [key, pair] : m_Pairs)
        if ((pair.colliderA == &collider || pair.colliderB == &collider) && pair.state != ContactPair2D::kDropped)
            pair.state = state;
    for (ContactPair2D& pending : m_Pending)
        if (pending.colliderA == &collider || pending.colliderB == &collider)
            pending.state = ContactPair2D::kDropped;
}

// Pairs are erased at once, but queued records are only marked: DispatchContacts may be walking
// m_Pending by index, and erasing there would shift the records it has yet to reach.
template <class Involves>
void CollisionListener2D::DropPairs(Involves involves)
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
        it = involves(it->second) ? m_Pairs.erase(it) : std::next(it);
    for (ContactPair2D& pending : m_Pending)
        if (involves(pending))
            pending.state = ContactPair2D::kDropped;
}

void CollisionListener2D::RemoveColliderContacts(Collider2D& collider)
{
    DropPairs([&](const ContactPair2D& pair) { return pair.colliderA == &collider || pair.colliderB == &collider; });
}

void CollisionListener2D::RemoveRigidbodyContacts(Rigidbody2D& body)
{
    DropPairs([&](const ContactPair2D& pair) { return pair.rigidbodyA == &body || pair.rigidbodyB == &body; });
}

void CollisionListener2D::Clear()
{
    m_Pairs.clear();
    m_Pending.clear();
}

// Advances each pair by one dispatch: enter becomes stay, while exits and dropped pairs leave the
// map. Exits that BeginPair queued during the step are already at the front of m_Pending, ahead of
// the new enter of the same pair. The order between different pairs is that of the hash map and
// can't be relied on.
void CollisionListener2D::DispatchContacts()
{
    // Queues a copy, so the record survives the erase or state change that follows.
    const auto queue = [this](const ContactPair2D& pair) {
        if (pair.isTrigger ? m_TriggersHeard : m_CollisionsHeard)
            m_Pending.push_back(pair);
    };
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
    {
        ContactPair2D& pair = it->second;
        switch (pair.state)
        {
        case ContactPair2D::kDropped:
            it = m_Pairs.erase(it);
            continue;
        // Nothing touched again since the collider was rebuilt, so the pair has really ended.
        case ContactPair2D::kSuspended:
            pair.state = ContactPair2D::kExit;
            [[fallthrough]];
        case ContactPair2D::kExit:
            queue(pair);
            it = m_Pairs.erase(it);
            continue;
        case ContactPair2D::kEnter:
            // From here on a separation owes scripts an exit. Queueing comes before the change to
            // stay, as the copy must still say enter.
            pair.reported = 1;
            queue(pair);
            pair.state = ContactPair2D::kStay;
            break;
        case ContactPair2D::kStay:
        {
            pair.reported = 1;
            // Stays pause only while both sides have a library body and both sleep. A pair with
            // one side lacking a rigid body keeps sending them.
            const bool asleep = pair.rigidbodyA != nullptr && pair.rigidbodyB != nullptr &&
                                pair.rigidbodyA->GetBody() != nullptr && pair.rigidbodyB->GetBody() != nullptr &&
                                !pair.rigidbodyA->GetBody()->IsAwake() && !pair.rigidbodyB->GetBody()->IsAwake();
            if (!asleep)
                queue(pair);
            break;
        }
        default:
            break;
        }
        ++it;
    }
    // Receivers may change colliders, which marks pending records dropped; indices stay valid.
    for (size_t i = 0; i < m_Pending.size(); ++i)
        Send(m_Pending[i]);
    m_Pending.clear();
}

// Sends one record's message to rigidbody A, collider A, rigidbody B and collider B, skipping a collider on its
// rigid body's own game object so that no game object hears a message twice.
void CollisionListener2D::Send(ContactPair2D& record)
{
    // The state it was collected in: a receiver may drop the record while it is being sent.
    const int state = record.state;
    const EngineMessage* message;
    if (record.isTrigger)
        message = state == ContactPair2D::kEnter ? &kOnTriggerEnter2D
                  : state == ContactPair2D::kExit ? &kOnTriggerExit2D
                                                  : &kOnTriggerStay2D;
    else
        message = state == ContactPair2D::kEnter ? &kOnCollisionEnter2D
                  : state == ContactPair2D::kExit ? &kOnCollisionExit2D
                                                  : &kOnCollisionStay2D;
    Orrin::Component* targets[4] = {record.rigidbodyA, record.colliderA, record.rigidbodyB, record.colliderB};
    if (record.rigidbodyA != nullptr && record.rigidbodyA->GetGameObjectPtr() == record.colliderA->GetGameObjectPtr())
        targets[1] = nullptr;
    if (record.rigidbodyB != nullptr && record.rigidbodyB->GetGameObjectPtr() == record.colliderB->GetGameObjectPtr())
        targets[3] = nullptr;
    // Finds the last real target, after which there is nothing left to stop. With both colliders
    // on their bodies' own objects the targets are {body A, null, body B, null} and last is 2.
    int last = 3;
    while (last >= 0 && targets[last] == nullptr)
        --last;
    Physics2DSettings* settings = GetPhysics2DSettings();
    const bool stops = settings != nullptr && settings->m_ChangeStopsCallbacks;
    for (int i = 0; i <= last; ++i)
    {
        if (targets[i] == nullptr)
            continue;
        const bool sideA = i < 2;
        MessagePayload payload;
        if (record.isTrigger)
        {
            payload.type = Collider2D::kClassID;
            payload.pointerValue = sideA ? record.colliderB : record.colliderA;
        }
        else
        {
            // Has to be set before the conversion, which reads it to choose the other side.
            // Targets 0 and 1 belong to side A and so see B. The payload points at this record, so
            // it changes again for side B.
            record.flipped = sideA ? 1 : 0;
            payload.type = kMessageParameterCollision2D;
            payload.pointerValue = &record;
            // The script collision is made only when a script can take it.
            payload.scriptObject = GetCommonScriptingClasses().collision2D != nullptr ? ConvertCollision2D(record)
                                                                                      : nullptr;
        }
        targets[i]->SendEngineMessage(*message, payload);
        // With the setting on, a receiver that gets the record dropped keeps the remaining targets
        // from hearing of it.
        if (i != last && stops && record.state == ContactPair2D::kDropped)
            return;
    }
}

// Null when either script class is missing. Otherwise builds a new object from the receiver's
// view, with flipped set when the receiver is on side A.
ScriptingObjectPtr ConvertCollision2D(const ContactPair2D& record)
{
    const CommonScriptingClasses& classes = GetCommonScriptingClasses();
    if (classes.collision2D == nullptr || classes.contactPoint2D == nullptr)
        return nullptr;
    const bool flipped = record.flipped != 0;
    ScriptingObjectPtr collision = ScriptingObjectNew(classes.collision2D);
    Object* otherBody = flipped ? record.rigidbodyB : record.rigidbodyA;
    Collider2D* other = flipped ? record.colliderB : record.colliderA;
    Collider2D* own = flipped ? record.colliderA : record.colliderB;
    // The stored normal points from A to B and the velocity is B's relative to A. For a receiver
    // on A both are negated: a normal of (0, 1) becomes (0, -1), and a velocity of (0, -5) becomes
    // (0, 5).
    const float sign = flipped ? -1.0f : 1.0f;
    FieldOf<ScriptingObjectPtr>(collision, "m_Rigidbody") = Physics2DWrapperOf(otherBody);
    FieldOf<ScriptingObjectPtr>(collision, "m_Collider") = Physics2DWrapperOf(other);
    FieldOf<Vector2f>(collision, "m_RelativeVelocity") =
        Vector2f(record.relativeVelocity.x * sign, record.relativeVelocity.y * sign);
    const int32_t count = record.pointCount;
    ScriptingArrayPtr contacts =
        ScriptingArrayNew(classes.contactPoint2D, int32_t(sizeof(ScriptContactPoint2D)), count);
    for (int32_t i = 0; i < count; ++i)
    {
        // Elements are written in place, so ScriptContactPoint2D must keep the field order and
        // size of the script value.
        auto* out = static_cast<ScriptContactPoint2D*>(
            ScriptingArrayElementAddress(contacts, i, int32_t(sizeof(ScriptContactPoint2D))));
        out->point = Vector2f(record.manifold.points[i].x, record.manifold.points[i].y);
        out->normal = Vector2f(record.manifold.normal.x * sign, record.manifold.normal.y * sign);
        out->collider = Physics2DWrapperOf(other);
        out->otherCollider = Physics2DWrapperOf(own);
    }
    FieldOf<ScriptingArrayPtr>(collision, "m_Contacts") = contacts;
    return collision;
}
