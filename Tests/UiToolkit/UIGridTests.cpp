#include "ScriptApi/Maths/Vector3.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/UIGrid.h"

#include <string>
#include <vector>

// The grid laying out its children through the player's frames.

namespace UIGridTestsLocal
{
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using UiToolkit::GridArrangement;
using UiToolkit::UIGrid;

class UIGridTest : public UiToolkitSceneTest
{
protected:
    // A grid with cells of 100 x 50 and the given children, none laid out yet.
    UIGrid* Grid(int children)
    {
        UIGrid* grid = AddComponentOn<UIGrid>("Grid");
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        for (int i = 0; i < children; ++i)
            m_Cells.push_back(AddChild(("Cell " + std::to_string(i)).c_str(), grid->get_transform().Get()));
        return grid;
    }
    std::vector<Vector3> Positions() { return LocalPositions(m_Cells); }
    std::vector<Transform*> m_Cells;
};

bool operator==(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Rows fill left to right and wrap after maxPerLine; columns fill downwards; 0 makes one endless line. The grid
// lays out when it starts and then sleeps.
TEST_F(UIGridTest, ArrangementsPlaceTheCells)
{
    const struct
    {
        GridArrangement arrangement;
        int maxPerLine;
        std::vector<Vector3> expected;
    } cases[] = {
        {GridArrangement::Horizontal, 2, {{0, 0, 0}, {100, 0, 0}, {0, -50, 0}, {100, -50, 0}, {0, -100, 0}}},
        {GridArrangement::Vertical, 2, {{0, 0, 0}, {0, -50, 0}, {100, 0, 0}, {100, -50, 0}, {200, 0, 0}}},
        {GridArrangement::Horizontal, 0, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        m_Cells.clear();
        UIGrid* grid = Grid(5);
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        Step();
        EXPECT_EQ(Positions(), c.expected) << int(c.arrangement) << " " << c.maxPerLine;
        EXPECT_FALSE(grid->get_enabled());
    }
}

// A centre pivot shifts one horizontal line by half its extent and leaves y alone.
TEST_F(UIGridTest, PivotCentresTheBlock)
{
    UIGrid* grid = Grid(3);
    grid->pivot = UiToolkit::Pivot::Center;
    Step();
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}}));
}

// Cell snapping rounds each position to the nearest cell, halves away from zero, and keeps z.
TEST_F(UIGridTest, CellSnapRoundsToTheNearestCell)
{
    UIGrid* grid = Grid(2);
    grid->arrangement = GridArrangement::CellSnap;
    grid->cellHeight = 100;
    m_Cells[0]->set_localPosition(Vector3(149, -51, 3));
    m_Cells[1]->set_localPosition(Vector3(150, 0, 0));
    Step();
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{100, -100, 3}, {200, 0, 0}}));
}

// Inactive children keep their cells unless hideInactive closes the gaps; repositionNow lays out once in the
// next frame, and its false value does nothing.
TEST_F(UIGridTest, HideInactiveAndRepositionNow)
{
    UIGrid* grid = Grid(3);
    int reposition = 0;
    static int* s_Count;
    s_Count = &reposition;
    grid->onReposition = UIGrid::OnReposition::FromLambda<UIGrid::OnReposition>([] { ++*s_Count; });
    m_Cells[1]->get_gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(m_Cells[2]->get_localPosition(), Vector3(200, 0, 0));
    EXPECT_EQ(reposition, 1);

    grid->hideInactive = true;
    grid->set_repositionNow(false);
    Step();
    EXPECT_EQ(reposition, 1);
    grid->set_repositionNow(true);
    EXPECT_TRUE(grid->get_enabled());
    Step(2);
    EXPECT_EQ(reposition, 2);
    EXPECT_EQ(m_Cells[2]->get_localPosition(), Vector3(100, 0, 0));
    EXPECT_EQ(grid->GetIndex(m_Cells[1]), -1);
}

// Sorting by position orders the list (vertical: highest first) before the cells are placed; removing a child
// that is not listed moves nothing.
TEST_F(UIGridTest, SortingAndRemoveChild)
{
    UIGrid* grid = Grid(3);
    grid->sorting = UiToolkit::GridSorting::Vertical;
    m_Cells[0]->set_localPosition(Vector3(0, -10, 0));
    m_Cells[1]->set_localPosition(Vector3(0, 30, 0));
    m_Cells[2]->set_localPosition(Vector3(0, 10, 0));
    Step();
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{200, 0, 0}, {0, 0, 0}, {100, 0, 0}}));
    EXPECT_EQ(grid->GetChild(3), nullptr);

    grid->sorting = UiToolkit::GridSorting::None;
    Transform* stranger = AddChild("Stranger", nullptr);
    EXPECT_FALSE(grid->RemoveChild(stranger));
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{200, 0, 0}, {0, 0, 0}, {100, 0, 0}}));
    EXPECT_TRUE(grid->RemoveChild(m_Cells[0]));
    EXPECT_EQ(m_Cells[1]->get_localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(m_Cells[2]->get_localPosition(), Vector3(100, 0, 0));
}

}
