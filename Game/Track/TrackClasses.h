#pragma once

namespace Game
{
// Declares the script classes of the track generation with the game's assembly.
void DeclareTrackClasses();
}
