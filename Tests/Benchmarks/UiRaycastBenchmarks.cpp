// The UI camera's hit test of one screen point over 1,000 overlapping widgets with box colliders (acceptance
// of each candidate, its raycast depth, the stable sort and the clip test of the winner), against the physics
// query alone followed by a sort of its hits by the widgets' depths. Compare the pair of one run: the UI
// camera's pick should take at most 1.5 times the plain one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

namespace UiRaycastBench
{
namespace
{
constexpr int kWidgets = 1000;

// 1,000 widgets stacked over the centre of a 400 x 400 screen, each a little offset and of its own depth, under
// one panel, seen by one orthographic UI camera whose pixels are world units.
struct Scene
{
    ScriptRuntime::StrongRef<OrrinEngine::Camera> camera;
    OrrinEngine::Ray ray;

    Scene()
    {
        StartBenchmarkScriptEngine();
        RegisterTestClasses<::Camera, InputManager>();
        EnsurePhysicsStarted();
        ResolveClassMessageHandlers();
        CreatePhysicsManagerInSlot();
        SetCameraWindowRect(Rectf(0, 0, 400, 400));
        GetScreenManager().SetScreenSize(400, 400);
        OrrinEngine::Transform* eye = BenchmarkObject("UI Camera", nullptr);
        ScriptRuntime::Ref<OrrinEngine::GameObject> eyeObject = eye->get_gameObject();
        camera.Reset(eyeObject->AddComponent<OrrinEngine::Camera>().Get());
        camera->set_orthographic(true);
        camera->set_orthographicSize(200.0f);
        camera->set_nearClipPlane(-10.0f);
        camera->set_farClipPlane(10.0f);
        eyeObject->AddComponent<UiToolkit::UICamera>();
        OrrinEngine::Transform* panel = BenchmarkObject("Panel", nullptr);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        for (int i = 0; i < kWidgets; ++i)
        {
            OrrinEngine::Transform* t = BenchmarkObject("Widget", panel);
            t->set_localPosition(OrrinEngine::Vector3(float(i % 10), float(i / 100), float(i % 7) * 0.01f));
            ScriptRuntime::Ref<OrrinEngine::GameObject> go = t->get_gameObject();
            UiToolkit::UIWidget* w = go->AddComponent<UiToolkit::UIWidget>().Get();
            w->mWidth = 120;
            w->mHeight = 120;
            w->mDepth = (i * 37) % kWidgets;
            UiToolkit::DORUTools::AddWidgetCollider(go.Get());
        }
        ray = camera->ScreenPointToRay(OrrinEngine::Vector3(205, 205, 0));
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_UICameraPick(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        const bool hit = UiToolkit::UICamera::Raycast(OrrinEngine::Vector3(205, 205, 0));
        benchmark::DoNotOptimize(hit);
        if (!hit)
            state.SkipWithError("nothing was hit");
    }
    (void)scene;
}
BENCHMARK(BM_UICameraPick)->Unit(benchmark::kMicrosecond);

struct PlainEntry
{
    int depth;
    OrrinEngine::GameObject* go;
};

void BM_RaycastAllSortedByDepth(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<PlainEntry> entries;
    for (auto _ : state)
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>> hits(
            OrrinEngine::Physics::RaycastAll(scene.ray, 20.0f, -1));
        entries.clear();
        for (const OrrinEngine::RaycastHit& hit : *hits)
        {
            OrrinEngine::GameObject* go = hit.m_Collider->get_gameObject().Get();
            entries.push_back({go->GetComponent<UiToolkit::UIWidget>()->mDepth, go});
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const PlainEntry& a, const PlainEntry& b) { return a.depth > b.depth; });
        if (entries.size() != size_t(kWidgets))
            state.SkipWithError("not every widget was hit");
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_RaycastAllSortedByDepth)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace UiRaycastBench

BENCHMARK_MAIN();
