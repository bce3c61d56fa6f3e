#pragma once

#include "Tools/DataBuilder/DataBuild.h"

// The engine's classes as the player registers them, with the script runtime and the engine's script
// classes, once for the test process (as the data builder sets them up).
inline void RegisterPlayerClasses()
{
    InitializeDataBuildEngine();
}
