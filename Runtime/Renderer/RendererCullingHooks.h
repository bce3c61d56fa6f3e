#pragma once

// Gives camera culling and lights what they need of renderers, materials, shaders, textures and lightmap
// settings, which live above the camera module.
void InstallRendererCullingHooks();
void RemoveRendererCullingHooks();
