#include "Runtime/Camera/RenderingHooks.h"

namespace
{
CameraGUILayerFunction s_GUILayerFunction = nullptr;
} // namespace

void SetCameraGUILayerFunction(CameraGUILayerFunction function)
{
    s_GUILayerFunction = function;
}

CameraGUILayerFunction GetCameraGUILayerFunction()
{
    return s_GUILayerFunction;
}
