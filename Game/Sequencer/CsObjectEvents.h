/*
 * Declares the events as script classes whose fields hold both the settings to apply and the state
 * to put back. In each class with an UndoEvent, StopEvent simply calls it, so stopping and undoing
 * have the same effect. The two level events declare FireEvent alone.
 */
#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class Texture;
}

// Events on objects and their parts: level loads, parenting, active states, enabled components and renderers,
// material colours and textures.

namespace RevuRizad
{

class CsLoadLevelEvent : public CsEventBase
{
    SCRIPT_CLASS(CsLoadLevelEvent)
public:
    CsLoadLevelEvent() {}
    void FireEvent();
    bool fireInEditor = false;
    System::String* levelName = nullptr;
    // -1 means no index is given; 0 is the lowest index that loads.
    int32_t levelIndex = -1;
};

// Takes the same fields and passes the same checks as CsLoadLevelEvent; the two differ only in the
// engine call.
class CsLoadLevelAdditiveEvent : public CsEventBase
{
    SCRIPT_CLASS(CsLoadLevelAdditiveEvent)
public:
    CsLoadLevelAdditiveEvent() {}
    void FireEvent();
    bool fireInEditor = false;
    System::String* levelName = nullptr;
    int32_t levelIndex = -1;
};

class CsAttachToParentEvent : public CsEventBase
{
    SCRIPT_CLASS(CsAttachToParentEvent)
public:
    CsAttachToParentEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    OrrinEngine::Transform* parentObject = nullptr;
    // Written by FireEvent and read back by UndoEvent.
    OrrinEngine::Transform* originalParent = nullptr;
};

// Acts on child, not on the affected object.
class CsParentAndResetObjectEvent : public CsEventBase
{
    SCRIPT_CLASS(CsParentAndResetObjectEvent)
public:
    CsParentAndResetObjectEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    OrrinEngine::Transform* parent = nullptr;
    OrrinEngine::Transform* child = nullptr;
    OrrinEngine::Transform* previousParent = nullptr;
    // Local values under previousParent, of use only together with it.
    OrrinEngine::Vector3 previousPosition;
    OrrinEngine::Quaternion previousRotation;
};

class CsEnableObjectEvent : public CsEventBase
{
    SCRIPT_CLASS(CsEnableObjectEvent)
public:
    CsEnableObjectEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    bool enable = false;
    bool prevEnable = false;
};

class CsEnableComponentEvent : public CsEventBase
{
    SCRIPT_CLASS(CsEnableComponentEvent)
public:
    CsEnableComponentEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    System::String* get_ComponentName() { return componentName; }
    void set_ComponentName(System::String* value) { componentName = value; }
    bool enableComponent = false;
    bool prevEnable = false;
    // Resolved on the affected object at each fire and undo; no component pointer is stored.
    System::String* componentName = nullptr;

private:
    OrrinEngine::Behaviour* Target();
};

class CsMeshRenderDisable : public CsEventBase
{
    SCRIPT_CLASS(CsMeshRenderDisable)
public:
    CsMeshRenderDisable() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    // Undoes at the event's end as well, so the new state lasts no longer than the event.
    void EndEvent() { UndoEvent(); }
    bool enable = false;
    bool previousEnable = false;
};

class CsChangeColor : public CsEventBase
{
    SCRIPT_CLASS(CsChangeColor)
public:
    CsChangeColor() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    // Alpha starts at 0 too, so a colour left unset is transparent black.
    OrrinEngine::Color newColor = OrrinEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    OrrinEngine::Color previousColor;
};

class CsChangeTexture : public CsEventBase
{
    SCRIPT_CLASS(CsChangeTexture)
public:
    CsChangeTexture() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    OrrinEngine::Texture* newTexture = nullptr;
    // Null until a fire saves a texture and again after an undo; UndoEvent takes null as nothing
    // to restore.
    OrrinEngine::Texture* previousTexture = nullptr;
};

}
