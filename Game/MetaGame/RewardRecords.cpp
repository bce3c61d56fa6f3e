/*
 * Registers the reward records, their enums and the debug window's state with the script runtime,
 * naming the fields it exposes.
 */
#include "Game/MetaGame/RewardRecords.h"

#include "Game/GameImage.h"

// Both enums are called ERewardType on the script side and differ only by the class they are
// nested in, so C++ gives them separate names and the script path must keep the class prefix.
SCRIPT_DEFINE_ENUM_TABLE(Game, DailyBonusRewardType, "", "DailyBonusRewards/ERewardType", Game::GetScriptImage,
                         GRUM_ENUM_DailyBonusRewardType)
SCRIPT_DEFINE_ENUM_TABLE(Game, FacebookSigninRewardType, "", "FacebookSigninRewards/ERewardType", Game::GetScriptImage,
                         GRUM_ENUM_FacebookSigninRewardType)

SCRIPT_DEFINE_CLASS_FLAGS(Game::DailyBonusRewards, System::Object, "", "DailyBonusRewards", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(rewardType);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::FacebookSigninRewards, System::Object, "", "FacebookSigninRewards",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(rewardType);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::DebugWin, System::Object, "", "DebugWin", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(window);
    SCRIPT_FIELD(show);
}
