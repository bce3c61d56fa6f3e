#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIButton;
class UIGrid;
}

// The rewards a run earned: announced in a message, then granted and listed one tile each on the panel
// "Reward" with the totals per kind; the claim button only closes the panel.

namespace Game
{

class DataPack;

class ChallengeRewardScreen : public SingletonScriptBehaviour<ChallengeRewardScreen>
{
    SCRIPT_CLASS(ChallengeRewardScreen)
public:
    using RewardList = System::Collections::Generic::List<DataPack*>;

    ChallengeRewardScreen() {}

    // The screen keeps the caller's list and empties it once shown; a missing list shows nothing.
    static void DisplayRewards(RewardList* rewards);
    static void RewardsNotificationCallback();
    void _DisplayRewards();
    void _ClaimButtonPressed();
    void OnDisable();

    ScriptRuntime::Ref<UiToolkit::UIGrid> m_RewardsGrid;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_RewardTileTemplate;
    ScriptRuntime::Ref<UiToolkit::UIButton> m_ClaimButton;
    int32_t m_CoinTotal = 0;
    int32_t m_GemTotal = 0;
    int32_t m_BoardTotal = 0;
    int32_t m_BoostTotal = 0;
    ScriptRuntime::Ref<RewardList> m_Rewards;

private:
    static ChallengeRewardScreen* Find();
};

}
