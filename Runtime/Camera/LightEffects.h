#pragma once

// The lights' halo and lens-flare requests go to the level's halo manager and the process's flare manager while
// these are installed (the render loops' initialisation to its clean-up).
void InstallLightEffectHooks();
void UninstallLightEffectHooks();
