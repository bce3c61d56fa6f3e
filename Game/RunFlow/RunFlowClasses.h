#pragma once

namespace Game
{
// Declares the script classes of the run flow with the game's assembly.
void DeclareRunFlowClasses();
}
