#pragma once

#include "Game/Screens/LeaderboardBase.h"

namespace UiToolkit
{
class TweenPosition;
}
namespace KelnetClient::GrumRally2::LeaderboardOverride
{
class FriendRunCounter;
}

// The panel "Leaderboards": the friends' best scores and the week's top runs from the shared leaderboard logic,
// and the friends' run counts, where a friend at 50 runs is collected for 250 coins and a friend not poked
// within the last day can be poked. Nothing is fetched unless the player is logged in to the social network.

namespace Game
{

class CoinsContainer;
class RazzleDazzle;

class LeaderboardsScreen : public LeaderboardBase<LeaderboardsScreen>
{
    SCRIPT_CLASS(LeaderboardsScreen)
public:
    using Counter = KelnetClient::GrumRally2::LeaderboardOverride::FriendRunCounter;
    using CounterArray = ScriptRuntime::ArrayOf<Counter*>;

    static constexpr int32_t MaxRunCount = 50;
    static constexpr int32_t kCollectCoins = 250;
    static constexpr const char* kFriendsTab = "FriendsTab";
    static constexpr const char* kHighScoreTab = "HighScoresTab";
    static constexpr const char* kTopRunTab = "TopRunTab";

    LeaderboardsScreen();

    static void OpenMenu();
    void OnEnable();
    void SetupUI();
    void SwitchToTab(System::String* tab, bool fromCode);
    // Overrides of the shared logic's virtuals.
    void OverrideSetupLeaderboardData();
    void OverrideClearAndReset();
    void GenerateCollectContent(CounterArray* counters);
    // Never swaps equal counts, so friends with equal counts keep the server's order.
    static CounterArray* DescendingBubbleSortByRunCount(CounterArray* counters);

    void SettingsFriendsCallback();
    void SettingsHighScoresCallback();
    void SettingsTopRunCallback();
    void SettingsBackCallback();
    void SettingsFacebookCallback();
    void InviteFriendsCallback();
    void LogCallback(System::String* response);
    // The rewards are paid only once the backend has taken the collection.
    void OnCollect(Counter* counter);
    void OnPoke(Counter* counter);

    ScriptRuntime::Ref<CoinsContainer> CoinsPanel;
    ScriptRuntime::Ref<UiToolkit::UILabel> PageTitle;
    ScriptRuntime::ArrayOf<RazzleDazzle*>* tabButtons = nullptr;
    ScriptRuntime::Ref<UiToolkit::UIScrollView> CollectScrollView;
    ScriptRuntime::Ref<UiToolkit::UIGrid> CollectGrid;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_CollectRowTemplate;
    ScriptRuntime::Ref<ColourData> CollectRowColour1;
    ScriptRuntime::Ref<ColourData> CollectRowColour2;
    NameArray* _tabs = nullptr;
    NameArray* _pageTitles = nullptr;
    TweenList* CollectItems = nullptr;
    // The feed post's links: settings of the build.
    ScriptRuntime::Ref<System::String> m_GameLink;
    ScriptRuntime::Ref<System::String> m_SharePictureLink;

private:
    void SetTabButtonsActive(bool active);
};

}
