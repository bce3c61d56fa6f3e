#pragma once

#include "ScriptApi/Core/Behaviour.h"

// The older image button: it swaps the sprite of one sprite widget by state (normal, hover, pressed, disabled)
// and nothing else; clicks are another component's.

namespace System
{
class String;
}

namespace UiToolkit
{

class UISprite;

class UIImageButton : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIImageButton)
public:
    UIImageButton() {}

    // Enabled while the object's collider is; without a collider setting it does nothing.
    bool get_isEnabled();
    void set_isEnabled(bool value);
    // The hover face while highlighted, else the normal one; the disabled face when not enabled.
    void UpdateImage();
    // Names the atlas does not hold leave the sprite as it is.
    void SetSprite(System::String* sprite);

    void OnEnable();
    // Empty faces take the target's current sprite.
    void OnValidate();
    void OnHover(bool isOver);
    // A press shows the pressed face even on a disabled button.
    void OnPress(bool pressed);

    UISprite* target = nullptr;
    System::String* normalSprite = nullptr;
    System::String* hoverSprite = nullptr;
    System::String* pressedSprite = nullptr;
    System::String* disabledSprite = nullptr;
    bool pixelSnap = true;
};

}
