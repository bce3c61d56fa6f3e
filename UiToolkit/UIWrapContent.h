#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// An endless list from a few items: as the clip region moves, items that slid more than half the strip away
// from the view's centre move to the other end, and the game fills them for their new place.

namespace UiToolkit
{

class UIPanel;
class UIScrollView;

class UIWrapContent : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIWrapContent)
public:
    using TransformList = System::Collections::Generic::List<OrrinEngine::Transform*>;
    class OnInitializeItem : public ScriptRuntime::DelegateOf<void(OrrinEngine::GameObject*, int32_t, int32_t)>
    {
        SCRIPT_CLASS(OnInitializeItem)
    };

    UIWrapContent();

    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void WrapContent();
    void OnValidate();

    // Virtual operations.
    void Start();
    void OnMove(UIPanel* panel);
    void UpdateItem(OrrinEngine::Transform* item, int32_t index);
    void BaseStart();
    void BaseOnMove(UIPanel*) { WrapContent(); }
    void BaseUpdateItem(OrrinEngine::Transform* item, int32_t index);

    // False without a horizontal or vertical scroll view above, or with no item size to divide by.
    bool CacheScrollView();
    void ResetChildPositions();

    int32_t itemSize = 100;
    bool cullContent = true;
    int32_t minIndex = 0;
    int32_t maxIndex = 0;
    OnInitializeItem* onInitializeItem = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    UIPanel* mPanel = nullptr;
    UIScrollView* mScroll = nullptr;
    bool mHorizontal = false;
    bool mFirstTime = true;
    TransformList* mChildren = nullptr;

private:
    void SortChildren(bool byName);
};

}
