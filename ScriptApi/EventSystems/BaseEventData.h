#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class GameObject;
}

// OrrinEngine.EventSystems.BaseEventData and AxisEventData: the data of selection, submit, cancel and move events.
// Input modules make them once and reset them before each use.

namespace OrrinEngine::EventSystems
{
class BaseInputModule;
class EventSystem;

#define ORRIN_ENUM_MoveDirection(ENTRY) ENTRY(Left, 0) ENTRY(Up, 1) ENTRY(Right, 2) ENTRY(Down, 3) ENTRY(None, 4)
enum class MoveDirection : int32_t
{
    ORRIN_ENUM_MoveDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MoveDirection);

class BaseEventData : public System::Object
{
    SCRIPT_CLASS(BaseEventData)
public:
    explicit BaseEventData(EventSystem* eventSystem) : m_EventSystem(eventSystem) {}

    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool get_used() { return m_Used; }
    BaseInputModule* get_currentInputModule();
    GameObject* get_selectedObject();
    // Selects through the event system, with this data passed to the select and deselect handlers.
    void set_selectedObject(GameObject* value);

    EventSystem* m_EventSystem = nullptr;
    bool m_Used = false;
};

class AxisEventData : public BaseEventData
{
    SCRIPT_CLASS(AxisEventData)
public:
    explicit AxisEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Vector2 get_moveVector() { return m_MoveVector; }
    void set_moveVector(Vector2 value) { m_MoveVector = value; }
    MoveDirection get_moveDir() { return m_MoveDir; }
    void set_moveDir(MoveDirection value) { m_MoveDir = value; }

    Vector2 m_MoveVector;
    MoveDirection m_MoveDir = MoveDirection::None;
};
} // namespace OrrinEngine::EventSystems
