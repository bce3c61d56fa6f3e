#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The UI camera's dispatch, as the notification logs of the objects under a finger, the mouse and the keys.
// The screen is 400 x 400 pixels; "Button" covers x 0..200 and "Neighbour" x 200..400, both y 100..300.

namespace UICameraTestsLocal
{
using OrrinEngine::KeyCode;
using OrrinEngine::TouchPhase;
using OrrinEngine::Vector2;
using Strings = std::vector<std::string>;

class UICameraTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        m_Camera = AddUICamera("UI Camera", 0);
        m_Button = Widget("Button", -100, 0, 200, 200, 1);
        m_Neighbour = Widget("Neighbour", 100, 0, 200, 200, 1);
        // A click within 0.35 s of the first one a record ever made (at time 0) would be a double click.
        Frame(1.0);
        Take();
    }
    // A finger down at `from`, then one update at each point, lifted at the last one.
    void Path(Vector2 from, const std::vector<Vector2>& points)
    {
        Touch(1, TouchPhase::Began, from.x, from.y);
        Frame();
        for (Vector2 p : points)
        {
            Touch(1, TouchPhase::Moved, p.x, p.y);
            Frame();
        }
        const Vector2 end = points.empty() ? from : points.back();
        Touch(1, TouchPhase::Ended, end.x, end.y);
        Frame();
    }
    void Click(KeyCode key)
    {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }

    UiToolkit::UICamera* m_Camera = nullptr;
    UiToolkit::UIWidget* m_Button = nullptr;
    UiToolkit::UIWidget* m_Neighbour = nullptr;
};

struct TouchPathCase
{
    const char* name;
    Vector2 from;
    std::vector<Vector2> points;
    Strings expected;
};

// The drag threshold (40 px), the click threshold and the instant drag on leaving the pressed object: a small
// move clicks; a long one drags and cancels the click; a short slide onto the neighbour drags without click or
// drop; a long one drops the button on the neighbour.
TEST_F(UICameraTest, TouchPathsGiveTheirNotifications)
{
    const std::vector<TouchPathCase> cases = {
        {"30 px", {100, 200}, {{100, 215}, {100, 230}},
         {"Button:OnPress:true", "Button:OnSelect:true", "Button:OnPress:false", "Button:OnClick"}},
        {"50 px",
         {100, 200},
         {{100, 210}, {100, 220}, {100, 230}, {100, 245}, {100, 250}},
         {"Button:OnPress:true", "Button:OnDragStart", "Button:OnDragOver:Button", "Button:OnDrag", "Button:OnDrag",
          "Button:OnDragOut:Button", "Button:OnDragEnd", "Button:OnPress:false"}},
        {"10 px onto the neighbour",
         {195, 200},
         {{205, 200}},
         {"Button:OnPress:true", "Button:OnDragStart", "Button:OnDragOver:Button", "Button:OnDragOut:Button",
          "Neighbour:OnDragOver:Button", "Button:OnDrag", "Neighbour:OnDragOut:Button", "Button:OnDragEnd",
          "Button:OnPress:false"}},
        {"60 px onto the neighbour",
         {170, 200},
         {{230, 200}},
         {"Button:OnPress:true", "Button:OnDragStart", "Button:OnDragOver:Button", "Button:OnDragOut:Button",
          "Neighbour:OnDragOver:Button", "Button:OnDrag", "Neighbour:OnDragOut:Button", "Button:OnDragEnd",
          "Button:OnPress:false", "Neighbour:OnDrop:Button"}},
    };
    for (const TouchPathCase& c : cases)
    {
        Path(c.from, c.points);
        Strings log = Take();
        // The selection follows the press; it is the same button after the first case.
        std::erase(log, "Button:OnSelect:false");
        if (c.expected[1] != "Button:OnSelect:true")
            std::erase(log, "Button:OnSelect:true");
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(UiToolkit::UICamera::get_touchCount(), 0) << c.name;
    }
}

// A touch double click comes from the platform's tap count; a tap count of 1 clicks once.
TEST_F(UICameraTest, TapCountAboveOneDoubleClicks)
{
    for (int taps : {1, 2})
    {
        Touch(1, TouchPhase::Began, 100, 200, taps);
        Frame();
        Touch(1, TouchPhase::Ended, 100, 200, taps);
        Frame();
        Strings log = Take();
        EXPECT_EQ(std::count(log.begin(), log.end(), "Button:OnDoubleClick"), taps - 1) << taps;
        EXPECT_EQ(std::count(log.begin(), log.end(), "Button:OnClick"), 1) << taps;
    }
}

// Mouse clicks keep their record's click time: 0.3 s apart is a double click, 0.4 s apart is not. The mouse
// is not processed in the first frame after the last touch.
TEST_F(UICameraTest, MouseDoubleClickWithinTheInterval)
{
    m_Camera->useMouse = true;
    Mouse(100, 200);
    Touch(1, TouchPhase::Began, 300, 200);
    Frame();
    Touch(1, TouchPhase::Ended, 300, 200);
    Frame();
    Take();
    // The first frame without touches skips the mouse, even with a button down.
    Key(KeyCode::Mouse0, true);
    Frame();
    EXPECT_EQ(Take(), Strings{});
    Key(KeyCode::Mouse0, false);
    Frame();
    Take();
    for (double gap : {0.3, 0.4})
    {
        // The clicks happen in the frames of the releases, `gap` apart.
        Key(KeyCode::Mouse0, true);
        Frame(0.05);
        Key(KeyCode::Mouse0, false);
        Frame(0.05);
        Take();
        Key(KeyCode::Mouse0, true);
        Frame(gap - 0.05);
        Key(KeyCode::Mouse0, false);
        Frame(0.05);
        const Strings log = Take();
        EXPECT_EQ(std::count(log.begin(), log.end(), "Button:OnClick"), 1) << gap;
        EXPECT_EQ(std::count(log.begin(), log.end(), "Button:OnDoubleClick"), gap < 0.35 ? 1 : 0) << gap;
        Frame(1.0);
        Take();
    }
}

// Without multi-touch only the first touch of a frame counts, as touch 1; the second finger is ignored.
TEST_F(UICameraTest, SingleTouchTakesTheFirstFingerOnly)
{
    m_Camera->allowMultiTouch = false;
    Touch(5, TouchPhase::Began, 100, 200);
    Touch(6, TouchPhase::Began, 300, 200);
    Frame();
    EXPECT_TRUE(UiToolkit::UICamera::IsPressed(m_Button->get_gameObject().Get()));
    EXPECT_FALSE(UiToolkit::UICamera::IsPressed(m_Neighbour->get_gameObject().Get()));
    EXPECT_EQ(UiToolkit::UICamera::get_touchCount(), 1);
    Touch(5, TouchPhase::Ended, 100, 200);
    Touch(6, TouchPhase::Stationary, 300, 200);
    Frame();
    const Strings log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button:OnClick"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Neighbour:OnPress:true"), 0);
}

// A missing object is never pressed, even while a record presses nothing.
TEST_F(UICameraTest, NothingPressedIsNotAPressOfNull)
{
    EXPECT_FALSE(UiToolkit::UICamera::IsPressed(nullptr));
    Touch(1, TouchPhase::Began, 100, 200);
    Frame();
    EXPECT_FALSE(UiToolkit::UICamera::IsPressed(nullptr));
    EXPECT_TRUE(UiToolkit::UICamera::IsPressed(m_Button->get_gameObject().Get()));
}

// The event handler is the enabled camera of highest depth, and the next one takes over when it is disabled.
TEST_F(UICameraTest, EventHandlerIsTheDeepestEnabledCamera)
{
    UiToolkit::UICamera* high = AddUICamera("High Camera", 10);
    EXPECT_EQ(UiToolkit::UICamera::get_eventHandler(), high);
    EXPECT_FALSE(m_Camera->get_handlesEvents());
    high->set_enabled(false);
    EXPECT_EQ(UiToolkit::UICamera::get_eventHandler(), m_Camera);
    Path({100, 200}, {});
    EXPECT_EQ(Take().back(), "Button:OnClick");
}

// A camera of higher depth that hits nothing lets the next one answer, and the current camera ends at the one
// that answered; a point on the screen's right edge (viewport 1) is still tested.
TEST_F(UICameraTest, NextCameraAnswersAndTheEdgeCounts)
{
    UiToolkit::UICamera* high = AddUICamera("High Camera", 10);
    high->get_cachedCamera()->set_cullingMask(0);
    UiToolkit::UIWidget* edge = Widget("Edge", 200, -150, 40, 40, 1);
    Frame();
    ASSERT_TRUE(UiToolkit::UICamera::Raycast(OrrinEngine::Vector3(400, 50, 0)));
    EXPECT_EQ(UiToolkit::UICamera::hoveredObject, edge->get_gameObject().Get());
    EXPECT_EQ(UiToolkit::UICamera::currentCamera, m_Camera->get_cachedCamera());
    EXPECT_FALSE(UiToolkit::UICamera::Raycast(OrrinEngine::Vector3(401, 50, 0)));
}

// Among overlapping widgets the deepest wins, whatever is nearer; a panel that clips the deeper one away
// at that point leaves it to the shallower one.
TEST_F(UICameraTest, DeepestVisibleWidgetWins)
{
    UiToolkit::UIWidget* low = Widget("Depth5", -100, 150, 80, 80, 5);
    low->get_transform()->set_localPosition(OrrinEngine::Vector3(-100, 150, -1));
    UiToolkit::UIPanel* clip = AddComponentOn<UiToolkit::UIPanel>("Clip", m_Panel->get_transform().Get());
    UiToolkit::UIWidget* high = Widget("Depth7", -100, 150, 80, 80, 7, clip->get_transform().Get());
    Frame();
    ASSERT_TRUE(UiToolkit::UICamera::Raycast(OrrinEngine::Vector3(100, 350, 0)));
    EXPECT_EQ(UiToolkit::UICamera::hoveredObject, high->get_gameObject().Get());
    clip->set_clipping(UiToolkit::UIDrawCall::Clipping::SoftClip);
    clip->set_baseClipRegion(OrrinEngine::Vector4(-100, 0, 80, 80));
    Frame();
    ASSERT_TRUE(UiToolkit::UICamera::Raycast(OrrinEngine::Vector3(100, 350, 0)));
    EXPECT_EQ(UiToolkit::UICamera::hoveredObject, low->get_gameObject().Get());
}

// The generic handler gets a copy of every notification, once when it is itself the receiver.
TEST_F(UICameraTest, GenericHandlerGetsACopy)
{
    UiToolkit::UICamera::set_genericEventHandler(m_Neighbour->get_gameObject().Get());
    Path({100, 200}, {});
    Strings log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button:OnClick"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Neighbour:OnClick"), 1);
    Path({300, 200}, {});
    log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Neighbour:OnClick"), 1);
}

// A handler that notifies again without end is cut off after 11 nested levels, and the counter recovers.
TEST_F(UICameraTest, NestedNotificationsStopAfterElevenLevels)
{
    UiInputTest::Recursions() = 0;
    UiToolkit::UICamera::Notify(m_Button->get_gameObject().Get(), "Recurse", nullptr);
    EXPECT_EQ(UiInputTest::Recursions(), 11);
    EXPECT_EQ(UiToolkit::UICamera::mNotifying, 0);
    Path({100, 200}, {});
    EXPECT_EQ(Take().back(), "Button:OnClick");
}

// The submit key presses, releases and clicks the selection; a second press within 0.35 s double-clicks.
TEST_F(UICameraTest, ReturnKeyClicksTheSelection)
{
    m_Camera->useKeyboard = true;
    UiToolkit::UICamera::set_selectedObject(m_Button->get_gameObject().Get());
    EXPECT_EQ(UiToolkit::UICamera::currentScheme, UiToolkit::UICameraControlScheme::Controller);
    EXPECT_EQ(Take(), Strings{"Button:OnSelect:true"});
    Key(KeyCode::Return, true);
    Frame(0.1);
    EXPECT_EQ(Take(), Strings{"Button:OnPress:true"});
    EXPECT_EQ(UiToolkit::UICamera::get_touchCount(), 1);
    Key(KeyCode::Return, false);
    Frame(0.1);
    EXPECT_EQ(Take(), (Strings{"Button:OnPress:false", "Button:OnClick"}));
    Click(KeyCode::Return);
    EXPECT_EQ(Take(), (Strings{"Button:OnPress:true", "Button:OnPress:false", "Button:OnClick", "Button:OnDoubleClick"}));
}

// A controller axis beyond 0.75 sends its direction key once and then every 0.25 s while held; 0.7 is silent.
TEST_F(UICameraTest, AxisRepeatsEveryQuarterSecond)
{
    m_Camera->useController = true;
    static float s_Axis = 0.0f;
    UiToolkit::UICamera::GetAxis = UiToolkit::UICamera::GetAxisFunc::FromLambda<UiToolkit::UICamera::GetAxisFunc>(
        [](System::String* name) { return name->ToUtf8() == "Vertical" ? s_Axis : 0.0f; });
    UiToolkit::UICamera::set_selectedObject(m_Button->get_gameObject().Get());
    Take();
    const std::string up = "Button:OnKey:" + std::to_string(int(KeyCode::UpArrow));
    for (float value : {0.9f, 0.7f})
    {
        s_Axis = value;
        int keys = 0;
        // 30 frames of 1/60 s: at 0, 0.25 (well, the first frame past it) and past 0.5 s the key repeats.
        for (int i = 0; i < 40; ++i)
        {
            Frame(1.0 / 60.0);
            const Strings log = Take();
            keys += int(std::count(log.begin(), log.end(), up));
        }
        EXPECT_EQ(keys, value > 0.75f ? 3 : 0) << value;
        s_Axis = 0.0f;
        Frame(1.0);
        Take();
    }
}

// A change of the screen size broadcasts "UpdateAnchors" below every root once, then calls the resize
// listener; a frame without a change sends nothing.
TEST_F(UICameraTest, ScreenResizeUpdatesAnchorsOnce)
{
    AddComponentOn<UiToolkit::UIRoot>("Root");
    static int s_Resized = 0;
    s_Resized = 0;
    UiToolkit::UICamera::onScreenResize =
        UiToolkit::UICamera::OnScreenResize::FromLambda<UiToolkit::UICamera::OnScreenResize>([] { ++s_Resized; });
    Frame();
    EXPECT_EQ(s_Resized, 0);
    GetScreenManager().SetScreenSize(300, 400);
    Frame();
    Frame();
    EXPECT_EQ(s_Resized, 1);
    GetScreenManager().SetScreenSize(400, 400);
}

// A top panel seen by a 3D event camera carries a kinematic body without gravity, so its widgets' colliders move
// with it: a tap at the place the panel moved to reaches the widget. A panel inside another gets none, nor does
// one seen by a 2D event camera.
TEST_F(UICameraTest, PanelsOfA3DEventCameraRideAKinematicBody)
{
    auto body = [](UiToolkit::UIPanel* panel) {
        ScriptRuntime::Ref<OrrinEngine::Rigidbody> rb = panel->get_gameObject()->GetComponent<OrrinEngine::Rigidbody>();
        return rb.Get() ? ScriptingObjectToNative<Rigidbody>(reinterpret_cast<ScriptingObjectPtr>(rb.Get())) : nullptr;
    };
    UiToolkit::UIPanel* inner = AddComponentOn<UiToolkit::UIPanel>("Inner", m_Panel->get_transform().Get());
    Frame();
    Rigidbody* rb = body(m_Panel);
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->GetIsKinematic());
    EXPECT_FALSE(rb->GetUseGravity());
    EXPECT_EQ(body(inner), nullptr);

    m_Panel->get_transform()->set_localPosition(OrrinEngine::Vector3(0, 120, 0));
    Frame();
    Take();
    Path({100, 320}, {});
    EXPECT_EQ(Take().back(), "Button:OnClick");
    // A widget of the inner panel rides the outer panel's body, and follows its own panel's moves.
    Widget("Inner Button", 0, 0, 40, 40, 5, inner->get_transform().Get());
    Frame();
    inner->get_transform()->set_localPosition(OrrinEngine::Vector3(150, -200, 0));
    Frame();
    Take();
    Path({350, 120}, {});
    EXPECT_EQ(Take().back(), "Inner Button:OnClick");

    m_Camera->eventType = UiToolkit::UICamera::EventType::UI_2D;
    UiToolkit::UIPanel* flat = AddComponentOn<UiToolkit::UIPanel>("Flat");
    Frame();
    EXPECT_EQ(body(flat), nullptr);
}

}
