#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Gives a developer build's settings page one more row, the developer overlay's, at the end of the page's list; the
// row itself (its texts, icon and handler) is scene data of the developer build.

namespace Game
{

class SettingInfo;
class SettingsScreen;

class SettingsDebugRow : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SettingsDebugRow)
public:
    SettingsDebugRow() {}

    void Awake();

    SettingsScreen* m_Settings = nullptr;
    SettingInfo* m_Row = nullptr;
};

}
