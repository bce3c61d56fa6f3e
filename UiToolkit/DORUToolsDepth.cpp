/*
 * Changes the drawing order by shifting depths and then closing the gaps. Raising or lowering adds
 * a large offset through AdjustDepth, whose result says whether panels or widgets moved, and so
 * which set is renumbered from 0.
 */
#include "UiToolkit/DORUTools.h"

#include "UiToolkit/DORUToolsPrivate.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <vector>

// Raising, lowering and renumbering the depths of widgets and panels.

namespace UiToolkit
{

using OrrinEngine::GameObject;

namespace
{
// Sorts in place by the comparison, then gives distinct depths 0, 1, 2... in that order; equal depths stay equal.
template <class T, class Compare>
void DORUToolsRenumber(ScriptRuntime::ArrayOf<T*>* list, Compare compare)
{
    // The code below reads the first element, so an empty list leaves here.
    if (list->get_Length() == 0)
        return;
    std::vector<T*> sorted(list->begin(), list->end());
    std::sort(sorted.begin(), sorted.end(), [&](T* a, T* b) { return compare(a, b) < 0; });
    std::copy(sorted.begin(), sorted.end(), list->begin());
    int32_t running = 0;
    // Holds the old depth of the current group, since set_depth overwrites it. Sorted depths 3, 3,
    // 7 become 0, 0, 1.
    int32_t value = (*list)[0]->get_depth();
    for (T* item : *list)
    {
        if (item->get_depth() != value)
        {
            value = item->get_depth();
            ++running;
        }
        item->set_depth(running);
    }
}
}

void DORUTools::NormalizeWidgetDepths(ScriptRuntime::ArrayOf<UIWidget*>* list)
{
    DORUToolsRenumber(list, &UIWidget::FullCompareFunc);
}

void DORUTools::NormalizeWidgetDepths()
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIWidget*>> all(FindActive<UIWidget>());
    NormalizeWidgetDepths(all.Get());
}

// Numbering restarts at 0 for this subtree alone, so its order relative to widgets outside it can
// change.
void DORUTools::NormalizeWidgetDepths(GameObject* go)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIWidget*>> below(DORUToolsComponentsBelow<UIWidget>(go, false));
    NormalizeWidgetDepths(below.Get());
}

void DORUTools::NormalizePanelDepths()
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIPanel*>> all(FindActive<UIPanel>());
    DORUToolsRenumber(all.Get(), &UIPanel::CompareFunc);
}

void DORUTools::NormalizeDepths()
{
    NormalizeWidgetDepths();
    NormalizePanelDepths();
}

// Returns 0 when nothing was eligible, 1 for panels and 2 for widgets. A panel on go itself shifts
// it and all panels below, while the widgets' own depths stay.
int32_t DORUTools::AdjustDepth(GameObject* go, int32_t adjustment)
{
    if (!Exists(go))
        return 0;
    if (Exists(go->GetComponent<UIPanel>().Get()))
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIPanel*>> panels(DORUToolsComponentsBelow<UIPanel>(go, true));
        for (UIPanel* p : *panels)
            p->set_depth(p->get_depth() + adjustment);
        return 1;
    }
    UIPanel* panel = FindInParents<UIPanel>(go);
    if (!Exists(panel))
        return 0;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIWidget*>> widgets(DORUToolsComponentsBelow<UIWidget>(go, true));
    // Widgets drawn by a nested panel are left out.
    for (UIWidget* w : *widgets)
        if (SameObject(w->panel, panel))
            w->set_depth(adjustment + w->get_depth());
    return 2;
}

// With depths 0, 1, 2, raising the first gives 1000; renumbering in depth order makes it 2 and the
// others 0 and 1.
void DORUTools::BringForward(GameObject* go)
{
    const int32_t moved = AdjustDepth(go, 1000);
    if (moved == 1)
        NormalizePanelDepths();
    else if (moved == 2)
        NormalizeWidgetDepths();
}

// The mirror case: lowering the last of 0, 1, 2 gives -998, which becomes 0 after renumbering in
// depth order.
void DORUTools::PushBack(GameObject* go)
{
    const int32_t moved = AdjustDepth(go, -1000);
    if (moved == 1)
        NormalizePanelDepths();
    else if (moved == 2)
        NormalizeWidgetDepths();
}

}
