#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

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
class UIGrid;
}
namespace KelnetClient::GrumRally2::FriendChallenge
{
class FriendChallenge;
}

// The challenges friends have sent that wait to be played, fetched again each time the screen is shown; it needs
// the backend online and the player logged in to the social network.

namespace Game
{

class FriendChallengeScreen : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FriendChallengeScreen)
public:
    using ChallengeList = System::Collections::Generic::List<KelnetClient::GrumRally2::FriendChallenge::FriendChallenge*>;

    FriendChallengeScreen() {}

    void OnEnable() { Init(); }
    void Init();
    void _DisplayChallenges(ChallengeList* challenges);
    // Finds the indicators left unset in the scene by their names among the screen's children.
    void _HideIndicators();
    void OnDisable();

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_TileTemplate;
    ScriptRuntime::Ref<UiToolkit::UIGrid> m_ChallengeGrid;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_OfflineIndicator;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_LoadingIndicator;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_NoChallengesIndicator;
};

}
