/*
 * Keeps the key, mouse and joystick state and derives the named axes from it. State arrives
 * through setters such as SetKeyState and SetJoystickAxis, ProcessInput advances the axes from it,
 * the queries read the outcome, and InputEndFrame drops what lasts a single frame. The order
 * matters: ending the frame before ProcessInput would wipe the mouse movement before an axis has
 * read it. Several axes may share a name, so queries by name go through the list and combine the
 * matches.
 */
#include "Runtime/Core/Input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

IMPLEMENT_OBJECT_CLASS(InputManager)

namespace
{

// One row of the built-in axes. Keys are given by name and become codes when the axes are made, so
// the key names must be initialised by then.
struct DefaultAxis
{
    const char* name;
    // A value of InputAxis::Type: 0 for keys, 1 for the mouse, 2 for a joystick.
    int type;
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    // Which mouse or joystick axis to read; key rows do not use it.
    int axis;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    bool invert;
};

// The built-in configuration; null names mean no key.
const DefaultAxis kDefaultAxes[] = {
    {"Horizontal", 0, "right", "left", "d", "a", 0, 3.0f, 0.001f, 3.0f, true, false},
    {"Vertical", 0, "up", "down", "w", "s", 0, 3.0f, 0.001f, 3.0f, true, false},
    {"Fire1", 0, "left ctrl", nullptr, "mouse 0", nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Fire2", 0, "left alt", nullptr, "mouse 1", nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Fire3", 0, "left cmd", nullptr, "mouse 2", nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Jump", 0, "space", nullptr, nullptr, nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Mouse X", 1, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, 0.0f, 0.1f, false, false},
    {"Mouse Y", 1, nullptr, nullptr, nullptr, nullptr, 1, 0.0f, 0.0f, 0.1f, false, false},
    {"Mouse ScrollWheel", 1, nullptr, nullptr, nullptr, nullptr, 2, 0.0f, 0.0f, 0.1f, false, false},
    {"Horizontal", 2, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, 0.19f, 1.0f, false, false},
    {"Vertical", 2, nullptr, nullptr, nullptr, nullptr, 1, 0.0f, 0.19f, 1.0f, false, true},
    {"Fire1", 0, "joystick button 0", nullptr, nullptr, nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Fire2", 0, "joystick button 1", nullptr, nullptr, nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Fire3", 0, "joystick button 2", nullptr, nullptr, nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Jump", 0, "joystick button 3", nullptr, nullptr, nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Submit", 0, "return", nullptr, "joystick button 0", nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Submit", 0, "enter", nullptr, "space", nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
    {"Cancel", 0, "escape", nullptr, "joystick button 1", nullptr, 0, 1000.0f, 0.001f, 1000.0f, false, false},
};

int KeyCodeOrNone(const char* name)
{
    return name == nullptr ? kKeyCodeNone : StringToKeyCode(name);
}

// Taking the query as a member pointer lets the held and the pressed-this-frame tests share one
// walk over the four keys. Keys left at kKeyCodeNone are queried as well.
bool AnyKey(const InputAxis& axis, bool (InputManager::*query)(int) const, const InputManager& input)
{
    return (input.*query)(axis.positiveButton) || (input.*query)(axis.negativeButton) ||
           (input.*query)(axis.altPositiveButton) || (input.*query)(axis.altNegativeButton);
}
} // namespace

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      m_MouseDelta(0.0f, 0.0f),
      m_MouseScrollDelta(0.0f, 0.0f),
      m_MousePosition(0.0f, 0.0f),
      m_JoystickAxes{},
      m_CompositionCursorPos(0.0f, 0.0f),
      m_IMECompositionMode(0),
      m_QuitRequested(false),
      m_SimulateMouseWithTouches(true)
{
    // The default axes resolve their keys by name; a manager made before the class initialisation
    // must not end up with keyless axes.
    InitializeKeyNames();
    MakeDefaultAxes();
}

InputManager::~InputManager() = default;

void InputManager::InitializeClass()
{
    InitializeKeyNames();
}

void InputManager::CleanupClass()
{
    CleanupKeyNames();
}

void InputManager::CheckConsistency()
{
    // A consistency check therefore drops held keys and axis values, but leaves the configured
    // axes alone.
    ResetInputState();
}

void InputManager::Reset()
{
    // MakeDefaultAxes appends, so without this a reset would leave the old axes in front of the 18
    // built-in ones.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    for (const DefaultAxis& entry : kDefaultAxes)
    {
        InputAxis axis(entry.name);
        axis.type = entry.type;
        axis.positiveButton = KeyCodeOrNone(entry.positive);
        axis.negativeButton = KeyCodeOrNone(entry.negative);
        axis.altPositiveButton = KeyCodeOrNone(entry.altPositive);
        axis.altNegativeButton = KeyCodeOrNone(entry.altNegative);
        // joyNum keeps the constructor's 0, so the built-in joystick axes read slot 0, where
        // ProcessInput combines all joysticks.
        axis.axis = entry.axis;
        axis.gravity = entry.gravity;
        axis.dead = entry.dead;
        axis.sensitivity = entry.sensitivity;
        axis.snap = entry.snap;
        axis.invert = entry.invert;
        m_Axes.push_back(axis);
    }
}

float InputManager::GetAxis(std::string_view name) const
{
    // The value furthest from zero wins and keeps its sign: keys at 0.3 and a stick at -0.8 give
    // -0.8. On equal size the earlier axis stays. An unknown name gives 0 like an axis at rest;
    // HasAxis tells the two apart.
    float result = 0.0f;
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name && std::fabs(axis.value) > std::fabs(result))
            result = axis.value;
    return result;
}

float InputManager::GetAxisRaw(std::string_view name) const
{
    float result = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name)
            continue;
        // Raw means unsmoothed for keys only, giving -1, 0 or 1. Mouse and joystick axes answer
        // with their normal value, sensitivity and dead zone included.
        const float candidate = axis.type == InputAxis::kKeyOrButton ? axis.rawValue : axis.value;
        if (std::fabs(candidate) > std::fabs(result))
            result = candidate;
    }
    return result;
}

bool InputManager::HasAxis(std::string_view name) const
{
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name)
            return true;
    return false;
}

bool InputManager::GetButton(std::string_view name) const
{
    // The axis type is not looked at here, whereas GetButtonDown considers key axes alone.
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name && AnyKey(axis, &InputManager::GetKey, *this))
            return true;
    return false;
}

bool InputManager::GetButtonDown(std::string_view name) const
{
    for (const InputAxis& axis : m_Axes)
        if (axis.type == InputAxis::kKeyOrButton && axis.m_Name == name &&
            AnyKey(axis, &InputManager::GetKeyDown, *this))
            return true;
    return false;
}

void InputManager::SetKeyState(int code, int down)
{
    // The code indexes the key sets directly, so it has to be in range first.
    if (!IsValidKeyCode(code))
        return;
    // Exactly 1 is a press; any other value counts as a release.
    if (down == 1)
    {
        // A press is recorded only when the key was not held, so repeated presses from a held key
        // add no new one. A tap within one frame sets both the down and the up mark and ends up
        // not held, so the queries can still see it until InputEndFrame.
        if (!m_KeysHeld[code])
            m_KeysDown[code] = true;
        m_KeysHeld[code] = true;
    }
    else
    {
        if (m_KeysHeld[code])
            m_KeysUp[code] = true;
        m_KeysHeld[code] = false;
    }
}

float InputManager::GetJoystickAxis(int joystick, int axisIndex) const
{
    // The indices can come from stored axis settings; one out of range reads as a centred stick
    // instead of memory outside the array.
    if (joystick < 0 || joystick >= kJoystickSlotCount || axisIndex < 0 || axisIndex >= kJoystickAxisCount)
        return 0.0f;
    return m_JoystickAxes[joystick][axisIndex];
}

void InputManager::SetJoystickAxis(int joystick, int axisIndex, float axisValue)
{
    if (joystick < 0 || joystick >= kJoystickSlotCount || axisIndex < 0 || axisIndex >= kJoystickAxisCount)
        return;
    // A value set for joystick 0 lasts only until the next ProcessInput, which rebuilds that slot
    // from the others.
    m_JoystickAxes[joystick][axisIndex] = axisValue;
}

void InputManager::ProcessInput()
{
    const TimeManager* time = GetTimeManager();
    // Without a time manager no time passes: key axes neither climb nor fall back, though snapping
    // still works, and mouse and joystick axes update as usual.
    ProcessInput(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void InputManager::ProcessInput(float deltaTime)
{
    // Slot 0 stands for all joysticks: with 0.2 on one and -0.7 on another it holds -0.7. It is
    // zeroed first, or an earlier peak would stick, and is filled before the axes update because
    // they may read it.
    float* combined = m_JoystickAxes[0];
    std::fill(combined, combined + kJoystickAxisCount, 0.0f);
    for (int joystick = 1; joystick < kJoystickSlotCount; ++joystick)
        for (int i = 0; i < kJoystickAxisCount; ++i)
            if (std::fabs(m_JoystickAxes[joystick][i]) > std::fabs(combined[i]))
                combined[i] = m_JoystickAxes[joystick][i];

    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::InputEndFrame()
{
    // Only what describes a single frame is dropped. Held keys, joystick axes and the mouse
    // position persist until they are set again.
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    m_MouseScrollDelta = Vector2f(0.0f, 0.0f);
    m_InputString.clear();
}

void InputManager::ResetInputState()
{
    for (InputAxis& axis : m_Axes)
        axis.ResetValues();
    // The held keys go without an up mark. A key that is still down counts as a new press at its
    // next SetKeyState.
    m_KeysHeld.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    std::memset(m_JoystickAxes, 0, sizeof(m_JoystickAxes));
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    m_MouseScrollDelta = Vector2f(0.0f, 0.0f);
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // The stored list replaces the configured one, run-time values included.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        m_Axes.clear();
    transfer.Transfer(m_Axes, "m_Axes");
    if constexpr (std::is_same_v<TransferFunction, TypeTreeBuilder>)
    {
        // The builder hands a field's meta flags down to its children, but only the list node carries
        // this one; the axis fields keep their own.
        TypeTree* base = transfer.GetCurrentNode();
        // The last child is the node of the axis list just transferred, so this has to directly
        // follow that transfer.
        if (base != nullptr && !base->m_Children.empty())
            base->m_Children.back().m_MetaFlag |= kSimpleEditorMetaFlag;
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(InputManager)

InputManager* GetInputManager()
{
    // An empty slot gives null. The cast is unchecked and relies on the slot holding a manager of
    // this class.
    return static_cast<InputManager*>(GetManagerFromSlot(kInputManagerSlot));
}
