#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/CanvasLayout/LayoutGroup.h"
#include "ScriptApi/Core/SerializationCallbackReceiver.h"

// OrrinEngine.UI.GridLayoutGroup: children in cells of one size, filled row by row or column by column from a
// start corner, the occupied block aligned as a whole.

namespace OrrinEngine::UI
{
#define ORRIN_ENUM_GridCorner(ENTRY) ENTRY(UpperLeft, 0) ENTRY(UpperRight, 1) ENTRY(LowerLeft, 2) ENTRY(LowerRight, 3)
enum class GridCorner : int32_t
{
    ORRIN_ENUM_GridCorner(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GridCorner);
#define ORRIN_ENUM_GridAxis(ENTRY) ENTRY(Horizontal, 0) ENTRY(Vertical, 1)
enum class GridAxis : int32_t
{
    ORRIN_ENUM_GridAxis(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GridAxis);
#define ORRIN_ENUM_GridConstraint(ENTRY) ENTRY(Flexible, 0) ENTRY(FixedColumnCount, 1) ENTRY(FixedRowCount, 2)
enum class GridConstraint : int32_t
{
    ORRIN_ENUM_GridConstraint(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GridConstraint);

class GridLayoutGroup : public LayoutGroup, public ISerializationCallbackReceiver
{
    SCRIPT_CLASS(GridLayoutGroup)
public:
    GridLayoutGroup() {}

    GridCorner get_startCorner() { return m_StartCorner; }
    void set_startCorner(GridCorner value) { SetProperty(m_StartCorner, value); }
    GridAxis get_startAxis() { return m_StartAxis; }
    void set_startAxis(GridAxis value) { SetProperty(m_StartAxis, value); }
    Vector2 get_cellSize() { return m_CellSize; }
    void set_cellSize(Vector2 value) { SetProperty(m_CellSize, value); }
    Vector2 get_spacing() { return m_Spacing; }
    void set_spacing(Vector2 value) { SetProperty(m_Spacing, value); }
    GridConstraint get_constraint() { return m_Constraint; }
    void set_constraint(GridConstraint value) { SetProperty(m_Constraint, value); }
    int32_t get_constraintCount() { return m_ConstraintCount; }
    // Raised to at least 1.
    void set_constraintCount(int32_t value);

    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    void SetLayoutHorizontal() { SetCellsAlongAxis(0); }
    void SetLayoutVertical() { SetCellsAlongAxis(1); }
    void OnBeforeSerialize() {}
    // A stored count below 1 would divide the fixed-count formulas by nothing.
    void OnAfterDeserialize();

    GridCorner m_StartCorner = GridCorner::UpperLeft;
    GridAxis m_StartAxis = GridAxis::Horizontal;
    Vector2 m_CellSize = Vector2(100, 100);
    Vector2 m_Spacing;
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int32_t m_ConstraintCount = 2;

private:
    void SetCellsAlongAxis(int32_t axis);
    // How many cells of the axis fit in the length; the largest count for a pitch of 0 or less.
    int32_t CellsThatFit(float length, int32_t axis);
};
} // namespace OrrinEngine::UI
