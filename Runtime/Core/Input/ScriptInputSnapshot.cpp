/*
 * Collects host input as it arrives and publishes it once per frame. Touch records go straight
 * into the touch table, while keys, text and orientation wait in pending fields until BeginFrame
 * moves them into the frame's fields and, when one is given, the input manager. Acceleration and
 * device motion live outside the snapshot as globals that hold the latest reading. Further free
 * functions serve controllers, device orientation, start-up and shutdown.
 */
#include "Runtime/Core/Input/ScriptInputSnapshot.h"

#include "Platform/Host/HostApplication.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Threads/Mutex.h"

#include <cstring>

namespace
{
// Samples may come from another thread (the shell's motion queue); never destroyed, since one may come at exit.
Mutex& AccelerationMutex()
{
    static Mutex* const s_Mutex = new Mutex();
    return *s_Mutex;
}
// Read and written under AccelerationMutex: a sample is three floats, and an unlocked reader could
// see parts of two samples.
Vector3f g_Acceleration(0.0f, 0.0f, 0.0f);
MotionState g_Motion;

bool IsOnScreenKeyboardKey(int code)
{
    return code == kKeyBackspace || code == kKeyReturn || code == kKeyEscape;
}
} // namespace

ScriptInputSnapshot::ScriptInputSnapshot()
{
    SetScreen(667.0f, 2.0f);
}

void ScriptInputSnapshot::SetScreen(float heightInPoints, float scale)
{
    // Square, so that x scales like y whatever the screen's width.
    m_Screen.SetFrame(HostRect{{0, 0}, {heightInPoints, heightInPoints}});
    // The default of 667 points at scale 2 gives 1334 x 1334 pixels.
    m_Touches.SetFixedScreenSize(int(heightInPoints * scale), int(heightInPoints * scale));
}

void ScriptInputSnapshot::UseScreenSize(TouchTable::ScreenSizeQuery size)
{
    m_Touches.SetScreenSizeQuery(size);
    // The touch table asks the size query only while both fixed sides are 0; a size left over from
    // SetScreen would win over it.
    m_Touches.SetFixedScreenSize(0, 0);
}

void ScriptInputSnapshot::HandleTouches(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all)
{
    // Copied so that records without a view can be given m_Screen, since the touch table leaves
    // out a touch whose view is null. The full list goes on unchanged because it is only compared
    // by id.
    std::vector<HostTouch> located = changed;
    for (HostTouch& touch : located)
        if (touch.view == nullptr)
            touch.view = &m_Screen;
    m_Touches.HandleTouchSet(located, all);
}

bool ScriptInputSnapshot::HandleEvent(const HostInputEvent& event)
{
    switch (event.type)
    {
    case HostInputEventType::kKeyDown:
    case HostInputEventType::kKeyUp:
        m_PendingKeys.push_back({event.keyCode, event.type == HostInputEventType::kKeyDown});
        return true;
    case HostInputEventType::kText:
        m_PendingText += event.text;
        return true;
    case HostInputEventType::kOrientation:
        // A later orientation in the same frame replaces an earlier one, whereas keys and text
        // accumulate.
        m_PendingOrientation = event.orientation;
        return true;
    default:
        return false;
    }
}

void ScriptInputSnapshot::BeginFrame(double, InputManager* input, bool keyboardShown)
{
    m_Touches.SnapshotTouches();
    m_FrameKeysDown.clear();
    // The swap hands over the pending text without copying it; the clear then drops the previous
    // frame's text, which the swap put into m_PendingText.
    m_FrameText.swap(m_PendingText);
    m_PendingText.clear();
    if (input)
    {
        // Replayed in order of arrival. For a key tapped within one frame the press must come
        // first: a release of a key that is not held gives no event, so the reverse order would
        // leave the key held.
        for (const KeyEvent& key : m_PendingKeys)
            if (!keyboardShown || !IsOnScreenKeyboardKey(key.code))
                input->SetKeyState(key.code, key.down ? 1 : 0);
        if (!keyboardShown)
            input->AppendInputString(m_FrameText);
    }
    // Takes every press, including those withheld from the input manager above, so that return or
    // backspace still reaches a reader of the frame's keys while the keyboard is shown.
    for (const KeyEvent& key : m_PendingKeys)
        if (key.down)
            m_FrameKeysDown.push_back(key.code);
    m_PendingKeys.clear();
    // -1 means that no orientation arrived, and the last one stays in force.
    if (m_PendingOrientation >= 0)
        m_Orientation = m_PendingOrientation;
    m_PendingOrientation = -1;
}

void ScriptInputSnapshot::Reset()
{
    m_Touches.Initialize();
    m_Touches.SetMainView(nullptr);
    m_PendingKeys.clear();
    m_PendingText.clear();
    m_FrameText.clear();
    m_FrameKeysDown.clear();
    ::ResetAcceleration();
    m_Orientation = 0;
    m_PendingOrientation = -1;
    m_Touches.SetScreenSizeQuery(nullptr);
    SetScreen(667.0f, 2.0f);
}

ScriptInputSnapshot& GetScriptInputSnapshot()
{
    static ScriptInputSnapshot snapshot;
    return snapshot;
}

void GetJoystickNames(std::vector<std::string>& names)
{
    names.clear();
    const ScriptPlatformServices& services = GetScriptPlatformServices();
    const int32_t count = services.joystickCount != nullptr ? services.joystickCount() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        char buffer[128];
        // Zeroed so that a missing name callback yields an empty name; strnlen below bounds the
        // length if the buffer is filled without a terminator.
        std::memset(buffer, 0, sizeof buffer);
        if (services.joystickName != nullptr)
            services.joystickName(i, buffer, sizeof buffer);
        names.emplace_back(buffer, strnlen(buffer, sizeof buffer));
    }
}

void InputInitialize()
{
    GetScriptInputSnapshot().GetTouchTable().Initialize();
    ResetAcceleration();
}

void InputShutdown()
{
    // Frees the slots but lets the frame counter run on, unlike Initialize at start-up.
    GetScriptInputSnapshot().GetTouchTable().ResetTouches();
    ResetAcceleration();
    StopOrientationNotifications();
}

int GetDeviceOrientation()
{
    HostApplication* application = HostApplication::GetShared();
    if (application != nullptr && !application->IsGeneratingDeviceOrientationNotifications())
        application->BeginGeneratingDeviceOrientationNotifications();
    // This is the stored value, so the call that starts the notifications still returns the
    // earlier orientation, 0 at first.
    return GetScriptInputSnapshot().GetDeviceOrientation();
}

void StopOrientationNotifications()
{
    HostApplication* application = HostApplication::GetShared();
    if (application != nullptr && application->IsGeneratingDeviceOrientationNotifications())
        application->EndGeneratingDeviceOrientationNotifications();
}

void HandleAccelerationSample(float x, float y, float z, double)
{
    Mutex::AutoLock lock(AccelerationMutex());
    g_Acceleration = Vector3f(x, y, z);
}

void ResetAcceleration()
{
    Mutex::AutoLock lock(AccelerationMutex());
    g_Acceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f GetAcceleration()
{
    // The return value is copied while the lock is held, so the caller gets one whole sample.
    Mutex::AutoLock lock(AccelerationMutex());
    return g_Acceleration;
}

void SetGyroRotationRate(float x, float y, float z)
{
    g_Motion.rotationRate = Vector3f(x, y, z);
}

void SetUserAcceleration(float x, float y, float z)
{
    g_Motion.userAcceleration = Vector3f(x, y, z);
}

void SetUnbiasedRotationRate(float x, float y, float z)
{
    g_Motion.unbiasedRotationRate = Vector3f(x, y, z);
}

void SetGravity(float x, float y, float z)
{
    g_Motion.gravity = Vector3f(x, y, z);
}

void SetAttitude(float x, float y, float z, float w)
{
    g_Motion.attitude[0] = x;
    g_Motion.attitude[1] = y;
    g_Motion.attitude[2] = z;
    g_Motion.attitude[3] = w;
}

const MotionState& GetMotionState()
{
    return g_Motion;
}

void SetJoystickAxisValue(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManager())
        input->SetJoystickAxis(joystick, axis, value);
}

void SetInputKeyState(int keyCode, bool down)
{
    // Takes effect at once instead of waiting for BeginFrame, so the on-screen keyboard filter
    // there does not apply to these keys.
    if (InputManager* input = GetInputManager())
        input->SetKeyState(keyCode, down ? 1 : 0);
}

void PlatformNoOpHook(int)
{
}

int PlatformResumeHook(int value)
{
    return value;
}
