/*
 * Keeps each hook in a file-local pointer that starts null; setting one replaces whatever was
 * installed before, and passing null removes it.
 */
#include "Runtime/Camera/RenderingHooks.h"

namespace
{
CameraGUILayerFunction s_GUILayerFunction = nullptr;
CameraCanvasFunction s_CanvasFunction = nullptr;
} // namespace

void SetCameraGUILayerFunction(CameraGUILayerFunction function)
{
    s_GUILayerFunction = function;
}

CameraGUILayerFunction GetCameraGUILayerFunction()
{
    return s_GUILayerFunction;
}

void SetCameraCanvasFunction(CameraCanvasFunction function)
{
    s_CanvasFunction = function;
}

CameraCanvasFunction GetCameraCanvasFunction()
{
    return s_CanvasFunction;
}
