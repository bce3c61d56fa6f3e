#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// The prizes of mystery boxes: rarity categories of prizes, drawn in two stages (a category by weight, then a
// prize of it), with the quantity fixed at the draw, and credited to the player. Also the reward of the daily
// video: gems once a day, a free box otherwise.

namespace Game
{

#define GRUM_ENUM_eJackpotEventBehaviour(ENTRY) \
    ENTRY(AlwaysUsed, 0) \
    ENTRY(IgnoredDuringEvent, 1) \
    ENTRY(IgnoredOutsideEvent, 2)
enum class eJackpotEventBehaviour : int32_t
{
    GRUM_ENUM_eJackpotEventBehaviour(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eJackpotEventBehaviour);

class MysteryBoxPrize : public System::Object
{
    SCRIPT_CLASS(MysteryBoxPrize)
public:
    MysteryBoxPrize();
    void SetSpriteName(System::String* name) { m_atlasSprite = name; }

    System::String* m_Id = nullptr;
    System::String* m_atlasSprite = nullptr;
    OrrinEngine::GameObject* m_rewardModel = nullptr;
    float probability = 0.0f;
    int32_t quantityMin = 0;
    int32_t quantityMax = 0;
    int32_t quantityAwarded = 0;
};

class Rarities : public System::Object
{
    SCRIPT_CLASS(Rarities)
public:
    using PrizeList = System::Collections::Generic::List<MysteryBoxPrize*>;

    Rarities();
    // Whether the jackpot event's state leaves the category out: no daily event runs in this game yet, so
    // exactly the categories kept for the event are ignored.
    bool ShouldBeIgnored();

    OrrinEngine::Color m_CategoryColour{1.0f, 1.0f, 1.0f, 1.0f};
    System::String* m_Id = nullptr;
    float probability = 0.0f;
    float prizePanelScale = 1.0f;
    PrizeList* prizes = nullptr;
    eJackpotEventBehaviour jackpotEventBehaviour = eJackpotEventBehaviour::AlwaysUsed;
};

class MysteryBoxPrizeDistribution : public System::Object
{
    SCRIPT_CLASS(MysteryBoxPrizeDistribution)
public:
    MysteryBoxPrizeDistribution() {}

    System::Collections::Generic::List<Rarities*>* m_rarities = nullptr;
};

class MysteryBoxManager : public SingletonScriptBehaviour<MysteryBoxManager>
{
    SCRIPT_CLASS(MysteryBoxManager)
public:
    MysteryBoxManager() {}

    void Start() { NormaliseProbabilities(); }
    // Weights of a category's prizes, and of the categories, are scaled to sum to 1; a set summing to 0 stays as
    // it is, and draws skip it.
    void NormaliseProbabilities();
    int32_t SelectCategory();
    // Where a draw of x (0 to the weights' sum) lands: the category, or the prize of a category for y (0 to 1); a
    // draw on a boundary takes the earlier one. -1 and null past the end.
    int32_t CategoryAt(float x);
    static MysteryBoxPrize* PrizeAt(Rarities* category, float y);
    // Null when nothing can be drawn. A token prize the character cannot take is drawn again, a bounded number of
    // times; after that the draw falls back to a coin prize of the table.
    MysteryBoxPrize* GenerateRandomPrize();
    void RewardPlayerForPrize(MysteryBoxPrize* prize);
    static void RewardDailyVideoAd();

    static constexpr int32_t kMaxTokenRedraws = 16;

    MysteryBoxPrizeDistribution* mysteryBoxPrizes = nullptr;

private:
    float CategoryWeight(int32_t index);
    MysteryBoxPrize* DrawOnce();
    MysteryBoxPrize* FallbackCoinPrize();
};

}
