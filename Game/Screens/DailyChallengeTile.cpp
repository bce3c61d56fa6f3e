/*
 * Fills one day tile from a daily challenge record and its position relative to today. Init checks
 * the record's type and hands it to InitDaily, which stores it, hides the reward icons and
 * captions, then turns on those that apply and picks a footer and a scale. Hiding has to come
 * first, because the reward switch turns icons on and never off. The stored record is what
 * ClaimButtonPressed later marks as collected. The definitions at the end register the enums,
 * fields and methods with the script runtime by name.
 */
#include "Game/Screens/DailyChallengeTile.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/Screens/ChallengeScreenParts.h"
#include "Game/Screens/Message.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

namespace
{
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Wire = KelnetClient::GrumRally2::Challenge;

template <class W>
void DailyTileShow(const Ref<W>& widget, bool show)
{
    widget->get_gameObject()->SetActive(show);
}

void DailyTileShowObject(const Ref<OrrinEngine::GameObject>& object, bool show)
{
    Ref<OrrinEngine::GameObject>(object)->SetActive(show);
}
}

DailyChallengeTile::Daily* DailyChallengeTile::get_m_Challenge()
{
    return m_ChallengeValue.Get();
}

void DailyChallengeTile::set_m_Challenge(Daily* value)
{
    m_ChallengeValue = value;
}

void DailyChallengeTile::Init(Basic* challenge, int32_t index)
{
    // On null the tile keeps whatever it showed before.
    if (challenge == nullptr)
    {
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(Literal<"Attemped to init a challenge tile with a null challenge.">()));
        return;
    }
    // As gives null for a record of another type, and the raise below keeps that null from
    // reaching InitDaily, which dereferences its argument.
    auto* daily = ScriptRuntime::As<Wire::KelnetChallengeDaily>(reinterpret_cast<System::Object*>(challenge));
    if (daily == nullptr)
        ScriptRuntime::RaiseInvalidCastException("Unable to cast KelnetChallengeBasic to KelnetChallengeDaily");
    InitDaily(daily, index);
}

void DailyChallengeTile::InitDaily(Daily* challenge, int32_t index)
{
    ChallengeManager* manager = ChallengeManager::get_Instance();
    // Without a manager today falls back to 0, so the tile with index 0 is drawn as today.
    const int32_t today = manager ? manager->get_DailyChallengeIndex() : 0;
    set_m_Challenge(challenge);
    // Clears all reward icons so that filling the tile again leaves none from the previous day. No
    // reward type below turns m_LockSprite back on.
    for (auto* sprite : {&m_CoinsSprite, &m_CoinBagSprite, &m_GemsSprite, &m_BoostsSprite, &m_LockSprite, &m_BoardSprite})
        DailyTileShow(*sprite, false);

    Ref<Wire::KelnetChallengeReward> reward = challenge->m_Reward;
    switch (ChallengeManager::ParseRewardType(reward->m_RewardType))
    {
    case ChallengeRewardType::Gems:
        DailyTileShow(m_GemsSprite, true);
        break;
    case ChallengeRewardType::Coins:
        // The comparison is inclusive, so an amount equal to the threshold already shows the bag.
        DailyTileShow(reward->m_RewardValue >= ChallengeManager::COIN_BAG_THRESHOLD ? m_CoinBagSprite : m_CoinsSprite, true);
        break;
    case ChallengeRewardType::Skateboards:
        DailyTileShow(m_BoardSprite, true);
        break;
    case ChallengeRewardType::Boosts:
        DailyTileShow(m_BoostsSprite, true);
        break;
    }
    m_RewardLabel->set_text(ChallengeScreenParts::Decimal(reward->m_RewardValue));

    for (auto* caption : {&m_TodayLabel, &m_YesterdayLabel, &m_TomorrowLabel})
        DailyTileShow(*caption, false);
    // With today at 5, index 4 is yesterday, 5 is today and 6 is tomorrow, while 3 or 7 gets no
    // caption.
    SetHeaderLabel(index == today - 1   ? HeaderType::Yesterday
                   : index == today     ? HeaderType::Today
                   : index == today + 1 ? HeaderType::Tomorrow
                                        : HeaderType::None);

    // A past day ends as a tick or a cross. Today gets the tick once collected and is blank until
    // then, since the day is not yet missed.
    if (index < today)
        SetFooter(reward->m_IsCollected ? FooterType::Claimed : FooterType::Unclaimed);
    else if (index == today)
        SetFooter(reward->m_IsCollected ? FooterType::Claimed : FooterType::Blank);
    else
        SetFooter(FooterType::Blank);

    const float scale = index == today ? TODAY_SCALE : NOT_TODAY_SCALE;
    get_transform()->set_localScale(OrrinEngine::Vector3(scale, scale, scale));
}

// Turns on a single caption and leaves the others as they are, so the caller must have hidden them
// first, as InitDaily does. Only None hides all three.
void DailyChallengeTile::SetHeaderLabel(HeaderType type)
{
    switch (type)
    {
    case HeaderType::None:
        DailyTileShow(m_TomorrowLabel, false);
        DailyTileShow(m_YesterdayLabel, false);
        DailyTileShow(m_TodayLabel, false);
        break;
    case HeaderType::Today:
        DailyTileShow(m_TodayLabel, true);
        break;
    case HeaderType::Yesterday:
        DailyTileShow(m_YesterdayLabel, true);
        break;
    case HeaderType::Tomorrow:
        DailyTileShow(m_TomorrowLabel, true);
        break;
    }
}

void DailyChallengeTile::SetFooter(FooterType type)
{
    // With claiming on the tile switched off, a claimable day is drawn as blank, so the Claimable
    // case below runs only if USE_ON_TILE_CLAIM is true.
    if (!USE_ON_TILE_CLAIM && type == FooterType::Claimable)
        type = FooterType::Blank;
    switch (type)
    {
    case FooterType::None:
        DailyTileShowObject(m_ClaimGroup, false);
        DailyTileShowObject(m_TickGroup, false);
        break;
    case FooterType::Blank:
    case FooterType::Claimed:
    case FooterType::Unclaimed:
        // These three states share the tick group and differ in the mark: Claimed shows the tick,
        // Unclaimed the cross and Blank neither.
        DailyTileShowObject(m_ClaimGroup, false);
        DailyTileShowObject(m_TickGroup, true);
        DailyTileShow(m_TickSprite, type == FooterType::Claimed);
        DailyTileShow(m_CrossSprite, type == FooterType::Unclaimed);
        break;
    case FooterType::Claimable:
        DailyTileShowObject(m_ClaimGroup, true);
        DailyTileShowObject(m_TickGroup, false);
        // A new list replaces the old handlers, so repeated calls still leave one handler and a
        // press claims once. The handler is given by name, so the text must match the name
        // registered for ClaimButtonPressed below.
        m_ClaimButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        m_ClaimButton->onClick->Add(ScriptRuntime::New<UiToolkit::EventDelegate>(this, Literal<"ClaimButtonPressed">()));
        break;
    }
}

void DailyChallengeTile::ClaimButtonPressed()
{
    Daily* challenge = get_m_Challenge();
    // A tile that has not been filled holds no record, and a press then does nothing.
    if (challenge == nullptr || challenge->m_Reward.Get() == nullptr)
        return;
    ChallengeManager* manager = ChallengeManager::get_Instance();
    // The record is marked before the manager gets it, so filling the tile again from the same
    // record shows the tick.
    challenge->m_Reward->m_IsCollected = true;
    manager->CollectReward(challenge->m_Reward.Get());
    manager->UpdateAlertValue(0);
    Message::DisplaySimpleMessage(Literal<"Collected!">(), Literal<"Your prize has been collected.">(), nullptr);
    // Only the footer needs redrawing, as the icon, caption and scale do not depend on collection.
    SetFooter(FooterType::Claimed);
}

}

// Both tables expand the same entry lists as the enums in the header, which keeps names and values
// in step.
SCRIPT_DEFINE_ENUM_TABLE(Game, HeaderType, "", "HeaderType", Game::GetScriptImage, GRUM_ENUM_DailyTileHeaderType)
SCRIPT_DEFINE_ENUM_TABLE(Game, FooterType, "", "FooterType", Game::GetScriptImage, GRUM_ENUM_DailyTileFooterType)

SCRIPT_DEFINE_CLASS(Game::DailyChallengeTile, OrrinEngine::ScriptBehaviour, "", "DailyChallengeTile", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::DailyChallengeTile;
    SCRIPT_FIELD(m_TodayLabel);
    SCRIPT_FIELD(m_YesterdayLabel);
    SCRIPT_FIELD(m_TomorrowLabel);
    SCRIPT_FIELD(m_RewardLabel);
    SCRIPT_FIELD(m_CoinsSprite);
    SCRIPT_FIELD(m_CoinBagSprite);
    SCRIPT_FIELD(m_GemsSprite);
    SCRIPT_FIELD(m_BoostsSprite);
    SCRIPT_FIELD(m_LockSprite);
    SCRIPT_FIELD(m_BoardSprite);
    SCRIPT_FIELD(m_ClaimButton);
    SCRIPT_FIELD(m_ClaimGroup);
    SCRIPT_FIELD(m_TickSprite);
    SCRIPT_FIELD(m_CrossSprite);
    SCRIPT_FIELD(m_TickGroup);
    // InitDaily sets this at run time, so it is flagged as not serialized.
    SCRIPT_FIELD(m_ChallengeValue, kFieldPrivate | kFieldNotSerialized);
    // The cast spells out the signature being registered, the one that takes the base record.
    // InitDaily has no entry of its own here.
    builder.Method<static_cast<void (Self::*)(Self::Basic*, int32_t)>(&Self::Init)>("Init");
    SCRIPT_METHOD(SetHeaderLabel);
    SCRIPT_METHOD(SetFooter);
    SCRIPT_METHOD(ClaimButtonPressed);
    SCRIPT_METHOD(get_m_Challenge);
    SCRIPT_METHOD(set_m_Challenge);
}
