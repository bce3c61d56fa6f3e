/*
 * Turns presses, drags and arrow keys into new values for a progress bar. SliderOnStart attaches
 * the pointer handlers to the track and, where it qualifies, to the thumb. Each pointer handler
 * first passes TakeTouchCamera, which stores the touch's camera and turns controller input away,
 * and then converts the last touch position to a value. SliderUpgrade runs on older saved data and
 * moves its settings into the fields of the base class.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UISlider.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIEventListener.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

// Either kind of collider is enough. The object is dereferenced at once, so callers check that its
// owner exists first.
bool HasAnyCollider(OrrinEngine::GameObject* go)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> obj(go);
    return Exists(obj->GetComponent<OrrinEngine::Collider>().Get()) ||
           Exists(obj->GetComponent<OrrinEngine::Collider2D>().Get());
}

bool UISlider::TakeTouchCamera()
{
    // Refusing here leaves mCam as it was and makes the calling handler do nothing at all, not
    // even report a finished drag.
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        return false;
    mCam = UICamera::currentCamera;
    return true;
}

void UISlider::OnPressBackground(OrrinEngine::GameObject*, bool isPressed)
{
    if (!TakeTouchCamera())
        return;
    // Runs for the release as well as the press, so the value ends at the last touch position
    // before onDragFinished is raised.
    set_value(ScreenToValue(UICamera::lastTouchPosition));
    if (!isPressed && onDragFinished)
        onDragFinished->Invoke();
}

void UISlider::OnDragBackground(OrrinEngine::GameObject*, OrrinEngine::Vector2)
{
    if (TakeTouchCamera())
        set_value(ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnPressForeground(OrrinEngine::GameObject*, bool isPressed)
{
    if (!TakeTouchCamera())
        return;
    // The offset is the gap between value and finger at the press. With a value of 0.5 and a touch
    // that maps to 0.45 it is 0.05, so dragging to 0.6 sets 0.65. Without a foreground widget it
    // is zero and the value follows the finger exactly.
    if (isPressed)
        mOffset = Exists(mFG) ? get_value() - ScreenToValue(UICamera::lastTouchPosition) : 0.0f;
    else if (onDragFinished)
        onDragFinished->Invoke();
}

void UISlider::OnDragForeground(OrrinEngine::GameObject*, OrrinEngine::Vector2)
{
    if (TakeTouchCamera())
        set_value(mOffset + ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnKey(OrrinEngine::KeyCode key)
{
    if (!get_enabled())
        return;
    using OrrinEngine::KeyCode;
    // Five steps have four gaps between them, so one key press moves the value by 0.25. With 0 or
    // 1 steps the bar moves by an eighth, which also keeps a count of 1 from dividing by zero.
    const float step = numberOfSteps > 1 ? 1.0f / float(numberOfSteps - 1) : 0.125f;
    // The starting pair suits a left-to-right fill; the switch changes it so that the adding key
    // points the way the bar fills. Arrows of the other axis match neither key and are ignored.
    KeyCode add = KeyCode::RightArrow;
    KeyCode subtract = KeyCode::LeftArrow;
    switch (get_fillDirection())
    {
    case FillDirection::LeftToRight:
        break;
    case FillDirection::RightToLeft:
        std::swap(add, subtract);
        break;
    case FillDirection::BottomToTop:
        add = KeyCode::UpArrow;
        subtract = KeyCode::DownArrow;
        break;
    case FillDirection::TopToBottom:
        add = KeyCode::DownArrow;
        subtract = KeyCode::UpArrow;
        break;
    }
    if (key == add)
        set_value(mValue + step);
    else if (key == subtract)
        set_value(mValue - step);
}

void UISlider::SliderUpgrade()
{
    // A second run would overwrite the current value with the old rawValue, so the Upgraded mark
    // set at the end makes this a one-time step. New sliders start out with that mark.
    if (direction == Direction::Upgraded)
        return;
    mValue = rawValue;
    if (Exists(foreground))
        mFG = foreground->get_gameObject()->GetComponent<UIWidget>().Get();
    if (direction == Direction::Horizontal)
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    else
        mFill = mInverted ? FillDirection::TopToBottom : FillDirection::BottomToTop;
    direction = Direction::Upgraded;
}

void UISlider::HookPressAndDrag(OrrinEngine::GameObject* go, bool fg)
{
    ScriptRuntime::Ref<UIEventListener> listener = UIEventListener::Get(go);
    using Bool = UIEventListener::BoolDelegate;
    using Vec = UIEventListener::VectorDelegate;
    if (fg)
    {
        AddHandler(listener->onPress, Bool::FromMember<&UISlider::OnPressForeground, Bool>(AsObject(this)));
        AddHandler(listener->onDrag, Vec::FromMember<&UISlider::OnDragForeground, Vec>(AsObject(this)));
    }
    else
    {
        AddHandler(listener->onPress, Bool::FromMember<&UISlider::OnPressBackground, Bool>(AsObject(this)));
        AddHandler(listener->onDrag, Vec::FromMember<&UISlider::OnDragBackground, Vec>(AsObject(this)));
    }
}

void UISlider::SliderOnStart()
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> track = get_gameObject();
    // The background takes the track's role only if it has a collider; otherwise the slider's own
    // object keeps it.
    if (Exists(mBG) && HasAnyCollider(mBG->get_gameObject().Get()))
        track = mBG->get_gameObject();
    HookPressAndDrag(track.Get(), false);
    // A thumb that is the foreground widget's own transform gets no handlers of its own. With no
    // foreground widget, a thumb with a collider is still hooked.
    if (Exists(thumb) && HasAnyCollider(thumb->get_gameObject().Get()) &&
        (!Exists(mFG) || !SameObject(thumb, mFG->get_cachedTransform())))
        HookPressAndDrag(thumb->get_gameObject().Get(), true);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, SliderDirection, "", "UISlider/Direction", UiToolkit::GetScriptImage,
                         GRUM_ENUM_SliderDirection)

SCRIPT_DEFINE_CLASS(UiToolkit::UISlider, UiToolkit::UIProgressBar, "", "UISlider", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UISlider;
    // These four hold the older layout that SliderUpgrade reads. The direction has to be stored
    // with them, since it tells whether they still await conversion.
    SCRIPT_FIELD(foreground, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(rawValue, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(direction, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mInverted, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_sliderValue);
    SCRIPT_METHOD(set_sliderValue);
    SCRIPT_METHOD(get_inverted);
    SCRIPT_METHOD(set_inverted);
    SCRIPT_METHOD(OnPressBackground, kMethodFamily);
    SCRIPT_METHOD(OnDragBackground, kMethodFamily);
    SCRIPT_METHOD(OnPressForeground, kMethodFamily);
    SCRIPT_METHOD(OnDragForeground, kMethodFamily);
    SCRIPT_METHOD(OnKey, kMethodFamily);
    // The strings are the script-side names being overridden and must match those of the base,
    // whatever the C++ methods are called.
    builder.Override<&Self::SliderUpgrade>("Upgrade", kMethodFamily);
    builder.Override<&Self::SliderOnStart>("OnStart", kMethodFamily);
}
