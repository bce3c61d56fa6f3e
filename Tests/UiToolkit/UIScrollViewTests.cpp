#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Services/Screen.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"

#include <gtest/gtest.h>

// The scroll view placing its content against the clip region of its panel.

namespace UIScrollViewTestsLocal
{
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using UiToolkit::Pivot;
using UiToolkit::ScrollMovement;
using UiToolkit::UIPanel;
using UiToolkit::UIScrollView;

class UIScrollViewTest : public UiToolkitSceneTest
{
protected:
    // A view on a region of 300 x 200 centred on its origin, holding one widget of the given size.
    UIScrollView* View(int width, int height, Pivot pivot = Pivot::TopLeft, Vector3 at = Vector3())
    {
        OrrinEngine::Transform* t = AddChild("View", nullptr);
        m_Panel = t->get_gameObject()->AddComponent<UIPanel>().Get();
        UIScrollView* view = t->get_gameObject()->AddComponent<UIScrollView>().Get();
        AddWidget("Content", t, width, height, pivot, at);
        return view;
    }
    Vector3 Position(UIScrollView* view) { return view->get_transform()->get_localPosition(); }
    UIPanel* m_Panel = nullptr;
};

// Awake makes an unclipped panel constrain; ResetPosition lines the content's pivot point up with the same point
// of the region by moving the view one way and the clip offset the other, from wherever it was scrolled along its
// axes.
TEST_F(UIScrollViewTest, ResetPositionAlignsTheContentPivot)
{
    const struct
    {
        ScrollMovement movement;
        Pivot contentPivot;
        Vector3 position;
        Vector2 clipOffset;
    } cases[] = {
        {ScrollMovement::Horizontal, Pivot::TopLeft, {-150, 0, 0}, {150, 0}},
        {ScrollMovement::Vertical, Pivot::TopLeft, {0, 100, 0}, {0, -100}},
        {ScrollMovement::Unrestricted, Pivot::Center, {-300, 200, 0}, {300, -200}},
        {ScrollMovement::Unrestricted, Pivot::BottomRight, {-450, 300, 0}, {450, -300}},
    };
    for (const auto& c : cases)
    {
        UIScrollView* view = View(600, 400);
        EXPECT_EQ(m_Panel->get_clipping(), UiToolkit::Clipping::ConstrainButDontClip);
        view->movement = c.movement;
        view->contentPivot = c.contentPivot;
        view->MoveRelative(
            Vector3(view->get_canMoveHorizontally() ? -37 : 0, view->get_canMoveVertically() ? 12 : 0, 0));
        view->ResetPosition();
        EXPECT_EQ(Position(view), c.position) << int(c.movement) << " " << int(c.contentPivot);
        EXPECT_EQ(m_Panel->get_clipOffset(), c.clipOffset) << int(c.movement) << " " << int(c.contentPivot);
        view->get_gameObject()->SetActive(false);
    }
}

// A disabled view, and content of no height even for a horizontal view, leave everything where it is.
TEST_F(UIScrollViewTest, ResetPositionThatChangesNothing)
{
    UIScrollView* disabled = View(600, 400);
    disabled->set_enabled(false);
    disabled->ResetPosition();
    EXPECT_EQ(Position(disabled), Vector3());
    EXPECT_EQ(m_Panel->get_clipOffset(), Vector2());

    UIScrollView* flat = View(600, 0);
    flat->ResetPosition();
    EXPECT_EQ(Position(flat), Vector3());
    EXPECT_EQ(m_Panel->get_clipOffset(), Vector2());
}

// With disableDragIfFits, content moves only when it leaves the region along an axis the view moves on; a
// region of no width stands for the whole screen width.
TEST_F(UIScrollViewTest, ShouldMove)
{
    UIScrollView* view = View(200, 100, Pivot::Center);
    EXPECT_TRUE(view->get_shouldMove());
    view->disableDragIfFits = true;
    EXPECT_FALSE(view->get_shouldMove());
    EXPECT_FALSE(view->get_shouldMoveHorizontally());

    UIScrollView* wide = View(400, 100, Pivot::Center);
    wide->disableDragIfFits = true;
    EXPECT_TRUE(wide->get_shouldMove());
    EXPECT_TRUE(wide->get_shouldMoveHorizontally());
    wide->movement = ScrollMovement::Vertical;
    EXPECT_FALSE(wide->get_shouldMove());

    const int screen = OrrinEngine::Screen::get_width();
    UIScrollView* screenWide = View(screen * 3 / 2, 100, Pivot::Center);
    screenWide->disableDragIfFits = true;
    m_Panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 0, 200));
    EXPECT_FALSE(screenWide->get_shouldMove());
}

// Restricting snaps content back inside the region but leaves an overshoot of 0.1 squared or less alone.
TEST_F(UIScrollViewTest, RestrictWithinBounds)
{
    const struct
    {
        float overshoot;
        bool moved;
    } cases[] = {{0.3f, false}, {2.0f, true}};
    for (const auto& c : cases)
    {
        UIScrollView* view = View(200, 100, Pivot::Center, Vector3(50 + c.overshoot, 0, 0));
        EXPECT_EQ(view->RestrictWithinBounds(true), c.moved) << c.overshoot;
        EXPECT_EQ(Position(view), Vector3(c.moved ? -c.overshoot : 0.0f, 0, 0)) << c.overshoot;
        EXPECT_EQ(m_Panel->get_clipOffset(), Vector2(c.moved ? c.overshoot : 0.0f, 0)) << c.overshoot;
        view->get_gameObject()->SetActive(false);
    }
}

}

namespace UIScrollViewTestsLocal
{
using UiToolkit::UIScrollView;

class UIScrollViewGlideTest : public UIScrollViewTest
{
};

// The wheel builds a pending amount that a change of direction discards; a factor of 0 turns the wheel off.
TEST_F(UIScrollViewGlideTest, WheelPendingAmount)
{
    UIScrollView* view = View(600, 400);
    view->Scroll(1);
    view->Scroll(1);
    EXPECT_FLOAT_EQ(view->mScroll, 0.5f);
    view->Scroll(-1);
    EXPECT_FLOAT_EQ(view->mScroll, -0.25f);
    view->scrollWheelFactor = 0;
    view->Scroll(-1);
    EXPECT_FLOAT_EQ(view->mScroll, -0.25f);
}

// After a wheel turn the content glides, reporting each frame, until it comes to rest and says so once: the
// pending wheel amount, sprung towards 0, must end at 0 rather than linger as the smallest float.
TEST_F(UIScrollViewGlideTest, WheelGlidesToRest)
{
    static int s_Moves;
    static int s_Stops;
    s_Moves = 0;
    s_Stops = 0;
    UIScrollView* view = View(600, 400);
    view->restrictWithinPanel = false;
    view->onMomentumMove = UIScrollView::OnDragNotification::FromLambda<UIScrollView::OnDragNotification>(
        [] { ++s_Moves; });
    view->onStoppedMoving = UIScrollView::OnDragNotification::FromLambda<UIScrollView::OnDragNotification>(
        [] { ++s_Stops; });
    Step();
    view->Scroll(-4);
    Step();
    EXPECT_EQ(s_Moves, 1);
    EXPECT_GT(Position(view).x, 0.0f);
    EXPECT_EQ(Position(view).y, 0.0f);
    Step(400);
    EXPECT_EQ(s_Stops, 1);
    EXPECT_FALSE(view->mShouldMove);
    const Vector3 rest = Position(view);
    Step(3);
    EXPECT_EQ(Position(view), rest);
    EXPECT_EQ(s_Stops, 1);
    // Offsets below 0.001 do not reach the clip region, so the two may part by a fraction of a pixel.
    EXPECT_NEAR(m_Panel->get_clipOffset().x, -rest.x, 0.01f);
}

}

namespace UIScrollViewTestsLocal
{
using UiToolkit::Pivot;
using UiToolkit::ScrollMovement;
using UiToolkit::UIScrollView;

class UIScrollViewSetUpTest : public UIScrollViewTest
{
};

// Awake turns the old axis factors into a movement and the old reset fraction into a content pivot, once.
TEST_F(UIScrollViewSetUpTest, AwakeConvertsObsoleteSettings)
{
    const struct
    {
        Vector3 scale;
        ScrollMovement movement;
        Vector2 custom;
    } cases[] = {
        {{0, 1, 0}, ScrollMovement::Vertical, {1, 0}},
        {{1, 1, 0}, ScrollMovement::Unrestricted, {1, 0}},
        {{0.5f, 0, 0}, ScrollMovement::Custom, {0.5f, 0}},
    };
    for (const auto& c : cases)
    {
        UIScrollView* view = View(10, 10);
        view->scale = c.scale;
        view->relativePositionOnReset = Vector2(1, 1);
        view->Awake();
        EXPECT_EQ(view->movement, c.movement);
        EXPECT_EQ(view->customMovement, c.custom);
        EXPECT_EQ(view->scale, Vector3());
        EXPECT_EQ(view->contentPivot, Pivot::BottomRight);
        EXPECT_EQ(view->relativePositionOnReset, Vector2());
    }
}

// Enabled views are listed; disabling one takes it off the list.
TEST_F(UIScrollViewSetUpTest, ListHoldsTheEnabledViews)
{
    UIScrollView* view = View(10, 10);
    auto* list = UIScrollView::GetList();
    EXPECT_TRUE(list->Contains(view));
    view->set_enabled(false);
    EXPECT_FALSE(list->Contains(view));
}

}

namespace UIScrollViewTestsLocal
{
using UiToolkit::ScrollDragEffect;
using UiToolkit::SpringPanel;
using UiToolkit::UIScrollView;

class UIScrollViewSpringTest : public UIScrollViewTest
{
};

// Without an instant restriction a springy view glides back to a whole unit at strength 8 and keeps its clip
// region in place meanwhile; other drag effects snap at once.
TEST_F(UIScrollViewSpringTest, RestrictGlidesBackOrSnaps)
{
    UIScrollView* snapping = View(200, 100, Pivot::Center, Vector3(50.4f + 10, 0, 0));
    snapping->dragEffect = ScrollDragEffect::Momentum;
    EXPECT_TRUE(snapping->RestrictWithinBounds(false));
    EXPECT_EQ(Position(snapping), Vector3(-10.4f, 0, 0));
    EXPECT_EQ(snapping->get_gameObject()->GetComponent<SpringPanel>().Get(), nullptr);
    snapping->get_gameObject()->SetActive(false);

    UIScrollView* view = View(200, 100, Pivot::Center, Vector3(50.4f + 10, 0, 0));
    EXPECT_TRUE(view->RestrictWithinBounds(false));
    EXPECT_EQ(Position(view), Vector3());
    SpringPanel* spring = view->get_gameObject()->GetComponent<SpringPanel>().Get();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->target, Vector3(-10, 0, 0));
    EXPECT_FLOAT_EQ(spring->strength, 8.0f);
    Step(200);
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(Position(view), Vector3(-10, 0, 0));
    EXPECT_EQ(m_Panel->get_clipOffset(), Vector2(10, 0));
}

// Arriving within 0.1 units lands exactly and reports once, with `current` naming the spring meanwhile; Begin
// clears a callback from an earlier call.
TEST_F(UIScrollViewSpringTest, SpringPanelArrivesAndReports)
{
    static int s_Finished;
    static SpringPanel* s_Current;
    s_Finished = 0;
    s_Current = nullptr;
    View(10, 10);
    OrrinEngine::GameObject* go = m_Panel->get_gameObject().Get();
    SpringPanel* spring = SpringPanel::Begin(go, Vector3(0.05f, 0, 0), 13);
    spring->onFinished = SpringPanel::OnFinished::FromLambda<SpringPanel::OnFinished>([] {
        ++s_Finished;
        s_Current = SpringPanel::current;
    });
    Step();
    EXPECT_EQ(m_Panel->get_transform()->get_localPosition(), Vector3(0.05f, 0, 0));
    EXPECT_FLOAT_EQ(m_Panel->get_clipOffset().x, -0.05f);
    EXPECT_EQ(s_Finished, 1);
    EXPECT_EQ(s_Current, spring);
    EXPECT_EQ(SpringPanel::current, nullptr);
    EXPECT_FALSE(spring->get_enabled());

    EXPECT_EQ(SpringPanel::Begin(go, Vector3(), 13), spring);
    EXPECT_EQ(spring->onFinished, nullptr);
    Step();
    EXPECT_EQ(s_Finished, 1);
}

}
