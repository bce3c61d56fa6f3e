/*
 * Declares small data records that the script runtime can create and fill, each pairing a quantity
 * with a kind of reward, plus a window rectangle with its visibility flag.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Rect.h"

#include <cstdint>

// The game controller's authored reward entries, the daily bonus's and the social sign-in's, each read against
// its own kind of reward, and the state of its developer window.

namespace Game
{

// The list is expanded twice, into the enum below and into the name table in the source file, so
// an entry added here reaches both.
#define GRUM_ENUM_DailyBonusRewardType(ENTRY) \
    ENTRY(kRewardCoins, 0) \
    ENTRY(kRewardSuperMysteryBox, 1)
enum class DailyBonusRewardType : int32_t
{
    GRUM_ENUM_DailyBonusRewardType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DailyBonusRewardType);

// The numbers are not shared with the daily bonus: 1 is gems here but a super mystery box there,
// so a stored value only makes sense with its own enum.
#define GRUM_ENUM_FacebookSigninRewardType(ENTRY) \
    ENTRY(kRewardCoins, 0) \
    ENTRY(kRewardGems, 1) \
    ENTRY(kRewardBoostStart, 2) \
    ENTRY(kRewardScoreBoost, 3) \
    ENTRY(kRewardBoards, 4) \
    ENTRY(kRewardStoreItem, 5)
enum class FacebookSigninRewardType : int32_t
{
    GRUM_ENUM_FacebookSigninRewardType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FacebookSigninRewardType);

class DailyBonusRewards : public System::Object
{
    SCRIPT_CLASS(DailyBonusRewards)
public:
    using ERewardType = DailyBonusRewardType;
    DailyBonusRewards() {}

    // A new record stands for zero coins until its fields are filled.
    int32_t quantity = 0;
    ERewardType rewardType = ERewardType::kRewardCoins;
};

class FacebookSigninRewards : public System::Object
{
    SCRIPT_CLASS(FacebookSigninRewards)
public:
    using ERewardType = FacebookSigninRewardType;
    FacebookSigninRewards() {}

    int32_t quantity = 0;
    ERewardType rewardType = ERewardType::kRewardCoins;
};

class DebugWin : public System::Object
{
    SCRIPT_CLASS(DebugWin)
public:
    DebugWin() {}

    OrrinEngine::Rect window;
    bool show = false;
};

}
