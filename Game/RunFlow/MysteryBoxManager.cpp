/*
 * Draws mystery box prizes from a weighted table and pays them out. The weights are scaled first,
 * because the prize stage compares them with a random number meant to run up to 1. A draw picks a
 * category, then a prize in it, and writes the amount on the prize object itself; paying out later
 * reads that amount and maps the prize's id to a user setting or to character tokens. The prize
 * objects belong to the shared table, so a prize should be paid out before another draw can
 * overwrite its amount. The daily video reward stands apart and does not use the table.
 */
#include "Game/RunFlow/MysteryBoxManager.h"

#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/DailyRewards.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"

#include <algorithm>
#include <string>

// Built from the same entry list as the enum in the header, so names and values stay in step when
// an entry is added there.
SCRIPT_DEFINE_ENUM_TABLE(Game, eJackpotEventBehaviour, "", "eJackpotEventBehaviour", Game::GetScriptImage,
                         GRUM_ENUM_eJackpotEventBehaviour)

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// Adds up the raw weights, skipping null prizes. A null category or a missing prize list gives 0,
// which callers take as nothing to draw.
float MysteryBoxPrizeWeights(Rarities* category)
{
    float sum = 0.0f;
    for (int32_t i = 0; category && category->prizes && i < category->prizes->get_Count(); ++i)
        if (MysteryBoxPrize* prize = category->prizes->get_Item(i))
            sum += prize->probability;
    return sum;
}

// Without a user the amount is dropped, with no error to the caller.
void MysteryBoxIncrement(const char* key, int32_t amount)
{
    if (User* user = User::get_Instance())
        user->IncrementSetting(String::New(key), amount);
}

// Tokens are stored per character, under "Tokens_" followed by the current character's name, so
// the result changes when the player switches character. It is 0 when there is no user.
int32_t MysteryBoxTokensHeld()
{
    int32_t tokens = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::Concat(Literal<"Tokens_">(), CharacterManager::CurrentCharacterName()), tokens);
    return tokens;
}

// Null prizes and null ids match no kind, so callers can pass the result of a failed draw
// directly.
bool MysteryBoxIs(MysteryBoxPrize* prize, const char* kind)
{
    return prize && prize->m_Id && prize->m_Id->ToUtf8() == kind;
}

// A maximum that is not above the minimum means a fixed amount: 5 and 0 give 5 without using the
// random generator. The prize must not be null.
int32_t MysteryBoxQuantity(MysteryBoxPrize* prize)
{
    return prize->quantityMax > prize->quantityMin ? OrrinEngine::Random::Range(prize->quantityMin, prize->quantityMax)
                                                   : prize->quantityMin;
}
}

// The starting id matches no kind in the credit table, so a prize whose id was never set pays out
// nothing.
MysteryBoxPrize::MysteryBoxPrize() : m_Id(Literal<"_Platform">())
{
}

Rarities::Rarities() : m_Id(Literal<"_Platform">())
{
}

// Only a running MysteryBoxBonus event counts as the event; another event type, no event or no
// event manager all count as outside it. AlwaysUsed equals neither compared value, so such a
// category is kept in both cases.
bool Rarities::ShouldBeIgnored()
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    DailyEvent* event = events != nullptr ? events->get_currentEvent() : nullptr;
    if (event != nullptr && event->get_type() == eDailyEventType::MysteryBoxBonus)
        return jackpotEventBehaviour == eJackpotEventBehaviour::IgnoredDuringEvent;
    return jackpotEventBehaviour == eJackpotEventBehaviour::IgnoredOutsideEvent;
}

// Two scalings are done in one pass: prizes within each category, then the categories among
// themselves. Prize weights 3 and 1 become 0.75 and 0.25. Running it again on scaled weights
// leaves them the same apart from rounding.
void MysteryBoxManager::NormaliseProbabilities()
{
    auto* categories = mysteryBoxPrizes ? mysteryBoxPrizes->m_rarities : nullptr;
    float total = 0.0f;
    for (int32_t c = 0; categories && c < categories->get_Count(); ++c)
    {
        Rarities* category = categories->get_Item(c);
        if (!category)
            continue;
        // Categories that the event state leaves out are counted too, so the weights of those in
        // play may sum to less than 1. SelectCategory allows for that by summing again at each
        // draw.
        total += category->probability;
        const float sum = MysteryBoxPrizeWeights(category);
        if (sum != 1.0f && sum > 0.0f)
            for (int32_t i = 0; category->prizes && i < category->prizes->get_Count(); ++i)
                if (MysteryBoxPrize* prize = category->prizes->get_Item(i))
                    prize->probability /= sum;
    }
    if (total != 1.0f && total > 0.0f)
        for (int32_t c = 0; categories && c < categories->get_Count(); ++c)
            if (Rarities* category = categories->get_Item(c))
                category->probability /= total;
}

// The weight a category has in a draw made now, as opposed to its stored probability.
// SelectCategory and CategoryAt both go through here, so the sum and the walk over it agree on
// which categories take part.
float MysteryBoxManager::CategoryWeight(int32_t index)
{
    auto* categories = mysteryBoxPrizes ? mysteryBoxPrizes->m_rarities : nullptr;
    Rarities* category = categories && index < categories->get_Count() ? categories->get_Item(index) : nullptr;
    // A category with no prize weight has nothing to give and is never drawn.
    if (!category || category->ShouldBeIgnored() || !(MysteryBoxPrizeWeights(category) > 0.0f))
        return 0.0f;
    // A negative weight counts as 0; otherwise it would make the running total in CategoryAt go
    // down.
    return category->probability > 0.0f ? category->probability : 0.0f;
}

// Draws over the sum of the weights in play instead of over 1. With weights 0.5, 0.3 and 0.2 and
// the last one ignored, x runs up to 0.8, and the first two keep their ratio of 5 to 3.
int32_t MysteryBoxManager::SelectCategory()
{
    const int32_t count = mysteryBoxPrizes && mysteryBoxPrizes->m_rarities ? mysteryBoxPrizes->m_rarities->get_Count() : 0;
    float sum = 0.0f;
    for (int32_t c = 0; c < count; ++c)
        sum += CategoryWeight(c);
    // Written as a negated comparison so that a NaN sum also ends here.
    if (!(sum > 0.0f))
        return -1;
    return CategoryAt(OrrinEngine::Random::Range(0.0f, sum));
}

int32_t MysteryBoxManager::CategoryAt(float x)
{
    const int32_t count = mysteryBoxPrizes && mysteryBoxPrizes->m_rarities ? mysteryBoxPrizes->m_rarities->get_Count() : 0;
    float running = 0.0f;
    for (int32_t c = 0; c < count; ++c)
    {
        const float weight = CategoryWeight(c);
        // Without this skip, x = 0 would land on a leading category of weight 0, because 0 > 0 is
        // false.
        if (weight == 0.0f)
            continue;
        running += weight;
        if (!(x > running))
            return c;
    }
    return -1;
}

// Expects weights already scaled to sum to 1. With 0.75 and 0.25, y = 0.75 still takes the first
// prize and y = 0.8 the second. Prizes without a positive weight are passed over, so y = 0 cannot
// land on one.
MysteryBoxPrize* MysteryBoxManager::PrizeAt(Rarities* category, float y)
{
    float running = 0.0f;
    for (int32_t i = 0; category && category->prizes && i < category->prizes->get_Count(); ++i)
    {
        MysteryBoxPrize* prize = category->prizes->get_Item(i);
        if (!prize || !(prize->probability > 0.0f))
            continue;
        if (!(y > running + prize->probability))
            return prize;
        running += prize->probability;
    }
    return nullptr;
}

MysteryBoxPrize* MysteryBoxManager::DrawOnce()
{
    const int32_t c = SelectCategory();
    if (c < 0)
        return nullptr;
    // A category index of 0 or more proves that the table and its list exist, so neither is
    // checked again.
    MysteryBoxPrize* prize = PrizeAt(mysteryBoxPrizes->m_rarities->get_Item(c), OrrinEngine::Random::get_value());
    if (prize)
        prize->quantityAwarded = MysteryBoxQuantity(prize);
    return prize;
}

// Takes the first coin prize in table order, whatever its weight and whether or not its category
// is ignored at the moment. It sets the amount itself because it does not go through DrawOnce.
MysteryBoxPrize* MysteryBoxManager::FallbackCoinPrize()
{
    auto* categories = mysteryBoxPrizes ? mysteryBoxPrizes->m_rarities : nullptr;
    for (int32_t c = 0; categories && c < categories->get_Count(); ++c)
        for (int32_t i = 0; categories->get_Item(c) && categories->get_Item(c)->prizes &&
                            i < categories->get_Item(c)->prizes->get_Count();
             ++i)
            if (MysteryBoxPrize* prize = categories->get_Item(c)->prizes->get_Item(i); MysteryBoxIs(prize, "MysteryBox_Coin"))
            {
                prize->quantityAwarded = MysteryBoxQuantity(prize);
                return prize;
            }
    return nullptr;
}

MysteryBoxPrize* MysteryBoxManager::GenerateRandomPrize()
{
    // Read once before the loop, since drawing credits nothing and the count cannot change between
    // attempts.
    const int32_t held = MysteryBoxTokensHeld();
    const int32_t maxTokens = CharacterManager::CurrentMaxTokens();
    // The bound is inclusive: one first draw plus kMaxTokenRedraws repeats, 17 draws with the
    // limit at 16.
    for (int32_t attempt = 0; attempt <= kMaxTokenRedraws; ++attempt)
    {
        MysteryBoxPrize* prize = DrawOnce();
        // A null draw is not a token, so it is returned at once instead of being tried again.
        if (!MysteryBoxIs(prize, "MysteryBox_Token") || held < maxTokens)
            return prize;
    }
    // Every draw gave a token the character cannot take: coins instead of drawing for ever.
    return FallbackCoinPrize();
}

// Looks the prize's id up in a table of kinds and credits the first match. A null prize or an
// unknown id credits nothing, but the displayed values are still refreshed.
void MysteryBoxManager::RewardPlayerForPrize(MysteryBoxPrize* prize)
{
    struct Credit
    {
        const char* kind;
        const char* setting; // null for the character's tokens
        ePickups reported;
    };
    // Jackpot and coin prizes share one setting and are reported alike; they differ only in the
    // amount their table entries carry. A new prize kind needs a row here to pay out.
    static constexpr Credit kCredits[] = {
        {"MysteryBox_Jackpot", "Currency_Coins", ePickups::Coin},
        {"MysteryBox_Coin", "Currency_Coins", ePickups::Coin},
        {"MysteryBox_Board", "Boost_Skateboard", ePickups::Skateboard},
        {"MysteryBox_ScoreBoost", "Boost_ScoreBoost", ePickups::ScoreBoost},
        {"MysteryBox_StartBoost", "Boost_BoostStart", ePickups::BoostStart},
        {"MysteryBox_Token", nullptr, ePickups::Token},
        {"MysteryBox_Gem", "Currency_Gems", ePickups::Gem},
    };
    const std::string kind = prize && prize->m_Id ? prize->m_Id->ToUtf8() : std::string();
    int32_t quantity = prize ? prize->quantityAwarded : 0;
    for (const Credit& credit : kCredits)
    {
        if (kind != credit.kind)
            continue;
        if (credit.setting != nullptr)
            MysteryBoxIncrement(credit.setting, quantity);
        else
        {
            // A character already past his limit (a lowered limit) gets nothing, not a negative count.
            quantity = std::max(0, std::min(quantity, CharacterManager::CurrentMaxTokens() - MysteryBoxTokensHeld()));
            GrumHero* hero = GrumHero::Live();
            if (quantity > 0 && hero != nullptr)
                hero->AddTokens(quantity, true);
        }
        // Uses the amount after the cut above, so tokens beyond the limit are not reported, and a
        // cut to 0 reports nothing.
        if (AwardManager* awards = AwardManager::get_Instance(); awards != nullptr && quantity > 0)
            awards->OnCollectPickup(credit.reported, eAwardCollectType::MysteryBox, quantity);
        break;
    }
    RunFrontEnd::Get().UpdateValues();
}

void MysteryBoxManager::RewardDailyVideoAd()
{
    IDailyRewards* game = GetDailyRewards();
    const int32_t gems = game ? game->VideoGems() : 0;
    const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);
    User* user = User::get_Instance();
    if (!user)
        return;
    // If no time is stored and the lookup leaves this untouched, -1 lies far enough back for the
    // first video to earn gems.
    int64_t last = -1;
    user->GetSetting(Literal<"LastGemVideoTime">(), last);
    // The limit is 24 hours in milliseconds, counted from the last gem reward and not from
    // midnight. Exactly 24 hours is still too early.
    if (last < now - 86400000LL)
    {
        // The count restarts at 1 for this video, and the later box videos add to it.
        user->SetSetting(Literal<"LastGemVideoCount">(), int32_t(1));
        user->SetSetting(Literal<"LastGemVideoTime">(), now);
        user->IncrementSetting(Literal<"Currency_Gems">(), gems);
        if (AwardManager* awards = AwardManager::get_Instance())
            awards->OnCollectPickup(ePickups::Gem, eAwardCollectType::AdvertReward, gems);
        RunFrontEnd::Get().ShowMessage(
            LocalisationManager::Localised(Literal<"Congratulations">()),
            String::Format(LocalisationManager::Localised(Literal<"VideoRewardComplete">()),
                           reinterpret_cast<System::Object*>(String::New(std::to_string(gems)))));
        return;
    }
    // The stored time is left alone on this path, so watching videos for boxes does not push back
    // the next gems.
    RunFrontEnd::Get().OpenMysteryBoxes();
    if (AwardManager* awards = AwardManager::get_Instance())
        awards->OnCollectPickup(ePickups::MysteryBox, eAwardCollectType::AdvertReward, 1);
    user->IncrementSetting(Literal<"LastGemVideoCount">(), 1);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::MysteryBoxPrize, System::Object, "", "MysteryBoxPrize", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Id);
    SCRIPT_FIELD(m_atlasSprite);
    SCRIPT_FIELD(m_rewardModel);
    SCRIPT_FIELD(probability);
    SCRIPT_FIELD(quantityMin);
    SCRIPT_FIELD(quantityMax);
    // Filled in by each draw, unlike the minimum and maximum, which only set its bounds.
    SCRIPT_FIELD(quantityAwarded);
    SCRIPT_METHOD(SetSpriteName);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::Rarities, System::Object, "", "Rarities", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_CategoryColour);
    SCRIPT_FIELD(m_Id);
    SCRIPT_FIELD(probability);
    SCRIPT_FIELD(prizePanelScale);
    SCRIPT_FIELD(prizes);
    SCRIPT_FIELD(jackpotEventBehaviour);
    SCRIPT_METHOD(ShouldBeIgnored);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::MysteryBoxPrizeDistribution, System::Object, "", "MysteryBoxPrizeDistribution", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_rarities);
}

// Start is listed with the draw and reward methods because it does the scaling they depend on. The
// stage helpers, such as CategoryAt and PrizeAt, are called from C++ here and are not listed.
SCRIPT_DEFINE_CLASS(Game::MysteryBoxManager, Game::SingletonBehaviourBase, "", "MysteryBoxManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(mysteryBoxPrizes);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(NormaliseProbabilities);
    SCRIPT_METHOD(SelectCategory);
    SCRIPT_METHOD(GenerateRandomPrize);
    SCRIPT_METHOD(RewardPlayerForPrize);
    SCRIPT_METHOD(RewardDailyVideoAd);
}
