#pragma once

#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButtonColor.h"

// A button: the colour states, a sprite per state, and the click delegates run with `current` naming it.

namespace OrrinEngine
{
class Sprite;
}

namespace UiToolkit
{

class UI2DSprite;
class UISprite;

class UIButton : public UIButtonColor
{
    SCRIPT_CLASS(UIButton)
public:
    UIButton();

    // Enabled, and with a collider for the UI camera to hit.
    bool ButtonIsEnabled();
    // Switches the collider and turns every button of the object to Normal or Disabled.
    void ButtonSetIsEnabled(bool value);
    void ButtonOnInit();
    // The sprite follows every call, also when the colour state stays.
    void ButtonSetState(State state, bool instant);

    System::String* get_normalSprite();
    void set_normalSprite(System::String* value);
    void SetSprite(System::String* sp);
    OrrinEngine::Sprite* get_normalSprite2D();
    void set_normalSprite2D(OrrinEngine::Sprite* value);
    void SetSprite(OrrinEngine::Sprite* sp);

    void OnEnable();
    void OnDragOver();
    void OnDragOut();
    // A click that arrives while another button's delegates run is dropped.
    void OnClick();

    bool dragHighlight = false;
    System::String* hoverSprite = nullptr;
    System::String* pressedSprite = nullptr;
    System::String* disabledSprite = nullptr;
    OrrinEngine::Sprite* hoverSprite2D = nullptr;
    OrrinEngine::Sprite* pressedSprite2D = nullptr;
    OrrinEngine::Sprite* disabledSprite2D = nullptr;
    bool pixelSnap = false;
    EventDelegate::List* onClick = nullptr;
    UISprite* mSprite = nullptr;
    // The target's engine-sprite widget, when it is one.
    UI2DSprite* mSprite2D = nullptr;
    System::String* mNormalSprite = nullptr;
    OrrinEngine::Sprite* mNormalSprite2D = nullptr;

    // The button whose click delegates are running, null otherwise.
    static inline UIButton* current = nullptr;

private:
    bool PressStartedHere();
};

}
