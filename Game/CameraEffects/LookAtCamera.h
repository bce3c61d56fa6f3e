#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Turns its object to face a camera, the main one unless another is set: every frame, or once at the start.

namespace OrrinEngine
{
class Camera;
}

namespace Game
{

class LookAtCamera : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LookAtCamera)
public:
    LookAtCamera() {}

    void Start();
    void Update();
    void DoLookAtCamera();

    OrrinEngine::Camera* lookAtCamera = nullptr;
    bool lookOnlyOnAwake = false;
};

}
