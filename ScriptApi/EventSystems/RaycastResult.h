#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Maths/Vector3.h"

namespace System
{
class String;
}
namespace OrrinEngine
{
class GameObject;
}

// OrrinEngine.EventSystems.RaycastResult: one hit of a pointer raycast, a plain value so result lists are arrays
// of records.

namespace OrrinEngine::EventSystems
{
class BaseRaycaster;

struct RaycastResult
{
    GameObject* get_gameObject() const { return m_GameObject; }
    void set_gameObject(GameObject* value) { m_GameObject = value; }
    // A raycaster and a live object hit.
    bool get_isValid() const;
    // Back to no hit; the normal becomes up.
    void Clear();
    System::String* ToString() const;

    GameObject* m_GameObject = nullptr;
    BaseRaycaster* module = nullptr;
    float distance = 0;
    float index = 0;
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
};
SCRIPT_STRUCT(RaycastResult);
} // namespace OrrinEngine::EventSystems
