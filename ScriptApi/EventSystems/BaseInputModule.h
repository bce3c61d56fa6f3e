#pragma once

#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/EventSystems/BaseEventData.h"
#include "ScriptApi/EventSystems/RaycastResult.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// OrrinEngine.EventSystems.BaseInputModule: the base of the modules that turn raw input into UI events. A module
// registers with the event system on its own game object and processes input while it is that system's current
// module.

namespace OrrinEngine::EventSystems
{
class EventSystem;
class PointerEventData;

class BaseInputModule : public UIBehaviour
{
    SCRIPT_CLASS(BaseInputModule)
public:
    BaseInputModule();

    EventSystem* get_eventSystem() { return m_EventSystem; }
    void OnEnable();
    void OnDisable();

    // Virtual in script: call them through ScriptRuntime::CallVirtual.
    void Process();
    AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData* GetBaseEventData();
    bool IsPointerOverGameObject(int32_t) { return false; }
    bool ShouldActivateModule();
    void DeactivateModule() {}
    void ActivateModule() {}
    void UpdateModule() {}
    bool IsModuleSupported() { return true; }

    static RaycastResult FindFirstRaycast(System::Collections::Generic::List<RaycastResult>* candidates);
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The nearest object both lie under (either itself included); null when they share none.
    static GameObject* FindCommonRoot(GameObject* g1, GameObject* g2);
    // Exit events up from the old object and enter events up from the new one, both stopping below their common
    // root; pointerEnter changes only afterwards.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget);

    System::Collections::Generic::List<RaycastResult>* m_RaycastResultCache = nullptr;
    AxisEventData* m_AxisEventData = nullptr;
    EventSystem* m_EventSystem = nullptr;
    BaseEventData* m_BaseEventData = nullptr;
};
} // namespace OrrinEngine::EventSystems
