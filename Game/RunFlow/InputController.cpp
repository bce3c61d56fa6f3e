#include "Game/RunFlow/InputController.h"

#include "Game/GameImage.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, InputControllerState, "", "InputController/State", Game::GetScriptImage,
                         GRUM_ENUM_InputControllerState)

namespace Game
{

namespace
{
bool InputActionInRange(int32_t action)
{
    return action >= 0 && action < InputController::kCount;
}
}

void InputController::Update()
{
    for (int32_t i = 0; i < kCount; ++i)
    {
        statesLast[i] = states[i];
        states[i] = false;
    }
}

bool InputController::IsActive(int32_t action)
{
    return InputActionInRange(action) && states[action];
}

bool InputController::WasActivated(int32_t action)
{
    return InputActionInRange(action) && states[action] && !statesLast[action];
}

bool InputController::WasDeactivated(int32_t action)
{
    return InputActionInRange(action) && !states[action] && statesLast[action];
}

void InputController::SetState(int32_t action, bool value)
{
    if (InputActionInRange(action))
        states[action] = value;
}

void InputController::Reset()
{
    for (int32_t i = 0; i < kCount; ++i)
        states[i] = statesLast[i] = false;
}

}

SCRIPT_DEFINE_CLASS(Game::InputController, System::Object, "", "InputController", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_TapPosition);
    SCRIPT_FIELD(m_Tilt);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(IsActive);
    SCRIPT_METHOD(WasActivated);
    SCRIPT_METHOD(WasDeactivated);
    SCRIPT_METHOD(SetState);
    SCRIPT_METHOD(Reset);
}
