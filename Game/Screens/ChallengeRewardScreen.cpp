/*
 * Announces earned rewards in a message and, once that is answered, opens the panel, grants each
 * reward and lists it. DisplayRewards parks the caller's list in m_Rewards, where it waits for the
 * message's callback; _DisplayRewards then walks it, adding up totals and handing each entry to a
 * tile. The list is emptied at the end, so the same entries are not granted twice. The screen may
 * still be asleep at either step, so both can reach it through its panel when there is no
 * instance.
 */
#include "Game/Screens/ChallengeRewardScreen.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/Screens/ChallengeRewardTile.h"
#include "Game/Screens/ChallengeScreenParts.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"

namespace Game
{

namespace
{
using OrrinEngine::GameObject;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Wire = KelnetClient::GrumRally2::Challenge;

ChallengeRewardScreen* RewardScreenOfPanel(UiToolkit::UIPanel* panel)
{
    return Ref<UiToolkit::UIPanel>(panel)->get_gameObject()->GetComponent<ChallengeRewardScreen>().Get();
}
}

ChallengeRewardScreen* ChallengeRewardScreen::Find()
{
    if (ChallengeRewardScreen* screen = get_Instance())
        return screen;
    // A panel that has never been active has not woken its screen yet.
    return RewardScreenOfPanel(ChallengeScreenParts::FrontEnd().GetPanel(Literal<"Reward">()));
}

// Nothing is granted yet at this point; the list is only stored. The count picks the text and
// replaces its # sign: 1 takes the single form, 3 takes the multiple form with "3" put in, and an
// empty list also takes the multiple form.
void ChallengeRewardScreen::DisplayRewards(RewardList* rewards)
{
    if (rewards == nullptr)
        return;
    Ref<ChallengeRewardScreen> screen = Find();
    screen->m_Rewards = rewards;
    const int32_t count = rewards->get_Count();
    String* body = ChallengeScreenParts::Text(count == 1 ? "Challenge_GoalsUnlocked_Single" : "Challenge_GoalsUnlocked_Multiple");
    Message::DisplaySimpleMessage(ChallengeScreenParts::Text("GoalRewards"), body->Replace(Literal<"#">(), ChallengeScreenParts::Decimal(count)),
                                  System::Action<>::FromLambda([] { RewardsNotificationCallback(); }));
}

// The panel is shown before the instance is asked for, since showing it can wake the screen. If
// there is still no instance, the component is taken from the panel just returned.
void ChallengeRewardScreen::RewardsNotificationCallback()
{
    UiToolkit::UIPanel* panel = ChallengeScreenParts::FrontEnd().DisplayPanel(Literal<"Reward">(), true);
    ChallengeRewardScreen* screen = get_Instance();
    Ref<ChallengeRewardScreen>(screen ? screen : RewardScreenOfPanel(panel))->_DisplayRewards();
}

// Needs m_Rewards to be set. Totals and tiles from an earlier showing are cleared first, otherwise
// they would mix with the new ones.
void ChallengeRewardScreen::_DisplayRewards()
{
    m_CoinTotal = m_GemTotal = m_BoardTotal = m_BoostTotal = 0;
    Generic::DestroyChildren(m_RewardsGrid->get_gameObject().Get());
    Ref<RewardList> rewards = m_Rewards;
    Ref<OrrinEngine::Transform> grid = m_RewardsGrid->get_transform();
    Ref<ChallengeManager> manager = ChallengeManager::get_Instance();
    for (int32_t i = 0; i < rewards->get_Count(); ++i)
    {
        Ref<GameObject> tile = ChallengeScreenParts::CopyTile(m_RewardTileTemplate.Get(), "RewardTile_{0}", i, grid.Get());
        Ref<DataPack> pack = rewards->get_Item(i);
        Ref<Wire::KelnetChallengeReward> reward = pack->m_Reward;
        // The order must match the values of the reward kinds, because the kind is the index: kind
        // 1 with a value of 50 adds 50 to m_CoinTotal. A kind outside 0 to 3 is left out of the
        // totals but is still collected and still gets a tile.
        int32_t* totals[] = {&m_GemTotal, &m_CoinTotal, &m_BoardTotal, &m_BoostTotal};
        const int32_t kind = int32_t(ChallengeManager::ParseRewardType(reward->m_RewardType));
        if (kind >= 0 && kind < 4)
            *totals[kind] += reward->m_RewardValue;
        // The reward is collected while the list is being built, so the player has it whether or
        // not the claim button is ever pressed.
        manager->CollectReward(reward.Get());
        tile->GetComponent<ChallengeRewardTile>()->Init(pack.Get());
    }

    m_RewardsGrid->set_repositionNow(true);
    // The scroll view is expected on the grid's parent and is optional; without one, only the grid
    // is laid out again.
    if (auto view = grid->get_parent()->get_gameObject()->GetComponent<UiToolkit::UIScrollView>();
        OrrinEngine::Object::op_Implicit(view.Get()))
        view->ResetPosition();
    UI& ui = ChallengeScreenParts::FrontEnd();
    const std::pair<const char*, int32_t> labels[] = {{"ManagedLabel RewardTotal Coins", m_CoinTotal},
                                                      {"ManagedLabel RewardTotal Gems", m_GemTotal},
                                                      {"ManagedLabel RewardTotal Boards", m_BoardTotal},
                                                      {"ManagedLabel RewardTotal Boosts", m_BoostTotal}};
    for (const auto& [name, total] : labels)
        Ref<UiToolkit::UILabel>(ui.GetLabel(String::New(name)))->set_text(ChallengeScreenParts::Decimal(total));
    // A new list replaces the old one, so that opening the screen again does not stack a second
    // handler. The handler is given by name and has to match the method registered below.
    m_ClaimButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
    m_ClaimButton->onClick->Add(ScriptRuntime::New<UiToolkit::EventDelegate>(this, Literal<"_ClaimButtonPressed">()));
    rewards->Clear();
}

void ChallengeRewardScreen::_ClaimButtonPressed()
{
    ChallengeScreenParts::FrontEnd().DisplayPanel(Literal<"Reward">(), false);
}

// The grid may be unset or already destroyed when this runs, hence the test. Tiles removed here
// may still have a post under way, which the tile's own callback allows for.
void ChallengeRewardScreen::OnDisable()
{
    if (OrrinEngine::Object::op_Implicit(m_RewardsGrid.Get()))
        Generic::DestroyChildren(m_RewardsGrid->get_gameObject().Get());
}

}

SCRIPT_DEFINE_CLASS(Game::ChallengeRewardScreen, Game::SingletonBehaviourBase, "", "ChallengeRewardScreen",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_RewardsGrid);
    SCRIPT_FIELD(m_RewardTileTemplate);
    SCRIPT_FIELD(m_ClaimButton);
    SCRIPT_FIELD(m_CoinTotal, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_GemTotal, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BoardTotal, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BoostTotal, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Rewards, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(DisplayRewards);
    SCRIPT_METHOD(RewardsNotificationCallback);
    SCRIPT_METHOD(_DisplayRewards);
    SCRIPT_METHOD(_ClaimButtonPressed);
    SCRIPT_METHOD(OnDisable);
}
