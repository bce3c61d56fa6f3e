// The physics module beside the library it is built on, on the same scenes: 1,000 boxes and capsules dropped on a
// bumpy mesh track and stepped 600 times, and 10,000 downward rays over the track and its settled bodies. The
// engine side goes through the game objects' components and the physics manager, the raw side sets the same
// world up by hand.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include <algorithm>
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

// The kit's drag before each step, as a share of the velocity lost per second, and its cap on spin (7 radians a
// second by default): without them the raw side's capsules roll on and end with other bodies awake.
constexpr float kAngularDrag = 0.05f;
constexpr float kMaxAngularVelocity = 7.0f;

void RawPreTick(btDynamicsWorld* world, btScalar step)
{
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
    {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (body == nullptr || body->getInvMass() == 0 || !body->isActive())
            continue;
        btVector3 w = body->getAngularVelocity() * btScalar(std::max(0.0f, 1.0f - kAngularDrag * float(step)));
        const float speed = float(w.length());
        if (speed > kMaxAngularVelocity)
            w *= btScalar(kMaxAngularVelocity / speed);
        body->setAngularVelocity(w);
    }
}

// The kit combines the two frictions of a contact as each pair asks (the default averages them, 0.6 here);
// the library would multiply them.
bool RawContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                     int, int)
{
    point.m_combinedFriction = (0.6f + 0.6f) * 0.5f;
    point.m_combinedRestitution = 0;
    return true;
}

// The same scene in a world set up by hand as the kit makes it for the main scene (one that can hold soft bodies
// too): the track a static object over the mesh's shape at scale 1, asleep; the bodies made with their inertia
// and the engine's defaults: gravity, six solver iterations, the combined friction of 0.6 and no bounce, the sleep
// thresholds, the drags and the spin's cap; each body put into the world by the same steps as the kit's (Add),
// a capsule turned half round about X as the kit turns one along Y. Stepped side by side, the two worlds agree bit
// for bit over all 600 steps.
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
    std::unique_ptr<btBvhTriangleMeshShape> trackMesh;
    std::unique_ptr<btScaledBvhTriangleMeshShape> trackShape;
    btCollisionObject track;
    btBoxShape box{btVector3(kBoxHalf, kBoxHalf, kBoxHalf)};
    btCapsuleShape capsule{kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius};
    btSphereShape empty{0.0f};
    btBoxShape defaultBox{btVector3(0.5f, 0.5f, 0.5f)};
    btCapsuleShape defaultCapsule{0.5f, 0.00001f};
    btCapsuleShape thinCapsule{kCapsuleRadius, 0.00001f};
    btCapsuleShape shortCapsule{kCapsuleRadius, 1.0f - 2 * kCapsuleRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    ContactAddedCallback previousCallback = gContactAddedCallback;

    RawScene()
    {
        const Track& mesh = GetTrack();
        indices = mesh.indices;
        for (const Vector3f& v : mesh.vertices)
            vertices.push_back(btVector3(v.x, v.y, v.z));
        array = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(),
                                                             int(3 * sizeof(int32_t)), int(vertices.size()),
                                                             vertices[0].m_floats, int(sizeof(btVector3)));
        trackMesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        trackShape = std::make_unique<btScaledBvhTriangleMeshShape>(trackMesh.get(), btVector3(1, 1, 1));
        // The kit's time before a still body sleeps (a setting of the library as a whole).
        gDeactivationTime = 0.4f;
        // The callback is the library's one for all worlds: the engine side's is given back afterwards.
        gContactAddedCallback = &RawContactAdded;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 6;
        world.setInternalTickCallback(&RawPreTick, nullptr, true);
        track.setCollisionShape(trackShape.get());
        track.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        world.addCollisionObject(&track);
        track.setActivationState(ISLAND_SLEEPING);
        world.updateSingleAabb(&track);
        for (int i = 0; i < kBodies; ++i)
        {
            const Vector3f p = BodyStart(i);
            if (i % 2 == 0)
                Add(&box, btVector3(p.x, p.y, p.z), btQuaternion::getIdentity(), kBoxSteps);
            else
                Add(&capsule, btVector3(p.x, p.y, p.z), btQuaternion(1, 0, 0, 0), kCapsuleSteps);
        }
        // The kit's collision filter is new at its first step, which puts every object in the broadphase again.
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            world.refreshBroadphaseProxy(objects[i]);
    }
    // The world operations the kit's component set-up makes for one body, in order: a collider is a static object
    // (first at the origin with the component's default size, then moved and sized) until its body comes, and the
    // body starts without shapes and is added again as each of its settings is applied. Each step is four letters:
    // S the collider's static object or B the body; + added, - removed, u bounds refreshed; the shape it has then
    // (U the default box, A, b, c the capsule's default and intermediate sizes, E none, X the final one); 0 at the
    // origin or p at its place. The broadphase's tree and the order of its pairs follow these steps, and with them
    // the order in which contacts are solved: the raw side takes them too so that both sides simulate the same.
    static constexpr const char* kBoxSteps =
        "S+U0 SuUp S-.. S+Up SuUp S-.. S+Xp B+Ep B-.. B+Ep B-.. B+Ep B-.. B+Ep BuEp S-.. B-.. B+Xp B-.. B+Xp B-.. B+Xp "
        "B-.. B+Ep B-.. B+Xp B-.. B+Xp BuXp";
    static constexpr const char* kCapsuleSteps =
        "S+A0 SuAp SuAp S-.. S+Ap S-.. S+Ap S-.. S+Ap SuAp SuAp SuAp SuAp S-.. S+bp S-.. S+cp S-.. S+Xp B+Ep B-.. B+Ep "
        "B-.. B+Ep B-.. B+Ep BuEp S-.. B-.. B+Xp B-.. B+Xp B-.. B+Xp B-.. B+Ep B-.. B+Xp B-.. B+Xp BuXp";
    btCollisionShape* StepShape(char letter, btCollisionShape* final)
    {
        switch (letter)
        {
        case 'U':
            return &defaultBox;
        case 'A':
            return &defaultCapsule;
        case 'b':
            return &thinCapsule;
        case 'c':
            return &shortCapsule;
        case 'E':
            return &empty;
        default:
            return final;
        }
    }
    void Add(btCollisionShape* shape, const btVector3& position, const btQuaternion& turn, const char* steps)
    {
        const float mass = 1;
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &empty, inertia);
        // The drag is applied before each step, as the kit does (RawPreTick).
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        info.m_linearSleepingThreshold = 0.15f;
        info.m_angularSleepingThreshold = 0.14f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        btCollisionObject collider;
        collider.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        for (const char* step = steps; step[0] != 0; step += step[4] == 0 ? 4 : 5)
        {
            const bool isBody = step[0] == 'B';
            btCollisionObject* object = isBody ? static_cast<btCollisionObject*>(body.get()) : &collider;
            if (step[1] != '-')
            {
                object->setCollisionShape(StepShape(step[2], shape));
                const btVector3 at = step[3] == 'p' ? position : btVector3(0, 0, 0);
                object->setWorldTransform(btTransform(turn, at));
                object->setInterpolationWorldTransform(object->getWorldTransform());
            }
            if (step[1] == '+' && isBody)
                world.addRigidBody(body.get());
            else if (step[1] == '+')
            {
                world.addCollisionObject(&collider);
                collider.setActivationState(ISLAND_SLEEPING);
            }
            else if (step[1] == '-' && isBody)
                world.removeRigidBody(body.get());
            else if (step[1] == '-')
                world.removeCollisionObject(&collider);
            else
                world.updateSingleAabb(object);
        }
        bodies.push_back(std::move(body));
    }
    ~RawScene()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        world.removeCollisionObject(&track);
        gContactAddedCallback = previousCallback;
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
            awake += body->isActive() ? 1 : 0;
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
