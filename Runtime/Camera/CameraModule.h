#pragma once

struct EngineModule;

// Cameras and render settings.
const EngineModule& GetCameraModule();
