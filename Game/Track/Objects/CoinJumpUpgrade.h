#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{
class String;
}

// The pickup paths a boost jump lays its coins along, one table per upgrade level: the pickup manager's tuning,
// which the jump paths on the track read.

namespace Game
{

// One weighted pickup path of a coin jump; weights below 1 are never chosen.
class CoinJumpPickup : public System::Object
{
    SCRIPT_CLASS(CoinJumpPickup)
public:
    CoinJumpPickup() {}

    System::String* m_PickupPath = nullptr;
    int32_t m_PickupWeight = 0;
};

// The coin-jump paths of one upgrade level.
class CoinJumpUpgrade : public System::Object
{
    SCRIPT_CLASS(CoinJumpUpgrade)
public:
    CoinJumpUpgrade() {}

    ScriptRuntime::ArrayOf<CoinJumpPickup*>* m_Pickups = nullptr;
};

}
