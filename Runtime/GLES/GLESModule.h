#pragma once

struct EngineModule;

// The OpenGL ES devices: their factories and the GLSL program constructor.
const EngineModule& GetGLESModule();
