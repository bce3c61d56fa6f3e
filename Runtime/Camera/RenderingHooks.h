#pragma once

class Camera;
// What a camera draws last, after its image filters, unless a replacement shader drew it: the legacy GUI layer
// beside it. The GUI module, above this one, installs it; none draws nothing.
using CameraGUILayerFunction = void (*)(Camera& camera);
void SetCameraGUILayerFunction(CameraGUILayerFunction function);
CameraGUILayerFunction GetCameraGUILayerFunction();

// The canvases a camera draws when it renders on demand (world-space ones and those placed before it), handed to
// it by the canvas module above this one; none adds nothing.
using CameraCanvasFunction = void (*)(Camera* camera);
void SetCameraCanvasFunction(CameraCanvasFunction function);
CameraCanvasFunction GetCameraCanvasFunction();
