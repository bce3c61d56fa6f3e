/*
 * Declares the data classes for what a store item costs and what it gives, split by their base:
 * StoreCostPackage for prices, StoreRewardPackage for rewards. Two of the rewards,
 * GenericRewardPackage and GenericUpgrade, are also parents that hold one number for a family of
 * subclasses. Those subclasses redeclare only the writer, since they differ from the parent in
 * class name and not in data. The fields are public and are filled either by OnDeserialise or
 * directly by other code.
 */
#pragma once

#include "Game/Backend/KelnetClient/StoreMessages.h"

#include <cstdint>

// The game's own prices and rewards in the store catalogue. The class is the kind: a coin price from a gem price,
// a magnet upgrade from a rocket upgrade; most carry one number, some none.

namespace KelnetClient::GrumRally2::StoreItems
{

// A price in coins; what the player receives in coins is CoinRewardPackage, a separate class with
// a different base.
class CoinPackage : public Store::Core::StoreCostPackage
{
    // Pairs with the SCRIPT_DEFINE_CLASS block for the same class in the .cpp; the two have to be
    // kept together.
    SCRIPT_CLASS(CoinPackage)
public:
    CoinPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Nothing in this class checks the sign or size of a value assigned directly.
    int32_t Coins = 0;
};

class GemPackage : public Store::Core::StoreCostPackage
{
    SCRIPT_CLASS(GemPackage)
public:
    GemPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Gems = 0;
};

// The third currency exists only as a price here.
class TokenPackage : public Store::Core::StoreCostPackage
{
    SCRIPT_CLASS(TokenPackage)
public:
    TokenPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Tokens = 0;
};

// Obtained by connecting to the social network; no data.
class FacebookPackage : public Store::Core::StoreCostPackage
{
    SCRIPT_CLASS(FacebookPackage)
public:
    FacebookPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Holds the same kind of number as CoinPackage but derives from the reward base, so one cannot be
// passed where the other is expected.
class CoinRewardPackage : public Store::Core::StoreRewardPackage
{
    SCRIPT_CLASS(CoinRewardPackage)
public:
    CoinRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Coins = 0;
};

class GemRewardPackage : public Store::Core::StoreRewardPackage
{
    SCRIPT_CLASS(GemRewardPackage)
public:
    GemRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Gems = 0;
};

class ObjectTagRewardPackage : public Store::Core::StoreRewardPackage
{
    SCRIPT_CLASS(ObjectTagRewardPackage)
public:
    ObjectTagRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Null until set; the writer passes it on without a check.
    System::String* Tag = nullptr;
};

// Points to an item elsewhere in the catalogue by number. It holds no pointer to that item, so
// finding it is up to the code that uses the reward.
class ItemReferenceReward : public Store::Core::StoreRewardPackage
{
    SCRIPT_CLASS(ItemReferenceReward)
public:
    ItemReferenceReward() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Kept together with ItemId: the writer and reader always handle both.
    int32_t StoreFrontId = 0;
    int32_t ItemId = 0;
};

// Base of the rewards that are handed out as a quantity.
class GenericRewardPackage : public Store::Core::StoreRewardPackage
{
    SCRIPT_CLASS(GenericRewardPackage)
public:
    GenericRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The only data of the subclasses too; a subclass that adds a field must also add a reader of
    // its own.
    int32_t Count = 0;
};

// Base of the rewards that stand for a level instead of a quantity.
class GenericUpgrade : public Store::Core::StoreRewardPackage
{
    SCRIPT_CLASS(GenericUpgrade)
public:
    GenericUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Stored and read as it is; nothing in these classes compares it with a level already reached.
    int32_t Level = 0;
};

// OnDeserialise is left out on purpose of the layout: the parent's version already reads
// everything this class holds.
class BoostStartRewardPackage : public GenericRewardPackage
{
    SCRIPT_CLASS(BoostStartRewardPackage)
public:
    BoostStartRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class SkateboardRewardPackage : public GenericRewardPackage
{
    SCRIPT_CLASS(SkateboardRewardPackage)
public:
    SkateboardRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Belongs to the counted family; the levelled class for the score multiplier is
// ScoreMultiplierUpgrade.
class ScoreMultiplierBooster : public GenericRewardPackage
{
    SCRIPT_CLASS(ScoreMultiplierBooster)
public:
    ScoreMultiplierBooster() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// First of the levelled family. Each of these classes redeclares OnSerialiseMembers because the
// parent's version would write the parent's name.
class RocketUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(RocketUpgrade)
public:
    RocketUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class DoubleJumpUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(DoubleJumpUpgrade)
public:
    DoubleJumpUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class CoinBagUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(CoinBagUpgrade)
public:
    CoinBagUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class MagnetUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(MagnetUpgrade)
public:
    MagnetUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class ScoreMultiplierUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(ScoreMultiplierUpgrade)
public:
    ScoreMultiplierUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class CoinMultiplerUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(CoinMultiplerUpgrade)
public:
    CoinMultiplerUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GrumUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(GrumUpgrade)
public:
    GrumUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Levelled, where SkateboardRewardPackage is counted.
class SkateboardUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(SkateboardUpgrade)
public:
    SkateboardUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class CoinJumpUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(CoinJumpUpgrade)
public:
    CoinJumpUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class BoostStartUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(BoostStartUpgrade)
public:
    BoostStartUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Adds nothing to GenericUpgrade but its type, which is what tells code the upgrade it applies to.
class InvincibilityUpgrade : public GenericUpgrade
{
    SCRIPT_CLASS(InvincibilityUpgrade)
public:
    InvincibilityUpgrade() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::GrumRally2::StoreItems
