/*
 * Finds the scroll view that should receive this object's pointer events and passes them on.
 * scrollView is the view in use and mScroll the one last seen, so a difference between them shows
 * OnPress that another view was assigned. mAutoFind records whether the view follows the parents.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIDragScrollView.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UIDragScrollView::OnEnable()
{
    mTrans = get_transform().Get();
    // Moves a value held in draggablePanel over to scrollView and clears it, so the move happens
    // once.
    if (!Exists(scrollView) && Exists(draggablePanel))
    {
        scrollView = draggablePanel;
        draggablePanel = nullptr;
    }
    // Before Start has run the search is left to Start.
    if (mStarted && (mAutoFind || !Exists(mScroll)))
        FindScrollView();
}

void UIDragScrollView::Start()
{
    mStarted = true;
    FindScrollView();
}

void UIDragScrollView::FindScrollView()
{
    UIScrollView* sv = DORUTools::FindInParents<UIScrollView>(mTrans);
    // A parent's view is adopted when none is set, or when an automatic one no longer matches. A
    // different view set by hand is kept, and one equal to the parent's counts as automatic.
    if (!Exists(scrollView) || (mAutoFind && !SameObject(sv, scrollView)))
    {
        scrollView = sv;
        mAutoFind = true;
    }
    else if (SameObject(scrollView, sv))
        mAutoFind = true;
    mScroll = scrollView;
}

bool UIDragScrollView::Forwards()
{
    return Exists(scrollView) && get_enabled() && DORUTools::GetActive(get_gameObject().Get());
}

void UIDragScrollView::OnPress(bool pressed)
{
    // A view assigned from outside ends the search.
    if (mAutoFind && !SameObject(mScroll, scrollView))
    {
        mScroll = scrollView;
        mAutoFind = false;
    }
    if (!Forwards())
        return;
    scrollView->Press(pressed);
    // Looked up again after release, so an item that moved to another parent during the press uses
    // its new view next time.
    if (!pressed && mAutoFind)
    {
        scrollView = DORUTools::FindInParents<UIScrollView>(mTrans);
        mScroll = scrollView;
    }
}

void UIDragScrollView::OnDrag(OrrinEngine::Vector2)
{
    if (Forwards())
        scrollView->Drag();
}

void UIDragScrollView::OnScroll(float delta)
{
    if (Forwards())
        scrollView->Scroll(delta);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDragScrollView, OrrinEngine::ScriptBehaviour, "", "UIDragScrollView",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(scrollView);
    SCRIPT_FIELD(draggablePanel, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mScroll, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAutoFind, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnDrag, kMethodPrivate);
    SCRIPT_METHOD(OnScroll, kMethodPrivate);
}
