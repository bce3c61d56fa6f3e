#pragma once

#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class GameObject;
class Sprite;
}

// What the buttons and triggers need of the toggle and of the engine-sprite widget, which come with the
// controls: both are reached through the class registry by their script names, so these callers work with or
// without them in the assembly. Not for use outside UiToolkit.

namespace UiToolkit
{

class UIWidget;

// A widget of the engine-sprite kind ("UI2DSprite"), whose face is its `sprite2D` property.
bool IsEngineSpriteWidget(UIWidget* w);
OrrinEngine::Sprite* GetEngineSprite(UIWidget* w);
void SetEngineSprite(UIWidget* w, OrrinEngine::Sprite* sprite);

// The `onChange` list of the object's toggle ("UIToggle"); null without one.
EventDelegate::List* FindToggleOnChange(OrrinEngine::GameObject* go);
// True while a toggle's change delegates run (its `current` is set), with that toggle's `value`.
bool CurrentToggleValue(bool& value);

}
