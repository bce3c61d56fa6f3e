#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <cstdint>

namespace System
{
class String;
}

// A developer tool that steps through camera filter components on the main camera from the developer overlay.
// The filters are added by class name when it starts; the game ships none of them, so the list stays empty unless
// a build adds the filter classes.

namespace Game
{

class DebugCameraFXManager : public SingletonScriptBehaviour<DebugCameraFXManager>
{
    SCRIPT_CLASS(DebugCameraFXManager)
public:
    DebugCameraFXManager();

    void Start();
    void Update() {}

    void ToggleFilterTest();
    void NextFilter();
    void PrevFilter();
    void DisableCurrentFilter();
    void ClearFilter();

    ScriptRuntime::ArrayOf<System::String*>* AllFilters = nullptr;
    int32_t _currentFilter = -1;
    bool m_IsActive = false;

private:
    void RegisterOverlayFunction();
    void SetFilterEnabled(int32_t index, bool enabled);
};

}
