// The animator's per-frame pose walk and its asset load. A 64-node skeleton's local pose made global (four-lane
// quaternion composition, as every evaluated frame does), beside the same hierarchy composed as 4x4 matrices
// with the engine's maths; and a two-layer controller of 24 states read from its stored bytes, beside writing
// the same controller.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/MemorySerialization.h"

// Holds two pairs of benchmarks that share only the process. The first pair runs on a Rig, whose
// local pose stays fixed while each iteration recomputes every global transform, once with the
// skeleton code and once with matrices. The second pair runs on Controllers, which compiles a
// controller and stores it as bytes; one benchmark reads those bytes into new objects and the
// other writes the compiled controller again. Fixtures are built before the timed loops, and the
// rates are given per node or per byte so that each pair can be compared.
void RegisterTestModuleClasses();

namespace
{
constexpr int kNodes = 64;

// A branching skeleton: each node hangs off the one two before it, with a small turn and offset.
struct Rig
{
    Rig()
    {
        nodes.resize(kNodes);
        ids.resize(kNodes);
        for (int i = 0; i < kNodes; ++i)
        {
            // A binary tree: nodes 1 and 2 hang off 0, 5 and 6 off 2, and 63 off 31, six levels
            // below the root. A parent's index is always lower than its child's, which the matrix
            // loop depends on.
            nodes[size_t(i)] = kinemo::Node{i == 0 ? -1 : (i - 1) / 2, -1};
            ids[size_t(i)] = uint32_t(i);
        }
        skeleton.m_Count = kNodes;
        // The skeleton is handed the vectors' own storage, so they are sized before this and must
        // not be resized while it is in use.
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        local = kinemo::CreateSkeletonPose(skeleton, allocator);
        global = kinemo::CreateSkeletonPose(skeleton, allocator);
        for (int i = 0; i < kNodes; ++i)
        {
            const float angle = 0.05f * float(i);
            kinemo::xform& x = local->m_X[uint32_t(i)];
            x.t = kinemo::float4{0.1f, 0.2f, 0.0f, 0.0f};
            // Sine and cosine of the half angle, so the turn about y is twice `angle`: node 10 has
            // 0.5 here and turns by 1 radian.
            x.q = kinemo::float4{0.0f, std::sin(angle), 0.0f, std::cos(angle)};
        }
    }
    ~Rig()
    {
        // The poses go back to the allocator that made them; as a member, it is still alive while
        // this body runs.
        kinemo::DestroySkeletonPose(local, allocator);
        kinemo::DestroySkeletonPose(global, allocator);
    }
    kinemo::memory::KinemoAllocator allocator{kMemAnimation};
    std::vector<kinemo::Node> nodes;
    std::vector<uint32_t> ids;
    kinemo::Skeleton skeleton;
    kinemo::SkeletonPose* local;
    kinemo::SkeletonPose* global;
};

void BM_SkeletonPoseComputeGlobal(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state)
    {
        kinemo::SkeletonPoseComputeGlobal(rig.skeleton, *rig.local, *rig.global);
        benchmark::DoNotOptimize(rig.global->m_X[kNodes - 1].t.x);
    }
    // Counts nodes, not whole poses, as the matrix benchmark does, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_SkeletonPoseComputeGlobal);

void BM_MatrixHierarchy(benchmark::State& state)
{
    Rig rig;
    std::vector<Matrix4x4f> globals(kNodes);
    for (auto _ : state)
    {
        for (int i = 0; i < kNodes; ++i)
        {
            const kinemo::xform& x = rig.local->m_X[uint32_t(i)];
            Matrix4x4f m;
            // The matrix is built from translation, rotation and scale on every pass, so that
            // conversion is part of the measured cost.
            m.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w),
                     Vector3f(x.s.x, x.s.y, x.s.z));
            const int parent = rig.nodes[size_t(i)].m_ParentId;
            // One forward pass is enough because the parent's global is already done: node 5 uses
            // globals[2], which was made from globals[0]. The root's local matrix is its global
            // one.
            globals[size_t(i)] = parent < 0 ? m : globals[size_t(parent)] * m;
        }
        benchmark::DoNotOptimize(globals[kNodes - 1]);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_MatrixHierarchy);

// Twelve states a layer, each moving on to the next, with a 1D blend of two clips.
ControllerSource BenchmarkSource()
{
    ControllerSource source;
    source.parameters = {{"Speed", 1, 0}, {"Jump", 9, 0}};
    for (const char* name : {"Base Layer", "Upper"})
    {
        ControllerSource::Layer layer;
        layer.name = name;
        for (int s = 0; s < 12; ++s)
        {
            ControllerSource::State state;
            state.name = "S" + std::to_string(s);
            state.blendParameter = "Speed";
            state.children = {{0, 0, {}}, {1, 1, {}}};
            // The modulo closes the ring: S0 leads to S1, and S11 back to S0, so every transition
            // names a state that exists in its layer.
            state.transitions.push_back({"S" + std::to_string((s + 1) % 12), 0.2f, 0, true, false, {{1, "Jump", 0, 0}}});
            layer.states.push_back(state);
        }
        source.layers.push_back(layer);
    }
    return source;
}

struct Controllers
{
    Controllers()
    {
        // Controllers is constructed on each benchmark call, but class registration must happen
        // once per process; the static's initialiser sees to that, and runs before the first
        // object is created.
        static const bool registered = [] {
            Object::StaticInitialize();
            RegisterTestModuleClasses();
            ClassRegistry::RunClassRegistrations();
            return true;
        }();
        (void)registered;
        compiled = CreateObjectFromCode<AnimatorController>();
        std::map<uint32_t, std::string> names;
        std::string error;
        // Compiled with the controller's own allocator, since the controller takes the result
        // over. The two clip names serve the two children that each state blends.
        compiled->AdoptConstant(BenchmarkSource().Compile(compiled->GetAllocator(), {"Idle", "Walk"}, names, error), names);
        // These bytes are the read benchmark's input, and their size gives the throughput of both
        // benchmarks.
        WriteObjectToBuffer(*compiled, bytes, 0);
    }
    ~Controllers() { DestroyObjectNow(compiled); }
    AnimatorController* compiled;
    std::vector<uint8_t> bytes;
};

void BM_ReadAnimatorController(benchmark::State& state)
{
    Controllers controllers;
    for (auto _ : state)
    {
        // A new object for each read, so creating and destroying it is timed along with the
        // reading.
        auto* read = CreateObjectFromCode<AnimatorController>();
        ReadObjectFromBuffer(*read, controllers.bytes, 0);
        benchmark::DoNotOptimize(read->GetControllerConstant());
        DestroyObjectNow(read);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(controllers.bytes.size()));
}
BENCHMARK(BM_ReadAnimatorController);

void BM_WriteAnimatorController(benchmark::State& state)
{
    Controllers controllers;
    std::vector<uint8_t> bytes;
    for (auto _ : state)
    {
        // Clearing keeps the vector's capacity, so later iterations can reuse the memory the first
        // one had to allocate.
        bytes.clear();
        WriteObjectToBuffer(*controllers.compiled, bytes, 0);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(controllers.bytes.size()));
}
BENCHMARK(BM_WriteAnimatorController);
} // namespace

BENCHMARK_MAIN();
