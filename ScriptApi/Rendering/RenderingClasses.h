#pragma once

// Declares the script classes and enums of the rendering group with the engine's script assembly, so lookups
// by name find them before first use. Called while the assembly's classes are populated.

namespace OrrinEngine
{
void DeclareRenderingClasses();
}
