#pragma once

#include "Game/Screens/UISingletonScreen.h"
#include "Game/Screens/ColourData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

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
class TweenPosition;
class UIGrid;
class UILabel;
class UIScrollView;
class UITable;
}
namespace KelnetClient
{
class KelnetRequest;
}
namespace KelnetClient::Leaderboards::Standard
{
class LeaderboardEntry;
}
namespace KelnetClient::Leaderboards::Ranked
{
class LeaderboardRank;
}
namespace KelnetClient::GrumRally2::LeaderboardOverride
{
class WeeklyRankedLeaderboardResponse;
}

// The logic the leaderboard screens share: it asks the backend for the friends' best scores and the week's
// ranked top runs, builds both as rows of leaderboard tiles that slide in one after another, and removes them
// when the screen closes. The top-run list shows each tier as a header, its entries and a spacer, under the
// button that shows last week's results and the bar with the time left.
//
//   class ResultsPage : public Game::LeaderboardBase<ResultsPage> { SCRIPT_CLASS(ResultsPage) };
//   SCRIPT_DEFINE_CLASS(Game::ResultsPage, Game::LeaderboardBaseCore, "", "ResultsPage", Game::GetScriptImage)
//   {
//       SCRIPT_LEADERBOARD_MEMBERS();
//   }

namespace Game
{

class LeaderboardBaseCore : public UISingletonScreenBase
{
    SCRIPT_CLASS(LeaderboardBaseCore)
public:
    using TweenList = System::Collections::Generic::List<UiToolkit::TweenPosition*>;
    using EntryArray = ScriptRuntime::ArrayOf<KelnetClient::Leaderboards::Standard::LeaderboardEntry*>;
    using RankArray = ScriptRuntime::ArrayOf<KelnetClient::Leaderboards::Ranked::LeaderboardRank*>;
    using NameArray = ScriptRuntime::ArrayOf<System::String*>;

    LeaderboardBaseCore();

    void OnEnable();
    void OnDisable();
    // Virtual; a screen that overrides them calls the Base forms.
    void SetupLeaderboardData();
    void ClearAndReset();
    void BaseSetupLeaderboardData();
    void BaseClearAndReset();

    // Row k starts sliding in from local x 450 to 0 after 0.1 k seconds.
    void ApplyLeaderboardTween(TweenList* panels);
    // The collect button: last week's results are seen.
    void SeeResults();
    void ForceScrollViewTransform(OrrinEngine::Vector3 lPos);

    void GenerateFriendsLeaderboardContent(EntryArray* entries);
    void GenerateTopRunLeaderboardContent(KelnetClient::GrumRally2::LeaderboardOverride::WeeklyRankedLeaderboardResponse* data);
    // Bubble sorts in place that never swap equal keys, so equal entries keep the server's order.
    static EntryArray* DescendingBubbleSortByResultValue(EntryArray* entries);
    static RankArray* DescendingBubbleSortByRankID(RankArray* data);

    void OnFriendLeaderboard(KelnetClient::KelnetRequest* request);
    void OnTopRunLeaderboard(KelnetClient::KelnetRequest* request);

    ScriptRuntime::Ref<UiToolkit::UIScrollView> FriendsScrollView;
    ScriptRuntime::Ref<UiToolkit::UIGrid> FriendsGrid;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_FriendsRowTemplate;
    ScriptRuntime::Ref<ColourData> kRowColour1;
    ScriptRuntime::Ref<ColourData> kRowColour2;
    ScriptRuntime::Ref<ColourData> kMeRowColour;
    ScriptRuntime::Ref<ColourData> kTopRowColour;
    ScriptRuntime::Ref<UiToolkit::UIScrollView> TopRunScrollView;
    ScriptRuntime::Ref<UiToolkit::UITable> TopRunGrid;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_TopRunHeaderTemplate;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_TopRunRowTemplate;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_CollectButton;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_remainBar;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_spacer;
    ScriptRuntime::ArrayOf<ColourDataRank*>* kRankColours = nullptr;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_serverError;
    TweenList* FriendsItems = nullptr;
    TweenList* TopRunItems = nullptr;
    int32_t _thisWeek = 0;

protected:
    // The tier names of the concrete screen type, a static of each T; set by LeaderboardBase's constructor.
    NameArray** m_RankNames = nullptr;

private:
    // Removes the top-run rows, keeping the collect button and the remain bar.
    void RemoveTopRunRows();
};

template <class T>
class LeaderboardBase : public SingletonScriptBehaviour<T, LeaderboardBaseCore>
{
public:
    LeaderboardBase() { this->m_RankNames = &s_RankNames; }

    static inline LeaderboardBaseCore::NameArray* s_RankNames = nullptr;
};

template <class B>
void DefineLeaderboardMembers(B& builder)
{
    using Self = typename B::Self;
    DefineSingletonMembers(builder);
    builder.template StaticField<&Self::s_RankNames>("_rankNames", ScriptRuntime::kFieldPrivate);
}

}

#define SCRIPT_LEADERBOARD_MEMBERS() ::Game::DefineLeaderboardMembers(builder)
