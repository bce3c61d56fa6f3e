#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace System
{
class Object;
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
class SpringPanel;
class UIButton;
class UIGrid;
class UILabel;
class UIPanel;
}
namespace KelnetClient::GrumRally2::Challenge
{
class KelnetChallengeBasic;
class KelnetChallengeDaily;
}

// The daily challenges as a strip of day tiles centred on today, beside a panel with today's goal, its
// conditions and, once the goal is met, the claim of today's reward.

namespace Game
{

class DailyChallengeTile;
class KQToolkitScrollView;

class DailyChallengeScreen : public SingletonScriptBehaviour<DailyChallengeScreen>
{
    SCRIPT_CLASS(DailyChallengeScreen)
public:
    using ChallengeList = System::Collections::Generic::List<KelnetClient::GrumRally2::Challenge::KelnetChallengeBasic*>;

    DailyChallengeScreen() {}

    void OnEnable();
    void OnDisable();
    void Init() {}
    // Rebuilds the strip and today's panel from the days in order, today at the manager's daily index.
    void _ChallengeCallback(ChallengeList* challenges);
    void _ClaimButtonPressed();
    void _DebugLog(System::Object* message);

    ScriptRuntime::Ref<UiToolkit::UILabel> m_GoalLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_ConditionLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_CompleteLabel;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_DistanceSprite;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_CoinSprite;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_ScoreSprite;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_HideForClaim;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_GoalTileTemplate;
    ScriptRuntime::Ref<UiToolkit::UIGrid> m_GoalGrid;
    ScriptRuntime::Ref<KQToolkitScrollView> m_ScrollView;
    ScriptRuntime::Ref<UiToolkit::SpringPanel> m_SpringPanel;
    ScriptRuntime::Ref<UiToolkit::UIPanel> m_ScrollViewPanel;
    ScriptRuntime::Ref<UiToolkit::UIButton> m_ClaimButton;
    ScriptRuntime::Ref<DailyChallengeTile> m_TodayTile;
    ScriptRuntime::Ref<KelnetClient::GrumRally2::Challenge::KelnetChallengeDaily> m_TodaysChallenge;

private:
    void _SetTodayPanelClaim();
    void _SetTodayPanelNormal();
    void _SetClaimState();
};

}
