#pragma once

#include "Game/Shared/PickupTypes.h"

// What the hero does when a pickup reaches him: one row per kind in PickupHeroHandlers.cpp names his handlers, so
// a kind added to ePickups does not compile until its row says what he does (or that he does nothing).

namespace Game
{

// A timed power-up of the kind started or was refreshed (true), or ended (false): "PickupCallback_" + kind.
void TellHeroPickupTimed(ePickups kind, bool on);
// A collect-type pickup of the kind was taken: "PickupCollect_" + kind.
void TellHeroPickupCollected(ePickups kind);

}
