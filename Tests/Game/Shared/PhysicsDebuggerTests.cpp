#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Shared/PhysicsDebugger.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

// The colliders are the physics module's own. Its queries are replaced here by internal calls that record what
// the game asks and answer with the hits the test scripts; gizmos are recorded where the script API hands them
// over.
namespace FakePhysics
{
using OrrinEngine::Color;
using OrrinEngine::RaycastHit;
using OrrinEngine::Vector3;

struct Cast
{
    Vector3 point1, point2, direction;
    float radius, distance;
    int32_t layerMask;
    bool all;
};
std::vector<Cast> s_Casts;
std::vector<RaycastHit> s_Hits;

bool CapsuleCast(Vector3& p1, Vector3& p2, float radius, Vector3& dir, RaycastHit& hit, float distance, int32_t mask)
{
    s_Casts.push_back({p1, p2, dir, radius, distance, mask, false});
    hit = s_Hits.empty() ? RaycastHit() : s_Hits[0];
    return !s_Hits.empty();
}

ScriptRuntime::ArrayOf<RaycastHit>* CapsuleCastAll(Vector3& p1, Vector3& p2, float radius, Vector3& dir,
                                                   float distance, int32_t mask)
{
    s_Casts.push_back({p1, p2, dir, radius, distance, mask, true});
    auto* hits = ScriptRuntime::ArrayOf<RaycastHit>::New(int32_t(s_Hits.size()));
    for (size_t i = 0; i < s_Hits.size(); ++i)
        hits->Data()[i] = s_Hits[i];
    return hits;
}

// One gizmo call: "colour", "line", "wire" or "sphere".
struct Gizmo
{
    std::string kind;
    Vector3 a, b;
    float radius;
    Color colour;
};
std::vector<Gizmo> s_Gizmos;
void GizmoLine(Vector3& from, Vector3& to) { s_Gizmos.push_back({"line", from, to, 0, {}}); }
void GizmoWireSphere(Vector3& centre, float r) { s_Gizmos.push_back({"wire", centre, {}, r, {}}); }
void GizmoSphere(Vector3& centre, float r) { s_Gizmos.push_back({"sphere", centre, {}, r, {}}); }
void GizmoColour(Color& colour) { s_Gizmos.push_back({"colour", {}, {}, 0, colour}); }

// The calls the fakes stand in for, put back when a test ends so later tests reach the engine again.
std::vector<std::pair<const char*, ScriptRuntime::InternalCallFunction>>& Replaced()
{
    static std::vector<std::pair<const char*, ScriptRuntime::InternalCallFunction>> replaced;
    return replaced;
}

void Uninstall()
{
    for (const auto& [name, function] : Replaced())
        if (function)
            ScriptRuntime::AddInternalCall(name, function);
    Replaced().clear();
}

void Install()
{
    auto add = [](const char* name, auto function) {
        Replaced().emplace_back(name, ScriptRuntime::ResolveInternalCall(name));
        ScriptRuntime::AddInternalCall(name, reinterpret_cast<const void*>(function));
    };
    add("OrrinEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast", &CapsuleCast);
    add("OrrinEngine.Physics::INTERNAL_CALL_CapsuleCastAll", &CapsuleCastAll);
    add("OrrinEngine.Gizmos::INTERNAL_CALL_DrawLine", &GizmoLine);
    add("OrrinEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", &GizmoWireSphere);
    add("OrrinEngine.Gizmos::INTERNAL_CALL_DrawSphere", &GizmoSphere);
    add("OrrinEngine.Gizmos::INTERNAL_set_color", &GizmoColour);
    s_Casts.clear();
    s_Hits.clear();
    s_Gizmos.clear();
}
}

// Named, so that the script API names brought in here stay out of the files batched after this one.
namespace PhysicsDebuggerTests
{
using FakePhysics::s_Gizmos;
using Game::CapsuleCastQuery;
using Game::PhysicsDebugger;
using OrrinEngine::Bounds;
using OrrinEngine::Color;
using OrrinEngine::RaycastHit;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;

bool NearVector(Vector3 a, Vector3 b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-4f;
}
bool NearColour(Color a, Color b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 1e-5f;
}

class PhysicsDebuggerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        GameSceneTest::SetUp();
        FakePhysics::Install();
    }
    void TearDown() override
    {
        FakePhysics::Uninstall();
        GameSceneTest::TearDown();
    }
    static RaycastHit Hit(Vector3 point, Vector3 normal, float distance)
    {
        RaycastHit hit;
        hit.m_Point = point;
        hit.m_Normal = normal;
        hit.m_Distance = distance;
        hit.m_FaceID = 7;
        return hit;
    }
    static std::string ParentName(CapsuleCastQuery* query)
    {
        return query->get_transform()->get_parent()->get_name()->ToUtf8();
    }
    static std::vector<FakePhysics::Gizmo> Of(const char* kind)
    {
        std::vector<FakePhysics::Gizmo> found;
        for (const FakePhysics::Gizmo& gizmo : s_Gizmos)
            if (gizmo.kind == kind)
                found.push_back(gizmo);
        return found;
    }
};

// The pool hands out its entries in turn under "Active Queries", named after the frame, and wraps after the
// last without counting the wrap; once wrapped, GetQuery counts from the oldest entry instead of running off
// the front of the pool; clearing parks every entry again.
TEST_F(PhysicsDebuggerTest, PoolHandsOutInTurnAndWraps)
{
    PhysicsDebugger* debugger = Add<PhysicsDebugger>("Debugger");
    ASSERT_NE(debugger->queries, nullptr);
    ASSERT_EQ(debugger->queries->get_Length(), 4);
    EXPECT_EQ(debugger->get_maxQueryCount(), 4);
    EXPECT_EQ(debugger->activeQueries->get_parent(), debugger->get_transform().Get());
    EXPECT_EQ(debugger->inactiveQueries->get_parent(), debugger->get_transform().Get());
    EXPECT_EQ(debugger->activeQueries->get_name()->ToUtf8(), "Active Queries");
    EXPECT_FALSE(debugger->inactiveQueries->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(debugger->activeQueries->get_gameObject()->get_activeSelf());
    EXPECT_EQ(debugger->inactiveQueries->get_childCount(), 4);
    CapsuleCastQuery* pool[4];
    for (int32_t i = 0; i < 4; ++i)
        pool[i] = (*debugger->queries)[i];

    Step();
    const std::string name = "Query " + std::to_string(OrrinEngine::Time::get_frameCount());
    for (int32_t i = 0; i < 4; ++i)
    {
        CapsuleCastQuery* query = debugger->GetNextQuery();
        EXPECT_EQ(query, pool[i]) << i;
        EXPECT_EQ(ParentName(query), "Active Queries");
        EXPECT_EQ(query->get_gameObject()->get_name()->ToUtf8(), name);
    }
    EXPECT_EQ(debugger->queryCount, 4);
    EXPECT_EQ(debugger->GetQuery(0), pool[0]);
    EXPECT_EQ(debugger->GetQuery(3), pool[3]);

    EXPECT_EQ(debugger->GetNextQuery(), pool[0]);
    EXPECT_EQ(debugger->queryCount, 4);
    EXPECT_EQ(debugger->queryPos, 1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(debugger->GetQuery(i), pool[(i + 1) % 4]) << i;

    debugger->ClearQueries();
    EXPECT_EQ(debugger->queryPos, 0);
    EXPECT_EQ(debugger->queryCount, 0);
    EXPECT_EQ(debugger->inactiveQueries->get_childCount(), 4);
    EXPECT_EQ(debugger->activeQueries->get_childCount(), 0);
}

// Shrinking destroys the objects of the dropped entries and keeps the rest; growing keeps every entry and adds
// new query objects; either restarts the hand-out and parks every entry. A negative size changes nothing, and
// an empty pool names no entry.
TEST_F(PhysicsDebuggerTest, SetMaxQueriesShrinksAndGrows)
{
    PhysicsDebugger* debugger = Add<PhysicsDebugger>("Debugger");
    CapsuleCastQuery* pool[4];
    for (int32_t i = 0; i < 4; ++i)
        pool[i] = (*debugger->queries)[i];
    debugger->GetNextQuery();
    debugger->GetNextQuery();
    debugger->GetNextQuery();

    EXPECT_EQ(debugger->SetMaxQueries(6), 6);
    ASSERT_EQ(debugger->queries->get_Length(), 6);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ((*debugger->queries)[i], pool[i]);
    for (int32_t i = 4; i < 6; ++i)
    {
        CapsuleCastQuery* added = (*debugger->queries)[i];
        ASSERT_TRUE(OrrinEngine::Object::op_Implicit(added));
        EXPECT_EQ(ParentName(added), "Inactive Queries");
    }
    EXPECT_EQ(debugger->inactiveQueries->get_childCount(), 6);
    EXPECT_EQ(debugger->get_maxQueryCount(), 6);
    EXPECT_EQ(debugger->queryPos, 0);
    EXPECT_EQ(debugger->queryCount, 0);

    EXPECT_EQ(debugger->SetMaxQueries(2), 2);
    ASSERT_EQ(debugger->queries->get_Length(), 2);
    EXPECT_EQ((*debugger->queries)[0], pool[0]);
    EXPECT_EQ((*debugger->queries)[1], pool[1]);
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(pool[2]));
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(pool[3]));
    EXPECT_TRUE(OrrinEngine::Object::op_Implicit(pool[1]));
    EXPECT_EQ(debugger->inactiveQueries->get_childCount(), 2);

    EXPECT_THROW(debugger->SetMaxQueries(-1), ScriptRuntime::ScriptException);
    EXPECT_EQ(debugger->queries->get_Length(), 2);
    EXPECT_EQ(debugger->get_maxQueryCount(), 2);

    EXPECT_EQ(debugger->SetMaxQueries(0), 0);
    EXPECT_EQ(debugger->GetQuery(0), nullptr);
}

// A cast records its inputs, the time stamps and a one-entry hit list of the returned record; the all-hits
// cast keeps the whole array and counts an empty one as a miss. The debugger's own casts only pass through.
TEST_F(PhysicsDebuggerTest, CastsRecordWhatTheyAsked)
{
    // The casts bind to their engine functions on first use: only a process that has cast nothing yet takes the
    // fake ones.
    if (RanInChildProcess("GRUM_PHYSICS_DEBUGGER_CASTS_CHILD"))
        return;
    PhysicsDebugger* debugger = Add<PhysicsDebugger>("Debugger");
    Step(3);
    CapsuleCastQuery* query = debugger->GetNextQuery();
    FakePhysics::s_Hits = {Hit({1, 2, 3}, {0, 1, 0}, 4.5f)};
    RaycastHit out;
    EXPECT_TRUE(query->Cast({0, 0, 0}, {0, 2, 0}, 0.5f, {0, 0, 1}, out, 10, 0x30));
    ASSERT_EQ(FakePhysics::s_Casts.size(), 1u);
    const FakePhysics::Cast& asked = FakePhysics::s_Casts[0];
    EXPECT_TRUE(NearVector(asked.point2, {0, 2, 0}) && NearVector(asked.direction, {0, 0, 1}));
    EXPECT_EQ(asked.radius, 0.5f);
    EXPECT_EQ(asked.distance, 10.0f);
    EXPECT_EQ(asked.layerMask, 0x30);
    EXPECT_FALSE(asked.all);
    EXPECT_EQ(out.get_distance(), 4.5f);
    EXPECT_TRUE(query->hit);
    ASSERT_EQ(query->hitList->get_Length(), 1);
    EXPECT_TRUE(NearVector((*query->hitList)[0].get_point(), {1, 2, 3}));
    EXPECT_EQ((*query->hitList)[0].m_FaceID, 7);
    EXPECT_TRUE(NearVector(query->point2, {0, 2, 0}));
    EXPECT_EQ(query->radius, 0.5f);
    EXPECT_TRUE(NearVector(query->direction, {0, 0, 1}));
    EXPECT_EQ(query->distance, 10.0f);
    EXPECT_EQ(query->layerMask, 0x30);
    EXPECT_EQ(query->frame, OrrinEngine::Time::get_frameCount());
    EXPECT_EQ(query->fixedTime, OrrinEngine::Time::get_fixedTime());
    EXPECT_EQ(query->realTime, OrrinEngine::Time::get_realtimeSinceStartup());
    EXPECT_GT(query->frame, 0);

    FakePhysics::s_Hits = {Hit({1, 0, 0}, {1, 0, 0}, 1), Hit({2, 0, 0}, {1, 0, 0}, 2)};
    ArrayOf<RaycastHit>* all = query->CastAll({5, 0, 0}, {5, 1, 0}, 0.25f, {1, 0, 0}, 3, -1);
    EXPECT_EQ(query->hitList, all);
    EXPECT_EQ(all->get_Length(), 2);
    EXPECT_TRUE(query->hit);
    EXPECT_TRUE(NearVector(query->point1, {5, 0, 0}));
    EXPECT_EQ(query->layerMask, -1);
    EXPECT_TRUE(FakePhysics::s_Casts.back().all);
    FakePhysics::s_Hits.clear();
    EXPECT_EQ(query->CastAll({5, 0, 0}, {5, 1, 0}, 0.25f, {1, 0, 0}, 3, -1)->get_Length(), 0);
    EXPECT_FALSE(query->hit);

    CapsuleCastQuery* untouched = debugger->GetNextQuery();
    FakePhysics::s_Hits = {Hit({9, 9, 9}, {0, 1, 0}, 1)};
    EXPECT_TRUE(PhysicsDebugger::CapsuleCast({0, 0, 0}, {0, 1, 0}, 1, {0, 0, 1}, out, 2, 1));
    EXPECT_TRUE(NearVector(out.get_point(), {9, 9, 9}));
    EXPECT_EQ(PhysicsDebugger::CapsuleCastAll({0, 0, 0}, {0, 1, 0}, 1, {0, 0, 1}, 2, 1)->get_Length(), 1);
    EXPECT_EQ(FakePhysics::s_Casts.size(), 5u);
    EXPECT_EQ(FakePhysics::s_Casts.back().layerMask, 1);
    EXPECT_FALSE(untouched->hit);
    EXPECT_EQ(untouched->hitList, nullptr);
}

// The sweep draws about one step per radius (at least one, also for a zero radius), each in the colour ramp
// from the start to the end colour, between the two capsules; a hit draws in reds with a ray along three times
// each hit's normal and a sphere of half the radius.
TEST_F(PhysicsDebuggerTest, GizmosSweepInSteps)
{
    PhysicsDebugger* debugger = Add<PhysicsDebugger>("Debugger");
    CapsuleCastQuery* query = debugger->GetNextQuery();
    struct Case
    {
        float distance, radius;
        int steps;
    };
    for (const Case& c : {Case{10, 0.5f, 20}, Case{0.1f, 1, 1}, Case{2.5f, 1, 3}, Case{10, 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", radius " << c.radius);
        query->point1 = {0, 0, 0};
        query->point2 = {0, 1, 0};
        query->direction = {1, 0, 0};
        query->distance = c.distance;
        query->radius = c.radius;
        s_Gizmos.clear();
        query->OnDrawGizmos();
        ASSERT_EQ(Of("line").size(), size_t(2 * c.steps + 2));
        ASSERT_EQ(Of("wire").size(), 4u);
        const std::vector<FakePhysics::Gizmo> colours = Of("colour");
        ASSERT_EQ(colours.size(), size_t(c.steps + 2));
        EXPECT_TRUE(NearColour(colours.front().colour, Color(0, 0, 1, 1)));
        EXPECT_TRUE(NearColour(colours[1].colour, Color::Lerp(Color(0, 0, 1, 1), Color(0, 1, 0, 1), 1.0f / c.steps)));
        EXPECT_TRUE(NearColour(colours.back().colour, Color(0, 1, 0, 1)));
        // Start capsule (two spheres, one line), then per step a colour and the two segments.
        ASSERT_EQ(s_Gizmos[4].kind, "colour");
        EXPECT_TRUE(NearVector(s_Gizmos[5].a, {0, 0, 0}));
        EXPECT_TRUE(NearVector(s_Gizmos[5].b, {c.distance / c.steps, 0, 0}));
        EXPECT_TRUE(NearVector(s_Gizmos[6].a, {0, 1, 0}));
        EXPECT_TRUE(NearVector(Of("wire").back().a, {c.distance, 1, 0}));
        EXPECT_TRUE(Of("sphere").empty());
    }

    query->startColor = Color(1, 1, 1, 1);
    query->radius = 0.5f;
    query->distance = 1;
    query->hit = true;
    query->hitList = ArrayOf<RaycastHit>::New(2);
    query->hitList->Data()[0] = Hit({1, 0, 0}, {0, 0, 1}, 1);
    query->hitList->Data()[1] = Hit({2, 0, 0}, {0, 1, 0}, 2);
    s_Gizmos.clear();
    query->OnDrawGizmosSelected();
    const std::vector<FakePhysics::Gizmo> colours = Of("colour");
    ASSERT_EQ(colours.size(), 2u + 2u + 1u);
    EXPECT_TRUE(NearColour(colours[0].colour, Color(0.3f, 0, 0, 1)));
    EXPECT_TRUE(NearColour(colours[1].colour, Color(0.65f, 0, 0, 1)));
    EXPECT_TRUE(NearColour(colours[3].colour, Color(1, 0, 0, 1)));
    EXPECT_TRUE(NearColour(colours[4].colour, Color(1, 0, 0, 1)));
    EXPECT_TRUE(NearColour(query->startColor, Color(1, 1, 1, 1)));
    const std::vector<FakePhysics::Gizmo> lines = Of("line");
    ASSERT_EQ(lines.size(), 2u * 2u + 2u + 2u);
    EXPECT_TRUE(NearVector(lines[6].a, {1, 0, 0}) && NearVector(lines[6].b, {1, 0, 3}));
    EXPECT_TRUE(NearVector(lines[7].a, {2, 0, 0}) && NearVector(lines[7].b, {2, 3, 0}));
    const std::vector<FakePhysics::Gizmo> spheres = Of("sphere");
    ASSERT_EQ(spheres.size(), 2u);
    EXPECT_EQ(spheres[1].radius, 0.25f);
    EXPECT_TRUE(NearVector(spheres[1].a, {2, 0, 0}));
}

// The test cast only says that no test is defined, as an error.
TEST_F(PhysicsDebuggerTest, TestCastReportsAnError)
{
    PhysicsDebugger* debugger = Add<PhysicsDebugger>("Debugger");
    LogCapture log;
    debugger->TestCast();
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_EQ(log.All()[0].type, LogType_Error);
    EXPECT_TRUE(log.ContainsPart("TEST not defined in code"));
    EXPECT_TRUE(FakePhysics::s_Casts.empty());
}

class ColliderBoundsTest : public PhysicsDebuggerTest
{
protected:
    OrrinEngine::BoxCollider* AddBox(const char* name, OrrinEngine::Transform* parent, Vector3 position, Vector3 center,
                                     Vector3 size)
    {
        OrrinEngine::Transform* t = AddChild(name, parent);
        t->set_position(position);
        Orrin::GameObject* go = static_cast<::Transform*>(
            ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(t), ::Transform::kClassID))->GetGameObjectPtr();
        auto* box = reinterpret_cast<OrrinEngine::BoxCollider*>(
            GetOrCreateScriptingWrapper(AddComponentToGameObject(go, ::BoxCollider::kClassID)));
        box->set_center(center);
        box->set_size(size);
        return box;
    }
    static ::BoxCollider& Native(OrrinEngine::BoxCollider* box)
    {
        return *ScriptingObjectToNativeOrThrow<::BoxCollider>(reinterpret_cast<ScriptingObjectPtr>(box));
    }
    static void ExpectBox(const Bounds& b, Vector3 centre, Vector3 extents)
    {
        EXPECT_TRUE(NearVector(b.get_center(), centre))
            << b.get_center().x << ", " << b.get_center().y << ", " << b.get_center().z;
        EXPECT_TRUE(NearVector(b.get_extents(), extents))
            << b.get_extents().x << ", " << b.get_extents().y << ", " << b.get_extents().z;
    }
};

// The box colliders of a model measured in the model's space, each from its own centre and size through its
// transform: a long box turned a quarter about y lies along z. No colliders measure as an empty box.
TEST_F(ColliderBoundsTest, ColliderBoundsInTheModelsSpace)
{
    OrrinEngine::Transform* root = AddChild("Model", nullptr);
    root->set_position({10, 0, 0});
    auto* colliders = ArrayOf<OrrinEngine::BoxCollider*>::New(2);
    colliders->Data()[0] = AddBox("Cube", root, {12, 0, 0}, {0, 1, 0}, {2, 2, 2});
    OrrinEngine::BoxCollider* beam = AddBox("Beam", root, {10, 0, -5}, {0, 0, 0}, {4, 1, 1});
    beam->get_transform()->set_rotation(OrrinEngine::Quaternion::Euler(0, 90, 0));
    colliders->Data()[1] = beam;
    EXPECT_EQ(Native(beam).GetSize(), Vector3f(4, 1, 1));
    // Cube: x 1..3, y 0..2, z -1..1. Beam: x -0.5..0.5, y -0.5..0.5, z -7..-3 (root space).
    ExpectBox(Game::GameObject_Bounds::ColliderBounds(colliders, root->get_worldToLocalMatrix()), {1.25f, 0.75f, -3},
              {1.75f, 1.25f, 4});
    ExpectBox(Game::GameObject_Bounds::ColliderBounds(ArrayOf<OrrinEngine::BoxCollider*>::New(0),
                                                      root->get_worldToLocalMatrix()),
              {0, 0, 0}, {0, 0, 0});
}

// A hierarchy's colliders add their world boxes about the mean of their centres, inactive ones only when asked;
// an inactive collider has no shape and measures as the point of its transform.
TEST_F(ColliderBoundsTest, HierarchyBoundsTakeColliders)
{
    OrrinEngine::Transform* root = AddChild("Root", nullptr);
    AddBox("A", root, {0, 0, 0}, {}, {2, 2, 2});
    AddBox("B", root, {4, 0, 0}, {}, {2, 2, 2});
    OrrinEngine::BoxCollider* hidden = AddBox("Hidden", root, {-11, 0, 0}, {}, {2, 2, 2});
    hidden->get_gameObject()->SetActive(false);
    OrrinEngine::GameObject* object = root->get_gameObject().Get();
    ExpectBox(Game::GameObject_Bounds::Bounds(object, Game::EncapsulateFlags::Colliders, false), {2, 0, 0}, {3, 1, 1});
    EXPECT_NEAR(Game::GameObject_Bounds::Bounds(object, Game::EncapsulateFlags::Colliders, true).get_min().x, -11.0f,
                1e-4f);
    ExpectBox(Game::GameObject_Bounds::Bounds(object, Game::EncapsulateFlags::MeshFilters, true), {0, 0, 0}, {0, 0, 0});
}

}
