#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Turns the popup list on its object into a language chooser: it lists the known languages and switches the
// localisation to the one picked.

namespace UiToolkit
{

class UIPopupList;

class LanguageSelection : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LanguageSelection)
public:
    LanguageSelection() {}

    void Awake();
    void Start();
    void Refresh();
    static void OnLanguageChosen();

    UIPopupList* mList = nullptr;
};

}
