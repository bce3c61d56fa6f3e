#pragma once

namespace Game
{
// Declares the script classes of the game's screens with the game's assembly.
void DeclareScreensClasses();
}
