// The physics module beside the library it is built on, on the same scenes: 1,000 boxes and capsules dropped on a
// bumpy mesh track and stepped 600 times, and 10,000 downward rays over the track and its settled bodies. The
// engine side goes through the game objects' components and the physics manager, the raw side sets the same
// world up by hand.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Tests/Support/PhysicsTestSupport.h"

namespace
{
constexpr int kBodies = 1000;
// Fewer steps in the suite's smoke run, which only shows that the cases run.
const int kSteps = IsBenchSmokeRun() ? 30 : 600;
constexpr int kRays = 10000;
constexpr float kStep = 0.02f;
constexpr int kTrackColumns = 40;
constexpr int kTrackRows = 200;
constexpr float kBoxHalf = 0.25f;
constexpr float kCapsuleRadius = 0.3f;
constexpr float kCapsuleHeight = 1.2f;

// The track: a grid one unit apart, 40 wide and 200 long, with gentle bumps.
struct Track
{
    std::vector<Vector3f> vertices;
    std::vector<int32_t> indices;

    Track()
    {
        for (int z = 0; z <= kTrackRows; ++z)
            for (int x = 0; x <= kTrackColumns; ++x)
                vertices.push_back(Vector3f(float(x) - kTrackColumns / 2.0f,
                                            0.3f * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.3f), float(z)));
        for (int z = 0; z < kTrackRows; ++z)
            for (int x = 0; x < kTrackColumns; ++x)
            {
                const int32_t a = z * (kTrackColumns + 1) + x, b = a + 1, c = a + kTrackColumns + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
    }
};

const Track& GetTrack()
{
    static const Track track;
    return track;
}

// Where body i starts: 20 across, 50 along, in rows two units apart, a little above the bumps.
Vector3f BodyStart(int i)
{
    return Vector3f(float(i % 20) * 1.5f - 14.25f, 1.5f + float(i % 3) * 0.5f, 4.0f + float(i / 20) * 3.5f);
}

Vector3f RayStart(int i)
{
    return Vector3f(float(i % 100) * 0.39f - 19.5f, 20, float(i / 100) * 1.9f + 1);
}

void StartEngine()
{
    static const bool done = [] {
        EnsureEngineClassesRegistered();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Collider::InitializeClass();
        Rigidbody::InitializeClass();
        MeshCollider::InitializeClass();
        ResolveClassMessageHandlers();
        EnsurePhysicsStarted();
        CreatePhysicsManagerInSlot();
        return true;
    }();
    (void)done;
}

// The scene as game objects: the track's mesh collider and the bodies, boxes and capsules in turn.
struct EngineScene
{
    Mesh* mesh = nullptr;
    std::vector<Orrin::GameObject*> objects;

    EngineScene()
    {
        StartEngine();
        const Track& track = GetTrack();
        mesh = CreateObjectFromCode<Mesh>();
        mesh->SetVertices(track.vertices.data(), uint32_t(track.vertices.size()));
        mesh->SetTriangles(track.indices.data(), uint32_t(track.indices.size()), 0);
        Orrin::GameObject* ground = CreateGameObjectWithTransform("Track");
        objects.push_back(ground);
        static_cast<MeshCollider*>(AddComponentToGameObject(ground, MeshCollider::kClassID))
            ->SetSharedMesh(mesh->GetInstanceID());
        for (int i = 0; i < kBodies; ++i)
        {
            Orrin::GameObject* go = CreateGameObjectWithTransform("Body");
            objects.push_back(go);
            go->GetTransformComponent()->SetPosition(BodyStart(i));
            if (i % 2 == 0)
                static_cast<BoxCollider*>(AddComponentToGameObject(go, BoxCollider::kClassID))
                    ->SetSize(Vector3f(2 * kBoxHalf, 2 * kBoxHalf, 2 * kBoxHalf));
            else
            {
                auto* capsule = static_cast<CapsuleCollider*>(AddComponentToGameObject(go, CapsuleCollider::kClassID));
                capsule->SetRadius(kCapsuleRadius);
                capsule->SetHeight(kCapsuleHeight);
            }
            AddComponentToGameObject(go, Rigidbody::kClassID);
        }
    }
    ~EngineScene()
    {
        for (Orrin::GameObject* go : objects)
            DestroyObjectImmediately(go);
        DestroyObjectImmediately(mesh);
        // As after a level unload: the next scene starts in a new kit scene, as the raw side does.
        PhysicsManager::ResetScenesAfterUnload();
    }
};

// The same scene in a world set up by hand, of the kind the kit makes for the main scene (one that can hold soft
// bodies too), with the settings the engine's defaults give: gravity, six solver iterations, a combined friction
// of 0.6 and no bounce, the sleep thresholds and the drags.
struct RawScene
{
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<int32_t> indices;
    std::vector<btVector3> vertices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> trackShape;
    btBoxShape box{btVector3(kBoxHalf, kBoxHalf, kBoxHalf)};
    btCapsuleShape capsule{kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawScene()
    {
        const Track& track = GetTrack();
        indices = track.indices;
        for (const Vector3f& v : track.vertices)
            vertices.push_back(btVector3(v.x, v.y, v.z));
        array = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(),
                                                             int(3 * sizeof(int32_t)), int(vertices.size()),
                                                             vertices[0].m_floats, int(sizeof(btVector3)));
        trackShape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        // The kit's time before a still body sleeps (a setting of the library as a whole).
        gDeactivationTime = 0.4f;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 6;
        Add(trackShape.get(), btVector3(0, 0, 0), 0);
        for (int i = 0; i < kBodies; ++i)
        {
            const Vector3f p = BodyStart(i);
            Add(i % 2 == 0 ? static_cast<btCollisionShape*>(&box) : &capsule, btVector3(p.x, p.y, p.z), 1);
        }
    }
    void Add(btCollisionShape* shape, const btVector3& position, float mass)
    {
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape->calculateLocalInertia(mass, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), position)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
        // The library multiplies the two frictions of a contact; the kit's default averages them.
        info.m_friction = std::sqrt(0.6f);
        info.m_restitution = 0;
        info.m_linearDamping = 0;
        info.m_angularDamping = 0.05f;
        info.m_linearSleepingThreshold = 0.15f;
        info.m_angularSleepingThreshold = 0.14f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    ~RawScene()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
};

void BM_EngineBodiesOnTrack(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            PhysicsManager::FixedStep();
        state.PauseTiming();
        int awake = 0;
        for (Orrin::GameObject* go : scene->objects)
            if (auto* body = static_cast<Rigidbody*>(go->FindComponentDerivedFrom(Rigidbody::kClassID)))
                awake += body->IsSleeping() ? 0 : 1;
        state.counters["awake"] = awake;
        scene.reset();
        state.ResumeTiming();
    }
}

void BM_RawBulletBodiesOnTrack(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<RawScene>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            scene->world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        int awake = 0;
        for (auto& body : scene->bodies)
            awake += body->getMass() > 0 && body->isActive() ? 1 : 0;
        state.counters["awake"] = awake;
        scene.reset();
        state.ResumeTiming();
    }
}

void BM_EngineRaycasts(benchmark::State& state)
{
    EngineScene scene;
    for (int i = 0; i < 120; ++i)
        PhysicsManager::FixedStep();
    PhysicsManager& manager = GetPhysicsManager();
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
        {
            RaycastHit hit;
            hits += manager.Raycast(Ray(RayStart(i), Vector3f(0, -1, 0)), 40, hit, -1) ? 1 : 0;
        }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = double(hits) / double(state.iterations());
}

void BM_RawBulletRayTest(benchmark::State& state)
{
    RawScene scene;
    for (int i = 0; i < 120; ++i)
        scene.world.stepSimulation(kStep, 0, kStep);
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
        {
            const Vector3f p = RayStart(i);
            const btVector3 from(p.x, p.y, p.z), to(p.x, p.y - 40, p.z);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            scene.world.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
        }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = double(hits) / double(state.iterations());
}

BENCHMARK(BM_EngineBodiesOnTrack)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(BenchCount(5));
BENCHMARK(BM_RawBulletBodiesOnTrack)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(BenchCount(5));
BENCHMARK(BM_EngineRaycasts)->Unit(benchmark::kMillisecond)->Repetitions(BenchCount(5));
BENCHMARK(BM_RawBulletRayTest)->Unit(benchmark::kMillisecond)->Repetitions(BenchCount(5));
} // namespace

BENCHMARK_MAIN();
