#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// Keeps the state of the popup list, toggle or bar on its object (or of the checked child toggle) in the
// preferences between runs: restored on enable, written back on every change.

namespace UiToolkit
{

class UIPopupList;
class UIProgressBar;
class UIToggle;

class UISavedOption : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UISavedOption)
public:
    UISavedOption() {}

    // `keyName`, or "DORU State: " and the object's name.
    System::String* get_key();
    void Awake();
    void OnEnable();
    void OnDisable();
    void SaveSelection();
    void SaveState();
    void SaveProgress();

    System::String* keyName = nullptr;
    UIPopupList* mList = nullptr;
    UIToggle* mCheck = nullptr;
    UIProgressBar* mSlider = nullptr;
};

}
