#pragma once

// Gives the camera module (below this one) its material operations and the lights their texture hooks; at the
// shaders module's start-up.
void InstallCameraMaterialOps();
