#include "ScriptApi/Maths/Vector4.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIDragScrollView.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollBar.h"
#include "UiToolkit/UIScrollView.h"

#include <gtest/gtest.h>

// Fingers dragging a clipped scroll view through the UI camera: the content follows, glides on and springs
// back inside; its scroll bar shows where it is and fades in and out with the drag; centring picks a child.

namespace UIScrollViewDragTestsLocal
{
using OrrinEngine::TouchPhase;
using UiToolkit::UIScrollBar;
using UiToolkit::UIScrollView;

class UIScrollViewDragTest : public UiInputTest
{
protected:
    // A vertical view on a region of 300 x 200 around the origin holding five rows of 300 x 100 with the
    // top row's top at the region's top, and a scroll bar that shows while dragging.
    void SetUp() override
    {
        UiInputTest::SetUp();
        AddUICamera("Camera", 0);
        m_Panel->set_clipping(UiToolkit::Clipping::SoftClip);
        m_Panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 300, 200));
        m_Panel->set_clipSoftness(OrrinEngine::Vector2());
        m_View = m_Panel->get_gameObject()->AddComponent<UIScrollView>().Get();
        m_View->movement = UiToolkit::ScrollMovement::Vertical;
        m_View->showScrollBars = UIScrollView::ShowCondition::WhenDragging;
        for (int i = 0; i < 5; ++i)
        {
            const std::string name = "Row" + std::to_string(i);
            UiToolkit::UIWidget* row = Widget(name.c_str(), 0, 50 - 100 * i, 300, 100, 1);
            row->get_gameObject()->AddComponent<UiToolkit::UIDragScrollView>();
        }
        // The bar sits on a panel of its own, outside the moving content.
        UiToolkit::UIPanel* bars = AddComponentOn<UiToolkit::UIPanel>("Bars");
        m_Bar = AddComponentOn<UIScrollBar>("Bar", bars->get_transform().Get());
        m_Bar->mFG = AddWidget("Thumb", m_Bar->get_transform().Get(), 10, 200);
        m_Bar->mValue = 0.0f;
        m_View->verticalScrollBar = m_Bar;
        // The bar shows at first where the content can move, and fades out over a third of a second.
        Frame();
        EXPECT_NEAR(m_Bar->get_alpha(), 0.95f, 1e-4f);
        for (int i = 0; i < 20; ++i)
            Frame();
    }
    float Y() { return m_View->get_transform()->get_localPosition().y; }
    // Screen points: the screen is 400 x 400 with the world origin at its middle.
    void Finger(TouchPhase phase, float worldY)
    {
        Touch(1, phase, 200, 200 + worldY);
        Frame();
    }
    // Lets a spring finish.
    void Settle()
    {
        for (int f = 0; f < 240; ++f)
            Frame();
    }
    UIScrollView* m_View = nullptr;
    UIScrollBar* m_Bar = nullptr;
};

// The first movement past the touch threshold only starts the drag; after it the content follows the finger
// one to one, glides on after the release and comes to rest inside its range.
TEST_F(UIScrollViewDragTest, ContentFollowsTheFingerAndGlides)
{
    Finger(TouchPhase::Began, 20);
    Finger(TouchPhase::Moved, 70);
    EXPECT_EQ(Y(), 0.0f);
    Finger(TouchPhase::Moved, 120);
    EXPECT_FLOAT_EQ(Y(), 50.0f);
    Finger(TouchPhase::Moved, 160);
    EXPECT_FLOAT_EQ(Y(), 90.0f);
    Finger(TouchPhase::Ended, 160);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_GT(Y(), 90.0f);
    for (int i = 0; i < 600; ++i)
        Frame();
    EXPECT_GT(Y(), 90.0f);
    EXPECT_LE(Y(), 300.0f);
    EXPECT_NEAR(m_Panel->get_clipOffset().y, -Y(), 0.01f);
}

// Released inside the range, a view without a drag effect stays where the finger left it, while one with
// momentum glides on.
TEST_F(UIScrollViewDragTest, ReleaseWithoutEffectStopsAndWithMomentumGlides)
{
    for (UIScrollView::DragEffect effect : {UIScrollView::DragEffect::None, UIScrollView::DragEffect::Momentum})
    {
        m_View->dragEffect = effect;
        m_View->ResetPosition();
        Frame();
        Finger(TouchPhase::Began, 20);
        Finger(TouchPhase::Moved, 70);
        Finger(TouchPhase::Moved, 120);
        Finger(TouchPhase::Moved, 160);
        ASSERT_FLOAT_EQ(Y(), 90.0f) << int(effect);
        Finger(TouchPhase::Ended, 160);
        for (int i = 0; i < 120; ++i)
            Frame();
        if (effect == UIScrollView::DragEffect::None)
            EXPECT_FLOAT_EQ(Y(), 90.0f);
        else
            EXPECT_GT(Y(), 95.0f);
    }
}

// Pulled past the top the content follows at half speed and springs back once let go.
TEST_F(UIScrollViewDragTest, PastTheEdgeAtHalfSpeedThenSpringsBack)
{
    Finger(TouchPhase::Began, 80);
    Finger(TouchPhase::Moved, 30);
    Finger(TouchPhase::Moved, -30);
    EXPECT_NEAR(Y(), -60.0f, 1e-3f) << "a step that starts inside the range is followed in full";
    Finger(TouchPhase::Moved, -90);
    EXPECT_NEAR(Y(), -90.0f, 1e-3f);
    Finger(TouchPhase::Ended, -90);
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

// The bar covers view / content of the track (0.4 here, not the nearly full bar a second division gave) at
// every position, its value follows the scrolled share; it fades in at 6 a second while the finger is down and
// out at 3 a second once the content rests.
TEST_F(UIScrollViewDragTest, ScrollBarSizeValueAndFading)
{
    EXPECT_FLOAT_EQ(m_Bar->get_barSize(), 0.4f);
    EXPECT_FLOAT_EQ(m_Bar->get_value(), 0.0f);
    EXPECT_FLOAT_EQ(m_Bar->get_alpha(), 0.0f);

    // Without momentum the content rests as soon as the finger does.
    m_View->smoothDragStart = false;
    m_View->dragEffect = UIScrollView::DragEffect::None;
    Finger(TouchPhase::Began, 0);
    EXPECT_FLOAT_EQ(m_Bar->get_alpha(), 0.0f) << "a press alone is no drag";
    Finger(TouchPhase::Moved, 75);
    Finger(TouchPhase::Moved, 150);
    EXPECT_NEAR(m_Bar->get_alpha(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(Y(), 150.0f);
    EXPECT_FLOAT_EQ(m_Bar->get_barSize(), 0.4f);
    EXPECT_FLOAT_EQ(m_Bar->get_value(), 0.5f);
    Frame();
    EXPECT_NEAR(m_Bar->get_alpha(), 0.3f, 1e-4f) << "a finger held still still drags";

    Finger(TouchPhase::Ended, 150);
    EXPECT_NEAR(m_Bar->get_alpha(), 0.25f, 1e-4f);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_NEAR(m_Bar->get_alpha(), 0.05f, 1e-4f);
    Frame();
    EXPECT_FLOAT_EQ(m_Bar->get_alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Y(), 150.0f);
}

// Released with a centring child, the view springs to put the row nearest the region's centre there.
TEST_F(UIScrollViewDragTest, CentringPicksTheNearestRow)
{
    const struct
    {
        float from;
        float to;
        float restY;
    } cases[] = {
        {0, 130, 150.0f}, // rows 1 and 2 at 80 and -20 from the centre
        {0, 60, 50.0f},   // row 1 at 10
        // Under the touch threshold and on one row nothing moves: rows 0 and 1 tie at 50 and the first wins.
        {10, 30, -50.0f},
    };
    m_Panel->get_gameObject()->AddComponent<UiToolkit::UICenterOnChild>();
    m_View->smoothDragStart = false;
    m_View->dragEffect = UIScrollView::DragEffect::None;
    for (const auto& c : cases)
    {
        m_View->ResetPosition();
        Frame();
        Finger(TouchPhase::Began, c.from);
        Finger(TouchPhase::Moved, c.to);
        Finger(TouchPhase::Ended, c.to);
        for (int f = 0; f < 300; ++f)
            Frame();
        EXPECT_NEAR(Y(), c.restY, 0.5f) << c.to;
    }
}

// Paging through the rows of a sorted grid: released with the centred row still the nearest, a touch that travelled
// more than the page threshold moves one row along the grid (down the screen to the next, up to the previous), a
// shorter one snaps back, and at either end the choice stays at that end.
TEST_F(UIScrollViewDragTest, PagingMovesOneRowAndStopsAtTheEnds)
{
    auto* grid = m_Panel->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
    grid->arrangement = UiToolkit::GridArrangement::Vertical;
    grid->sorting = UiToolkit::GridSorting::Alphabetic;
    grid->cellWidth = 300;
    grid->cellHeight = 100;
    auto* centre = m_Panel->get_gameObject()->AddComponent<UiToolkit::UICenterOnChild>().Get();
    centre->nextPageThreshold = 40;
    m_View->smoothDragStart = false;
    m_View->dragEffect = UIScrollView::DragEffect::None;
    for (int f = 0; f < 120; ++f)
        Frame();
    ASSERT_NE(centre->get_centeredObject(), nullptr);
    EXPECT_EQ(centre->get_centeredObject()->get_name()->ToUtf8(), "Row0");
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
    const struct
    {
        int from;
        float threshold;
        float travel; // of the touch, in screen points
        int to;
    } cases[] = {
        {0, 30, -45, 1}, {1, 30, -45, 2}, {2, 30, 45, 1}, // one row along either way
        {1, 60, -45, 1},                                  // shorter than the threshold: back to the centred row
        {4, 30, -40, 4}, {0, 30, 40, 0},                  // the ends stay
    };
    for (const auto& c : cases)
    {
        centre->nextPageThreshold = c.threshold;
        centre->CenterOn(m_Panel->get_transform()->GetChild(c.from));
        Settle();
        ASSERT_NEAR(Y(), 100.0f * float(c.from), 0.5f);
        Finger(TouchPhase::Began, 0);
        Finger(TouchPhase::Moved, c.travel * 0.7f);
        Finger(TouchPhase::Moved, c.travel);
        Finger(TouchPhase::Ended, c.travel);
        Settle();
        const std::string row = "Row" + std::to_string(c.to);
        EXPECT_EQ(centre->get_centeredObject()->get_name()->ToUtf8(), row) << c.from << " " << c.travel;
        EXPECT_NEAR(Y(), 100.0f * float(c.to), 0.5f) << row;
    }
}

}
