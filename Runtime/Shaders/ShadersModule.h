#pragma once

struct EngineModule;

// Shader assets and their runtime form, materials, the shader name table and compute buffers.
const EngineModule& GetShadersModule();
