#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// The player's actions of one frame, as the swipe interpreter found them, beside those of the frame before, so
// the hero reacts to an action once, on the frame it appears.

namespace Game
{

#define GRUM_ENUM_InputControllerState(ENTRY) \
    ENTRY(Left, 0) \
    ENTRY(Right, 1) \
    ENTRY(Up, 2) \
    ENTRY(Down, 3) \
    ENTRY(Tap, 4) \
    ENTRY(DoubleTap, 5) \
    ENTRY(_Count, 6)
enum class InputControllerState : int32_t
{
    GRUM_ENUM_InputControllerState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputControllerState);

class InputController : public System::Object
{
    SCRIPT_CLASS(InputController)
public:
    using State = InputControllerState;
    static constexpr int32_t kCount = int32_t(State::_Count);

    InputController() {}

    // This frame's actions become last frame's; the new frame starts with none.
    void Update();
    bool IsActive(int32_t action);
    // Set this frame and not in the one before.
    bool WasActivated(int32_t action);
    bool WasDeactivated(int32_t action);
    // Indices out of range are ignored.
    void SetState(int32_t action, bool value);
    void Reset();

    OrrinEngine::Vector3 m_TapPosition;
    float m_Tilt = 0.0f;
    bool states[kCount] = {};
    bool statesLast[kCount] = {};
};

}
