/*
 * Turns the frame's touches into mouse state and GUI mouse events. Each frame sets the button keys
 * first, then puts the mean touch position and its delta into the input manager, and last builds
 * the GUI events from what the input manager now holds, so the position has to be updated before
 * the events are sent. The finger count, the GUI button states and the last position carry over
 * between frames in one static instance, which the free functions at the end run and reset.
 */
#include "Runtime/ScriptBindings/MouseEmulation.h"

#include <algorithm>
#include <limits>

#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/InputEvent.h"

void MouseEmulation::EmulateMouseFromTouches(const ScriptInputSnapshot& touches, InputManager& input,
                                             GUIEventQueue* queue, int screenHeight)
{
    Frame frame{touches, input, queue, float(screenHeight), touches.GetTouchesDownCount()};
    UpdateButtonKeys(frame);
    UpdatePosition(frame);
    bool buttons[3];
    // Fingers fill the buttons from 0 up: two fingers give {true, true, false}, and a fourth
    // finger changes nothing.
    for (int i = 0; i < 3; ++i)
        buttons[i] = i < frame.fingersDown;
    SendMouseGUIEvents(frame, buttons);
}

// Only keys below last frame's finger count are released, so going from three fingers to one sets
// key 0 and clears 1 and 2, while a key the touches did not hold is left alone.
void MouseEmulation::UpdateButtonKeys(const Frame& frame)
{
    if (frame.input.GetSimulateMouseWithTouches())
    {
        for (int i = 0; i < 3; ++i)
        {
            // A held key is not pressed again, so setting it every frame gives one press.
            if (i < frame.fingersDown)
                frame.input.SetKeyState(MouseButtonKeyCode(i), 1);
            else if (uint32_t(i) < m_PreviousFingerCount)
                frame.input.SetKeyState(MouseButtonKeyCode(i), 0);
        }
    }
    m_PreviousFingerCount = uint32_t(frame.fingersDown);
}

void MouseEmulation::UpdatePosition(const Frame& frame)
{
    int count = frame.touches.GetTouchCount();
    // With no touches the position stays where the last finger left it, and the mean below never
    // divides by zero.
    if (count <= 0)
        return;
    // Ended touches still count: a lifted finger's last position is where its button goes up.
    Vector2f sum(0.0f, 0.0f);
    ScriptInputSnapshot::Touch touch;
    for (int i = 0; i < count; ++i)
        if (frame.touches.GetTouch(i, touch))
            sum += touch.position;
    // Touches at (100, 200) and (300, 400) give (200, 300); with a last position of (190, 300) the
    // delta is (10, 0).
    Vector2f mean = sum * (1.0f / float(count));
    frame.input.SetMousePosition(mean);
    frame.input.SetMouseDelta(mean - m_LastPosition);
    // The scroll is the mouse movement's other half, and touches do not scroll.
    frame.input.SetMouseScrollDelta(Vector2f(0.0f, 0.0f));
    // Stored only after the delta has been taken from the old value.
    m_LastPosition = mean;
}

void MouseEmulation::SendMouseGUIEvents(const Frame& frame, const bool buttons[3])
{
    const Vector2f& delta = frame.input.GetMouseDelta();
    const Vector2f& scroll = frame.input.GetMouseScrollDelta();
    // The lengths stay squared, so with no scroll the 1e-6 limit means a movement of 0.001.
    float squaredLength = SqrMagnitude(delta) + SqrMagnitude(scroll);
    if (double(squaredLength) > 1e-6)
    {
        InputEvent event;
        MakeMouseEvent(frame, event);
        event.type = InputEvent::kMouseMove;
        event.button = 0;
        // A drag needs the button down in this frame and the last, so the frame of a press sends a
        // move and then the down. m_PreviousButtons still holds last frame's states here because
        // the loop below updates it. With both buttons held, button 1 wins.
        if (buttons[0] && m_PreviousButtons[0])
            event.type = InputEvent::kMouseDrag;
        if (buttons[1] && m_PreviousButtons[1])
        {
            event.type = InputEvent::kMouseDrag;
            event.button = 1;
        }
        if (frame.queue)
            frame.queue->Push(event);
    }
    // Button 2 drives only its key: the GUI knows two buttons.
    for (int i = 0; i < 2; ++i)
    {
        if (buttons[i] == m_PreviousButtons[i])
            continue;
        SendMouseButtonEvent(frame, i, buttons[i]);
        // Stored even when there is no queue, so a queue that appears later is not sent an old
        // press.
        m_PreviousButtons[i] = buttons[i];
    }
}

void MouseEmulation::SendMouseButtonEvent(const Frame& frame, int button, bool down)
{
    if (!frame.queue)
        return;
    InputEvent event;
    MakeMouseEvent(frame, event);
    event.type = down ? InputEvent::kMouseDown : InputEvent::kMouseUp;
    event.button = button;
    frame.queue->Push(event);
    if (down)
        return;
    // No finger is left to hover: a second up far outside every control takes the mouse off them.
    InputEvent away;
    away.type = InputEvent::kMouseUp;
    away.mousePositionX = std::numeric_limits<float>::max();
    away.mousePositionY = std::numeric_limits<float>::max();
    frame.queue->Push(away);
}

void MouseEmulation::MakeMouseEvent(const Frame& frame, InputEvent& event)
{
    event.Init();
    const Vector2f& position = frame.input.GetMousePosition();
    event.mousePositionX = position.x;
    // Flips y to count from the top: at height 600, a y of 150 becomes 450.
    event.mousePositionY = frame.screenHeight - position.y;
    event.deltaX = frame.input.GetMouseDelta().x;
    event.deltaY = frame.input.GetMouseDelta().y;
    event.pressure = 1.0f;
    event.clickCount = 1;
    // The highest tap count among the fingers down, and at least 1: taps of 1 and 2 give 2, and
    // with no finger down it stays 1.
    ScriptInputSnapshot::Touch touch;
    for (int i = 0; i < frame.fingersDown; ++i)
        if (frame.touches.GetTouch(i, touch))
            event.clickCount = std::max(event.clickCount, touch.tapCount);
}

namespace
{
MouseEmulation g_TouchMouseEmulation;
} // namespace

void EmulateMouseFromTouches()
{
    InputManager* input = GetInputManager();
    if (!input)
        return;
    const ScreenManager* screen = GetScreenManagerPtr();
    g_TouchMouseEmulation.EmulateMouseFromTouches(GetScriptInputSnapshot(), *input, GetGUIEventQueuePtr(),
                                                  screen ? screen->GetHeight() : 0);
}

void ResetMouseEmulation()
{
    // Only the stored state goes back; no key is released and no up event is sent from here.
    g_TouchMouseEmulation = MouseEmulation();
}
