#pragma once

namespace Game
{
// Declares the script classes of the shared game code with the game's assembly.
void DeclareSharedClasses();
}
