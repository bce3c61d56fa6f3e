#pragma once

// Gives the camera module (below this one) its material operations; at the shaders module's start-up.
void InstallCameraMaterialOps();
