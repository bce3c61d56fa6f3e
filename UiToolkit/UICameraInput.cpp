/*
 * Turns raw input into events on game objects. ProcessTouches, ProcessMouse, ProcessFakeTouches
 * and ProcessOthers fill a pointer record, publish it through the static currentTouch and
 * currentTouchID, and hand over to ProcessTouch, which runs ProcessPress and ProcessRelease. The
 * record's position and hovered object must be stored before that call, because drags, clicks and
 * drops are decided by comparing its last, current, pressed and dragged objects. Object events go
 * out first through the static delegate, if one is set, and then through Notify.
 */
#include "UiToolkit/UICamera.h"

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UiToolkitPrivate.h"

// Pointer processing of the event-handling camera: touches, the mouse, the press, drag and release of a
// pointer record, and the keys, axes, selection and tooltips.

namespace UiToolkit
{

using OrrinEngine::GameObject;
using OrrinEngine::KeyCode;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

namespace
{
constexpr float kUICameraDoubleClickInterval = 0.35f;
// Seconds a resting mouse keeps its last hit test result, so that a high frame rate does not
// repeat the query each frame.
constexpr float kUICameraMouseRaycastPeriod = 0.02f;
constexpr float kUICameraAxisThreshold = 0.75f;
// Seconds before a deflected axis sends its next step; a held stick repeats about four times a
// second.
constexpr float kUICameraAxisRepeatDelay = 0.25f;

// Unscaled time keeps double clicks, axis repeats and tooltip delays running while the game's time
// scale is zero.
float UICameraNow()
{
    return OrrinEngine::Time::get_unscaledTime();
}

System::Object* UICameraBoxBool(bool value)
{
    return ScriptRuntime::Box(value);
}
}

UICamera::MouseOrTouch* UICamera::GetMouse(int32_t button)
{
    EnsureStaticState();
    return (*mMouse)[button];
}

UICamera::MouseOrTouch* UICamera::GetTouch(int32_t id)
{
    EnsureStaticState();
    // Mouse ids are negative: -1, -2 and -3 become buttons 0, 1 and 2. The controller's id, -100,
    // would become index 99, so it must not be passed here.
    if (id < 0)
        return GetMouse(-id - 1);
    auto found = mTouches->find(id);
    if (found != mTouches->end())
        return found->second;
    MouseOrTouch* touch = ScriptRuntime::New<MouseOrTouch>();
    touch->pressTime = UICameraNow();
    // Lets ProcessTouches treat the finger as pressed even if the first phase it sees is not
    // Began.
    touch->touchBegan = true;
    // The list and the map must hold the same records; RemoveTouch takes a record out of both.
    mTouchRecords->Add(touch);
    mTouches->emplace(id, touch);
    return touch;
}

void UICamera::RemoveTouch(int32_t id)
{
    EnsureStaticState();
    auto found = mTouches->find(id);
    if (found == mTouches->end())
        return;
    mTouchRecords->Remove(found->second);
    mTouches->erase(found);
}

// Leaves its result in hoveredObject, which Raycast sets on a hit. A miss falls back to
// fallThrough and, if that does not exist, to mGenericHandler.
void UICamera::HitTestPointer(Vector2 pos)
{
    if (!Raycast(Vector3(pos.x, pos.y, 0.0f)))
        hoveredObject = fallThrough;
    if (!Exists(hoveredObject))
        hoveredObject = mGenericHandler;
}

void UICamera::ProcessTouches()
{
    const int32_t count = GetInputTouchCount ? GetInputTouchCount->Invoke() : OrrinEngine::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        OrrinEngine::TouchPhase phase;
        int32_t fingerId;
        Vector2 position;
        int32_t tapCount;
        if (GetInputTouch)
        {
            ScriptRuntime::Ref<Touch> touch(GetInputTouch->Invoke(i));
            phase = touch->phase;
            fingerId = touch->fingerId;
            position = touch->position;
            tapCount = touch->tapCount;
        }
        else
        {
            const OrrinEngine::Touch touch = OrrinEngine::Input::GetTouch(i);
            phase = touch.m_Phase;
            fingerId = touch.m_FingerId;
            position = touch.m_Position;
            tapCount = touch.m_TapCount;
        }
        // Without multi-touch the first finger gets id 1 whatever its real id, and the loop ends
        // after it.
        currentTouchID = allowMultiTouch ? fingerId : 1;
        currentTouch = GetTouch(currentTouchID);
        ScriptRuntime::Ref<MouseOrTouch> record(currentTouch);
        const bool pressed = phase == OrrinEngine::TouchPhase::Began || record->touchBegan;
        const bool unpressed = phase == OrrinEngine::TouchPhase::Ended || phase == OrrinEngine::TouchPhase::Canceled;
        // Without this reset a new record would start another press on each following frame.
        record->touchBegan = false;
        currentScheme = ControlScheme::Touch;
        // A new finger has no earlier position, so a difference taken on its first frame would
        // show up as a jump.
        record->delta = pressed ? Vector2() : position - record->pos;
        record->pos = position;
        HitTestPointer(record->pos);
        // The old current has to be saved before the new hit replaces it; ProcessPress compares
        // the two to notice that the pointer has crossed onto another object.
        record->last = record->current;
        record->current = hoveredObject;
        lastTouchPosition = record->pos;
        // The hit test may have switched currentCamera. A press remembers the camera it landed on
        // and later frames restore it, so a drag keeps its camera while passing over what another
        // one shows.
        if (pressed)
            record->pressedCam = currentCamera;
        else if (record->pressed)
            currentCamera = record->pressedCam;
        // Stamps the previous click as just made, so a click released in this frame falls inside
        // the double-click interval.
        if (tapCount > 1)
            record->clickTime = UICameraNow();
        ProcessTouch(pressed, unpressed);
        if (unpressed)
            RemoveTouch(currentTouchID);
        record->last = nullptr;
        currentTouch = nullptr;
        if (!allowMultiTouch)
            break;
    }
    // The first frame without touches just clears the flag, and the mouse is read from the next
    // one on. Touch counts of 1, 0, 0 give touch, nothing, mouse.
    if (count != 0)
        mUsingTouchEvents = true;
    else if (mUsingTouchEvents)
        mUsingTouchEvents = false;
    else if (useMouse)
        ProcessMouse();
}

// The three buttons share one position and one hit test, then get their own press and drag
// handling. Hover is sent around that: the old object loses it before the buttons run, the new one
// gains it afterwards.
void UICamera::ProcessMouse()
{
    bool isPressed = false;
    bool justPressed = false;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (OrrinEngine::Input::GetMouseButtonDown(i))
        {
            currentScheme = ControlScheme::Mouse;
            justPressed = true;
            isPressed = true;
        }
        else if (OrrinEngine::Input::GetMouseButton(i))
        {
            currentScheme = ControlScheme::Mouse;
            isPressed = true;
        }
    }
    // After a touch, movement alone does not bring the mouse back; a button must be down, which
    // the loop above has then already turned into the Mouse scheme.
    if (currentScheme == ControlScheme::Touch)
        return;
    const Vector3 mouse = OrrinEngine::Input::get_mousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    MouseOrTouch* first = (*mMouse)[0];
    const Vector2 delta = pos - first->pos;
    const float sqr = delta.get_sqrMagnitude();
    bool posChanged = false;
    if (currentScheme != ControlScheme::Mouse)
    {
        // The controller keeps control while the mouse rests.
        if (sqr < 0.001f)
            return;
        currentScheme = ControlScheme::Mouse;
        posChanged = true;
    }
    else
        posChanged = sqr > 0.001f;
    lastTouchPosition = pos;
    for (MouseOrTouch* record : *mMouse)
    {
        record->pos = pos;
        record->delta = delta;
    }
    // A resting mouse is tested again after the period because objects can move under it. A press
    // or a movement cannot wait, or the buttons below would act on a stale object.
    if (isPressed || posChanged || mNextRaycast < UICameraNow())
    {
        mNextRaycast = UICameraNow() + kUICameraMouseRaycastPeriod;
        HitTestPointer(pos);
        for (MouseOrTouch* record : *mMouse)
            record->current = hoveredObject;
    }
    // Here last still holds the object from the end of the previous mouse pass. The answer is kept
    // in a local because ProcessPress may overwrite last during a drag.
    const bool highlightChanged = !SameObject(first->last, first->current);
    if (highlightChanged)
        currentScheme = ControlScheme::Mouse;
    currentTouch = first;
    currentTouchID = -1;
    // Zero means that no tooltip is pending, so holding a button cancels the wait.
    if (isPressed)
        mTooltipTime = 0.0f;
    else if (posChanged && (!stickyTooltip || highlightChanged))
    {
        // Movement restarts a pending wait, but closes a tooltip that is already shown.
        if (mTooltipTime != 0.0f)
            mTooltipTime = UICameraNow() + tooltipDelay;
        else if (mTooltip)
            ShowTooltip(false);
    }
    if (posChanged && onMouseMove)
    {
        onMouseMove->Invoke(currentTouch->delta);
        currentTouch = nullptr;
    }
    // While a button stays down the old object keeps its hover, so dragging off it sends no
    // OnHover until ProcessRelease reports the object under the pointer.
    if ((justPressed || !isPressed) && Exists(mHover) && highlightChanged)
    {
        if (mTooltip)
            ShowTooltip(false);
        if (onHover)
            onHover->Invoke(mHover, false);
        Notify(mHover, "OnHover", UICameraBoxBool(false));
        mHover = nullptr;
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        const bool pressed = OrrinEngine::Input::GetMouseButtonDown(i);
        const bool unpressed = OrrinEngine::Input::GetMouseButtonUp(i);
        if (pressed || unpressed)
            currentScheme = ControlScheme::Mouse;
        currentTouch = (*mMouse)[i];
        // Gives -1, -2 and -3, the ids that GetTouch maps back to these records.
        currentTouchID = -1 - i;
        currentKey = KeyCode(int32_t(KeyCode::Mouse0) + i);
        if (pressed)
        {
            currentTouch->pressedCam = currentCamera;
            currentTouch->pressTime = UICameraNow();
        }
        else if (currentTouch->pressed)
            currentCamera = currentTouch->pressedCam;
        // Called even when neither flag is set, because a button that is merely held must go on
        // dragging.
        ProcessTouch(pressed, unpressed);
        currentKey = KeyCode::None;
    }
    if (!isPressed && highlightChanged)
    {
        currentScheme = ControlScheme::Mouse;
        // Starts the wait that ProcessTooltipOnHover checks against the clock.
        mTooltipTime = UICameraNow() + tooltipDelay;
        mHover = first->current;
        currentTouch = first;
        currentTouchID = -1;
        if (onHover)
            onHover->Invoke(mHover, true);
        Notify(mHover, "OnHover", UICameraBoxBool(true));
    }
    currentTouch = nullptr;
    // Without this, highlightChanged would stay true and hover would be sent again on the next
    // pass.
    first->last = first->current;
    for (int32_t i = 1; i < 3; ++i)
        (*mMouse)[i]->last = first->last;
}

// Plays the left mouse button as a finger with id 1, using the first mouse record rather than one
// from GetTouch. Frames in which the button is idle are skipped.
void UICamera::ProcessFakeTouches()
{
    const bool pressed = OrrinEngine::Input::GetMouseButtonDown(0);
    const bool unpressed = OrrinEngine::Input::GetMouseButtonUp(0);
    const bool held = OrrinEngine::Input::GetMouseButton(0);
    if (!pressed && !unpressed && !held)
        return;
    currentTouchID = 1;
    currentTouch = (*mMouse)[0];
    currentTouch->touchBegan = pressed;
    if (pressed)
        currentTouch->pressTime = UICameraNow();
    const Vector3 mouse = OrrinEngine::Input::get_mousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    currentTouch->delta = pressed ? Vector2() : pos - currentTouch->pos;
    currentTouch->pos = pos;
    HitTestPointer(pos);
    currentTouch->last = currentTouch->current;
    currentTouch->current = hoveredObject;
    lastTouchPosition = currentTouch->pos;
    if (pressed)
        currentTouch->pressedCam = currentCamera;
    else if (currentTouch->pressed)
        currentCamera = currentTouch->pressedCam;
    ProcessTouch(pressed, unpressed);
    if (unpressed)
        RemoveTouch(currentTouchID);
    currentTouch->last = nullptr;
    currentTouch = nullptr;
}

void UICamera::ProcessTouch(bool pressed, bool released)
{
    // Only the Mouse scheme has its own thresholds, so a controller press is measured with the
    // touch ones.
    const bool isMouse = currentScheme == ControlScheme::Mouse;
    const float drag = isMouse ? mouseDragThreshold : touchDragThreshold;
    const float click = isMouse ? mouseClickThreshold : touchClickThreshold;
    // Squared because the values are compared with squared lengths: a threshold of 4 is passed on
    // as 16, and a pointer that has moved 3 gives 9 and stays below it.
    const float dragSqr = drag * drag;
    const float clickSqr = click * click;
    ScriptRuntime::Ref<MouseOrTouch> touch(currentTouch);
    // With an object already held, the release goes first, so a release and a new press in one
    // frame end the old press before the new one begins.
    if (touch->pressed)
    {
        if (released)
            ProcessRelease(isMouse, dragSqr);
        ProcessPress(pressed, clickSqr, dragSqr);
        // A press held on its object beyond tooltipDelay, without a drag, becomes a tooltip.
        // Setting clickNotification to None stops the later release from clicking and keeps this
        // block from running again.
        if (longPressTooltip && currentTouch && SameObject(currentTouch->pressed, currentTouch->current) &&
            currentTouch->clickNotification != ClickNotification::None && !currentTouch->dragStarted &&
            currentTouch->get_deltaTime() > tooltipDelay)
        {
            currentTouch->clickNotification = ClickNotification::None;
            mTooltip = currentTouch->pressed;
            ShowTooltip(true);
        }
    }
    else if (isMouse || pressed || released)
    {
        // Here the press goes first, so a tap that starts and ends within one frame is still seen
        // as both and can click.
        ProcessPress(pressed, clickSqr, dragSqr);
        if (released)
            ProcessRelease(isMouse, dragSqr);
    }
}

// Either starts a press and returns, or carries an existing press along, which sends nothing until
// a drag has started. Both distances are squared.
void UICamera::ProcessPress(bool pressed, float click, float drag)
{
    ScriptRuntime::Ref<MouseOrTouch> touch(currentTouch);
    if (pressed)
    {
        if (mTooltip)
            ShowTooltip(false);
        touch->pressStarted = true;
        // An object still held from an earlier press must hear that it is over before pressed is
        // overwritten.
        if (onPress && Exists(touch->pressed))
            onPress->Invoke(touch->pressed, false);
        Notify(touch->pressed, "OnPress", UICameraBoxBool(false));
        touch->pressed = touch->current;
        touch->dragged = touch->current;
        touch->clickNotification = ClickNotification::BasedOnDelta;
        touch->totalDelta = Vector2();
        touch->dragStarted = false;
        if (onPress && Exists(touch->pressed))
            onPress->Invoke(touch->pressed, true);
        Notify(touch->pressed, "OnPress", UICameraBoxBool(true));
        if (mTooltip)
            ShowTooltip(false);
        // With currentTouch set, the selection change keeps the pointer's scheme and camera.
        // Pressing on nothing clears the selection.
        set_selectedObject(touch->pressed);
        return;
    }
    // The object comparison matters even without movement, because something can slide under a
    // resting pointer.
    if (!touch->pressed || (touch->delta.get_sqrMagnitude() == 0.0f && SameObject(touch->current, touch->last)))
        return;
    touch->totalDelta = touch->totalDelta + touch->delta;
    const float mag = touch->totalDelta.get_sqrMagnitude();
    bool justStarted = false;
    if (!touch->dragStarted && !SameObject(touch->last, touch->current))
    {
        // Leaving the pressed object starts the drag at once, whatever the distance.
        touch->dragStarted = true;
        touch->delta = touch->totalDelta;
        isDragging = true;
        if (onDragStart)
            onDragStart->Invoke(touch->dragged);
        Notify(touch->dragged, "OnDragStart", nullptr);
        // The old object gets OnDragOver here. As last and current still differ, the code below
        // then sends it OnDragOut and gives the new object OnDragOver.
        if (onDragOver)
            onDragOver->Invoke(touch->last, touch->dragged);
        Notify(touch->last, "OnDragOver", AsObject(touch->dragged));
        isDragging = false;
    }
    else if (!touch->dragStarted && drag < mag)
    {
        justStarted = true;
        touch->dragStarted = true;
        // Hands the distance covered so far to the first OnDrag. With a threshold of 4, drag is
        // 16; steps of (3, 0) and (2, 0) give squared totals of 9 and 25, so the second starts the
        // drag and reports (5, 0) instead of (2, 0).
        touch->delta = touch->totalDelta;
    }
    if (!touch->dragStarted)
        return;
    if (mTooltip)
        ShowTooltip(false);
    isDragging = true;
    // Read before the listeners run, so a click that was already ruled out stays ruled out even if
    // one of them changes clickNotification.
    const bool isDisabled = touch->clickNotification == ClickNotification::None;
    if (justStarted)
    {
        if (onDragStart)
            onDragStart->Invoke(touch->dragged);
        Notify(touch->dragged, "OnDragStart", nullptr);
        if (onDragOver)
            onDragOver->Invoke(touch->last, touch->dragged);
        Notify(touch->current, "OnDragOver", AsObject(touch->dragged));
    }
    else if (!SameObject(touch->last, touch->current))
    {
        if (onDragOut)
            onDragOut->Invoke(touch->last, touch->dragged);
        Notify(touch->last, "OnDragOut", AsObject(touch->dragged));
        if (onDragOver)
            onDragOver->Invoke(touch->last, touch->dragged);
        Notify(touch->current, "OnDragOver", AsObject(touch->dragged));
    }
    if (onDrag)
        onDrag->Invoke(touch->dragged, touch->delta);
    Notify(touch->dragged, "OnDrag", ScriptRuntime::Box(touch->delta));
    // ProcessRelease sends OnDragOut to last, so it must name the object the drag is now over.
    touch->last = touch->current;
    isDragging = false;
    if (isDisabled)
        touch->clickNotification = ClickNotification::None;
    else if (touch->clickNotification == ClickNotification::BasedOnDelta && click < mag)
        touch->clickNotification = ClickNotification::None;
}

// Listeners depend on this order: the drag ends, OnPress reports false, hover follows, and a click
// or a drop comes last. The fields are cleared at the end because the steps before still need
// them.
void UICamera::ProcessRelease(bool isMouse, float drag)
{
    ScriptRuntime::Ref<MouseOrTouch> touch(currentTouch);
    touch->pressStarted = false;
    if (touch->pressed)
    {
        if (touch->dragStarted)
        {
            if (onDragOut)
                onDragOut->Invoke(touch->last, touch->dragged);
            Notify(touch->last, "OnDragOut", AsObject(touch->dragged));
            if (onDragEnd)
                onDragEnd->Invoke(touch->dragged);
            Notify(touch->dragged, "OnDragEnd", nullptr);
        }
        if (onPress)
            onPress->Invoke(touch->pressed, false);
        Notify(touch->pressed, "OnPress", UICameraBoxBool(false));
        if (isMouse)
        {
            if (onHover)
                onHover->Invoke(touch->current, true);
            Notify(touch->current, "OnHover", UICameraBoxBool(true));
        }
        mHover = touch->current;
        // For mouse and touch, a slip onto another object within the drag distance also enters
        // this branch, where the inner test blocks the click. Such a release gives neither a click
        // nor a drop.
        if (SameObject(touch->dragged, touch->current) ||
            (currentScheme != ControlScheme::Controller && touch->clickNotification != ClickNotification::None &&
             touch->totalDelta.get_sqrMagnitude() < drag))
        {
            if (touch->clickNotification != ClickNotification::None && SameObject(touch->pressed, touch->current))
            {
                const float time = UICameraNow();
                if (onClick)
                    onClick->Invoke(touch->pressed);
                Notify(touch->pressed, "OnClick", nullptr);
                // After a click at 10.0, one at 10.3 is a double click because 10.35 is later; one
                // at 10.4 is not. clickTime moves on with each click, so a third quick one sends
                // OnDoubleClick again.
                if (touch->clickTime + kUICameraDoubleClickInterval > time)
                {
                    if (onDoubleClick)
                        onDoubleClick->Invoke(touch->pressed);
                    Notify(touch->pressed, "OnDoubleClick", nullptr);
                }
                touch->clickTime = time;
            }
        }
        else if (touch->dragStarted)
        {
            if (onDrop)
                onDrop->Invoke(touch->current, touch->dragged);
            Notify(touch->current, "OnDrop", AsObject(touch->dragged));
        }
    }
    touch->dragStarted = false;
    touch->pressed = nullptr;
    touch->dragged = nullptr;
}

void UICamera::set_selectedObject(GameObject* value)
{
    EnsureStaticState();
    if (SameObject(mCurrentSelection, value))
        return;
    ScriptRuntime::Ref<GameObject> next(value);
    // Without a current pointer the change comes from outside pointer processing. The controller
    // record is then borrowed so that listeners find one, and given back at the end, while
    // currentScheme stays Controller.
    const bool temporary = currentTouch == nullptr;
    if (temporary)
    {
        currentTouchID = -100;
        currentTouch = controller;
        currentScheme = ControlScheme::Controller;
    }
    inputHasFocus = false;
    if (onSelect)
        onSelect->Invoke(get_selectedObject(), false);
    // The old object is told while it is still the selection; the field changes before the new
    // object is told.
    Notify(mCurrentSelection, "OnSelect", UICameraBoxBool(false));
    mCurrentSelection = value;
    if (Exists(value))
    {
        if (temporary)
        {
            UICamera* cam = FindCameraForLayer(value->get_layer());
            if (cam)
            {
                current = cam;
                currentCamera = cam->get_cachedCamera();
            }
        }
        // An inactive text field does not count as focused, so ProcessOthers still lets letter
        // keys navigate.
        inputHasFocus = value->get_activeInHierarchy() && Exists(value->GetComponent(System::String::New("UIInput")));
        if (onSelect)
            onSelect->Invoke(value, true);
        Notify(value, "OnSelect", UICameraBoxBool(true));
    }
    if (temporary)
    {
        current = nullptr;
        currentCamera = nullptr;
        currentTouch = nullptr;
        currentTouchID = -100;
    }
}

bool UICamera::IsHighlighted(GameObject* go)
{
    switch (currentScheme)
    {
    case ControlScheme::Mouse:
        return SameObject(hoveredObject, go);
    case ControlScheme::Controller:
        return SameObject(get_selectedObject(), go);
    // Nothing counts as highlighted in the Touch scheme.
    case ControlScheme::Touch:
        break;
    }
    return false;
}

// Reacts to the frame in which a key goes down, so holding it does not repeat the step. If both go
// down together, up wins.
int32_t UICamera::GetDirection(KeyCode up, KeyCode down)
{
    if (GetKeyDown->Invoke(up))
        return 1;
    if (GetKeyDown->Invoke(down))
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1)
{
    if (GetKeyDown->Invoke(up0) || GetKeyDown->Invoke(up1))
        return 1;
    if (GetKeyDown->Invoke(down0) || GetKeyDown->Invoke(down1))
        return -1;
    return 0;
}

// Both axes share mNextEvent. ProcessOthers asks for the vertical one first, so a stick pushed
// past 0.75 on both sends a vertical step and the horizontal call returns 0.
int32_t UICamera::GetDirection(System::String* axis)
{
    const float now = UICameraNow();
    if (!(now > mNextEvent) || IsEmpty(axis))
        return 0;
    const float value = GetAxis->Invoke(axis);
    if (value > kUICameraAxisThreshold)
    {
        mNextEvent = now + kUICameraAxisRepeatDelay;
        return 1;
    }
    if (value < -kUICameraAxisThreshold)
    {
        mNextEvent = now + kUICameraAxisRepeatDelay;
        return -1;
    }
    return 0;
}

// Submit keys press and release the selected object through ProcessTouch, so it gets the same
// press and click events as under a pointer. Other keys become OnKey events on the selection.
void UICamera::ProcessOthers()
{
    currentTouchID = -100;
    currentTouch = controller;
    bool submitDown = false;
    bool submitUp = false;
    for (KeyCode key : {submitKey0, submitKey1})
        if (key != KeyCode::None && GetKeyDown->Invoke(key))
        {
            currentKey = key;
            submitDown = true;
        }
    for (KeyCode key : {submitKey0, submitKey1})
        if (key != KeyCode::None && GetKeyUp->Invoke(key))
        {
            currentKey = key;
            submitUp = true;
        }
    if (submitDown)
        currentTouch->pressTime = UICameraNow();
    if (submitDown || submitUp)
    {
        currentScheme = ControlScheme::Controller;
        currentTouch->last = currentTouch->current;
        currentTouch->current = mCurrentSelection;
        ProcessTouch(submitDown, submitUp);
        currentTouch->last = nullptr;
    }
    // Keys and axes add up: an up key and a stick pushed down cancel out, while a sum of 2 still
    // sends a single UpArrow.
    int32_t vertical = 0;
    int32_t horizontal = 0;
    if (useKeyboard)
    {
        // A selected text field takes the letters; only the arrows navigate.
        if (inputHasFocus)
        {
            vertical += GetDirection(KeyCode::UpArrow, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::RightArrow, KeyCode::LeftArrow);
        }
        else
        {
            vertical += GetDirection(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
        }
    }
    if (useController)
    {
        if (!IsEmpty(verticalAxisName))
            vertical += GetDirection(verticalAxisName);
        if (!IsEmpty(horizontalAxisName))
            horizontal += GetDirection(horizontalAxisName);
    }
    // Listeners get a reduced set of keys: W arrives as UpArrow and either cancel key as Escape,
    // with the real cancel key left in currentKey.
    auto sendKey = [](KeyCode key) {
        currentScheme = ControlScheme::Controller;
        if (onKey)
            onKey->Invoke(mCurrentSelection, key);
        Notify(mCurrentSelection, "OnKey", ScriptRuntime::Box(key));
    };
    if (vertical != 0)
        sendKey(vertical > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
    if (horizontal != 0)
        sendKey(horizontal > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    if (useKeyboard && GetKeyDown->Invoke(KeyCode::Tab))
    {
        currentKey = KeyCode::Tab;
        sendKey(KeyCode::Tab);
    }
    for (KeyCode key : {cancelKey0, cancelKey1})
        if (key != KeyCode::None && GetKeyDown->Invoke(key))
        {
            currentKey = key;
            sendKey(KeyCode::Escape);
        }
    // If this stayed set, a later set_selectedObject would take the controller for an active
    // pointer.
    currentTouch = nullptr;
    currentKey = KeyCode::None;
}

void UICamera::ProcessTooltipOnHover()
{
    if (!showTooltips || mTooltipTime == 0.0f)
        return;
    // Either shift key shows a pending tooltip at once. ShowTooltip zeroes mTooltipTime, so this
    // runs once per wait.
    if (mTooltipTime < UICameraNow() || GetKey->Invoke(KeyCode::LeftShift) || GetKey->Invoke(KeyCode::RightShift))
    {
        mTooltip = mHover;
        currentTouch = (*mMouse)[0];
        currentTouchID = -1;
        ShowTooltip(true);
    }
}

// To show a tooltip, the caller must set mTooltip first. On hiding, it is cleared after the
// listeners have run, because they receive it.
void UICamera::ShowTooltip(bool val)
{
    mTooltipTime = 0.0f;
    if (onTooltip)
        onTooltip->Invoke(mTooltip, val);
    Notify(mTooltip, "OnTooltip", UICameraBoxBool(val));
    if (!val)
        mTooltip = nullptr;
}

}
