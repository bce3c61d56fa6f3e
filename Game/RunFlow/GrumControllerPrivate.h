#pragma once

#include "Game/RunFlow/GrumController.h"

// What only the hero's own files share.

namespace Game
{

// Installs the hero's faces for the track and the meta-game (Game/Shared/FaceSlot.h).
void InstallHeroFaces();

}
