#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Camera;
class Transform;
}

// Fits its camera's viewport and orthographic size to the screen rectangle between two markers as another camera
// sees them.

namespace UiToolkit
{

class UIViewport : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIViewport)
public:
    UIViewport() {}

    void Start();
    void LateUpdate();

    OrrinEngine::Camera* sourceCamera = nullptr;
    OrrinEngine::Transform* topLeft = nullptr;
    OrrinEngine::Transform* bottomRight = nullptr;
    // The orthographic size for a viewport of the full screen height.
    float fullSize = 1.0f;
    OrrinEngine::Camera* mCam = nullptr;
};

}
