#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace OrrinEngine
{
class Camera;
class Transform;
}

// A value from 0 to 1 shown by cutting or filling a foreground widget over a background one, optionally
// snapped to a number of steps, with a thumb placed at the value and change delegates run under `current`.

namespace UiToolkit
{

class UIWidget;

#define GRUM_ENUM_ProgressFillDirection(ENTRY) \
    ENTRY(LeftToRight, 0) \
    ENTRY(RightToLeft, 1) \
    ENTRY(BottomToTop, 2) \
    ENTRY(TopToBottom, 3)
enum class ProgressFillDirection : int32_t
{
    GRUM_ENUM_ProgressFillDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ProgressFillDirection);

class UIProgressBar : public UIWidgetContainer
{
    SCRIPT_CLASS(UIProgressBar)
public:
    using FillDirection = ProgressFillDirection;
    class OnDragFinished : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnDragFinished)
    };

    UIProgressBar();

    OrrinEngine::Transform* get_cachedTransform();
    OrrinEngine::Camera* get_cachedCamera();
    UIWidget* get_foregroundWidget() { return mFG; }
    void set_foregroundWidget(UIWidget* value);
    UIWidget* get_backgroundWidget() { return mBG; }
    void set_backgroundWidget(UIWidget* value);
    FillDirection get_fillDirection() { return mFill; }
    void set_fillDirection(FillDirection value);
    // The stepped value: the raw one snapped to `numberOfSteps` positions.
    float get_value();
    // A change of the stepped value redraws and runs the delegates, unless a bar's delegates are running.
    void set_value(float value);
    float get_alpha();
    // Also switches the colliders of the widgets off while they are invisible.
    void set_alpha(float value);
    bool get_isHorizontal() { return mFill == FillDirection::LeftToRight || mFill == FillDirection::RightToLeft; }
    bool get_isInverted() { return mFill == FillDirection::RightToLeft || mFill == FillDirection::TopToBottom; }

    void Start();
    void Update();
    void OnValidate();

    // The value under a screen point, on the bar's plane; the current value when the ray misses it.
    float ScreenToValue(OrrinEngine::Vector2 screenPos);
    // Places the thumb on whole units of its parent, and only when it moved.
    void SetThumbPosition(OrrinEngine::Vector3 worldPos);

    // Virtual operations.
    void Upgrade();
    void OnStart();
    float LocalToValue(OrrinEngine::Vector2 localPos);
    void ForceUpdate();
    void BaseUpgrade() {}
    void BaseOnStart() {}
    float BaseLocalToValue(OrrinEngine::Vector2 localPos);
    void BaseForceUpdate();

    // Runs the change delegates once under `current`; the scroll bar's size change tests the list for null only.
    void NotifyChange(bool requireValid);

    static inline UIProgressBar* current = nullptr;
    OnDragFinished* onDragFinished = nullptr;
    OrrinEngine::Transform* thumb = nullptr;
    UIWidget* mBG = nullptr;
    UIWidget* mFG = nullptr;
    float mValue = 1.0f;
    FillDirection mFill = FillDirection::LeftToRight;
    OrrinEngine::Transform* mTrans = nullptr;
    bool mIsDirty = false;
    OrrinEngine::Camera* mCam = nullptr;
    float mOffset = 0.0f;
    int32_t numberOfSteps = 0;
    EventDelegate::List* onChange = nullptr;
};

}
