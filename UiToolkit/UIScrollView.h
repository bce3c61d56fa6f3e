#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UIWidget.h"

namespace OrrinEngine
{
class Transform;
}

// Turns a clipped panel into a window onto its content: it scrolls by moving the panel's object and shifting
// the clip offset the opposite way, so the window stays put on screen while the content slides under it.

namespace UiToolkit
{

class UICenterOnChild;
class UIPanel;
class UIProgressBar;

#define GRUM_ENUM_ScrollMovement(ENTRY) \
    ENTRY(Horizontal, 0) \
    ENTRY(Vertical, 1) \
    ENTRY(Unrestricted, 2) \
    ENTRY(Custom, 3)
enum class ScrollMovement : int32_t
{
    GRUM_ENUM_ScrollMovement(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScrollMovement);

#define GRUM_ENUM_ScrollDragEffect(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Momentum, 1) \
    ENTRY(MomentumAndSpring, 2)
enum class ScrollDragEffect : int32_t
{
    GRUM_ENUM_ScrollDragEffect(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScrollDragEffect);

#define GRUM_ENUM_ScrollShowCondition(ENTRY) \
    ENTRY(Always, 0) \
    ENTRY(OnlyIfNeeded, 1) \
    ENTRY(WhenDragging, 2)
enum class ScrollShowCondition : int32_t
{
    GRUM_ENUM_ScrollShowCondition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScrollShowCondition);

class UIScrollView : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIScrollView)
public:
    using Movement = ScrollMovement;
    using DragEffect = ScrollDragEffect;
    using ShowCondition = ScrollShowCondition;
    using ScrollViewList = System::Collections::Generic::List<UIScrollView*>;
    class OnDragNotification : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnDragNotification)
    };

    UIScrollView() {}

    // Every enabled scroll view.
    static ScrollViewList* GetList();

    UIPanel* get_panel() { return mPanel; }
    bool get_isDragging() { return mPressed && mDragStarted; }
    bool get_canMoveHorizontally();
    bool get_canMoveVertically();
    OrrinEngine::Vector3 get_currentMomentum() { return mMomentum; }
    void set_currentMomentum(OrrinEngine::Vector3 value);

    // Virtual operations.
    // The widgets below, in the view's space; cached until invalidated.
    OrrinEngine::Bounds get_bounds();
    bool get_shouldMoveHorizontally();
    bool get_shouldMoveVertically();
    bool get_shouldMove();
    void UpdateScrollbars(bool recalculateBounds);
    // Shows the fraction x (0 left, 1 right) and y (0 top, 1 bottom) of the scrollable range.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void MoveRelative(OrrinEngine::Vector3 relative);
    OrrinEngine::Bounds BaseGetBounds();
    bool BaseShouldMoveHorizontally();
    bool BaseShouldMoveVertically();
    bool BaseShouldMove();
    void BaseUpdateScrollbars(bool recalculateBounds);
    void BaseSetDragAmount(float x, float y, bool updateScrollbars);
    void BaseMoveRelative(OrrinEngine::Vector3 relative);

    // Input from the drag forwarders of the content.
    void Press(bool pressed);
    void Drag();
    // A wheel delta, turned into momentum over the next late updates; a change of direction drops what is pending.
    void Scroll(float delta);

    bool RestrictWithinBounds(bool instant);
    // True when it moved the content.
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // Stops a spring gliding the content back.
    void DisableSpring();
    void UpdateScrollbars() { UpdateScrollbars(true); }
    // Sets one bar from the gaps on either side of the content.
    void UpdateScrollbars(UIProgressBar* slider, float contentMin, float contentMax, float contentSize,
                          float viewSize, bool inverted);
    // Hooks the bars up and sets their first visibility.
    void CheckScrollbars();
    // The bars' change delegate: the content follows the bars.
    void OnScrollBar();
    void InvalidateBounds() { mCalculatedBounds = false; }
    // Aligns the content with the clip area by `contentPivot`.
    void ResetPosition();
    void UpdatePosition();
    void MoveAbsolute(OrrinEngine::Vector3 absolute);

    void Awake();
    void OnEnable();
    void Start();
    void OnDisable();
    // Glides the content by its momentum and the pending wheel amount, and reports when it comes to rest.
    void LateUpdate();

    static inline ScrollViewList* list = nullptr;

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;
    bool iOSDragEmulation = true;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35.0f;
    float dampenStrength = 9.0f;
    UIProgressBar* horizontalScrollBar = nullptr;
    UIProgressBar* verticalScrollBar = nullptr;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
    OrrinEngine::Vector2 customMovement = OrrinEngine::Vector2(1.0f, 0.0f);
    Pivot contentPivot = Pivot::TopLeft;
    OnDragNotification* onDragStarted = nullptr;
    OnDragNotification* onDragFinished = nullptr;
    OnDragNotification* onMomentumMove = nullptr;
    OnDragNotification* onStoppedMoving = nullptr;
    OrrinEngine::Vector3 scale = OrrinEngine::Vector3(1.0f, 0.0f, 0.0f);
    OrrinEngine::Vector2 relativePositionOnReset;
    ScriptRuntime::Ref<OrrinEngine::Transform> mTrans;
    UIPanel* mPanel = nullptr;
    OrrinEngine::Plane mPlane;
    OrrinEngine::Vector3 mLastPos;
    bool mPressed = false;
    OrrinEngine::Vector3 mMomentum;
    float mScroll = 0.0f;
    OrrinEngine::Bounds mBounds;
    bool mCalculatedBounds = false;
    bool mShouldMove = false;
    bool mIgnoreCallbacks = false;
    int32_t mDragID = -10;
    OrrinEngine::Vector2 mDragStartOffset;
    bool mDragStarted = false;
    bool mStarted = false;
    UICenterOnChild* centerOnChild = nullptr;
    // How far the content may rest beyond its bounds on a restricted axis before the spring takes it back. Zero
    // here; views built on this one expose it.
    float m_BoundsOverAllowance = 0.0f;

private:
    // Fades the bars towards what the drag and the content ask for.
    void FadeScrollbars(float dt);
    OrrinEngine::Vector3 AllowedAxes(OrrinEngine::Vector3 localOffset);
};

}
