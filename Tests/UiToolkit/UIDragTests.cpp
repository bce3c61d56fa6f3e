#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/UIDragCamera.h"
#include "UiToolkit/UIDragDropContainer.h"
#include "UiToolkit/UIDragDropItem.h"
#include "UiToolkit/UIDragDropRoot.h"
#include "UiToolkit/UIDragObject.h"
#include "UiToolkit/UIDragResize.h"
#include "UiToolkit/UIDraggableCamera.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A finger dragging things through the UI camera: an object that follows it, a widget resized by a corner, a
// camera panned over a board of widgets and items dropped into containers.

namespace UIDragTestsLocal
{
using OrrinEngine::TouchPhase;
using OrrinEngine::Vector3;

class UIDragTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        m_Camera = AddUICamera("Camera", 0);
    }
    // Screen points: the screen is 400 x 400 with the world origin at its middle.
    void Finger(TouchPhase phase, float x, float y)
    {
        Touch(1, phase, 200 + x, 200 + y);
        Frame();
    }
    // Down at `from`, then one frame at each further point, then up at the last.
    void Drag(std::initializer_list<OrrinEngine::Vector2> points)
    {
        const OrrinEngine::Vector2* p = points.begin();
        Finger(TouchPhase::Began, p->x, p->y);
        for (++p; p != points.end(); ++p)
            Finger(TouchPhase::Moved, p->x, p->y);
        Finger(TouchPhase::Ended, (points.end() - 1)->x, (points.end() - 1)->y);
    }
    static Vector3 Local(UiToolkit::UIWidget* w) { return w->get_transform()->get_localPosition(); }
    static Vector3 Local(OrrinEngine::Component* c) { return c->get_transform()->get_localPosition(); }
    // How many frames passed before the object logged its first drag step.
    static int FirstDragFrame(const std::vector<std::vector<std::string>>& frames, const std::string& name)
    {
        for (size_t i = 0; i < frames.size(); ++i)
            if (std::find(frames[i].begin(), frames[i].end(), name + ":OnDrag") != frames[i].end())
                return int(i);
        return -1;
    }
    UiToolkit::UICamera* m_Camera = nullptr;
};

// The drag step that starts a drag only sets where it started: the object moves with the steps after it, one to
// one, and without a drag effect stays where the finger leaves it.
TEST_F(UIDragTest, TheFirstDragStepMovesNothing)
{
    UiToolkit::UIWidget* window = Widget("Window", 0, 0, 100, 100, 1);
    auto* drag = window->get_gameObject()->AddComponent<UiToolkit::UIDragObject>().Get();
    drag->target = window->get_transform().Get();
    drag->dragEffect = UiToolkit::UIDragObject::DragEffect::None;
    Frame();
    std::vector<std::vector<std::string>> logs;
    std::vector<float> ys;
    Finger(TouchPhase::Began, 0, 0);
    Take();
    for (float y : {30.0f, 60.0f, 90.0f, 120.0f})
    {
        Finger(TouchPhase::Moved, 0, y);
        logs.push_back(Take());
        ys.push_back(Local(window).y);
    }
    const int first = FirstDragFrame(logs, "Window");
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    EXPECT_EQ(ys[size_t(first)], 0.0f) << "the first drag step";
    EXPECT_FLOAT_EQ(ys.back(), 120.0f - (30.0f * float(first + 1))) << "then the finger's steps one to one";
    Finger(TouchPhase::Ended, 0, 120);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FLOAT_EQ(Local(window).y, ys.back());
}

// A corner handle resizes its widget by the finger's travel since the drag started, never below the minimum or
// above the maximum size.
TEST_F(UIDragTest, ResizingStaysWithinTheLimits)
{
    UiToolkit::UIWidget* box = AddWidget("Box", m_Panel->get_transform().Get(), 200, 200);
    UiToolkit::UIWidget* handle = Widget("Corner", 100, -100, 40, 40, 2);
    auto* resize = handle->get_gameObject()->AddComponent<UiToolkit::UIDragResize>().Get();
    resize->target = box;
    resize->pivot = UiToolkit::Pivot::BottomRight;
    resize->maxWidth = 260;
    resize->maxHeight = 240;
    Frame();
    const struct
    {
        float x, y;
        int width, height;
    } cases[] = {
        {160, -140, 260, 240}, // pulled out past the maximum
        {-20, 60, 100, 100},   // pushed in past the default minimum of 100 x 100
        {130, -90, 230, 220},  // within the limits: the travel past the drag start at (100, -70)
    };
    for (const auto& c : cases)
    {
        box->set_width(200);
        box->set_height(200);
        box->get_transform()->set_localPosition(Vector3());
        handle->get_transform()->set_localPosition(Vector3(100, -100, 0));
        Frame();
        // The first step past the touch threshold starts the drag from there.
        Drag({{100, -100}, {100, -70}, {c.x, c.y + 30}, {c.x, c.y}});
        EXPECT_EQ(box->get_width(), c.width) << c.x << ", " << c.y;
        EXPECT_EQ(box->get_height(), c.height) << c.x << ", " << c.y;
    }
}

// A UI camera over a board twice the view's width: a drag pans it against the finger (its first step moves
// nothing), a drag past the board's edge is undone at once with `Momentum`, and with `MomentumAndSpring` the view
// may go past and springs back after the release.
TEST_F(UIDragTest, TheDraggableCameraStaysOverItsBoard)
{
    auto* boardRoot = AddChild("Board", m_Panel->get_transform().Get());
    UiToolkit::UIWidget* board = Widget("Board Area", 0, 0, 800, 400, 1, boardRoot);
    auto* forward = board->get_gameObject()->AddComponent<UiToolkit::UIDragCamera>().Get();
    auto* camera = m_Camera->get_gameObject()->AddComponent<UiToolkit::UIDraggableCamera>().Get();
    camera->rootForBounds = boardRoot;
    forward->draggableCamera = camera;
    Frame();
    auto cameraX = [&] { return m_Camera->get_transform()->get_localPosition().x; };

    camera->dragEffect = UiToolkit::UIDragObject::DragEffect::Momentum;
    Finger(TouchPhase::Began, 0, 0);
    Take();
    std::vector<std::vector<std::string>> logs;
    std::vector<float> xs;
    const float steps[] = {20.0f, 40.0f, 60.0f, 80.0f, 100.0f};
    for (float x : steps)
    {
        Finger(TouchPhase::Moved, x, 0);
        logs.push_back(Take());
        xs.push_back(cameraX());
    }
    const int first = FirstDragFrame(logs, "Board Area");
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 4);
    EXPECT_EQ(xs[size_t(first)], 0.0f) << "the first drag step of a press";
    EXPECT_FLOAT_EQ(xs.back(), -(100.0f - steps[first])) << "then against the finger, one to one";
    // Past the board's left edge (the view's left edge at -200 reaches the board's at -400 at x -200).
    for (float x : {200.0f, 330.0f})
        Finger(TouchPhase::Moved, x, 0);
    EXPECT_FLOAT_EQ(cameraX(), -200.0f) << "held at the edge";
    Finger(TouchPhase::Ended, 330, 0);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_FLOAT_EQ(cameraX(), -200.0f);

    camera->dragEffect = UiToolkit::UIDragObject::DragEffect::MomentumAndSpring;
    m_Camera->get_transform()->set_localPosition(Vector3());
    Frame();
    Finger(TouchPhase::Began, 0, 0);
    for (float x : {20.0f, 60.0f, 200.0f, 300.0f})
        Finger(TouchPhase::Moved, x, 0);
    EXPECT_LT(cameraX(), -200.0f) << "pulled past the edge";
    Finger(TouchPhase::Ended, 300, 0);
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_NEAR(cameraX(), -200.0f, 0.5f) << "and sprung back";
}

// Items dragged out of a grid: released over a container an item moves into it at z 0, released anywhere else it
// goes back to the grid, which lays it out again; an item cloned on drag stays where it is and its copy is gone
// after the release.
TEST_F(UIDragTest, DropIntoAContainerOrBack)
{
    // A copy takes the item's settings (its clone flag) through the script fields, as in the player.
    InstallScriptBehaviourFieldSerialization();
    auto* dragRoot = AddComponentOn<UiToolkit::UIDragDropRoot>("Drag Root", m_Panel->get_transform().Get());
    auto* grid = AddComponentOn<UiToolkit::UIGrid>("Grid", m_Panel->get_transform().Get());
    grid->get_transform()->set_localPosition(Vector3(-150, 100, 0));
    grid->cellWidth = 60;
    grid->cellHeight = 60;
    std::vector<UiToolkit::UIWidget*> items;
    for (const char* name : {"Item A", "Item B"})
    {
        UiToolkit::UIWidget* item = Widget(name, 0, 0, 50, 50, 3, grid->get_transform().Get());
        item->get_gameObject()->AddComponent<UiToolkit::UIDragDropItem>();
        items.push_back(item);
    }
    UiToolkit::UIWidget* shelf = Widget("Shelf", 100, -100, 150, 100, 1);
    auto* container = shelf->get_gameObject()->AddComponent<UiToolkit::UIDragDropContainer>().Get();
    auto* target = AddChild("Shelf Items", shelf->get_transform().Get());
    target->set_localPosition(Vector3(0, 0, 5));
    container->reparentTarget = target;
    Frame();
    Frame();
    ASSERT_EQ(Local(items[1]), Vector3(60, 0, 0));
    (void)dragRoot;

    // Item B at (-90, 100) dropped on the shelf.
    Drag({{-90, 100}, {-60, 60}, {0, 0}, {90, -90}});
    EXPECT_EQ(items[1]->get_transform()->get_parent(), target);
    EXPECT_EQ(Local(items[1]).z, 0.0f);
    EXPECT_TRUE(items[1]->get_gameObject()->GetComponent<OrrinEngine::Collider>()->get_enabled())
        << "it catches touches again";

    // Item A dragged and let go over nothing goes back to its place in the grid.
    Frame();
    items[0]->get_transform()->set_localPosition(Vector3(0, 0, 2));
    Frame();
    Drag({{-150, 100}, {-150, 60}, {-150, 0}, {-150, -150}});
    Frame();
    EXPECT_EQ(items[0]->get_transform()->get_parent(), grid->get_transform().Get());
    EXPECT_EQ(Local(items[0]), Vector3(0, 0, 0));

    // A clone follows the finger while the item stays; the clone is gone after the release, even over the shelf.
    auto* cloned = items[0]->get_gameObject()->GetComponent<UiToolkit::UIDragDropItem>().Get();
    cloned->cloneOnDrag = true;
    const int before = grid->get_transform()->get_childCount() + target->get_childCount();
    Finger(TouchPhase::Began, -150, 100);
    for (OrrinEngine::Vector2 p : {OrrinEngine::Vector2(-150, 60), OrrinEngine::Vector2(0, 0),
                                   OrrinEngine::Vector2(90, -90)})
        Finger(TouchPhase::Moved, p.x, p.y);
    EXPECT_EQ(dragRoot->get_transform()->get_childCount(), 1) << "the copy travels under the drag root";
    EXPECT_EQ(Local(items[0]), Vector3(0, 0, 0)) << "the item stays";
    Finger(TouchPhase::Ended, 90, -90);
    Frame();
    EXPECT_EQ(dragRoot->get_transform()->get_childCount(), 0);
    EXPECT_EQ(grid->get_transform()->get_childCount() + target->get_childCount(), before);
    EXPECT_EQ(items[0]->get_transform()->get_parent(), grid->get_transform().Get());
}

} // namespace UIDragTestsLocal
