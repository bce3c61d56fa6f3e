#pragma once

struct EngineModule;

// Text meshes: laid-out text drawn as a mesh in the scene.
const EngineModule& GetTextMeshModule();
