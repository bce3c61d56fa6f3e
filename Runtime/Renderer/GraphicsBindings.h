#pragma once

// The internal calls of Graphics (meshes, blits, textures and render targets), which the module's record registers.
void RegisterGraphicsBindings();
