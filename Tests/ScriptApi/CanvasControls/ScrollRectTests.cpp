#include <cmath>

#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasControls/ScrollRect.h"
#include "ScriptApi/CanvasControls/Scrollbar.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"

namespace
{
namespace SE = OrrinEngine;
namespace ES = OrrinEngine::EventSystems;
using SE::UI::MovementType;
using SE::UI::ScrollRect;

// A 500 x 500 view at the canvas centre whose content, 1000 high and pinned to the view's top, scrolls vertically.
// The test clock drives the frames, so times are exact.
class ScrollRectTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        CanvasUITest::SetUp();
        AddEventSystem();
        Orrin::GameObject* view = MakeObject("View");
        Place(view, 0, 0, 500, 500);
        Orrin::GameObject* content = MakeObject("Content", view);
        m_Content = ScriptRect(content);
        m_Content->set_anchorMin(SE::Vector2(0, 1));
        m_Content->set_anchorMax(SE::Vector2(1, 1));
        m_Content->set_pivot(SE::Vector2(0.5f, 1));
        m_Content->set_sizeDelta(SE::Vector2(0, 1000));
        m_Content->set_anchoredPosition(SE::Vector2(0, 0));
        m_Scroll = AddScript<ScrollRect>(view);
        m_Scroll->set_content(m_Content);
        m_Scroll->set_horizontal(false);
        StepFor(0.1);
    }
    float ContentY() { return m_Content->get_anchoredPosition().y; }

    SE::RectTransform* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
};

// Guards the elastic rule: pulling the content 100 past the top edge of the 500 view shows
// (1 - 1 / (100 * 0.55 / 500 + 1)) * 500, about 49.5, and after release it springs back within a few elasticity
// times; the scrollbar shows the visible half and follows.
TEST_F(ScrollRectTest, ElasticStretchAndSpringBack)
{
    Orrin::GameObject* barObject = MakeObject("Bar");
    auto* bar = AddScript<SE::UI::Scrollbar>(barObject);
    bar->set_direction(SE::UI::ScrollbarDirection::BottomToTop);
    m_Scroll->set_verticalScrollbar(bar);
    ES::PointerEventData* drag = LeftPointer(200, 150);
    m_Scroll->OnBeginDrag(drag);
    drag->set_position(SE::Vector2(200, 50));
    m_Scroll->OnDrag(drag);
    EXPECT_NEAR(ContentY(), -(1 - 1 / (100 * 0.55f / 500 + 1)) * 500, 1e-3f);
    EXPECT_NEAR(ContentY(), -49.5f, 0.1f);
    m_Scroll->OnEndDrag(drag);
    StepFor(1.0);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_NEAR(bar->get_size(), 0.5f, 1e-3f);
    EXPECT_NEAR(bar->get_value(), 1, 1e-3f) << "the content's top is at the view's top";
    bar->set_value(0);
    EXPECT_NEAR(ContentY(), 500, 1e-3f) << "the scrollbar moves the content";
}

// Guards the inertia: a release at 1000 units a second with the default rate keeps about 135 after one second and
// stops once below 1 a second; unrestricted, nothing pulls it back.
TEST_F(ScrollRectTest, InertiaDecaysAndStops)
{
    m_Scroll->set_movementType(MovementType::Unrestricted);
    m_Scroll->set_velocity(SE::Vector2(0, 1000));
    StepFor(1.0);
    EXPECT_NEAR(m_Scroll->get_velocity().y, 135, 2);
    StepFor(3.0);
    EXPECT_EQ(m_Scroll->get_velocity().y, 0);
    const float stopped = ContentY();
    Step();
    EXPECT_EQ(ContentY(), stopped);
}

// Guards the clamped rule: neither the wheel nor the velocity carries the content past an edge.
TEST_F(ScrollRectTest, ClampedNeverPassesAnEdge)
{
    m_Scroll->set_movementType(MovementType::Clamped);
    m_Scroll->set_velocity(SE::Vector2(0, -3000));
    for (int frame = 0; frame < 30; ++frame)
    {
        Step();
        EXPECT_GE(ContentY(), -1e-3f);
    }
    m_Scroll->set_velocity(SE::Vector2(0, 6000));
    for (int frame = 0; frame < 30; ++frame)
    {
        Step();
        EXPECT_LE(ContentY(), 500 + 1e-3f);
    }
    ES::PointerEventData* wheel = LeftPointer(200, 150);
    wheel->set_scrollDelta(SE::Vector2(0, -40));
    m_Scroll->OnScroll(wheel);
    EXPECT_LE(ContentY(), 500 + 1e-3f);
    wheel->set_scrollDelta(SE::Vector2(3, 0));
    m_Scroll->set_movementType(MovementType::Unrestricted);
    const float before = ContentY();
    m_Scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(ContentY(), before + 3) << "a vertical view takes the larger wheel component";
}

// Guards the two divisions: a frame of no time while dragging measures no speed, and a view of no size stretches
// nothing; neither leaves a NaN in the velocity or the position.
TEST_F(ScrollRectTest, ZeroFrameTimeAndZeroViewStayFinite)
{
    ES::PointerEventData* drag = LeftPointer(200, 150);
    m_Scroll->OnBeginDrag(drag);
    drag->set_position(SE::Vector2(200, 170));
    m_Scroll->OnDrag(drag);
    Step(0.0);
    ASSERT_EQ(SE::Time::get_unscaledDeltaTime(), 0);
    EXPECT_TRUE(std::isfinite(m_Scroll->get_velocity().y));
    m_Scroll->OnEndDrag(drag);
    Step(0.0);
    Step();
    EXPECT_TRUE(std::isfinite(ContentY()));
    EXPECT_TRUE(std::isfinite(m_Scroll->get_velocity().y));

    Place(NativeObject(m_Scroll->get_gameObject().Get()), 0, 0, 0, 0);
    drag->set_position(SE::Vector2(200, 150));
    m_Scroll->OnBeginDrag(drag);
    drag->set_position(SE::Vector2(200, 50));
    m_Scroll->OnDrag(drag);
    EXPECT_TRUE(std::isfinite(ContentY()));
    EXPECT_EQ(ScrollRect::RubberDelta(100, 0), 0);
}
} // namespace
