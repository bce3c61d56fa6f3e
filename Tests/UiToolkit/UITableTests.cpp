#include "ScriptApi/Maths/Vector3.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UITable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The table sizing its rows and columns by its children's widgets, through the player's frames.

namespace UITableTestsLocal
{
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using UiToolkit::Pivot;
using UiToolkit::TableDirection;
using UiToolkit::UITable;

class UITableTest : public UiToolkitSceneTest
{
protected:
    UITable* Table(Transform* parent = nullptr)
    {
        m_Cells.clear();
        return AddComponentOn<UITable>("Table", parent);
    }
    // A child of the table carrying a widget of that size and pivot, offset inside the child.
    Transform* Cell(UITable* table, int width, int height, Pivot pivot = Pivot::Center,
                    Vector3 widgetOffset = Vector3())
    {
        Transform* cell = AddChild(("Cell " + std::to_string(m_Cells.size())).c_str(), table->get_transform().Get());
        AddWidget("Widget", cell, width, height, pivot, widgetOffset);
        m_Cells.push_back(cell);
        return cell;
    }
    std::vector<Vector3> Positions() { return LocalPositions(m_Cells); }
    std::vector<Transform*> m_Cells;
};

// Each column is as wide as its widest cell and every step adds the padding twice; rows wrap after `columns`,
// run down or up, and a cell sits in its row and column by its alignment.
TEST_F(UITableTest, CellsFollowTheirContent)
{
    const struct
    {
        int columns;
        TableDirection direction;
        Pivot alignment;
        float padding;
        std::vector<Vector3> sizes;
        std::vector<Vector3> expected;
    } cases[] = {
        {0, TableDirection::Down, Pivot::TopLeft, 5, {{100, 40, 0}, {100, 40, 0}}, {{55, -25, 0}, {165, -25, 0}}},
        {2,
         TableDirection::Down,
         Pivot::TopLeft,
         0,
         {{100, 40, 0}, {100, 40, 0}, {100, 40, 0}, {100, 40, 0}, {100, 40, 0}},
         {{50, -20, 0}, {150, -20, 0}, {50, -60, 0}, {150, -60, 0}, {50, -100, 0}}},
        {1, TableDirection::Up, Pivot::TopLeft, 0, {{100, 40, 0}, {100, 40, 0}}, {{50, 20, 0}, {50, 60, 0}}},
        {0, TableDirection::Down, Pivot::BottomLeft, 0, {{100, 40, 0}, {100, 80, 0}}, {{50, -60, 0}, {150, -40, 0}}},
        {0, TableDirection::Down, Pivot::Left, 0, {{100, 40, 0}, {100, 80, 0}}, {{50, -40, 0}, {150, -40, 0}}},
        {1, TableDirection::Down, Pivot::Right, 0, {{100, 40, 0}, {200, 40, 0}}, {{150, -20, 0}, {100, -60, 0}}},
    };
    for (const auto& c : cases)
    {
        UITable* table = Table();
        table->columns = c.columns;
        table->direction = c.direction;
        table->cellAlignment = c.alignment;
        table->padding = OrrinEngine::Vector2(c.padding, c.padding);
        for (Vector3 size : c.sizes)
            Cell(table, int(size.x), int(size.y));
        Step();
        EXPECT_EQ(Positions(), c.expected) << c.columns << " " << int(c.direction) << " " << int(c.alignment);
        EXPECT_FALSE(table->get_enabled());
        table->get_gameObject()->SetActive(false);
    }
}

// Widgets that lie right of their child's origin still leave the column starting at the origin; a centre pivot
// moves the whole block by half its measured size.
TEST_F(UITableTest, ColumnsContainTheOriginAndThePivotCentresTheBlock)
{
    UITable* table = Table();
    Cell(table, 100, 40, Pivot::Left, Vector3(20, 0, 0));
    Cell(table, 100, 40);
    Step();
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{-20, -20, 0}, {170, -20, 0}}));

    table->pivot = Pivot::Center;
    table->Reposition();
    // The block spans 0..220 by -40..0.
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{-130, 0, 0}, {60, 0, 0}}));
}

// Inactive children are left out, unless hideInactive is off: then they are measured and placed as well.
TEST_F(UITableTest, HideInactive)
{
    UITable* table = Table();
    Cell(table, 100, 40);
    Cell(table, 60, 40)->get_gameObject()->SetActive(false);
    Cell(table, 100, 40);
    Step();
    EXPECT_EQ(m_Cells[2]->get_localPosition(), Vector3(150, -20, 0));
    EXPECT_EQ(m_Cells[1]->get_localPosition(), Vector3(0, 0, 0));

    table->hideInactive = false;
    table->Reposition();
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{50, -20, 0}, {130, -20, 0}, {210, -20, 0}}));
}

// repositionNow lays each table out once in its own late update; an enabled table not asked only sleeps; an
// empty table still reports.
TEST_F(UITableTest, RepositionNowAndOnReposition)
{
    static int s_Count;
    s_Count = 0;
    auto counting = [](UITable* t)
    { t->onReposition = UITable::OnReposition::FromLambda<UITable::OnReposition>([] { ++s_Count; }); };
    UITable* empty = Table();
    counting(empty);
    UITable* table = Table();
    counting(table);
    Cell(table, 100, 40);
    Step();
    EXPECT_EQ(s_Count, 2);

    m_Cells[0]->set_localPosition(Vector3(7, 7, 7));
    table->set_enabled(true);
    Step();
    EXPECT_EQ(s_Count, 2);
    EXPECT_EQ(m_Cells[0]->get_localPosition(), Vector3(7, 7, 7));
    EXPECT_FALSE(table->get_enabled());

    table->set_repositionNow(false);
    EXPECT_FALSE(table->get_enabled());
    table->set_repositionNow(true);
    empty->set_repositionNow(true);
    Step(2);
    EXPECT_EQ(s_Count, 4);
    EXPECT_EQ(m_Cells[0]->get_localPosition(), Vector3(50, -20, 7));
}

// Sorting orders the list before placing; Custom without a comparison sorts by name.
TEST_F(UITableTest, Sorting)
{
    UITable* table = Table();
    Cell(table, 100, 40)->set_name(System::String::New("b"));
    Cell(table, 100, 40)->set_name(System::String::New("a"));
    table->sorting = UiToolkit::TableSorting::Custom;
    Step();
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{150, -20, 0}, {50, -20, 0}}));
}

// keepWithinPanel pushes the laid-out table back inside its panel's region.
TEST_F(UITableTest, KeepWithinPanel)
{
    UiToolkit::UIPanel* panel = AddComponentOn<UiToolkit::UIPanel>("Panel");
    panel->set_clipping(UiToolkit::Clipping::ConstrainButDontClip);
    UITable* table = Table(panel->get_transform().Get());
    table->get_transform()->set_localPosition(Vector3(100, 0, 0));
    table->keepWithinPanel = true;
    Cell(table, 100, 40);
    Step();
    // The cell spans 100..200 in the panel; the region ends at 150.
    EXPECT_EQ(table->get_transform()->get_localPosition(), Vector3(50, 0, 0));
}

}
