#pragma once

// The engine as the data builder needs it: the classes registered and initialised as the player's start-up does
// it, with the script runtime and the engine's script classes, so sources can name classes and script
// behaviours are written with their instances' fields. Once per process.
void InitializeDataBuildEngine();
