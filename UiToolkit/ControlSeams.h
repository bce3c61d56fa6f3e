#pragma once

#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class GameObject;
}

// What the triggers need of the toggle, which comes with the controls: it is reached through the class registry
// by its script name, so these callers work with or without it in the assembly. Not for use outside UiToolkit.

namespace UiToolkit
{

// The `onChange` list of the object's toggle ("UIToggle"); null without one.
EventDelegate::List* FindToggleOnChange(OrrinEngine::GameObject* go);
// True while a toggle's change delegates run (its `current` is set), with that toggle's `value`.
bool CurrentToggleValue(bool& value);

}
