/*
 * Places a list of child transforms in cells measured from their widgets. Start and LateUpdate
 * lead to Reposition, which collects and sorts the children, runs RepositionVariableSize over
 * them, then constrains the table to its panel and finally calls onReposition. Sort, Init and
 * Reposition are thin dispatchers to script virtuals, and the Base methods hold the default
 * bodies. A pending request lives in mReposition together with the enabled state, since the
 * component sleeps by disabling itself.
 */
#include "UiToolkit/UITable.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"

#include <vector>

namespace UiToolkit
{

namespace
{
// A box of zero size at the origin, the starting value for cells, columns and rows.
OrrinEngine::Bounds EmptyTableBox()
{
    return OrrinEngine::Bounds(OrrinEngine::Vector3(), OrrinEngine::Vector3());
}
}

void UITable::set_repositionNow(bool value)
{
    if (!value)
        return;
    // Both steps are needed: LateUpdate lays out only when the flag is set, and it does not run
    // while the component is disabled.
    mReposition = true;
    set_enabled(true);
}

UITable::TransformList* UITable::GetChildList()
{
    ScriptRuntime::Ref<TransformList> list = ScriptRuntime::New<TransformList>();
    // The table's sort orders have the grid's values.
    if (!UIGrid::CollectChildren(get_transform().Get(), hideInactive, UIGrid::Sorting(int32_t(sorting)), onCustomSort,
                                 list.Get()))
        Sort(list.Get());
    return list.Get();
}

void UITable::Sort(TransformList* list)
{
    // Goes through the script's virtual table, so an override in a derived class runs. Calling
    // BaseSort directly would bypass it.
    ScriptRuntime::CallVirtual<&UITable::BaseSort>(reinterpret_cast<System::Object*>(this), list);
}

void UITable::BaseSort(TransformList* list)
{
    ScriptRuntime::Ref<TransformList>(list)->Sort(
        System::Comparison<OrrinEngine::Transform*>::FromFunction<&UIGrid::SortByName>());
}

void UITable::Init()
{
    ScriptRuntime::CallVirtual<&UITable::BaseInit>(reinterpret_cast<System::Object*>(this));
}

void UITable::BaseInit()
{
    // Set here so that BaseReposition does not look the panel up again on each layout.
    mInitDone = true;
    mPanel = UIPanel::Find(get_transform().Get());
}

void UITable::Reposition()
{
    ScriptRuntime::CallVirtual<&UITable::BaseReposition>(reinterpret_cast<System::Object*>(this));
}

void UITable::Start()
{
    Init();
    Reposition();
    set_enabled(false);
}

void UITable::LateUpdate()
{
    if (mReposition)
        Reposition();
    set_enabled(false);
}

void UITable::OnValidate()
{
    // Limited to editing, because in play mode layouts come from Start and LateUpdate or from
    // direct calls.
    if (!OrrinEngine::Application::get_isPlaying() && GetActiveInHierarchy(get_gameObject().Get()) && get_enabled())
        Reposition();
}

void UITable::BaseReposition()
{
    // Reposition can be called before Start has run, and the panel step below needs mPanel.
    if (OrrinEngine::Application::get_isPlaying() && !mInitDone && GetActiveInHierarchy(get_gameObject().Get()))
        Init();
    mReposition = false;
    ScriptRuntime::Ref<TransformList> children = GetChildList();
    if (children->get_Count() > 0)
        RepositionVariableSize(children.Get());
    // The table is constrained only after its children have their new places, and the scroll bars
    // are refreshed after that, as moving the table changes what they show.
    if (keepWithinPanel && OrrinEngine::Object::op_Implicit(mPanel))
    {
        ScriptRuntime::Ref<UIPanel> panel(mPanel);
        panel->ConstrainTargetToBounds(get_transform().Get(), true);
        ScriptRuntime::Ref<UIScrollView> sv = panel->get_gameObject()->GetComponent<UIScrollView>();
        if (OrrinEngine::Object::op_Implicit(sv.Get()))
            sv->UpdateScrollbars(true);
    }
    // Comes last, so listeners see the final positions.
    if (onReposition)
        onReposition->Invoke();
}

// Works in two passes, because a child's place depends on the largest cell in its column and row,
// which is known only once all children are measured.
void UITable::RepositionVariableSize(TransformList* list)
{
    ScriptRuntime::Ref<TransformList> children(list);
    const int32_t n = children->get_Count();
    // Seven children in 3 columns need 3 rows. Six also get 3, the last one unused, which does no
    // harm as both passes stop at the last child. With columns at 0 or less everything goes into a
    // single row.
    const int32_t rows = columns > 0 ? n / columns + 1 : 1;
    const int32_t cols = columns > 0 ? columns : n;
    std::vector<OrrinEngine::Bounds> cells(size_t(rows) * size_t(cols), EmptyTableBox());
    std::vector<OrrinEngine::Bounds> colBox(size_t(cols), EmptyTableBox());
    std::vector<OrrinEngine::Bounds> rowBox(size_t(rows), EmptyTableBox());

    // Column and row boxes start at the origin, so they always contain it.
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> t = children->get_Item(i);
        OrrinEngine::Bounds b = DORUMath::CalculateRelativeWidgetBounds(t.Get(), !hideInactive);
        const OrrinEngine::Vector3 scale = t->get_localScale();
        // Scales the measured box by the child's own local scale, so that it is in the units of
        // the local position set below. Rotation is not taken into account.
        b.SetMinMax(OrrinEngine::Vector3::Scale(b.get_min(), scale), OrrinEngine::Vector3::Scale(b.get_max(), scale));
        cells[size_t(y) * size_t(cols) + size_t(x)] = b;
        colBox[size_t(x)].Encapsulate(b);
        rowBox[size_t(y)].Encapsulate(b);
        // The columns test keeps the single-row layout from wrapping after its first child.
        if (++x >= columns && columns > 0)
        {
            x = 0;
            ++y;
        }
    }

    const OrrinEngine::Vector2 align = DORUMath::GetPivotOffset(cellAlignment);
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    x = 0;
    y = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> t = children->get_Item(i);
        const OrrinEngine::Bounds& b = cells[size_t(y) * size_t(cols) + size_t(x)];
        const OrrinEngine::Bounds& c = colBox[size_t(x)];
        const OrrinEngine::Bounds& r = rowBox[size_t(y)];
        OrrinEngine::Vector3 pos = t->get_localPosition();
        // Subtracting the minimum puts the child's left edge, not its pivot, at the padded cell
        // edge. The last term spreads the spare width: a child 60 wide with its minimum at -30 in
        // a column of 100, with align.x at 0.5 and no padding, lands at 30 + 20 = 50 and spans 20
        // to 80.
        pos.x = xOffset - b.get_min().x + padding.x - align.x * (b.get_size().x - c.get_size().x);
        // Downwards the child's top edge is the anchor and y falls. In a row 50 high, a child 20
        // high with align.y at 0 moves down by 30 and rests on the bottom of the row; at 1 it
        // stays at the top.
        if (direction == Direction::Down)
            pos.y = -yOffset - b.get_max().y - padding.y + (1.0f - align.y) * (b.get_size().y - r.get_size().y);
        else
            pos.y = yOffset - b.get_min().y + padding.y - align.y * (b.get_size().y - r.get_size().y);
        t->set_localPosition(pos);
        // Padding counts on both sides of a cell, so a column 100 wide with a padding of 5 moves
        // the next one on by 110.
        xOffset += c.get_size().x + padding.x * 2.0f;
        if (++x >= columns && columns > 0)
        {
            x = 0;
            ++y;
            xOffset = 0.0f;
            yOffset += r.get_size().y + padding.y * 2.0f;
        }
    }

    if (pivot == Pivot::TopLeft)
        return;
    const OrrinEngine::Vector2 po = DORUMath::GetPivotOffset(pivot);
    ScriptRuntime::Ref<OrrinEngine::Transform> myTrans = get_transform();
    // Measured afresh, after the children have moved. A size of 200 by 100 with a pivot offset of
    // 0.5 on both axes passes 100 and -50 to ShiftChild.
    const OrrinEngine::Vector3 size = DORUMath::CalculateRelativeWidgetBounds(myTrans.Get()).get_size();
    const float fx = po.x * size.x;
    const float fy = -size.y * (1.0f - po.y);
    // Only the children just laid out move: a hidden one shifted by every layout would drift further each time
    // (a menu that lays its column out every frame sent a hidden button off across the screen).
    for (int32_t i = 0; i < n; ++i)
        UIGrid::ShiftChild(children->get_Item(i), fx, fy);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, TableDirection, "", "TableDirection", UiToolkit::GetScriptImage,
                         GRUM_ENUM_TableDirection)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, TableSorting, "", "TableSorting", UiToolkit::GetScriptImage,
                         GRUM_ENUM_TableSorting)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UITable::OnReposition, System::MulticastDelegate, "", "TableOnReposition",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::UITable::OnReposition>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UITable, UiToolkit::UIWidgetContainer, "", "UITable", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UITable;
    SCRIPT_FIELD(columns);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(sorting);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(cellAlignment);
    SCRIPT_FIELD(hideInactive);
    SCRIPT_FIELD(keepWithinPanel);
    SCRIPT_FIELD(padding);
    // The delegates and the working state below are not saved; mInitDone in particular has to
    // start out false so that the panel is looked up again.
    SCRIPT_FIELD(onReposition, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(onCustomSort, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mPanel, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mInitDone, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mReposition, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(set_repositionNow);
    SCRIPT_METHOD(GetChildList);
    SCRIPT_METHOD(RepositionVariableSize);
    // The default bodies are registered under the plain names. These are the same member pointers
    // that Sort, Init and Reposition pass to CallVirtual, so the two sides must change together.
    builder.Virtual<&Self::BaseSort>("Sort", kMethodFamily);
    builder.Virtual<&Self::BaseInit>("Init", kMethodFamily);
    builder.Virtual<&Self::BaseReposition>("Reposition");
}
