#pragma once

struct EngineModule;

// The render loops: the camera's rendering, the forward loop and the frame's camera pass.
const EngineModule& GetRenderLoopsModule();
