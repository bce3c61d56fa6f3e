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

// Without camera transitions the dissolve cuts to the destination camera when it ends, and undoes back.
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

    bool transitionMade = false;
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
