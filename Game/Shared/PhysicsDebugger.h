#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Physics/Physics.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class Transform;
}

// A developer aid for capsule casts: each query remembers one cast and draws it as gizmos, and the debugger
// hands out a fixed pool of queries in turn, parking idle ones under an inactive holder.

namespace Game
{

class CapsuleCastQuery : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CapsuleCastQuery)
public:
    CapsuleCastQuery() {}
    bool Cast(OrrinEngine::Vector3 point1, OrrinEngine::Vector3 point2, float radius, OrrinEngine::Vector3 direction,
              OrrinEngine::RaycastHit& hitInfo, float distance, int32_t layerMask);
    ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>* CastAll(OrrinEngine::Vector3 point1, OrrinEngine::Vector3 point2,
                                                             float radius, OrrinEngine::Vector3 direction,
                                                             float distance, int32_t layerMask);
    void OnDrawGizmos() { DrawGizmos(); }
    void OnDrawGizmosSelected() { DrawGizmos(); }
    // Both capsules, the sweep between them in steps of about one radius, and the hits with their normals; a
    // hit draws in reds instead of the query's own colours.
    void DrawGizmos();

    float fixedTime = 0.0f;
    float realTime = 0.0f;
    int32_t frame = 0;
    OrrinEngine::Vector3 point1;
    OrrinEngine::Vector3 point2;
    float radius = 0.0f;
    OrrinEngine::Vector3 direction;
    bool hit = false;
    ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>* hitList = nullptr;
    float distance = 0.0f;
    int32_t layerMask = 0;
    OrrinEngine::Color startColor = OrrinEngine::Color(0, 0, 1, 1);
    OrrinEngine::Color endColor = OrrinEngine::Color(0, 1, 0, 1);

private:
    void Record(OrrinEngine::Vector3 p1, OrrinEngine::Vector3 p2, float r, OrrinEngine::Vector3 dir, float dist,
                int32_t mask);
};

class PhysicsDebugger : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PhysicsDebugger)
public:
    PhysicsDebugger() {}
    void Awake();
    int32_t get_maxQueryCount() { return _maxQueryCount; }
    // Keeps the first n queries, adds new ones up to n, parks them all and restarts the hand-out; a negative n
    // raises ArgumentOutOfRangeException and changes nothing.
    int32_t SetMaxQueries(int32_t n);
    // The pool entries in turn, wrapping after the last.
    CapsuleCastQuery* GetNextQuery();
    // The entry at (i + queryPos - queryCount) modulo the pool size, taken as the non-negative remainder; null
    // for an empty pool.
    CapsuleCastQuery* GetQuery(int32_t i);
    void ClearQueries();
    static bool CapsuleCast(OrrinEngine::Vector3 point1, OrrinEngine::Vector3 point2, float radius,
                            OrrinEngine::Vector3 direction, OrrinEngine::RaycastHit& hitInfo, float distance,
                            int32_t layerMask);
    static ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>* CapsuleCastAll(OrrinEngine::Vector3 point1,
                                                                           OrrinEngine::Vector3 point2, float radius,
                                                                           OrrinEngine::Vector3 direction,
                                                                           float distance, int32_t layerMask);
    // In the current gizmo colour.
    static void DrawCapsuleGizmo(OrrinEngine::Vector3 p1, OrrinEngine::Vector3 p2, float r);
    void TestCast();

    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::Transform* activeQueries = nullptr;
    OrrinEngine::Transform* inactiveQueries = nullptr;
    int32_t queryPos = 0;
    int32_t queryCount = 0;
    int32_t _maxQueryCount = 4;
    bool enableHistory = true;
    ScriptRuntime::ArrayOf<CapsuleCastQuery*>* queries = nullptr;
};

}
