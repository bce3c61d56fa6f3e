#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/UICamera.h"

namespace OrrinEngine
{
class Collider;
class Collider2D;
class GameObject;
class Transform;
}

// A draggable item: a drag lifts it out of its layout to follow the finger above everything, and a release drops
// it into the container under the finger or sends it back, the layouts involved laying themselves out again.

namespace UiToolkit
{

class UIButton;
class UIDragScrollView;
class UIGrid;
class UIRoot;
class UITable;

#define GRUM_ENUM_DragDropRestriction(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Horizontal, 1) \
    ENTRY(Vertical, 2) \
    ENTRY(PressAndHold, 3)
enum class DragDropRestriction : int32_t
{
    GRUM_ENUM_DragDropRestriction(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DragDropRestriction);

class UIDragDropItem : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragDropItem)
public:
    using Restriction = DragDropRestriction;
    using GameObject = OrrinEngine::GameObject;
    UIDragDropItem() {}

    void StopDragging(GameObject* go);
    ScriptRuntime::Enumerator EnableDragScrollView();

    // Virtual operations.
    void Start();
    void OnPress(bool isPressed);
    void Update();
    void OnDragStart();
    void StartDragging();
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnDragEnd();
    void OnDragDropStart();
    void OnDragDropMove(OrrinEngine::Vector2 delta);
    void OnDragDropRelease(GameObject* surface);
    void OnDragDropEnd();
    void BaseStart();
    void BaseOnPress(bool isPressed);
    void BaseUpdate();
    void BaseOnDragStart();
    void BaseStartDragging();
    void BaseOnDrag(OrrinEngine::Vector2 delta);
    void BaseOnDragEnd();
    void BaseOnDragDropStart();
    void BaseOnDragDropMove(OrrinEngine::Vector2 delta);
    void BaseOnDragDropRelease(GameObject* surface);
    void BaseOnDragDropEnd() {}

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;
    float pressAndHoldDelay = 1.0f;
    bool interactable = true;
    OrrinEngine::Transform* mTrans = nullptr;
    OrrinEngine::Transform* mParent = nullptr;
    OrrinEngine::Collider* mCollider = nullptr;
    OrrinEngine::Collider2D* mCollider2D = nullptr;
    UIButton* mButton = nullptr;
    UIRoot* mRoot = nullptr;
    UIGrid* mGrid = nullptr;
    UITable* mTable = nullptr;
    float mDragStartTime = 0.0f;
    UIDragScrollView* mDragScrollView = nullptr;
    bool mPressed = false;
    bool mDragging = false;
    UICamera::MouseOrTouch* mTouch = nullptr;

private:
    // Buttons, else colliders, stop or start catching touches.
    void SetCatchesTouches(bool on);
    void RepositionLayouts();
};

}
