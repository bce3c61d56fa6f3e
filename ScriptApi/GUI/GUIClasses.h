#pragma once

namespace OrrinEngine
{
// The immediate-mode GUI classes of the engine assembly.
void DeclareGUIClasses();
} // namespace OrrinEngine
