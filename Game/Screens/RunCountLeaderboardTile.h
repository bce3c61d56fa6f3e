#pragma once

#include "Game/Screens/LeaderboardTile.h"

namespace UiToolkit
{
class EventDelegate;
class UIButton;
class UIProgressBar;
}
namespace KelnetClient::UserAccount::Common
{
class BasicSocialUserInformation;
}

// A friend's row of runs since the last collection: at 50 runs the friend can be collected, below that a bar
// shows the way there; a friend not poked within the last day can be poked.

namespace Game
{

class RunCountLeaderboardTile : public LeaderboardTile
{
    SCRIPT_CLASS(RunCountLeaderboardTile)
public:
    static constexpr int32_t kMaxRunCount = 50;

    RunCountLeaderboardTile() {}

    // Virtual.
    void InitRunCount(KelnetClient::UserAccount::Common::BasicSocialUserInformation* user, int32_t runCount,
                      System::String* position, OrrinEngine::Color background, OrrinEngine::Color text,
                      UiToolkit::EventDelegate* collect, UiToolkit::EventDelegate* poke,
                      OrrinEngine::ScriptBehaviour* coroutineHost);
    void RefreshUI(int32_t runCount);

    ScriptRuntime::Ref<UiToolkit::UIButton> m_collectButton;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_scorePanel;
    ScriptRuntime::Ref<UiToolkit::UIProgressBar> m_progress;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_pokeLabel;
};

}
