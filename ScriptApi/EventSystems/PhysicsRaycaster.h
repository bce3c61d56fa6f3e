#pragma once

#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/Services/LayerMask.h"

// OrrinEngine.EventSystems.PhysicsRaycaster and Physics2DRaycaster: pointer raycasts against 3D and 2D colliders
// through the camera on the same game object, or the main camera.

namespace OrrinEngine::EventSystems
{
class PhysicsRaycaster : public BaseRaycaster
{
    SCRIPT_CLASS(PhysicsRaycaster)
public:
    static constexpr int32_t kNoEventMaskSet = -1;

    PhysicsRaycaster() {}

    Camera* get_eventCamera();
    // Virtual in script: the event camera's depth truncated, 16777215 without a camera.
    int32_t get_depth();
    int32_t get_finalEventMask();
    LayerMask get_eventMask() { return m_EventMask; }
    void set_eventMask(LayerMask value) { m_EventMask = value; }
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList);

    Camera* m_EventCamera = nullptr;
    LayerMask m_EventMask = LayerMask(kNoEventMaskSet);
};

class Physics2DRaycaster : public PhysicsRaycaster
{
    SCRIPT_CLASS(Physics2DRaycaster)
public:
    Physics2DRaycaster() {}

    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList);
};
} // namespace OrrinEngine::EventSystems
