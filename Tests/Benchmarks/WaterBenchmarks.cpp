// The reflective water seen by one camera (the camera's render, the water's callback rendering the mirrored scene
// from its reflection camera into its texture) against the same scene drawn twice by two plain cameras, one of
// them where the mirrored camera stands. Compare the pair of one run: the water should stay within 1.3x of the two
// plain renders. Both draw on the null device with render surfaces, so what is measured besides the two renders
// is the water's own work (its mode checks, camera settings, plane and projection maths and keywords).

#include <benchmark/benchmark.h>

#include <string>

#include "Game/CameraEffects/Water.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Runtime/RenderLoops/CameraPassTestSupport.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/RenderTextureCaps.h"
#include "Tests/Support/ShaderTestSupport.h"

namespace
{
namespace OE = OrrinEngine;

// A box of 12 triangles.
OE::Mesh* WaterBenchBox()
{
    // Bits 0, 1 and 2 of a corner's index choose the sign of x, y and z: corner 5 is binary 101,
    // so it lies at (0.5, -0.5, 0.5). The box has sides of 1, so the scale passed to Thing is its
    // size in the scene.
    auto* mesh = ScriptRuntime::New<OE::Mesh>();
    auto* vertices = ScriptRuntime::ArrayOf<OE::Vector3>::New(8);
    for (int i = 0; i < 8; ++i)
        (*vertices)[i] = OE::Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    // Two triangles a face, six indices each. The first six use corners 0 to 3, the face at z =
    // -0.5. Faces share the eight corners, so renumbering them in the loop above means rewriting
    // this table.
    const int32_t faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    auto* triangles = ScriptRuntime::ArrayOf<int32_t>::New(36);
    for (int i = 0; i < 36; ++i)
        (*triangles)[i] = faces[i];
    mesh->set_vertices(vertices);
    mesh->set_triangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

// The scene both benchmarks draw: the boxes, the pool with its water script, and two cameras. The
// device and shader environment are members, so they are constructed before the constructor body
// that uses them.
struct WaterBenchScene
{
    RenderTargetTestDevice device;
    ShaderTestEnvironment shaders;
    OE::Camera* eye = nullptr;
    OE::Camera* mirrored = nullptr;
    Game::Water* water = nullptr;

    // Makes a drawable object. The transform arrives as a script object, so the native GameObject
    // behind it is looked up to add the components, and each component is wrapped again to reach
    // its script setters. Callers share one mesh among all objects and one material among the
    // boxes.
    OE::GameObject* Thing(const char* name, OE::Vector3 position, OE::Vector3 scale, OE::Mesh* mesh,
                          OE::Material* material)
    {
        OE::Transform* transform = BenchmarkObject(name, nullptr);
        transform->set_position(position);
        transform->set_localScale(scale);
        Orrin::GameObject* go = ScriptingObjectToNative<::Transform>(reinterpret_cast<ScriptingObjectPtr>(transform))
                                    ->GetGameObjectPtr();
        auto* filter = reinterpret_cast<OE::MeshFilter*>(
            GetOrCreateScriptingWrapper(AddComponentToGameObject(go, MeshFilter::kClassID)));
        filter->set_sharedMesh(mesh);
        auto* renderer = reinterpret_cast<OE::MeshRenderer*>(
            GetOrCreateScriptingWrapper(AddComponentToGameObject(go, MeshRenderer::kClassID)));
        renderer->set_sharedMaterial(material);
        return transform->get_gameObject();
    }
    // Makes a camera that is left disabled, so that the benchmarks decide when it draws by calling
    // Render. Each camera gets its own target of 480 by 320 with 24 depth bits, so both plain
    // renders cover the same number of pixels.
    OE::Camera* Eye(const char* name, OE::Vector3 position, OE::Vector3 euler)
    {
        OE::Transform* transform = BenchmarkObject(name, nullptr);
        transform->set_position(position);
        transform->set_eulerAngles(euler);
        Orrin::GameObject* go = ScriptingObjectToNative<::Transform>(reinterpret_cast<ScriptingObjectPtr>(transform))
                                    ->GetGameObjectPtr();
        auto* camera = reinterpret_cast<OE::Camera*>(
            GetOrCreateScriptingWrapper(AddComponentToGameObject(go, ::Camera::kClassID)));
        camera->set_enabled(false);
        camera->set_targetTexture(ScriptRuntime::New<OE::RenderTexture>(480, 320, 24));
        return camera;
    }

    WaterBenchScene()
    {
        // The script engine comes first because everything below makes script objects. The render
        // texture capabilities are granted before Eye creates the cameras' targets.
        StartBenchmarkScriptEngine();
        GrantRenderTextureCaps(GetScriptPlatformServices().graphics);
        shaders.Start();
        GetGraphicsCaps().maxRenderTextureSize = 2048;
        StartCameraPass();
        OE::Mesh* box = WaterBenchBox();
        auto* solid = reinterpret_cast<OE::Material*>(GetOrCreateScriptingWrapper(
            shaders.MakeMaterial(shaders.MakeShader("Shader \"Bench/Solid\" { SubShader { " + ProgramPass() + " } }"))));
        // Differs from the solid shader by its WATERMODE tag, whose value names the same mode as
        // m_WaterMode, set further down.
        auto* waterMaterial = reinterpret_cast<OE::Material*>(GetOrCreateScriptingWrapper(shaders.MakeMaterial(
            shaders.MakeShader("Shader \"Bench/Water\" { SubShader { Tags { \"WATERMODE\"=\"Reflective\" } " +
                               ProgramPass() + " } }"))));
        // Twenty boxes about a pool, some standing in it.
        for (int i = 0; i < 20; ++i)
            Thing("Box", OE::Vector3(float(i % 5) * 3 - 6, 0.5f + float(i % 3), -float(i / 5) * 4 - 4),
                  OE::Vector3(1, 1 + float(i % 2), 1), box, solid);
        // The scale turns the box into a slab 0.01 thick around y = 0, reaching from -10 to 10 in
        // x and from -20 to 0 in z. The box centres, at x -6 to 6 and z -4 to -16, all lie within
        // that outline.
        OE::GameObject* pool = Thing("Pool", OE::Vector3(0, 0, -10), OE::Vector3(20, 0.01f, 20), box, waterMaterial);
        pool->set_layer(4);
        // The water is a script, so a native ScriptBehaviour is added first and then given its
        // class. The instance is fetched only after that, since the class decides what is created.
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(
            ScriptingObjectToNative<Orrin::GameObject>(reinterpret_cast<ScriptingObjectPtr>(pool)),
            ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<Game::Water>());
        water = reinterpret_cast<Game::Water*>(behaviour->GetInstance());
        water->m_WaterMode = Game::WaterMode::Reflective;
        // A yaw of 180 turns the camera towards negative z, where the boxes are, and the pitch of
        // 15 tilts it down to the pool.
        eye = Eye("Eye", OE::Vector3(0, 3, 2), OE::Vector3(15, 180, 0));
        // The eye's reflection: the pitch changes sign, and a mirror at height p takes y = 3 to 2p
        // - 3. The value -2.86 corresponds to p = 0.07, slightly above the pool's surface.
        mirrored = Eye("Mirrored", OE::Vector3(0, -2.86f, 2), OE::Vector3(-15, 180, 0));
    }
};

// Built on first use and never deleted, so both benchmarks draw the same objects and no destructor
// runs at exit.
WaterBenchScene& TheWaterBenchScene()
{
    static WaterBenchScene* scene = new WaterBenchScene();
    return *scene;
}

void BM_ReflectiveWaterOneCamera(benchmark::State& state)
{
    WaterBenchScene& scene = TheWaterBenchScene();
    // The other benchmark switches the water off in this shared scene, so it is switched on here
    // whatever ran before.
    scene.water->set_enabled(true);
    for (auto _ : state)
        scene.eye->Render();
    // The water must have rendered its reflection, or the pair compares two plain renders with one.
    if (scene.water->m_ReflectionCameras->get_Count() != 1)
        state.SkipWithError("the water did not render its reflection");
}
BENCHMARK(BM_ReflectiveWaterOneCamera)->Unit(benchmark::kMicrosecond);

void BM_SameSceneDrawnTwiceWithoutWater(benchmark::State& state)
{
    WaterBenchScene& scene = TheWaterBenchScene();
    // Only the script is disabled. The pool's renderer stays, so the slab is still drawn by both
    // cameras and the geometry matches the other benchmark's.
    scene.water->set_enabled(false);
    for (auto _ : state)
    {
        scene.eye->Render();
        scene.mirrored->Render();
    }
    // Leaves the shared scene as the constructor made it.
    scene.water->set_enabled(true);
}
BENCHMARK(BM_SameSceneDrawnTwiceWithoutWater)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
