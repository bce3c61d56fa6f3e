#pragma once

namespace Game
{
// Declares the script classes of the developer overlay with the game's assembly.
void DeclareDebugOverlayClasses();
}
