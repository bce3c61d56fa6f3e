// The 2D physics module beside the library it is built on, on the same scenes: a pyramid of 500 boxes settling on
// a floor for 600 steps, and point overlaps over 1,000 widget boxes. The engine side goes through game objects,
// their components and the 2D manager; the raw side sets the same world up by hand.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <vector>

#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
constexpr int kBoxes = 500;
// Fewer steps in the suite's smoke run, which only shows that the cases run.
const int kSteps = IsBenchSmokeRun() ? 30 : 600;
constexpr float kStep = 0.02f;
constexpr float kHalf = 0.25f;
constexpr int kWidgets = 1000;
constexpr int kPoints = 10000;

// Box i of the pyramid: rows of 32, 31, ... boxes, each row centred on the one below.
b2Vec2 PyramidSlot(int i)
{
    int row = 0;
    int width = 32;
    while (i >= width)
    {
        i -= width;
        --width;
        ++row;
    }
    const float x = (float(i) - float(width - 1) * 0.5f) * 2.0f * kHalf * 1.05f;
    return b2Vec2(x, kHalf + float(row) * 2.0f * kHalf);
}

// Widget i: a 20-unit grid of boxes 0.8 wide, as a screen of buttons.
b2Vec2 WidgetCenter(int i)
{
    return b2Vec2(float(i % 40), float(i / 40));
}

// Off the widgets' edges, where rounding alone would decide a hit.
b2Vec2 PointAt(int i)
{
    return b2Vec2(float(i % 100) * 0.4f + 0.05f, float(i / 100) * 0.25f + 0.05f);
}

// The work a settled world still does: its awake bodies and its contacts.
void CountSettledWork(benchmark::State& state, b2World& world)
{
    int awake = 0;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
        awake += body->GetType() == b2_dynamicBody && body->IsAwake();
    state.counters["awake"] = awake;
    state.counters["contacts"] = world.GetContactCount();
}

void StartEngine()
{
    static const bool done = [] {
        EnsureEngineClassesRegistered();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Physics2DSettings::InitializeClass();
        Rigidbody2D::InitializeClass();
        Collider2D::InitializeClass();
        ResolveClassMessageHandlers();
        auto* settings = CreateObjectFromCode<Physics2DSettings>(kMemManager);
        SetManagerInSlot(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        auto* time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, time);
        time->ResetTime();
        return true;
    }();
    (void)done;
}

struct EngineScene
{
    std::vector<Orrin::GameObject*> objects;

    Orrin::GameObject* AddBox(b2Vec2 p, b2Vec2 size, bool body)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform("Box");
        objects.push_back(go);
        go->GetTransformComponent()->SetPosition(Vector3f(p.x, p.y, 0));
        if (body)
            AddComponentToGameObject(go, Rigidbody2D::kClassID);
        static_cast<BoxCollider2D*>(AddComponentToGameObject(go, BoxCollider2D::kClassID))
            ->SetSize(Vector2f(size.x, size.y));
        return go;
    }
    ~EngineScene()
    {
        for (Orrin::GameObject* go : objects)
            DestroyObjectImmediately(go);
    }
};

struct RawScene
{
    b2World world{b2Vec2(0, -9.81f)};

    void AddBox(b2Vec2 p, b2Vec2 size, bool dynamic)
    {
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = p;
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        // A mass of 1, as the engine's bodies have.
        fixture.density = 1.0f / (size.x * size.y);
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
};

void BM_EnginePyramidSettles(benchmark::State& state)
{
    StartEngine();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* scene = new EngineScene;
        scene->AddBox(b2Vec2(0, -0.5f), b2Vec2(40, 1), false);
        for (int i = 0; i < kBoxes; ++i)
            scene->AddBox(PyramidSlot(i), b2Vec2(2 * kHalf, 2 * kHalf), true);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            GetPhysics2DManager()->FixedStep();
        state.PauseTiming();
        CountSettledWork(state, *GetPhysics2DWorld());
        delete scene;
        RecreateEmptyPhysics2DWorld();
        state.ResumeTiming();
    }
}

void BM_RawBox2DPyramidSettles(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* scene = new RawScene;
        scene->AddBox(b2Vec2(0, -0.5f), b2Vec2(40, 1), false);
        for (int i = 0; i < kBoxes; ++i)
            scene->AddBox(PyramidSlot(i), b2Vec2(2 * kHalf, 2 * kHalf), true);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            scene->world.Step(kStep, 8, 3);
        state.PauseTiming();
        CountSettledWork(state, scene->world);
        delete scene;
        state.ResumeTiming();
    }
}

void BM_EngineOverlapPoint(benchmark::State& state)
{
    StartEngine();
    EngineScene scene;
    for (int i = 0; i < kWidgets; ++i)
        scene.AddBox(WidgetCenter(i), b2Vec2(0.8f, 0.8f), false);
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i)
        {
            const b2Vec2 p = PointAt(i);
            hits += GetPhysics2DManager()->OverlapPoint(Vector2f(p.x, p.y), -1, -INFINITY, INFINITY) != nullptr;
        }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = double(hits) / double(state.iterations());
}

// Stops at its first hit, as a raw caller may; the engine looks on for a nearer depth.
class RawPointQuery : public b2QueryCallback
{
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), point))
            found = fixture;
        return found == nullptr;
    }
    b2Vec2 point;
    b2Fixture* found = nullptr;
};

void BM_RawBox2DQueryAABBTestPoint(benchmark::State& state)
{
    RawScene scene;
    for (int i = 0; i < kWidgets; ++i)
        scene.AddBox(WidgetCenter(i), b2Vec2(0.8f, 0.8f), false);
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i)
        {
            RawPointQuery query;
            query.point = PointAt(i);
            b2AABB box;
            box.lowerBound = query.point;
            box.upperBound = query.point;
            scene.world.QueryAABB(&query, box);
            hits += query.found != nullptr;
        }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = double(hits) / double(state.iterations());
}

BENCHMARK(BM_EnginePyramidSettles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(BenchCount(5));
BENCHMARK(BM_RawBox2DPyramidSettles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(BenchCount(5));
BENCHMARK(BM_EngineOverlapPoint)->Unit(benchmark::kMillisecond)->Repetitions(BenchCount(5));
BENCHMARK(BM_RawBox2DQueryAABBTestPoint)->Unit(benchmark::kMillisecond)->Repetitions(BenchCount(5));
} // namespace

BENCHMARK_MAIN();
