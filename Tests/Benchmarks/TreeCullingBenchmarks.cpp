// The terrain's tree culling and billboard pass: 20,000 trees of three prototypes on a 1 km terrain seen by 600
// cameras on a ring (mesh trees, near billboards sorted far to near, whole leaves as billboard meshes built on
// first sight and re-sorted when the camera moves around them), beside a plain loop that classifies every tree by
// its horizontal distance into the same three bands. The pass should be within 1.5x of the loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainTreeRenderer.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/ShaderTestSupport.h"

namespace
{
constexpr int kTreeBenchTrees = 20000;
constexpr int kTreeBenchCameras = 600;
constexpr float kTreeBenchTreeDistance = 500.0f;
// Both distances are in metres, and the renderer and the plain loop both take them squared, so a
// change here moves the bands of the two together.
constexpr float kTreeBenchMeshDistance = 60.0f;

// One forest and one camera path shared by both benchmarks. cameras[i] and clips[i] describe the
// same view, and the renderer is given a pointer into data, so the terrain data has to outlive it.
struct TreeBenchScene
{
    RenderTargetTestDevice device;
    ShaderTestEnvironment shaders;
    TerrainData* data = nullptr;
    std::unique_ptr<TerrainTreeRenderer> renderer;
    std::vector<Vector3f> cameras;
    std::vector<Matrix4x4f> clips;

    TreeBenchScene()
    {
        shaders.Start();
        // The billboard shaders are made ahead of the tree shader, whose Dependency names this
        // one.
        shaders.MakeShader("Shader \"Bench/Tree Billboard\" { SubShader { " + ProgramPass() + " } }");
        shaders.MakeShader("Shader \"Hidden/TerrainEngine/BillboardTree\" { SubShader { " + ProgramPass() + " } }");
        Shader* tree = shaders.MakeShader("Shader \"Bench/Tree\" { SubShader { " + ProgramPass() +
                                          " } Dependency \"BillboardShader\" = \"Bench/Tree Billboard\" }");
        data = CreateObjectFromCode<TerrainData>();
        data->Reset();
        std::vector<int16_t> heights(size_t(65) * 65, 0);
        // 65 samples a side span 64 cells, so a cell of 1000 / 64 = 15.625 m makes the terrain
        // 1000 m wide. With every height at zero it is flat.
        data->GetHeightmap().SetScale(Vector3f(1000.0f / 64.0f, 100.0f, 1000.0f / 64.0f));
        data->GetHeightmap().SetHeights(65, 65, 2, heights);
        TreeDatabase& trees = data->GetTreeDatabase();
        // Each box is a centre and a half size with its base at y = 0, so the three trees are 8, 6
        // and 2 m tall.
        const AABB shapes[3] = {AABB(Vector3f(0, 4, 0), Vector3f(2, 4, 2)), AABB(Vector3f(0, 3, 0), Vector3f(1.5f, 3, 1.5f)),
                                AABB(Vector3f(0, 1, 0), Vector3f(1.5f, 1, 1.5f))};
        for (const AABB& shape : shapes)
        {
            Orrin::GameObject* prefab = CreateGameObjectWithTransform("Tree", true);
            Mesh* mesh = CreateObjectFromCode<Mesh>();
            // The mesh is given bounds and no vertices, since the benchmark culls trees and draws
            // none.
            mesh->SetBounds(shape);
            auto* filter = static_cast<MeshFilter*>(AddComponentToGameObject(prefab, MeshFilter::kClassID));
            filter->SetSharedMesh(mesh->GetInstanceID());
            auto* meshRenderer = static_cast<MeshRenderer*>(AddComponentToGameObject(prefab, MeshRenderer::kClassID));
            meshRenderer->SetMaterialCount(1);
            meshRenderer->SetMaterialAtIndex(0, shaders.MakeMaterial(tree)->GetInstanceID());
            TreePrototype prototype;
            prototype.prefab.SetInstanceID(prefab->GetInstanceID());
            trees.GetTreePrototypes().push_back(prototype);
        }
        // Scattered by a fixed hash, a little denser in bands, so leaves differ in size.
        uint32_t seed = 12345u;
        // A linear congruential generator whose unsigned product wraps by design. The upper 24
        // bits fit a float exactly, so the result runs from 0 up to but not including 1, and the
        // fixed seed yields the same sequence of values on each run.
        const auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        const int count = IsBenchSmokeRun() ? 2000 : kTreeBenchTrees;
        for (int i = 0; i < count; ++i)
        {
            TreeInstance instance;
            // Positions are fractions of the terrain's size, not metres: 0.5 is 500 m along an
            // axis.
            instance.m_Position = Vector3f(next(), 0.0f, next());
            instance.m_WidthScale = 0.8f + 0.4f * next();
            instance.m_HeightScale = 0.8f + 0.4f * next();
            instance.m_Color = ColorRGBA32(255, 255, 255, 255);
            instance.m_LightmapColor = ColorRGBA32(255, 255, 255, 255);
            // Deals the prototypes out in turn, by their place in the list filled above: 20,000
            // trees give 6667, 6667 and 6666 of each.
            instance.m_Index = i % 3;
            trees.GetInstances().push_back(instance);
        }
        trees.RefreshPrototypes();
        renderer = std::make_unique<TerrainTreeRenderer>(&trees, Vector3f(0, 0, 0), -1);
        // Squared distances again, 250000 for 500 m and 3600 for 60 m, the same two limits the
        // plain loop compares with.
        renderer->SetDistances(kTreeBenchTreeDistance * kTreeBenchTreeDistance, 0.0f,
                               kTreeBenchMeshDistance * kTreeBenchMeshDistance);
        // On a ring of 300 m around the middle, 30 m up, looking a little down toward the middle and to the side.
        const int views = BenchCount(kTreeBenchCameras);
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
        for (int i = 0; i < views; ++i)
        {
            // With 600 views a step is 0.6 degrees, about 3.1 m along the ring, so each camera is
            // a small move from the one before, and the last is one step from the first when the
            // next iteration begins.
            const float angle = 6.2831853f * float(i) / float(views);
            const Vector3f position(500.0f + 300.0f * std::cos(angle), 30.0f, 500.0f + 300.0f * std::sin(angle));
            // The target swings up to 150 m to either side three times a turn. The first camera
            // stands at (800, 30, 500) and looks along (-300, -30, 0). The y part stays -30 before
            // normalizing and the horizontal part does not vanish, so the direction is neither
            // zero nor parallel to the up vector.
            const Vector3f forward = NormalizeSafe(Vector3f(500.0f, 0.0f, 500.0f) - position +
                                                   Vector3f(150.0f * std::sin(angle * 3.0f), 0.0f, 0.0f));
            Quaternionf rotation;
            LookRotation(forward, Vector3f(0, 1, 0), &rotation);
            Matrix4x4f cameraToWorld, worldToCamera, flipZ;
            cameraToWorld.SetTRS(position, rotation, Vector3f(1, 1, 1));
            Matrix4x4f::Invert(cameraToWorld, worldToCamera);
            // The rotation has the camera looking down its own +z. Negating z after the world to
            // camera step puts what lies ahead at negative z before the projection is applied.
            flipZ.SetScale(Vector3f(1, 1, -1));
            const Matrix4x4f view = flipZ * worldToCamera;
            cameras.push_back(position);
            clips.push_back(projection * view);
        }
    }
};

TreeBenchScene& TheTreeBenchScene()
{
    // Built on the first call, which both benchmarks make before their timed loop, and kept until
    // the process ends, so no destructor runs at exit.
    static TreeBenchScene* const scene = new TreeBenchScene();
    return *scene;
}

void BM_TreeCullingPass(benchmark::State& state)
{
    TreeBenchScene& scene = TheTreeBenchScene();
    size_t meshTrees = 0, near = 0, leaves = 0;
    for (auto _ : state)
    {
        // Reset in each iteration, so the counters report the sums over one trip round the ring,
        // whatever number of iterations the library picks.
        meshTrees = near = leaves = 0;
        for (size_t i = 0; i < scene.cameras.size(); ++i)
        {
            scene.renderer->CullTrees(scene.cameras[i], scene.clips[i]);
            meshTrees += scene.renderer->GetMeshTrees().size();
            near += scene.renderer->GetNearBillboards().size();
            leaves += scene.renderer->GetBillboardLeaves().size();
        }
        benchmark::DoNotOptimize(meshTrees);
    }
    state.counters["meshTrees"] = double(meshTrees);
    state.counters["nearBillboards"] = double(near);
    state.counters["leaves"] = double(leaves);
    // An item is one camera here and in the plain loop, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * int64_t(scene.cameras.size()));
}
BENCHMARK(BM_TreeCullingPass)->Unit(benchmark::kMillisecond);

void BM_TreePlainDistanceLoop(benchmark::State& state)
{
    TreeBenchScene& scene = TheTreeBenchScene();
    TreeDatabase& trees = scene.data->GetTreeDatabase();
    // Turns the stored fractions into metres. The terrain stands at the origin, so no offset is
    // added.
    const Vector3f size = scene.data->GetHeightmap().GetSize();
    const float sqrTree = kTreeBenchTreeDistance * kTreeBenchTreeDistance;
    const float sqrMesh = kTreeBenchMeshDistance * kTreeBenchMeshDistance;
    std::vector<int> mesh, far;
    size_t meshTrees = 0;
    for (auto _ : state)
    {
        meshTrees = 0;
        for (const Vector3f& camera : scene.cameras)
        {
            // Clearing keeps the capacity, so after the first cameras the loop seldom allocates.
            mesh.clear();
            far.clear();
            std::vector<TreeInstance>& instances = trees.GetInstances();
            for (int i = 0; i < int(instances.size()); ++i)
            {
                TreeInstance& tree = instances[size_t(i)];
                // A tree at x = 0.5 seen from camera x = 800 gives dx = 500 - 800 = -300. Height
                // is left out, so the camera's 30 m does not count.
                const float dx = tree.m_Position.x * size.x - camera.x, dz = tree.m_Position.z * size.z - camera.z;
                const float d = dx * dx + dz * dz;
                tree.m_TemporaryDistance = d;
                // The limits belong to the farther band: exactly 500 m (250000) is dropped and
                // exactly 60 m (3600) goes to far, while 59 m (3481) goes to mesh.
                if (d >= sqrTree)
                    continue;
                (d < sqrMesh ? mesh : far).push_back(i);
            }
            meshTrees += mesh.size();
        }
        benchmark::DoNotOptimize(meshTrees);
    }
    state.counters["meshTrees"] = double(meshTrees);
    state.SetItemsProcessed(state.iterations() * int64_t(scene.cameras.size()));
}
BENCHMARK(BM_TreePlainDistanceLoop)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
