/*
 * Shows the daily challenges as a scrolling row of tiles, together with a panel for today's goal
 * and the claiming of its reward. OnEnable requests the list, and _ChallengeCallback turns it into
 * tiles, scrolls to today's and remembers its challenge and tile. The panel methods and the claim
 * handler all work from that remembered challenge, so they may run only after the callback has
 * found one. Claiming marks the reward as collected, hands it to the ChallengeManager and redraws
 * the panel.
 */
#include "Game/Screens/DailyChallengeScreen.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Screens/ChallengeScreenParts.h"
#include "Game/Screens/DailyChallengeTile.h"
#include "Game/Screens/KQToolkitScrollView.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

namespace
{
using OrrinEngine::GameObject;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Wire = KelnetClient::GrumRally2::Challenge;

void DailyScreenShow(const Ref<GameObject>& object, bool show)
{
    Ref<GameObject>(object)->SetActive(show);
}

// Switches the widget's whole game object, so everything below it in the hierarchy appears and
// disappears with it.
template <class W>
void DailyScreenShowWidget(W* widget, bool show)
{
    Ref<W>(widget)->get_gameObject()->SetActive(show);
}

int32_t DailyScreenToday()
{
    ChallengeManager* manager = ChallengeManager::get_Instance();
    // Falls back to the first day when there is no manager, which matches the shipped list that
    // OnEnable uses in that case.
    return manager ? manager->get_DailyChallengeIndex() : 0;
}
}

void DailyChallengeScreen::OnEnable()
{
    m_GameObject = get_gameObject();
    m_Transform = get_transform();
    // An opened screen asks for the days: the service's when linked, otherwise those shipped in the data. An
    // answer that comes after the screen has closed fills nothing.
    DailyChallengeScreen* self = this;
    auto fill = System::Action<ChallengeManager::ChallengeList*>::FromLambda([self](ChallengeManager::ChallengeList* days) {
        // A null list is dropped here, which lets _ChallengeCallback use its argument without a
        // test.
        if (days && OrrinEngine::Object::op_Implicit(self) && self->get_gameObject()->get_activeInHierarchy())
            self->_ChallengeCallback(days);
    });
    if (ChallengeManager* manager = ChallengeManager::get_Instance(); OrrinEngine::Object::op_Implicit(manager))
        manager->RequestDailyChallenges(fill);
    else
        fill->Invoke(ChallengeManager::ShippedDailyChallenges());
}

void DailyChallengeScreen::OnDisable()
{
    // The tiles live only while the screen is open; the next OnEnable requests the list again and
    // builds new ones.
    if (OrrinEngine::Object::op_Implicit(m_GoalGrid.Get()))
        Generic::DestroyChildren(m_GoalGrid->get_gameObject().Get());
}

void DailyChallengeScreen::_DebugLog(System::Object* message)
{
    Vorrel::Log(String::Format(Literal<"[UI]DailyChallengeScreen: {0}">(), message));
}

void DailyChallengeScreen::_ChallengeCallback(ChallengeList* challenges)
{
    // Cleared before the first early return, so a challenge from an earlier list is not kept when
    // this one brings none for today.
    m_TodaysChallenge = nullptr;
    if (!OrrinEngine::Object::op_Implicit(m_ScrollView.Get()))
        return;
    m_ScrollViewPanel = m_ScrollView->get_gameObject()->GetComponent<UiToolkit::UIPanel>();
    // Fetched before the panel methods run below, since _SetTodayPanelClaim and _SetClaimState
    // both use the button.
    m_ClaimButton = ChallengeScreenParts::FrontEnd().GetButton(Literal<"ManagedButton Claim Daily">());
    // An answer may arrive while tiles of an earlier one are still in the grid; without this the
    // days would show twice.
    Generic::DestroyChildren(m_GoalGrid->get_gameObject().Get());

    Ref<ChallengeList> list = challenges;
    const int32_t today = DailyScreenToday();
    Ref<OrrinEngine::Transform> grid = m_GoalGrid->get_transform();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Wire::KelnetChallengeBasic* entry = list->get_Item(i);
        if (entry == nullptr)
        {
            // A null entry is reported and skipped, but i still advances, so the later tiles keep
            // their list index in both their name and the test for today.
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(Literal<"Encountered a null challenge.">()));
            continue;
        }
        Ref<GameObject> tile = ChallengeScreenParts::CopyTile(m_GoalTileTemplate.Get(), "DailyGoal_{0}", i, grid.Get());
        Ref<DailyChallengeTile> component = tile->GetComponent<DailyChallengeTile>();
        component->Init(entry, i);
        if (i == today)
        {
            m_TodayTile = component;
            // The list is typed by the basic challenge, so today's entry is cast with a check. If
            // it is not a daily challenge the result is null, and the panel is left as it was.
            m_TodaysChallenge = ScriptRuntime::As<Wire::KelnetChallengeDaily>(reinterpret_cast<System::Object*>(entry));
        }
    }

    // The grid has to lay the new tiles out again, as they were attached without positions of
    // their own.
    m_GoalGrid->set_repositionNow(true);
    m_ScrollView->ResetPosition();
    // The allowance lets the first and last tiles be dragged to the middle of the view.
    const float clipWidth = m_ScrollViewPanel->get_finalClipRegion().z;
    const float pitch = m_GoalGrid->cellWidth;
    // Half of what the view has left beside one tile: a view 600 wide with a pitch of 200 allows
    // 200 on each side.
    m_ScrollView->m_BoundsOverAllowance = (clipWidth - pitch) * 0.5f;
    const int32_t count = m_GoalGrid->GetChildList()->get_Count();
    // Offset that brings today's tile to the middle, measured from a centred row. With five tiles
    // at a pitch of 200, day 0 gives 400, day 2 gives 0 and day 4 gives -400.
    const float x = (pitch * float(count) - pitch) * 0.5f - float(today) * pitch;
    UiToolkit::SpringPanel::Begin(m_ScrollView->get_gameObject().Get(), OrrinEngine::Vector3(x, 0.0f, 0.0f), 10.0f);

    // The tiles are shown even without a daily challenge for today; only the panel needs one.
    if (m_TodaysChallenge.Get() == nullptr)
        return;
    _SetTodayPanelClaim();
    _SetTodayPanelNormal();
    _SetClaimState();
}

void DailyChallengeScreen::_SetTodayPanelClaim()
{
    UI& ui = ChallengeScreenParts::FrontEnd();
    Ref<UiToolkit::UILabel> label = ui.GetLabel(Literal<"ManagedLabel DailyChallengeClaim">());
    UiToolkit::UISprite* sprites[] = {ui.GetSprite(Literal<"ManagedSprite ClaimDaily Gem">()),
                                      ui.GetSprite(Literal<"ManagedSprite ClaimDaily Coin">()),
                                      ui.GetSprite(Literal<"ManagedSprite ClaimDaily Skateboard">()),
                                      ui.GetSprite(Literal<"ManagedSprite ClaimDaily Boost">())};
    Ref<Wire::KelnetChallengeReward> reward = m_TodaysChallenge->m_Reward;
    // The sprites stand in the order of the reward kinds' values.
    const int32_t kind = int32_t(ChallengeManager::ParseRewardType(reward->m_RewardType));
    // A reward type outside the four known kinds leaves the sprites as they are.
    if (kind >= 0 && kind < 4)
        for (int32_t i = 0; i < 4; ++i)
            DailyScreenShowWidget(sprites[i], i == kind);

    String* text = String::Concat(Literal<"Claim ">(), ChallengeScreenParts::Decimal(reward->m_RewardValue), Literal<" ">(),
                                  reward->m_RewardType);
    // Makes the singular by dropping a final "s": a value of 1 with the type "Coins" reads "Claim
    // 1 Coin". The type stands last in the text, so testing the end of the whole text is enough.
    if (reward->m_RewardValue == 1 && text->EndsWith(Literal<"s">()))
        text = text->Substring(0, text->get_Length() - 1);
    label->set_text(text);

    // A fresh list replaces the handlers instead of adding to them, so filling the panel again
    // does not make one press claim twice.
    m_ClaimButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
    // The handler is given by name, so the string must stay equal to the method registered with
    // the script class.
    m_ClaimButton->onClick->Add(ScriptRuntime::New<UiToolkit::EventDelegate>(this, Literal<"_ClaimButtonPressed">()));
}

void DailyChallengeScreen::_SetTodayPanelNormal()
{
    // All three goal icons go off first; the switch below then turns on the one that fits, and an
    // unknown goal type shows none.
    DailyScreenShow(m_DistanceSprite, false);
    DailyScreenShow(m_CoinSprite, false);
    DailyScreenShow(m_ScoreSprite, false);
    Ref<Wire::KelnetChallengeDaily> challenge = m_TodaysChallenge;
    // Complete alone is not enough: until the reward is collected, the goal and its conditions
    // stay on show.
    if (challenge->m_IsComplete && challenge->m_Reward->m_IsCollected)
    {
        DailyScreenShowWidget(m_CompleteLabel.Get(), true);
        DailyScreenShowWidget(m_GoalLabel.Get(), false);
        DailyScreenShowWidget(m_ConditionLabel.Get(), false);
        return;
    }
    DailyScreenShowWidget(m_CompleteLabel.Get(), false);
    DailyScreenShowWidget(m_GoalLabel.Get(), true);
    DailyScreenShowWidget(m_ConditionLabel.Get(), true);
    switch (ChallengeManager::ParseGoalType(challenge->m_GoalType))
    {
    case ChallengeGoalType::Score:
        DailyScreenShow(m_ScoreSprite, true);
        break;
    case ChallengeGoalType::Distance:
        DailyScreenShow(m_DistanceSprite, true);
        break;
    case ChallengeGoalType::Coins:
        DailyScreenShow(m_CoinSprite, true);
        break;
    default:
        break;
    }

    Ref<ChallengeManager> manager = ChallengeManager::get_Instance();
    // The summary carries "#" where the target value belongs, so a target of 500 turns "Collect #
    // coins" into "Collect 500 coins".
    m_GoalLabel->set_text(manager->GetSummary(challenge.Get())->Replace(Literal<"#">(), ChallengeScreenParts::Decimal(challenge->m_TargetValue)));

    String* conditions = Literal<"">();
    const int32_t character = manager->GetChallengeCharacter(challenge.Get());
    // -1 means that the challenge is not tied to a character.
    if (character != -1)
    {
        // The name comes from the enum itself, so renaming an enumerator changes the text the
        // player reads.
        String* name = System::Enum::GetName(ScriptRuntime::ClassOf<GameControllerCharacter>(), int64_t(character));
        conditions = String::Concat(conditions, ChallengeScreenParts::Text("Condition_Character")->Replace(Literal<"#">(), name));
    }
    if (challenge->m_InSingleRun)
    {
        // The separator is added only when a character condition came first, so a single condition
        // stands without a comma.
        if (!String::IsNullOrEmpty(conditions))
            conditions = String::Concat(conditions, Literal<", ">());
        conditions = String::Concat(conditions, ChallengeScreenParts::Text("Condition_SingleRun"));
    }
    // With neither condition set, the label says that any way of playing counts.
    if (String::IsNullOrEmpty(conditions))
        conditions = ChallengeScreenParts::Text("Condition_InAnyWay");
    m_ConditionLabel->set_text(conditions);
}

void DailyChallengeScreen::_SetClaimState()
{
    Ref<Wire::KelnetChallengeDaily> challenge = m_TodaysChallenge;
    // Claimable means complete and not yet collected. The button and the objects under
    // m_HideForClaim take turns, so exactly one of them is switched on.
    const bool claimable = challenge->m_IsComplete && !challenge->m_Reward->m_IsCollected;
    DailyScreenShow(m_HideForClaim, !claimable);
    DailyScreenShowWidget(m_ClaimButton.Get(), claimable);
}

void DailyChallengeScreen::_ClaimButtonPressed()
{
    // The press can do nothing without a remembered challenge and its reward.
    if (m_TodaysChallenge.Get() == nullptr || m_TodaysChallenge->m_Reward.Get() == nullptr)
        return;
    Ref<ChallengeManager> manager = ChallengeManager::get_Instance();
    // Marked before the panel is redrawn, because _SetTodayPanelNormal reads this flag to choose
    // between the goal and the complete label.
    m_TodaysChallenge->m_Reward->m_IsCollected = true;
    manager->CollectReward(m_TodaysChallenge->m_Reward.Get());
    manager->UpdateAlertValue(0);
    Message::DisplaySimpleMessage(ChallengeScreenParts::Text("Challenge_TitleCollected"), ChallengeScreenParts::Text("Challenge_DailyCollected"),
                                  nullptr);
    _SetTodayPanelNormal();
    // The same outcome as _SetClaimState for a reward that is already collected.
    DailyScreenShow(m_HideForClaim, true);
    DailyScreenShowWidget(m_ClaimButton.Get(), false);
    // The tile in the row was built before the claim, so its footer is changed here rather than by
    // building the list again.
    if (m_TodayTile.Get() != nullptr)
        m_TodayTile->SetFooter(FooterType::Claimed);
}

}

SCRIPT_DEFINE_CLASS(Game::DailyChallengeScreen, Game::SingletonBehaviourBase, "", "DailyChallengeScreen",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_GoalLabel);
    SCRIPT_FIELD(m_ConditionLabel);
    SCRIPT_FIELD(m_CompleteLabel);
    SCRIPT_FIELD(m_DistanceSprite);
    SCRIPT_FIELD(m_CoinSprite);
    SCRIPT_FIELD(m_ScoreSprite);
    SCRIPT_FIELD(m_HideForClaim);
    SCRIPT_FIELD(m_GoalTileTemplate);
    SCRIPT_FIELD(m_GoalGrid);
    SCRIPT_FIELD(m_ScrollView);
    SCRIPT_FIELD(m_SpringPanel);
    // These four are found or set while the screen runs, so they are kept out of the scene data,
    // unlike the fields above.
    SCRIPT_FIELD(m_ScrollViewPanel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ClaimButton, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TodayTile, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TodaysChallenge, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(_ChallengeCallback);
    // The claim button's delegate refers to this method by its name.
    SCRIPT_METHOD(_ClaimButtonPressed);
    SCRIPT_METHOD(_DebugLog);
}
