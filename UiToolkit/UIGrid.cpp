/*
 * Places the children of a transform in fixed-size cells, counted off into lines or snapped to the
 * nearest cell. Start, Update and OnValidate go through Reposition, which collects and sorts the
 * children, hands the list to ResetPosition, then optionally constrains the grid to its panel and
 * tells listeners. AddChild and RemoveChild go straight to ResetPosition, so they neither
 * constrain nor notify. Init, Sort, Reposition and ResetPosition dispatch to script overrides; the
 * methods with the Base prefix hold the built-in behaviour.
 */
#include "UiToolkit/UIGrid.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"

#include <algorithm>
#include <cmath>

namespace UiToolkit
{

namespace
{
// Gives the sign of the order, not the difference: positions 0.4 apart would compare equal if
// their difference were cut to an integer.
int32_t CompareGridFloats(float a, float b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
}

void UIGrid::set_repositionNow(bool value)
{
    if (!value)
        return;
    mReposition = true;
    // Enabling the component brings the next Update, which lays out and disables it again.
    set_enabled(true);
}

bool UIGrid::CollectChildren(OrrinEngine::Transform* parent, bool hideInactive, Sorting sorting,
                             System::Comparison<OrrinEngine::Transform*>* customSort, TransformList* list)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> myTrans(parent);
    ScriptRuntime::Ref<TransformList> children(list);
    for (int32_t i = 0; i < myTrans->get_childCount(); ++i)
    {
        OrrinEngine::Transform* t = myTrans->GetChild(i);
        // Without hideInactive, inactive children keep their cells.
        if (hideInactive && (!OrrinEngine::Object::op_Implicit(t) || !t->get_gameObject()->get_activeInHierarchy()))
            continue;
        children->Add(t);
    }
    using Comparison = System::Comparison<OrrinEngine::Transform*>;
    // The comparisons are the grid's methods, known to the runtime once the grid's class is ready; the table
    // sorts with them without ever making a grid.
    ScriptRuntime::ClassOf<UIGrid>()->EnsureReady();
    if (sorting == Sorting::Alphabetic)
        children->Sort(Comparison::FromFunction<&UIGrid::SortByName>());
    else if (sorting == Sorting::Horizontal)
        children->Sort(Comparison::FromFunction<&UIGrid::SortHorizontal>());
    else if (sorting == Sorting::Vertical)
        children->Sort(Comparison::FromFunction<&UIGrid::SortVertical>());
    else if (sorting == Sorting::Custom)
    {
        // The list is already filled here, in sibling order, so the caller's own sort has
        // something to work on.
        if (!customSort)
            return false;
        children->Sort(customSort);
    }
    return true;
}

void UIGrid::ShiftChildren(OrrinEngine::Transform* parent, float fx, float fy)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> myTrans(parent);
    for (int32_t i = 0; i < myTrans->get_childCount(); ++i)
        ShiftChild(myTrans->GetChild(i), fx, fy);
}

void UIGrid::ShiftChild(OrrinEngine::Transform* child, float fx, float fy)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t(child);
    ScriptRuntime::Ref<SpringPosition> sp = t->get_gameObject()->GetComponent<SpringPosition>();
    if (OrrinEngine::Object::op_Implicit(sp.Get()))
    {
        sp->target.x -= fx;
        sp->target.y -= fy;
        return;
    }
    OrrinEngine::Vector3 pos = t->get_localPosition();
    pos.x -= fx;
    pos.y -= fy;
    t->set_localPosition(pos);
}

// Builds and sorts a new list on every call, so a loop should take the list once rather than call
// GetChild for each index.
UIGrid::TransformList* UIGrid::GetChildList()
{
    ScriptRuntime::Ref<TransformList> list = ScriptRuntime::New<TransformList>();
    // Snapped cells keep their own places, so their order does not matter.
    const Sorting order = arrangement == Arrangement::CellSnap ? Sorting::None : sorting;
    // The virtual Sort gives a script override its turn; the built-in one leaves sibling order.
    if (!CollectChildren(get_transform().Get(), hideInactive, order, onCustomSort, list.Get()))
        Sort(list.Get());
    return list.Get();
}

OrrinEngine::Transform* UIGrid::GetChild(int32_t index)
{
    ScriptRuntime::Ref<TransformList> list = GetChildList();
    // Past the end gives null. The lower end is the caller's duty: index must be zero or more.
    return index < list->get_Count() ? list->get_Item(index) : nullptr;
}

int32_t UIGrid::GetIndex(OrrinEngine::Transform* trans)
{
    return ScriptRuntime::Ref<TransformList>(GetChildList())->IndexOf(trans);
}

void UIGrid::AddChild(OrrinEngine::Transform* trans)
{
    if (!trans)
        return;
    // Parenting comes first so that GetChildList already finds the new child and gives it a cell.
    trans->set_parent(get_transform().Get());
    ResetPosition(GetChildList());
}

bool UIGrid::RemoveChild(OrrinEngine::Transform* trans)
{
    ScriptRuntime::Ref<TransformList> list = GetChildList();
    // The transform leaves this list but not its parent, so a later Reposition that collects it
    // gives it a cell again.
    if (!list->Remove(trans))
        return false;
    ResetPosition(list.Get());
    return true;
}

int32_t UIGrid::SortByName(OrrinEngine::Transform* a, OrrinEngine::Transform* b)
{
    return System::String::Compare(ScriptRuntime::Ref<OrrinEngine::Transform>(a)->get_name(),
                                   ScriptRuntime::Ref<OrrinEngine::Transform>(b)->get_name());
}

int32_t UIGrid::SortHorizontal(OrrinEngine::Transform* a, OrrinEngine::Transform* b)
{
    return CompareGridFloats(ScriptRuntime::Ref<OrrinEngine::Transform>(a)->get_localPosition().x,
                             ScriptRuntime::Ref<OrrinEngine::Transform>(b)->get_localPosition().x);
}

// The arguments are swapped so that the greater y comes first, top to bottom: with a at y 0 and b
// at y -200 the call compares -200 with 0 and gives -1, putting a ahead.
int32_t UIGrid::SortVertical(OrrinEngine::Transform* a, OrrinEngine::Transform* b)
{
    return CompareGridFloats(ScriptRuntime::Ref<OrrinEngine::Transform>(b)->get_localPosition().y,
                             ScriptRuntime::Ref<OrrinEngine::Transform>(a)->get_localPosition().y);
}

// Callers use the wrappers so that a script override is honoured; BaseInit is what the class table
// below registers under the name Init.
void UIGrid::Init()
{
    ScriptRuntime::CallVirtual<&UIGrid::BaseInit>(reinterpret_cast<System::Object*>(this));
}

void UIGrid::Sort(TransformList* list)
{
    ScriptRuntime::CallVirtual<&UIGrid::BaseSort>(reinterpret_cast<System::Object*>(this), list);
}

void UIGrid::Reposition()
{
    ScriptRuntime::CallVirtual<&UIGrid::BaseReposition>(reinterpret_cast<System::Object*>(this));
}

void UIGrid::ResetPosition(TransformList* list)
{
    ScriptRuntime::CallVirtual<&UIGrid::BaseResetPosition>(reinterpret_cast<System::Object*>(this), list);
}

void UIGrid::BaseInit()
{
    mInitDone = true;
    mPanel = UIPanel::Find(get_transform().Get());
}

void UIGrid::Start()
{
    if (!mInitDone)
        Init();
    // The first layout jumps, even for a grid that animates later ones.
    const bool smooth = animateSmoothly;
    // BaseResetPosition reads the flag, so it is cleared for the length of this call and put back
    // afterwards.
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
    set_enabled(false);
}

void UIGrid::Update()
{
    Reposition();
    set_enabled(false);
}

void UIGrid::OnValidate()
{
    if (!OrrinEngine::Application::get_isPlaying() && DORUTools::GetActive(this))
        Reposition();
}

void UIGrid::ConstrainWithinPanel()
{
    if (!OrrinEngine::Object::op_Implicit(mPanel))
        return;
    mPanel->ConstrainTargetToBounds(get_transform().Get(), true);
    ScriptRuntime::Ref<UIScrollView> sv = mPanel->get_gameObject()->GetComponent<UIScrollView>();
    if (OrrinEngine::Object::op_Implicit(sv.Get()))
        sv->UpdateScrollbars(true);
}

void UIGrid::BaseReposition()
{
    // A layout can be asked for before Start has run, so initialisation is caught up here;
    // ConstrainWithinPanel needs the panel it finds.
    if (OrrinEngine::Application::get_isPlaying() && !mInitDone && get_gameObject()->get_activeInHierarchy())
        Init();
    // A one-time switch: it clears itself and turns None into Alphabetic for good, leaving another
    // sorting choice alone.
    if (sorted)
    {
        sorted = false;
        if (sorting == Sorting::None)
            sorting = Sorting::Alphabetic;
    }
    // The order matters: the constraint works on the new places, and listeners hear after both.
    ResetPosition(GetChildList());
    if (keepWithinPanel)
        ConstrainWithinPanel();
    if (onReposition)
        onReposition->Invoke();
}

// x counts cells within a line and y counts lines; Horizontal reads them as column and row,
// Vertical the other way round. With three per line and cells of 200 by 200, the sixth child has x
// 2 and y 1, so it goes to (400, -200) in Horizontal and (200, -400) in Vertical. Rows grow
// downwards, hence the negative y.
void UIGrid::BaseResetPosition(TransformList* list)
{
    mReposition = false;
    ScriptRuntime::Ref<TransformList> children(list);
    int32_t x = 0;
    int32_t y = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> t = children->get_Item(i);
        OrrinEngine::Vector3 pos = t->get_localPosition();
        // A cell size of zero or less leaves its axis alone and so keeps the division off zero.
        // With a width of 200, a child at x 130 snaps to 200 and one at 90 to 0.
        if (arrangement == Arrangement::CellSnap)
        {
            // Halves go away from zero.
            if (cellWidth > 0.0f)
                pos.x = std::round(pos.x / cellWidth) * cellWidth;
            if (cellHeight > 0.0f)
                pos.y = std::round(pos.y / cellHeight) * cellHeight;
        }
        else if (arrangement == Arrangement::Horizontal)
            pos = OrrinEngine::Vector3(cellWidth * x, -cellHeight * y, pos.z);
        else
            pos = OrrinEngine::Vector3(cellWidth * y, -cellHeight * x, pos.z);
        if (animateSmoothly && OrrinEngine::Application::get_isPlaying())
        {
            ScriptRuntime::Ref<SpringPosition> sp = SpringPosition::Begin(t->get_gameObject().Get(), pos, 15.0f);
            sp->updateScrollView = true;
            sp->ignoreTimeScale = true;
        }
        else
            t->set_localPosition(pos);
        // Taken before x moves on, so a last line that is exactly full adds no empty line: six
        // children at three per line give maxX 2 and maxY 1.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // A maxPerLine of zero or less means one line without end.
        if (++x >= maxPerLine && maxPerLine > 0)
        {
            x = 0;
            ++y;
        }
    }
    if (pivot == Pivot::TopLeft)
        return;
    // The shift spans the first to the last cell origin. With an offset of (0.5, 0.5), Horizontal,
    // maxX 2, maxY 1 and cells of 200, fx is 200 and fy is -100; ShiftChildren subtracts them, so
    // the first child lands at (-200, 100).
    const OrrinEngine::Vector2 po = DORUMath::GetPivotOffset(pivot);
    const float px = po.x;
    const float py = po.y;
    float fx;
    float fy;
    if (arrangement == Arrangement::Horizontal)
    {
        fx = px * (maxX * cellWidth);
        fy = -maxY * cellHeight * (1.0f - py);
    }
    else
    {
        fx = px * (maxY * cellWidth);
        fy = -maxX * cellHeight * (1.0f - py);
    }
    ShiftChildren(get_transform().Get(), fx, fy);
}

}

// The entries come from the same macro lists as the C++ enums, so an added value reaches both.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, GridArrangement, "", "Arrangement", UiToolkit::GetScriptImage,
                         GRUM_ENUM_GridArrangement)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, GridSorting, "", "Sorting", UiToolkit::GetScriptImage, GRUM_ENUM_GridSorting)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIGrid::OnReposition, System::MulticastDelegate, "", "OnReposition",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::UIGrid::OnReposition>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIGrid, UiToolkit::UIWidgetContainer, "", "UIGrid", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIGrid;
    SCRIPT_FIELD(arrangement);
    SCRIPT_FIELD(sorting);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(maxPerLine);
    SCRIPT_FIELD(cellWidth);
    SCRIPT_FIELD(cellHeight);
    SCRIPT_FIELD(animateSmoothly);
    SCRIPT_FIELD(hideInactive);
    SCRIPT_FIELD(keepWithinPanel);
    // The delegates are public to scripts but not serialized, so they must be attached at run
    // time.
    SCRIPT_FIELD(onReposition, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(onCustomSort, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(sorted);
    SCRIPT_FIELD(mReposition, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPanel, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mInitDone, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(set_repositionNow);
    SCRIPT_METHOD(GetChildList);
    SCRIPT_METHOD(GetChild);
    SCRIPT_METHOD(GetIndex);
    SCRIPT_METHOD(AddChild);
    SCRIPT_METHOD(RemoveChild);
    SCRIPT_METHOD(SortByName);
    SCRIPT_METHOD(SortHorizontal);
    SCRIPT_METHOD(SortVertical);
    SCRIPT_METHOD(ConstrainWithinPanel);
    SCRIPT_METHOD(OnValidate, kMethodFamily);
    // Registers the Base methods under the plain names, which are the ones scripts override.
    builder.Virtual<&Self::BaseInit>("Init", kMethodFamily);
    builder.Virtual<&Self::BaseSort>("Sort", kMethodFamily);
    builder.Virtual<&Self::BaseReposition>("Reposition");
    builder.Virtual<&Self::BaseResetPosition>("ResetPosition");
}
