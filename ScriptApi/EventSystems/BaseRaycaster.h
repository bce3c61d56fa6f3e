#pragma once

#include <climits>

#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/EventSystems/RaycastResult.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Camera;
}

// OrrinEngine.EventSystems.BaseRaycaster and RaycasterManager: what finds the objects under a pointer. Enabled
// raycasters sit in one registry, in the order they were enabled; the event system asks each for its hits.

namespace OrrinEngine::EventSystems
{
class PointerEventData;
using RaycastResultList = System::Collections::Generic::List<RaycastResult>;

class BaseRaycaster : public UIBehaviour
{
    SCRIPT_CLASS(BaseRaycaster)
public:
    BaseRaycaster() {}

    // Virtual in script: call them through ScriptRuntime::CallVirtual. Raycast appends hits and never touches the
    // entries already there.
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList);
    Camera* get_eventCamera();
    int32_t get_priority() { return 0; }
    int32_t get_sortOrderPriority() { return INT_MIN; }
    int32_t get_renderOrderPriority() { return INT_MIN; }
    void OnEnable();
    void OnDisable();
};

class RaycasterManager : public System::Object
{
    SCRIPT_CLASS(RaycasterManager)
public:
    static void AddRaycaster(BaseRaycaster* baseRaycaster);
    static void RemoveRaycasters(BaseRaycaster* baseRaycaster);
    // The registry itself, not a copy.
    static System::Collections::Generic::List<BaseRaycaster*>* GetRaycasters();

    static System::Collections::Generic::List<BaseRaycaster*>* s_Raycasters;
};
} // namespace OrrinEngine::EventSystems
