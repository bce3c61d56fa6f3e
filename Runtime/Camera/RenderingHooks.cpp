#include "Runtime/Camera/RenderingHooks.h"

namespace
{
const CameraMaterialOps* s_MaterialOps = nullptr;
const CameraTextureOps* s_TextureOps = nullptr;
} // namespace

void SetCameraMaterialOps(const CameraMaterialOps* ops)
{
    s_MaterialOps = ops;
}

const CameraMaterialOps* GetCameraMaterialOps()
{
    return s_MaterialOps;
}

void SetCameraTextureOps(const CameraTextureOps* ops)
{
    s_TextureOps = ops;
}

const CameraTextureOps* GetCameraTextureOps()
{
    return s_TextureOps;
}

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
