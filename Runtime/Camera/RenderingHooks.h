#pragma once

class Camera;
// What a camera draws last, after its image filters, unless a replacement shader drew it: the legacy GUI layer
// beside it. The GUI module, above this one, installs it; none draws nothing.
using CameraGUILayerFunction = void (*)(Camera& camera);
void SetCameraGUILayerFunction(CameraGUILayerFunction function);
CameraGUILayerFunction GetCameraGUILayerFunction();
