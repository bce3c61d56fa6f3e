#pragma once

namespace Game
{
// Declares the script classes of the run flow and the hero with the game's assembly.
void DeclareRunFlowClasses();
}
