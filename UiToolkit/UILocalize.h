#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// Shows the localised text of a key on the label of its object (or the localised sprite name on its sprite), and
// again on every "OnLocalize" broadcast and every re-enable. Without a key the label's first text is the key.

namespace UiToolkit
{

class UILocalize : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UILocalize)
public:
    UILocalize() {}

    // An empty value leaves the widget as it is.
    void set_value(System::String* value);
    void OnLocalize();
    void Start();
    void OnEnable();

    System::String* key = nullptr;
    bool mStarted = false;
};

}
