#pragma once

// Gives the camera module (below this one) what its blits and render settings read of textures; at the
// graphics module's start-up.
void InstallCameraTextureOps();
