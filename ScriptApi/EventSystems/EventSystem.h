#pragma once

#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/EventSystems/RaycastResult.h"

namespace System
{
template <class T>
class Comparison;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// OrrinEngine.EventSystems.EventSystem: the scene's owner of UI input. The current one picks one of the input
// modules on its game object each frame and lets it process input, keeps the selected object with its select and
// deselect events, and raycasts pointers through every registered raycaster.

namespace OrrinEngine::EventSystems
{
class BaseEventData;
class BaseInputModule;
class PointerEventData;
using RaycastResults = System::Collections::Generic::List<RaycastResult>;

class EventSystem : public UIBehaviour
{
    SCRIPT_CLASS(EventSystem)
public:
    EventSystem();

    static EventSystem* get_current() { return s_Current; }
    static void set_current(EventSystem* value) { s_Current = value; }
    bool get_sendNavigationEvents() { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t get_pixelDragThreshold() { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    BaseInputModule* get_currentInputModule() { return m_CurrentInputModule; }
    GameObject* get_firstSelectedGameObject() { return m_FirstSelected; }
    void set_firstSelectedGameObject(GameObject* value) { m_FirstSelected = value; }
    GameObject* get_currentSelectedGameObject() { return m_CurrentSelected; }
    // There is no history of selections.
    GameObject* get_lastSelectedGameObject() { return nullptr; }
    bool get_alreadySelecting() { return m_SelectionGuard; }

    // Rebuilt from the active input modules on this game object, in component order.
    void UpdateModules();
    // Deselects the old object and selects the new one; refused with an error from inside a selection change.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected);
    // Every active raycaster's hits for the pointer, front first.
    void RaycastAll(PointerEventData* eventData, RaycastResults* raycastResults);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);
    // Negative when lhs comes first.
    static int32_t RaycastComparer(RaycastResult lhs, RaycastResult rhs);

    void OnEnable();
    void OnDisable();
    void Update();
    System::String* EventSystemToString();

    static EventSystem* s_Current;
    static System::Comparison<RaycastResult>* s_RaycastComparer;
    System::Collections::Generic::List<BaseInputModule*>* m_SystemInputModules = nullptr;
    BaseInputModule* m_CurrentInputModule = nullptr;
    GameObject* m_FirstSelected = nullptr;
    bool m_sendNavigationEvents = true;
    int32_t m_DragThreshold = 5;
    GameObject* m_CurrentSelected = nullptr;
    bool m_SelectionGuard = false;
    BaseEventData* m_DummyData = nullptr;

    // One reusable data object for selection changes without a pointer.
    BaseEventData* get_baseEventDataCache();

private:
    void ChangeEventModule(BaseInputModule* module);
};
} // namespace OrrinEngine::EventSystems
