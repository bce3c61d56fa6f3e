/*
 * Shows one state of a friends' challenge list: offline, loading, none, or a grid of tiles. Init
 * runs on each enable, asks the challenge manager for the list and returns; the answer is handled
 * in _DisplayChallenges, which rebuilds the grid from it. Both start with _HideIndicators, so at
 * most one indicator is lit at a time, and OnDisable clears the tiles.
 */
#include "Game/Screens/FriendChallengeScreen.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/Screens/ChallengeScreenParts.h"
#include "Game/Screens/FriendChallengeTile.h"
#include "Game/Shared/Generic.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIGrid.h"

namespace Game
{

namespace
{
using OrrinEngine::GameObject;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

void FriendScreenFind(OrrinEngine::Transform* root, Ref<GameObject>& field, const char* name)
{
    // A reference set in the scene wins; a child that is not found leaves the field unset, which
    // FriendScreenShow passes over.
    if (OrrinEngine::Object::op_Implicit(field.Get()))
        return;
    if (OrrinEngine::Transform* child = root->Find(String::New(name)))
        field = child->get_gameObject();
}

void FriendScreenShow(const Ref<GameObject>& object, bool show)
{
    if (OrrinEngine::Object::op_Implicit(object.Get()))
        object->SetActive(show);
}
}

void FriendChallengeScreen::_HideIndicators()
{
    OrrinEngine::Transform* root = get_transform().Get();
    FriendScreenFind(root, m_NoChallengesIndicator, "NoChallenges");
    FriendScreenFind(root, m_OfflineIndicator, "Offline");
    FriendScreenFind(root, m_LoadingIndicator, "Loading");
    FriendScreenShow(m_NoChallengesIndicator, false);
    FriendScreenShow(m_OfflineIndicator, false);
    FriendScreenShow(m_LoadingIndicator, false);
}

void FriendChallengeScreen::Init()
{
    _HideIndicators();
    Network::KelnetterLink* primary = Network::ConnectivityMonitor::Primary;
    const bool online = primary != nullptr && primary->get_CurrentlyOnline();
    // A missing link counts as offline, and a player who is online but not logged in gets the same
    // Offline indicator; no request is sent in either case.
    if (!online || !SocialNetworkClient::Shared().IsLoggedIn())
    {
        FriendScreenShow(m_OfflineIndicator, true);
        return;
    }
    FriendScreenShow(m_LoadingIndicator, true);
    Ref<FriendChallengeScreen> self = this;
    Ref<ChallengeManager>(ChallengeManager::get_Instance())
        ->RequestFriendChallenges(System::Action<ChallengeList*>::FromLambda([self](ChallengeList* list) {
            // The answer can come after the screen was destroyed; holding the captured reference
            // does not rule that out, so the engine object is tested first.
            if (OrrinEngine::Object::op_Implicit(self.Get()))
                self->_DisplayChallenges(list);
        }));
}

void FriendChallengeScreen::_DisplayChallenges(ChallengeList* challenges)
{
    _HideIndicators();
    // Old tiles go before any early return, so a null or empty answer does not leave a previous
    // list on display.
    Generic::DestroyChildren(m_ChallengeGrid->get_gameObject().Get());
    if (challenges == nullptr)
        return;
    if (challenges->get_Count() == 0)
    {
        FriendScreenShow(m_NoChallengesIndicator, true);
        return;
    }
    Ref<OrrinEngine::Transform> grid = m_ChallengeGrid->get_transform();
    for (int32_t i = 0; i < challenges->get_Count(); ++i)
    {
        FriendChallengeTile::Challenge* entry = challenges->get_Item(i);
        if (entry == nullptr || entry->State == nullptr || !String::Equals(entry->State, Literal<"Waiting">()))
            continue;
        // The index is the entry's place in the list, not a count of tiles: with entries 0 and 2
        // waiting, the numbers passed are 0 and 2.
        Ref<GameObject> tile = ChallengeScreenParts::CopyTile(m_TileTemplate.Get(), "EventTile_{0}", i, grid.Get());
        tile->GetComponent<FriendChallengeTile>()->Init(entry);
    }
    // Set once after the last tile, so the new layout covers them all.
    m_ChallengeGrid->set_repositionNow(true);
}

void FriendChallengeScreen::OnDisable()
{
    if (OrrinEngine::Object::op_Implicit(m_ChallengeGrid.Get()))
        Generic::DestroyChildren(m_ChallengeGrid->get_gameObject().Get());
}

}

SCRIPT_DEFINE_CLASS(Game::FriendChallengeScreen, OrrinEngine::ScriptBehaviour, "", "FriendChallengeScreen",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_TileTemplate);
    SCRIPT_FIELD(m_ChallengeGrid);
    SCRIPT_FIELD(m_OfflineIndicator);
    SCRIPT_FIELD(m_LoadingIndicator);
    SCRIPT_FIELD(m_NoChallengesIndicator);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(_DisplayChallenges);
    SCRIPT_METHOD(_HideIndicators);
    SCRIPT_METHOD(OnDisable);
}
