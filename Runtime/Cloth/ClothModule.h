#pragma once

struct EngineModule;

// Cloth over 3D physics and the renderers: the interactive and skinned cloths, the cloth renderer, the frame's
// cloth pass, and the cloth interface physics reaches the engine cloths of its kit cloths through.
const EngineModule& GetClothModule();
