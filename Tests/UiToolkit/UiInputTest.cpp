/*
 * Drives UI cameras with scripted input and records what reaches the widgets. A test queues
 * touches and sets keys or the mouse, then calls Frame, which steps the scene; the UI camera
 * fetches the touches through static callbacks that read one shared list. Each object made by
 * Widget carries a behaviour that turns the notifications it gets into strings in one shared
 * vector, which the test reads or drains. Input given between two frames belongs to the next one,
 * so the order is queue, Frame, then check the log.
 */
#include "Tests/UiToolkit/UiInputTest.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Physics/BoxCollider.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

#include <sstream>

namespace UiInputTestSupport
{
std::vector<std::string> g_Log;
// SetUp leaves this count alone; Recursions() returns it by reference, so a test can zero it
// before counting.
int g_Recursions = 0;
// A script list behind a static pointer, so the collector sees the queued touches.
System::Collections::Generic::List<UiToolkit::UICamera::Touch*>* g_Touches = nullptr;

// Logs every notification of the UI camera that reaches its object.
class MessageLog : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MessageLog)
public:
    MessageLog() {}
    // The object's name leads each entry, so a press on a widget named "A" reads "A:OnPress:true"
    // and tests can tell the receivers apart.
    void Add(const std::string& message) { g_Log.push_back(get_gameObject()->get_name()->ToUtf8() + ":" + message); }
    static std::string Name(OrrinEngine::GameObject* go) { return go ? go->get_name()->ToUtf8() : "null"; }
    void OnHover(bool isOver) { Add(std::string("OnHover:") + (isOver ? "true" : "false")); }
    void OnPress(bool isPressed) { Add(std::string("OnPress:") + (isPressed ? "true" : "false")); }
    void OnSelect(bool selected) { Add(std::string("OnSelect:") + (selected ? "true" : "false")); }
    void OnClick() { Add("OnClick"); }
    void OnDoubleClick() { Add("OnDoubleClick"); }
    void OnDragStart() { Add("OnDragStart"); }
    void OnDrag(OrrinEngine::Vector2) { Add("OnDrag"); }
    void OnDragOver(OrrinEngine::GameObject* go) { Add("OnDragOver:" + Name(go)); }
    void OnDragOut(OrrinEngine::GameObject* go) { Add("OnDragOut:" + Name(go)); }
    void OnDragEnd() { Add("OnDragEnd"); }
    void OnDrop(OrrinEngine::GameObject* go) { Add("OnDrop:" + Name(go)); }
    void OnKey(OrrinEngine::KeyCode key) { Add("OnKey:" + std::to_string(int(key))); }
    void OnTooltip(bool show) { Add(std::string("OnTooltip:") + (show ? "true" : "false")); }
    // std::to_string writes six decimals, so a delta of 0.5 is logged as "OnScroll:0.500000".
    void OnScroll(float delta) { Add("OnScroll:" + std::to_string(delta)); }
    void Recurse()
    {
        // Counted before notifying, so the innermost call is included. Nothing here ends the
        // recursion; the count shows how deep Notify lets it go.
        ++g_Recursions;
        UiToolkit::UICamera::Notify(get_gameObject().Get(), "Recurse", nullptr);
    }
};

void Populate()
{
    ScriptRuntime::ClassOf<MessageLog>();
}
SCRIPT_DEFINE_IMAGE(Image, "UiInputTests.dll", Populate)
}

// Notify addresses a handler by its name string, as Recurse shows, so the handlers are listed
// here; Add and Name are plain C++ helpers and stay out.
SCRIPT_DEFINE_CLASS(UiInputTestSupport::MessageLog, OrrinEngine::ScriptBehaviour, "", "MessageLog",
                    UiInputTestSupport::Image)
{
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(OnDragEnd);
    SCRIPT_METHOD(OnDrop);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(OnTooltip);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(Recurse);
}

using UiInputTestSupport::g_Log;
using UiInputTestSupport::g_Touches;

UiInputTest::UiInputTest()
{
    // Set in the constructor because the base SetUp reads it to choose the scene's script images;
    // after that call it would be too late for MessageLog.
    m_TestImage = UiInputTestSupport::Image();
}

void UiInputTest::SetUp()
{
    UiToolkitSceneTest::SetUp();
    RegisterTestClasses<::Camera, InputManager>();
    EnsurePhysicsStarted();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    ResolveClassMessageHandlers();
    // Once more after the first resolve: registered only before it, the transform-change handlers did not reach
    // the box colliders, bodies and cameras the tests move (a moved widget kept its old hit area, a panel's body
    // left its widgets' colliders behind, a panned camera kept its view).
    ::Camera::InitializeClass();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    ResolveClassMessageHandlers();
    m_Physics = CreatePhysicsManagerInSlot();
    m_Input = CreateObjectFromCode<InputManager>();
    SetManagerInSlot(kInputManagerSlot, m_Input);
    // Window and screen match the camera's 400 units of height, so one pixel is one unit and the
    // centre pixel (200, 200) looks at the world origin. A widget at (-100, 0) is touched at (100,
    // 200).
    SetCameraWindowRect(Rectf(0, 0, 400, 400));
    GetScreenManager().SetScreenSize(400, 400);
    g_Log.clear();
    g_Touches = ScriptRuntime::New<System::Collections::Generic::List<UiToolkit::UICamera::Touch*>>();
    // The callbacks are static members of UICamera too, so the reset comes first and cannot undo
    // them. They capture nothing and read g_Touches when called, so they follow the list made for
    // this test.
    UiToolkit::UICamera::ResetStaticState();
    UiToolkit::UICamera::GetInputTouchCount =
        UiToolkit::UICamera::GetTouchCountCallback::FromLambda<UiToolkit::UICamera::GetTouchCountCallback>(
            [] { return g_Touches->get_Count(); });
    UiToolkit::UICamera::GetInputTouch =
        UiToolkit::UICamera::GetTouchCallback::FromLambda<UiToolkit::UICamera::GetTouchCallback>(
            [](int32_t i) { return g_Touches->get_Item(i); });
    m_Panel = AddComponentOn<UiToolkit::UIPanel>("Panel");
}

void UiInputTest::TearDown()
{
    g_Touches = nullptr;
    // The scene goes down while the input and physics managers are still in their slots, so its
    // components can still reach them as they are destroyed.
    UiToolkitSceneTest::TearDown();
    UiToolkit::UICamera::ResetStaticState();
    ClearCameraWindowRect();
    // Each slot is emptied before its manager is destroyed, so that it does not point at a dead
    // object in between.
    SetManagerInSlot(kInputManagerSlot, nullptr);
    DestroyObjectImmediately(m_Input);
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroyObjectImmediately(m_Physics);
}

UiToolkit::UICamera* UiInputTest::AddUICamera(const char* name, float depth)
{
    OrrinEngine::Transform* t = AddChild(name, nullptr);
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = t->get_gameObject();
    ScriptRuntime::Ref<OrrinEngine::Camera> cam = go->AddComponent<OrrinEngine::Camera>();
    cam->set_orthographic(true);
    // This is half the view's height, so 200 shows 400 units.
    cam->set_orthographicSize(200.0f);
    // The widgets lie at the camera's own depth, z = 0, so the near plane has to be behind the
    // camera for them to be inside the view.
    cam->set_nearClipPlane(-10.0f);
    cam->set_farClipPlane(10.0f);
    cam->set_depth(depth);
    return go->AddComponent<UiToolkit::UICamera>().Get();
}

UiToolkit::UIWidget* UiInputTest::Widget(const char* name, float x, float y, int width, int height, int depth,
                                         OrrinEngine::Transform* parent)
{
    UiToolkit::UIWidget* w =
        AddWidget(name, parent ? parent : m_Panel->get_transform().Get(), width, height, UiToolkit::Pivot::Center,
                  OrrinEngine::Vector3(x, y, 0));
    w->mDepth = depth;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = w->get_gameObject();
    go->AddComponent<UiInputTestSupport::MessageLog>();
    // The collider comes after the size, position and depth are set, so that it is made from the
    // final values.
    UiToolkit::DORUTools::AddWidgetCollider(go.Get());
    return w;
}

void UiInputTest::Touch(int finger, OrrinEngine::TouchPhase phase, float x, float y, int taps)
{
    auto* touch = ScriptRuntime::New<UiToolkit::UICamera::Touch>();
    touch->fingerId = finger;
    touch->phase = phase;
    touch->position = OrrinEngine::Vector2(x, y);
    touch->tapCount = taps;
    // Only queued: the UI camera sees it in the next Frame. Several calls before one Frame put
    // several fingers into the same frame.
    g_Touches->Add(touch);
}

void UiInputTest::Key(OrrinEngine::KeyCode key, bool down)
{
    m_Input->SetKeyState(int(key), down ? 1 : 0);
}

void UiInputTest::Mouse(float x, float y)
{
    m_Input->SetMousePosition(Vector2f(x, y));
}

void UiInputTest::Frame(double seconds)
{
    Step(1, seconds);
    // Cleared after the step, so a touch lasts one frame and a finger held down must be queued
    // again for each. The input frame ends last, so key changes made before the call are still
    // fresh during the step.
    g_Touches->Clear();
    m_Input->InputEndFrame();
}

// Takes steps + 2 frames. From (100, 200) to (200, 200) in 4 steps, the finger begins at x = 100,
// moves to 125, 150, 175 and 200, and ends at 200, so the lift adds no movement. With 0 steps it
// goes straight from the start to the lift at the target.
void UiInputTest::Slide(OrrinEngine::Vector2 from, OrrinEngine::Vector2 to, int steps)
{
    Touch(1, OrrinEngine::TouchPhase::Began, from.x, from.y);
    Frame();
    for (int i = 1; i <= steps; ++i)
    {
        const float f = float(i) / float(steps);
        Touch(1, OrrinEngine::TouchPhase::Moved, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        Frame();
    }
    Touch(1, OrrinEngine::TouchPhase::Ended, to.x, to.y);
    Frame();
}

int& UiInputTest::Recursions()
{
    return UiInputTestSupport::g_Recursions;
}

std::vector<std::string>& UiInputTest::Log()
{
    return g_Log;
}

std::vector<std::string> UiInputTest::Take()
{
    std::vector<std::string> taken;
    // The swap leaves the shared log empty, so the next Take returns only what was logged after
    // this one.
    taken.swap(g_Log);
    return taken;
}
