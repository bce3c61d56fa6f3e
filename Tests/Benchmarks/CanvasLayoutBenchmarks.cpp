// A layout rebuild of 500 nested elements (a vertical group of 20 horizontal groups of 24 fixed-size elements; no
// group expands its children, so every rect takes its preferred size) through the layout rebuilder, against a
// plain two-pass sizing loop over the same tree in script code: each element's layout component read once for its
// preferred size and the sizes summed bottom up, then each rect placed top down through the same inset-and-size
// writes the groups make. The plain loop checks that it leaves every rect where the rebuild put it. Compare the
// pair of one run: the rebuild should stay within 2x of the plain loop. The rebuild also finds the layout
// components anew for every size it asks (six per element and axis, by priority, as layout components may come and
// go), walks the controllers of every object, and queues the driven rects' changes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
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
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasLayout/HorizontalOrVerticalLayoutGroup.h"
#include "ScriptApi/CanvasLayout/LayoutElement.h"
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"
#include "Tests/Support/BenchmarkEngine.h"

namespace
{
namespace OE = OrrinEngine;
constexpr int kCanvasLayoutRows = 20;
constexpr int kCanvasLayoutColumns = 24;
constexpr float kCanvasLayoutCell = 20;
constexpr float kCanvasLayoutSpacing = 2;

struct CanvasLayoutScene
{
    UI::RectTransform* root = nullptr;
    std::vector<UI::RectTransform*> rows;
    std::vector<UI::RectTransform*> cells;
    // Boxed and called through the interface, as the registry's queue holds and calls it.
    OE::UI::ICanvasElement* rebuilder = nullptr;
    ScriptRuntime::StrongRef<System::Object> keepRebuilder;

    CanvasLayoutScene()
    {
        StartBenchmarkScriptEngine();
        UI::RectTransform::InitializeClass();
        UI::CanvasRenderer::InitializeClass();
        UI::CanvasGroup::InitializeClass();
        UI::Canvas::InitializeClass();
        ScriptBehaviour::InitializeClass();
        ResolveClassMessageHandlers();
        GetScreenManager().SetScreenSize(1000, 800);
        Orrin::GameObject* canvasObject = NewGameObjectWithFlagsAndComponents("Canvas", true, 0, {"RectTransform"});
        static_cast<UI::Canvas*>(AddComponentToGameObject(canvasObject, UI::Canvas::kClassID))
            ->SetRenderMode(UI::kScreenSpaceOverlay);
        UI::CanvasManager::UpdateCanvasRectTransforms();
        Orrin::GameObject* column = Child("Column", canvasObject);
        root = static_cast<UI::RectTransform*>(column->GetTransformComponent());
        root->SetSizeDelta(Vector2f(600, 500));
        auto* group = AddScript<OE::UI::VerticalLayoutGroup>(column);
        group->set_spacing(kCanvasLayoutSpacing);
        group->set_childForceExpandWidth(false);
        group->set_childForceExpandHeight(false);
        for (int r = 0; r < kCanvasLayoutRows; ++r)
        {
            Orrin::GameObject* row = Child("Row", column);
            rows.push_back(static_cast<UI::RectTransform*>(row->GetTransformComponent()));
            auto* rowGroup = AddScript<OE::UI::HorizontalLayoutGroup>(row);
            rowGroup->set_spacing(kCanvasLayoutSpacing);
            rowGroup->set_childForceExpandWidth(false);
            rowGroup->set_childForceExpandHeight(false);
            for (int c = 0; c < kCanvasLayoutColumns; ++c)
            {
                Orrin::GameObject* cell = Child("Cell", row);
                cells.push_back(static_cast<UI::RectTransform*>(cell->GetTransformComponent()));
                auto* element = AddScript<OE::UI::LayoutElement>(cell);
                element->set_preferredWidth(kCanvasLayoutCell);
                element->set_preferredHeight(kCanvasLayoutCell);
            }
        }
        auto* scriptRoot = reinterpret_cast<OE::RectTransform*>(GetOrCreateScriptingWrapper(root));
        System::Object* boxed = ScriptRuntime::Box(OE::UI::LayoutRebuilder(scriptRoot));
        keepRebuilder = ScriptRuntime::StrongRef<System::Object>(boxed);
        rebuilder = reinterpret_cast<OE::UI::ICanvasElement*>(boxed);
    }
    static Orrin::GameObject* Child(const char* name, Orrin::GameObject* parent)
    {
        Orrin::GameObject* go = NewGameObjectWithFlagsAndComponents(name, true, 0, {"RectTransform"});
        go->GetTransformComponent()->SetParent(parent->GetTransformComponent(), Transform::kLocalPositionStays);
        return go;
    }
    // Every placed rect's anchors, position and size, so the pair can show it produced the same layout.
    std::vector<float> Placement() const
    {
        std::vector<float> out;
        auto add = [&out](const UI::RectTransform* rect) {
            for (const Vector2f& v : {rect->GetAnchorMin(), rect->GetAnchorMax(), rect->GetAnchoredPosition(),
                                      rect->GetSizeDelta()})
            {
                out.push_back(v.x);
                out.push_back(v.y);
            }
        };
        for (const UI::RectTransform* row : rows)
            add(row);
        for (const UI::RectTransform* cell : cells)
            add(cell);
        return out;
    }
    template <class T>
    static T* AddScript(Orrin::GameObject* go)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(go, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
};

CanvasLayoutScene& TheCanvasLayoutScene()
{
    static CanvasLayoutScene* scene = new CanvasLayoutScene();
    return *scene;
}

void BM_LayoutRebuild500Elements(benchmark::State& state)
{
    CanvasLayoutScene& scene = TheCanvasLayoutScene();
    for (auto _ : state)
        scene.rebuilder->Rebuild(OE::UI::CanvasUpdate::Layout);
    const Vector2f last = scene.cells.back()->GetAnchoredPosition();
    if (last.x <= 0)
        state.SkipWithError("the last cell was not placed along its row");
    state.SetItemsProcessed(state.iterations() * int64_t(scene.cells.size() + scene.rows.size() + 1));
}
BENCHMARK(BM_LayoutRebuild500Elements)->Unit(benchmark::kMicrosecond);

void BM_PlainTwoPassSizing500Elements(benchmark::State& state)
{
    CanvasLayoutScene& scene = TheCanvasLayoutScene();
    std::vector<OE::RectTransform*> rows, cells;
    for (UI::RectTransform* row : scene.rows)
        rows.push_back(reinterpret_cast<OE::RectTransform*>(GetOrCreateScriptingWrapper(row)));
    for (UI::RectTransform* cell : scene.cells)
        cells.push_back(reinterpret_cast<OE::RectTransform*>(GetOrCreateScriptingWrapper(cell)));
    std::vector<OE::Vector2> cellSize(cells.size());
    std::vector<OE::Vector2> rowSize(rows.size());
    scene.rebuilder->Rebuild(OE::UI::CanvasUpdate::Layout);
    const std::vector<float> rebuilt = scene.Placement();
    for (auto _ : state)
    {
        // Bottom up: each cell's preferred size from its layout element, each row's from its cells.
        for (size_t r = 0; r < rows.size(); ++r)
        {
            float width = 0, height = 0;
            for (int c = 0; c < kCanvasLayoutColumns; ++c)
            {
                const size_t i = r * kCanvasLayoutColumns + size_t(c);
                auto* element = cells[i]->GetComponent<OE::UI::LayoutElement>().Get();
                cellSize[i] = OE::Vector2(element->get_preferredWidth(), element->get_preferredHeight());
                width += cellSize[i].x;
                height = std::max(height, cellSize[i].y);
            }
            rowSize[r] = OE::Vector2(width + kCanvasLayoutSpacing * (kCanvasLayoutColumns - 1), height);
        }
        // Top down: every rect placed in its parent.
        float y = 0;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            rows[r]->SetInsetAndSizeFromParentEdge(OE::RectTransformEdge::Left, 0, rowSize[r].x);
            rows[r]->SetInsetAndSizeFromParentEdge(OE::RectTransformEdge::Top, y, rowSize[r].y);
            float x = 0;
            for (int c = 0; c < kCanvasLayoutColumns; ++c)
            {
                const size_t i = r * kCanvasLayoutColumns + size_t(c);
                cells[i]->SetInsetAndSizeFromParentEdge(OE::RectTransformEdge::Left, x, cellSize[i].x);
                cells[i]->SetInsetAndSizeFromParentEdge(OE::RectTransformEdge::Top, 0, cellSize[i].y);
                x += cellSize[i].x + kCanvasLayoutSpacing;
            }
            y += rowSize[r].y + kCanvasLayoutSpacing;
        }
    }
    if (scene.Placement() != rebuilt)
        state.SkipWithError("the plain loop placed the rects other than the rebuild did");
    state.SetItemsProcessed(state.iterations() * int64_t(scene.cells.size() + scene.rows.size() + 1));
}
BENCHMARK(BM_PlainTwoPassSizing500Elements)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
