#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Services/LayerMask.h"

#include <cstdint>

namespace OrrinEngine
{
class Camera;
}

// Events on cameras: a dissolve from one camera to another, and a culling-mask change.

namespace RevuRizad
{

namespace Shared
{
class BaseTransition;
}

// Dissolves from one camera to the other over the event's duration: the destination is live at its end, and
// an undo gives both cameras back their states.
class CsCameraDissolveTransition : public CsEventBase
{
    SCRIPT_CLASS(CsCameraDissolveTransition)
public:
    CsCameraDissolveTransition() {}
    void FireEvent();
    void ProcessEvent(float runningTime);
    void EndEvent();
    void UndoEvent();
    void StopEvent();

    Shared::BaseTransition* transition = nullptr;
    OrrinEngine::Camera* sourceCamera = nullptr;
    OrrinEngine::Camera* destinationCamera = nullptr;

private:
    bool HasCameras();
};

class CsCameraSetCullingMask : public CsEventBase
{
    SCRIPT_CLASS(CsCameraSetCullingMask)
public:
    CsCameraSetCullingMask() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    OrrinEngine::LayerMask newLayerMask;
    int32_t prevLayerMask = 0;
    OrrinEngine::Camera* cameraToAffect = nullptr;
};

}
