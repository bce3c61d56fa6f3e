#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The kinds of pickup the whole game shares. A kind's enumerator name forms the upgrade keys ("Upgrade_Magnet");
// what the hero does on each kind is its row in Game/RunFlow/PickupHeroHandlers.cpp.

namespace Game
{

#define GRUM_ENUM_ePickups(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Grum, 1) \
    ENTRY(Skateboard, 2) \
    ENTRY(Rocket, 3) \
    ENTRY(Magnet, 4) \
    ENTRY(ScoreMultiplier, 5) \
    ENTRY(CoinMultiplier, 6) \
    ENTRY(Invincibility, 7) \
    ENTRY(BoostStart, 8) \
    ENTRY(Coin, 9) \
    ENTRY(CoinJump, 10) \
    ENTRY(CoinBag, 11) \
    ENTRY(DoubleJump, 12) \
    ENTRY(CoinWitch, 13) \
    ENTRY(TrickGrind, 14) \
    ENTRY(MysteryBox, 15) \
    ENTRY(LetterPickup, 16) \
    ENTRY(Token, 17) \
    ENTRY(Gem, 18) \
    ENTRY(ScoreBoost, 19) \
    ENTRY(_END, 20)
enum class ePickups : int32_t
{
    GRUM_ENUM_ePickups(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ePickups);

constexpr int32_t kPickupKindCount = int32_t(ePickups::_END);

// The enumerator name of a kind; "" outside the table.
const char* PickupKindName(ePickups kind);

}
