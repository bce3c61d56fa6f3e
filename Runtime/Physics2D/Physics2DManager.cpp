/*
 * Owns the 2D world and runs its two passes over the rigid bodies. FixedStep saves previous poses,
 * steps the world, writes the results to the transforms and then dispatches contacts.
 * InterpolatePoses moves transforms between steps, using the poses FixedStep left behind. Both
 * passes work on intrusive lists that bodies join and leave through AddRigidbody and
 * RemoveRigidbody. The manager, world, ground body, listener, filter and overlaps share one state
 * object, which outlives any single world.
 */
#include "Runtime/Physics2D/Physics2DManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/TriggerOverlaps2D.h"

namespace
{
// The world holds bare pointers to the listener and filter, so these sit beside it and stay put
// when it is destroyed and created again.
struct Physics2DModuleState
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
    TriggerOverlaps2D overlaps;
};

Physics2DModuleState& State()
{
    // Never destroyed: bodies and colliders reach it from their destructors at exit.
    static Physics2DModuleState* state = new Physics2DModuleState;
    return *state;
}

// A quaternion stores the half angle: a quarter turn gives z and w of about 0.7071 each.
Quaternionf RotationZ(float radians)
{
    return Quaternionf(0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f));
}

// The turn about z of a rotation given by its cosine and sine, through the half-angle identities.
Quaternionf HalfTurnZ(const b2Rot& r)
{
    // Cosine above -0.5 means a turn of less than 120 degrees either way, so w exceeds 0.5 and is
    // a sound divisor. For 90 degrees, c = 0 and s = 1 give w = z = 0.7071.
    if (r.c > -0.5f)
    {
        const float w = std::sqrt((1.0f + r.c) * 0.5f);
        return Quaternionf(0, 0, r.s / (2.0f * w), w);
    }
    // Near a half turn w approaches zero, so z is computed first and becomes the divisor; its size
    // is at least 0.866 here. For c = -1 and s = 0 the result is z = 1, w = 0. copysign carries
    // over the direction of the turn.
    const float z = std::copysign(std::sqrt((1.0f - r.c) * 0.5f), r.s);
    return Quaternionf(0, 0, z, r.s / (2.0f * z));
}

bool BodyRuns(const Rigidbody2D& rigidbody)
{
    return rigidbody.GetBody() != nullptr && rigidbody.GetBody()->IsEnabled();
}

template <class Function>
void ForEach(Rigidbody2DList& list, Function function)
{
    for (Rigidbody2DLink* link = list.head.next; link != &list.head;)
    {
        // The successor is read before the call, so the function may unlink the body it is given.
        // It must not unlink the one that follows.
        Rigidbody2DLink* next = link->next;
        function(*link->owner);
        link = next;
    }
}
} // namespace

float ZAngleOf(const Quaternionf& q)
{
    // The result spans two full turns, and q and -q, which are the same rotation, give angles 2π
    // apart. Compare such angles modulo 2π.
    return 2.0f * std::atan2(q.z, q.w);
}

void Rigidbody2DLink::Unlink()
{
    // A null prev marks an unlinked link, so unlinking twice does no harm.
    if (prev == nullptr)
        return;
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
}

void Rigidbody2DList::PushBack(Rigidbody2DLink& link)
{
    // Leaving the old list first lets a link be moved or pushed again without ever being in two
    // places.
    link.Unlink();
    link.prev = head.prev;
    link.next = &head;
    head.prev->next = &link;
    head.prev = &link;
}

void Rigidbody2DList::Clear()
{
    // Links belong to the bodies, so they are detached one by one; otherwise they would keep
    // pointing at a head that may be about to go.
    while (!Empty())
        head.next->Unlink();
}

void CreatePhysics2DManager()
{
    Physics2DModuleState& state = State();
    // A second call changes nothing. The world starts with default gravity, and the settings'
    // value comes in when the empty world is recreated.
    if (state.manager != nullptr)
        return;
    state.manager = new Physics2DManager;
    SetPhysics2DInterface(state.manager);
    CreatePhysics2DWorld(Vector2f(0, -9.81f));
}

void DestroyPhysics2DManager()
{
    Physics2DModuleState& state = State();
    DestroyPhysics2DWorld();
    delete state.manager;
    state.manager = nullptr;
    SetPhysics2DInterface(nullptr);
    state.listener.Clear();
    state.overlaps.Clear();
}

void CreatePhysics2DWorld(const Vector2f& gravity)
{
    Physics2DModuleState& state = State();
    // The old pointer is overwritten, so any earlier world must have been destroyed before this
    // call.
    state.world = new b2World(b2Vec2(gravity.x, gravity.y));
    state.world->SetContactListener(&state.listener);
    state.world->SetContactFilter(&state.filter);
    // The definition's default position is the origin with no rotation, so local points on the
    // ground body are world points. Joints without a connected body rely on this.
    b2BodyDef def;
    def.type = b2_staticBody;
    state.groundBody = state.world->CreateBody(&def);
}

void DestroyPhysics2DWorld()
{
    Physics2DModuleState& state = State();
    if (state.world == nullptr)
        return;
    state.world->DestroyBody(state.groundBody);
    // Overlaps are dropped while the world still exists, so no record outlives the fixtures it
    // concerns.
    state.overlaps.Clear();
    delete state.world;
    state.world = nullptr;
    state.groundBody = nullptr;
}

void RecreateEmptyPhysics2DWorld()
{
    Physics2DModuleState& state = State();
    // The ground body itself counts as one, hence the test for more than one.
    if (state.world == nullptr || state.world->GetBodyCount() > 1 || state.world->GetJointCount() != 0)
        return;
    if (state.groundBody->GetFixtureList() != nullptr || state.groundBody->GetJointList() != nullptr)
        return;
    DestroyPhysics2DWorld();
    Physics2DSettings* settings = GetPhysics2DSettings();
    CreatePhysics2DWorld(settings != nullptr ? settings->m_Gravity : Vector2f(0, -9.81f));
}

Physics2DManager* GetPhysics2DManager()
{
    return State().manager;
}

b2World* GetPhysics2DWorld()
{
    return State().world;
}

b2Body* GetPhysics2DGroundBody()
{
    return State().groundBody;
}

CollisionListener2D& GetCollisionListener2D()
{
    return State().listener;
}

bool Physics2DManager::AddRigidbody(Rigidbody2D& body)
{
    int depth = 0;
    if (Orrin::GameObject* go = body.GetGameObjectPtr())
        if (Transform* t = go->GetTransformComponent())
            depth = t->GetDepth();
    // Depths from 63 up share the last list: depth 70 goes to list 63, where order is that of
    // addition. A body without a game object or transform goes to list 0.
    m_DepthLists[depth < kDepthListCount - 1 ? depth : kDepthListCount - 1].PushBack(body.GetDepthLink());
    m_SetChanged = true;
    return true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    body.GetDepthLink().Unlink();
    // The body leaves the interpolation list at once, while a new one joins only at the next
    // write-back, which m_SetChanged asks for.
    body.GetInterpolationLink().Unlink();
    m_SetChanged = true;
}

bool Physics2DManager::IsCollisionIgnored(const Collider2D* a, const Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b || m_IgnoredPairs.empty())
        return false;
    const auto* oa = reinterpret_cast<const Object*>(a);
    // The pair is put in order of instance ID, so (a, b) and (b, a) find the same entry. Whatever
    // fills the set must store the lower ID first.
    const auto* ob = reinterpret_cast<const Object*>(b);
    if (oa->GetInstanceID() > ob->GetInstanceID())
        std::swap(a, b);
    return m_IgnoredPairs.count({a, b}) != 0;
}

void Physics2DManager::RemoveIgnoredPairs(const Collider2D& collider)
{
    // The keys are raw pointers, so a collider's pairs must go before it does, or a later collider
    // at the same address would inherit them.
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end();)
        it = it->first == &collider || it->second == &collider ? m_IgnoredPairs.erase(it) : std::next(it);
}

void Physics2DManager::SetColliderContactState(Collider2D& collider, int state)
{
    State().listener.SetColliderContactState(collider, state);
    State().overlaps.EndColliderOverlaps(collider, State().listener);
}

void Physics2DManager::RemoveColliderContacts(Collider2D& collider)
{
    State().listener.RemoveColliderContacts(collider);
    State().overlaps.EndColliderOverlaps(collider, State().listener);
}

void Physics2DManager::RemoveRigidbodyContacts(Rigidbody2D& body)
{
    State().listener.RemoveRigidbodyContacts(body);
}

void Physics2DManager::FixedStep()
{
    b2World* world = State().world;
    TimeManager* time = GetTimeManager();
    if (world == nullptr || time == nullptr)
        return;
    // This must precede the step and write-back, which replace m_CurrentPose. A body that joins
    // the list in this step's write-back gets its previous pose here on the next step.
    ForEach(m_Interpolated, [](Rigidbody2D& body) {
        if (!BodyRuns(body))
            return;
        body.m_PreviousPoseValid = body.m_Interpolate != Rigidbody2D::kNone;
        if (body.m_PreviousPoseValid)
            body.m_PreviousPose = body.m_CurrentPose;
    });

    State().listener.NoteListeners();
    Physics2DSettings* settings = GetPhysics2DSettings();
    world->Step(time->GetFixedDeltaTime(), settings != nullptr ? settings->m_VelocityIterations : 8,
                settings != nullptr ? settings->m_PositionIterations : 3);
    State().overlaps.Update(*world, State().listener);

    // Messages are off for the write-back, so colliders and bodies do not take the simulation's
    // own results as moves made from outside.
    SetTransformMessagesEnabled(false);
    const bool rebuild = m_SetChanged;
    // The list is emptied only when WriteBack is about to refill it; otherwise it stays as it is.
    if (rebuild)
        m_Interpolated.Clear();
    WriteBack(rebuild);
    m_SetChanged = false;
    SetTransformMessagesEnabled(true);

    // Contacts are dispatched after all poses are written and messages are on again, so callbacks
    // see the finished step. Immediate destruction is barred meanwhile, and the former setting is
    // then restored.
    const uint8_t disallow = GetDisallowDestroyImmediate();
    SetDisallowDestroyImmediate(1);
    State().listener.DispatchContacts();
    SetDisallowDestroyImmediate(disallow);
}

void Physics2DManager::WriteBack(bool rebuildInterpolation)
{
    for (Rigidbody2DList& list : m_DepthLists)
        ForEach(list, [&](Rigidbody2D& rigidbody) {
            if (!BodyRuns(rigidbody))
                return;
            b2Body* body = rigidbody.GetBody();
            rigidbody.EndAngularOverride();
            // This comes before the sleep test, because the list is not rebuilt when a body wakes;
            // a sleeping body left out now would miss interpolation later.
            if (rebuildInterpolation && rigidbody.m_Interpolate != Rigidbody2D::kNone)
                m_Interpolated.PushBack(rigidbody.GetInterpolationLink());
            if (!body->IsAwake())
                return;
            b2Vec2 p = body->GetPosition();
            float angle = body->GetAngle();
            // A NaN or infinite pose must not reach the transform, so the body is reset and its
            // pose read again.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle))
            {
                rigidbody.ResetBody();
                p = body->GetPosition();
                angle = body->GetAngle();
            }
            Transform* transform = rigidbody.GetGameObject().GetTransformComponent();
            Vector3f position = transform->GetPosition();
            // The transform supplies what the 2D body lacks: the z position and any tilt. For a
            // tilted rotation, the old turn about z is removed and the body's angle put in its
            // place.
            const Quaternionf q = transform->GetRotation();
            position.x = p.x;
            position.y = p.y;
            // A turn about z alone, the usual case, is the body's angle itself, from the sine and cosine the
            // body already holds.
            const Quaternionf rotation = q.x == 0.0f && q.y == 0.0f
                                             ? HalfTurnZ(body->GetTransform().q)
                                             : NormalizeSafe(RotationZ(angle) * Inverse(RotationZ(ZAngleOf(q))) * q);
            rigidbody.m_OwnWrite = true;
            transform->SetPositionAndRotation(position, rotation);
            // m_CurrentPose is the simulated pose, while m_LastWrittenPose follows the transform.
            // They agree here, but interpolation changes only the second.
            rigidbody.m_CurrentPose = {position, rotation};
            rigidbody.m_LastWrittenPose = rigidbody.m_CurrentPose;
            rigidbody.m_OwnWrite = false;
        });
}

void Physics2DManager::InterpolatePoses()
{
    TimeManager* time = GetTimeManager();
    if (m_Interpolated.Empty() || time == nullptr)
        return;
    SetTransformMessagesEnabled(false);
    m_RigidbodyMessagesEnabled = false;
    const float elapsed = float(time->GetCurTime()) - float(time->GetFixedTime());
    const float t = elapsed / time->GetFixedDeltaTime();
    // The blend factor is held to 0..1: with a step of 0.02 and 0.01 elapsed, f is 0.5, halfway
    // between the two poses.
    const float f = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    ForEach(m_Interpolated, [&](Rigidbody2D& rigidbody) {
        if (!BodyRuns(rigidbody) || rigidbody.m_Interpolate == Rigidbody2D::kNone || !rigidbody.m_PreviousPoseValid ||
            !rigidbody.GetBody()->IsAwake())
            return;
        Pose2D pose;
        const Pose2D& previous = rigidbody.m_PreviousPose;
        const Pose2D& current = rigidbody.m_CurrentPose;
        if (rigidbody.m_Interpolate == Rigidbody2D::kInterpolate)
        {
            pose.position = previous.position * (1.0f - f) + current.position * f;
            pose.rotation = Slerp(previous.rotation, current.rotation, f);
        }
        else
        {
            // Extrapolation uses the unclamped elapsed time: 3 units per second over 0.01 s adds
            // 0.03 to the current pose. Depth has no velocity and is kept.
            const Vector2f v = rigidbody.GetVelocity();
            pose.position = Vector3f(current.position.x + v.x * elapsed, current.position.y + v.y * elapsed,
                                     current.position.z);
            const float omega = rigidbody.GetAngularVelocity();
            pose.rotation = std::fabs(omega) >= 1e-6f
                                ? NormalizeSafe(RotationZ(omega * kDegreesToRadians2D * elapsed) * current.rotation)
                                : current.rotation;
        }
        rigidbody.m_OwnWrite = true;
        rigidbody.GetGameObject().GetTransformComponent()->SetPositionAndRotation(pose.position, pose.rotation);
        rigidbody.m_LastWrittenPose = pose;
        rigidbody.m_OwnWrite = false;
    });
    m_RigidbodyMessagesEnabled = true;
    SetTransformMessagesEnabled(true);
}

std::vector<Rigidbody2D*> Physics2DManager::GetDepthList(int depth) const
{
    std::vector<Rigidbody2D*> bodies;
    // The index is used directly, so depth must lie in 0 to kDepthListCount - 1.
    const Rigidbody2DList& list = m_DepthLists[depth];
    for (const Rigidbody2DLink* link = list.head.next; link != &list.head; link = link->next)
        bodies.push_back(link->owner);
    return bodies;
}

// Counts by walking the list, which reflects the last rebuild less any bodies removed since.
int Physics2DManager::GetInterpolationCount() const
{
    int count = 0;
    for (const Rigidbody2DLink* link = m_Interpolated.head.next; link != &m_Interpolated.head; link = link->next)
        ++count;
    return count;
}
