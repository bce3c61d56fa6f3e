#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Centres its item in the scroll view when the item is clicked.

namespace UiToolkit
{

class UICenterOnClick : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UICenterOnClick)
public:
    UICenterOnClick() {}
    void OnClick();
};

}
