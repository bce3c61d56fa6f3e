#pragma once

struct EngineModule;

// Cloth over 3D physics and the renderers: the interactive and skinned cloths and the cloth renderer, and the
// cloth interface the physics manager reaches them and their renderers through.
const EngineModule& GetClothModule();
