#pragma once

#include "Game/Shared/FaceSlot.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The daily rewards as the game controller's tuning gives them. The face is there while the controller is
// (Game/Shared/FaceSlot.h).

namespace Game
{

class DailyBonusRewards;

class IDailyRewards
{
public:
    // One per day of the daily challenge; null when the tuning has none.
    virtual ScriptRuntime::ArrayOf<DailyBonusRewards*>* Rewards() = 0;
    // The gems the day's first rewarded video gives.
    virtual int32_t VideoGems() = 0;

protected:
    ~IDailyRewards() = default;
};

inline IDailyRewards* GetDailyRewards()
{
    return FaceSlot<IDailyRewards>::Get();
}

}
