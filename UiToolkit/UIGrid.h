#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace OrrinEngine
{
class Transform;
}

// Lays the children of its object out in cells of a fixed size, in rows, in columns or snapped to the nearest
// cell. It lays out when it starts and whenever `repositionNow` asks, then disables itself until asked again.

namespace UiToolkit
{

class UIPanel;

#define GRUM_ENUM_GridArrangement(ENTRY) \
    ENTRY(Horizontal, 0) \
    ENTRY(Vertical, 1) \
    ENTRY(CellSnap, 2)
enum class GridArrangement : int32_t
{
    GRUM_ENUM_GridArrangement(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GridArrangement);

#define GRUM_ENUM_GridSorting(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Alphabetic, 1) \
    ENTRY(Horizontal, 2) \
    ENTRY(Vertical, 3) \
    ENTRY(Custom, 4)
enum class GridSorting : int32_t
{
    GRUM_ENUM_GridSorting(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GridSorting);

class UIGrid : public UIWidgetContainer
{
    SCRIPT_CLASS(UIGrid)
public:
    using Arrangement = GridArrangement;
    using Sorting = GridSorting;
    using TransformList = System::Collections::Generic::List<OrrinEngine::Transform*>;
    class OnReposition : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnReposition)
    };

    UIGrid() {}

    // True asks for a layout in the next update; false does nothing.
    void set_repositionNow(bool value);
    // The children to lay out, in layout order.
    TransformList* GetChildList();
    OrrinEngine::Transform* GetChild(int32_t index);
    int32_t GetIndex(OrrinEngine::Transform* trans);
    void AddChild(OrrinEngine::Transform* trans);
    // The transform stays a child of the grid; the others close up.
    bool RemoveChild(OrrinEngine::Transform* trans);

    // The layout's children: the transform's children by index, without the inactive ones when asked, sorted as
    // asked. False when Custom sorting has no comparison and the caller's own sort must run.
    static bool CollectChildren(OrrinEngine::Transform* parent, bool hideInactive, Sorting sorting,
                                System::Comparison<OrrinEngine::Transform*>* customSort, TransformList* list);
    // Moves every child of the parent by (-fx, -fy), as a pivot other than the top-left corner asks.
    // A child gliding on a spring has its target moved instead.
    static void ShiftChildren(OrrinEngine::Transform* parent, float fx, float fy);
    static void ShiftChild(OrrinEngine::Transform* child, float fx, float fy);
    static int32_t SortByName(OrrinEngine::Transform* a, OrrinEngine::Transform* b);
    static int32_t SortHorizontal(OrrinEngine::Transform* a, OrrinEngine::Transform* b);
    static int32_t SortVertical(OrrinEngine::Transform* a, OrrinEngine::Transform* b);

    // Lays out once and sleeps; Update lays out again after `repositionNow` and sleeps.
    void Start();
    void Update();
    void OnValidate();
    // Pushes the grid back inside its panel and updates the panel's scroll bars.
    void ConstrainWithinPanel();
    // Virtual operations.
    void Init();
    void Sort(TransformList* list);
    void Reposition();
    void ResetPosition(TransformList* list);
    void BaseInit();
    void BaseSort(TransformList*) {}
    void BaseReposition();
    void BaseResetPosition(TransformList* list);

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    int32_t maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool animateSmoothly = false;
    bool hideInactive = false;
    bool keepWithinPanel = false;
    OnReposition* onReposition = nullptr;
    System::Comparison<OrrinEngine::Transform*>* onCustomSort = nullptr;
    bool sorted = false;
    bool mReposition = false;
    UIPanel* mPanel = nullptr;
    bool mInitDone = false;
};

}
