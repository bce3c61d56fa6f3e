/*
 * Turns the input of one axis into its value and transfers its settings. Joystick and mouse axes
 * are computed afresh from the current input, whereas a key axis moves on from its previous value
 * by an amount that depends on the frame time, so Update has to run once per frame. Inversion is
 * undone before that step and applied again after it, which lets the key code work with plain
 * signs.
 */
#include "Runtime/Core/Input/InputAxis.h"

#include <algorithm>
#include <type_traits>

#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

namespace
{
// Key codes travel as key names, so data files stay valid when codes are renumbered.
template <class TransferFunction>
void TransferKeyName(TransferFunction& transfer, int32_t& code, const char* fieldName)
{
    // A pass that neither reads nor writes, such as building a type tree, transfers an empty name
    // and leaves the code as it was.
    constexpr bool kReads =
        std::is_same_v<TransferFunction, BinaryReadTransfer> || std::is_same_v<TransferFunction, TextReadTransfer>;
    constexpr bool kWrites =
        std::is_same_v<TransferFunction, BinaryWriteTransfer> || std::is_same_v<TransferFunction, TextWriteTransfer>;
    std::string keyName;
    // A text source that leaves the key out keeps it.
    if constexpr (kWrites || std::is_same_v<TransferFunction, TextReadTransfer>)
        keyName = KeyToString(code);
    transfer.Transfer(keyName, fieldName, kSimpleEditorMetaFlag);
    if constexpr (kReads)
        code = StringToKeyCode(keyName);
}
} // namespace

InputAxis::InputAxis()
    : positiveButton(kKeyCodeNone),
      negativeButton(kKeyCodeNone),
      altPositiveButton(kKeyCodeNone),
      altNegativeButton(kKeyCodeNone),
      joyNum(0),
      type(kKeyOrButton),
      value(0.0f),
      rawValue(0.0f),
      axis(0),
      gravity(0.0f),
      dead(0.001f),
      sensitivity(0.1f),
      snap(false),
      invert(false)
{
}

InputAxis::InputAxis(std::string_view name) : InputAxis()
{
    m_Name.assign(name);
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The stored value of an inverted axis is negated; work on the plain value.
    if (invert)
        value = -value;

    switch (type)
    {
    case kJoystickAxis:
    {
        rawValue = input.GetJoystickAxis(joyNum, axis);
        // Values beyond the dead zone are stretched so that they start at 0 instead of jumping to
        // its edge. With sensitivity 1 and dead 0.19, an input of 0.1 gives 0, 0.595 gives 0.405 /
        // 0.81 = 0.5, and 1 gives 1. The raw value stays unscaled.
        const float v = rawValue * sensitivity;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (v > -dead && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = -((-v - dead) / (1.0f - dead));
        break;
    }
    case kMouseMovement:
    {
        float movement;
        if (axis == 0)
            movement = input.GetMouseDelta().x;
        else if (axis == 1)
            movement = input.GetMouseDelta().y;
        else if (axis == 3)
            movement = input.GetMouseScrollDelta().x;
        else
            movement = input.GetMouseScrollDelta().y;
        // Index 2 and any other unlisted index read the vertical wheel. The result is neither
        // clamped nor scaled by deltaTime, as a delta is already the movement of one frame.
        rawValue = movement;
        value = movement * sensitivity;
        break;
    }
    case kKeyOrButton:
        UpdateKeyAxis(input, deltaTime);
        break;
    default:
        break;
    }

    // Each of the three types sets rawValue afresh, so it is negated only here and not at the
    // start as value is.
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateKeyAxis(const InputManager& input, float deltaTime)
{
    const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
    const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
    rawValue = 0.0f;
    // Opposite keys held together freeze the value: the raw value is 0, yet gravity does not pull.
    if (positive && negative)
        return;
    if (positive)
    {
        // Snapping uses up the frame: from -0.6 the value becomes 0 and climbs from the next frame
        // on. Without snap, at 0.02 seconds with sensitivity and gravity 3, it goes to -0.54 and,
        // still being negative, on to -0.48.
        if (snap && value < 0.0f)
            value = 0.0f;
        else
        {
            value += deltaTime * sensitivity;
            // Still on the negative side: gravity helps it back, as it would without the key.
            if (value < 0.0f)
                value += deltaTime * gravity;
        }
        value = std::min(value, 1.0f);
        rawValue = 1.0f;
    }
    else if (negative)
    {
        if (snap && value > 0.0f)
            value = 0.0f;
        else
        {
            value -= deltaTime * sensitivity;
            if (value > 0.0f)
                value -= deltaTime * gravity;
        }
        value = std::max(value, -1.0f);
        rawValue = -1.0f;
    }
    else
        ApplyGravity(deltaTime);
}

void InputAxis::ApplyGravity(float deltaTime)
{
    // With gravity 0 the value stays where the last key left it.
    if (gravity == 0.0f)
        return;
    const float step = deltaTime * gravity;
    // Stopping at 0 prevents an overshoot to the other side: 0.04 with a step of 0.06 ends at 0,
    // not at -0.02.
    if (value > 0.0f)
        value = std::max(value - step, 0.0f);
    else if (value < 0.0f)
        value = std::min(value + step, 0.0f);
}

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    // The order of the calls is the stored order, which differs from the order of declaration:
    // negative buttons come before positive ones.
    transfer.SetVersion(3);
    TRANSFER(m_Name);
    TRANSFER(descriptiveName);
    TRANSFER(descriptiveNegativeName);
    TransferKeyName(transfer, negativeButton, "negativeButton");
    TransferKeyName(transfer, positiveButton, "positiveButton");
    TransferKeyName(transfer, altNegativeButton, "altNegativeButton");
    TransferKeyName(transfer, altPositiveButton, "altPositiveButton");
    TRANSFER(gravity);
    TRANSFER(dead);
    TRANSFER_WITH_FLAGS(sensitivity, kSimpleEditorMetaFlag);
    TRANSFER(snap);
    TRANSFER(invert);
    // The two bools leave the position off the boundary on which the following integers start, so
    // padding goes here.
    transfer.Align();
    TRANSFER_WITH_FLAGS(type, kSimpleEditorMetaFlag);
    TRANSFER(axis);
    TRANSFER(joyNum);
}

// The template body is visible only in this source file, so a transfer class used elsewhere needs
// its instantiation here or linking fails.
template void InputAxis::Transfer(BinaryWriteTransfer&);
template void InputAxis::Transfer(BinaryReadTransfer&);
template void InputAxis::Transfer(PPtrRemapTransfer&);
template void InputAxis::Transfer(TypeTreeBuilder&);
template void InputAxis::Transfer(TextReadTransfer&);
template void InputAxis::Transfer(TextWriteTransfer&);
