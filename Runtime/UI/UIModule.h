#pragma once

struct EngineModule;

// The canvas classes (CanvasRenderer 222, CanvasGroup 225, RectTransform 224, Canvas 223), their internal calls
// and the canvas hooks of the frame (slots 14 to 19).
const EngineModule& GetUIModule();
// Adds the module's static module record (the four classes' registration, nothing to run at the script runtime's
// start).
int RegisterUIModule();
