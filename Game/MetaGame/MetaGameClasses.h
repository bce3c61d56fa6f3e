#pragma once

namespace Game
{
// Declares the script classes of the meta-game (texts, progression) with the game's assembly.
void DeclareMetaGameClasses();
}
