#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/Input/InputAxis.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Math/Vector2.h"

// Everything the engine knows about input during a frame: the configured axes, the key states, the
// mouse, the joysticks, typed text and the quit request. Producers write into it before and during the
// frame, the player loop evaluates the axes once per frame and clears the per-frame state at its end.
// Main thread only.
class InputManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13)
    DECLARE_TRANSFER_FUNCTIONS()

    using AxisList = std::vector<InputAxis, StlAllocator<InputAxis, kMemInput>>;
    // Slot 0 combines slots 1 to 11 (the largest magnitude of each axis).
    static constexpr int kJoystickSlotCount = 12;
    static constexpr int kJoystickAxisCount = 20;

    InputManager(MemLabelId label, ObjectCreationMode mode);
    ~InputManager() override;

    // Class initialisation and clean-up callbacks: the key-name tables live with the class.
    static void InitializeClass();
    static void CleanupClass();

    // Clears the input state.
    void CheckConsistency() override;
    // Back to the default axes.
    void Reset() override;

    // Appends the built-in axis set ("Horizontal", "Vertical", "Fire1"...). Also what the data builder
    // writes as the default configuration.
    void MakeDefaultAxes();
    AxisList& GetAxes() { return m_Axes; }
    const AxisList& GetAxes() const { return m_Axes; }

    // Among the axes of that name the value of largest magnitude (the first one wins ties); 0 for none.
    float GetAxis(std::string_view name) const;
    // The same, with the raw value of key axes.
    float GetAxisRaw(std::string_view name) const;
    // Whether the settings name an axis or button so.
    bool HasAxis(std::string_view name) const;
    // Any axis of that name with one of its keys held or pressed this frame.
    bool GetButton(std::string_view name) const;
    // Any key axis of that name with one of its keys pressed this frame.
    bool GetButtonDown(std::string_view name) const;

    // Held or pressed this frame; a key pressed and released within one frame counts as held.
    // Codes outside 1 to 569 answer false.
    bool GetKey(int code) const { return IsValidKeyCode(code) && (m_KeysHeld[code] || m_KeysDown[code]); }
    bool GetKeyDown(int code) const { return IsValidKeyCode(code) && m_KeysDown[code]; }
    bool GetKeyUp(int code) const { return IsValidKeyCode(code) && m_KeysUp[code]; }
    bool GetMouseButton(int button) const { return GetKey(MouseButtonKeyCode(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKeyCode(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKeyCode(button)); }
    // down 1 presses, any other value releases; a repeated press or a release of a key that is not held
    // gives no event. Codes outside 1 to 569 are ignored.
    void SetKeyState(int code, int down);

    // Outside the 12 x 20 table reads give 0 and writes are ignored.
    float GetJoystickAxis(int joystick, int axisIndex) const;
    void SetJoystickAxis(int joystick, int axisIndex, float axisValue);

    // The frame's input step: combines the joysticks, then updates every axis in list order with the
    // active frame delta of the time manager (0 without one).
    void ProcessInput();
    void ProcessInput(float deltaTime);
    // End of the frame: pressed and released events, mouse and scroll movement and typed text are cleared.
    void InputEndFrame();
    // Axis values, key bits, joystick values and mouse movement to zero; the mouse position stays.
    void ResetInputState();

    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector2f& delta) { m_MouseDelta = delta; }
    const Vector2f& GetMouseScrollDelta() const { return m_MouseScrollDelta; }
    void SetMouseScrollDelta(const Vector2f& delta) { m_MouseScrollDelta = delta; }

    const std::string& GetInputString() const { return m_InputString; }
    void AppendInputString(std::string_view text) { m_InputString.append(text); }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(std::string_view text) { m_CompositionString.assign(text); }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }

    bool IsQuitRequested() const { return m_QuitRequested; }
    void SetQuitRequested(bool requested) { m_QuitRequested = requested; }
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }

private:
    AxisList m_Axes;
    std::bitset<kKeyCodeCount> m_KeysHeld;
    std::bitset<kKeyCodeCount> m_KeysDown;
    std::bitset<kKeyCodeCount> m_KeysUp;
    Vector2f m_MouseDelta;
    Vector2f m_MouseScrollDelta;
    Vector2f m_MousePosition;
    float m_JoystickAxes[kJoystickSlotCount][kJoystickAxisCount];
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    int m_IMECompositionMode;
    bool m_QuitRequested;
    bool m_SimulateMouseWithTouches;
};

// The manager in global manager slot 1; null before the global managers are loaded.
InputManager* GetInputManager();
