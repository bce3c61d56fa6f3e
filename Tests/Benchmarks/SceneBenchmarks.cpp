// Component lookup by class and world-matrix queries on a deep hierarchy, each beside a plain reference.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Tests/Support/SceneBuilders.h"

namespace
{
// Components of distinct classes, so a lookup has to pass over the others.
template <int ID>
class BenchComponent : public Orrin::Component
{
public:
    using Super = Orrin::Component;
    static constexpr int kClassID = ID;
    static const char* GetClassStringStatic() { return "BenchComponent"; }
    int GetClassIDOfInstance() const override { return kClassID; }
    BenchComponent(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}
    static void RegisterClass()
    {
        const std::string name = "BenchComponent" + std::to_string(ID);
        ClassRegistry::RegisterClass(kClassID, Orrin::Component::kClassID, name.c_str(), sizeof(BenchComponent),
                                     &ProduceObjectOfClass<BenchComponent>, false);
    }
};

constexpr int kComponentKinds = 7;
constexpr int kFirstBenchClass = 200;
constexpr int kHierarchyDepth = 10;

template <int... IDs>
void RegisterBenchComponents(std::integer_sequence<int, IDs...>)
{
    (BenchComponent<kFirstBenchClass + IDs>::RegisterClass(), ...);
}

void SetUpEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Object::StaticInitialize();
    Orrin::GameObject::RegisterClass();
    Transform::RegisterClass();
    RegisterBenchComponents(std::make_integer_sequence<int, kComponentKinds>{});
    ClassRegistry::RunClassRegistrations();
    Orrin::GameObject::CreateActiveGameObjectLists();
    CreateMessageDispatchTable();
    ResolveClassMessageHandlers();
}

// A game object with a transform and one component of each bench class; the wanted class is the last.
Orrin::GameObject* MakeCrowdedGameObject()
{
    Orrin::GameObject* g = CreateGameObjectWithTransform("crowded");
    for (int i = 0; i < kComponentKinds; ++i)
        AddComponentToGameObject(g, kFirstBenchClass + i);
    return g;
}

constexpr int kWantedClass = kFirstBenchClass + kComponentKinds - 1;

void BM_GetComponentByClass(benchmark::State& state)
{
    SetUpEngine();
    Orrin::GameObject* g = MakeCrowdedGameObject();
    for (auto _ : state)
        benchmark::DoNotOptimize(g->FindComponentDerivedFrom(kWantedClass));
    DestroyObjectImmediately(g);
}
BENCHMARK(BM_GetComponentByClass);

// Reference: the same scan over resolved pointers, asking each component its class with a virtual call
// and walking the registry's base chain instead of reading the stored class ID and the matrix.
void BM_GetComponentByClassReference(benchmark::State& state)
{
    SetUpEngine();
    Orrin::GameObject* g = MakeCrowdedGameObject();
    std::vector<Orrin::Component*> components;
    for (int i = 0; i < g->GetComponentCount(); ++i)
        components.push_back(g->GetComponentAtIndex(i));
    for (auto _ : state)
    {
        Orrin::Component* found = nullptr;
        for (Orrin::Component* c : components)
            if (ClassRegistry::IsDerivedFromSlow(c->GetClassIDOfInstance(), kWantedClass))
            {
                found = c;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    DestroyObjectImmediately(g);
}
BENCHMARK(BM_GetComponentByClassReference);

struct Chain
{
    std::vector<Transform*> levels = MakeTransformChain(kHierarchyDepth);
    Transform& Root() { return *levels.front(); }
    Transform& Leaf() { return *levels.back(); }
    Orrin::GameObject* RootObject() { return &levels.front()->GetGameObject(); }
};

// Reference: the matrix built from scratch on every query, one TRS product per level.
Matrix4x4f UncachedLocalToWorld(const Transform& t)
{
    Matrix4x4f m;
    m.SetTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    for (const Transform* a = t.GetParent(); a != nullptr; a = a->GetParent())
    {
        Matrix4x4f level;
        level.SetTRS(a->GetLocalPosition(), a->GetLocalRotation(), a->GetLocalScale());
        m = level * m;
    }
    return m;
}

void BM_WorldMatrixWarmCache(benchmark::State& state)
{
    SetUpEngine();
    Chain chain;
    Matrix4x4f m;
    chain.Leaf().CalculateLocalToWorldMatrix(m);
    for (auto _ : state)
    {
        chain.Leaf().CalculateLocalToWorldMatrix(m);
        benchmark::DoNotOptimize(m);
    }
    DestroyObjectImmediately(chain.RootObject());
}
BENCHMARK(BM_WorldMatrixWarmCache);

// One change at the root, then the leaf's matrix: the notification walks the chain and the query
// rebuilds every level's cache.
void BM_WorldMatrixAfterRootChange(benchmark::State& state)
{
    SetUpEngine();
    Chain chain;
    Matrix4x4f m;
    float x = 0.0f;
    for (auto _ : state)
    {
        x += 0.001f;
        chain.Root().SetLocalPosition(Vector3f(x, 0, 0));
        chain.Leaf().CalculateLocalToWorldMatrix(m);
        benchmark::DoNotOptimize(m);
    }
    DestroyObjectImmediately(chain.RootObject());
}
BENCHMARK(BM_WorldMatrixAfterRootChange);

void BM_WorldMatrixUncachedReference(benchmark::State& state)
{
    SetUpEngine();
    Chain chain;
    for (auto _ : state)
    {
        Matrix4x4f m = UncachedLocalToWorld(chain.Leaf());
        benchmark::DoNotOptimize(m);
    }
    DestroyObjectImmediately(chain.RootObject());
}
BENCHMARK(BM_WorldMatrixUncachedReference);
} // namespace

BENCHMARK_MAIN();
