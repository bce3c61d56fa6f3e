// Bending a 2,000-vertex slab along a winding 60 m path, as a dynamic piece's board is made, beside a plain loop
// that places the same vertices from the same baked samples (the parameter at each distance, the curve point,
// the blended rotation) into a plain array. Compare within one run: the bending of the slab's channels (the
// vertices placed, normals turned, uv copied into new arrays, as the data builder bends a board) should take at
// most 1.3 times the plain loop; the whole deformation adds the mesh's channel copies, the triangles, the mesh and
// its object on top.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Splines/BendyBaked.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/BenchmarkEngine.h"

namespace
{
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

constexpr int kDeformRows = 1000;
constexpr float kDeformLength = 60.0f;
constexpr int kDeformControlPoints = 7;

struct DeformWorld
{
    ScriptRuntime::Ref<Game::BendyBaked> path;
    OrrinEngine::MeshFilter* slab = nullptr;
    OrrinEngine::Transform* parent = nullptr;
    std::vector<Vector3> vertices;
};

// A slab 2 m wide, one vertex pair a row, from z = 0 to the path's length.
OrrinEngine::Mesh* DeformSlab(float length)
{
    auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
    const int32_t count = kDeformRows * 2;
    auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(count);
    auto* normals = ScriptRuntime::ArrayOf<Vector3>::New(count);
    auto* uv = ScriptRuntime::ArrayOf<Vector2>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const float z = length * float(i / 2) / float(kDeformRows - 1);
        vertices->Data()[i] = Vector3(i % 2 == 0 ? -1.0f : 1.0f, 0.0f, z);
        normals->Data()[i] = Vector3(0.0f, 1.0f, 0.0f);
        uv->Data()[i] = Vector2(float(i % 2), z);
    }
    auto* triangles = ScriptRuntime::ArrayOf<int32_t>::New((kDeformRows - 1) * 6);
    for (int32_t row = 0; row + 1 < kDeformRows; ++row)
    {
        const int32_t a = row * 2;
        const int32_t quad[6] = {a, a + 2, a + 1, a + 1, a + 2, a + 3};
        for (int32_t j = 0; j < 6; ++j)
            triangles->Data()[row * 6 + j] = quad[j];
    }
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_subMeshCount(1);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

DeformWorld& GetDeformWorld()
{
    static DeformWorld* s_World = [] {
        StartBenchmarkScriptEngine();
        // The bent board's object takes its tag and layer from the slab's.
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        auto* world = new DeformWorld;
        auto* points = ScriptRuntime::ArrayOf<Vector3>::New(kDeformControlPoints);
        auto* rotations = ScriptRuntime::ArrayOf<Quaternion>::New(kDeformControlPoints);
        for (int i = 0; i < kDeformControlPoints; ++i)
        {
            const float z = 10.0f * float(i);
            points->Data()[i] = Vector3(4.0f * std::sin(0.5f * float(i)), 0.5f * std::cos(0.3f * float(i)), z);
            rotations->Data()[i] = Quaternion::Euler(0.0f, 20.0f * std::cos(0.5f * float(i)), 0.0f);
        }
        world->path = ScriptRuntime::New<Game::BendyBaked>(points, rotations, 20);
        OrrinEngine::Transform* board = BenchmarkObject("Board", nullptr);
        world->slab = board->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>().Get();
        world->slab->set_sharedMesh(DeformSlab(world->path->get_Length()));
        world->parent = BenchmarkObject("Bent", nullptr);
        ScriptRuntime::ArrayOf<Vector3>* vertices = world->slab->get_sharedMesh()->get_vertices();
        world->vertices.assign(vertices->Data(), vertices->Data() + vertices->get_Length());
        return world;
    }();
    return *s_World;
}

void BM_DeformSlabAlongPath(benchmark::State& state)
{
    DeformWorld& world = GetDeformWorld();
    for (auto _ : state)
    {
        Game::DeformToSpline::DeformMesh(world.parent, nullptr, Game::DeformFillMode::OnceNoScale, world.path.Get(),
                                         world.slab, true, 0.0f, 0.0f, 0.0f, world.path->get_Length(), 0.0f, 1.0f,
                                         nullptr);
        state.PauseTiming();
        OrrinEngine::Object::DestroyImmediate(world.parent->GetChild(0)->get_gameObject().Get());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDeformRows * 2);
}
BENCHMARK(BM_DeformSlabAlongPath)->Unit(benchmark::kMicrosecond);

void BM_BendSlabChannels(benchmark::State& state)
{
    DeformWorld& world = GetDeformWorld();
    OrrinEngine::Mesh* mesh = world.slab->get_sharedMesh();
    Game::DeformChannels from;
    from.vertices = mesh->get_vertices();
    from.normals = mesh->get_normals();
    from.uv = mesh->get_uv();
    from.uv2 = ScriptRuntime::ArrayOf<Vector2>::New(0);
    from.tangents = ScriptRuntime::ArrayOf<OrrinEngine::Vector4>::New(0);
    from.colors = ScriptRuntime::ArrayOf<OrrinEngine::Color>::New(0);
    from.colors32 = ScriptRuntime::ArrayOf<OrrinEngine::Color32>::New(0);
    const float length = world.path->get_Length();
    for (auto _ : state)
    {
        OrrinEngine::Bounds bounds;
        const Game::DeformChannels bent =
            Game::DeformToSpline::BendChannels(from, OrrinEngine::Matrix4x4::get_identity(), world.path.Get(), 0.0f,
                                               0.0f, 0.0f, length, 0.0f, 1.0f, 1, Vector3(), bounds);
        benchmark::DoNotOptimize(bent.vertices);
    }
    state.SetItemsProcessed(state.iterations() * kDeformRows * 2);
}
BENCHMARK(BM_BendSlabChannels)->Unit(benchmark::kMicrosecond);

// The same vertices placed from the same tables: the parameter by a search of the distance samples, the uniform
// Catmull-Rom point through the padded control points, the rotation between its two samples.
void BM_PlainPlaceAlongPath(benchmark::State& state)
{
    DeformWorld& world = GetDeformWorld();
    Game::BendyBaked* path = world.path.Get();
    const float* distances = path->ApproximationDistances->Data();
    const int32_t samples = path->ApproximationDistances->get_Length();
    const Vector3* points = path->pos->Data();
    const int32_t last = path->totalControlPointCount - 1;
    const Quaternion* rotations = path->ApproximationRot->Data();
    const int32_t segments = path->realSegmentCount;
    const float length = path->get_Length();
    std::vector<Vector3> out(world.vertices.size());
    for (auto _ : state)
    {
        for (size_t v = 0; v < world.vertices.size(); ++v)
        {
            const Vector3& p = world.vertices[v];
            const float d = std::clamp(p.z, 0.0f, length);
            const int32_t i = std::min(int32_t(std::upper_bound(distances, distances + samples, d) - distances) - 1,
                                       samples - 2);
            const float f = (d - distances[i]) / (distances[i + 1] - distances[i]);
            const float tf = (float(i) + f) / float(samples - 1);
            const float x = tf * float(segments);
            const int32_t s = std::min(int32_t(x), segments - 1);
            const int32_t a = s + path->prevGhostCPCount;
            const Vector3 at = Game::BendyBaked::CatmulRom(points[std::max(a - 1, 0)], points[a],
                                                           points[std::min(a + 1, last)], points[std::min(a + 2, last)],
                                                           x - float(s));
            const Quaternion q = Quaternion::Slerp(rotations[i], rotations[i + 1], f);
            out[v] = q * Vector3(p.x, p.y, 0.0f) + at;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(world.vertices.size()));
}
BENCHMARK(BM_PlainPlaceAlongPath)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
