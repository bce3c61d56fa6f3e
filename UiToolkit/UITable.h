#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace OrrinEngine
{
class Transform;
}

// Lays the children of its object out in rows and columns sized by their content: each column is as wide as
// its widest child's widgets and each row as tall as its tallest, with padding around every cell. It lays out
// when it starts and whenever `repositionNow` asks, then disables itself.

namespace UiToolkit
{

class UIPanel;

#define GRUM_ENUM_TableDirection(ENTRY) \
    ENTRY(Down, 0) \
    ENTRY(Up, 1)
enum class TableDirection : int32_t
{
    GRUM_ENUM_TableDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TableDirection);

#define GRUM_ENUM_TableSorting(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Alphabetic, 1) \
    ENTRY(Horizontal, 2) \
    ENTRY(Vertical, 3) \
    ENTRY(Custom, 4)
enum class TableSorting : int32_t
{
    GRUM_ENUM_TableSorting(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TableSorting);

class UITable : public UIWidgetContainer
{
    SCRIPT_CLASS(UITable)
public:
    using Direction = TableDirection;
    using Sorting = TableSorting;
    using TransformList = System::Collections::Generic::List<OrrinEngine::Transform*>;
    class OnReposition : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnReposition)
    };

    UITable() {}

    // True asks for a layout in the next late update; false does nothing.
    void set_repositionNow(bool value);
    // The children to lay out, in layout order.
    TransformList* GetChildList();
    void RepositionVariableSize(TransformList* children);
    // Lays out again while editing.
    void OnValidate();

    // Lays out once and sleeps; a late update lays out only when asked, and sleeps again.
    void Start();
    void LateUpdate();
    // Virtual operations.
    void Sort(TransformList* list);
    void Init();
    void Reposition();
    void BaseSort(TransformList* list);
    void BaseInit();
    void BaseReposition();

    int32_t columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    OrrinEngine::Vector2 padding;
    OnReposition* onReposition = nullptr;
    System::Comparison<OrrinEngine::Transform*>* onCustomSort = nullptr;
    UIPanel* mPanel = nullptr;
    bool mInitDone = false;
    bool mReposition = false;
};

}
