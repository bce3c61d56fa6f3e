#pragma once

// The cloth classes of the physics module: the interactive and skinned cloths and the cloth renderer, with the
// cloth interface physics reaches the engine cloths of its kit cloths through. The physics module's class
// registration runs the first; its clean-up the second.
void RegisterClothClasses();
void RemoveClothInterface();
