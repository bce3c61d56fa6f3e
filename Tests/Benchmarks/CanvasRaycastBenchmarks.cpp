// A pointer raycast of a canvas of 1,000 graphics (a grid of 50 by 20, the pointer over one of them) through the
// graphic raycaster, against a plain loop that tests the same rect transforms' rectangles with the same native
// containment test and sorts the hit by its depth. Compare the pair of one run: the raycaster should stay within
// 1.5x of the plain loop. The raycaster also reads each graphic's depth, asks the raycast filters up the hierarchy
// of the graphics under the pointer, and writes result records.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/GraphicRaycaster.h"
#include "ScriptApi/Canvas/MaskableGraphic.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace
{
namespace OE = OrrinEngine;
constexpr int kCanvasRaycastGraphics = 1000;

// Both cases run on this one scene: the raycaster, pointer data and result list serve one, the
// rect transforms and renderers the other, and all describe the same graphics.
struct CanvasRaycastScene
{
    TextureTestDevice device;
    ShaderTestEnvironment shaders;
    OE::UI::GraphicRaycaster* raycaster = nullptr;
    OE::EventSystems::PointerEventData* data = nullptr;
    System::Collections::Generic::List<OE::EventSystems::RaycastResult>* results = nullptr;
    // The scene lives on the C heap: handles keep the script objects it made alive.
    ScriptRuntime::StrongRef<OE::EventSystems::PointerEventData> keepData;
    ScriptRuntime::StrongRef<System::Collections::Generic::List<OE::EventSystems::RaycastResult>> keepResults;
    // rects[i] and renderers[i] belong to the same graphic: the constructor appends to both once
    // per pass, and the plain loop pairs them by index.
    std::vector<UI::RectTransform*> rects;
    std::vector<UI::CanvasRenderer*> renderers;

    CanvasRaycastScene()
    {
        StartBenchmarkScriptEngine();
        shaders.Start();
        // The classes are initialised before their message handlers are resolved and before the
        // first object that uses them is made.
        UI::RectTransform::InitializeClass();
        UI::CanvasRenderer::InitializeClass();
        UI::CanvasGroup::InitializeClass();
        UI::Canvas::InitializeClass();
        ResolveClassMessageHandlers();
        // The grid fills this screen: 50 columns of 20 make 1000 and 20 rows of 20 make 400. A
        // change of spacing or count has to be carried over here and to the pointer position.
        GetScreenManager().SetScreenSize(1000, 400);
        Orrin::GameObject* canvasObject = NewGameObjectWithFlagsAndComponents("Canvas", true, 0, {"RectTransform"});
        auto* canvas = static_cast<UI::Canvas*>(AddComponentToGameObject(canvasObject, UI::Canvas::kClassID));
        canvas->SetRenderMode(UI::kScreenSpaceOverlay);
        UI::CanvasManager::UpdateCanvasRectTransforms();
        raycaster = AddScript<OE::UI::GraphicRaycaster>(canvasObject);
        for (int i = 0; i < kCanvasRaycastGraphics; ++i)
        {
            Orrin::GameObject* go = NewGameObjectWithFlagsAndComponents("Graphic", true, 0, {"RectTransform"});
            auto* rect = static_cast<UI::RectTransform*>(go->GetTransformComponent());
            rect->SetParent(canvasObject->GetTransformComponent(), Transform::kLocalPositionStays);
            // With both anchors in the parent's lower left corner, the size delta is the whole
            // size and the anchored position counts from that corner.
            rect->SetAnchorMin(Vector2f(0, 0));
            rect->SetAnchorMax(Vector2f(0, 0));
            rect->SetSizeDelta(Vector2f(16, 16));
            // Graphic 525 is column 25, row 10, and lands at (510, 210). Squares of 16 at a
            // spacing of 20 leave gaps of 4, so a point lies in one of them at most.
            rect->SetAnchoredPosition(Vector2f(10.0f + float(i % 50) * 20, 10.0f + float(i / 50) * 20));
            renderers.push_back(
                static_cast<UI::CanvasRenderer*>(AddComponentToGameObject(go, UI::CanvasRenderer::kClassID)));
            AddScript<OE::UI::MaskableGraphic>(go);
            rects.push_back(rect);
        }
        // Runs once, after the last graphic has joined the canvas and outside the timed loops. The
        // plain loop passes over a renderer whose depth is -1.
        canvas->SyncBatches();
        Orrin::GameObject* systemObject = NewGameObjectWithFlagsAndComponents("EventSystem", true, 0, {"Transform"});
        auto* system = AddScript<OE::EventSystems::EventSystem>(systemObject);
        data = ScriptRuntime::New<OE::EventSystems::PointerEventData>(system);
        // With its pivot in the middle, graphic 525 spans 502 to 518 across and 202 to 218 up,
        // which holds this point. The plain loop repeats the coordinates, so the two must change
        // together.
        data->position = OE::Vector2(505, 205);
        results = ScriptRuntime::New<System::Collections::Generic::List<OE::EventSystems::RaycastResult>>();
        keepData = ScriptRuntime::StrongRef<OE::EventSystems::PointerEventData>(data);
        keepResults = ScriptRuntime::StrongRef<System::Collections::Generic::List<OE::EventSystems::RaycastResult>>(results);
    }
    // The unchecked cast holds because the instance comes from T's own class, bound to the
    // component one line earlier.
    template <class T>
    static T* AddScript(Orrin::GameObject* go)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(go, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
};

CanvasRaycastScene& TheCanvasRaycastScene()
{
    // Built by whichever case runs first, outside its timed loop, and then shared. It is not
    // deleted, so its destructor does not run at process exit.
    static CanvasRaycastScene* scene = new CanvasRaycastScene();
    return *scene;
}

void BM_GraphicRaycaster1000Graphics(benchmark::State& state)
{
    CanvasRaycastScene& scene = TheCanvasRaycastScene();
    int hits = 0;
    for (auto _ : state)
    {
        scene.results->Clear();
        scene.raycaster->Raycast(scene.data, scene.results);
        hits = scene.results->get_Count();
    }
    // A raycast that finds nothing, or several graphics, would time different work, so such a run
    // is reported as an error.
    if (hits != 1)
        state.SkipWithError("the pointer should be over exactly one graphic");
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kCanvasRaycastGraphics);
}
BENCHMARK(BM_GraphicRaycaster1000Graphics)->Unit(benchmark::kMicrosecond);

void BM_PlainRectangleLoop1000Graphics(benchmark::State& state)
{
    CanvasRaycastScene& scene = TheCanvasRaycastScene();
    const Vector2f point(505, 205);
    struct Hit
    {
        int depth;
        UI::RectTransform* rect;
    };
    // Kept outside the loop because clear() leaves the capacity: once a hit has been stored, later
    // iterations reuse the memory.
    std::vector<Hit> found;
    int hits = 0;
    for (auto _ : state)
    {
        found.clear();
        for (size_t i = 0; i < scene.rects.size(); ++i)
        {
            const int depth = scene.renderers[i]->GetAbsoluteDepth();
            // The depth is checked first, so a graphic at -1 skips the rectangle test. No camera
            // is passed, as the canvas is a screen space overlay.
            if (depth != -1 && UI::RectangleContainsScreenPoint(point, scene.rects[i], nullptr))
                found.push_back(Hit{depth, scene.rects[i]});
        }
        std::sort(found.begin(), found.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
        hits = int(found.size());
        // Marks the hits as used, so that the optimiser cannot drop the work behind them.
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kCanvasRaycastGraphics);
}
BENCHMARK(BM_PlainRectangleLoop1000Graphics)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
