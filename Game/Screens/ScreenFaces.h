#pragma once

// Fills the faces through which the folders below reach the screens (the prompts, the meta-game's requests).

namespace Game
{

void InstallScreenFaces();

}
