#pragma once

namespace Game
{
// Declares the script classes of the camera effects with the game's assembly.
void DeclareCameraEffectsClasses();
}
