/*
 * Runs capsule casts through the engine's physics and keeps each one's inputs and outcome in a
 * CapsuleCastQuery, which redraws them as gizmos from those stored fields. PhysicsDebugger owns an
 * array of such queries and moves them between an active and an inactive holder as they are handed
 * out and cleared. Awake has to run before the pool methods, since it creates both holders and the
 * array they use. The usual path is GetNextQuery, then Cast or CastAll on the result, then
 * drawing. The position and count fields link GetNextQuery with GetQuery, and a resize or a clear
 * sets both back to zero.
 */
#include "Game/Shared/PhysicsDebugger.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <climits>
#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Gizmos;
using OrrinEngine::RaycastHit;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Ref;

namespace
{
// The nearest integer to distance / radius, halves away from zero, and at least 1. A quotient with no int value
// (a zero radius, or one far below the distance) sweeps in one step rather than in none or in billions.
int32_t PhysicsSweepSteps(float distance, float radius)
{
    // Both tests are written negated so that a NaN quotient, as from 0 / 0 on a query that has not
    // cast yet, also ends in one step. float(INT_MAX) rounds up to 2147483648, so the strict
    // comparison keeps the result within int32_t.
    const float quotient = distance / radius;
    if (!(quotient > 1.0f) || !(quotient < float(INT_MAX)))
        return 1;
    // A distance of 5 with radius 2 gives 2.5 and so 3 steps; a quotient of 1.4 gives 1.
    return int32_t(std::lround(quotient));
}

// Creates a new named game object under the parent and returns its transform, the handle the pool
// code uses to reparent queries.
OrrinEngine::Transform* PhysicsHolder(const char* name, OrrinEngine::Transform* parent)
{
    auto* holder = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New(name));
    Ref<OrrinEngine::Transform> t = holder->get_transform();
    t->set_parent(parent);
    return t.Get();
}
}

// Stores the inputs and the time stamps only. The outcome is not touched here, so Cast and CastAll
// each have to set hit and hitList themselves, or the drawing would pair new inputs with an old
// result.
void CapsuleCastQuery::Record(Vector3 p1, Vector3 p2, float r, Vector3 dir, float dist, int32_t mask)
{
    fixedTime = OrrinEngine::Time::get_fixedTime();
    realTime = OrrinEngine::Time::get_realtimeSinceStartup();
    frame = OrrinEngine::Time::get_frameCount();
    point1 = p1;
    point2 = p2;
    radius = r;
    direction = dir;
    distance = dist;
    layerMask = mask;
}

bool CapsuleCastQuery::Cast(Vector3 p1, Vector3 p2, float r, Vector3 dir, RaycastHit& hitInfo, float dist,
                            int32_t mask)
{
    const bool result = OrrinEngine::Physics::CapsuleCast(p1, p2, r, dir, hitInfo, dist, mask);
    Record(p1, p2, r, dir, dist, mask);
    hit = result;
    // The one-entry array is made on a miss too, so its length says nothing about a hit;
    // DrawGizmos tests the hit flag before it reads the list.
    auto* list = ArrayOf<RaycastHit>::New(1);
    list->Data()[0] = hitInfo;
    hitList = list;
    return result;
}

ArrayOf<RaycastHit>* CapsuleCastQuery::CastAll(Vector3 p1, Vector3 p2, float r, Vector3 dir, float dist, int32_t mask)
{
    ArrayOf<RaycastHit>* hits = OrrinEngine::Physics::CapsuleCastAll(p1, p2, r, dir, dist, mask);
    // The caller receives this same array, so changes made to its entries also show in the drawn
    // hits.
    hitList = hits;
    hit = Ref<ArrayOf<RaycastHit>>(hits)->get_Length() > 0;
    Record(p1, p2, r, dir, dist, mask);
    return hits;
}

void CapsuleCastQuery::DrawGizmos()
{
    const Color red(1, 0, 0, 1);
    const Color from = hit ? Color(0.3f, 0, 0, 1) : startColor;
    const Color to = hit ? red : endColor;
    Gizmos::set_color(from);
    PhysicsDebugger::DrawCapsuleGizmo(point1, point2, radius);
    // The direction is not normalised here, so the drawn end lies at the recorded distance only
    // for a unit direction.
    const Vector3 d = direction * distance;
    const int32_t steps = PhysicsSweepSteps(distance, radius);
    for (int32_t i = 0; i < steps; ++i)
    {
        // Step i takes the colour at its far end: with 4 steps the factors are 0.25, 0.5, 0.75 and
        // 1, so the last segment has the full end colour.
        Gizmos::set_color(Color::Lerp(from, to, float(i + 1) / float(steps)));
        // Each segment starts where the one before ended. Distance 10 and radius 2 give 5 steps,
        // and step 1 covers 0.2 to 0.4 of the sweep, from 2 to 4 units. The step count is at least
        // 1, so the division is never by zero.
        const Vector3 near = d * (float(i) / float(steps));
        const Vector3 far = d * (float(i + 1) / float(steps));
        Gizmos::DrawLine(point1 + near, point1 + far);
        Gizmos::DrawLine(point2 + near, point2 + far);
    }
    Gizmos::set_color(to);
    PhysicsDebugger::DrawCapsuleGizmo(point1 + d, point2 + d, radius);
    // This return must stay ahead of the loop: a query that has not cast yet has no hit and a null
    // hitList.
    if (!hit)
        return;
    Gizmos::set_color(red);
    for (const RaycastHit& entry : *Ref<ArrayOf<RaycastHit>>(hitList))
    {
        Gizmos::DrawRay(entry.get_point(), entry.get_normal() * 3.0f);
        Gizmos::DrawSphere(entry.get_point(), radius / 2.0f);
    }
}

void PhysicsDebugger::Awake()
{
    _transform = get_transform();
    queryPos = 0;
    queryCount = 0;
    // The holders come first because SetMaxQueries, called at the end, parents every new query to
    // the inactive one.
    activeQueries = PhysicsHolder("Active Queries", _transform);
    inactiveQueries = PhysicsHolder("Inactive Queries", _transform);
    // Only the holder is deactivated. Queries are parked and brought out by changing their parent,
    // and their own active flags are not touched here.
    inactiveQueries->get_gameObject()->SetActive(false);
    // The empty array gives SetMaxQueries an old size of 0 to read, so it creates all the entries
    // itself, 4 with the default count.
    queries = ArrayOf<CapsuleCastQuery*>::New(0);
    SetMaxQueries(_maxQueryCount);
}

int32_t PhysicsDebugger::SetMaxQueries(int32_t n)
{
    if (n < 0)
        ScriptRuntime::RaiseArgumentOutOfRangeException("n", "The pool size cannot be negative.");
    Ref<ArrayOf<CapsuleCastQuery*>> old(queries);
    const int32_t oldSize = old->get_Length();
    // Shrinking from 4 to 2 destroys the objects of entries 2 and 3; when the pool grows, the loop
    // does not run. Callers must drop any query they hold from beyond the new size.
    for (int32_t i = n; i < oldSize; ++i)
        OrrinEngine::Object::Destroy(Ref<CapsuleCastQuery>((*old)[i])->get_gameObject().Get());
    auto* pool = ArrayOf<CapsuleCastQuery*>::New(n);
    for (int32_t i = 0; i < n; ++i)
    {
        if (i < oldSize)
            pool->Data()[i] = (*old)[i];
        else
            pool->Data()[i] = ScriptRuntime::New<OrrinEngine::GameObject>()->AddComponent<CapsuleCastQuery>().Get();
        // Kept queries are parked again as well, even those handed out earlier. Such a pointer
        // still refers to a pool entry, which GetNextQuery will hand out again.
        Ref<CapsuleCastQuery>(pool->Data()[i])->get_transform()->set_parent(inactiveQueries);
    }
    queries = pool;
    _maxQueryCount = n;
    queryPos = 0;
    queryCount = 0;
    return n;
}

// Needs a pool of at least one entry. queryPos is left one past the entry taken: with 4 entries it
// is 4 after the fourth call, and the fifth call goes back to entry 0 and reuses it. A reused
// query keeps its old cast until Cast or CastAll overwrites it.
CapsuleCastQuery* PhysicsDebugger::GetNextQuery()
{
    if (queryPos < _maxQueryCount)
        ++queryCount;
    else
        queryPos = 0;
    Ref<CapsuleCastQuery> query((*Ref<ArrayOf<CapsuleCastQuery*>>(queries))[queryPos]);
    query->get_transform()->set_parent(activeQueries);
    // Queries taken in the same frame get the same name, so the name cannot serve as a key.
    query->get_gameObject()->set_name(
        System::String::New("Query " + std::to_string(OrrinEngine::Time::get_frameCount())));
    ++queryPos;
    return query.Get();
}

CapsuleCastQuery* PhysicsDebugger::GetQuery(int32_t i)
{
    Ref<ArrayOf<CapsuleCastQuery*>> pool(queries);
    const int64_t size = pool->get_Length();
    if (size == 0)
        return nullptr;
    // Once the pool has wrapped the index runs below zero; the non-negative remainder keeps it in the pool.
    int64_t index = (int64_t(i) + queryPos - queryCount) % size;
    // The % operator keeps the sign of the left side: with i 0, position 1, count 4 and size 4,
    // the remainder is -3, and adding 4 gives entry 1. The sum is done in 64 bits, so a large i
    // cannot overflow it.
    if (index < 0)
        index += size;
    return (*pool)[int32_t(index)];
}

// Destroys nothing: the query objects and their recorded casts stay in the pool for reuse.
void PhysicsDebugger::ClearQueries()
{
    for (CapsuleCastQuery* query : *Ref<ArrayOf<CapsuleCastQuery*>>(queries))
        Ref<CapsuleCastQuery>(query)->get_transform()->set_parent(inactiveQueries);
    queryPos = 0;
    queryCount = 0;
}

// The two static casts go straight to physics and use neither the pool nor a query, so they leave
// nothing to draw.
bool PhysicsDebugger::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                  RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return OrrinEngine::Physics::CapsuleCast(point1, point2, radius, direction, hitInfo, distance, layerMask);
}

ArrayOf<RaycastHit>* PhysicsDebugger::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                     float distance, int32_t layerMask)
{
    return OrrinEngine::Physics::CapsuleCastAll(point1, point2, radius, direction, distance, layerMask);
}

// The line joins the two sphere centres; the capsule's sides are not drawn.
void PhysicsDebugger::DrawCapsuleGizmo(Vector3 p1, Vector3 p2, float r)
{
    Gizmos::DrawWireSphere(p1, r);
    Gizmos::DrawWireSphere(p2, r);
    Gizmos::DrawLine(p1, p2);
}

void PhysicsDebugger::TestCast()
{
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New("TEST not defined in code")));
}

}

SCRIPT_DEFINE_CLASS(Game::CapsuleCastQuery, OrrinEngine::ScriptBehaviour, "", "CapsuleCastQuery", Game::GetScriptImage)
{
    SCRIPT_FIELD(fixedTime);
    SCRIPT_FIELD(realTime);
    SCRIPT_FIELD(frame);
    SCRIPT_FIELD(point1);
    SCRIPT_FIELD(point2);
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(hit);
    SCRIPT_FIELD(hitList);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(layerMask);
    SCRIPT_FIELD(startColor);
    SCRIPT_FIELD(endColor);
    SCRIPT_METHOD(Cast);
    SCRIPT_METHOD(CastAll);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DrawGizmos);
}

SCRIPT_DEFINE_CLASS(Game::PhysicsDebugger, OrrinEngine::ScriptBehaviour, "", "PhysicsDebugger", Game::GetScriptImage)
{
    // Public in C++ but registered as private for scripts.
    SCRIPT_FIELD(_transform, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(activeQueries);
    SCRIPT_FIELD(inactiveQueries);
    SCRIPT_FIELD(queryPos);
    SCRIPT_FIELD(queryCount);
    SCRIPT_FIELD(_maxQueryCount);
    SCRIPT_FIELD(enableHistory);
    SCRIPT_FIELD(queries);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_maxQueryCount);
    SCRIPT_METHOD(SetMaxQueries);
    SCRIPT_METHOD(GetNextQuery);
    SCRIPT_METHOD(GetQuery);
    SCRIPT_METHOD(ClearQueries);
    SCRIPT_METHOD(CapsuleCast);
    SCRIPT_METHOD(CapsuleCastAll);
    SCRIPT_METHOD(DrawCapsuleGizmo);
    SCRIPT_METHOD(TestCast);
}
