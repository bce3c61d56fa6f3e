#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class Transform;
}

// Sits on the widgets inside a scroll view and hands their presses, drags and wheel turns to it, so touching
// an item scrolls the list. It keeps following its parents while it found the view itself.

namespace UiToolkit
{

class UIScrollView;

class UIDragScrollView : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragScrollView)
public:
    UIDragScrollView() {}

    void OnEnable();
    void Start();
    void OnPress(bool pressed);
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnScroll(float delta);

    UIScrollView* scrollView = nullptr;
    UIScrollView* draggablePanel = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    UIScrollView* mScroll = nullptr;
    bool mAutoFind = false;
    bool mStarted = false;

private:
    void FindScrollView();
    bool Forwards();
};

}
