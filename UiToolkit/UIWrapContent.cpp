/*
 * Makes a few child items pass for a long list by moving them from one end of the strip to the
 * other as the panel's clip region moves. Start sorts the children, which also caches the panel,
 * scroll view and axis, lays them out one item size apart, runs a first wrap pass and then hooks
 * later passes to the panel's clip-move callback. Passes use the cached child list, so a child
 * added later joins in only after another sort. An item's place in the endless list is not stored
 * but worked out from its local position.
 */
#include "UiToolkit/UIWrapContent.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"

#include <algorithm>

namespace UiToolkit
{

using OrrinEngine::Vector3;

UIWrapContent::UIWrapContent()
{
    // Made here so that sorting and wrapping can use the list without a null test; it stays empty
    // until a sort succeeds.
    mChildren = ScriptRuntime::New<TransformList>();
}

// Start, OnMove and UpdateItem dispatch through the runtime's virtual slots, so an override in a
// derived script class runs; calling a Base method directly bypasses it.
void UIWrapContent::Start()
{
    ScriptRuntime::CallVirtual<&UIWrapContent::BaseStart>(AsObject(this));
}

void UIWrapContent::OnMove(UIPanel* panel)
{
    ScriptRuntime::CallVirtual<&UIWrapContent::BaseOnMove>(AsObject(this), panel);
}

void UIWrapContent::UpdateItem(OrrinEngine::Transform* item, int32_t index)
{
    ScriptRuntime::CallVirtual<&UIWrapContent::BaseUpdateItem>(AsObject(this), item, index);
}

void UIWrapContent::BaseStart()
{
    // The sort comes first because it fills the fields WrapContent reads. mFirstTime is cleared
    // only after the first pass, so that pass also updates items that need no move.
    SortBasedOnScrollMovement();
    WrapContent();
    // This assignment replaces whatever handler the panel's onClipMove held before.
    if (Exists(mScroll))
        ScriptRuntime::Ref<UIPanel>(mScroll->get_panel())->onClipMove =
            UIPanel::OnClippingMoved::FromMember<&UIWrapContent::BaseOnMove, UIPanel::OnClippingMoved>(AsObject(this));
    mFirstTime = false;
}

void UIWrapContent::OnValidate()
{
    if (maxIndex < minIndex)
        maxIndex = minIndex;
    if (minIndex > maxIndex)
        maxIndex = minIndex;
}

bool UIWrapContent::CacheScrollView()
{
    mTrans = get_transform().Get();
    mPanel = DORUTools::FindInParents<UIPanel>(get_gameObject().Get());
    // The scroll view is looked for only on the panel's own object, not further up the hierarchy.
    mScroll = Exists(mPanel) ? mPanel->get_gameObject()->GetComponent<UIScrollView>().Get() : nullptr;
    if (!Exists(mScroll))
        return false;
    if (mScroll->movement == ScrollMovement::Horizontal)
        mHorizontal = true;
    else if (mScroll->movement == ScrollMovement::Vertical)
        mHorizontal = false;
    else
        return false;
    // Real indices are positions divided by the item size.
    if (itemSize == 0)
    {
        OrrinEngine::Debug::LogWarning(AsObject(System::String::New("UIWrapContent needs an item size other than 0")),
                                       AsObject(this));
        return false;
    }
    return true;
}

void UIWrapContent::SortChildren(bool byName)
{
    // On failure the previous child list and the items' positions stay as they were.
    if (!CacheScrollView())
        return;
    ScriptRuntime::Ref<TransformList> children(mChildren);
    // Emptied first, or a second sort would list every child twice.
    children->Clear();
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(mTrans);
    for (int32_t i = 0; i < trans->get_childCount(); ++i)
        children->Add(trans->GetChild(i));
    // The grid's comparisons are known to the runtime once its class is ready.
    ScriptRuntime::ClassOf<UIGrid>()->EnsureReady();
    using Comparison = System::Comparison<OrrinEngine::Transform*>;
    if (byName)
        children->Sort(Comparison::FromFunction<&UIGrid::SortByName>());
    else if (mHorizontal)
        children->Sort(Comparison::FromFunction<&UIGrid::SortHorizontal>());
    else
        children->Sort(Comparison::FromFunction<&UIGrid::SortVertical>());
    ResetChildPositions();
}

void UIWrapContent::SortBasedOnScrollMovement()
{
    SortChildren(false);
}

void UIWrapContent::SortAlphabetically()
{
    SortChildren(true);
}

// Lays items out in list order, to the right or downwards. With an item size of 100, item 2 goes
// to x = 200 or y = -200, so real indices in a vertical list run 0, -1, -2 and the limits must be
// negative to match.
void UIWrapContent::ResetChildPositions()
{
    ScriptRuntime::Ref<TransformList> children(mChildren);
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> t = children->get_Item(i);
        t->set_localPosition(mHorizontal ? Vector3(float(i * itemSize), 0.0f, 0.0f)
                                         : Vector3(0.0f, float(-i * itemSize), 0.0f));
        UpdateItem(t.Get(), i);
    }
}

void UIWrapContent::WrapContent()
{
    if (!Exists(mPanel) || !Exists(mScroll) || itemSize == 0)
        return;
    ScriptRuntime::Ref<TransformList> children(mChildren);
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(mTrans);
    // Half the strip's length: five items of 100 give 250, and a wrap moves an item by the full
    // 500. An item 300 before the centre thus lands 200 after it.
    const float extents = float(itemSize) * float(children->get_Count()) * 0.5f;
    const float ext2 = extents * 2.0f;
    ScriptRuntime::ArrayOf<Vector3>* world = mPanel->get_worldCorners();
    Vector3 corners[4];
    // The corners are brought into this transform's space so they compare directly with the
    // children's local positions.
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = trans->InverseTransformPoint((*world)[i]);
    const Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    const int axis = mHorizontal ? 0 : 1;
    auto along = [axis](Vector3 v) { return axis == 0 ? v.x : v.y; };
    // One item size of margin on both sides keeps an item active until its position is that far
    // past the clip edge.
    const float min = along(corners[0]) - float(itemSize);
    const float max = along(corners[2]) + float(itemSize);
    const float clipShift =
        axis == 0 ? mPanel->get_clipOffset().x - trans->get_localPosition().x
                  : mPanel->get_clipOffset().y - trans->get_localPosition().y;
    bool allWithinRange = true;
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> t = children->get_Item(i);
        float distance = along(t->get_localPosition()) - along(center);
        auto wrapBy = [&](float shift) {
            Vector3 pos = t->get_localPosition();
            (axis == 0 ? pos.x : pos.y) += shift;
            const int32_t realIndex = OrrinEngine::Mathf::RoundToInt(along(pos) / float(itemSize));
            // Equal limits, the default, mean no limit at all. Otherwise both ends are inclusive,
            // and an item whose new index falls outside stays where it is.
            if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex))
            {
                // The position is set before UpdateItem because BaseUpdateItem derives the real
                // index from it.
                t->set_localPosition(pos);
                UpdateItem(t.Get(), i);
            }
            else
                allWithinRange = false;
            distance = along(pos) - along(center);
        };
        // An item moves by at most one strip length per pass, so after a large jump it may need
        // several passes to come back into range.
        if (distance < -extents)
            wrapBy(ext2);
        else if (distance > extents)
            wrapBy(-ext2);
        else if (mFirstTime)
            UpdateItem(t.Get(), i);
        if (cullContent)
        {
            // The distance is measured from the view's centre while min and max are local
            // positions, hence the shift before they are compared.
            distance += clipShift;
            ScriptRuntime::Ref<OrrinEngine::GameObject> go = t->get_gameObject();
            // The item the finger holds stays, wherever it is.
            if (!UICamera::IsPressed(go.Get()))
                DORUTools::SetActive(go.Get(), distance > min && distance < max, false);
        }
    }
    // Rewritten on each pass: a refused move means the list has reached a limit, so the scroll
    // view is held to its content; otherwise it scrolls freely.
    mScroll->restrictWithinPanel = !allWithinRange;
}

void UIWrapContent::BaseUpdateItem(OrrinEngine::Transform* item, int32_t index)
{
    if (!onInitializeItem)
        return;
    // Needs a cached scroll view and a nonzero item size, which a successful CacheScrollView
    // provides.
    ScriptRuntime::Ref<OrrinEngine::Transform> t(item);
    const float along = mScroll->movement == ScrollMovement::Vertical ? t->get_localPosition().y
                                                                       : t->get_localPosition().x;
    // Rounding absorbs small float errors. In a horizontal strip of five items of 100, the first
    // one wrapped to x = 500 reports index 0, its slot in the list, and real index 5.
    const int32_t realIndex = OrrinEngine::Mathf::RoundToInt(along / float(itemSize));
    onInitializeItem->Invoke(t->get_gameObject().Get(), index, realIndex);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIWrapContent::OnInitializeItem, System::MulticastDelegate, "",
                          "UIWrapContent/OnInitializeItem", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(OrrinEngine::GameObject*, int32_t, int32_t)>::DefineInvoke<
        UiToolkit::UIWrapContent::OnInitializeItem>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIWrapContent, OrrinEngine::ScriptBehaviour, "", "UIWrapContent",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIWrapContent;
    SCRIPT_FIELD(itemSize);
    SCRIPT_FIELD(cullContent);
    SCRIPT_FIELD(minIndex);
    SCRIPT_FIELD(maxIndex);
    SCRIPT_FIELD(onInitializeItem, kFieldPublic | kFieldNotSerialized);
    // Working state, kept out of serialization because the constructor and Start build it again.
    SCRIPT_FIELD(mTrans, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPanel, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mScroll, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mHorizontal, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mFirstTime, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mChildren, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(SortBasedOnScrollMovement);
    SCRIPT_METHOD(SortAlphabetically);
    SCRIPT_METHOD(WrapContent);
    SCRIPT_METHOD(OnValidate, kMethodFamily);
    SCRIPT_METHOD(CacheScrollView, kMethodFamily);
    SCRIPT_METHOD(ResetChildPositions, kMethodFamily);
    // The Base bodies are registered under the plain names, which are the ones a derived script
    // class overrides.
    builder.Virtual<&Self::BaseStart>("Start", kMethodFamily);
    builder.Virtual<&Self::BaseOnMove>("OnMove", kMethodFamily);
    builder.Virtual<&Self::BaseUpdateItem>("UpdateItem", kMethodFamily);
}
