#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Runtime/Serialize/TransferFunctions/SerializeTraitsBase.h"

class InputManager;

// One configured virtual axis: keys, mouse buttons, mouse movement or a joystick axis turned into a
// smoothed value between -1 and 1. The configuration fields are public: the data builder and the
// loader fill them directly.
class InputAxis
{
public:
    enum Type
    {
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    InputAxis();
    explicit InputAxis(std::string_view name);
    InputAxis(const InputAxis&) = default;
    InputAxis(InputAxis&&) = default;
    InputAxis& operator=(const InputAxis&) = default;
    InputAxis& operator=(InputAxis&&) = default;
    virtual ~InputAxis() = default;

    // Advances the value by one frame of deltaTime seconds from the manager's input state.
    virtual void Update(const InputManager& input, float deltaTime);

    const std::string& GetName() const { return m_Name; }
    float GetValue() const { return value; }
    float GetRawValue() const { return rawValue; }
    // An inverted axis keeps its value negated, so setting goes through here.
    void SetValue(float newValue) { value = newValue; }
    void ResetValues()
    {
        value = 0.0f;
        rawValue = 0.0f;
    }

    static const char* GetTypeString() { return "InputAxis"; }
    // Key codes are stored as key names; value and raw value are not stored.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveButton;
    int32_t negativeButton;
    int32_t altPositiveButton;
    int32_t altNegativeButton;
    int32_t joyNum;
    int32_t type;
    float value;
    float rawValue;
    int32_t axis;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    bool invert;

private:
    void UpdateKeyAxis(const InputManager& input, float deltaTime);
    void ApplyGravity(float deltaTime);
};

// An axis holds no object references, so reference remapping skips the axis list.
template <>
struct SerializeTraits<InputAxis>
{
    static const char* GetTypeString() { return InputAxis::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(InputAxis& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};
