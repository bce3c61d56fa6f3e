/*
 * Turns touch, mouse and stick input into actions set on the InputController. During an endless
 * run Update hands the first touch to ProcessSwipeFromTouch, which maps its phase to a step of
 * ProcessSwipe. That state machine shares the start point, the finger-down flag and the detected
 * flag between calls, and asks the current recogniser whether the move from the start point is a
 * swipe. A gesture that ends without one becomes a tap or a double tap.
 */
#include "Game/RunFlow/SwipeInterpreter.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, SwipeState, "", "SwipeState", Game::GetScriptImage, GRUM_ENUM_SwipeState)

namespace Game
{

namespace
{
using OrrinEngine::Mathf;

// A share of the screen height: 1080 pixels give a least swipe of 43.2 pixels.
constexpr float kSwipeMinDistScreenFraction = 0.04f;
constexpr float kSwipeJoystickThreshold = 0.5f;
// Compared with the components of a unit vector, so a slanted swipe can pass on both axes.
constexpr float kSwipeSquareAxis = 0.25f;

// The screen's place between 4:3 (0) and 16:9 (1), whichever way it is held: the front end's measure, or the
// screen's own in a program without one.
float SwipeAspectDelta()
{
    return RunFrontEnd::Get().AspectDelta();
}

// Equal points return a default vector instead of dividing by a zero length.
OrrinEngine::Vector3 SwipeDirection(OrrinEngine::Vector3 from, OrrinEngine::Vector3 to)
{
    OrrinEngine::Vector3 d(to.x - from.x, to.y - from.y, 0.0f);
    const float length = d.get_magnitude();
    return length > 0.0f ? d * (1.0f / length) : OrrinEngine::Vector3();
}

float SwipeDistance(OrrinEngine::Vector3 from, OrrinEngine::Vector3 to)
{
    return OrrinEngine::Vector3(to.x - from.x, to.y - from.y, 0.0f).get_magnitude();
}
}

void SwipeInterpreter::Awake()
{
    SingletonScriptBehaviour<SwipeInterpreter>::Awake();
    // The other methods test this pointer, so input that arrives before Awake is dropped.
    m_InputController = ScriptRuntime::New<InputController>();
    m_SquareRecogniser = false;
}

void SwipeInterpreter::Start()
{
    // The height is read once here; a later change of resolution keeps the old distance.
    m_SwipeMinDist = float(OrrinEngine::Screen::get_height()) * kSwipeMinDistScreenFraction;
    // With both ends at their default of 0.6 the result is 0.6 on every screen; the aspect matters
    // only when the two values differ.
    m_Aspect = Mathf::Lerp(m_SwipeDelta_4_3, m_SwipeDelta_16_9, SwipeAspectDelta());
}

void SwipeInterpreter::Update()
{
    IRunState* controller = GetRunState();
    if (!controller || controller->State() != GameControllerState::Endless ||
        OrrinEngine::Time::get_timeScale() <= 0.0f || !m_InputController)
        return;
    // The controller's own update runs before the touch is read, so it cannot affect an action set
    // below until the next frame.
    m_InputController->Update();
    if (OrrinEngine::Input::get_touchCount() > 0)
    {
        auto* touches = OrrinEngine::Input::get_touches();
        if (touches && touches->get_Length() > 0)
            ProcessSwipeFromTouch((*touches)[0]);
    }
    m_InputController->m_Tilt = OrrinEngine::Input::get_acceleration().x;
}

void SwipeInterpreter::Reset()
{
    if (m_InputController)
        m_InputController->Reset();
    // This drops a gesture in progress. A finger that is still moving then starts a new one at its
    // next point, because ProcessSwipe accepts Moving without Begin.
    m_Detected = false;
    m_IsDown = false;
    m_NspDownAt = Vector3();
    m_TapTime = 0.0f;
}

void SwipeInterpreter::StartPoint(Vector3 point)
{
    m_IsDown = true;
    m_NspDownAt = point;
}

void SwipeInterpreter::ProcessSwipeFromTouch(const OrrinEngine::Touch& touch)
{
    const Vector3 position(touch.m_Position.x, touch.m_Position.y, 0.0f);
    switch (touch.m_Phase)
    {
    case OrrinEngine::TouchPhase::Began:
        ProcessSwipe(SwipeState::Begin, position);
        break;
    case OrrinEngine::TouchPhase::Moved:
        ProcessSwipe(SwipeState::Moving, position);
        break;
    case OrrinEngine::TouchPhase::Ended:
        ProcessSwipe(SwipeState::End, position);
        break;
    case OrrinEngine::TouchPhase::Canceled:
        // A cancelled touch ends without asking the recogniser, so it gives no tap.
        m_IsDown = false;
        break;
    case OrrinEngine::TouchPhase::Stationary:
        break;
    }
}

void SwipeInterpreter::ProcessSwipeFromMouse()
{
    const Vector3 mouse = OrrinEngine::Input::get_mousePosition();
    if (OrrinEngine::Input::GetMouseButton(0))
    {
        // The mouse reports only that the button is held, so m_IsDown tells the first held frame
        // from the later ones. The joystick is read only when no press is held or ending.
        if (m_IsDown)
            ProcessSwipe(SwipeState::Moving, mouse);
        else
            ProcessSwipe(SwipeState::Begin, mouse);
    }
    else if (m_IsDown)
        ProcessSwipe(SwipeState::End, mouse);
    else
        ProcessSwipeFromJoystick();
}

void SwipeInterpreter::ProcessSwipeFromJoystick()
{
    using OrrinEngine::Input;
    const float horizontal = Input::GetAxis(System::String::New("Horizontal"));
    const float vertical = Input::GetAxis(System::String::New("Vertical"));
    // The two axes are tested separately, so a diagonal push sets two actions in one call, and a
    // held stick sets them again at each call.
    if (horizontal > kSwipeJoystickThreshold)
        SetAction(int32_t(InputControllerState::Right));
    else if (horizontal < -kSwipeJoystickThreshold)
        SetAction(int32_t(InputControllerState::Left));
    if (vertical > kSwipeJoystickThreshold)
        SetAction(int32_t(InputControllerState::Up));
    else if (vertical < -kSwipeJoystickThreshold)
        SetAction(int32_t(InputControllerState::Down));
    if (m_InputController)
        m_InputController->m_Tilt = Mathf::Clamp(
            Input::GetAxis(System::String::New("Mouse ScrollWheel")) + Input::get_acceleration().x, -1.0f, 1.0f);
}

void SwipeInterpreter::ProcessSwipe(SwipeState state, Vector3 point)
{
    switch (state)
    {
    case SwipeState::Begin:
        // A second Begin while the finger is down is ignored, so the first start point stands.
        if (!m_IsDown)
        {
            StartPoint(point);
            m_Detected = false;
        }
        break;
    case SwipeState::Moving:
        // Once a swipe is recognised, the rest of the movement is ignored until a new Begin clears
        // the flag.
        if (m_Detected)
            break;
        if (!m_IsDown)
            StartPoint(point);
        m_Detected = RecognisePoint(point);
        break;
    case SwipeState::End:
        // The lift point gets a last chance to be a swipe. RecognisePoint sets the action itself,
        // so the tap branch runs only when it returns false.
        if (m_IsDown && !m_Detected && !RecognisePoint(point))
        {
            const float now = OrrinEngine::Time::get_timeSinceLevelLoad();
            // With a tolerance of 1 second, a tap at 10.0 is single and one at 10.4 is double. The
            // stored time then goes back to 0, so a third at 10.8 counts as single again.
            if (now - m_TapTime >= m_TapTolerance)
            {
                SetAction(int32_t(InputControllerState::Tap));
                m_TapTime = now;
            }
            else
            {
                SetAction(int32_t(InputControllerState::DoubleTap));
                m_TapTime = 0.0f;
            }
            // The tap is reported where the finger went down, not where it was lifted.
            if (m_InputController)
                m_InputController->m_TapPosition = m_NspDownAt;
        }
        m_IsDown = false;
        break;
    case SwipeState::Cancel:
        m_IsDown = false;
        break;
    }
}

bool SwipeInterpreter::ProcessPoint(Vector3 point)
{
    // Returning false keeps the gesture open, so later points are measured from the same start.
    if (SwipeDistance(m_NspDownAt, point) <= m_SwipeMinDist)
        return false;
    const Vector3 d = SwipeDirection(m_NspDownAt, point);
    const float a = m_Aspect;
    InputControllerState action;
    // The vector has length 1, so a threshold of 0.6 reaches about 37 degrees to either side of
    // the horizontal. A drag of (100, 50) gives (0.89, 0.45) and goes right; (50, 100) gives
    // (0.45, 0.89) and goes up.
    if (d.x < 0.0f && d.y >= -a && d.y <= a)
        action = InputControllerState::Left;
    else if (d.x > 0.0f && d.y >= -a && d.y <= a)
        action = InputControllerState::Right;
    else if (d.y > 0.0f)
        action = InputControllerState::Up;
    else if (d.y < 0.0f)
        action = InputControllerState::Down;
    else
    {
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(d.ToString()));
        return false;
    }
    SetAction(int32_t(action));
    return true;
}

bool SwipeInterpreter::ProcessPointSquare(Vector3 point)
{
    if (SwipeDistance(m_NspDownAt, point) <= 2.0f * m_SwipeMinDist)
        return false;
    const Vector3 d = SwipeDirection(m_NspDownAt, point);
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(d.ToString()));
    // A drag of (100, 100) gives 0.71 on both axes and sets Up and Right together. The larger
    // component of a unit vector is at least 0.71, so one of these tests passes and returning true
    // is right.
    if (d.y > kSwipeSquareAxis)
        SetAction(int32_t(InputControllerState::Up));
    else if (d.y < -kSwipeSquareAxis)
        SetAction(int32_t(InputControllerState::Down));
    if (d.x < -kSwipeSquareAxis)
        SetAction(int32_t(InputControllerState::Left));
    else if (d.x > kSwipeSquareAxis)
        SetAction(int32_t(InputControllerState::Right));
    return true;
}

void SwipeInterpreter::SetAction(int32_t action)
{
    if (m_InputController)
        m_InputController->SetState(action, true);
}

}

SCRIPT_DEFINE_CLASS(Game::SwipeInterpreter, Game::SingletonBehaviourBase, "", "SwipeInterpreter", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_TapTolerance);
    SCRIPT_FIELD(m_SwipeDelta_4_3);
    SCRIPT_FIELD(m_SwipeDelta_16_9);
    SCRIPT_FIELD(m_Aspect, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_SwipeMinDist, ScriptRuntime::kFieldPrivate);
    // Gesture state is marked as not serialized, unlike the tuning values above.
    SCRIPT_FIELD(m_IsDown, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_NspDownAt, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_Detected, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_TapTime, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_InputController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_SquareRecogniser, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_InputController);
    SCRIPT_METHOD(Reset);
}
