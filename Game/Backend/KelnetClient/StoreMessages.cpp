/*
 * Turns the store's messages into JSON members and back: the catalogue, purchases, the catalogue's
 * version and reward codes. The catalogue is a tree, in which the response holds store fronts, a
 * front holds items, and an item holds costs and rewards; each level writes its own members and
 * hands its child arrays on whole, and reads them back through ReadArray with the child's type.
 * Costs and rewards are declared by base classes without data, so what they carry lies in
 * subclasses. The definitions at the end register each class with its parent and its overrides.
 */
#include "Game/Backend/KelnetClient/StoreMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

// Numbers of the catalogue are read in range: an amount that does not fit 32 bits fails the read instead of
// wrapping into another price.

namespace KelnetClient::Store::Core
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

// The base has no data to write, so the class name is its whole content. A subclass such as
// InAppPurchaseCost writes its own name and members instead of calling this.
void StoreCostPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<StoreCostPackage>());
}

// The reward counterpart of StoreCostPackage, used both by the items of the catalogue and by the
// answer to a reward code.
void StoreRewardPackage::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<StoreRewardPackage>());
}

void InAppPurchaseCost::OnSerialiseMembers(Game::JsonObject* members)
{
    // StoreCostPackage's method is not called first, as it would write nothing but its own class
    // name, which this line would have to replace.
    SetClassName(members, ClassOf<InAppPurchaseCost>());
    // One cost holds a product text for each of the three shops side by side. No platform is
    // chosen here, so the code that uses the cost has to pick the field for its shop.
    members->set_Item(Literal<"iOS">(), iOS);
    members->set_Item(Literal<"GooglePlay">(), GooglePlay);
    members->set_Item(Literal<"Amazon">(), Amazon);
    members->set_Item(Literal<"IsNonConsumable">(), Box(IsNonConsumable));
}

void InAppPurchaseCost::OnDeserialise(Game::JsonObject* members)
{
    iOS = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"iOS">());
    GooglePlay = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"GooglePlay">());
    Amazon = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Amazon">());
    // Read as a bool to match the boxed bool that the write stores; the three product texts need
    // no boxing on the way out.
    IsNonConsumable = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"IsNonConsumable">());
}

void StoreItem::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<StoreItem>());
    members->set_Item(Literal<"ItemId">(), Box(ItemId));
    members->set_Item(Literal<"Name">(), Name);
    members->set_Item(Literal<"ItemEnabled">(), Box(ItemEnabled));
    members->set_Item(Literal<"Consumable">(), Box(Consumable));
    // The arrays go in as references to the item's own arrays, without copying. The packages
    // inside are written by their own overrides, which is how a cost keeps its subclass's name and
    // fields.
    members->set_Item(Literal<"Costs">(), reinterpret_cast<System::Object*>(Costs));
    members->set_Item(Literal<"Rewards">(), reinterpret_cast<System::Object*>(Rewards));
    members->set_Item(Literal<"MetaTag">(), MetaTag);
}

void StoreItem::OnDeserialise(Game::JsonObject* members)
{
    // The range check matters because a cast to 32 bits keeps only the low bits: 4,294,967,297
    // would become 1 and so pass for another item's id.
    ItemId = KelnetClientTools::ReadInt32InRange(members, Literal<"ItemId">());
    Name = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Name">());
    ItemEnabled = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"ItemEnabled">());
    Consumable = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"Consumable">());
    // The element type is the base class, which has no price of its own. Code that wants the
    // product texts must first test whether an element is an InAppPurchaseCost.
    Costs = KelnetClientTools::ReadArray<StoreCostPackage*>(members, Literal<"Costs">());
    Rewards = KelnetClientTools::ReadArray<StoreRewardPackage*>(members, Literal<"Rewards">());
    MetaTag = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"MetaTag">());
}

void StoreFront::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<StoreFront>());
    members->set_Item(Literal<"StoreFrontId">(), Box(StoreFrontId));
    members->set_Item(Literal<"Name">(), Name);
    members->set_Item(Literal<"Items">(), reinterpret_cast<System::Object*>(Items));
    members->set_Item(Literal<"MetaTag">(), MetaTag);
}

void StoreFront::OnDeserialise(Game::JsonObject* members)
{
    StoreFrontId = KelnetClientTools::ReadInt32InRange(members, Literal<"StoreFrontId">());
    Name = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Name">());
    // Reading the fronts leads to reading their items, and those in turn to their costs and
    // rewards, so one GetStoreFrontsResponse brings in the whole tree.
    Items = KelnetClientTools::ReadArray<StoreItem*>(members, Literal<"Items">());
    MetaTag = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"MetaTag">());
}

void GetStoreFronts::OnSerialiseMembers(Game::JsonObject* members)
{
    // The request carries no filter: the class name alone asks for the store fronts.
    SetClassName(members, ClassOf<GetStoreFronts>());
}

void GetStoreFrontsResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetStoreFrontsResponse>());
    members->set_Item(Literal<"StoreFronts">(), reinterpret_cast<System::Object*>(StoreFronts));
}

void GetStoreFrontsResponse::OnDeserialise(Game::JsonObject* members)
{
    StoreFronts = KelnetClientTools::ReadArray<StoreFront*>(members, Literal<"StoreFronts">());
}

void PurchaseStoreItem::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<PurchaseStoreItem>());
    // The purchase names its front and item by text, not by StoreFrontId and ItemId, so these have
    // to be the Name values of the catalogue and not texts shown to the player.
    members->set_Item(Literal<"StoreFrontName">(), StoreFrontName);
    members->set_Item(Literal<"ItemName">(), ItemName);
}

void PurchaseStoreItem::OnDeserialise(Game::JsonObject* members)
{
    StoreFrontName = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"StoreFrontName">());
    ItemName = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"ItemName">());
}

void PurchaseFailed::OnSerialiseMembers(Game::JsonObject* members)
{
    // The base goes first so that the error's own members are written, and the class name follows
    // so that PurchaseFailed is the name that stands. The other order would let a name set by the
    // base win.
    KelnetError::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<PurchaseFailed>());
}

} // namespace KelnetClient::Store::Core

namespace KelnetClient::Store::Cache
{

using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void GetStoreDataVersion::OnSerialiseMembers(Game::JsonObject* members)
{
    // Asks for the version numbers alone, which is a far smaller answer than the catalogue tree.
    SetClassName(members, ClassOf<GetStoreDataVersion>());
}

void GetStoreDataVersionResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetStoreDataVersionResponse>());
    // Both numbers are boxed as they are stored, since set_Item takes objects; the read below
    // brings them back as 32-bit values.
    members->set_Item(Literal<"RevisionNumber">(), Box(RevisionNumber));
    members->set_Item(Literal<"CriticalVersion">(), Box(CriticalVersion));
}

void GetStoreDataVersionResponse::OnDeserialise(Game::JsonObject* members)
{
    // The version numbers get the same range check as the ids. A wrapped revision could come out
    // lower than an earlier one, as 2,147,483,648 turns into -2,147,483,648, and comparisons would
    // then go the wrong way.
    RevisionNumber = KelnetClientTools::ReadInt32InRange(members, Literal<"RevisionNumber">());
    CriticalVersion = KelnetClientTools::ReadInt32InRange(members, Literal<"CriticalVersion">());
}

} // namespace KelnetClient::Store::Cache

namespace KelnetClient::Store::RewardCode
{

using Game::SafeDeserialisation;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void RedeemRewardCode::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<RedeemRewardCode>());
    // The code is passed on exactly as the field holds it. Trimming or changing its case, if
    // wanted, has to happen before the request is filled.
    members->set_Item(Literal<"RewardCode">(), RewardCode);
}

void RedeemRewardCode::OnDeserialise(Game::JsonObject* members)
{
    RewardCode = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"RewardCode">());
}

void RedeemRewardCodeResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<RedeemRewardCodeResponse>());
    members->set_Item(Literal<"Rewards">(), reinterpret_cast<System::Object*>(Rewards));
}

void RedeemRewardCodeResponse::OnDeserialise(Game::JsonObject* members)
{
    // The rewards have the same element type as StoreItem::Rewards, so code that grants the
    // rewards of an item can take these too. As there, the contents lie in subclasses of the
    // package.
    Rewards = KelnetClientTools::ReadArray<Core::StoreRewardPackage*>(members, Literal<"Rewards">());
}

void NoSuchRewardCode::OnSerialiseMembers(Game::JsonObject* members)
{
    // Follows the same order as PurchaseFailed, base first and class name last. The error adds no
    // field, so its class is what sets it apart from other errors.
    KelnetError::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<NoSuchRewardCode>());
}

} // namespace KelnetClient::Store::RewardCode

namespace StoreCore = KelnetClient::Store::Core;
namespace StoreCache = KelnetClient::Store::Cache;
namespace StoreCodes = KelnetClient::Store::RewardCode;

// Meant for classes that have both methods. A class that only writes registers its single override
// by hand, as StoreCostPackage does below. The last semicolon is left to the line that uses the
// macro.
#define GRUM_STORE_MESSAGE_OVERRIDES(Type)                                                                             \
    builder.Override<&Type::OnSerialiseMembers>("SerialiseMembers");                                                  \
    builder.Override<&Type::OnDeserialise>("Deserialise")

SCRIPT_DEFINE_CLASS(StoreCore::StoreCostPackage, KelnetClient::KelnetObject, "KelnetClient.Store.Core",
                    "StoreCostPackage", Game::GetScriptImage)
{
    builder.Override<&StoreCore::StoreCostPackage::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StoreCore::StoreRewardPackage, KelnetClient::KelnetObject, "KelnetClient.Store.Core",
                    "StoreRewardPackage", Game::GetScriptImage)
{
    builder.Override<&StoreCore::StoreRewardPackage::OnSerialiseMembers>("SerialiseMembers");
}

// The parent is StoreCostPackage and not KelnetObject, which is what lets this cost stand as an
// element of StoreItem::Costs. A new kind of cost needs the same parent.
SCRIPT_DEFINE_CLASS(StoreCore::InAppPurchaseCost, StoreCore::StoreCostPackage, "KelnetClient.Store.Core",
                    "InAppPurchaseCost", Game::GetScriptImage)
{
    SCRIPT_FIELD(iOS);
    SCRIPT_FIELD(GooglePlay);
    SCRIPT_FIELD(Amazon);
    SCRIPT_FIELD(IsNonConsumable);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCore::InAppPurchaseCost);
}

SCRIPT_DEFINE_CLASS(StoreCore::StoreItem, KelnetClient::KelnetObject, "KelnetClient.Store.Core", "StoreItem",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(ItemId);
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(ItemEnabled);
    SCRIPT_FIELD(Consumable);
    // Costs and Rewards are registered with their base element types, the same ones that
    // OnDeserialise asks ReadArray for; a change of type has to be made in both places and in the
    // header.
    SCRIPT_FIELD(Costs);
    SCRIPT_FIELD(Rewards);
    SCRIPT_FIELD(MetaTag);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCore::StoreItem);
}

SCRIPT_DEFINE_CLASS(StoreCore::StoreFront, KelnetClient::KelnetObject, "KelnetClient.Store.Core", "StoreFront",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(StoreFrontId);
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(Items);
    SCRIPT_FIELD(MetaTag);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCore::StoreFront);
}

SCRIPT_DEFINE_CLASS(StoreCore::GetStoreFronts, KelnetClient::KelnetRequest, "KelnetClient.Store.Core",
                    "GetStoreFronts", Game::GetScriptImage)
{
    builder.Override<&StoreCore::GetStoreFronts::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StoreCore::GetStoreFrontsResponse, KelnetClient::KelnetResponse, "KelnetClient.Store.Core",
                    "GetStoreFrontsResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(StoreFronts);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCore::GetStoreFrontsResponse);
}

SCRIPT_DEFINE_CLASS(StoreCore::PurchaseStoreItem, KelnetClient::KelnetRequest, "KelnetClient.Store.Core",
                    "PurchaseStoreItem", Game::GetScriptImage)
{
    SCRIPT_FIELD(StoreFrontName);
    SCRIPT_FIELD(ItemName);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCore::PurchaseStoreItem);
}

SCRIPT_DEFINE_CLASS(StoreCore::PurchaseFailed, KelnetClient::KelnetError, "KelnetClient.Store.Core",
                    "PurchaseFailed", Game::GetScriptImage)
{
    // Only the write is overridden, so an incoming PurchaseFailed is read by what it inherits from
    // KelnetError.
    builder.Override<&StoreCore::PurchaseFailed::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StoreCache::GetStoreDataVersion, KelnetClient::KelnetRequest, "KelnetClient.Store.Cache",
                    "GetStoreDataVersion", Game::GetScriptImage)
{
    builder.Override<&StoreCache::GetStoreDataVersion::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(StoreCache::GetStoreDataVersionResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Store.Cache", "GetStoreDataVersionResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(RevisionNumber);
    SCRIPT_FIELD(CriticalVersion);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCache::GetStoreDataVersionResponse);
}

SCRIPT_DEFINE_CLASS(StoreCodes::RedeemRewardCode, KelnetClient::KelnetRequest, "KelnetClient.Store.RewardCode",
                    "RedeemRewardCode", Game::GetScriptImage)
{
    SCRIPT_FIELD(RewardCode);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCodes::RedeemRewardCode);
}

SCRIPT_DEFINE_CLASS(StoreCodes::RedeemRewardCodeResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Store.RewardCode", "RedeemRewardCodeResponse", Game::GetScriptImage)
{
    // The field's element type comes from the Core namespace, so the reward code messages depend
    // on StoreRewardPackage being registered as well.
    SCRIPT_FIELD(Rewards);
    GRUM_STORE_MESSAGE_OVERRIDES(StoreCodes::RedeemRewardCodeResponse);
}

SCRIPT_DEFINE_CLASS(StoreCodes::NoSuchRewardCode, KelnetClient::KelnetError, "KelnetClient.Store.RewardCode",
                    "NoSuchRewardCode", Game::GetScriptImage)
{
    // As with PurchaseFailed, reading is inherited from KelnetError, and the registered class name
    // is what lets a caller tell an unknown code from another failure.
    builder.Override<&StoreCodes::NoSuchRewardCode::OnSerialiseMembers>("SerialiseMembers");
}
