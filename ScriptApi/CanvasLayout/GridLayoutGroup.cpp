/*
 * Lays children out in a grid of equal cells. The two Calculate methods report the space the grid
 * wants, from the child count and the constraint; SetCellsAlongAxis then sizes the cells on axis 0
 * and positions them on axis 1. Without a fixed row or column count, the number of columns comes
 * from the rect's current width, so the width has to be settled before the vertical steps run. The
 * constraint count is held at 1 or more, as it is used as a divisor.
 */
#include "ScriptApi/CanvasLayout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::UI
{
void GridLayoutGroup::set_constraintCount(int32_t value)
{
    SetProperty(m_ConstraintCount, std::max(1, value));
}

void GridLayoutGroup::OnAfterDeserialize()
{
    // Loading can fill the field without the setter, so the lower bound is applied again.
    m_ConstraintCount = std::max(1, m_ConstraintCount);
}

// A row of n cells needs n cells and n - 1 gaps, so one spacing is added to the length before
// dividing by cell plus spacing. For length 330, padding 10, cell 100 and spacing 10 that is 330 /
// 110 = 3. The 0.001 keeps an exact fit from rounding down to 2.
int32_t GridLayoutGroup::CellsThatFit(float length, int32_t axis)
{
    const float cell = axis == 0 ? m_CellSize.x : m_CellSize.y;
    const float spacing = axis == 0 ? m_Spacing.x : m_Spacing.y;
    const float padding = float(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    // Cells that take up no room fit without limit, and this also avoids dividing by zero.
    // SetCellsAlongAxis later clamps the huge count to the number of children.
    if (cell + spacing <= 0)
        return INT_MAX;
    return std::max(1, Mathf::FloorToInt((length - padding + spacing + 0.001f) / (cell + spacing)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t count = m_RectChildren->get_Count();
    const int32_t constraintCount = std::max(1, m_ConstraintCount);
    // With a fixed row count, 7 children in 3 rows give 2.33, so 3 columns. The 0.001 taken off
    // keeps an exact quotient such as 6 / 3 from rounding up to an extra column.
    int32_t minColumns, preferredColumns;
    if (m_Constraint == GridConstraint::FixedColumnCount)
        minColumns = preferredColumns = constraintCount;
    else if (m_Constraint == GridConstraint::FixedRowCount)
        minColumns = preferredColumns = Mathf::CeilToInt(float(count) / float(constraintCount) - 0.001f);
    else
    {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for 4 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(float(count)));
    }
    const float pad = float(m_Padding->get_horizontal());
    // Each column is counted with a gap, then the one after the last column is taken off. With
    // padding 20, cell 100, spacing 10 and 3 columns: 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * float(minColumns) - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * float(preferredColumns) - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int32_t count = m_RectChildren->get_Count();
    const int32_t constraintCount = std::max(1, m_ConstraintCount);
    int32_t rows;
    if (m_Constraint == GridConstraint::FixedColumnCount)
        rows = Mathf::CeilToInt(float(count) / float(constraintCount) - 0.001f);
    else if (m_Constraint == GridConstraint::FixedRowCount)
        rows = constraintCount;
    else
    {
        // Reads the width as it stands now, so a stale width would give the wrong number of rows.
        // With 7 children and room for 3 across, the result is 3 rows.
        const float width = get_rectTransform()->get_rect().get_size().x;
        const int32_t cellCountX = CellsThatFit(width, 0);
        rows = Mathf::CeilToInt(float(count) / float(cellCountX));
    }
    const float minSpace = float(m_Padding->get_vertical()) + (m_CellSize.y + m_Spacing.y) * float(rows) - m_Spacing.y;
    // Minimum and preferred height are the same, because the number of rows is already decided.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis)
{
    const int32_t count = m_RectChildren->get_Count();
    if (axis == 0)
    {
        // Only sizes are set on this axis. Positions need the final width and height together, so
        // both coordinates wait for the call with axis 1.
        for (int32_t i = 0; i < count; ++i)
        {
            RectTransform* rect = m_RectChildren->get_Item(i);
            m_Tracker.Add(this, rect, DrivenTransformProperties(16134));
            // With both anchors on the same point the anchor span is zero, so sizeDelta is the
            // cell size itself, whatever the size of the group.
            rect->set_anchorMin(Vector2(0, 1));
            rect->set_anchorMax(Vector2(0, 1));
            rect->set_sizeDelta(m_CellSize);
        }
        return;
    }
    const Vector2 size = get_rectTransform()->get_rect().get_size();
    const int32_t constraintCount = std::max(1, m_ConstraintCount);
    int32_t cellCountX, cellCountY;
    if (m_Constraint == GridConstraint::FixedColumnCount)
    {
        cellCountX = constraintCount;
        cellCountY = Mathf::CeilToInt(float(count) / float(cellCountX) - 0.001f);
    }
    else if (m_Constraint == GridConstraint::FixedRowCount)
    {
        cellCountY = constraintCount;
        cellCountX = Mathf::CeilToInt(float(count) / float(cellCountY) - 0.001f);
    }
    else
    {
        cellCountX = CellsThatFit(size.x, 0);
        cellCountY = CellsThatFit(size.y, 1);
    }
    // The corner value holds two flags: the remainder mirrors the columns and the quotient mirrors
    // the rows, so 3 mirrors both.
    const int32_t cornerX = int32_t(m_StartCorner) % 2;
    const int32_t cornerY = int32_t(m_StartCorner) / 2;
    int32_t cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (m_StartAxis == GridAxis::Horizontal)
    {
        // The main axis wraps at the full number of cells that fit, while the actual counts cover
        // just the cells in use. With 5 children and room for 3 by 4, rows wrap after 3 and the
        // block is 3 by 2. The inner max keeps the upper bound of clamp from falling below 1 when
        // there are no children.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis))));
    }
    else
    {
        // The same with the axes swapped: 5 children and room for 3 by 4 fill a column of 4 and
        // start a second one.
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis))));
    }
    const Vector2 requiredSpace(float(actualCellCountX) * m_CellSize.x + float(actualCellCountX - 1) * m_Spacing.x,
                                float(actualCellCountY) * m_CellSize.y + float(actualCellCountY - 1) * m_Spacing.y);
    // The offsets are based on the used block and not on the cells that could fit, so a partly
    // filled grid is still aligned as a whole.
    const Vector2 startOffset(GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y));
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t positionX, positionY;
        if (m_StartAxis == GridAxis::Horizontal)
        {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        }
        else
        {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirrors within the used columns: with 3 of them, column 0 becomes 3 - 1 - 0 = 2. The
        // fill order stays the same and just starts from the other side.
        if (cornerX == 1)
            positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1)
            positionY = actualCellCountY - 1 - positionY;
        RectTransform* rect = m_RectChildren->get_Item(i);
        // Neighbouring cells start one cell plus one spacing apart, so with cell 100 and spacing
        // 10 column 2 starts 220 after the offset.
        SetChildAlongAxis(rect, 0, startOffset.x + (m_CellSize.x + m_Spacing.x) * float(positionX), m_CellSize.x);
        SetChildAlongAxis(rect, 1, startOffset.y + (m_CellSize.y + m_Spacing.y) * float(positionY), m_CellSize.y);
    }
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, GridCorner, "OrrinEngine.UI", "GridLayoutGroup/Corner",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_GridCorner)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, GridAxis, "OrrinEngine.UI", "GridLayoutGroup/Axis", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_GridAxis)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, GridConstraint, "OrrinEngine.UI", "GridLayoutGroup/Constraint",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_GridConstraint)

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::GridLayoutGroup, OrrinEngine::UI::LayoutGroup, "OrrinEngine.UI", "GridLayoutGroup",
                    OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Grid Layout Group", 152);
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::GridLayoutGroup;
    // This interface is what ties OnAfterDeserialize, and with it the lower bound on the
    // constraint count, to loading.
    builder.Implements<OrrinEngine::ISerializationCallbackReceiver>();
    builder.Field<&GridLayoutGroup::m_StartCorner>("m_StartCorner", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&GridLayoutGroup::m_StartAxis>("m_StartAxis", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&GridLayoutGroup::m_CellSize>("m_CellSize", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&GridLayoutGroup::m_Spacing>("m_Spacing", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&GridLayoutGroup::m_Constraint>("m_Constraint", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&GridLayoutGroup::m_ConstraintCount>("m_ConstraintCount", kFieldFamily).Attribute<SerializeField>();
    SCRIPT_METHOD(get_startCorner);
    SCRIPT_METHOD(set_startCorner);
    SCRIPT_METHOD(get_startAxis);
    SCRIPT_METHOD(set_startAxis);
    SCRIPT_METHOD(get_cellSize);
    SCRIPT_METHOD(set_cellSize);
    SCRIPT_METHOD(get_spacing);
    SCRIPT_METHOD(set_spacing);
    SCRIPT_METHOD(get_constraint);
    SCRIPT_METHOD(set_constraint);
    SCRIPT_METHOD(get_constraintCount);
    SCRIPT_METHOD(set_constraintCount);
    builder.Override<&GridLayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Override<&GridLayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    builder.Override<&GridLayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal");
    builder.Override<&GridLayoutGroup::SetLayoutVertical>("SetLayoutVertical");
    builder.Virtual<&GridLayoutGroup::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Virtual<&GridLayoutGroup::OnAfterDeserialize>("OnAfterDeserialize");
}
