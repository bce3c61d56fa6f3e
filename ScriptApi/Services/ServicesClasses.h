#pragma once

// Declares the script classes, records and enums of the services group with the engine's script assembly, so
// lookups by name find them before first use. Called while the assembly's classes are populated.

namespace OrrinEngine
{
void DeclareServicesClasses();
}
