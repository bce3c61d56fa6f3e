#pragma once

namespace Game
{
// Declares the script classes of the backend client with the game's assembly.
void DeclareBackendClasses();
}
