// A finger dragging a clipped scroll view of 500 widgets for 300 frames: each frame the view's drag (the ray
// onto its plane, momentum, the move of the view against its clip offset and the bars) and its panel's update
// of the moved clip region, against a plain loop moving the same 500 transforms by the same amount each frame.
// Compare the pair of one run: the scroll view should take at most 2 times the plain loop.

#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/ScriptRuntime/GCHandle.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWidget.h"

namespace UiScrollViewBench
{
namespace
{
constexpr int kItems = 500;
constexpr int kFrames = 300;

using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

// A vertical view on a region of 300 x 200 in a 400 x 400 screen whose pixels are world units, holding a column
// of 500 widgets 40 apart; and 500 bare transforms in the same column beside it.
struct Scene
{
    ScriptRuntime::StrongRef<OrrinEngine::Camera> camera;
    ScriptRuntime::StrongRef<UiToolkit::UIScrollView> view;
    ScriptRuntime::StrongRef<UiToolkit::UIPanel> panel;
    ScriptRuntime::StrongRef<UiToolkit::UICamera::MouseOrTouch> touch;
    std::vector<ScriptRuntime::StrongRef<OrrinEngine::Transform>> plain;

    Scene()
    {
        StartBenchmarkScriptEngine();
        RegisterTestClasses<::Camera, InputManager>();
        ResolveClassMessageHandlers();
        SetCameraWindowRect(Rectf(0, 0, 400, 400));
        GetScreenManager().SetScreenSize(400, 400);
        OrrinEngine::Transform* eye = BenchmarkObject("Camera", nullptr);
        camera.Reset(eye->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get());
        camera->set_orthographic(true);
        camera->set_orthographicSize(200.0f);
        camera->set_nearClipPlane(-10.0f);
        camera->set_farClipPlane(10.0f);

        OrrinEngine::Transform* root = BenchmarkObject("View", nullptr);
        ScriptRuntime::Ref<OrrinEngine::GameObject> go = root->get_gameObject();
        panel.Reset(go->AddComponent<UiToolkit::UIPanel>().Get());
        panel->set_clipping(UiToolkit::Clipping::SoftClip);
        panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 300, 200));
        view.Reset(go->AddComponent<UiToolkit::UIScrollView>().Get());
        view->movement = UiToolkit::ScrollMovement::Vertical;
        view->smoothDragStart = false;
        OrrinEngine::Transform* column = BenchmarkObject("Plain", nullptr);
        for (int i = 0; i < kItems; ++i)
        {
            OrrinEngine::Transform* t = BenchmarkObject("Item", root);
            t->set_localPosition(Vector3(0, 80.0f - 40.0f * float(i), 0));
            UiToolkit::UIWidget* w = t->get_gameObject()->AddComponent<UiToolkit::UIWidget>().Get();
            w->mWidth = 280;
            w->mHeight = 36;
            // As its first frame would: started, the widget joins the panel above it.
            w->Start();
            OrrinEngine::Transform* p = BenchmarkObject("Item", column);
            p->set_localPosition(t->get_localPosition());
            plain.emplace_back(p);
        }
        touch.Reset(ScriptRuntime::New<UiToolkit::UICamera::MouseOrTouch>());
        UiToolkit::UICamera::currentCamera = camera.Get();
        UiToolkit::UICamera::currentScheme = UiToolkit::UICamera::ControlScheme::Touch;
    }

    // The finger down at the middle of the screen, as the UI camera leaves things for a press.
    void Press(bool pressed)
    {
        UiToolkit::UICamera::currentTouch = touch.Get();
        UiToolkit::UICamera::currentTouchID = 1;
        UiToolkit::UICamera::lastWorldPosition = Vector3();
        touch->pos = Vector2(200, 200);
        touch->totalDelta = Vector2();
        view->Press(pressed);
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// Up one pixel a frame for half the frames and back down for the rest, so the content ends where it began.
float Step(int frame)
{
    return frame < kFrames / 2 ? 1.0f : -1.0f;
}

void BM_ScrollViewDrag300Frames(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        scene.Press(true);
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const float dy = Step(frame);
            scene.touch->pos.y += dy;
            scene.touch->totalDelta.y += dy;
            scene.view->Drag();
            scene.view->LateUpdate();
            // Each step is a frame of its own for the panels, whose update runs once a frame.
            UiToolkit::UIPanel::mUpdateFrame = -1;
            scene.panel->LateUpdate();
            if (frame == kFrames / 2 - 1 && scene.view->get_transform()->get_localPosition().y != float(kFrames / 2))
                state.SkipWithError("the view did not follow the finger");
        }
        scene.Press(false);
    }
    if (scene.panel->widgets->size != kItems)
        state.SkipWithError("the panel does not hold the widgets");
    const float y = scene.view->get_transform()->get_localPosition().y;
    if (y < -0.5f || y > 0.5f)
        state.SkipWithError("the view did not come back to its start");
}
BENCHMARK(BM_ScrollViewDrag300Frames)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopMove300Frames(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const Vector3 d(0, Step(frame), 0);
            for (auto& t : scene.plain)
                t->set_localPosition(t->get_localPosition() + d);
        }
    }
    benchmark::DoNotOptimize(scene.plain.front()->get_localPosition());
}
BENCHMARK(BM_PlainLoopMove300Frames)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace UiScrollViewBench

BENCHMARK_MAIN();
