/*
 * Turns the store's price and reward objects into keyed JSON members and back, and registers their
 * classes with the script runtime. Every writer stores the class name beside any data, because
 * several classes use the same key and only the name tells them apart. Classes built on
 * GenericRewardPackage and GenericUpgrade add no data of their own: they let the parent write its
 * number, then put in their own name. The registrations at the end bind the C++ methods to the
 * script methods SerialiseMembers and Deserialise, so a new class needs a registration block as
 * well as a writer.
 */
#include "Game/Backend/GrumRally2/StoreItemPackages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::GrumRally2::StoreItems
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

// A price of 500 coins becomes the class name plus "Coins" = 500. CoinRewardPackage writes its
// number under the same key, so without the name a price and a reward of 500 coins would look
// alike.
void CoinPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<CoinPackage>());
    // The members hold script objects, so the plain int32_t has to be boxed before it can be
    // stored.
    members->set_Item(Literal<"Coins">(), Box(Coins));
}

// Fills an object whose type is already settled, so the class name is not looked at here. The key
// must stay letter for letter the one the writer uses, or the number is lost on the way back.
void CoinPackage::OnDeserialise(Game::JsonObject* members)
{
    Coins = KelnetClientTools::ReadInt32InRange(members, Literal<"Coins">());
}

// Same shape as the coin price, but under "Gems"; GemRewardPackage shares that key, and again the
// class name separates the two.
void GemPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GemPackage>());
    members->set_Item(Literal<"Gems">(), Box(Gems));
}

void GemPackage::OnDeserialise(Game::JsonObject* members)
{
    Gems = KelnetClientTools::ReadInt32InRange(members, Literal<"Gems">());
}

void TokenPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<TokenPackage>());
    members->set_Item(Literal<"Tokens">(), Box(Tokens));
}

// "Tokens" is used by this price alone; no reward class here has a token counterpart.
void TokenPackage::OnDeserialise(Game::JsonObject* members)
{
    Tokens = KelnetClientTools::ReadInt32InRange(members, Literal<"Tokens">());
}

// There is no data to store, so the class name is the whole message and no reader is defined to go
// with it.
void FacebookPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FacebookPackage>());
}

// Mirrors CoinPackage on the reward side: same key, same boxing, different class name.
void CoinRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<CoinRewardPackage>());
    members->set_Item(Literal<"Coins">(), Box(Coins));
}

void CoinRewardPackage::OnDeserialise(Game::JsonObject* members)
{
    Coins = KelnetClientTools::ReadInt32InRange(members, Literal<"Coins">());
}

void GemRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GemRewardPackage>());
    members->set_Item(Literal<"Gems">(), Box(Gems));
}

// Reads the key that GemPackage also uses; a change to it here must be made in GemRewardPackage's
// writer too, but does not touch the price class.
void GemRewardPackage::OnDeserialise(Game::JsonObject* members)
{
    Gems = KelnetClientTools::ReadInt32InRange(members, Literal<"Gems">());
}

void ObjectTagRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ObjectTagRewardPackage>());
    // Tag is already a script object and goes in without Box, unlike the numbers in the other
    // classes.
    members->set_Item(Literal<"Tag">(), Tag);
}

void ObjectTagRewardPackage::OnDeserialise(Game::JsonObject* members)
{
    // Strings go through the general typed lookup rather than the integer helper. Tag starts as
    // null and the lookup falls back to a default, so code that uses Tag should be ready for null.
    Tag = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Tag">());
}

// Names another item by a pair of numbers instead of describing a reward itself. StoreFrontId 3
// with ItemId 12 is written as two separate entries, and both must be kept for the reference to be
// complete.
void ItemReferenceReward::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ItemReferenceReward>());
    members->set_Item(Literal<"StoreFrontId">(), Box(StoreFrontId));
    members->set_Item(Literal<"ItemId">(), Box(ItemId));
}

void ItemReferenceReward::OnDeserialise(Game::JsonObject* members)
{
    StoreFrontId = KelnetClientTools::ReadInt32InRange(members, Literal<"StoreFrontId">());
    ItemId = KelnetClientTools::ReadInt32InRange(members, Literal<"ItemId">());
}

// Shared writer for the counted rewards. BoostStartRewardPackage, SkateboardRewardPackage and
// ScoreMultiplierBooster call it and then replace the class name, so a change to the key here
// changes the data of all three.
void GenericRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GenericRewardPackage>());
    members->set_Item(Literal<"Count">(), Box(Count));
}

// Also serves the subclasses, which define no reader of their own because Count is their only
// data.
void GenericRewardPackage::OnDeserialise(Game::JsonObject* members)
{
    Count = KelnetClientTools::ReadInt32InRange(members, Literal<"Count">());
}

// Shared writer for the levelled upgrades, working for its subclasses as GenericRewardPackage does
// for the counted rewards. The name written here stands only when the object is a plain
// GenericUpgrade.
void GenericUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GenericUpgrade>());
    members->set_Item(Literal<"Level">(), Box(Level));
}

// The upgrade subclasses inherit this reader, so Level is read in this one place for all of them.
void GenericUpgrade::OnDeserialise(Game::JsonObject* members)
{
    Level = KelnetClientTools::ReadInt32InRange(members, Literal<"Level">());
}

// With Count 3, the parent writes its own name and "Count" = 3, then the name is written again as
// BoostStartRewardPackage. The result differs from a plain GenericRewardPackage in the name alone.
void BoostStartRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    // The qualified call picks the parent's version directly; an unqualified one would call this
    // method again without end.
    GenericRewardPackage::OnSerialiseMembers(members);
    // This must follow the parent call, which writes a class name as well: the last name written
    // is the one meant to stay.
    SetClassName(members, ClassOf<BoostStartRewardPackage>());
}

// Skateboards given as a number of pieces; SkateboardUpgrade below is a separate class that
// carries a Level instead.
void SkateboardRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericRewardPackage::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<SkateboardRewardPackage>());
}

// Carries a Count, whereas ScoreMultiplierUpgrade carries a Level, so the two are not
// interchangeable despite their similar names.
void ScoreMultiplierBooster::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericRewardPackage::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<ScoreMultiplierBooster>());
}

// For Level 4 the parent stores GenericUpgrade and "Level" = 4, and the second step puts
// RocketUpgrade in place of the name. The remaining upgrades work in the same way.
void RocketUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    // Swapping these two steps would leave GenericUpgrade as the last name written, and the kind
    // of upgrade would be lost.
    SetClassName(members, ClassOf<RocketUpgrade>());
}

void DoubleJumpUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DoubleJumpUpgrade>());
}

void CoinBagUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<CoinBagUpgrade>());
}

void MagnetUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<MagnetUpgrade>());
}

// The level goes under the parent's "Level" key, not under "Count" as for ScoreMultiplierBooster.
void ScoreMultiplierUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<ScoreMultiplierUpgrade>());
}

void CoinMultiplerUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<CoinMultiplerUpgrade>());
}

void GrumUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<GrumUpgrade>());
}

// Shares no data with SkateboardRewardPackage: this one ends up with "Level", that one with
// "Count".
void SkateboardUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<SkateboardUpgrade>());
}

void CoinJumpUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<CoinJumpUpgrade>());
}

// The levelled counterpart of BoostStartRewardPackage, reached through GenericUpgrade and not
// through the counted parent.
void BoostStartUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<BoostStartUpgrade>());
}

// As with the other upgrades, leaving out the name step would make this indistinguishable from a
// plain GenericUpgrade once written.
void InvincibilityUpgrade::OnSerialiseMembers(Game::JsonObject* members)
{
    GenericUpgrade::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<InvincibilityUpgrade>());
}

} // namespace KelnetClient::GrumRally2::StoreItems

namespace StorePackages = KelnetClient::GrumRally2::StoreItems;

// Makes the class known to the script side under the given namespace and name, with
// StoreCostPackage as its parent. The parent named here has to agree with the C++ base class in
// the header.
SCRIPT_DEFINE_CLASS(StorePackages::CoinPackage, KelnetClient::Store::Core::StoreCostPackage, "KelnetClient.GrumRally2.StoreItems", "CoinPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Coins);
    // The C++ method has a different name from the script method it replaces; this line is the
    // link between them, so a call to SerialiseMembers from script code ends in
    // OnSerialiseMembers.
    builder.Override<&StorePackages::CoinPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::CoinPackage::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StorePackages::GemPackage, KelnetClient::Store::Core::StoreCostPackage, "KelnetClient.GrumRally2.StoreItems", "GemPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Gems);
    builder.Override<&StorePackages::GemPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::GemPackage::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StorePackages::TokenPackage, KelnetClient::Store::Core::StoreCostPackage, "KelnetClient.GrumRally2.StoreItems", "TokenPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Tokens);
    builder.Override<&StorePackages::TokenPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::TokenPackage::OnDeserialise>("Deserialise");
}

// No field and no Deserialise override: reading such an object stays with whatever
// StoreCostPackage provides.
SCRIPT_DEFINE_CLASS(StorePackages::FacebookPackage, KelnetClient::Store::Core::StoreCostPackage, "KelnetClient.GrumRally2.StoreItems", "FacebookPackage",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::FacebookPackage::OnSerialiseMembers>("SerialiseMembers");
}

// The parent is StoreRewardPackage, not StoreCostPackage, which is what places this class among
// the rewards.
SCRIPT_DEFINE_CLASS(StorePackages::CoinRewardPackage, KelnetClient::Store::Core::StoreRewardPackage, "KelnetClient.GrumRally2.StoreItems", "CoinRewardPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Coins);
    builder.Override<&StorePackages::CoinRewardPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::CoinRewardPackage::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StorePackages::GemRewardPackage, KelnetClient::Store::Core::StoreRewardPackage, "KelnetClient.GrumRally2.StoreItems", "GemRewardPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Gems);
    builder.Override<&StorePackages::GemRewardPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::GemRewardPackage::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StorePackages::ObjectTagRewardPackage, KelnetClient::Store::Core::StoreRewardPackage, "KelnetClient.GrumRally2.StoreItems", "ObjectTagRewardPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Tag);
    builder.Override<&StorePackages::ObjectTagRewardPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::ObjectTagRewardPackage::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StorePackages::ItemReferenceReward, KelnetClient::Store::Core::StoreRewardPackage, "KelnetClient.GrumRally2.StoreItems", "ItemReferenceReward",
                    Game::GetScriptImage)
{
    // Both halves of the reference are registered, matching the two keys that the writer and
    // reader use.
    SCRIPT_FIELD(StoreFrontId);
    SCRIPT_FIELD(ItemId);
    builder.Override<&StorePackages::ItemReferenceReward::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::ItemReferenceReward::OnDeserialise>("Deserialise");
}

// A usable class in its own right as well as the parent of the counted rewards registered further
// down.
SCRIPT_DEFINE_CLASS(StorePackages::GenericRewardPackage, KelnetClient::Store::Core::StoreRewardPackage, "KelnetClient.GrumRally2.StoreItems", "GenericRewardPackage",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Count);
    builder.Override<&StorePackages::GenericRewardPackage::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::GenericRewardPackage::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StorePackages::GenericUpgrade, KelnetClient::Store::Core::StoreRewardPackage, "KelnetClient.GrumRally2.StoreItems", "GenericUpgrade",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Level);
    builder.Override<&StorePackages::GenericUpgrade::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StorePackages::GenericUpgrade::OnDeserialise>("Deserialise");
}

// Count and the Deserialise override come from the parent's registration, so only the writer is
// replaced here. The inherited reader sets Count on this object, which works because the C++ class
// derives from the same parent.
SCRIPT_DEFINE_CLASS(StorePackages::BoostStartRewardPackage, StorePackages::GenericRewardPackage, "KelnetClient.GrumRally2.StoreItems", "BoostStartRewardPackage",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::BoostStartRewardPackage::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::SkateboardRewardPackage, StorePackages::GenericRewardPackage, "KelnetClient.GrumRally2.StoreItems", "SkateboardRewardPackage",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::SkateboardRewardPackage::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::ScoreMultiplierBooster, StorePackages::GenericRewardPackage, "KelnetClient.GrumRally2.StoreItems", "ScoreMultiplierBooster",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::ScoreMultiplierBooster::OnSerialiseMembers>("SerialiseMembers");
}

// Follows the pattern of the counted rewards with GenericUpgrade as parent: Level and its reader
// are inherited, and only SerialiseMembers is overridden to put in the right name.
SCRIPT_DEFINE_CLASS(StorePackages::RocketUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "RocketUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::RocketUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::DoubleJumpUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "DoubleJumpUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::DoubleJumpUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::CoinBagUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "CoinBagUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::CoinBagUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::MagnetUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "MagnetUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::MagnetUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::ScoreMultiplierUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "ScoreMultiplierUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::ScoreMultiplierUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::CoinMultiplerUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "CoinMultiplerUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::CoinMultiplerUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::GrumUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "GrumUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::GrumUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::SkateboardUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "SkateboardUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::SkateboardUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::CoinJumpUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "CoinJumpUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::CoinJumpUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StorePackages::BoostStartUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "BoostStartUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::BoostStartUpgrade::OnSerialiseMembers>("SerialiseMembers");
}

// Without this override the inherited writer would run and give the object the name
// GenericUpgrade.
SCRIPT_DEFINE_CLASS(StorePackages::InvincibilityUpgrade, StorePackages::GenericUpgrade, "KelnetClient.GrumRally2.StoreItems", "InvincibilityUpgrade",
                    Game::GetScriptImage)
{
    builder.Override<&StorePackages::InvincibilityUpgrade::OnSerialiseMembers>("SerialiseMembers");
}
